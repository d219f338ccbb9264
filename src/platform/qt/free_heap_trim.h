#pragma once

#include <cstddef>

namespace platform {

// Window-sized buffers come from glibc's heaps, which raise their threshold for pages of
// their own to the largest block freed: a buffer made again and again (every frame of a
// navigation, every step of a resize) reuses resident memory instead of faulting in fresh
// pages each time. What the heaps then keep free goes back to the system from time to time.
constexpr std::size_t kTrimFromFreeBytes = 4 * 1024 * 1024;
constexpr int kTrimCheckIntervalMs = 10000;

// Hands the free pages of every heap back to the system when the heaps keep at least
// kTrimFromFreeBytes free; true when it did.
bool TrimFreeHeap();

// Start-up leaves in the heaps what it made and dropped on the way (surfaces at the first sizes,
// decoded images). Called when a page has loaded: the first call hands that back at once instead
// of at the first periodic check, and says whether it did; later calls do nothing.
bool TrimFreeHeapAfterStartUp();

// Calls TrimFreeHeap every kTrimCheckIntervalMs while the application runs; once per
// application, however often it is called.
void TrimFreeHeapPeriodically();

}  // namespace platform
