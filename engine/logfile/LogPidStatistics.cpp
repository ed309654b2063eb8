#include "engine/logfile/LogPidStatistics.h"

#include <cmath>

namespace {

// The average is the exact mean of the first values and then a running mean
// that weighs each new value by 1/kAverageWindow.
constexpr double kAverageWindow = 100.0;

void UpdateNumbers(double value, double& minimum, double& maximum, double& average, double n) {
  if (value < minimum) minimum = value;
  if (value > maximum) maximum = value;
  average = ((n - 1.0) * average + value) / n;
}

}  // namespace

LogPidStatisticsTable::~LogPidStatisticsTable() { Clear(); }

void LogPidStatisticsTable::Clear() {
  uint32_t bucket = 0;
  uint32_t slot = 0;
  void* entry = nullptr;
  for (bool more = entries_.GetFirst(bucket, slot, &entry); more; more = entries_.GetNext(bucket, slot, &entry)) {
    delete static_cast<LogPidStatistics*>(entry);
  }
  entries_.RemoveAll();
}

void LogPidStatisticsTable::Update(const PidValue& value) {
  if (value.valueType != PID_VALUE_TYPE_NUMBER || !std::isfinite(value.englishValue) ||
      !std::isfinite(value.metricValue)) {
    return;
  }
  LogPidStatistics* s = static_cast<LogPidStatistics*>(entries_.Lookup(value.uniqueId));
  if (!s) {
    s = new LogPidStatistics{value, value, value, 1.0};
    entries_.Insert(value.uniqueId, s);
    return;
  }
  const double n = s->count + 1.0 < kAverageWindow ? s->count + 1.0 : kAverageWindow;
  UpdateNumbers(value.englishValue, s->minimum.englishValue, s->maximum.englishValue, s->average.englishValue, n);
  UpdateNumbers(value.metricValue, s->minimum.metricValue, s->maximum.metricValue, s->average.metricValue, n);
  s->count = n;
}

const LogPidStatistics* LogPidStatisticsTable::Find(const YString& uniqueId) const {
  return static_cast<const LogPidStatistics*>(entries_.Lookup(uniqueId));
}
