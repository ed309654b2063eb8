/*
 * Paints a drag-strip starting tree with cairo and keeps it in step with the stage and red light
 * it is given. The setters only store the new value and ask for a repaint; the paint handler then
 * has DrawTree compose the picture in a buffer and copies that to the window. DrawTree starts from
 * the cached dark tree when its size fits and adds the lit lamps and the countdown over it. Image
 * export goes through the same DrawTree, so screen and file share one drawing path.
 */
#include "ui/performance/DragStripRenderPanel.h"

#include <memory>

#include <cairo.h>
#include <wx/dcclient.h>
#include <wx/graphics.h>

#include "nivragfex/YGPath.h"
#include "ui/performance/ImageExport.h"

namespace {

struct Rgb {
  double r, g, b;
};

constexpr Rgb Colour(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

constexpr Rgb kField = Colour(128, 128, 128);
constexpr Rgb kAmberLit = Colour(255, 225, 0);
constexpr Rgb kAmberDark = Colour(96, 96, 0);
constexpr Rgb kGreenLit = Colour(0, 235, 35);
constexpr Rgb kGreenDark = Colour(0, 75, 0);
constexpr Rgb kRedLit = Colour(255, 0, 0);
constexpr Rgb kRedDark = Colour(96, 0, 0);
constexpr Rgb kPoleLight = Colour(240, 240, 240);
constexpr Rgb kBezel = Colour(196, 196, 196);

constexpr double kColumns[] = {30, 70};
constexpr double kAmberRows[] = {10, 28, 46};
constexpr double kGreenRow = 64;
constexpr double kRedRow = 82;
constexpr double kRows[] = {10, 28, 46, 64, 82};
constexpr double kLampRadius = 8;

void AddStop(cairo_pattern_t* pattern, double offset, const Rgb& c) {
  cairo_pattern_add_color_stop_rgb(pattern, offset, c.r, c.g, c.b);
}

// Fills the current path with the pattern (released here) and outlines it.
void FillAndOutline(cairo_t* cr, cairo_pattern_t* pattern, double outlineWidth) {
  cairo_set_source(cr, pattern);
  // Keeps the path after filling, because the stroke below outlines the same shape.
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern, so only the creator's reference is dropped
  // here.
  cairo_pattern_destroy(pattern);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, outlineWidth);
  cairo_stroke(cr);
}

void DrawLamp(cairo_t* cr, double x, double y, const Rgb& c) {
  cairo_new_path(cr);
  YGPathEllipse(cr, x, y, kLampRadius, kLampRadius);
  cairo_pattern_t* gradient = cairo_pattern_create_radial(x, y, 0, x, y, kLampRadius);
  // Halfway from the lamp colour to white, for a bright centre: lit amber (1, 0.88, 0) gives about
  // (1, 0.94, 0.5).
  const Rgb light{1 - (1 - c.r) * 0.5, 1 - (1 - c.g) * 0.5, 1 - (1 - c.b) * 0.5};
  AddStop(gradient, 0, light);
  AddStop(gradient, 0.7, c);
  // The black stop sets a dark ring between the lamp's face and its grey rim.
  AddStop(gradient, 0.8, Colour(0, 0, 0));
  AddStop(gradient, 0.92, kBezel);
  FillAndOutline(cr, gradient, 0.35);
}

// A rounded bar: light along its middle, dark at its edges.
cairo_pattern_t* BarGradient(double x0, double y0, double x1, double y1, const Rgb& light) {
  cairo_pattern_t* gradient = cairo_pattern_create_linear(x0, y0, x1, y1);
  AddStop(gradient, 0, light);
  AddStop(gradient, 0.25, light);
  AddStop(gradient, 1, Colour(0, 0, 0));
  // The gradient line runs only from the bar's middle to one edge; reflecting it shades the other
  // half the same way.
  cairo_pattern_set_extend(gradient, CAIRO_EXTEND_REFLECT);
  return gradient;
}

// The path stays open at x = 50, so no outline is stroked there; the pole, drawn later from 45 to
// 55, covers that end.
void DrawArm(cairo_t* cr, double x, double y) {
  cairo_new_path(cr);
  cairo_move_to(cr, 50, y - 1.5);
  cairo_line_to(cr, x, y - 1.5);
  cairo_line_to(cr, x, y + 1.5);
  cairo_line_to(cr, 50, y + 1.5);
  FillAndOutline(cr, BarGradient(50, y, 50, y - 1.5, kBezel), 0.2);
}

void DrawPole(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_rectangle(cr, 45, 0, 10, 86);
  FillAndOutline(cr, BarGradient(50, 0, 55, 0, kPoleLight), 0.2);
  cairo_new_path(cr);
  // As the end angle is below the start, cairo adds a full turn and sweeps from pi to 2 pi. With y
  // pointing down that is the upper half circle, from (45, 85) over (50, 80) to (55, 85).
  cairo_arc(cr, 50, 85, 5, 3.14159265, 0);
  cairo_pattern_t* foot = cairo_pattern_create_radial(50, 85, 0, 50, 85, 5);
  AddStop(foot, 0, kPoleLight);
  AddStop(foot, 0.25, kPoleLight);
  AddStop(foot, 1, Colour(0, 0, 0));
  cairo_pattern_set_extend(foot, CAIRO_EXTEND_REFLECT);
  FillAndOutline(cr, foot, 0.2);
}

// The unlit tree in unit space.
void DrawDarkTree(cairo_t* cr) {
  cairo_set_source_rgb(cr, kField.r, kField.g, kField.b);
  cairo_paint(cr);
  for (double x : kColumns)
    for (double y : kRows) DrawArm(cr, x, y);
  // Has to follow the arms, whose inner ends it hides; the lamps come last so that they cover the
  // outer ends.
  DrawPole(cr);
  for (double x : kColumns) {
    for (double y : kAmberRows) DrawLamp(cr, x, y, kAmberDark);
    DrawLamp(cr, x, kGreenRow, kGreenDark);
    DrawLamp(cr, x, kRedRow, kRedDark);
  }
}

// Has to agree with the green stage in DragStripRun.cpp, whose stage number this tree shows.
constexpr int kGreenStage = 4;

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(DragStripRenderPanel, wxPanel);

wxBEGIN_EVENT_TABLE(DragStripRenderPanel, wxPanel)
  EVT_SIZE(DragStripRenderPanel::OnSize)
  EVT_PAINT(DragStripRenderPanel::OnPaint)
  EVT_ERASE_BACKGROUND(DragStripRenderPanel::OnEraseBackground)
wxEND_EVENT_TABLE()

DragStripRenderPanel::DragStripRenderPanel() = default;

DragStripRenderPanel::DragStripRenderPanel(wxWindow* parent, wxWindowID id, const wxPoint& position,
                                           const wxSize& size, long style) {
  Create(parent, id, position, size, style);
}

DragStripRenderPanel::~DragStripRenderPanel() { ReleaseBackground(); }

bool DragStripRenderPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                                  long style) {
  // The paint handler covers the whole client area, so erasing it first would only cause flicker.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (!wxPanel::Create(parent, id, position, size, style, "panel")) return false;
  SetUpCountdownText();
  return true;
}

void DragStripRenderPanel::SetUpCountdownText() {
  m_countdown.GetFont().SetSize(60, 60);
  m_countdown.GetFont().SetBold(true);
  m_countdown.SetPosition(YGPoint(50, 50));
  m_countdown.GetPen().SetColor(YGColor(255, 255, 255, 255));
  m_countdown.GetPen().SetStyle(YGPen::kStyleSolid);
  m_countdown.GetPen().SetWidth(2);
}

void DragStripRenderPanel::SetStage(int stage) {
  if (stage == m_stage) return;
  m_stage = stage;
  // Only queues a repaint, without erasing; the cached dark tree stays valid because it holds
  // nothing that depends on the stage.
  Refresh(false);
}

void DragStripRenderPanel::SetRedLight(bool on) {
  if (on == m_redLight) return;
  m_redLight = on;
  Refresh(false);
}

// Leaves null pointers and zero sizes behind, so it can be called repeatedly and a later size
// check finds no cached tree.
void DragStripRenderPanel::ReleaseBackground() {
  if (m_backgroundContext) cairo_destroy(m_backgroundContext);
  if (m_background) cairo_surface_destroy(m_background);
  m_backgroundContext = nullptr;
  m_background = nullptr;
  m_backgroundWidth = m_backgroundHeight = 0;
}

void DragStripRenderPanel::BuildBackground() {
  ReleaseBackground();
  const wxSize size = GetClientSize();
  // A panel without area has no tree; a zero scale would break the context.
  if (size.x <= 0 || size.y <= 0) return;
  m_background = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.x, size.y);
  m_backgroundContext = cairo_create(m_background);
  m_backgroundWidth = size.x;
  m_backgroundHeight = size.y;
  // Maps the unit space to pixels: on a 200 by 300 panel the factors are 2 and 3, and a lamp of
  // radius 8 becomes 16 pixels wide and 24 high on each side of its centre.
  cairo_scale(m_backgroundContext, size.x * 0.01, size.y * 0.01);
  DrawDarkTree(m_backgroundContext);
  cairo_surface_flush(m_background);
}

void DragStripRenderPanel::DrawTree(cairo_t* cr, int width, int height) {
  if (width <= 0 || height <= 0) return;
  cairo_save(cr);
  // The cached picture is used only at its exact size; at another size the dark tree is drawn
  // anew, which keeps it sharp.
  const bool cached = m_background && width == m_backgroundWidth && height == m_backgroundHeight;
  if (cached) {
    // Must come before the scaling below, since the cached surface is already in pixels and would
    // be enlarged a second time.
    cairo_set_source_surface(cr, m_background, 0, 0);
    cairo_paint(cr);
  }
  cairo_scale(cr, width * 0.01, height * 0.01);
  if (!cached) DrawDarkTree(cr);
  for (double x : kColumns) {
    // Stage 1 lights the top row, 2 the top two, 3 all three.
    if (m_stage >= 1 && m_stage <= 3)
      for (int row = 0; row < m_stage; ++row) DrawLamp(cr, x, kAmberRows[row], kAmberLit);
    if (m_stage == kGreenStage) DrawLamp(cr, x, kGreenRow, kGreenLit);
    // Independent of the stage: after a jump start, which sets stage 4 and the red light, green
    // and red are lit together.
    if (m_redLight) DrawLamp(cr, x, kRedRow, kRedLit);
  }
  if (m_stage < 0) {
    // Stage -7 shows 7. The number counts staging ticks, not seconds, and is gone at stage 0.
    m_countdown.SetText(YString::FromFormat("%d", -m_stage));
    m_countdown.Draw(cr, unsigned(width), unsigned(height));
  }
  cairo_restore(cr);
}

wxImage DragStripRenderPanel::RenderImage() {
  const wxSize size = GetClientSize();
  return RenderExportImage(size.x, size.y, false,
                           [this](cairo_t* cr, int width, int height) { DrawTree(cr, width, height); });
}

void DragStripRenderPanel::OnSize(wxSizeEvent& event) {
  BuildBackground();
  Refresh(false);
  // Lets the default size handling run as well.
  event.Skip();
}

void DragStripRenderPanel::OnPaint(wxPaintEvent&) {
  // Created before the early return because wxWidgets requires a paint DC in each paint handler;
  // without it the area may stay invalid and be painted again and again.
  wxPaintDC dc(this);
  const wxSize size = GetClientSize();
  wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetCairoRenderer();
  if (size.x <= 0 || size.y <= 0 || !renderer) return;
  if (!m_background || m_backgroundWidth != size.x || m_backgroundHeight != size.y) BuildBackground();
  // The picture is finished off screen and copied in one step, so no half-drawn tree is seen.
  cairo_surface_t* buffer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.x, size.y);
  cairo_t* bufferContext = cairo_create(buffer);
  DrawTree(bufferContext, size.x, size.y);
  cairo_destroy(bufferContext);
  std::unique_ptr<wxGraphicsContext> gc(renderer->CreateContext(dc));
  // Without a graphics context or its cairo context nothing is copied, but the buffer is still
  // released below.
  if (cairo_t* target = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr) {
    cairo_set_source_surface(target, buffer, 0, 0);
    cairo_paint(target);
  }
  cairo_surface_destroy(buffer);
}
