#pragma once
// The "Monitor Status" tool window: on request it reads the readiness
// monitors of the connected vehicle and shows each continuous and
// non-continuous monitor as not supported, complete (green) or incomplete
// (red). The tables keep the last result until the next read, also across
// disconnects, but not when another vehicle is selected; a failed read shows
// "N/A" everywhere, as the tables do before any read. The main window hands
// the worker's result to the tab as an event.
#include "app/events/VexdralEvents.h"
#include "app/toolwindows/VexdralChildFrame.h"

class ShellContext;
class wxGrid;

class MonitorStatusFrame : public VexdralChildFrame {
 public:
  enum : wxWindowID {
    kPanelId = 18501,
    kReadId = 18502,
    kContinuousGridId = 18505,
    kNonContinuousGridId = 18506,
  };
  enum : int { kNameColumn = 0, kStatusColumn = 1 };

  MonitorStatusFrame(ShellContext& shell, wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                     const wxPoint& position, const wxSize& size, long style);
  ~MonitorStatusFrame() override;

  // Sets the twelve Status cells from the record.
  void UpdateMonitorStatus(const ObdiiMonitorStatus& status);
  void OnOtherVehicleSelected() override { ClearReadings(); }

  bool CanPrint() override { return true; }
  wxPrintout* CreatePrintout() override;
  wxString BuildReportBody() const;

  wxGrid* GetContinuousGrid() const { return m_continuous; }
  wxGrid* GetNonContinuousGrid() const { return m_nonContinuous; }

 private:
  bool Create(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
              const wxSize& size, long style);
  void CreateControls();
  // "N/A" for every monitor, as before the first read.
  void ClearReadings();
  static void SetMonitorStatusCell(wxGrid* grid, int row, int column, int32_t state);
  // Makes the grid tall enough for all of its rows.
  static void ShowEveryRow(wxGrid* grid);

  void OnReadMonitorStatus(wxCommandEvent& event);
  void OnUpdateReadMonitorStatus(wxUpdateUIEvent& event);
  void OnMonitorStatus(ObdMonitorStatusEvent& event);

  ShellContext& m_shell;
  wxWindow* m_panel = nullptr;  // the scrolled panel
  wxGrid* m_continuous = nullptr;
  wxGrid* m_nonContinuous = nullptr;

  wxDECLARE_CLASS(MonitorStatusFrame);
  wxDECLARE_EVENT_TABLE();
};
