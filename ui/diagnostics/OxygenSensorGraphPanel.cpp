/*
 * Draws a fixed example of a sensor signal with cairo into an off-screen image, which OnPaint then
 * copies to the window. Draw works in a 100 × 100 space and lays down background, switch band,
 * time bars, curve, markers and labels, in that order. The constants and tables below feed both
 * Draw and ColorUnder, which works out again what lies beneath a label so that TextColorOn can
 * pick black or white. A shape or an order changed in Draw therefore has to be changed in
 * ColorUnder as well.
 */
#include "ui/diagnostics/OxygenSensorGraphPanel.h"

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/intl.h>

#include "nivragfex/YGBrush.h"
#include "nivragfex/YGChartText.h"
#include "nivragfex/YGImage.h"
#include "nivragfex/YGPen.h"

namespace {

const YGColor kSignalColor(255, 192, 0, 255);
const YGColor kShadowColor(0, 0, 0, 96);
const YGColor kBackgroundColor(230, 230, 230, 255);
// Between the switch voltages.
const YGColor kBandColor(208, 208, 208, 255);
// Thirds of the picture's height. Since y grows downwards, the low voltage has the larger y. The
// band, its dashed edges and the labels $03 and $04 take their y from these two and so move
// together.
constexpr double kLowSwitchY = 66.66666;
constexpr double kHighSwitchY = 33.33333;

// Bars under the curve, each with its time arrow at y 90.
const struct {
  // Left edge of the bar, which reaches to x + width: the first covers 19.1 to 24.1, about where
  // the curve climbs through the band around x = 21.4.
  double x;
  double width;
  YGColor color;
} kBars[] = {
    {19.1, 5, YGColor(96, 96, 224, 255)},
    {30.2, 5, YGColor(0, 128, 0, 255)},
    {42, 23, YGColor(128, 0, 0, 255)},
    {67.3, 11.1, YGColor(128, 0, 128, 255)},
};

// End points of the short lines. The curve turns at y 20 and 80, so the lines at 19.5 and 80.5 sit
// just outside a crest and a trough; the other two sit one unit either side of the centre line.
const struct {
  double x0, y0, x1, y1;
} kMarkers[] = {{71, 19.5, 78, 19.5}, {37, 80.5, 44, 80.5}, {64, 51, 69, 51}, {76.5, 49, 81.5, 49}};

}  // namespace

const std::vector<OxygenSensorGraphPanel::Label>& OxygenSensorGraphPanel::GetLabels() {
  // Built once, on the first call. wxTRANSLATE only marks the texts for the catalogue; Draw looks
  // the translation up at each painting.
  static const std::vector<Label> labels = {
      {wxTRANSLATE("Oxygen Sensor Output Example"), 50, 5, 4, 2},
      {wxTRANSLATE("Rich"), 10, 15, 4, 2},
      {wxTRANSLATE("Lean"), 10, 90, 4, 2},
      {wxTRANSLATE("$04"), 4, kHighSwitchY, 3, 1.5},
      {wxTRANSLATE("$03"), 4, kLowSwitchY, 3, 1.5},
      {wxTRANSLATE("$06"), 21.4, 86, 3, 1.5},
      {wxTRANSLATE("$05"), 32.5, 86, 3, 1.5},
      {wxTRANSLATE("$0A"), 53.5, 86, 3, 1.5},
      {wxTRANSLATE("$09"), 72.85, 86, 3, 1.5},
      {wxTRANSLATE("$08"), 80, 19.5, 3, 1.5},
      {wxTRANSLATE("$07"), 46, 80.5, 3, 1.5},
      {wxTRANSLATE("$02"), 62, 51, 3, 1.5},
      {wxTRANSLATE("$01"), 83.5, 49, 3, 1.5},
  };
  return labels;
}

namespace {

// The colour a label at the point stands on: a bar where the bars show
// (under the curve), else the band between the switch voltages, else the
// background.
YGColor ColorUnder(cairo_t* cr, double x, double y) {
  // Any path still in the context would count as part of the tested area. The outline built next
  // is the one Draw clips its bars to, and x and y are read in the same transform.
  cairo_new_path(cr);
  OxygenSensorGraphPanel::AddOutputCurvePath(cr);
  cairo_line_to(cr, 90, 95);
  cairo_line_to(cr, 10, 95);
  cairo_close_path(cr);
  const bool underCurve = cairo_in_fill(cr, x, y);
  cairo_new_path(cr);
  // Label $02 at (62, 51) lies within the third bar's 42 to 65, but the curve is down near y 80
  // there, so the point is above it and the band's colour is returned. Label $06 at (21.4, 86) is
  // under the curve and gets the first bar's colour.
  for (const auto& bar : kBars)
    if (underCurve && x >= bar.x && x <= bar.x + bar.width) return bar.color;
  if (x >= 7 && x <= 93 && y >= kHighSwitchY && y <= kLowSwitchY) return kBandColor;
  return kBackgroundColor;
}

// Black on a light colour, white on a dark one (by the colour's luma).
YGColor TextColorOn(const YGColor& color) {
  // The weights add up to 1, so luma keeps the 0 to 255 scale of the components. The first bar's
  // (96, 96, 224) gives 28.7 + 56.4 + 25.5 = 110.6 and so white text; the band's grey gives 208
  // and so black.
  const double luma = 0.299 * color.GetRed() + 0.587 * color.GetGreen() + 0.114 * color.GetBlue();
  return luma >= 128 ? YGColor(0, 0, 0, 255) : YGColor(255, 255, 255, 255);
}

YGPen MakePen(const YGColor& color, double width) {
  YGPen pen;
  pen.SetColor(color);
  pen.SetWidth(width);
  return pen;
}

void FillPath(cairo_t* cr, const YGColor& color) {
  YGBrush brush;
  brush.SetColor(color);
  brush.Fill(cr, false);
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(OxygenSensorGraphPanel, wxPanel);

wxBEGIN_EVENT_TABLE(OxygenSensorGraphPanel, wxPanel)
  EVT_SIZE(OxygenSensorGraphPanel::OnSize)
  EVT_ERASE_BACKGROUND(OxygenSensorGraphPanel::OnEraseBackground)
  EVT_PAINT(OxygenSensorGraphPanel::OnPaint)
wxEND_EVENT_TABLE()

OxygenSensorGraphPanel::OxygenSensorGraphPanel(wxWindow* parent, wxWindowID id, const wxPoint& position,
                                               const wxSize& size, long style) {
  Create(parent, id, position, size, style, "panel");
}

void OxygenSensorGraphPanel::OnSize(wxSizeEvent& event) {
  // The picture is stretched to the client area, so a new size changes all of it, not just the
  // newly exposed strip. Skip lets the default size handling run too.
  Refresh(false);
  event.Skip();
}

// Left empty to avoid flicker: OnPaint covers the whole client area itself.
void OxygenSensorGraphPanel::OnEraseBackground(wxEraseEvent&) {}

void OxygenSensorGraphPanel::OnPaint(wxPaintEvent&) {
  // Constructed before any early return: a paint handler has to create its wxPaintDC even if it
  // draws nothing, or the window can be asked to paint again without end.
  wxPaintDC dc(this);
  const wxSize client = GetClientSize();
  // No pixels, no picture: a bitmap of no size asserts, and a scale by zero
  // would leave the context in its error state.
  if (client.x <= 0 || client.y <= 0) return;
  YGImage image(client.x, client.y, YG_PIXEL_FORMAT_BGRA_PREMULTIPLIED);
  cairo_surface_t* surface = image.CreateSurface();
  if (!surface) return;
  cairo_t* cr = cairo_create(surface);
  Draw(cr, client.x, client.y);
  cairo_destroy(cr);
  // Completes pending cairo drawing before the pixels are read through the image.
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  dc.DrawBitmap(wxBitmap(image.ToWxImage()), 0, 0, false);
}

void OxygenSensorGraphPanel::Draw(cairo_t* cr, int width, int height) {
  if (width <= 0 || height <= 0) return;
  cairo_save(cr);
  // One unit is a hundredth of each side: in a 400 × 300 area the point (50, 50) lands on pixel
  // (200, 150).
  cairo_scale(cr, width * 0.01, height * 0.01);

  kBackgroundColor.SetSource(cr);
  cairo_paint(cr);

  // The band between the switch voltages, and its two dashed edges.
  cairo_move_to(cr, 7, kHighSwitchY);
  cairo_line_to(cr, 93, kHighSwitchY);
  cairo_line_to(cr, 93, kLowSwitchY);
  cairo_line_to(cr, 7, kLowSwitchY);
  cairo_close_path(cr);
  FillPath(cr, kBandColor);
  cairo_move_to(cr, 7, kHighSwitchY);
  cairo_line_to(cr, 93, kHighSwitchY);
  cairo_move_to(cr, 7, kLowSwitchY);
  cairo_line_to(cr, 93, kLowSwitchY);
  YGPen switchLines = MakePen(YGColor(0, 0, 0, 255), 0.5);
  YArrayFloat64 on, off;
  on.Add(0.85);
  off.Add(0.5);
  switchLines.SetDashes(on, off);
  switchLines.Stroke(cr, false);

  // The bars show only between the curve and the bottom line.
  cairo_save(cr);
  // The curve ends at (90, 50); the lines down to y 95 and back to x 10 close it into the area
  // below the signal.
  AddOutputCurvePath(cr);
  cairo_line_to(cr, 90, 95);
  cairo_line_to(cr, 10, 95);
  cairo_close_path(cr);
  cairo_clip(cr);
  for (const auto& bar : kBars) {
    // Full height on purpose, as the clip trims the bar to the curve. The arrow is drawn after its
    // own bar so that it stays on top.
    cairo_rectangle(cr, bar.x, 0, bar.width, 100);
    FillPath(cr, bar.color);
    DrawTimeArrow(cr, bar.x, bar.x + bar.width);
  }
  cairo_restore(cr);

  const YGPen curveShadow = MakePen(kShadowColor, 0.35);
  cairo_save(cr);
  cairo_translate(cr, 0.25, 0.25);
  AddOutputCurvePath(cr);
  curveShadow.Stroke(cr, false);
  cairo_restore(cr);
  // Built again outside the translation: cairo fixes a path's points when they are added, so the
  // shadow's path would keep its offset.
  AddOutputCurvePath(cr);
  MakePen(kSignalColor, 0.35).Stroke(cr, false);

  for (const auto& marker : kMarkers) DrawMarker(cr, marker.x0, marker.y0, marker.x1, marker.y1);

  YGChartText label;
  for (const Label& entry : GetLabels()) {
    label.SetText(YString(wxGetTranslation(entry.text).utf8_str().data()));
    label.SetPosition(YGPoint(entry.x, entry.y));
    label.GetFont().SetSize(entry.height, entry.width);
    // Readable on whatever it stands on.
    label.GetBrush().SetColor(TextColorOn(ColorUnder(cr, entry.x, entry.y)));
    label.Draw(cr, unsigned(width), unsigned(height));
  }
  cairo_restore(cr);
}

void OxygenSensorGraphPanel::AddOutputCurvePath(cairo_t* cr) {
  // Each half-wave is one Bézier curve, 80 / 7 = 11.43 wide, with both control points at its
  // middle. Halfway along it is at 0.25 × 50 + 0.75 × 90 = 80, or 20 for an odd i, so it stays
  // short of the control points' y. The first runs from x 10 to 21.43 with its trough at 15.71.
  constexpr double kSeventh = 0.14285714285714285;
  cairo_move_to(cr, 10, 50);
  for (int i = 0; i < 7; ++i) {
    const double x0 = i * kSeventh * 80 + 10;
    const double x1 = (i + 1) * kSeventh * 80 + 10;
    const double xm = x0 + (x1 - x0) * 0.5;
    const double yc = i % 2 == 0 ? 90 : 10;
    cairo_curve_to(cr, xm, yc, xm, yc, x1, 50);
  }
}

void OxygenSensorGraphPanel::DrawTimeArrow(cairo_t* cr, double x0, double x1) {
  // One path of five strokes: the shaft, then two short lines at each end running 0.75 inwards and
  // 1 up or down.
  cairo_move_to(cr, x0, 90);
  cairo_line_to(cr, x1, 90);
  cairo_move_to(cr, x0, 90);
  cairo_line_to(cr, x0 + 0.75, 89);
  cairo_move_to(cr, x0, 90);
  cairo_line_to(cr, x0 + 0.75, 91);
  cairo_move_to(cr, x1, 90);
  cairo_line_to(cr, x1 - 0.75, 89);
  cairo_move_to(cr, x1, 90);
  cairo_line_to(cr, x1 - 0.75, 91);
  MakePen(kSignalColor, 0.35).Stroke(cr, false);
}

void OxygenSensorGraphPanel::DrawMarker(cairo_t* cr, double x0, double y0, double x1, double y1) {
  // The shadow goes first, shifted by 0.25 both ways, and the coloured line then covers part of it
  // with the same pen.
  YGPen pen = MakePen(kShadowColor, 0.5);
  cairo_save(cr);
  cairo_translate(cr, 0.25, 0.25);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  pen.Stroke(cr, false);
  cairo_restore(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  pen.SetColor(kSignalColor);
  pen.Stroke(cr, false);
}
