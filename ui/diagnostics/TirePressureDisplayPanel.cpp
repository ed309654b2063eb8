/*
 * Draws the car picture in the colours last given to SetTireColors. Each paint fills the client
 * area, renders the car into an off-screen image of the size GetPictureRect allows, and copies
 * that image into place through a wxImage and a bitmap.
 */
#include "ui/diagnostics/TirePressureDisplayPanel.h"

#include <wx/bitmap.h>
#include <wx/dcbuffer.h>
#include <wx/image.h>

#include "nivragfex/YGImage.h"
#include "nivragfex/YGStockPictures.h"
#include "ui/diagnostics/TroubleCodeRules.h"

namespace {
// Used for the panel's fill and as the image's ground, so that no edge shows between them.
const YGColor kGround(32, 32, 32, 255);
}

wxIMPLEMENT_DYNAMIC_CLASS(TirePressureDisplayPanel, wxPanel);

wxBEGIN_EVENT_TABLE(TirePressureDisplayPanel, wxPanel)
  EVT_PAINT(TirePressureDisplayPanel::OnPaint)
  EVT_SIZE(TirePressureDisplayPanel::OnSize)
  EVT_ERASE_BACKGROUND(TirePressureDisplayPanel::OnEraseBackground)
wxEND_EVENT_TABLE()

TirePressureDisplayPanel::TirePressureDisplayPanel(wxWindow* parent, wxWindowID id, const wxPoint& position,
                                                   const wxSize& size, long style) {
  Create(parent, id, position, size, style);
}

bool TirePressureDisplayPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                                      long style) {
  // wxAutoBufferedPaintDC in OnPaint requires this background style.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  return wxPanel::Create(parent, id, position, size, style, "panel");
}

void TirePressureDisplayPanel::SetTireColors(const TireColors& colors) {
  m_colors = colors;
  Refresh(true);
}

void TirePressureDisplayPanel::Draw(wxDC& dc, const wxSize& client) const {
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(wxColour(kGround.GetRed(), kGround.GetGreen(), kGround.GetBlue())));
  dc.DrawRectangle(0, 0, client.x, client.y);
  const wxRect place = GetPictureRect(client);
  // A client area with no room for the picture shows just the ground.
  if (place.IsEmpty()) return;
  YGImage image(place.width, place.height, YG_PIXEL_FORMAT_BGRA_PREMULTIPLIED);
  // The tires go clockwise from the right front, not in the order of the Tire enum.
  YGDrawTirePressureCar(image, kGround, m_colors.rightFront, m_colors.rightRear, m_colors.leftRear,
                        m_colors.leftFront);
  const wxImage picture = image.ToWxImage();
  if (!picture.IsOk()) return;
  dc.DrawBitmap(wxBitmap(picture), place.x, place.y, false);
}

void TirePressureDisplayPanel::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Draw(dc, GetClientSize());
}

void TirePressureDisplayPanel::OnSize(wxSizeEvent& event) {
  // The picture's place and size depend on the whole client area, so a partial repaint would leave
  // pieces of the old one.
  Refresh(true);
  event.Skip();
}

// Left empty because Draw covers the whole area itself; erasing first would flicker.
void TirePressureDisplayPanel::OnEraseBackground(wxEraseEvent&) {}
