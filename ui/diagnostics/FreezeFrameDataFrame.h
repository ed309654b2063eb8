#pragma once
// The "Freeze Frame Data" tool window: the user picks a freeze frame number
// (0 to 255) and reads it; the grid shows the value of every supported PID
// that the vehicle stored in that frame and keeps the last result until the
// next read, also across disconnects, but not when another vehicle is
// selected. The main window hands the worker's result to the tab as an event.
#include "app/events/VexdralEvents.h"
#include "app/toolwindows/VexdralChildFrame.h"
#include "ui/diagnostics/DiagnosticTable.h"

class ShellContext;
class wxGrid;
class wxSpinCtrl;
class wxStaticText;

class FreezeFrameDataFrame : public VexdralChildFrame {
 public:
  enum : wxWindowID {
    kPanelId = 18001,
    kReadId = 18002,
    kFrameNumberId = 18003,
    kGridId = 18004,
    kNoFrameNoteId = 18005,
  };

  FreezeFrameDataFrame(ShellContext& shell, wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                       const wxPoint& position, const wxSize& size, long style);
  ~FreezeFrameDataFrame() override;

  bool Create(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
              const wxSize& size, long style);

  // Replaces the grid's rows by the result's values, in order.
  void UpdateFreezeFrameData(const ObdFreezeFrameDataEvent& event);
  void OnOtherVehicleSelected() override { ClearReadings(); }

  bool CanPrint() override { return true; }
  wxPrintout* CreatePrintout() override;
  wxString BuildReportBody() const;

  wxGrid* GetGrid() const { return m_grid; }
  // Shown while the last read found no freeze frame.
  wxStaticText* GetNoFrameNote() const { return m_noFrameNote; }
  wxSpinCtrl* GetFrameNumber() const { return m_frameNumber; }

 private:
  void CreateControls();
  // The empty grid without the note, as before the first read.
  void ClearReadings();
  // The rows, and the note when a read found no frame.
  void ShowRows(const std::vector<DiagnosticTableRow>& rows, bool noFrame);
  void OnReadFreezeFrame(wxCommandEvent& event);
  void OnUpdateAlwaysEnabled(wxUpdateUIEvent& event);
  void OnFreezeFrameData(ObdFreezeFrameDataEvent& event);

  ShellContext& m_shell;
  wxSpinCtrl* m_frameNumber = nullptr;
  wxGrid* m_grid = nullptr;
  wxStaticText* m_noFrameNote = nullptr;

  wxDECLARE_CLASS(FreezeFrameDataFrame);
  wxDECLARE_EVENT_TABLE();
};
