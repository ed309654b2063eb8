#pragma once
// The figures the status dialog shows for an entry, as pure functions.
#include <cstdint>
#include <string>
#include <vector>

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

// What the status bar says of a running task: the first line of its
// description.
std::string StatusBarText(const std::string& description);

// The status window's pace. It appears once a task has run for
// kStatusShowDelayMs, so that a task that ends sooner never shows it (the
// status bar names it while it runs, the console says what ran); a task on
// the GUI thread,
// which holds the event loop, shows it at once. A shown window displays a
// change at most once per kStatusFrameMs, the screen's pace.
constexpr int64_t kStatusShowDelayMs = 500;
constexpr int64_t kStatusFrameMs = 16;

struct StatusPace {
  bool shown = false;  // the window is to be shown (or to stay so)
  int64_t waitMs = 0;  // above 0: look again after this many milliseconds; 0: display now
};

// entries: the running tasks, oldest first (none: the window hides); shown:
// whether the window is shown now; lastDisplayMs: when it last displayed an
// entry. Times on the entries' monotonic clock.
StatusPace PaceStatusWindow(const std::vector<StatusEntry>& entries, bool shown, int64_t lastDisplayMs,
                            int64_t nowMs);
