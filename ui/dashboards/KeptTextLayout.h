#pragma once
// The laid-out text of one text area, kept between drawings. wxDC::DrawText
// makes a Pango context and layout and shapes the text on every call; a
// kept layout draws a steady text without shaping it again and a new text
// or font without making a context, with the same pixels. A value that
// changes on every refresh is mostly a plain number: after one such text,
// the next is shaped in the run the first was laid out in and drawn at its
// baseline, without a layout.
#include <wx/colour.h>
#include <wx/dc.h>

#include <cstdint>
#include <memory>
#include <string>

#include "dashboard-model/DashboardRecords.h"
#include "dashboard-model/TextAreaLayout.h"

class KeptTextLayout {
 public:
  KeptTextLayout();
  KeptTextLayout(const KeptTextLayout&) = delete;
  KeptTextLayout& operator=(const KeptTextLayout&) = delete;
  ~KeptTextLayout();

  // Draws one line of text with its top left at `at`, as wxDC::DrawText
  // does in the face at the point size and colour, and widens the device's
  // bounding box by the extent. False, with nothing drawn, when the device
  // does not draw through cairo in plain copy mode with a transparent text
  // background, or the text is empty or has more than one line: the caller
  // draws it then.
  bool Draw(wxDC& dc, const std::string& text, const DashboardFont& font, int32_t pointSize,
            const wxColour& colour, PixelPoint at, TextExtent extent);

  // How many drawings laid the text out anew (a new text or font).
  int Relayouts() const { return m_relayouts; }
  // How many of those shaped a numeric text directly, after a numeric text
  // in the same font, instead of laying it out.
  int DirectShapings() const { return m_directShapings; }

 private:
  struct Pango;
  std::unique_ptr<Pango> m_pango;
  std::string m_fontKey;
  std::string m_text;
  // The text the layout holds; a numeric text shaped directly leaves it.
  std::string m_laidOut;
  bool m_shaped = false;
  int m_relayouts = 0;
  int m_directShapings = 0;
};
