/*
 * Turns task entries and the caller's clock reading into figures, label text and window timing.
 * Nothing is kept between calls: the caller supplies the shown flag and last display time. Waits
 * count from nowMs.
 */
#include "app/status/StatusArithmetic.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

StatusFigures ComputeStatusFigures(const StatusEntry& entry, int64_t nowMs) {
  StatusFigures figures;
  figures.elapsedMs = nowMs > entry.startMs ? nowMs - entry.startMs : 0;
  if (!entry.showProgress || entry.progressRange == 0) return figures;
  const double fraction = static_cast<double>(entry.progressValue) / entry.progressRange;
  const double position = fraction * kStatusGaugeRange;
  // Clamped before the cast: converting a double outside int32_t's range is undefined.
  figures.gaugePosition = position <= 0 ? 0 : position >= kStatusGaugeRange ? kStatusGaugeRange : static_cast<int32_t>(position);
  // Only progress made forward gives an estimate.
  if (fraction > 0) {
    // Value 25 of 100 after 2000 ms gives 8000 ms in total, 6000 remaining.
    figures.estimatedMs = static_cast<int64_t>(static_cast<double>(figures.elapsedMs) / fraction);
    figures.remainingMs = figures.estimatedMs - figures.elapsedMs;
  }
  return figures;
}

std::string FormatStatusTimeSpan(int64_t milliseconds) {
  const int64_t seconds = milliseconds > 0 ? milliseconds / 1000 : 0;
  char text[40];
  std::snprintf(text, sizeof text, "%02" PRId64 ":%02d:%02d", seconds / 3600, static_cast<int>(seconds / 60 % 60),
                static_cast<int>(seconds % 60));
  return text;
}

std::string EscapeLabelAmpersands(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    escaped += c;
    if (c == '&') escaped += '&';
  }
  return escaped;
}

// Without a line break, find gives npos and substr keeps the whole text.
std::string StatusBarText(const std::string& description) { return description.substr(0, description.find('\n')); }

StatusPace PaceStatusWindow(const std::vector<StatusEntry>& entries, bool shown, int64_t lastDisplayMs,
                            int64_t nowMs) {
  StatusPace pace;
  if (entries.empty()) return pace;
  pace.shown = true;
  if (!shown) {
    // The earliest due time decides: starts at 1000 off the GUI thread and 1200 on it give 1200.
    int64_t due = INT64_MAX;
    for (const StatusEntry& entry : entries)
      due = std::min(due, entry.fromGuiThread ? entry.startMs : entry.startMs + kStatusShowDelayMs);
    if (nowMs < due) {
      pace.shown = false;
      pace.waitMs = due - nowMs;
    }
    return pace;
  }
  // Last displayed at 1000, asked at 1010: wait 6 ms.
  if (nowMs - lastDisplayMs < kStatusFrameMs) pace.waitMs = lastDisplayMs + kStatusFrameMs - nowMs;
  return pace;
}
