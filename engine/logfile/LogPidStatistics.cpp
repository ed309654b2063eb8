/*
 * Keeps a minimum, maximum and average per unique id in one array split at active_: entries before
 * it hold statistics, those behind it only keep their place after a restore. Update starts or
 * extends an entry, positions_ finds it by id, and Find treats an inactive entry as absent.
 * SaveNumbers copies the active front without ids, so RestoreNumbers matches numbers to ids by
 * position alone.
 */
#include "engine/logfile/LogPidStatistics.h"

#include <cmath>
#include <utility>

namespace {

// The average is the exact mean of the first values and then a running mean
// that weighs each new value by 1/kAverageWindow.
constexpr double kAverageWindow = 100.0;

void UpdateNumbers(double value, double& minimum, double& maximum, double& average, double n) {
  if (value < minimum) minimum = value;
  if (value > maximum) maximum = value;
  // With n = 2, an average of 10 and a value of 20 give (1 * 10 + 20) / 2 = 15.
  average = ((n - 1.0) * average + value) / n;
}

}  // namespace

void LogPidStatisticsTable::Clear() {
  entries_.clear();
  positions_.clear();
  active_ = 0;
}

void LogPidStatisticsTable::Update(const PidValue& value) {
  // A NaN or an infinity would stay in the running average for good, so a value counts only when
  // both its numbers are finite.
  if (value.valueType != PID_VALUE_TYPE_NUMBER || !std::isfinite(value.englishValue) ||
      !std::isfinite(value.metricValue)) {
    return;
  }
  const auto found = positions_.find(value.uniqueId.c_str());
  if (found == positions_.end() || found->second >= active_) {
    // The id's first value in the present state: it starts the statistics.
    auto first = std::make_unique<LogPidStatistics>(LogPidStatistics{value, value, value, 1.0});
    if (found == positions_.end()) {
      positions_.emplace(value.uniqueId.c_str(), entries_.size());
      entries_.push_back(std::move(first));
    } else {
      entries_[found->second] = std::move(first);
    }
    // Active entries stay in front.
    const size_t position = positions_[value.uniqueId.c_str()];
    // The swap touches only positions from active_ on, so the entries in front keep the order that
    // saved states depend on. Both ids are then mapped to their new places.
    if (position != active_) {
      std::swap(entries_[position], entries_[active_]);
      positions_[entries_[position]->minimum.uniqueId.c_str()] = position;
      positions_[entries_[active_]->minimum.uniqueId.c_str()] = active_;
    }
    ++active_;
    return;
  }
  LogPidStatistics& s = *entries_[found->second];
  // A count of 98 gives n = 99 and a count of 99 gives 100, where n stays.
  const double n = s.count + 1.0 < kAverageWindow ? s.count + 1.0 : kAverageWindow;
  UpdateNumbers(value.englishValue, s.minimum.englishValue, s.maximum.englishValue, s.average.englishValue, n);
  UpdateNumbers(value.metricValue, s.minimum.metricValue, s.maximum.metricValue, s.average.metricValue, n);
  s.count = n;
}

const LogPidStatistics* LogPidStatisticsTable::Find(const YString& uniqueId) const {
  const auto found = positions_.find(uniqueId.c_str());
  return found != positions_.end() && found->second < active_ ? entries_[found->second].get() : nullptr;
}

std::vector<LogPidStatisticsNumbers> LogPidStatisticsTable::SaveNumbers() const {
  std::vector<LogPidStatisticsNumbers> numbers;
  numbers.reserve(active_);
  for (size_t i = 0; i < active_; ++i) {
    const LogPidStatistics& s = *entries_[i];
    numbers.push_back({{s.minimum.englishValue, s.minimum.metricValue},
                       {s.maximum.englishValue, s.maximum.metricValue},
                       {s.average.englishValue, s.average.metricValue},
                       s.count});
  }
  return numbers;
}

void LogPidStatisticsTable::RestoreNumbers(const std::vector<LogPidStatisticsNumbers>& numbers) {
  // Entries past the saved size keep their objects and positions but are hidden from Find; Update
  // replaces them when their id returns.
  active_ = numbers.size() < entries_.size() ? numbers.size() : entries_.size();
  for (size_t i = 0; i < active_; ++i) {
    LogPidStatistics& s = *entries_[i];
    const LogPidStatisticsNumbers& n = numbers[i];
    s.minimum.englishValue = n.minimum[0];
    s.minimum.metricValue = n.minimum[1];
    s.maximum.englishValue = n.maximum[0];
    s.maximum.metricValue = n.maximum[1];
    s.average.englishValue = n.average[0];
    s.average.metricValue = n.average[1];
    s.count = n.count;
  }
}
