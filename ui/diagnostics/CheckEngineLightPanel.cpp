/*
 * Paints the lamp from the stored state alone. SetState records the state and requests a repaint;
 * the paint handler then passes its device context and the client size to Draw, which looks up
 * colour and caption and renders them into an image of the size that fits.
 */
#include "ui/diagnostics/CheckEngineLightPanel.h"

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/image.h>

#include "nivragfex/YGChartText.h"
#include "nivragfex/YGImage.h"
#include "nivragfex/YGStockPictures.h"
#include "ui/diagnostics/TroubleCodeRules.h"

wxBEGIN_EVENT_TABLE(CheckEngineLightPanel, wxPanel)
  EVT_PAINT(CheckEngineLightPanel::OnPaint)
  EVT_ERASE_BACKGROUND(CheckEngineLightPanel::OnEraseBackground)
wxEND_EVENT_TABLE()

CheckEngineLightPanel::CheckEngineLightPanel(wxWindow* parent, wxWindowID id, const wxPoint& position,
                                             const wxSize& size, long style) {
  Create(parent, id, position, size, style, "panel");
}

void CheckEngineLightPanel::SetState(int state) {
  m_state = state;
  Refresh(true);
}

void CheckEngineLightPanel::Draw(wxDC& dc, const wxSize& client) const {
  // Without a pen there is no outline, so the black brush colours the rectangle right up to its
  // edges.
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(*wxBLACK_BRUSH);
  dc.DrawRectangle(0, 0, client.x, client.y);
  const wxRect place = GetPictureRect(client);
  // With no room for a picture, the black ground is the whole result and no empty image is
  // created.
  if (place.IsEmpty()) return;
  const LampStyle style = GetLampStyle(m_state);
  const YGColor lamp(style.red, style.green, style.blue, 255);
  YGChartText caption;
  caption.SetText(YString(style.caption.utf8_str().data()));
  caption.GetBrush().SetColor(lamp);
  YGImage image(place.width, place.height, YG_PIXEL_FORMAT_BGRA_PREMULTIPLIED);
  YGDrawCheckEngineLamp(image, lamp, YGColor(0, 0, 0, 255), caption);
  const wxImage picture = image.ToWxImage();
  if (!picture.IsOk()) return;
  dc.DrawBitmap(wxBitmap(picture), place.x, place.y, false);
}

void CheckEngineLightPanel::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  Draw(dc, GetClientSize());
}

// Handling the event without skipping it suppresses the default erase, which would flicker before
// Draw covers the whole client area.
void CheckEngineLightPanel::OnEraseBackground(wxEraseEvent&) {}
