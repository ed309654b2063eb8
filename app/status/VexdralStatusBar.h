#pragma once
// The main window's status bar. Field 1 is covered by two connection lamps
// drawn by the bar: "Scan Tool" (PC to interface) and "Vehicle" (interface to
// vehicle), each green while its link is up and red otherwise.
#include <wx/gdicmn.h>
#include <wx/statusbr.h>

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

  void SetInterfaceConnected(bool connected);
  void SetVehicleConnected(bool connected);
  bool IsInterfaceConnected() const { return m_interfaceConnected; }
  bool IsVehicleConnected() const { return m_vehicleConnected; }

 private:
  void DrawLamps();
  void OnSize(wxSizeEvent& event);

  bool m_interfaceConnected = false;
  bool m_vehicleConnected = false;
  wxStaticBitmap* m_lamps = nullptr;

  wxDECLARE_CLASS(VexdralStatusBar);
};
