#pragma once
// The statistics of a log's frames 0 to n, for any n, as playing the log
// one frame at a time from its first frame to frame n counts them (a pause
// frame adds nothing). Whatever the jumps between frames, the result
// depends only on n. The counting moves forward from where it stands; a
// jump back, or past frames counted once before, starts from the nearest
// saved state (one every kCheckpointInterval frames), so that once the log
// has been gone through, a jump reads fewer than kCheckpointInterval frames.
#include <cstdint>
#include <vector>

#include "engine/logfile/LogFrameStore.h"
#include "engine/logfile/LogPidStatistics.h"

class LogPrefixStatistics {
 public:
  static constexpr uint32_t kCheckpointInterval = 512;

  LogPrefixStatistics();

  // Forgets what was counted: the log was emptied, read, or a frame's pause
  // flag changed.
  void Clear();
  // The statistics of frames 0 to last of frames (last below the count).
  const LogPidStatisticsTable& Through(LogFrameStore& frames, uint32_t last);
  // How many frames the counting has read since it was built or cleared.
  uint64_t GetFramesRead() const { return framesRead_; }

 private:
  LogPidStatisticsTable table_;
  uint64_t counted_ = 0;  // table_ holds frames 0 to counted_ - 1
  // checkpoints_[j]: the numbers after frames 0 to j * kCheckpointInterval - 1.
  std::vector<std::vector<LogPidStatisticsNumbers>> checkpoints_;
  uint64_t framesRead_ = 0;
};
