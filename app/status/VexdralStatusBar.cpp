#include "app/status/VexdralStatusBar.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/intl.h>
#include <wx/settings.h>
#include <wx/statbmp.h>

wxIMPLEMENT_CLASS(VexdralStatusBar, wxStatusBar);

StatusLampLayout LayoutStatusLamps(int height, const wxSize& scanToolCaption, const wxSize& vehicleCaption) {
  const int h = height;
  const int tw = scanToolCaption.GetWidth();
  StatusLampLayout layout;
  layout.interfaceLamp = wxRect(2, h / 4, h, h / 2);
  layout.interfaceCaption = wxPoint(h + 7, (h - scanToolCaption.GetHeight()) / 2);
  layout.vehicleLamp = wxRect(h + tw + 12, h / 4, h, h / 2);
  layout.vehicleCaption = wxPoint(2 * h + tw + 17, (h - vehicleCaption.GetHeight()) / 2);
  return layout;
}

VexdralStatusBar::VexdralStatusBar(wxWindow* parent, wxWindowID id, long style)
    : wxStatusBar(parent, id, style, "statusBar") {
  m_lamps = new wxStaticBitmap(this, wxID_ANY, wxNullBitmap, wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
  Bind(wxEVT_SIZE, &VexdralStatusBar::OnSize, this);
}

void VexdralStatusBar::SetInterfaceConnected(bool connected) {
  m_interfaceConnected = connected;
  DrawLamps();
}

void VexdralStatusBar::SetVehicleConnected(bool connected) {
  m_vehicleConnected = connected;
  DrawLamps();
}

void VexdralStatusBar::DrawLamps() {
  wxRect field;
  // Until the main window has set the fields and the bar has a size there is
  // no room to draw in (and a bitmap of no size is invalid).
  if (GetFieldsCount() <= kLampField || !GetFieldRect(kLampField, field)) return;
  field.Deflate(1);
  const int w = field.GetWidth();
  const int h = field.GetHeight();
  if (w <= 0 || h <= 0) return;

  wxBitmap bitmap(w, h);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_MENU)));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(0, 0, w, h);
    dc.SetFont(GetFont().Bold());

    const wxString scanTool = _("Scan Tool");
    const wxString vehicle = _("Vehicle");
    const StatusLampLayout layout =
        LayoutStatusLamps(h, dc.GetTextExtent(scanTool), dc.GetTextExtent(vehicle));
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(m_interfaceConnected ? *wxGREEN_BRUSH : *wxRED_BRUSH);
    dc.DrawRectangle(layout.interfaceLamp);
    dc.DrawText(scanTool, layout.interfaceCaption);
    dc.SetBrush(m_vehicleConnected ? *wxGREEN_BRUSH : *wxRED_BRUSH);
    dc.DrawRectangle(layout.vehicleLamp);
    dc.DrawText(vehicle, layout.vehicleCaption);
  }
  m_lamps->SetBitmap(bitmap);
  m_lamps->SetSize(field);
}

void VexdralStatusBar::OnSize(wxSizeEvent& event) {
  DrawLamps();
  event.Skip();
}
