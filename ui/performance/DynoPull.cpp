#include "ui/performance/DynoPull.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "nivragfex/YGChartSeriesStyle.h"

namespace {

bool AllFinite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

}  // namespace

uint32_t DynoPull::SampleRate(const std::vector<uint32_t>& keptTimes) {
  uint32_t rate = 3;
  if (keptTimes.size() < 2) return rate;
  int64_t sum = 0;
  for (size_t i = 1; i < keptTimes.size(); ++i) sum += int64_t(keptTimes[i]) - int64_t(keptTimes[i - 1]);
  // Whole-ms stamps of samples taken faster than 1 ms, or out of order,
  // have no measurable interval: count it as 1 ms.
  const int64_t meanInterval = std::max<int64_t>(1, sum / int64_t(keptTimes.size() - 1));
  rate = uint32_t(1000 / meanInterval);
  return std::max<uint32_t>(rate, 3);
}

void DynoPull::CalculateResults(const ObdPidValueArray& samples, double finalDriveRatio, double tireDiameter,
                                double vehicleMassPounds, double smoothFactor) {
  // Keep only rising speeds: repeated readings and everything after the
  // peak drop out (an unordered comparison drops the sample too).
  std::vector<const PidValue*> kept;
  for (uint32_t i = 0; i < samples.GetCount(); ++i) {
    const PidValue& sample = samples.GetAt(i);
    if (kept.empty() || sample.metricValue > kept.back()->metricValue) kept.push_back(&sample);
  }
  std::vector<uint32_t> keptTimes;
  std::vector<DynoSpeedSample> keptSpeeds;
  keptTimes.reserve(kept.size());
  keptSpeeds.reserve(kept.size());
  for (const PidValue* sample : kept) {
    keptTimes.push_back(sample->timeStamp);
    keptSpeeds.push_back({double(sample->timeStamp), sample->englishValue});
  }
  // The rate counts the kept samples: a speed read in whole km/h more often
  // than it changes would otherwise widen the window far beyond a second.
  const uint32_t rate = SampleRate(keptTimes);

  // Power, engine speed and torque of the entered mass at a speed (mph)
  // gaining accelerationMphPerSecond.
  const auto figuresAt = [&](double speed, double accelerationMphPerSecond, DynoDataPoint& point) {
    const double speedFeetPerSecond = speed * kMphToFeetPerSecond;
    const double accelerationFeetPerSecPerSec = accelerationMphPerSecond * kMphToFeetPerSecond;
    const double accelerationGs = accelerationFeetPerSecPerSec * kFeetPerSecSqToG;
    const double forcePounds = accelerationGs * vehicleMassPounds;
    point.PowerHP = forcePounds * speedFeetPerSecond * kFootPoundsPerSecondToHp;
    point.EngineRPM = CalcEngineRpm(speed, finalDriveRatio, tireDiameter);
    point.TorqueFtLbs = kTorqueFromPower / point.EngineRPM * point.PowerHP;
  };

  m_points.clear();
  std::vector<size_t> pointEnds;
  for (size_t i = 1; i < kept.size(); ++i) {
    const double speed1 = kept[i - 1]->englishValue;
    const double speed2 = kept[i]->englishValue;
    const double time1 = kept[i - 1]->timeStamp;
    const double time2 = kept[i]->timeStamp;
    // Two samples at one instant (or out of order) give no acceleration.
    if (!(time2 > time1)) continue;
    const double accelerationMphPerSecond = (speed2 - speed1) / ((time2 - time1) * 0.001);
    const double speed = (speed2 + speed1) * 0.5;
    DynoDataPoint point;
    figuresAt(speed, accelerationMphPerSecond, point);
    point.SampleTime = uint32_t((time2 + time1) * 0.5);
    point.SpeedMPH = speed;
    point.SpeedKMH = speed * kMphToKmh;
    point.SpanMs = time2 - time1;
    if (!AllFinite({point.PowerHP, point.TorqueFtLbs, point.EngineRPM, point.SpeedMPH})) continue;
    m_points.push_back(point);
    pointEnds.push_back(i);
    if (m_log) {
      const double speedFeetPerSecond = speed * kMphToFeetPerSecond;
      const double accelerationFeetPerSecPerSec = accelerationMphPerSecond * kMphToFeetPerSecond;
      const double accelerationGs = accelerationFeetPerSecPerSec * kFeetPerSecSqToG;
      char line[640];
      std::snprintf(line, sizeof line,
                    "Dyno: Speed1: %g Speed2: %g Time1: %g Time2: %g AccelerationMphPerSecond: %g "
                    "SpeedFeetPerSecond: %g AccelerationFeetPerSecPerSec: %g AccelerationGs: %g ForcePounds: %g "
                    "PowerHP: %g SampleTime: %u DataPoint.SpeedMPH: %g DataPoint.SpeedKMH: %g "
                    "DataPoint.EngineRPM: %g DataPoint.TorqueFtLbs: %g",
                    speed1, speed2, time1, time2, accelerationMphPerSecond, speedFeetPerSecond,
                    accelerationFeetPerSecPerSec, accelerationGs, accelerationGs * vehicleMassPounds, point.PowerHP,
                    point.SampleTime, point.SpeedMPH, point.SpeedKMH, point.EngineRPM, point.TorqueFtLbs);
      m_log(line);
    }
  }

  // A negative or non-finite factor means no smoothing; the count is capped
  // where a wider window no longer changes how the loop runs.
  const double wanted = double(rate) * smoothFactor;
  uint32_t count = 0;
  if (wanted > 0 && std::isfinite(wanted)) count = uint32_t(std::min(wanted, 4294967295.0));
  if (m_log) {
    char line[64];
    std::snprintf(line, sizeof line, "Smoothing results over %u samples.", count);
    m_log(line);
  }
  SmoothResults(count, keptSpeeds, pointEnds, figuresAt);
  CalculateMaximums();
}

namespace {

// Least-squares slope (mph/s) of the samples' speeds over their times;
// false when fewer than two finite samples at distinct times remain. Times
// count from the first sample, so the sums stay small and exact enough.
bool SpeedSlope(const std::vector<DynoSpeedSample>& samples, size_t from, size_t to, double& slope) {
  const double origin = samples[from].ms;
  double count = 0, times = 0, speeds = 0, squares = 0, products = 0;
  for (size_t k = from; k <= to; ++k) {
    const double speed = samples[k].mph;
    if (!std::isfinite(speed)) continue;
    const double time = samples[k].ms - origin;
    ++count;
    times += time;
    speeds += speed;
    squares += time * time;
    products += time * speed;
  }
  const double variance = squares - times * times / count;
  if (count < 2 || !(variance > 0)) return false;
  slope = (products - times * speeds / count) / variance * 1000.0;
  return true;
}

}  // namespace

void DynoPull::SmoothResults(uint32_t count, const std::vector<DynoSpeedSample>& kept,
                             const std::vector<size_t>& pointEnds,
                             const std::function<void(double, double, DynoDataPoint&)>& figuresAt) {
  const int64_t n = int64_t(m_points.size());
  const int64_t h = count / 2;
  if (h == 0 || n == 0) return;
  const DynoDataPointArray snapshot = m_points;
  for (int64_t i = 0; i < n; ++i) {
    // Window positions before the first point read the first point, those
    // after the last the last one.
    const double below = double(std::max<int64_t>(0, h - i));
    const double above = double(std::max<int64_t>(0, i + h - (n - 1)));
    const DynoDataPoint& first = snapshot.front();
    const DynoDataPoint& last = snapshot.back();
    double weight = below * first.SpanMs + above * last.SpanMs;
    double power = below * first.SpanMs * first.PowerHP + above * last.SpanMs * last.PowerHP;
    double torque = below * first.SpanMs * first.TorqueFtLbs + above * last.SpanMs * last.TorqueFtLbs;
    double speed = below * first.SpanMs * first.SpeedMPH + above * last.SpanMs * last.SpeedMPH;
    const int64_t from = std::max<int64_t>(0, i - h);
    const int64_t to = std::min<int64_t>(n - 1, i + h);
    for (int64_t j = from; j <= to; ++j) {
      const DynoDataPoint& point = snapshot[size_t(j)];
      weight += point.SpanMs;
      power += point.SpanMs * point.PowerHP;
      torque += point.SpanMs * point.TorqueFtLbs;
      speed += point.SpanMs * point.SpeedMPH;
    }
    DynoDataPoint& smoothed = m_points[size_t(i)];
    smoothed.PowerHP = power / weight;
    smoothed.TorqueFtLbs = torque / weight;
    // Speeds read in whole km/h put each reading's rounding on the
    // window's two end samples, some 5 % of a one-second window: the
    // acceleration is the least-squares slope of all the window's samples
    // instead, which spreads the rounding over them. A straight climb gives
    // the same figures as the average.
    double acceleration = 0;
    if (!SpeedSlope(kept, pointEnds[size_t(from)] - 1, pointEnds[size_t(to)], acceleration)) continue;
    DynoDataPoint fitted = smoothed;
    figuresAt(speed / weight, acceleration, fitted);
    if (!AllFinite({fitted.PowerHP, fitted.TorqueFtLbs})) continue;
    smoothed.PowerHP = fitted.PowerHP;
    smoothed.TorqueFtLbs = fitted.TorqueFtLbs;
  }
}

void DynoPull::CalculateMaximums() {
  m_maxPower = m_maxPowerRpm = m_maxTorque = m_maxTorqueRpm = m_minRpm = m_maxRpm = 0.0;
  for (size_t i = 0; i < m_points.size(); ++i) {
    const DynoDataPoint& point = m_points[i];
    if (i == 0) m_minRpm = point.EngineRPM;
    const double power = GetPower(m_points, int(i), true);
    if (power > m_maxPower) {
      m_maxPower = power;
      m_maxPowerRpm = point.EngineRPM;
    }
    const double torque = GetTorque(m_points, int(i), true);
    if (torque > m_maxTorque) {
      m_maxTorque = torque;
      m_maxTorqueRpm = point.EngineRPM;
    }
    m_minRpm = std::min(m_minRpm, point.EngineRPM);
    m_maxRpm = std::max(m_maxRpm, point.EngineRPM);
  }
}

namespace {

size_t ClampIndex(const DynoDataPointArray& points, int index) {
  if (index < 0) return 0;
  if (size_t(index) >= points.size()) return points.size() - 1;
  return size_t(index);
}

}  // namespace

double DynoPull::GetPower(const DynoDataPointArray& points, int index, bool convert) const {
  const double hp = points[ClampIndex(points, index)].PowerHP;
  return convert && m_metric ? hp * kHpToKw : hp;
}

double DynoPull::GetTorque(const DynoDataPointArray& points, int index, bool convert) const {
  const double lbFt = points[ClampIndex(points, index)].TorqueFtLbs;
  return convert && m_metric ? lbFt * kLbFtToNm : lbFt;
}

void DynoPull::SetMetric(bool metric) {
  if (metric == m_metric) return;
  m_metric = metric;
  CalculateMaximums();
}

YGChartDataCursor* DynoPull::CreateCursor(double from, double to, int mode) {
  return new DynoPullSeries(*this, from, to, mode);
}

bool DynoPullSeries::First(double& x) {
  const DynoDataPointArray& points = m_pull.GetDataPoints();
  m_index = -1;
  for (size_t i = 0; i < points.size(); ++i) {
    if (points[i].EngineRPM < GetFrom()) continue;
    m_index = int(i);
    x = points[i].EngineRPM;
    return true;
  }
  return false;
}

bool DynoPullSeries::Next(double& x) {
  const DynoDataPointArray& points = m_pull.GetDataPoints();
  if (m_index == -1) return false;
  ++m_index;
  if (size_t(m_index) >= points.size() || points[size_t(m_index)].EngineRPM > GetTo()) return false;
  x = points[size_t(m_index)].EngineRPM;
  return true;
}

bool DynoPullSeries::GetValue(double& y, double, YGChartSeriesStyle* style, int) {
  if (!style || m_index < 0 || size_t(m_index) >= m_pull.GetDataPoints().size()) return false;
  const char* name = style->GetName().c_str();
  if (std::strcmp(name, "HP") == 0) {
    y = m_pull.GetPower(m_pull.GetDataPoints(), m_index, true);
    return true;
  }
  if (std::strcmp(name, "TQ") == 0) {
    y = m_pull.GetTorque(m_pull.GetDataPoints(), m_index, true);
    return true;
  }
  return false;
}
