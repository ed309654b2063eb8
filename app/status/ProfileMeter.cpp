#include "app/status/ProfileMeter.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Frames per span of milliseconds; a span of none gives an infinite rate
// when frames were counted, else none.
double Rate(double frames, int64_t spanMs) {
  if (spanMs <= 0) return frames > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  return frames / (spanMs * 0.001);
}

}  // namespace

void ProfileMeter::FrameTick(int64_t now) {
  m_lastFrameInterval = now - m_lastFrameTime;
  m_lastFrameTime = now;
  m_timePerFrame = m_lastFrameInterval * 0.001;
  m_calculatedFps = Rate(1, m_lastFrameInterval);
  m_frameCount += 1;
}

void ProfileMeter::TimerTick(int64_t now) {
  const int64_t span = now - m_lastTickTime;
  m_lastTickTime = now;
  m_actualFps = Rate(m_frameCount, span);
  m_frameCount = 0;
}

std::string FormatProfileValue(double value) {
  if (std::isinf(value)) return "\u221e";
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}
