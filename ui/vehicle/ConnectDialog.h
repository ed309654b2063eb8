#pragma once
// The last step before a connection opens: names the selected vehicle, lets
// the user choose the diagnostic system (stored at once as the vehicle's
// default), connect to the auxiliary input devices only, change the vehicle
// or go to the connection settings. ShowModal ends with wxID_OK (Connect),
// ID_CHANGE_VEHICLE, ID_ADJUST_SETTINGS or wxID_CANCEL.
//
// The choice follows the selected vehicle (DiagnosticSystemFollower.h): until
// its list is the vehicle's, the choice is disabled and no choice is stored.
#include <cstdint>

#include <wx/dialog.h>

#include "app/base/DialogResultIds.h"
#include "app/toolwindows/DialogRunners.h"
#include "ui/vehicle/DiagnosticSystemFollower.h"

class ShellContext;
class VehicleManagerInterface;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxStaticText;

class ConnectDialog : public wxDialog {
 public:
  enum : wxWindowID {
    kDiagnosticSystemChoice = 10385,
    kAuxInputOnlyBox = 10400,
  };

  // Over the shell's vehicle manager; a null one behaves as a closed vehicle
  // database.
  ConnectDialog(ShellContext& shell, wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position,
                const wxSize& size, long style);

  // The auxiliary-inputs-only box as it was when Connect was pressed.
  bool IsAuxInputOnly() const { return m_auxInputOnly; }

  wxChoice* GetDiagnosticSystemChoice() const { return m_systemChoice; }
  wxStaticText* GetVehicleLine() const { return m_vehicleLine; }
  wxCheckBox* GetAuxInputOnlyBox() const { return m_auxInputOnlyBox; }
  wxButton* GetConnectButton() const { return m_connectButton; }

 private:
  bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position, const wxSize& size,
              long style);
  void CreateControls();
  // Shows the manager's current vehicle and lists its systems.
  void FollowVehicle();
  void ShowVehicleLine();

  void OnDiagnosticSystemSelected(wxCommandEvent& event);
  void OnUpdateDiagnosticSystem(wxUpdateUIEvent& event);
  void OnConnect(wxCommandEvent& event);
  void OnChangeVehicle(wxCommandEvent& event);
  void OnAdjustSettings(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);

  VehicleManagerInterface* m_manager;
  wxChoice* m_systemChoice = nullptr;
  wxStaticText* m_vehicleLine = nullptr;
  wxCheckBox* m_auxInputOnlyBox = nullptr;
  wxButton* m_connectButton = nullptr;
  bool m_auxInputOnly = false;
  // The vehicle the dialog shows.
  int32_t m_vehicleKey = -1;
  DiagnosticSystemFollower m_systems;

  wxDECLARE_CLASS(ConnectDialog);
  wxDECLARE_EVENT_TABLE();
};

// The runner of "ConnectDialog" requests: the result's code is ShowModal's,
// its flag the auxiliary-inputs-only box.
DialogResult RunConnectDialog(ShellContext& shell, const DialogRequest& request);
