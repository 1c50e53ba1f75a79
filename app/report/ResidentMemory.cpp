#include "app/report/ResidentMemory.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Both figures come from the kernel's one count (/proc/self/status): getrusage and statm count
// differently, and the peak came out below a sample taken earlier.
int64_t StatusBytes(const char* field) {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  const size_t length = std::strlen(field);
  long long kilobytes = 0;
  char line[256];
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
      if (std::sscanf(line + length + 1, "%lld", &kilobytes) != 1) kilobytes = 0;
      break;
    }
  }
  std::fclose(f);
  return static_cast<int64_t>(kilobytes) * 1024;
}

int64_t& HighestSample() {
  static int64_t highest = 0;
  return highest;
}

}  // namespace

int64_t ResidentMemory::Bytes() {
  int64_t now = StatusBytes("VmRSS");
  HighestSample() = std::max(HighestSample(), now);
  return now;
}

int64_t ResidentMemory::PeakBytes() {
  // The kernel's high-water mark is not raised when pages go back without an unmap (the
  // allocator's trims), so a sample taken here can stand above it.
  return std::max({StatusBytes("VmHWM"), HighestSample(), Bytes()});
}
