/*
 * Reports a top-level widget to assistive tools as a window, named by its native window's title.
 */
#include "platform/qt/titled_window_accessible.h"

#include <QWidget>
#include <QWindow>

namespace platform {

TitledWindowAccessible::TitledWindowAccessible(QWidget* window)
    : QAccessibleWidget(window, QAccessible::Window) {}

QString TitledWindowAccessible::text(QAccessible::Text t) const {
  // Without a native window, the base class answers.
  const QWindow* shown = widget()->windowHandle();
  if (t == QAccessible::Name && shown) return shown->title();
  return QAccessibleWidget::text(t);
}

}  // namespace platform
