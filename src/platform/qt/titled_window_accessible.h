#pragma once

#include <QAccessibleWidget>

namespace platform {

// A top-level window as a reader finds it: a frame named by the title the
// window system shows, minimised too (the toolkit would name a minimised
// window by its icon text, which nothing sets).
class TitledWindowAccessible : public QAccessibleWidget {
 public:
  explicit TitledWindowAccessible(QWidget* window);

  QString text(QAccessible::Text t) const override;
};

}  // namespace platform
