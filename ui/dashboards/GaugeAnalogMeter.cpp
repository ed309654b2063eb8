/*
 * Paints the meter in two layers that each work out the same MeterFrame from the gauge's settings,
 * so the scale and the needles agree on pivot and radii. Geometry functions give the points, and
 * the shared gauge painting functions draw most of them. When no frame can be made, the background
 * and the texts are still drawn and the rest is left out.
 */
#include "ui/dashboards/GaugeAnalogMeter.h"

#include "dashboard-model/GaugeScale.h"
#include "ui/dashboards/GaugePainting.h"

void DrawAnalogMeterStatic(DashboardGauge& gauge, wxDC& dc) {
  GaugeDcGuard guard(dc);
  const GaugeInfo& info = gauge.GetInfo();
  const GaugeDrawModes modes = gauge.GetDrawModes();
  // Set before the first drawing so that bands, ticks and needles cannot spill out of the gauge;
  // the guard's end lifts it.
  guard.Clip(info.area);
  DrawGaugeBackground(dc, info, modes);
  MeterFrame frame;
  if (GetMeterFrame(info, frame)) {
    std::vector<PixelPoint> points;
    // Bands come before the arc and ticks, which therefore lie over them.
    for (const GaugeColorBand& b : info.colourBands)
      if (GetMeterBand(info, frame, b, points)) DrawGaugeBand(dc, b, points, frame.pivot);
    dc.SetPen(GaugeOutlinePen(info, modes));
    dc.SetBrush(GaugeFaceBrush(info, modes));
    std::vector<wxPoint> arc;
    // Draws the arc at a multiple of its radius. The points are relative to the pivot, which
    // DrawLines adds as its offset.
    const auto drawArc = [&](double factor) {
      if (!GetMeterArc(frame, factor, points)) return;
      arc.assign(points.size(), wxPoint());
      for (size_t i = 0; i < points.size(); ++i) arc[i] = wxPoint(points[i].x, points[i].y);
      dc.DrawLines(int(arc.size()), arc.data(), frame.pivot.x, frame.pivot.y);
    };
    drawArc(1.0);
    // The outer border runs where the large ticks end: a length of 15 gives a factor of 1.15.
    if (info.drawOuterBorder) drawArc(1 + info.ticks[kTicksLarge].length / 100.0);
    const GaugeScale scale = GetGaugeScale(info);
    for (const GaugeTick& tick : MeterTicks(info, frame, scale)) {
      const GaugeTicks& kind = info.ticks[tick.kind];
      PixelPoint inner, outer;
      if (GetMeterTick(frame, tick.at, kind.length, inner, outer)) {
        dc.SetPen(GaugeTickPen(kind, modes));
        dc.DrawLine(inner.x, inner.y, outer.x, outer.y);
      }
      double x = 0.0, y = 0.0;
      // A negative label number marks a tick without a label. Label 0 alone may choose the font
      // size, so the others match it.
      if (tick.label >= 0 && GetMeterLabelPlace(info, frame, tick.at, x, y))
        DrawGaugeTickLabel(gauge, dc, x, y, GaugeScaleLabel(info, scale, tick.label), tick.label == 0);
    }
  }
  gauge.DrawStaticTextAreas(dc);
}

void DrawAnalogMeterDynamic(DashboardGauge& gauge, wxDC& dc) {
  GaugeDcGuard guard(dc);
  const GaugeInfo& info = gauge.GetInfo();
  guard.Clip(info.area);
  gauge.DrawDynamicTextAreas(dc);
  MeterFrame frame;
  if (!GetMeterFrame(info, frame)) return;
  // The value arrives already clamped to the scale by DrawGaugeNeedles, so the needle cannot swing
  // past the arc's ends.
  DrawGaugeNeedles(gauge, dc, frame.pivot, [&](double value, const GaugeNeedle& needle, NeedleShape& shape) {
    return GetNeedleShape(MeterAngle(info, frame, value), kMeterRadiansPerDegree, frame.radiusX, frame.radiusY,
                          needle, shape);
  });
  // Drawn last to cover the needles' roots. Its size follows the current needle's width, even when
  // that needle is not active.
  DashboardRect pivot;
  if (info.showPivot &&
      GetPivotEllipse(frame.pivot.x, frame.pivot.y, frame.radiusX, frame.radiusY, info.needles[kNeedleCurrent].width,
                      pivot))
    DrawGaugePivot(dc, info, pivot);
}
