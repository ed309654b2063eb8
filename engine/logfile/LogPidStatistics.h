#pragma once
// Per-PID statistics of a log: minimum, maximum and average of the numeric
// values recorded or played back, keyed by unique id (byte for byte).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/PidValue.h"

struct LogPidStatistics {
  // Only the numbers change; texts, ids, type and time stamp stay those of
  // the first value seen.
  PidValue minimum;
  PidValue maximum;
  PidValue average;
  double count = 0.0;
};

// The numbers of one id's statistics (English, then metric), as a saved
// state of the table keeps them.
struct LogPidStatisticsNumbers {
  double minimum[2];
  double maximum[2];
  double average[2];
  double count;
};

class LogPidStatisticsTable {
 public:
  LogPidStatisticsTable() = default;
  LogPidStatisticsTable(const LogPidStatisticsTable&) = delete;
  LogPidStatisticsTable& operator=(const LogPidStatisticsTable&) = delete;

  void Clear();
  // Counts a numeric value whose two numbers are finite; ignores others.
  void Update(const PidValue& value);
  // Null when the id has no statistics.
  const LogPidStatistics* Find(const YString& uniqueId) const;

  // The numbers of every id, in the order the ids first came.
  std::vector<LogPidStatisticsNumbers> SaveNumbers() const;
  // Goes back to a state this table saved earlier, on the way to its
  // present one (the same values counted in the same order, fewer or more
  // of them): ids that came after the saved state are forgotten until they
  // come again.
  void RestoreNumbers(const std::vector<LogPidStatisticsNumbers>& numbers);

 private:
  // Every id seen since Clear, in the order they first came; the first
  // active_ of them hold statistics, the others wait to be counted again
  // after a restore.
  std::vector<std::unique_ptr<LogPidStatistics>> entries_;
  std::unordered_map<std::string, size_t> positions_;
  size_t active_ = 0;
};
