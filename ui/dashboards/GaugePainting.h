#pragma once
// What the gauge renderers draw alike: the tools of the drawing modes, the
// background, polygons at an offset, tick labels, the needle values and
// the needles, and a guard that gives the device context back as it was.
#include <array>
#include <vector>

#include <wx/dc.h>

#include "dashboard-model/GaugeGeometry.h"
#include "ui/dashboards/DashboardGauge.h"

// Keeps the device context's pen, brush and clipping box and puts them back
// when it ends, so that a renderer's tools and clip never reach what is
// drawn after it (the next box of a printed page).
class GaugeDcGuard {
 public:
  explicit GaugeDcGuard(wxDC& dc);
  ~GaugeDcGuard();
  GaugeDcGuard(const GaugeDcGuard&) = delete;
  GaugeDcGuard& operator=(const GaugeDcGuard&) = delete;
  // Narrows the clip to r (within any clip already set) until the guard ends.
  void Clip(const DashboardRect& r);

 private:
  wxDC& m_dc;
  wxPen m_pen;
  wxBrush m_brush;
  bool m_clipped = false;
  wxRect m_oldClip;
  bool m_hadClip = false;
};

wxPen GaugeOutlinePen(const GaugeInfo& info, const GaugeDrawModes& modes);
wxPen GaugeTickPen(const GaugeTicks& ticks, const GaugeDrawModes& modes);
wxBrush GaugeFaceBrush(const GaugeInfo& info, const GaugeDrawModes& modes);
// The area in the background colour (white for a transparent background).
void DrawGaugeBackground(wxDC& dc, const GaugeInfo& info, const GaugeDrawModes& modes);
void DrawGaugePolygon(wxDC& dc, const std::vector<PixelPoint>& points, PixelPoint offset);
// A colour band's ring without an outline.
void DrawGaugeBand(wxDC& dc, const GaugeColorBand& band, const std::vector<PixelPoint>& points, PixelPoint offset);
// The tick-label area moved to the percent place and drawn with the label
// value; only the first label (autoSize) may choose the font size.
void DrawGaugeTickLabel(DashboardGauge& gauge, wxDC& dc, double x, double y, double value, bool autoSize);

// The needles in drawing order (the current one last, on top).
extern const std::array<GaugeNeedleIndex, kGaugeNeedleCount> kNeedleDrawingOrder;
// The needle's value: current, minimum, maximum or average, not clamped;
// not a number while the log has none, which rests the needle at the
// scale's start.
double GaugeNeedleValue(const DashboardGauge& gauge, GaugeNeedleIndex index);
// The active needles at their clamped values, placed by shape(value, needle,
// out) relative to offset; a triangle or a line from the tip to the offset.
template <typename Shape>
void DrawGaugeNeedles(DashboardGauge& gauge, wxDC& dc, PixelPoint offset, Shape shape);
// The pivot in the current needle's colours.
void DrawGaugePivot(wxDC& dc, const GaugeInfo& info, const DashboardRect& ellipse);
// One needle about offset: type 0 a triangle in its colours, any other type
// a line in its outline colour, as wide as the base, from the tip to offset.
void DrawGaugeNeedle(wxDC& dc, const GaugeNeedle& needle, const NeedleShape& shape, PixelPoint offset);

template <typename Shape>
void DrawGaugeNeedles(DashboardGauge& gauge, wxDC& dc, PixelPoint offset, Shape shape) {
  const GaugeInfo& info = gauge.GetInfo();
  for (const GaugeNeedleIndex index : kNeedleDrawingOrder) {
    const GaugeNeedle& needle = info.needles[index];
    NeedleShape placed;
    if (needle.active && shape(ClampGaugeValue(info, GaugeNeedleValue(gauge, index)), needle, placed))
      DrawGaugeNeedle(dc, needle, placed, offset);
  }
}
