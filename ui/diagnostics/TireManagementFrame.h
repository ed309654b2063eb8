#pragma once
// The "Tire Management" tool window: on Refresh it reads the pressure and
// sensor id of the four road wheels and the spare by their data ids, keeps
// the values read successfully, and shows them in a grid, in four boxes
// around a car picture and as tyre colours. The worker's result comes back
// to the tab through its reply-target handle; disconnecting keeps the values,
// and selecting another vehicle or a vehicle without tyre information clears
// them.
#include <array>

#include "app/events/EventTargets.h"
#include "app/events/VexdralEvents.h"
#include "app/toolwindows/VexdralChildFrame.h"
#include "ui/diagnostics/TirePressureRules.h"

class ShellContext;
class TirePressureDisplayPanel;
class wxGrid;
class wxStaticText;

class TireManagementFrame : public VexdralChildFrame {
 public:
  enum : wxWindowID {
    kGridId = 10396,
    kRefreshId = 10397,
    kPictureId = 10398,
    kPanelId = 18551,
  };
  enum : int { kLocationColumn = 0, kPressureColumn = 1, kSensorIdColumn = 4 };

  TireManagementFrame(ShellContext& shell, wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                      const wxPoint& position, const wxSize& size, long style);
  ~TireManagementFrame() override;

  // The handle the scan command carries.
  ReplyTarget GetReplyTarget() const { return m_replyTarget.GetTarget(); }

  // Takes a scan result into the cache and shows the cache.
  void TakeScanResult(const ObdPidScanByDataIdResultEvent& result);
  bool GetCachedValue(const wxString& dataId, PidValue& value) const { return m_cache.GetCachedValue(dataId, value); }
  void OnOtherVehicleSelected() override { ClearReadings(); }

  wxGrid* GetGrid() const { return m_grid; }
  TirePressureDisplayPanel* GetPicture() const { return m_picture; }
  // The pressure and sensor-id texts of a road wheel's box; null for the spare.
  wxStaticText* GetPressureText(Tire tire) const;
  wxStaticText* GetSensorIdText(Tire tire) const;

 private:
  struct TireBox {
    wxStaticText* pressure = nullptr;
    wxStaticText* sensorId = nullptr;
  };

  bool Create(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
              const wxSize& size, long style);
  void CreateControls();
  wxSizer* CreateTireBox(wxWindow* panel, Tire tire);
  // No values: "N/A", unknown ids and grey tyres, as before the first read.
  void ClearReadings();
  void UpdateDisplay();
  void UpdateGrid();
  void UpdateTireLabels();
  void UpdateTireColors();

  void OnRefresh(wxCommandEvent& event);
  void OnScanResult(ObdPidScanByDataIdResultEvent& event);

  ShellContext& m_shell;
  ReplyTargetRegistration m_replyTarget{this};
  TireValueCache m_cache;
  wxGrid* m_grid = nullptr;
  TirePressureDisplayPanel* m_picture = nullptr;
  // By Tire; the spare has no box.
  std::array<TireBox, 4> m_boxes;

  wxDECLARE_CLASS(TireManagementFrame);
  wxDECLARE_EVENT_TABLE();
};
