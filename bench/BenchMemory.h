#pragma once
// The process's peak resident memory around a piece of measured work.
#include <fstream>
#include <string>

// Resets the process's peak resident size, so that the next reading shows
// the peak of what runs in between.
inline void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// A line of /proc/self/status ("VmHWM", "VmRSS") in MiB; 0 when missing.
inline double StatusMiB(const std::string& name) {
  std::ifstream status("/proc/self/status");
  const std::string key = name + ":";
  std::string line;
  while (std::getline(status, line)) {
    if (line.compare(0, key.size(), key) == 0) return std::stod(line.substr(key.size())) / 1024.0;
  }
  return 0;
}

inline double PeakMemoryMiB() { return StatusMiB("VmHWM"); }
