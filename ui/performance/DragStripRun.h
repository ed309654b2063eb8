#pragma once
// The timing of one drag-strip run apart from its window: the starting
// tree's stage and red light, the staging tick, the intake of vehicle-speed
// samples, the distance integration and the marks of the time slip.
//
// The caller passes what the window reads from the worker: the logging mode
// and "now", milliseconds since the logging session began on the same clock
// as the samples' time stamps. Time stamps are unsigned 32-bit milliseconds;
// every difference of two is taken signed, so a sample stamped just before
// the moment it is measured from gives a small negative time, never a
// wrapped one of 49 days.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/PidValue.h"
#include "ui/performance/TimeSlipData.h"

// The logging mode of a drag-strip run.
constexpr uint32_t kDragStripLoggingMode = 5;
// The staging tick: the tree's countdown goes down, and its lamps light, one
// step per tick. The staging time is a number of these steps.
constexpr uint32_t kDragStripTickMs = 500;
// The staging time the tab starts with, in steps.
constexpr int kDefaultStagingSteps = 10;

// What one sample did.
struct DragStripSampleResult {
  bool accepted = false;  // a finite vehicle-speed sample of the running session
  bool marked = false;    // at least one time-slip value was recorded
  bool finished = false;  // the quarter mile was reached: stop logging now
};

// The three live status texts.
struct DragStripStatusTexts {
  std::string time;
  std::string speed;
  std::string distance;
};

class DragStripRun {
 public:
  DragStripRun();

  // Start Run: the tree counts down from the staging time (in ticks) with
  // its red light off, and the run is reset, dated at calendarSeconds.
  void Arm(int stagingSteps, uint32_t calendarSeconds);
  // Clears every value of the run but the stored samples' ids and texts.
  void Reset(uint32_t calendarSeconds);

  // The staging tick: while a run is logging, raises the stage by one
  // up to green, recording the amber and green moments. True when it counted.
  bool Tick(uint32_t loggingMode, uint32_t nowMs);
  // One PID value of the logging session.
  DragStripSampleResult TakeSample(const PidValue& sample, uint32_t loggingMode);

  // Feet travelled between the previous and the current sample at constant
  // acceleration; 0 for two samples with the same time stamp.
  double CalcFeetTravelledBetweenDataPoints() const;

  // Status in the chosen unit system at nowMs; zeros before the run's zero.
  // The formats pass through `translate` when given.
  using Translate = std::function<std::string(const char* format)>;
  DragStripStatusTexts StatusTexts(uint32_t nowMs, bool metric, const Translate& translate = {}) const;
  // The unit-system switch outside a run clears the status to zeros.
  void ClearRunStart() { m_RunStartTime = 0; }

  int GetStage() const { return m_stage; }
  bool GetRedLight() const { return m_redLight; }
  const TimeSlipData& GetTimeSlip() const { return m_TimeSlip; }
  // A loaded run file replaces the slip; nothing else of the run changes.
  void SetTimeSlip(const TimeSlipData& slip) { m_TimeSlip = slip; }
  double GetDistanceInFeet() const { return m_DistanceTravelledInFeet; }
  uint32_t GetRunStartTime() const { return m_RunStartTime; }
  uint32_t GetFirstAmberTime() const { return m_FirstAmberTime; }
  uint32_t GetSecondAmberTime() const { return m_SecondAmberTime; }
  uint32_t GetThirdAmberTime() const { return m_ThirdAmberTime; }

  // Where each integration step is written as a debug line; none by default.
  void SetDebugSink(std::function<void(const std::string&)> sink) { m_debugSink = std::move(sink); }

 private:
  void ProcessRunSample(DragStripSampleResult& result);
  // Seconds from `from` to `to`, signed.
  static double SecondsBetween(uint32_t from, uint32_t to);

  int m_stage = 0;
  bool m_redLight = false;
  TimeSlipData m_TimeSlip;
  uint32_t m_FirstAmberTime = 0;
  uint32_t m_SecondAmberTime = 0;
  uint32_t m_ThirdAmberTime = 0;
  uint32_t m_RunStartTime = 0;
  PidValue m_PreviousSample;
  PidValue m_CurrentSample;
  double m_DistanceTravelledInFeet = 0;
  uint32_t m_marksDone = 0;  // one bit per row of the mark table
  std::function<void(const std::string&)> m_debugSink;
};
