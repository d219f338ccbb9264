#include "platform/qt/shared_icon_style.h"

#include <QApplication>

namespace platform {

SharedIconStyle::SharedIconStyle(const QString& baseStyleName) : QProxyStyle(baseStyleName) {}

QIcon SharedIconStyle::standardIcon(StandardPixmap pixmap, const QStyleOption* option,
                                    const QWidget* widget) const {
  // An option may ask for a state or a direction of its own; such icons are rare.
  if (option) return QProxyStyle::standardIcon(pixmap, option, widget);
  const std::pair<int, bool> key(pixmap, QGuiApplication::isRightToLeft());
  auto known = m_icons.constFind(key);
  if (known != m_icons.constEnd()) return *known;
  return m_icons.insert(key, QProxyStyle::standardIcon(pixmap, option, widget)).value();
}

void ShareStandardIcons() {
  QStyle* style = QApplication::style();
  if (!style || dynamic_cast<SharedIconStyle*>(style)) return;
  QApplication::setStyle(new SharedIconStyle(style->name()));  // the application owns it
}

}  // namespace platform
