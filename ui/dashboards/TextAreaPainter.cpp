#include "ui/dashboards/TextAreaPainter.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <optional>

#include "dashboard-model/TextAreaMeasures.h"
#include "foundation/YFormatValue.h"
#include "ui/dashboards/KeptTextLayout.h"

namespace {

DashboardRect ToRect(const wxRect& r) { return {r.x, r.y, r.width, r.height}; }

// The drawn frame's pixels as a cache beside the kept measures and layout,
// or an invalid cache when the device cannot give them back or the frame
// reaches beyond it.
TextAreaCache CopyFrame(wxDC& dc, const TextAreaPlacement& place, const std::string& text, const TextAreaCache& kept) {
  TextAreaCache cache;
  cache.measures = kept.measures;
  cache.layout = kept.layout;
  const wxRect frame(place.left, place.top, place.right - place.left, place.bottom - place.top);
  const wxRect device(dc.LogicalToDeviceX(frame.x), dc.LogicalToDeviceY(frame.y), frame.width, frame.height);
  const wxSize size = dc.GetSize();
  if (frame.width <= 0 || frame.height <= 0 || !wxRect(size).Contains(device)) return cache;
  wxBitmap pixels = dc.GetAsBitmap(&device);
  if (!pixels.IsOk()) return cache;
  cache.valid = true;
  cache.rect = ToRect(frame);
  cache.image = std::make_shared<TextAreaImage>(TextAreaImage{pixels});
  cache.text = text;
  return cache;
}

// What text extents depend on besides the size and the text: the face and
// the kind and scale of the device that measures them. The numbers go in as
// their bytes: the key is made on every drawing, and formatting them cost
// more than the comparison it serves.
std::string MeasuringContext(wxDC& dc, const DashboardFont& font) {
  double userX = 1, userY = 1, logicalX = 1, logicalY = 1;
  dc.GetUserScale(&userX, &userY);
  dc.GetLogicalScale(&logicalX, &logicalY);
  const wxSize ppi = dc.GetPPI();
  const double numbers[] = {userX, userY, logicalX, logicalY, dc.GetContentScaleFactor(), double(ppi.x),
                            double(ppi.y), double(font.style), double(font.weight), font.underline ? 1.0 : 0.0};
  const void* deviceKind = dc.GetImpl()->GetClassInfo();
  std::string context(reinterpret_cast<const char*>(&deviceKind), sizeof deviceKind);
  context.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
  return context + font.faceName;
}

TextAreaMeasures& KeptMeasures(wxDC& dc, DashboardTextArea& area) {
  if (!area.cache.measures) area.cache.measures = std::make_shared<TextAreaMeasures>();
  area.cache.measures->UseContext(MeasuringContext(dc, area.font));
  return *area.cache.measures;
}

KeptTextLayout& KeptLayout(DashboardTextArea& area) {
  if (!area.cache.layout) area.cache.layout = std::make_shared<KeptTextLayout>();
  return *area.cache.layout;
}

}  // namespace

std::string FormatTextArea(const DashboardTextArea& area, double value) {
  return YFormatValue(area.format.c_str(), value);
}

std::string FormatTextArea(const DashboardTextArea& area, int64_t value) {
  return YFormatValue(area.format.c_str(), value);
}

std::string FormatTextArea(const DashboardTextArea& area, const std::string& text) {
  return YFormatValue(area.format.c_str(), text.c_str());
}

wxColour ToWxColour(const DashboardColour& colour) {
  return wxColour(colour.red, colour.green, colour.blue, colour.alpha);
}

wxFont MakeDashboardFont(const DashboardFont& font, int pointSize) {
  const wxFontStyle style = font.style == kDashboardFontItalic || font.style == kDashboardFontSlant
                                ? wxFONTSTYLE_ITALIC
                                : wxFONTSTYLE_NORMAL;
  wxFontWeight weight = wxFONTWEIGHT_NORMAL;
  if (font.weight == kDashboardFontBold) weight = wxFONTWEIGHT_BOLD;
  if (font.weight == kDashboardFontLight) weight = wxFONTWEIGHT_LIGHT;
  return wxFont(pointSize, wxFONTFAMILY_DEFAULT, style, weight, font.underline, wxString::FromUTF8(font.faceName));
}

DcTextAreaFonts::DcTextAreaFonts(wxDC& dc, const DashboardFont& font, bool blackText)
    : m_dc(dc), m_font(font), m_blackText(blackText) {}

void DcTextAreaFonts::BuildFont(int32_t size) {
  m_dc.SetFont(MakeDashboardFont(m_font, size));
  m_dc.SetTextForeground(m_blackText ? *wxBLACK : ToWxColour(m_font.colour));
}

TextExtent DcTextAreaFonts::Measure(const std::string& text) {
  const wxSize size = m_dc.GetTextExtent(wxString::FromUTF8(text));
  return {size.x, size.y};
}

void PaintTextArea(wxDC& dc, const std::string& utf8, DashboardTextArea& area, const wxRect& r, bool outline,
                   bool allowAutoSize, const TextAreaModes& modes, TextAreaFonts& fonts) {
  if (!area.active) return;
  if (area.cache.image && CanRestoreTextArea(area, utf8, modes.printing, modes.staticDirty)) {
    DashboardRect at;
    if (GetPercentRectDouble(ToRect(r), area.area, at)) dc.DrawBitmap(area.cache.image->bitmap, at.x, at.y);
    return;
  }
  // Printer pages measure in their own units and always draw afresh.
  std::optional<KeptTextAreaFonts> kept;
  if (!modes.printing) kept.emplace(fonts, KeptMeasures(dc, area));
  TextAreaFonts& measurer = kept ? static_cast<TextAreaFonts&>(*kept) : fonts;
  const TextAreaPlacement place =
      LayOutTextArea(area, utf8, ToRect(r), area.autoSizeFont && allowAutoSize, measurer);
  if (!place.drawable) return;

  const wxColour fontColour = ToWxColour(area.font.colour);
  dc.SetPen(outline || area.outline ? wxPen(fontColour, 1, wxPENSTYLE_SOLID) : *wxTRANSPARENT_PEN);
  dc.SetBrush(area.transparentBackground || modes.transparentBackground
                  ? *wxTRANSPARENT_BRUSH
                  : wxBrush(ToWxColour(area.backgroundColour), wxBRUSHSTYLE_SOLID));
  if (place.rotated) {
    wxPoint corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = wxPoint(place.corners[i].x, place.corners[i].y);
    dc.DrawPolygon(4, corners, 0, 0, wxODDEVEN_RULE);
  } else {
    dc.DrawRectangle(place.left, place.top, place.right - place.left, place.bottom - place.top);
  }
  if (place.fontSize == 0) return;
  area.font.size = place.fontSize;
  // Drawn from the kept layout when it can be; the font is built on the
  // device only when the device draws the text itself.
  const wxColour textColour = modes.blackText ? *wxBLACK : fontColour;
  const bool drawn = kept && !place.rotated &&
                     KeptLayout(area).Draw(dc, utf8, area.font, place.fontSize, textColour, place.textOrigin,
                                           kept->Measure(utf8));
  if (!drawn) {
    if (kept) kept->MakeCurrent();
    const wxString text = wxString::FromUTF8(utf8);
    if (place.rotated)
      dc.DrawRotatedText(text, place.textOrigin.x, place.textOrigin.y, -area.rotationAngle);
    else
      dc.DrawText(text, place.textOrigin.x, place.textOrigin.y);
  }

  // Printer pages give no pixels back, and a turned frame is not cached.
  if (area.transparentBackground || place.rotated || modes.printing)
    area.cache.valid = false;
  else
    area.cache = CopyFrame(dc, place, utf8, area.cache);
}
