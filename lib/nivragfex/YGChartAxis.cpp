/*
 * Places an axis's marks and draws them. One routine yields the values for ticks, grid lines and
 * labels alike; each value is then mapped to a position along the axis and, for ticks and labels,
 * moved sideways off the axis line. The linear axis draws ticks first, then grid lines, the axis
 * line, labels and title, so later parts lie on top.
 */
#include "nivragfex/YGChartAxis.h"

#include <algorithm>
#include <cmath>

#include "foundation/YNumberText.h"
#include "nivragfex/YGChartPlot.h"

// The name and title start as those of an X axis whatever the direction, so other axes need their
// own. Minor ticks and minor grid lines start with pens of style none.
YGChartAxis::YGChartAxis(YGChartPlot* plot) : plot_(plot) {
  SetName("X0");
  axisLinePen_.SetWidth(0.1);
  axisLinePen_.SetLineCap(CAIRO_LINE_CAP_SQUARE);
  title_.SetText("X-Axis");
  majorTickPen_.SetWidth(0.1);
  minorTickPen_.SetWidth(0.1);
  minorTickPen_.SetStyle(YGPen::kStyleNone);
  majorGridPen_.SetWidth(0.1);
  majorGridPen_.SetColor(YGColor(185, 185, 185, 255));
  minorGridPen_.SetWidth(0.1);
  YArrayFloat64 half;
  half.Add(0.5);
  minorGridPen_.SetDashes(half, half);
  minorGridPen_.SetStyle(YGPen::kStyleNone);
}

// Linear and not clamped: a value outside the range lands beyond the ends. With a range of 0 to
// 200 over positions 10 to 90, 50 gives 10 + 0.25 × 80 = 30. A range of no width would divide by
// zero, so it maps to the start.
double YGChartAxis::ValueToPosition(double value) const {
  if (maximum_ == minimum_) return start_;
  return start_ + (value - minimum_) / (maximum_ - minimum_) * (end_ - start_);
}

// Steps from the minimum towards the maximum, which may be the smaller one. A range of 5 to 70
// with interval 20 and origin 0 gives 20, 40, 60. Unusable settings or too many marks give an
// empty list, not a partial one.
std::vector<double> YGChartAxis::MarkValues(const YGChartTickSettings& settings) const {
  std::vector<double> values;
  const double interval = settings.GetInterval();
  const double origin = settings.GetOrigin();
  // Written as a negation so that a NaN interval is refused too.
  if (!(interval > 0.0) || !std::isfinite(interval) || !std::isfinite(origin) ||
      !std::isfinite(minimum_) || !std::isfinite(maximum_)) {
    return values;
  }
  if (std::fabs(maximum_ - minimum_) / interval > kMaxMarks) return values;
  const bool ascending = maximum_ > minimum_;
  const double step = ascending ? interval : -interval;
  double v = YSnapToStep(interval, origin, minimum_);
  if (ascending ? v < minimum_ : v > minimum_) v += step;
  while (ascending ? v <= maximum_ : v >= maximum_) {
    // A step too small to change v, such as 1 at 1e17, would keep the loop from ever ending.
    if (values.size() >= size_t(kMaxMarks) || v + step == v) return {};
    values.push_back(v);
    v += step;
  }
  return values;
}

// A value is on the grid when snapping leaves it exactly unchanged.
bool YGChartAxis::IsOnMajorGrid(double value) const {
  return YSnapToStep(majorGrid_.GetInterval(), majorGrid_.GetOrigin(), value) == value;
}

int YGCountDecimals(double value) {
  int decimals = 0;
  double whole = 0.0;
  double fraction = std::modf(value, &whole);
  while (fraction != 0.0 && decimals < 3) {
    fraction = std::modf(10.0 * fraction, &whole);
    ++decimals;
  }
  return decimals;
}

// The precision comes from the settings, not the value, so all labels of an axis match: interval
// 500, origin 0 and divisor 1000 show 2000 as "2.0".
YString YGChartAxis::FormatTickLabel(double value) const {
  const int decimals = std::max(YGCountDecimals(tickLabels_.GetInterval() / divisor_),
                                YGCountDecimals(tickLabels_.GetOrigin()));
  return YString::FromFormat("%.*f", decimals, value / divisor_);
}

// Label side 1 lies towards smaller coordinates, any other side towards larger ones. A horizontal
// axis at 90 with distance 3 gives y 87 on side 1.
YGPoint YGChartLinearAxis::Beside(double position, double distance) const {
  const double across = GetLabelSide() == 1 ? GetCrossPosition() - distance : GetCrossPosition() + distance;
  return IsHorizontal() ? YGPoint(position, across) : YGPoint(across, position);
}

void YGChartLinearAxis::DrawTick(cairo_t* cr, double position, double length, const YGPen& pen) const {
  const YGPoint from = Beside(position, 0.0);
  const YGPoint to = Beside(position, length);
  cairo_move_to(cr, from.x, from.y);
  cairo_line_to(cr, to.x, to.y);
  pen.Stroke(cr, false);
}

void YGChartLinearAxis::DrawGridLines(cairo_t* cr, const std::vector<double>& values, const YGPen& pen,
                                      bool skipPlotEdges) const {
  // Only an XY plot has the rectangle that the lines span; with any other plot nothing is drawn.
  const YGChartXYPlot* plot = dynamic_cast<const YGChartXYPlot*>(GetPlot());
  if (!plot) return;
  const bool horizontal = IsHorizontal();
  // The extent across the axis, and the plot's edges along it.
  const double acrossFrom = horizontal ? plot->GetY() : plot->GetX();
  const double acrossTo = acrossFrom + (horizontal ? plot->GetHeight() : plot->GetWidth());
  const double edgeFrom = horizontal ? plot->GetX() : plot->GetY();
  const double edgeTo = edgeFrom + (horizontal ? plot->GetWidth() : plot->GetHeight());
  for (double v : values) {
    const double p = ValueToPosition(v);
    if (skipPlotEdges && (p == edgeFrom || p == edgeTo)) continue;
    if (horizontal) {
      cairo_move_to(cr, p, acrossFrom);
      cairo_line_to(cr, p, acrossTo);
    } else {
      cairo_move_to(cr, acrossFrom, p);
      cairo_line_to(cr, acrossTo, p);
    }
    pen.Stroke(cr, false);
  }
}

void YGChartLinearAxis::Draw(cairo_t* cr, unsigned width, unsigned height) {
  // Drops minor marks that fall on the major grid. The major grid's settings decide this for minor
  // ticks too, not those of the major ticks.
  const auto offMajorGrid = [this](std::vector<double> values) {
    std::vector<double> kept;
    for (double v : values) {
      if (!IsOnMajorGrid(v)) kept.push_back(v);
    }
    return kept;
  };
  if (GetMinorTickLength() > 0.0) {
    for (double v : offMajorGrid(MarkValues(GetMinorTicks()))) {
      DrawTick(cr, ValueToPosition(v), GetMinorTickLength(), GetMinorTickPen());
    }
  }
  if (GetMajorTickLength() > 0.0) {
    for (double v : MarkValues(GetMajorTicks())) {
      DrawTick(cr, ValueToPosition(v), GetMajorTickLength(), GetMajorTickPen());
    }
  }
  if (!GetMinorGridPen().IsNone()) {
    DrawGridLines(cr, offMajorGrid(MarkValues(GetMinorGridLines())), GetMinorGridPen(), false);
  }
  if (!GetMajorGridPen().IsNone()) {
    DrawGridLines(cr, MarkValues(GetMajorGridLines()), GetMajorGridPen(), true);
  }
  const YGPoint lineFrom = Beside(GetStartPosition(), 0.0);
  const YGPoint lineTo = Beside(GetEndPosition(), 0.0);
  cairo_move_to(cr, lineFrom.x, lineFrom.y);
  cairo_line_to(cr, lineTo.x, lineTo.y);
  GetAxisLinePen().Stroke(cr, false);
  DrawTickLabels(cr, width, height);
  DrawTitle(cr, width, height);
}

// One text object serves all labels in turn, so its own text and position are overwritten on every
// draw.
void YGChartLinearAxis::DrawTickLabels(cairo_t* cr, unsigned width, unsigned height) {
  YGChartText& label = GetTickLabelText();
  for (double v : MarkValues(GetTickLabels())) {
    label.SetText(FormatTickLabel(v));
    label.SetPosition(Beside(ValueToPosition(v), GetTickLabelDistance()));
    label.Draw(cr, width, height);
  }
}

void YGChartLinearAxis::DrawTitle(cairo_t* cr, unsigned width, unsigned height) {
  const double half = GetStartPosition() + (GetEndPosition() - GetStartPosition()) / 2.0;
  YGChartText& title = GetTitle();
  title.SetPosition(Beside(half, GetTitleDistance()));
  // Replaces any rotation set earlier; a vertical axis turns its title a quarter turn, in opposite
  // directions on its two sides.
  title.SetRotation(IsHorizontal() ? 0.0 : (GetLabelSide() == 1 ? -90.0 : 90.0));
  title.Draw(cr, width, height);
}
