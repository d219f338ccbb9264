#include "platform/qt/free_heap_trim.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

bool TrimFreeHeap() {
#if defined(__GLIBC__)
  if (mallinfo2().fordblks < kTrimFromFreeBytes) return false;
  malloc_trim(0);
  return true;
#else
  return false;
#endif
}

bool TrimFreeHeapAfterStartUp() {
  static bool done = false;
  if (done) return false;
  done = true;
  return TrimFreeHeap();
}

void TrimFreeHeapPeriodically() {
  static QPointer<QTimer> timer;
  QCoreApplication* application = QCoreApplication::instance();
  if (!application || timer) return;
  timer = new QTimer(application);
  // A trim a second late costs nothing, and the timer may share its wake-up with others.
  timer->setTimerType(Qt::VeryCoarseTimer);
  QObject::connect(timer, &QTimer::timeout, [] { TrimFreeHeap(); });
  timer->start(kTrimCheckIntervalMs);
}

}  // namespace platform
