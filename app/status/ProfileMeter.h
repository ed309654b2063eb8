#pragma once
// The arithmetic of the profile window: the time the last view-update pass
// took, the frame rate that time implies, and the frame rate achieved over
// the last timer period. Times are milliseconds on a clock that only moves
// forward; the caller passes the current time in.
#include <cstdint>
#include <string>

class ProfileMeter {
 public:
  explicit ProfileMeter(int64_t now) : m_lastFrameTime(now), m_lastTickTime(now) {}

  // One view-update pass ended.
  void FrameTick(int64_t now);
  // The timer period ended: the passes since the last tick give the actual
  // rate, and counting starts again.
  void TimerTick(int64_t now);

  int64_t GetLastFrameInterval() const { return m_lastFrameInterval; }
  double GetTimePerFrame() const { return m_timePerFrame; }  // seconds
  // Infinite when two passes ended within the same millisecond.
  double GetCalculatedFps() const { return m_calculatedFps; }
  double GetActualFps() const { return m_actualFps; }
  double GetFrameCount() const { return m_frameCount; }

 private:
  int64_t m_lastFrameTime;
  int64_t m_lastTickTime;
  int64_t m_lastFrameInterval = 0;
  double m_timePerFrame = 0;
  double m_calculatedFps = 0;
  double m_actualFps = 0;
  double m_frameCount = 0;
};

// "%.3f"; an infinite rate shows as "∞".
std::string FormatProfileValue(double value);
