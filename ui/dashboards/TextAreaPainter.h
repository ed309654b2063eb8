#pragma once
// Draws one text area on a device context: the frame, the auto-sized text
// and the cache of the drawn pixels that an unchanged opaque area is
// restored from.
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>

#include "dashboard-model/DashboardRecords.h"
#include "dashboard-model/TextAreaLayout.h"

struct TextAreaImage {
  wxBitmap bitmap;
};

wxColour ToWxColour(const DashboardColour& colour);
// The stored style and weight codes: 92 bold, 91 light, 93 and 94 italic.
wxFont MakeDashboardFont(const DashboardFont& font, int pointSize);

// Fonts of the text area's face made on the device context; each build
// also sets the text colour (black in black-text mode).
class DcTextAreaFonts : public TextAreaFonts {
 public:
  DcTextAreaFonts(wxDC& dc, const DashboardFont& font, bool blackText);
  void BuildFont(int32_t size) override;
  TextExtent Measure(const std::string& text) override;

 private:
  wxDC& m_dc;
  const DashboardFont& m_font;
  bool m_blackText;
};

// A value in the text area's format, checked as every format from a file
// is (foundation/YFormatValue.h).
// UTF-8, as the drawing takes it: the value texts of a refresh go from the
// format to the kept layout without a round trip through wxString.
std::string FormatTextArea(const DashboardTextArea& area, double value);
std::string FormatTextArea(const DashboardTextArea& area, int64_t value);
std::string FormatTextArea(const DashboardTextArea& area, const std::string& text);

// The item's drawing modes while it draws.
struct TextAreaModes {
  bool printing = false;
  bool staticDirty = false;
  bool transparentBackground = false;
  bool blackText = false;
};

// Draws the text area into the item rectangle r, measuring with fonts; the
// area keeps the drawn font size and its new cache.
void PaintTextArea(wxDC& dc, const std::string& text, DashboardTextArea& area, const wxRect& r, bool outline,
                   bool allowAutoSize, const TextAreaModes& modes, TextAreaFonts& fonts);
