#include "platform/qt/releasable_image.h"

#include <QCoreApplication>
#include <QTimer>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {
namespace {

// A transparent huge page on x86-64 (and on arm64 with 4 KiB pages).
constexpr size_t kHugePage = size_t(2) << 20;

struct Mapping {
  void* address;
  size_t length;
};

void Unmap(void* info) {
  auto* mapping = static_cast<Mapping*>(info);
  munmap(mapping->address, mapping->length);
  delete mapping;
}

size_t RoundUp(size_t value, size_t step) { return (value + step - 1) / step * step; }

// Fresh memory costs a fault per page on first touch, and a window-sized buffer is
// all touched at once (a bitmap is filled whole, and each row of a frame holds border
// pixels): in huge pages that is a few faults instead of two thousand. A buffer of a
// huge page or more is mapped whole huge pages long, on a huge-page boundary, so that
// the kernel can back all of it with them; smaller ones would waste too much.
Mapping MapForFirstTouch(size_t length) {
  const bool huge = length >= kHugePage;
  const size_t alignment = huge ? kHugePage : size_t(getpagesize());
  const size_t mapped = RoundUp(length, alignment);
  const size_t slack = huge ? kHugePage : 0;
  void* raw =
      mmap(nullptr, mapped + slack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return {nullptr, 0};
  auto* const start = static_cast<char*>(raw);
  auto* const begin =
      reinterpret_cast<char*>(RoundUp(reinterpret_cast<uintptr_t>(start), alignment));
  char* const end = begin + mapped;
  if (begin != start) munmap(start, size_t(begin - start));
  if (end != start + mapped + slack) munmap(end, size_t(start + mapped + slack - end));
  if (huge) madvise(begin, mapped, MADV_HUGEPAGE);
  // Where huge pages are off, faulting all pages in at once still costs less than one
  // fault per page; a kernel that does not know this advice faults them on first use.
  madvise(begin, mapped, MADV_POPULATE_WRITE);
  return {begin, mapped};
}

struct ImageLayout {
  qsizetype bytesPerLine;
  size_t length;
};

ImageLayout LayoutOf(QSize size, QImage::Format format) {
  const int depth = QImage::toPixelFormat(format).bitsPerPixel();
  const qsizetype bytesPerLine = ((qsizetype(size.width()) * depth + 31) / 32) * 4;
  return {bytesPerLine, size_t(bytesPerLine) * size_t(size.height())};
}

// Buffers mapped and faulted in on a thread of their own, until an image takes them.
class PrefaultedBuffers {
 public:
  ~PrefaultedBuffers() { drop(); }

  void prepare(size_t length, int count) {
    if (m_started) return;
    m_started = true;
    m_worker = std::thread([this, length, count] {
      for (int i = 0; i < count; ++i) {
        const Mapping mapping = MapForFirstTouch(length);
        if (!mapping.address) return;
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_ready.push_back({mapping, length});
      }
    });
  }

  Mapping take(size_t length) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    for (auto buffer = m_ready.begin(); buffer != m_ready.end(); ++buffer) {
      if (buffer->length != length) continue;
      const Mapping mapping = buffer->mapping;
      m_ready.erase(buffer);
      return mapping;
    }
    return {nullptr, 0};
  }

  size_t left() {
    finish();
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_ready.size();
  }

  void drop() {
    finish();
    const std::lock_guard<std::mutex> lock(m_mutex);
    for (const Buffer& buffer : m_ready) munmap(buffer.mapping.address, buffer.mapping.length);
    m_ready.clear();
  }

 private:
  struct Buffer {
    Mapping mapping;
    size_t length;  // as asked for, before rounding to whole pages
  };

  void finish() {
    if (m_worker.joinable()) m_worker.join();
  }

  bool m_started = false;
  std::thread m_worker;
  std::mutex m_mutex;
  std::vector<Buffer> m_ready;
};

PrefaultedBuffers& Prefaulted() {
  static PrefaultedBuffers buffers;
  return buffers;
}

// Windows and their drawing buffers live on the main thread alone.
std::vector<IdleBufferHolder*>& IdleBufferHolders() {
  static std::vector<IdleBufferHolder*> holders;
  return holders;
}

}  // namespace

void PrefaultReleasableImages(QSize size, QImage::Format format, int count, int keepForMs) {
  if (size.isEmpty() || count <= 0) return;
  Prefaulted().prepare(LayoutOf(size, format).length, count);
  if (QCoreApplication* application = QCoreApplication::instance())
    QTimer::singleShot(keepForMs, application, &DropPrefaultedReleasableImages);
}

size_t PrefaultedReleasableImagesLeft() { return Prefaulted().left(); }

void DropPrefaultedReleasableImages() { Prefaulted().drop(); }

IdleBufferHolder::IdleBufferHolder() { IdleBufferHolders().push_back(this); }

IdleBufferHolder::~IdleBufferHolder() {
  std::vector<IdleBufferHolder*>& holders = IdleBufferHolders();
  holders.erase(std::remove(holders.begin(), holders.end(), this), holders.end());
}

void ReleaseIdleDrawingBuffers() {
  DropPrefaultedReleasableImages();
  for (IdleBufferHolder* holder : IdleBufferHolders()) holder->releaseIdleBuffers();
}

QImage MakeReleasableImage(QSize size, QImage::Format format) {
  if (size.isEmpty()) return QImage();
  const ImageLayout layout = LayoutOf(size, format);
  Mapping mapping = Prefaulted().take(layout.length);
  if (!mapping.address) mapping = MapForFirstTouch(layout.length);
  if (!mapping.address) return QImage();
  return QImage(static_cast<uchar*>(mapping.address), size.width(), size.height(),
                layout.bytesPerLine, format, Unmap, new Mapping(mapping));
}

}  // namespace platform
