#pragma once
// Per-PID statistics of a log: minimum, maximum and average of the numeric
// values recorded or played back, keyed by unique id (byte for byte).
#include "engine/PidValue.h"
#include "foundation/YHashTable.h"

struct LogPidStatistics {
  // Only the numbers change; texts, ids, type and time stamp stay those of
  // the first value seen.
  PidValue minimum;
  PidValue maximum;
  PidValue average;
  double count = 0.0;
};

class LogPidStatisticsTable {
 public:
  LogPidStatisticsTable() = default;
  LogPidStatisticsTable(const LogPidStatisticsTable&) = delete;
  LogPidStatisticsTable& operator=(const LogPidStatisticsTable&) = delete;
  ~LogPidStatisticsTable();

  void Clear();
  // Counts a numeric value whose two numbers are finite; ignores others.
  void Update(const PidValue& value);
  // Null when the id has no statistics.
  const LogPidStatistics* Find(const YString& uniqueId) const;

 private:
  YHashTable entries_;  // unique id -> owned LogPidStatistics
};
