/*
 * Sizes the status bar's fields to their contents and paints the two connection lamps into a
 * bitmap laid over the lamp field. Resizes, lamp changes and new activity text go through
 * Relayout, which fits the widths first and then draws, because the bitmap takes its size from the
 * fitted field. Measuring and drawing share LayoutStatusLamps, so the reserved width matches what
 * is painted.
 */
#include "app/status/VexdralStatusBar.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/intl.h>
#include <wx/settings.h>
#include <wx/statbmp.h>

#include <algorithm>

wxIMPLEMENT_CLASS(VexdralStatusBar, wxStatusBar);

// Each lamp is as wide as the bitmap is high and half as high, with 5 pixels between neighbours.
// With height 20 and a first caption 60 wide, the lamps start at x 2 and 92, the captions at 27
// and 117.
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

std::vector<int> StatusFieldWidths(const StatusFieldNeeds& needs) {
  // The activity is the last field: the size grip takes its text's room too.
  const int activity = needs.activityWidth > 0 ? needs.activityWidth + 2 * needs.margin + needs.gripWidth
                                               : needs.margin;
  // Negative widths are shares of the remaining room, so the two -1 fields split it equally. An
  // activity 80 wide with margin 10 and grip 15 gets 80 + 20 + 15 = 115.
  return {-1, needs.lampsWidth + needs.margin, -1, activity};
}

VexdralStatusBar::VexdralStatusBar(wxWindow* parent, wxWindowID id, long style)
    : wxStatusBar(parent, id, style, "statusBar") {
  m_lamps = new wxStaticBitmap(this, wxID_ANY, wxNullBitmap, wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
  Bind(wxEVT_SIZE, &VexdralStatusBar::OnSize, this);
}

void VexdralStatusBar::SetMainWindowFields() {
  m_mainWindowFields = true;
  SetFieldsCount(4);
  Relayout();
}

void VexdralStatusBar::DoUpdateStatusText(int number) {
  // The field is refitted first, so that the base class draws into the new width.
  if (number == kActivityField) Relayout();
  wxStatusBar::DoUpdateStatusText(number);
}

void VexdralStatusBar::DrawFieldText(wxDC& dc, const wxRect& rect, int number, int textHeight) {
  if (m_mainWindowFields && number == kLampField) return;
  wxStatusBar::DrawFieldText(dc, rect, number, textHeight);
}

int VexdralStatusBar::LampsWidth(int height) const {
  // DrawLamps paints in bold, so a regular measure could come out too narrow.
  const wxFont bold = GetFont().Bold();
  const auto extent = [&](const wxString& text) {
    int w = 0, h = 0;
    GetTextExtent(text, &w, &h, nullptr, nullptr, &bold);
    return wxSize(w, h);
  };
  const wxSize scanTool = extent(_("Scan Tool"));
  const wxSize vehicle = extent(_("Vehicle"));
  const StatusLampLayout layout = LayoutStatusLamps(height, scanTool, vehicle);
  // The lamp control sits one pixel inside the field on each side.
  return layout.vehicleCaption.x + vehicle.GetWidth() + 2;
}

void VexdralStatusBar::FitFieldWidths() {
  wxRect field;
  // Two pixels less, as DrawLamps deflates the field by one on each side. Without a usable field
  // yet, the character height stands in.
  int height = GetFieldRect(kLampField, field) ? field.GetHeight() - 2 : 0;
  if (height <= 0) height = GetCharHeight();
  const wxString activity = GetStatusText(kActivityField);
  StatusFieldNeeds needs;
  needs.lampsWidth = LampsWidth(height);
  needs.activityWidth = activity.empty() ? 0 : GetTextExtent(activity).GetWidth();
  needs.margin = 2 * GetBorderX() + GetCharWidth();
  needs.gripWidth = ShowsSizeGrip() ? GetSizeGripRect().GetWidth() : 0;
  const std::vector<int> widths = StatusFieldWidths(needs);
  int current[4];
  for (int i = 0; i < 4; ++i) current[i] = GetStatusWidth(i);
  // Unchanged widths are not set again, as this runs on each resize and lamp change.
  if (!std::equal(widths.begin(), widths.end(), current))
    SetStatusWidths(static_cast<int>(widths.size()), widths.data());
}

void VexdralStatusBar::Relayout() {
  // The lamps' width follows the bar's height and the captions' language.
  if (m_mainWindowFields) FitFieldWidths();
  DrawLamps();
}

void VexdralStatusBar::SetInterfaceConnected(bool connected) {
  m_interfaceConnected = connected;
  Relayout();
}

void VexdralStatusBar::SetVehicleConnected(bool connected) {
  m_vehicleConnected = connected;
  Relayout();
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
    // The DC lives only in this block, so the bitmap is deselected before the control takes it.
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
  Relayout();
  // Lets the base class handle the resize too.
  event.Skip();
}
