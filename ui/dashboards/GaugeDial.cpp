/*
 * Paints the dial in two layers around the centre and radii of one DialFrame. Face, band, tick and
 * needle points are relative to that centre, which is added while drawing, whereas label places
 * are percentages of the gauge area. The static layer paints from back to front, and the dynamic
 * layer puts the needles over the value texts and the pivot over the needles.
 */
#include "ui/dashboards/GaugeDial.h"

#include "dashboard-model/GaugeScale.h"
#include "ui/dashboards/GaugePainting.h"

void DrawDialStatic(DashboardGauge& gauge, wxDC& dc) {
  GaugeDcGuard guard(dc);
  const GaugeInfo& info = gauge.GetInfo();
  const GaugeDrawModes modes = gauge.GetDrawModes();
  const DialFrame frame = GetDialFrame(info);
  DrawGaugeBackground(dc, info, modes);
  std::vector<PixelPoint> face;
  // The result is kept because the face is drawn twice from the same points, once filled and once
  // as an outline.
  const bool hasFace = GetDialFace(info, face);
  if (hasFace) {
    dc.SetPen(GaugeOutlinePen(info, modes));
    dc.SetBrush(GaugeFaceBrush(info, modes));
    DrawGaugePolygon(dc, face, frame.centre);
  }
  std::vector<PixelPoint> band;
  for (const GaugeColorBand& b : info.colourBands)
    if (GetDialBand(info, b, band)) DrawGaugeBand(dc, b, band, frame.centre);
  if (hasFace) {
    // The outline lies over the bands.
    dc.SetPen(GaugeOutlinePen(info, modes));
    // A filled face would hide the bands drawn just before.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    DrawGaugePolygon(dc, face, frame.centre);
  }
  const GaugeScale scale = GetGaugeScale(info);
  for (const GaugeTick& tick : DialTicks(info, scale)) {
    const GaugeTicks& kind = info.ticks[tick.kind];
    PixelPoint outer, inner;
    if (GetDialTick(info, tick.at, kind.length, outer, inner)) {
      dc.SetPen(GaugeTickPen(kind, modes));
      // With the centre at x 100, an outer point of 40 is drawn at 140.
      dc.DrawLine(frame.centre.x + outer.x, frame.centre.y + outer.y, frame.centre.x + inner.x,
                  frame.centre.y + inner.y);
    }
    double x = 0.0, y = 0.0;
    // Only ticks with a label number of 0 or more carry text, and label 0 sets the font size for
    // those after it.
    if (tick.label >= 0 && GetDialLabelPlace(info, tick.at, x, y))
      DrawGaugeTickLabel(gauge, dc, x, y, GaugeScaleLabel(info, scale, tick.label), tick.label == 0);
  }
  gauge.DrawStaticTextAreas(dc);
}

void DrawDialDynamic(DashboardGauge& gauge, wxDC& dc) {
  GaugeDcGuard guard(dc);
  gauge.DrawDynamicTextAreas(dc);
  const GaugeInfo& info = gauge.GetInfo();
  const DialFrame frame = GetDialFrame(info);
  DrawGaugeNeedles(gauge, dc, frame.centre, [&](double value, const GaugeNeedle& needle, NeedleShape& shape) {
    // The dial angle is turned by 90 before the needle is shaped, so 45 is passed as 135; the
    // analog meter passes its angle unturned.
    return GetNeedleShape(DialAngle(info, value) + 90, kDialRadiansPerDegree, frame.rx, frame.ry, needle, shape);
  });
  DashboardRect pivot;
  // Uses the current needle's width whether or not that needle is active.
  if (info.showPivot && GetPivotEllipse(frame.centre.x, frame.centre.y, frame.rx, frame.ry,
                                        info.needles[kNeedleCurrent].width, pivot))
    DrawGaugePivot(dc, info, pivot);
}
