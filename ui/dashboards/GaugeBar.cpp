/*
 * Paints the bar gauge in two layers that both derive the same BarFrame, without which only the
 * background and texts appear. The static layer borrows the gauge's own tick-label area, changing
 * its size and justification for the labels and putting them back afterwards. The dynamic layer
 * draws the texts, then the fill, then the markers over it. It walks kNeedleDrawingOrder itself
 * because a bar has markers where the round gauges have needles.
 */
#include "ui/dashboards/GaugeBar.h"

#include <cmath>

#include "dashboard-model/BarGeometry.h"
#include "ui/dashboards/GaugePainting.h"
#include "ui/dashboards/TextAreaPainter.h"

namespace {

wxPoint ToWx(PixelPoint p) { return wxPoint(p.x, p.y); }

}  // namespace

void DrawBarStatic(DashboardGauge& gauge, wxDC& dc) {
  // No clip is set in this renderer, so the guard only puts back the pen and brush.
  GaugeDcGuard guard(dc);
  const GaugeInfo& info = gauge.GetInfo();
  const GaugeDrawModes modes = gauge.GetDrawModes();
  DrawGaugeBackground(dc, info, modes);
  BarFrame frame;
  if (GetBarFrame(info, frame)) {
    const DashboardRect& b = frame.bar;
    dc.SetPen(GaugeOutlinePen(info, modes));
    dc.SetBrush(GaugeFaceBrush(info, modes));
    dc.DrawRectangle(b.x, b.y, b.width, b.height);
    const GaugeScale scale = GetGaugeScale(info);
    const BarLabels labels = GetBarLabels(info, frame, scale);
    // The label frames are drawn at their size along the bar, their texts
    // toward the bar; the stored size and justification are kept.
    DashboardTextArea& labelArea = gauge.GetInfo().textAreas[kGaugeTextTickLabels];
    // DrawGaugeTickLabel reads the area from the gauge's settings, so it has to be changed in
    // place. The reference info points at the same settings and sees the temporary size too.
    const DashboardTextArea stored = labelArea;
    labelArea.area.width = labels.width;
    labelArea.area.height = labels.height;
    for (const GaugeTick& tick : BarTicks(info, frame, scale)) {
      const GaugeTicks& kind = info.ticks[tick.kind];
      // Cut to a whole pixel, 12.9 to 12, and used for both the tick and its labels so that they
      // stay in line.
      const int position = int(tick.at);
      BarTickLines lines;
      // Each tick is two lines, one for each long side of the bar.
      if (GetBarTick(frame, position, kind.length, lines)) {
        dc.SetPen(GaugeTickPen(kind, modes));
        dc.DrawLine(ToWx(lines.first[0]), ToWx(lines.first[1]));
        dc.DrawLine(ToWx(lines.second[0]), ToWx(lines.second[1]));
      }
      // Thins out crowded labels: with every at 2, labels 0, 2 and 4 are drawn. As a divisor,
      // every must not be 0.
      if (tick.label < 0 || tick.label % labels.every != 0) continue;
      // The division numbers the drawn labels without gaps, so 0, 2 and 4 are passed as 0, 1 and
      // 2.
      const BarLabelSides sides = GetBarLabelSides(info.barLabelPosition, tick.label / labels.every);
      double x = 0.0, y = 0.0;
      // Only the first label drawn chooses the font size.
      for (const bool second : {false, true}) {
        // A side that is not wanted is skipped before its place is worked out. The flag second
        // also serves as index, 0 or 1, into the justifications below.
        if (!(second ? sides.second : sides.first) || !GetBarLabelPlace(info, frame, labels, position, second, x, y))
          continue;
        labelArea.horizontalJustification = labels.horizontal[second];
        labelArea.verticalJustification = labels.vertical[second];
        DrawGaugeTickLabel(gauge, dc, x, y, GaugeScaleLabel(info, scale, tick.label), tick.label == 0);
      }
    }
    // Only these four fields go back. The area's x and y keep the last label's place, which does
    // no harm to the next label because each one sets them anew. Leaving the loop early would skip
    // this step.
    labelArea.area.width = stored.area.width;
    labelArea.area.height = stored.area.height;
    labelArea.horizontalJustification = stored.horizontalJustification;
    labelArea.verticalJustification = stored.verticalJustification;
  }
  gauge.DrawStaticTextAreas(dc);
}

void DrawBarDynamic(DashboardGauge& gauge, wxDC& dc) {
  GaugeDcGuard guard(dc);
  gauge.DrawDynamicTextAreas(dc);
  const GaugeInfo& info = gauge.GetInfo();
  BarFrame frame;
  if (!GetBarFrame(info, frame)) return;
  const GaugeNeedle& current = info.needles[kNeedleCurrent];
  // Not clamped here: the fill and marker functions receive the value as the log has it.
  const double value = GaugeNeedleValue(gauge, kNeedleCurrent);
  std::array<PixelPoint, 4> fill;
  // Without a value there is nothing to fill; the marker rests at the start.
  if (current.active && !std::isnan(value) && GetBarFill(info, frame, value, fill)) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(ToWxColour(current.colour), wxBRUSHSTYLE_SOLID));
    // The corners are already in the device context's coordinates, so the offset is an empty
    // point, unlike the dial's centre.
    DrawGaugePolygon(dc, {fill.begin(), fill.end()}, PixelPoint());
  }
  // The current value's marker comes last and stays visible where markers meet.
  for (const GaugeNeedleIndex index : kNeedleDrawingOrder) {
    const GaugeNeedle& needle = info.needles[index];
    BarMarker marker;
    // An unknown value is passed on as not a number, without the test that the fill makes.
    if (!needle.active || !GetBarMarker(info, frame, needle, GaugeNeedleValue(gauge, index), marker)) continue;
    if (marker.diamond) {
      dc.SetPen(wxPen(ToWxColour(needle.outlineColour), 1, wxPENSTYLE_SOLID));
      dc.SetBrush(wxBrush(ToWxColour(needle.colour), wxBRUSHSTYLE_SOLID));
      DrawGaugePolygon(dc, {marker.points.begin(), marker.points.end()}, PixelPoint());
    } else {
      // A line marker uses only the first two points and takes the outline colour; the needle's
      // fill colour shows only in a diamond.
      dc.SetPen(wxPen(ToWxColour(needle.outlineColour), GaugePenWidth(marker.lineWidth), wxPENSTYLE_SOLID));
      dc.DrawLine(ToWx(marker.points[0]), ToWx(marker.points[1]));
    }
  }
}
