#pragma once

#include <unistd.h>

#include <cstddef>
#include <fstream>

// The bytes of this process's memory that are resident now.
inline std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t total = 0, resident = 0;
  statm >> total >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}
