#pragma once
// The "OBD-II Settings" tab: the Connect and Disconnect buttons; the modules
// detected on the current vehicle with their identification data, the
// choice of its primary ECU and of its diagnostic system; a grid of the
// connection's state and settings and one of auxiliary input 1. While a
// connection is open a 1 s timer counts the connected time and refreshes
// both grids, and every editable row is disabled.
//
// The vehicle's values (primary ECU, diagnostic system, timing settings) go
// to its row of the vehicle database; the interface and the auxiliary input
// go to the program's settings. Either reaches the worker at the next
// connection. GUI thread.
#include <cstdint>
#include <memory>

#include <wx/imaglist.h>
#include <wx/timer.h>

#include "app/toolwindows/VexdralChildFrame.h"
#include "ui/vehicle/ConnectionTabPort.h"
#include "ui/vehicle/DiagnosticSystemFollower.h"

class ShellContext;
class wxButton;
class wxChoice;
class wxPropertyGrid;
class wxPropertyGridEvent;
class wxTreeCtrl;

class ConnectionInfoFrame : public VexdralChildFrame {
 public:
  enum : wxWindowID {
    kAuxInputGrid = 14001,
    kDiagnosticSystemChoice = 14002,
    kModuleTree = 14003,
    kDetectModulesButton = 14004,
    kConnectButton = 14005,
    kDisconnectButton = 14006,
    kSettingsGrid = 14007,
    kPrimaryEcuChoice = 14008,
    kScrolledPanel = 14009,
    kRefreshTimer = 10,
  };

  // With the program's port.
  ConnectionInfoFrame(ShellContext& shell, wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                      const wxPoint& position, const wxSize& size, long style);
  ConnectionInfoFrame(ShellContext& shell, std::unique_ptr<ConnectionTabPort> port, wxAuiMDIParentFrame* parent,
                      wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size, long style);

  void OnConnected() override;
  void OnDisconnected() override;
  void OnVehicleInfoDetected() override;
  void OnConfigurationChanged() override;
  void OnVehicleChanged() override;
  // Posts the detection with the current vehicle's stored module document.
  void PostDetectVehicleInfoCommand() override;

  // Rebuilds the module tree and the choices when asked, then refreshes both
  // grids.
  void UpdateConnectionInfo(bool updateModules);

  wxTreeCtrl* GetModuleTree() const { return m_moduleTree; }
  wxChoice* GetPrimaryEcuChoice() const { return m_primaryEcuChoice; }
  wxChoice* GetDiagnosticSystemChoice() const { return m_diagnosticSystemChoice; }
  wxPropertyGrid* GetSettingsGrid() const { return m_settingsGrid; }
  wxPropertyGrid* GetAuxInputGrid() const { return m_auxInputGrid; }
  int32_t GetConnectedSeconds() const { return m_connectedSeconds; }
  bool IsRefreshTimerRunning() const { return m_refreshTimer.IsRunning(); }

 private:
  bool Create(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
              const wxSize& size, long style);
  void CreateControls();
  void UpdateModuleList();
  int32_t CurrentVehicleKey() const;
  void ShowReconnectInfo(const wxString& message);

  // The grids (ConnectionInfoGrids.cpp).
  void CreateSettingsGrid();
  void CreateAuxInputGrid();
  void UpdateSettingsGrid();
  void UpdateAuxInputGrid();
  void SelectInterfacePort(const wxString& port);
  wxString GetSelectedInterfacePort() const;
  void SelectInterfaceType(const wxString& type);
  wxString GetSelectedInterfaceType() const;
  void SelectAuxInputPort(const wxString& port);
  wxString GetSelectedAuxInputPort() const;
  void SelectAuxInputType(const wxString& type);
  wxString GetSelectedAuxInputType() const;
  void SetStatusField(const wxString& text);
  void StoreSettings();

  void OnConnect(wxCommandEvent& event);
  void OnUpdateConnect(wxUpdateUIEvent& event);
  void OnDisconnect(wxCommandEvent& event);
  void OnUpdateDisconnect(wxUpdateUIEvent& event);
  void OnDetectModules(wxCommandEvent& event);
  void OnUpdateDetectModules(wxUpdateUIEvent& event);
  void OnPrimaryEcuSelected(wxCommandEvent& event);
  void OnDiagnosticSystemSelected(wxCommandEvent& event);
  void OnUpdateDiagnosticSystem(wxUpdateUIEvent& event);
  void OnRefreshTimer(wxTimerEvent& event);
  void OnSettingsGridChanged(wxPropertyGridEvent& event);
  void OnAuxInputGridChanged(wxPropertyGridEvent& event);

  std::unique_ptr<ConnectionTabPort> m_port;
  ShellContext& m_shell;
  wxTreeCtrl* m_moduleTree = nullptr;
  wxChoice* m_primaryEcuChoice = nullptr;
  wxChoice* m_diagnosticSystemChoice = nullptr;
  wxPropertyGrid* m_settingsGrid = nullptr;
  wxPropertyGrid* m_auxInputGrid = nullptr;
  wxTimer m_refreshTimer;
  // Timer ticks since the last connected notification.
  int32_t m_connectedSeconds = 0;
  wxImageList m_moduleImages;
  DiagnosticSystemFollower m_diagnosticSystems;
  // Whether the T16 rows were made (the interface type was listed then).
  bool m_hasT16Rows = false;

  wxDECLARE_EVENT_TABLE();
};
