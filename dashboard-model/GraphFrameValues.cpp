/*
 * Keeps a sliding window of log frames between draws: Update copies the frames it already holds
 * into a spare buffer, reads the rest through the caller's reader, then swaps the two buffers.
 */
#include "dashboard-model/GraphFrameValues.h"

#include <algorithm>

void GraphFrameValues::Update(const std::string& key, uint32_t first, uint32_t n, uint32_t frameCount,
                              const Reader& read) {
  if (key != m_key || frameCount < m_frameCount) Clear();
  m_key = key;
  m_spare.resize(n);
  const uint64_t heldEnd = std::min<uint64_t>(uint64_t(m_first) + m_frames.size(), m_completeEnd);
  for (uint32_t i = 0; i < n; ++i) {
    const uint64_t frame = uint64_t(first) + i;
    if (frame >= m_first && frame < heldEnd) {
      m_spare[i] = m_frames[frame - m_first];
    } else {
      m_spare[i].fill(0.0);
      read(uint32_t(frame), m_spare[i]);
      ++m_framesRead;
    }
  }
  m_frames.swap(m_spare);
  m_first = first;
  m_frameCount = frameCount;
  // With 100 frames this is 99, so frame 99 is read again next time.
  m_completeEnd = frameCount > 0 ? frameCount - 1 : 0;
}

void GraphFrameValues::Clear() {
  m_key.clear();
  m_first = m_completeEnd = m_frameCount = 0;
  m_frames.clear();
}
