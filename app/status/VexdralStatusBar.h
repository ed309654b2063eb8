#pragma once
// The main window's status bar. Field 1 is covered by two connection lamps
// drawn by the bar: "Scan Tool" (PC to interface) and "Vehicle" (interface to
// vehicle), each green while its link is up and red otherwise.
#include <wx/gdicmn.h>
#include <wx/statusbr.h>

#include <vector>

class wxStaticBitmap;

// Where DrawLamps puts the lamps and captions inside a lamp bitmap of height
// h, given the measured caption sizes: the vehicle lamp follows the width of
// the "Scan Tool" caption.
struct StatusLampLayout {
  wxRect interfaceLamp;
  wxPoint interfaceCaption;
  wxRect vehicleLamp;
  wxPoint vehicleCaption;
};
StatusLampLayout LayoutStatusLamps(int height, const wxSize& scanToolCaption, const wxSize& vehicleCaption);

// The widths of the main window's four fields: the lamps and the activity
// take what their contents need (an empty activity next to nothing), and the
// help and vehicle description share what is left, so that a long
// description shows whole wherever the bar is wide enough.
struct StatusFieldNeeds {
  int lampsWidth;     // from the lamp layout, in pixels
  int activityWidth;  // the activity text's width, 0 when there is none
  int margin;         // a field's borders and padding beside its text
  int gripWidth;      // the size grip's, drawn over the last field (0 without)
};
std::vector<int> StatusFieldWidths(const StatusFieldNeeds& needs);

class VexdralStatusBar : public wxStatusBar {
 public:
  // The main window's four fields: menu and tool help, the lamps (over the
  // connection tab's text), the vehicle description of the vehicle info tab,
  // and what runs (a logging session or playback). Each has one writer, so
  // that no text replaces another's.
  static constexpr int kHelpField = 0;
  static constexpr int kLampField = 1;
  static constexpr int kVehicleField = 2;
  static constexpr int kActivityField = 3;

  VexdralStatusBar(wxWindow* parent, wxWindowID id, long style);

  // Sets the four fields, sized from their contents; the activity field
  // follows its text each time it changes.
  void SetMainWindowFields();

  void SetInterfaceConnected(bool connected);
  void SetVehicleConnected(bool connected);
  bool IsInterfaceConnected() const { return m_interfaceConnected; }
  bool IsVehicleConnected() const { return m_vehicleConnected; }

 protected:
  void DoUpdateStatusText(int number) override;
  // The lamps cover the lamp field: its text is kept but never drawn, so
  // that it cannot show through lamps drawn insensitive (while a status
  // window disables the main window).
  void DrawFieldText(wxDC& dc, const wxRect& rect, int number, int textHeight) override;

 private:
  void DrawLamps();
  void FitFieldWidths();
  void Relayout();
  int LampsWidth(int height) const;
  void OnSize(wxSizeEvent& event);

  bool m_interfaceConnected = false;
  bool m_vehicleConnected = false;
  bool m_mainWindowFields = false;
  wxStaticBitmap* m_lamps = nullptr;

  wxDECLARE_CLASS(VexdralStatusBar);
};
