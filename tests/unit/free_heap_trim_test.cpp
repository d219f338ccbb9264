#include "platform/qt/free_heap_trim.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define VINTREL_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VINTREL_OWN_ALLOCATOR 1
#endif
#endif

namespace {

#if defined(__GLIBC__) && !defined(VINTREL_OWN_ALLOCATOR)

constexpr std::size_t kMiB = 1024 * 1024;
// Once freed, a block this big raises glibc's threshold for pages of their own to its size.
constexpr std::size_t kRaisingBlock = 31 * kMiB;
constexpr std::size_t kHeapBlock = 16 * kMiB;

// Under valgrind its own allocator stands in for glibc's, whatever the build.
bool UnderValgrind() {
#if defined(RUNNING_ON_VALGRIND)
  return RUNNING_ON_VALGRIND != 0;
#else
  return false;
#endif
}

std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t total = 0, resident = 0;
  statm >> total >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Every page written, through a call the compiler cannot see through and so cannot drop.
void* Touched(std::size_t bytes) {
  static void* (*volatile const fill)(void*, int, std::size_t) = std::memset;
  void* block = std::malloc(bytes);
  if (block) fill(block, 1, bytes);
  return block;
}

TEST(FreeHeapTrim, HandsBackWhatAFreedWindowSizedBufferLeftInTheHeap) {
  if (UnderValgrind()) GTEST_SKIP() << "glibc's allocator is not the one in use";
  std::free(Touched(kRaisingBlock));
  void* buffer = Touched(kHeapBlock);  // now cut from the heap
  void* after = Touched(kMiB);         // keeps the buffer off the heap's top, which glibc trims
  ASSERT_NE(nullptr, buffer);
  ASSERT_NE(nullptr, after);
  std::free(buffer);
  const std::size_t kept = ResidentBytes();

  EXPECT_TRUE(platform::TrimFreeHeap());
  EXPECT_LE(ResidentBytes() + kHeapBlock * 3 / 4, kept);
  std::free(after);
}

#else

TEST(FreeHeapTrim, HandsBackWhatAFreedWindowSizedBufferLeftInTheHeap) {
  GTEST_SKIP() << "glibc's allocator is not the one in use";
}

#endif

}  // namespace
