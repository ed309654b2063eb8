#pragma once
// The calling thread's CPU time, for benchmarks that report CPU per piece of
// work beside the wall time.
#include <time.h>

inline double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}
