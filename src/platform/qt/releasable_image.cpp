#include "platform/qt/releasable_image.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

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

}  // namespace

QImage MakeReleasableImage(QSize size, QImage::Format format) {
  if (size.isEmpty()) return QImage();
  const int depth = QImage(1, 1, format).depth();
  const qsizetype bytesPerLine = ((qsizetype(size.width()) * depth + 31) / 32) * 4;
  const Mapping mapping = MapForFirstTouch(size_t(bytesPerLine) * size_t(size.height()));
  if (!mapping.address) return QImage();
  return QImage(static_cast<uchar*>(mapping.address), size.width(), size.height(), bytesPerLine,
                format, Unmap, new Mapping(mapping));
}

}  // namespace platform
