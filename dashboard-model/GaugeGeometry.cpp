/*
 * Turns a gauge record into pixel points, angles in degrees and percent places for the dial and
 * the analog meter. A value goes through ClampGaugeValue and GaugeFraction to an angle, and Polar
 * takes the angle to a pixel. Dial angles count from the bottom and get 90 added before Polar;
 * meter angles are screen angles already. The dial functions compute their own frame, while the
 * meter's are handed the one GetMeterFrame filled, so that call comes first. No state is kept
 * between calls, and after a false result the output may be partly filled and is not for drawing.
 */
#include "dashboard-model/GaugeGeometry.h"

#include <algorithm>
#include <cmath>

#include "dashboard-model/GaugeScale.h"

namespace {

// The centre plus 63 arc points, which lie 62 steps apart: the 62 in GetDialFace follows from this
// number and must change with it.
const int kFacePoints = 64;
// Points along one edge of a band, so 31 steps from its lower to its upper limit.
const int kBandSteps = 32;
const int kArcSteps = 64;

// The needle gauges' gaps: k of n equal steps of |b − a| from a.
double AngleBetween(double a, double b, int k, int n) { return a + k * (std::fabs(b - a) / n); }

// (trunc(rx·cos θ), trunc(ry·sin θ)) at screen angle theta.
bool Polar(double theta, double radiansPerDegree, double rx, double ry, PixelPoint& point) {
  // With y growing downward, theta runs clockwise from the right: 90 points down and 270 straight
  // up.
  const double radians = theta * radiansPerDegree;
  return GaugePoint(rx * std::cos(radians), ry * std::sin(radians), point);
}

// The band's value limits within the range; false when it is not drawn.
bool BandLimits(const GaugeInfo& info, const GaugeColorBand& band, double& low, double& high) {
  if (!band.active || !GaugeRangeUsable(info)) return false;
  low = std::isfinite(band.rangeMinimum) ? band.rangeMinimum : info.rangeMinimum;
  high = std::isfinite(band.rangeMaximum) ? band.rangeMaximum : info.rangeMinimum;
  // A band reaching outside the range is dropped whole, not trimmed: 80 to 110 on a range of 0 to
  // 100 draws nothing. A reversed range can't meet these three tests, so it has no bands.
  return high > low && low >= info.rangeMinimum && high <= info.rangeMaximum;
}

// 32 points outward at radius factor outer, then back at inner; angle(j)
// gives the j-th of the band's angles.
template <typename Angle>
bool BandRing(Angle angle, double radiansPerDegree, double rx, double ry, double outer, double inner,
              std::vector<PixelPoint>& points) {
  // The inner edge is filled from the back, so that the points run once around the ring without
  // crossing: j = 0 sets points 0 and 63, j = 31 sets points 31 and 32.
  points.assign(2 * kBandSteps, PixelPoint());
  for (int j = 0; j < kBandSteps; ++j)
    if (!Polar(angle(j), radiansPerDegree, outer * rx, outer * ry, points[j]) ||
        !Polar(angle(j), radiansPerDegree, inner * rx, inner * ry, points[2 * kBandSteps - 1 - j]))
      return false;
  return true;
}

}  // namespace

// The limit is tested first, and NaN and the infinities fail it, so ToPixel sees only values that
// fit an int.
bool GaugePixel(double v, int& pixel) { return std::fabs(v) <= kMaxGaugePixel && ToPixel(v, pixel); }

bool GaugePoint(double x, double y, PixelPoint& point) { return GaugePixel(x, point.x) && GaugePixel(y, point.y); }

int GaugePenWidth(double width) {
  // The negated test sends NaN to 0 together with zero and negative widths.
  if (!(width > 0)) return 0;
  return int(std::min(width, kMaxGaugePixel));
}

bool GaugeRangeUsable(const GaugeInfo& info) {
  // One test covers a NaN limit, an infinite limit and two limits so far apart that their
  // difference overflows. A reversed range passes.
  const double span = info.rangeMaximum - info.rangeMinimum;
  return std::isfinite(span) && span != 0.0;
}

double ClampGaugeValue(const GaugeInfo& info, double value) {
  if (value > info.rangeMaximum) return info.rangeMaximum;
  // NaN fails both comparisons; the negation here is what gives it the minimum.
  if (!(value >= info.rangeMinimum)) return info.rangeMinimum;
  return value;
}

double GaugeFraction(const GaugeInfo& info, double value) {
  if (!GaugeRangeUsable(info) || !std::isfinite(value)) return 0.0;
  // On a range of 0 to 100, 25 gives 0.25 and 150 gives 1.5. DialAngle and MeterAngle clamp first
  // to stay on the scale.
  return (value - info.rangeMinimum) / (info.rangeMaximum - info.rangeMinimum);
}

double GaugeLabelValue(const GaugeInfo& info, int i, int n) {
  // Multiplying by i before dividing by n keeps the division in double; i / n alone would truncate
  // to 0 below the last tick. Range 0 to 100, tick 3 of 10 and multiplier 10 give (100 * 3 / 10 +
  // 0) / 10 = 3.
  return ((info.rangeMaximum - info.rangeMinimum) * i / n + info.rangeMinimum) / info.multiplier;
}

std::array<int, kGaugeTicksCount> GaugeTickCounts(const GaugeInfo& info) {
  std::array<int, kGaugeTicksCount> counts{};
  // Counts are stored unsigned, so a huge one can arrive here as a negative number and then counts
  // as 0.
  for (int i = 0; i < kGaugeTicksCount; ++i) counts[i] = std::clamp(info.ticks[i].count, 0, kMaxGaugeTickCount);
  if (!GaugeRangeUsable(info)) counts[kTicksLarge] = 0;
  return counts;
}

bool GetNeedleShape(double theta, double radiansPerDegree, double rx, double ry, const GaugeNeedle& needle,
                    NeedleShape& shape) {
  const double radians = theta * radiansPerDegree;
  // Half the base as a fraction of the radius, growing with width and length: 30 and 80 give
  // 0.048. With a radius of 200 the base reaches 9.6 pixels to each side and the tip lies at 160.
  const double base = needle.width * needle.length * 0.002 / 100;
  if (!GaugePoint(std::cos(radians) * rx * needle.length / 100, std::sin(radians) * ry * needle.length / 100,
                  shape.points[1]) ||
      !Polar(theta - 90, radiansPerDegree, base * rx, base * ry, shape.points[0]) ||
      !Polar(theta + 90, radiansPerDegree, base * rx, base * ry, shape.points[2]))
    return false;
  // Measured between the truncated base points, so the line needle is as thick as the triangle's
  // base really is: from -9 to 9 it is 18, not 19.2.
  const double dx = shape.points[2].x - shape.points[0].x, dy = shape.points[2].y - shape.points[0].y;
  return GaugePixel(std::sqrt(dx * dx + dy * dy), shape.lineWidth);
}

bool GetPivotEllipse(double cx, double cy, double rx, double ry, double needleWidth, DashboardRect& ellipse) {
  // Width 30 and radius 200 give lx = 12: the ellipse starts 15 left of cx and is 30 wide, which
  // keeps it centred.
  const double d = needleWidth * 0.2, lx = d * rx / 100, ly = d * ry / 100;
  return GaugePixel(cx - 1.25 * lx, ellipse.x) && GaugePixel(cy - 1.25 * ly, ellipse.y) &&
         GaugePixel(2.5 * lx, ellipse.width) && GaugePixel(2.5 * ly, ellipse.height);
}

DialFrame GetDialFrame(const GaugeInfo& info) {
  DialFrame frame;
  frame.rx = int(info.area.width * 0.5);
  frame.ry = int(info.area.height * 0.5);
  frame.centre = {info.area.x + frame.rx, info.area.y + frame.ry};
  // Subtracted in double, so an offset larger than the half size gives a negative radius and can't
  // wrap around.
  frame.radiusX = double(frame.rx) - info.borderOffset;
  frame.radiusY = double(frame.ry) - info.borderOffset;
  return frame;
}

double DialAngle(const GaugeInfo& info, double value) {
  const double margin = info.margin;
  // The margin comes off both ends. Start 45, sweep 270 and margin 10 put the range on 55 to 305,
  // and its middle at 180, which is straight up.
  return info.arcStart + margin + GaugeFraction(info, ClampGaugeValue(info, value)) * (info.arcSweep - 2 * margin);
}

bool GetDialFace(const GaugeInfo& info, std::vector<PixelPoint>& points) {
  const DialFrame frame = GetDialFrame(info);
  // Point 0 keeps its zeros and serves as the centre; the loop starts at 1 and spreads the rest
  // over the full sweep, without the margin.
  points.assign(kFacePoints, PixelPoint());
  for (int i = 1; i < kFacePoints; ++i)
    if (!Polar(info.arcStart + (i - 1) * info.arcSweep / 62 + 90, kDialRadiansPerDegree, frame.radiusX,
               frame.radiusY, points[i]))
      return false;
  return true;
}

bool GetDialBand(const GaugeInfo& info, const GaugeColorBand& band, std::vector<PixelPoint>& points) {
  double low = 0.0, high = 0.0;
  if (!BandLimits(info, band, low, high)) return false;
  const DialFrame frame = GetDialFrame(info);
  const double margin = info.margin, span = info.rangeMaximum - info.rangeMinimum;
  const double avail = info.arcSweep - 2 * margin;
  // Where the band starts and how far it reaches, in degrees: 80 to 90 of 0 to 100 with 250
  // available gives b0 = 200 and bs = 25.
  const double b0 = (low - info.rangeMinimum) / span * avail, bs = (high - low) / span * avail;
  const auto angle = [&](int j) { return info.arcStart + margin + b0 + j * bs / (kBandSteps - 1) + 90; };
  return BandRing(angle, kDialRadiansPerDegree, frame.radiusX, frame.radiusY, band.outerWidth / 100.0,
                  band.innerWidth / 100.0, points);
}

std::vector<GaugeTick> DialTicks(const GaugeInfo& info, const GaugeScale& scale) {
  const double margin = info.margin, avail = info.arcSweep - 2 * margin;
  const int n = scale.divisions;
  // Three ways to place a tick: by its index among the divisions, between two neighbours, and by
  // its value.
  return GaugeScaleTicks(
      info, scale, [&](int i) { return info.arcStart + margin + i * avail / n; }, AngleBetween,
      [&](double value, double& at) {
        at = info.arcStart + margin + GaugeFraction(info, value) * avail;
        return std::isfinite(at);
      });
}

bool GetDialTick(const GaugeInfo& info, double angle, int lengthPercent, PixelPoint& outer, PixelPoint& inner) {
  const DialFrame frame = GetDialFrame(info);
  // The length counts inward from the rim: 15 gives 0.85, so at radius 200 the tick runs from 200
  // to 170.
  const double k = 1 - lengthPercent / 100.0;
  return Polar(angle + 90, kDialRadiansPerDegree, frame.radiusX, frame.radiusY, outer) &&
         Polar(angle + 90, kDialRadiansPerDegree, k * frame.radiusX, k * frame.radiusY, inner);
}

bool GetDialLabelPlace(const GaugeInfo& info, double angle, double& x, double& y) {
  const double radians = (angle + 90) * kDialRadiansPerDegree;
  const DashboardRectDouble& area = info.textAreas[kGaugeTextTickLabels].area;
  // The label circle's radius in percent of the area: 75 gives 37.5, three quarters of the half
  // size. The border is in pixels, and the factor 100 turns it into percent once divided by the
  // width or height.
  const double offset = info.tickLabelOffset / 2.0, border = info.borderOffset * 100.0;
  x = (offset - border / info.area.width) * std::cos(radians) + 50 - area.width / 2;
  y = (offset - border / info.area.height) * std::sin(radians) + 50 - area.height / 2;
  // An area without width or height divides by zero above; the result is not finite and is refused
  // here.
  return std::isfinite(x) && std::isfinite(y);
}

bool GetMeterFrame(const GaugeInfo& info, MeterFrame& frame) {
  const DashboardRect& a = info.area;
  frame.radiusX = info.analogMeterRadius / 100 * a.width * 0.5 - info.borderOffset;
  frame.radiusY = info.analogMeterRadius / 100 * a.height * 0.5 - info.borderOffset;
  const double radians = info.centrePointAngle * kMeterRadiansPerDegree;
  int cx = 0, cy = 0;
  // The pivot lies one radius from the area's middle in the direction of centrePointAngle. A
  // radius that is not finite also fails here.
  if (!GaugePixel(std::cos(radians) * frame.radiusX, cx) || !GaugePixel(std::sin(radians) * frame.radiusY, cy))
    return false;
  // Integer parts divide as integers, truncating toward zero.
  const int64_t x = cx + int64_t(a.width) * info.analogMeterOffsetX / 100 + a.width / 2 + a.x + info.borderOffset;
  // The 64-bit product keeps a large size times a large offset from overflowing before the
  // division.
  const int64_t y = cy + int64_t(a.height) * info.analogMeterOffsetY / 100 + a.height / 2 + a.y + info.borderOffset;
  if (!GaugePoint(double(x), double(y), frame.pivot)) return false;
  frame.sweep = info.analogMeterSweep;
  // The arc is centred opposite the pivot's shift: with angle 90 and sweep 90 the pivot moves down
  // and the arc runs from 225 to 315, across the top.
  frame.start = info.centrePointAngle + 180 - frame.sweep / 2;
  frame.end = info.centrePointAngle + 180 + frame.sweep / 2;
  return std::isfinite(frame.start) && std::isfinite(frame.end);
}

double MeterAngle(const GaugeInfo& info, const MeterFrame& frame, double value) {
  // Unlike the dial there is no margin: on an arc from 225 to 315, a quarter of the range lies at
  // 247.5.
  return frame.start + frame.sweep * GaugeFraction(info, ClampGaugeValue(info, value));
}

bool GetMeterBand(const GaugeInfo& info, const MeterFrame& frame, const GaugeColorBand& band,
                  std::vector<PixelPoint>& points) {
  double low = 0.0, high = 0.0;
  if (!BandLimits(info, band, low, high)) return false;
  const double span = info.rangeMaximum - info.rangeMinimum;
  const double t = (low - info.rangeMinimum) / span * frame.sweep, s = (high - low) / span * frame.sweep;
  const auto angle = [&](int j) { return frame.start + t + s * j / (kBandSteps - 1); };
  // Widths below 100 lie outside the arc here: outer 100 gives factor 1.0 and inner 90 gives 1.1,
  // so the ring starts on the arc and grows outward.
  return BandRing(angle, kDialRadiansPerDegree, frame.radiusX, frame.radiusY, 1 + (100 - band.outerWidth) / 100.0,
                  1 + (100 - band.innerWidth) / 100.0, points);
}

bool GetMeterArc(const MeterFrame& frame, double factor, std::vector<PixelPoint>& points) {
  points.assign(kArcSteps + 1, PixelPoint());
  for (int i = 0; i <= kArcSteps; ++i) {
    const double t = double(i) / kArcSteps;
    // Blending the two ends puts the first and last points exactly on start and end.
    if (!Polar((1 - t) * frame.start + t * frame.end, kMeterRadiansPerDegree, factor * frame.radiusX,
               factor * frame.radiusY, points[i]))
      return false;
  }
  return true;
}

std::vector<GaugeTick> MeterTicks(const GaugeInfo& info, const MeterFrame& frame, const GaugeScale& scale) {
  const int n = scale.divisions;
  return GaugeScaleTicks(
      info, scale, [&](int i) { return frame.start + frame.sweep * i / n; }, AngleBetween,
      [&](double value, double& at) {
        // Not clamped, unlike MeterAngle: a value outside the range gets an angle beyond the arc's
        // ends.
        at = frame.start + frame.sweep * GaugeFraction(info, value);
        return std::isfinite(at);
      });
}

bool GetMeterTick(const MeterFrame& frame, double angle, int lengthPercent, PixelPoint& inner, PixelPoint& outer) {
  const double radians = angle * kMeterRadiansPerDegree, k = 1 + lengthPercent / 100.0;
  const double dx = frame.radiusX * std::cos(radians), dy = frame.radiusY * std::sin(radians);
  // The pivot is added before truncation, so these points are absolute, whereas GetDialTick's
  // still need the centre added.
  return GaugePoint(frame.pivot.x + dx, frame.pivot.y + dy, inner) &&
         GaugePoint(frame.pivot.x + k * frame.radiusX * std::cos(radians),
                    frame.pivot.y + k * frame.radiusY * std::sin(radians), outer);
}

bool GetMeterLabelPlace(const GaugeInfo& info, const MeterFrame& frame, double angle, double& x, double& y) {
  const double radians = angle * kMeterRadiansPerDegree;
  // Smaller offsets lie further out: 75 gives 1.25 radii, 100 the arc itself. The cast comes
  // before the subtraction so that an offset above 100 gives a factor below 1.
  const double e = 1 + (100 - double(info.tickLabelOffset)) / 100;
  const double cx = frame.pivot.x + e * frame.radiusX * std::cos(radians);
  const double cy = frame.pivot.y + e * frame.radiusY * std::sin(radians);
  const DashboardRect& a = info.area;
  const DashboardRectDouble& area = info.textAreas[kGaugeTextTickLabels].area;
  // From a pixel to percent of the area, then back by half the label's width: pixel 250 in an area
  // at 50 and 400 wide is 50, and a label 15 wide starts at 42.5.
  x = (cx - a.x) * 100 / a.width - area.width / 2;
  y = (cy - a.y) * 100 / a.height - area.height / 2;
  return std::isfinite(x) && std::isfinite(y);
}
