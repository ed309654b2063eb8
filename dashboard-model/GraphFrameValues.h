#pragma once
// The values of a graph's eight parameters over the window of frames it
// shows, kept between draws: a draw reads only the frames it does not hold
// yet, each frame whole (all parameters of one frame, then the next), which
// is the order the log store decodes cheaply. Held values are dropped when
// the parameters change, when the log's frame count shrinks (another log)
// and on Clear.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dashboard-model/GraphInfo.h"

using GraphFrame = std::array<double, kGraphLineCount>;

class GraphFrameValues {
 public:
  // Fills the values of one frame, one per parameter.
  using Reader = std::function<void(uint32_t frame, GraphFrame& values)>;

  // Holds frames first to first + n - 1 of a log of frameCount frames for
  // the parameters named by key. The log's last frame is read again by the
  // next update: it may still be filling while the worker records.
  void Update(const std::string& key, uint32_t first, uint32_t n, uint32_t frameCount, const Reader& read);
  // Point i of the window last updated.
  const GraphFrame& At(uint32_t i) const { return m_frames[i]; }
  uint32_t Size() const { return uint32_t(m_frames.size()); }
  void Clear();
  // Frames read since construction.
  uint64_t FramesRead() const { return m_framesRead; }

 private:
  std::string m_key;
  uint32_t m_first = 0;
  // Frames from m_first up to here are complete and may be kept.
  uint32_t m_completeEnd = 0;
  uint32_t m_frameCount = 0;
  std::vector<GraphFrame> m_frames;
  std::vector<GraphFrame> m_spare;
  uint64_t m_framesRead = 0;
};
