#pragma once
// The "Dyno" tab: the user enters tire size, final drive ratio and vehicle
// mass, starts a pull and accelerates hard in one gear; the tab records
// vehicle speed until the car slows down by more than 5 mph (or the user
// presses Cancel on the status entry) and shows power and torque over engine
// speed. It also works out the final drive ratio while the car cruises,
// switches units, recomputes, saves and loads pulls (.dyn), prints the dyno
// sheet and exports the chart as a picture.
//
// Measuring is a state of the tab, advanced by the PID values the worker
// reports and by a timer that watches the status entry's Cancel; the
// operation buttons stay disabled meanwhile. Closing the tab mid-way stops
// the logging it started. GUI thread.
#include <ctime>
#include <memory>

#include <wx/panel.h>
#include <wx/timer.h>

#include "app/toolwindows/VexdralChildFrame.h"
#include "ui/performance/DynoChart.h"
#include "ui/performance/DynoPull.h"
#include "ui/performance/DynoRules.h"
#include "ui/performance/DynoTabPort.h"

class AppSettings;
class ShellContext;
class wxButton;
class wxRadioBox;
class wxScrolledWindow;
class wxStaticText;
class wxTextCtrl;
class DynoFrame;

// Draws the chart of its parent tab.
class DynoFrameGraphPanel : public wxPanel {
 public:
  DynoFrameGraphPanel() = default;
  DynoFrameGraphPanel(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style);
  // The tab whose chart this panel shows.
  void SetTab(DynoFrame* tab) { m_tab = tab; }

 private:
  void OnSize(wxSizeEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnEraseBackground(wxEraseEvent&) {}

  DynoFrame* m_tab = nullptr;
  wxDECLARE_DYNAMIC_CLASS(DynoFrameGraphPanel);
  wxDECLARE_EVENT_TABLE();
};

class DynoFrame : public VexdralChildFrame {
 public:
  enum : wxWindowID {
    kGraphPanelId = 20501,
    kBeginId = 20502,
    kRecalculateId = 20503,
    kLoadId = 20504,
    kSaveId = 20505,
    kWidthId = 20506,
    kRatioId = 20507,
    kRimId = 20508,
    kTireDiameterId = 20509,
    kFinalDriveId = 20510,
    kCalculateId = 20511,
    kWeightId = 20512,
    kSmoothId = 20513,
    kPrintId = 20514,
    kUnitsId = 20515,
    kExportId = 20516,
  };
  // How often the status entry's Cancel is looked at while measuring.
  static constexpr int kCancelPollMs = 100;

  // With the program's port. The figures kept in the shell's settings
  // (tyre, final drive ratio, weight and its unit system) fill the fields.
  DynoFrame(ShellContext& shell, wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
            const wxPoint& position, const wxSize& size, long style);
  DynoFrame(ShellContext& shell, std::unique_ptr<DynoTabPort> port, wxAuiMDIParentFrame* parent, wxWindowID id,
            const wxString& title, const wxPoint& position, const wxSize& size, long style);
  ~DynoFrame() override;

  void OnPidValue(const PidValue& value) override;
  void OnDisconnected() override;
  bool CanPrint() override { return true; }
  wxPrintout* CreatePrintout() override;

  // The numbers of the fields (as strtod reads them).
  double GetTireDiameter() const;
  double GetFinalDriveRatio() const;
  double GetSmoothFactor() const;
  // Whole pounds in metric.
  double GetVehicleMassPounds() const;
  // "width/ratio/rim" as typed.
  wxString GetTireSize() const;
  bool IsMetric() const;
  void UpdateTireDiameter();

  // Brings the chart up to date with the pull and the units, then draws it
  // into width × height pixels of the context.
  void DrawChart(cairo_t* context, int width, int height);

  DynoPull& GetPull() { return m_pull; }
  DynoChart& GetChart() { return *m_chart; }
  DynoMeasurement::State GetState() const { return m_measuring.GetState(); }
  const ObdPidValueArray& GetSamples() const { return m_measuring.GetSamples(); }
  const wxString& GetFileName() const { return m_fileName; }
  DynoFrameGraphPanel* GetGraphPanel() const { return m_graphPanel; }
  wxRadioBox* GetUnitSystem() const { return m_unitSystem; }
  wxStaticText* GetWeightLabel() const { return m_weightLabel; }
  wxScrolledWindow* GetControls() const { return m_controls; }

 private:
  bool Create(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
              const wxSize& size, long style);
  void CreateControls();
  DynoCheckInputs CheckInputs();
  // Shows the refusal's message; true when there was none.
  bool Allowed(DynoRefusal refusal);
  void SetMeasuring(bool measuring);
  void StartLogging(const YArrayString& pids, const wxString& status);
  void StopLogging();
  void FinishPull();
  void FinishFinalDrive();
  // Ends the measurement that runs, as Cancel does.
  void FinishMeasuring();
  // Recomputes the pull from the samples and fields; with figures the pull
  // cannot use, the result is emptied (and the reason told when asked).
  void Recalculate(bool tell);
  DynoChartTexts ChartTexts() const;
  void SetWeightLabel();
  void FitControlsWidth();
  // The fields from the settings, and back into them after every change, so
  // that the next opening (after a restart too) starts with them.
  void RestoreFigures();
  void KeepFigures();
  // A figure changed: kept, and the chart's header redrawn.
  void FiguresChanged();
  // Where the figures are kept; null keeps none.
  AppSettings* Settings();
  void ShowError(const wxString& message);

  void OnBeginDynoPull(wxCommandEvent&);
  void OnRecalculate(wxCommandEvent&) { Recalculate(true); }
  void OnLoadDynoPull(wxCommandEvent&);
  void OnSaveDynoPull(wxCommandEvent&);
  void OnPrintDynoSheet(wxCommandEvent&);
  void OnExport(wxCommandEvent&);
  void OnUnitSystem(wxCommandEvent&);
  void OnTireText(wxCommandEvent&);
  void OnFinalDriveText(wxCommandEvent&) { FiguresChanged(); }
  void OnWeightText(wxCommandEvent&);
  void OnCalculateFinalDriveRatio(wxCommandEvent&);
  void OnCancelPoll(wxTimerEvent&);

  ShellContext& m_shell;
  std::unique_ptr<DynoTabPort> m_port;
  DynoFrameGraphPanel* m_graphPanel = nullptr;
  wxScrolledWindow* m_controls = nullptr;
  wxRadioBox* m_unitSystem = nullptr;
  wxTextCtrl* m_width = nullptr;
  wxTextCtrl* m_ratio = nullptr;
  wxTextCtrl* m_rim = nullptr;
  wxTextCtrl* m_tireDiameter = nullptr;
  wxTextCtrl* m_finalDrive = nullptr;
  wxStaticText* m_weightLabel = nullptr;
  wxTextCtrl* m_weight = nullptr;
  wxSizer* m_smoothingGroup = nullptr;
  wxTextCtrl* m_smoothFactor = nullptr;
  DynoPull m_pull;
  std::unique_ptr<DynoChart> m_chart;
  DynoMeasurement m_measuring;
  DynoMassField m_mass;
  wxString m_fileName;
  time_t m_dynoTime = 0;
  std::unique_ptr<DynoStatus> m_status;
  wxTimer m_cancelPoll;

  wxDECLARE_CLASS(DynoFrame);
};
