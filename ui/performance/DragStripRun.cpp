/*
 * Turns staging ticks and vehicle-speed samples into the values of a time slip. Arm puts the stage
 * below zero and clears the run, Tick raises the stage and stamps the amber and green moments, and
 * TakeSample filters samples, detects a jump start and settles the run's zero. Once that zero is
 * set, ProcessRunSample adds the distance of each step and checks it and the speeds against the
 * mark table. A zero m_RunStartTime means that the run has no zero yet, which holds back both the
 * integration and the live status.
 */
#include "ui/performance/DragStripRun.h"

#include <cmath>
#include <cstdio>

#include "foundation/YNumberText.h"

namespace {

constexpr double kFeetPerSecondPerMph = 1.4666666666666666;  // 22/15
constexpr double kMetersPerFoot = 0.3048;
constexpr double kMilesPerFoot = 0.000189393939393939;  // 1/5280
constexpr int kGreenStage = 4;

// What a mark compares with its threshold, and what it stores.
enum class Measure { EnglishSpeed, MetricSpeed, Feet, Meters };
enum class Stored { Reaction, Elapsed, EnglishSpeed, MetricSpeed };

// The member pointer lets one loop fill any value of the slip. A row's position is also its bit in
// m_marksDone, so the 32-bit mask limits the table to 32 rows.
struct MarkRow {
  double TimeSlipData::*field;
  Measure measure;
  double threshold;
  // The reaction row needs this: its threshold is 0 mph, which a standing car would already meet
  // with "at least".
  bool strict;  // above the threshold rather than at least it
  Stored stored;
  bool finishes;
};

// Tested in this order at every sample; each row fires once per run, at the
// first sample that reaches it (no interpolation between samples).
const MarkRow kMarks[] = {
    {&TimeSlipData::reaction_time, Measure::EnglishSpeed, 0, true, Stored::Reaction, false},
    {&TimeSlipData::sixty_foot_time, Measure::Feet, 60, false, Stored::Elapsed, false},
    {&TimeSlipData::zero_to_sixty_time, Measure::EnglishSpeed, 60, false, Stored::Elapsed, false},
    {&TimeSlipData::three_thirty_foot_time, Measure::Feet, 330, false, Stored::Elapsed, false},
    {&TimeSlipData::eighth_mile_time, Measure::Feet, 660, false, Stored::Elapsed, false},
    {&TimeSlipData::eighth_mile_speed, Measure::Feet, 660, false, Stored::EnglishSpeed, false},
    {&TimeSlipData::thousand_foot_time, Measure::Feet, 1000, false, Stored::Elapsed, false},
    {&TimeSlipData::quarter_mile_time, Measure::Feet, 1320, false, Stored::Elapsed, false},
    {&TimeSlipData::quarter_mile_speed, Measure::Feet, 1320, false, Stored::EnglishSpeed, true},
    {&TimeSlipData::twenty_meter_time, Measure::Meters, 20, false, Stored::Elapsed, false},
    {&TimeSlipData::zero_to_one_hundred_time, Measure::MetricSpeed, 100, false, Stored::Elapsed, false},
    {&TimeSlipData::one_hundred_meter_time, Measure::Meters, 100, false, Stored::Elapsed, false},
    {&TimeSlipData::two_hundred_meter_time, Measure::Meters, 200, false, Stored::Elapsed, false},
    {&TimeSlipData::two_hundred_meter_speed, Measure::Meters, 200, false, Stored::MetricSpeed, false},
    {&TimeSlipData::three_hundred_meter_time, Measure::Meters, 300, false, Stored::Elapsed, false},
    {&TimeSlipData::four_hundred_meter_time, Measure::Meters, 400, false, Stored::Elapsed, false},
    {&TimeSlipData::four_hundred_meter_speed, Measure::Meters, 400, false, Stored::MetricSpeed, false},
};

std::string Format(const char* format, double value) {
  char text[64];
  // Text beyond 63 characters is cut off, not written past the buffer.
  std::snprintf(text, sizeof text, format, value);
  return text;
}

void ClearSample(PidValue& sample) {
  sample.englishValue = 0;
  sample.metricValue = 0;
  sample.timeStamp = 0;
}

}  // namespace

DragStripRun::DragStripRun() { Reset(0); }

void DragStripRun::Arm(int stagingSteps, uint32_t calendarSeconds) {
  // With 10 steps the stage starts at -10: the 11th counted tick lights the first amber and the
  // 14th turns green, 7 seconds in at 500 ms a tick.
  m_stage = -stagingSteps;
  m_redLight = false;
  Reset(calendarSeconds);
}

void DragStripRun::Reset(uint32_t calendarSeconds) {
  // Stage and red light are left alone here; Arm sets them itself.
  m_TimeSlip = TimeSlipData();
  m_TimeSlip.time_slip_time = calendarSeconds;
  m_FirstAmberTime = m_SecondAmberTime = m_ThirdAmberTime = m_RunStartTime = 0;
  ClearSample(m_PreviousSample);
  ClearSample(m_CurrentSample);
  m_DistanceTravelledInFeet = 0;
  m_marksDone = 0;
}

bool DragStripRun::Tick(uint32_t loggingMode, uint32_t nowMs) {
  if (loggingMode != kDragStripLoggingMode) return false;
  if (m_stage < kGreenStage) {
    const int next = m_stage + 1;
    uint32_t* const moments[] = {&m_FirstAmberTime, &m_SecondAmberTime, &m_ThirdAmberTime, &m_RunStartTime};
    // Stages 1 to 4 store their moment at index 0 to 3, so reaching green sets the run's zero.
    // Countdown steps up to stage 0 store nothing.
    if (next >= 1) *moments[next - 1] = nowMs;
    m_stage = next;
  }
  // Also true at green, where the stage no longer rises. As a jump start moves the stage to green
  // at once, later ticks can't overwrite its moments.
  return true;
}

DragStripSampleResult DragStripRun::TakeSample(const PidValue& sample, uint32_t loggingMode) {
  DragStripSampleResult result;
  if (loggingMode != kDragStripLoggingMode || sample.timeStamp == 0 || sample.uniqueId.CompareNoCase("SAE.VSS") != 0)
    return result;
  // A speed that is no number would make the distance one; such a sample is
  // left out as if it never came.
  if (!std::isfinite(sample.englishValue) || !std::isfinite(sample.metricValue)) return result;
  result.accepted = true;
  const int stage = m_stage;
  bool followZero = stage == kGreenStage;
  // Movement counts as a jump start only while an amber stage is showing; during the countdown
  // before it, the sample is merely stored.
  if (m_RunStartTime == 0 && sample.metricValue > 0 && stage >= 1 && stage <= 3) {
    // A jump start: the stages not yet reached happen now, in red.
    uint32_t* const moments[] = {&m_SecondAmberTime, &m_ThirdAmberTime, &m_RunStartTime};
    // At stage 2 the loop starts at index 1: the third amber and the run's zero get this sample's
    // time, while the first two ambers keep their tick times.
    for (int i = stage - 1; i < 3; ++i) *moments[i] = sample.timeStamp;
    m_stage = kGreenStage;
    m_redLight = true;
    followZero = true;
  }
  // Until the car moves, the run's zero follows the stationary samples.
  if (followZero && m_DistanceTravelledInFeet == 0 && sample.englishValue == 0) m_RunStartTime = sample.timeStamp;
  // Samples are shifted even before the run has a zero, so that the first integration step has a
  // real predecessor.
  m_PreviousSample = m_CurrentSample;
  m_CurrentSample = sample;
  // Tested after the steps above, so a sample that has just set the zero is processed itself.
  if (m_RunStartTime != 0) ProcessRunSample(result);
  return result;
}

// The unsigned difference wraps and the cast turns it back into a signed one: from 5000 to 4990
// gives -10 ms, or -0.01 s. This holds for spans below about 24 days.
double DragStripRun::SecondsBetween(uint32_t from, uint32_t to) { return int32_t(to - from) * 0.001; }

double DragStripRun::CalcFeetTravelledBetweenDataPoints() const {
  const double s1 = m_PreviousSample.englishValue;
  const double s2 = m_CurrentSample.englishValue;
  const double t1 = m_PreviousSample.timeStamp * 0.001;
  const double t2 = m_CurrentSample.timeStamp * 0.001;
  const double dt = t2 - t1;
  // Guards the division by dt below.
  if (YDoubleNearlyEqual(dt, 0.0, 2)) return 0;
  const double a = (s2 - s1) / dt;
  const double aFt = a * kFeetPerSecondPerMph;
  const double s1Ft = s1 * kFeetPerSecondPerMph;
  const double s2Ft = s2 * kFeetPerSecondPerMph;
  // Speed change and starting speed each add their part: from 30 to 60 mph in 1 s is 44 ft/s
  // gaining 44 ft/s², so 22 + 44 = 66 feet.
  const double feet = 0.5 * dt * dt * aFt + dt * s1Ft;
  if (m_debugSink) {
    char line[512];
    std::snprintf(line, sizeof line,
                  "CalcFeetTravelledBetweenDataPoints() m_DistanceTravelledInFeet = %g SpeedOneMph: %g SpeedTwoMph: %g "
                  "SpeedOneFeetPerSecond: %g SpeedTwoFeetPerSecond: %g AverageSpeedFeetPerSecond: %g "
                  "TimeOneInSeconds: %g TimeTwoInSeconds: %g ElapsedTime: %g AccelerationMphPerSecond: %g "
                  "AccelerationFeetPerSecPerSec: %g FeetTravelled: %g",
                  m_DistanceTravelledInFeet, s1, s2, s1Ft, s2Ft, (s1Ft + s2Ft) / 2, t1, t2, dt, a, aFt, feet);
    // The total in this line is the one before the step, as the caller adds the result only after
    // the return.
    m_debugSink(line);
  }
  return feet;
}

void DragStripRun::ProcessRunSample(DragStripSampleResult& result) {
  m_DistanceTravelledInFeet += CalcFeetTravelledBetweenDataPoints();
  const double meters = m_DistanceTravelledInFeet * kMetersPerFoot;
  const double elapsed = SecondsBetween(m_RunStartTime, m_CurrentSample.timeStamp);
  for (size_t row = 0; row < sizeof kMarks / sizeof kMarks[0]; ++row) {
    const MarkRow& mark = kMarks[row];
    if (m_marksDone & (1u << row)) continue;
    double measured = 0;
    switch (mark.measure) {
      case Measure::EnglishSpeed: measured = m_CurrentSample.englishValue; break;
      case Measure::MetricSpeed: measured = m_CurrentSample.metricValue; break;
      case Measure::Feet: measured = m_DistanceTravelledInFeet; break;
      case Measure::Meters: measured = meters; break;
    }
    // A not-a-number value reaches no mark.
    if (!(mark.strict ? measured > mark.threshold : measured >= mark.threshold)) continue;
    double value = 0;
    switch (mark.stored) {
      // Reaction counts from the third amber, elapsed times from the run's zero. With the third
      // amber at 10000, the last standing sample at 10800 and the first moving one at 11000,
      // reaction is 1.0 s and elapsed 0.2 s.
      case Stored::Reaction: value = SecondsBetween(m_ThirdAmberTime, m_CurrentSample.timeStamp); break;
      // A sample stamped before the run's zero would give a negative time and is stored as 0.
      case Stored::Elapsed: value = elapsed > 0 ? elapsed : 0; break;
      case Stored::EnglishSpeed: value = m_CurrentSample.englishValue; break;
      case Stored::MetricSpeed: value = m_CurrentSample.metricValue; break;
    }
    m_TimeSlip.*mark.field = value;
    m_marksDone |= 1u << row;
    result.marked = true;
    // The loop goes on, so the metric rows after this one are still tested with the finishing
    // sample; 400 meters is about 1312 feet and therefore already reached.
    if (mark.finishes) result.finished = true;
  }
}

DragStripStatusTexts DragStripRun::StatusTexts(uint32_t nowMs, bool metric, const Translate& translate) const {
  double seconds = 0, speed = 0, distance = 0;
  if (m_RunStartTime != 0) {
    seconds = SecondsBetween(m_RunStartTime, nowMs);
    if (seconds < 0) seconds = 0;
    speed = metric ? m_CurrentSample.metricValue : m_CurrentSample.englishValue;
    // 1320 feet show as 402.3 meters or 0.250 miles.
    distance = m_DistanceTravelledInFeet * (metric ? kMetersPerFoot : kMilesPerFoot);
  }
  auto format = [&translate](const char* text, double value) {
    // The format itself is translated, not the finished text, so a translation must keep exactly
    // one floating-point conversion for the value.
    return Format(translate ? translate(text).c_str() : text, value);
  };
  return {format("%.3f sec", seconds), format(metric ? "%.1f kmh" : "%.3f mph", speed),
          format(metric ? "%.1f meters" : "%.3f miles", distance)};
}
