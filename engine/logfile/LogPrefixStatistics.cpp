/*
 * Moves one statistics table forward through the frames up to the one asked for, first restoring a
 * checkpoint when the table is past the target or a checkpoint lies further ahead.
 */
#include "engine/logfile/LogPrefixStatistics.h"

#include <algorithm>
#include <memory>

LogPrefixStatistics::LogPrefixStatistics() { Clear(); }

void LogPrefixStatistics::Clear() {
  table_.Clear();
  counted_ = 0;
  // Index 0 is the empty state, so Through has a checkpoint to restore even before any was saved.
  checkpoints_.assign(1, {});
  framesRead_ = 0;
}

const LogPidStatisticsTable& LogPrefixStatistics::Through(LogFrameStore& frames, uint32_t last) {
  const uint64_t target = uint64_t(last) + 1;
  // With last = 1299 the target is 1300 and nearest is at most 2: a table at 2000 goes back to
  // 1024 and reads 276 frames.
  const uint64_t nearest = std::min<uint64_t>(target / kCheckpointInterval, checkpoints_.size() - 1);
  // Behind the target and no saved state nearer: go on from here.
  if (counted_ > target || counted_ < nearest * kCheckpointInterval) {
    table_.RestoreNumbers(checkpoints_[nearest]);
    counted_ = nearest * kCheckpointInterval;
  }
  while (counted_ < target) {
    const std::unique_ptr<LogFrame> frame(frames.ReadFrame(static_cast<uint32_t>(counted_)));
    ++framesRead_;
    if (frame && !frame->IsPause()) {
      for (uint32_t i = 0; i < frame->GetValueCount(); ++i) table_.Update(*frame->ValueAt(i));
    }
    ++counted_;
    // A recount passes saved multiples again; only the next checkpoint still lacking is appended.
    if (counted_ % kCheckpointInterval == 0 && counted_ / kCheckpointInterval == checkpoints_.size())
      checkpoints_.push_back(table_.SaveNumbers());
  }
  return table_;
}
