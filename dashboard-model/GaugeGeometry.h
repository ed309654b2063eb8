#pragma once
// Where the needle gauges (dial and analog meter) put their face, bands,
// ticks, labels, needles and pivot, as pure functions of the gauge record:
// the renderers only draw what these return. Every coordinate that is not
// finite or lies beyond kMaxGaugePixel places nothing, so damaged settings
// draw less instead of casting NaN or huge numbers to int.
#include <array>
#include <vector>

#include "dashboard-model/GaugeInfo.h"
#include "dashboard-model/TextAreaLayout.h"

// The dial and the meter's colour bands convert degrees with π as 3.1415;
// the meter's pivot, arc, ticks and needles with the single-precision π.
constexpr double kDialRadiansPerDegree = 0.01745277777777778;
constexpr double kMeterRadiansPerDegree = 0.017453293005625408;
constexpr double kMaxGaugePixel = 1 << 20;
// The settings dialog's largest tick count; a larger stored count draws as this.
constexpr int kMaxGaugeTickCount = 100;

// v truncated toward zero; false when it is not finite or beyond kMaxGaugePixel.
bool GaugePixel(double v, int& pixel);
// (trunc(x), trunc(y)) under the same rule.
bool GaugePoint(double x, double y, PixelPoint& point);
// A pen width from settings: within 0 and kMaxGaugePixel, 0 when not finite.
int GaugePenWidth(double width);

// False when max − min is 0 or not finite: no scale can be drawn.
bool GaugeRangeUsable(const GaugeInfo& info);
// A value not finite or not at least the minimum gives the minimum, one
// above the maximum the maximum.
double ClampGaugeValue(const GaugeInfo& info, double value);
// (v − min)/(max − min) of the value as it is (not clamped; not finite
// counts as the minimum); 0 for an unusable range.
double GaugeFraction(const GaugeInfo& info, double value);
// The label of large tick i of n: ((max − min)·i/n + min)/multiplier.
double GaugeLabelValue(const GaugeInfo& info, int i, int n);

struct GaugeScale;

// One tick of a scale: its class, its place (an angle in degrees or a
// pixel position) and for a large tick its index, which labels it.
struct GaugeTick {
  GaugeTicksIndex kind = kTicksLarge;
  double at = 0.0;
  int label = -1;
  bool operator==(const GaugeTick& o) const { return kind == o.kind && at == o.at && label == o.label; }
};

// The tick counts drawn: the large count within 0-100 (0: no ticks at
// all), the medium and small counts at most 100 each.
std::array<int, kGaugeTicksCount> GaugeTickCounts(const GaugeInfo& info);

// The places of one scale's ticks in drawing order: for each large tick
// i = 0 … n, the tick, then (i > 0) the medium ticks between it and the one
// before, each preceded by the small ticks before it and the last followed
// by the small ticks after it. large(i) places large tick i; between(a, b,
// k, n) places the k-th of n − 1 ticks between a and b.
template <typename Large, typename Between>
std::vector<GaugeTick> GaugeTickScheme(const std::array<int, kGaugeTicksCount>& counts, Large large,
                                       Between between);

// A needle pointing at screen angle theta from its pivot with radii
// (rx, ry): tip and the two base points, relative to the pivot.
struct NeedleShape {
  std::array<PixelPoint, 3> points;  // base, tip, base
  int lineWidth = 0;                 // the line needle's pen: the base's width
};
bool GetNeedleShape(double theta, double radiansPerDegree, double rx, double ry, const GaugeNeedle& needle,
                    NeedleShape& shape);
// The pivot's ellipse about (cx, cy) for the current needle's width.
bool GetPivotEllipse(double cx, double cy, double rx, double ry, double needleWidth, DashboardRect& ellipse);

// The dial: centre C, the half sizes (rx, ry) and the radii shortened by the
// border offset.
struct DialFrame {
  PixelPoint centre;
  int rx = 0, ry = 0;
  double radiusX = 0.0, radiusY = 0.0;
};
DialFrame GetDialFrame(const GaugeInfo& info);
// The gauge angle g(v) of the clamped value.
double DialAngle(const GaugeInfo& info, double value);
// The face: the centre then 63 points of the arc, relative to C.
bool GetDialFace(const GaugeInfo& info, std::vector<PixelPoint>& points);
// A band's 64 points relative to C; false when it is not drawn.
bool GetDialBand(const GaugeInfo& info, const GaugeColorBand& band, std::vector<PixelPoint>& points);
// The large, medium and small ticks of the gauge's scale (GaugeScale.h) at
// gauge angles.
std::vector<GaugeTick> DialTicks(const GaugeInfo& info, const GaugeScale& scale);
// A tick's rim and inner points, relative to C.
bool GetDialTick(const GaugeInfo& info, double angle, int lengthPercent, PixelPoint& outer, PixelPoint& inner);
// The percent place of the tick-label area with its centre on the label circle.
bool GetDialLabelPlace(const GaugeInfo& info, double angle, double& x, double& y);

// The analog meter: pivot K, radii, arc ends and sweep (screen angles).
struct MeterFrame {
  PixelPoint pivot;
  double radiusX = 0.0, radiusY = 0.0;
  double start = 0.0, end = 0.0, sweep = 0.0;
};
bool GetMeterFrame(const GaugeInfo& info, MeterFrame& frame);
// θ(v) of the clamped value.
double MeterAngle(const GaugeInfo& info, const MeterFrame& frame, double value);
// A band's 64 points relative to K; false when it is not drawn.
bool GetMeterBand(const GaugeInfo& info, const MeterFrame& frame, const GaugeColorBand& band,
                  std::vector<PixelPoint>& points);
// The 65 points of the arc at the radii times factor, relative to K.
bool GetMeterArc(const MeterFrame& frame, double factor, std::vector<PixelPoint>& points);
// The ticks of the gauge's scale at screen angles.
std::vector<GaugeTick> MeterTicks(const GaugeInfo& info, const MeterFrame& frame, const GaugeScale& scale);
// A tick from the arc outward, in pixels of the device context.
bool GetMeterTick(const MeterFrame& frame, double angle, int lengthPercent, PixelPoint& inner, PixelPoint& outer);
bool GetMeterLabelPlace(const GaugeInfo& info, const MeterFrame& frame, double angle, double& x, double& y);

template <typename Large, typename Between>
std::vector<GaugeTick> GaugeTickScheme(const std::array<int, kGaugeTicksCount>& counts, Large large,
                                       Between between) {
  std::vector<GaugeTick> ticks;
  const int n = counts[kTicksLarge], medium = counts[kTicksMedium], small = counts[kTicksSmall];
  const auto smallBetween = [&](double a, double b) {
    for (int k = 1; k <= small; ++k) ticks.push_back({kTicksSmall, between(a, b, k, small + 1), -1});
  };
  double previous = 0.0;
  for (int i = 0; i <= n && n > 0; ++i) {
    const double at = large(i);
    ticks.push_back({kTicksLarge, at, i});
    if (i > 0) {
      double before = previous;
      for (int j = 1; j <= medium; ++j) {
        const double place = between(previous, at, j, medium + 1);
        ticks.push_back({kTicksMedium, place, -1});
        smallBetween(before, place);
        before = place;
      }
      if (medium > 0) smallBetween(before, at);
    }
    previous = at;
  }
  return ticks;
}
