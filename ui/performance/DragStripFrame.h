#pragma once
// The "Drag Strip" tool window: Start Run asks the worker to log the vehicle
// speed as a drag-strip run, the starting tree counts down and turns green on
// a 500 ms tick, the run is timed from the speed samples (DragStripRun), and
// the tab shows the live status and the time slip, which it prints, exports
// as a picture and saves or loads as a .drg file.
#include <memory>

#include <wx/timer.h>

#include "app/toolwindows/VexdralChildFrame.h"
#include "ui/performance/DragStripRun.h"
#include "ui/performance/DragStripTabPort.h"
#include "ui/performance/ImageExport.h"

class DragStripRenderPanel;
class ShellContext;
class wxHtmlWindow;
class wxRadioBox;
class wxSpinCtrl;
class wxStaticText;

class DragStripFrame : public VexdralChildFrame {
 public:
  enum : wxWindowID {
    kPrintTimeSlipId = 21000,
    kUnitSystemId = 21001,
    kExportId = 21002,
    kStartRunId = 21019,
    kStopRunId = 21020,
    kLoadRunId = 21021,
    kSaveRunId = 21022,
    kStagingTimeId = 21023,
    kTimeSlipViewId = 21024,
    kTreeId = 21025,
  };

  // With the program's port.
  DragStripFrame(ShellContext& shell, wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                 const wxPoint& position, const wxSize& size, long style);
  DragStripFrame(ShellContext& shell, std::unique_ptr<DragStripTabPort> port, wxAuiMDIParentFrame* parent,
                 wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size, long style);
  ~DragStripFrame() override;

  bool Create(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
              const wxSize& size, long style);

  // Tests put their own answer to the file dialogs in place of the program's.
  void SetPathQuestion(ExportPathQuestion askPath) { m_askPath = std::move(askPath); }

  void OnPidValue(const PidValue& value) override;
  bool CanPrint() override { return true; }
  wxPrintout* CreatePrintout() override;

  // The staging tick the timer runs every 500 ms.
  void StageTick();
  // The time slip at width × height pixels on white, as Export writes it.
  wxImage RenderTimeSlipImage(int width, int height);
  bool IsMetric() const;

  const DragStripRun& GetRun() const { return m_run; }
  DragStripRenderPanel* GetTree() const { return m_tree; }
  wxHtmlWindow* GetTimeSlipView() const { return m_view; }
  wxStaticText* GetTimeText() const { return m_time; }
  wxStaticText* GetSpeedText() const { return m_speed; }
  wxStaticText* GetDistanceText() const { return m_distance; }
  wxTimer& GetStageTimer() { return m_timer; }

 private:
  void CreateControls();
  void RefreshTimeSlip();
  void UpdateRunStatus();
  // Shows the run's stage and red light on the tree.
  void ShowTree();
  uint32_t CalendarNow() const;

  void OnStartRun(wxCommandEvent& event);
  void OnUpdateStartRun(wxUpdateUIEvent& event);
  void OnStopRun(wxCommandEvent& event);
  void OnUpdateStopRun(wxUpdateUIEvent& event);
  void OnLoadRun(wxCommandEvent& event);
  void OnSaveRun(wxCommandEvent& event);
  void OnPrintTimeSlip(wxCommandEvent& event);
  void OnExport(wxCommandEvent& event);
  void OnUnitSystem(wxCommandEvent& event);
  void OnStageTimer(wxTimerEvent& event);
  void StopRun();

  ShellContext& m_shell;
  std::unique_ptr<DragStripTabPort> m_port;
  ExportPathQuestion m_askPath;
  DragStripRun m_run;
  wxTimer m_timer;
  wxRadioBox* m_units = nullptr;
  wxSpinCtrl* m_stagingTime = nullptr;
  wxStaticText* m_time = nullptr;
  wxStaticText* m_speed = nullptr;
  wxStaticText* m_distance = nullptr;
  wxHtmlWindow* m_view = nullptr;
  DragStripRenderPanel* m_tree = nullptr;

  wxDECLARE_CLASS(DragStripFrame);
  wxDECLARE_EVENT_TABLE();
};
