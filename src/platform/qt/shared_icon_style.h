#pragma once

#include <QHash>
#include <QIcon>
#include <QProxyStyle>

namespace platform {

// The application's style, handing out one icon per standard pixmap for the
// life of the process. The toolkit's styles make a new icon at every call, and
// every dialog asks for its own: each new icon's scaled images went into the
// process-wide pixmap cache under keys that no later dialog used again, so
// every save dialog left about 20 KiB behind until the cache was full.
class SharedIconStyle : public QProxyStyle {
 public:
  // Wraps the style the application would otherwise use, by its name.
  explicit SharedIconStyle(const QString& baseStyleName);

  QIcon standardIcon(StandardPixmap pixmap, const QStyleOption* option,
                     const QWidget* widget) const override;

 private:
  // Right to left turns some arrows around, so it is part of the key.
  mutable QHash<std::pair<int, bool>, QIcon> m_icons;
};

// Makes the application's style share its standard icons, once.
void ShareStandardIcons();

}  // namespace platform
