/*
 * Holds the drawing steps shared by the gauge renderers. A renderer makes a GaugeDcGuard first,
 * picks its tools by the drawing modes, and passes computed points to the functions here. Most of
 * these set their own pen and brush and leave them set, so a caller must choose its tools again
 * before drawing something else. Values come from the log through GaugeNeedleValue, which marks a
 * missing one as not a number.
 */
#include "ui/dashboards/GaugePainting.h"

#include <limits>

#include "ui/dashboards/TextAreaPainter.h"

// Later entries cover earlier ones. The entries are indexes into the needles array, so this order
// is independent of how needles are stored.
const std::array<GaugeNeedleIndex, kGaugeNeedleCount> kNeedleDrawingOrder = {kNeedleAverage, kNeedleMaximum,
                                                                             kNeedleMinimum, kNeedleCurrent};

// Copies the pen and brush at once, so the guard must be made before the first tool is set, and
// the device context must outlive it.
GaugeDcGuard::GaugeDcGuard(wxDC& dc) : m_dc(dc), m_pen(dc.GetPen()), m_brush(dc.GetBrush()) {}

GaugeDcGuard::~GaugeDcGuard() {
  if (m_clipped) {
    // This removes the whole clip, not just the guard's part, so a clip that was there before has
    // to be set again.
    m_dc.DestroyClippingRegion();
    if (m_hadClip) m_dc.SetClippingRegion(m_oldClip);
  }
  m_dc.SetPen(m_pen);
  m_dc.SetBrush(m_brush);
}

void GaugeDcGuard::Clip(const DashboardRect& r) {
  // Only the first call saves the earlier clip; a second would save the guard's own clip and leave
  // it behind at the end.
  if (!m_clipped) m_hadClip = m_dc.GetClippingBox(m_oldClip);
  m_clipped = true;
  m_dc.SetClippingRegion(r.x, r.y, r.width, r.height);
}

wxPen GaugeOutlinePen(const GaugeInfo& info, const GaugeDrawModes& modes) {
  // The black-text mode changes only the colour; the stored width still holds.
  return wxPen(modes.blackText ? *wxBLACK : ToWxColour(info.outlineColour), GaugePenWidth(info.outlineWidth),
               wxPENSTYLE_SOLID);
}

wxPen GaugeTickPen(const GaugeTicks& ticks, const GaugeDrawModes& modes) {
  return wxPen(modes.blackText ? *wxBLACK : ToWxColour(ticks.colour), GaugePenWidth(ticks.width), wxPENSTYLE_SOLID);
}

wxBrush GaugeFaceBrush(const GaugeInfo& info, const GaugeDrawModes& modes) {
  return wxBrush(modes.transparentBackground ? *wxWHITE : ToWxColour(info.faceColour), wxBRUSHSTYLE_SOLID);
}

void DrawGaugeBackground(wxDC& dc, const GaugeInfo& info, const GaugeDrawModes& modes) {
  const wxColour colour = modes.transparentBackground ? *wxWHITE : ToWxColour(info.backgroundColour);
  // The pen has the brush's colour, so the rectangle shows no border of its own.
  dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
  dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
  dc.DrawRectangle(info.area.x, info.area.y, info.area.width, info.area.height);
}

void DrawGaugePolygon(wxDC& dc, const std::vector<PixelPoint>& points, PixelPoint offset) {
  std::vector<wxPoint> corners;
  corners.reserve(points.size());
  for (const PixelPoint& p : points) corners.emplace_back(p.x, p.y);
  // With the odd-even rule, parts that the outline encloses twice stay unfilled. The device
  // context adds the offset to each corner.
  dc.DrawPolygon(int(corners.size()), corners.data(), offset.x, offset.y, wxODDEVEN_RULE);
}

void DrawGaugeBand(wxDC& dc, const GaugeColorBand& band, const std::vector<PixelPoint>& points, PixelPoint offset) {
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(ToWxColour(band.colour), wxBRUSHSTYLE_SOLID));
  DrawGaugePolygon(dc, points, offset);
}

void DrawGaugeTickLabel(DashboardGauge& gauge, wxDC& dc, double x, double y, double value, bool autoSize) {
  GaugeInfo& info = gauge.GetInfo();
  DashboardTextArea& labels = info.textAreas[kGaugeTextTickLabels];
  // Writes the place into the gauge's own settings and leaves it there, which is why the gauge
  // cannot be const.
  labels.area.x = x;
  labels.area.y = y;
  const DashboardRect& a = info.area;
  gauge.DrawTextArea(dc, FormatTextArea(labels, value), labels, wxRect(a.x, a.y, a.width, a.height),
                     info.highlightTextAreas, autoSize);
}

double GaugeNeedleValue(const DashboardGauge& gauge, GaugeNeedleIndex index) {
  using Lookup = double (*)(const DashboardParameter&, const ParameterSource&);
  // Indexed by GaugeNeedleIndex, so the order must match that type: current, minimum, maximum,
  // average.
  static const Lookup kLookups[kGaugeNeedleCount] = {GetParameterValue, GetParameterMinimum, GetParameterMaximum,
                                                     GetParameterAverage};
  const DashboardParameter& parameter = gauge.GetInfo().parameter;
  const ParameterSource source = gauge.GetParameterSource();
  // The current value and the statistics are tested apart, since one may be known without the
  // other. The lookup runs only after its test succeeds.
  const bool known = index == kNeedleCurrent ? HasParameterValue(parameter, source)
                                             : HasParameterStatistics(parameter, source);
  return known ? kLookups[index](parameter, source) : std::numeric_limits<double>::quiet_NaN();
}

void DrawGaugeNeedle(wxDC& dc, const GaugeNeedle& needle, const NeedleShape& shape, PixelPoint offset) {
  if (needle.needleType == 0) {
    dc.SetPen(wxPen(ToWxColour(needle.outlineColour), 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(ToWxColour(needle.colour), wxBRUSHSTYLE_SOLID));
    DrawGaugePolygon(dc, {shape.points.begin(), shape.points.end()}, offset);
    return;
  }
  dc.SetPen(wxPen(ToWxColour(needle.outlineColour), GaugePenWidth(shape.lineWidth), wxPENSTYLE_SOLID));
  // Point 1 is the tip; the other corners serve only the triangle. The offset is added by hand
  // here, while the polygon gets it from the device context.
  dc.DrawLine(offset.x + shape.points[1].x, offset.y + shape.points[1].y, offset.x, offset.y);
}

// The ellipse is already placed in the device context's coordinates, so it takes no offset as the
// needles do.
void DrawGaugePivot(wxDC& dc, const GaugeInfo& info, const DashboardRect& ellipse) {
  const GaugeNeedle& current = info.needles[kNeedleCurrent];
  dc.SetPen(wxPen(ToWxColour(current.outlineColour), 1, wxPENSTYLE_SOLID));
  dc.SetBrush(wxBrush(ToWxColour(current.colour), wxBRUSHSTYLE_SOLID));
  dc.DrawEllipse(ellipse.x, ellipse.y, ellipse.width, ellipse.height);
}
