#include "platform/qt/free_heap_trim.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "resident_memory.h"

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

// Every page written, through a call the compiler cannot see through and so cannot drop.
void* Touched(std::size_t bytes) {
  static void* (*volatile const fill)(void*, int, std::size_t) = std::memset;
  void* block = std::malloc(bytes);
  if (block) fill(block, 1, bytes);
  return block;
}

// Frees a window-sized buffer cut from the heap, kept off the heap's top (which glibc trims by
// itself) by a block made after it; returns that block, for the caller to free, or null when
// either could not be made.
void* LeaveFreedBufferInHeap() {
  std::free(Touched(kRaisingBlock));
  void* buffer = Touched(kHeapBlock);  // now cut from the heap
  void* after = Touched(kMiB);
  std::free(buffer);
  if (buffer) return after;
  std::free(after);
  return nullptr;
}

TEST(FreeHeapTrim, HandsBackWhatAFreedWindowSizedBufferLeftInTheHeap) {
  if (UnderValgrind()) GTEST_SKIP() << "glibc's allocator is not the one in use";
  void* after = LeaveFreedBufferInHeap();
  ASSERT_NE(nullptr, after);
  const std::size_t kept = ResidentBytes();

  EXPECT_TRUE(platform::TrimFreeHeap());
  EXPECT_LE(ResidentBytes() + kHeapBlock * 3 / 4, kept);
  std::free(after);
}

// In a process of its own: the trim after start-up happens once per process.
TEST(FreeHeapTrimDeathTest, HandsBackWhatStartUpLeftOnceOnly) {
  if (UnderValgrind()) GTEST_SKIP() << "glibc's allocator is not the one in use";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        void* first = LeaveFreedBufferInHeap();
        const std::size_t kept = ResidentBytes();
        const bool trimmed = platform::TrimFreeHeapAfterStartUp();
        const bool handedBack = ResidentBytes() + kHeapBlock * 3 / 4 <= kept;
        void* second = LeaveFreedBufferInHeap();
        const bool trimmedAgain = platform::TrimFreeHeapAfterStartUp();
        std::free(first);
        std::free(second);
        std::exit(first && second && trimmed && handedBack && !trimmedAgain ? EXIT_SUCCESS
                                                                            : EXIT_FAILURE);
      },
      ::testing::ExitedWithCode(EXIT_SUCCESS), "");
}

#else

TEST(FreeHeapTrim, HandsBackWhatAFreedWindowSizedBufferLeftInTheHeap) {
  GTEST_SKIP() << "glibc's allocator is not the one in use";
}

#endif

}  // namespace
