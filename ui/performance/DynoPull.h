#pragma once
// DynoPull: one recorded acceleration run (vehicle-speed samples) turned into
// power and torque over engine speed, with their maxima. Power is the power
// that accelerates the entered mass: no rolling, air or drivetrain loss is
// added and no correction is applied. Engine speed is derived from road
// speed and gearing. The pull is also the data source of the dyno chart.
// GUI thread; no lock.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/events/RecordArrays.h"
#include "nivragfex/YGChartData.h"

// Unit factors of the computation.
constexpr double kMphToFeetPerSecond = 22.0 / 15.0;
constexpr double kFeetPerSecSqToG = 1.0 / 32.174;
constexpr double kFootPoundsPerSecondToHp = 1.0 / 550.0;
constexpr double kMphToKmh = 1.609344;
constexpr double kHpToKw = 0.745699872;
constexpr double kLbFtToNm = 1.35581795;
constexpr double kRpmFromRoadSpeed = 336.0;
constexpr double kTorqueFromPower = 5252.0;

struct DynoDataPoint {
  uint32_t SampleTime = 0;  // ms, middle of the two samples' times
  double PowerHP = 0.0;
  double TorqueFtLbs = 0.0;
  double EngineRPM = 0.0;
  double SpeedMPH = 0.0;
  double SpeedKMH = 0.0;
  // ms between the two samples: the point's weight in the smoothing.
  double SpanMs = 0.0;
};

using DynoDataPointArray = std::vector<DynoDataPoint>;

// A kept speed sample: its time stamp (ms) and speed (mph).
struct DynoSpeedSample {
  double ms = 0.0;
  double mph = 0.0;
};

class DynoPull : public YGChartDataSource {
 public:
  // Replaces the points and maxima from the "SAE.VSS" samples (English
  // value mph, metric value km/h, time stamp ms). Only strictly rising
  // speeds are kept; fewer than two kept samples (or no pair with time
  // between them) leave no points and all maxima 0.
  void CalculateResults(const ObdPidValueArray& samples, double finalDriveRatio, double tireDiameter,
                        double vehicleMassPounds, double smoothFactor);

  // The value of the point at index (clamped into the points), in kW or
  // N·m when convert is set and the pull is metric. At least one point.
  double GetPower(const DynoDataPointArray& points, int index, bool convert) const;
  double GetTorque(const DynoDataPointArray& points, int index, bool convert) const;

  // Recomputes the maxima when the unit changes.
  void SetMetric(bool metric);
  bool IsMetric() const { return m_metric; }

  double GetMaxPower() const { return m_maxPower; }
  double GetMaxPowerRpm() const { return m_maxPowerRpm; }
  double GetMaxTorque() const { return m_maxTorque; }
  double GetMaxTorqueRpm() const { return m_maxTorqueRpm; }
  double GetMinRpm() const { return m_minRpm; }
  double GetMaxRpm() const { return m_maxRpm; }
  const DynoDataPointArray& GetDataPoints() const { return m_points; }

  static double CalcEngineRpm(double speedMph, double finalDriveRatio, double tireDiameter) {
    return speedMph * kRpmFromRoadSpeed * finalDriveRatio / tireDiameter;
  }
  // Samples per second of the kept samples (time stamps in ms): 1000 over
  // their mean interval in whole ms (at least 1 ms), at least 3.
  static uint32_t SampleRate(const std::vector<uint32_t>& keptTimes);

  YGChartDataCursor* CreateCursor(double from, double to, int mode) override;

  // Receives one line per computed point and the smoothing count (the
  // window writes them to the debug log); none by default.
  void SetDebugLog(std::function<void(const std::string& line)> log) { m_log = std::move(log); }

 private:
  // Over a centred window of 2·(count/2)+1 points: power and torque of the
  // window's speed (the points' average, each weighted by its time span; the
  // end points stand in for neighbours past the ends) at the least-squares
  // acceleration of the kept samples under the window's points (pointEnds:
  // each point's later sample).
  void SmoothResults(uint32_t count, const std::vector<DynoSpeedSample>& kept, const std::vector<size_t>& pointEnds,
                     const std::function<void(double, double, DynoDataPoint&)>& figuresAt);
  void CalculateMaximums();

  DynoDataPointArray m_points;
  double m_maxPower = 0.0;
  double m_maxPowerRpm = 0.0;
  double m_maxTorque = 0.0;
  double m_maxTorqueRpm = 0.0;
  double m_minRpm = 0.0;
  double m_maxRpm = 0.0;
  bool m_metric = false;
  std::function<void(const std::string& line)> m_log;
};

// Walks a pull's points in order of engine speed; the style named "HP"
// reads power, "TQ" torque.
class DynoPullSeries : public YGChartDataCursor {
 public:
  DynoPullSeries(const DynoPull& pull, double from, double to, int mode)
      : YGChartDataCursor(from, to, mode), m_pull(pull) {}
  bool First(double& x) override;
  bool Next(double& x) override;
  bool GetValue(double& y, double x, YGChartSeriesStyle* style, int flag) override;

 private:
  const DynoPull& m_pull;
  int m_index = -1;
};
