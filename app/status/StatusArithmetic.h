#pragma once
// The figures the status dialog shows for an entry, as pure functions.
#include <cstdint>
#include <string>

#include "app/events/StatusEntry.h"

struct StatusFigures {
  int64_t elapsedMs = 0;
  int64_t estimatedMs = 0;  // total time at the average rate so far; 0 when unknown
  int64_t remainingMs = 0;
  int32_t gaugePosition = 0;  // 0 to kStatusGaugeRange
};

constexpr int32_t kStatusGaugeRange = 10000;

// nowMs on the same monotonic clock as the entry's start time. Without
// progress only the elapsed time is figured; a range of 0 counts as no
// progress made. The gauge stays within its range whatever value and range
// the task reports.
StatusFigures ComputeStatusFigures(const StatusEntry& entry, int64_t nowMs);

// "%H:%M:%S": total hours, minutes and seconds, each at least two digits;
// a negative span reads as 0.
std::string FormatStatusTimeSpan(int64_t milliseconds);

// Doubles every "&" so a label shows it literally.
std::string EscapeLabelAmpersands(const std::string& text);
