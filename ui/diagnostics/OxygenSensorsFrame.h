#pragma once
// The "Oxygen Sensors" tool window: one button reads the oxygen-sensor test
// results of every sensor the vehicle reports; the tab shows which sensor
// locations are present, the two fuel system states, the ten tests of the
// chosen sensor and, below, the fixed example graph that explains the tests.
// The main window hands it the worker's results; the last ones stay until
// the next read or until another vehicle is selected.
#include <array>

#include "app/events/VexdralEvents.h"
#include "app/toolwindows/VexdralChildFrame.h"

class ShellContext;
class OxygenSensorGraphPanel;
class wxChoice;
class wxListCtrl;
class wxStaticText;

class OxygenSensorsFrame : public VexdralChildFrame {
 public:
  enum : wxWindowID {
    kTestListId = 10000,
    kReadId = 10001,
    kSensorChoiceId = 10171,
    kGraphId = 10058,
  };

  OxygenSensorsFrame(ShellContext& shell, wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                     const wxPoint& position, const wxSize& size, long style);
  ~OxygenSensorsFrame() override;

  bool Create(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
              const wxSize& size, long style);

  void OnOxygenSensorResults(const ObdOxygenSensorResultsEvent& event) override;
  void OnOtherVehicleSelected() override { ClearReadings(); }
  bool CanPrint() override { return true; }
  wxPrintout* CreatePrintout() override;

  // The report's body as printed: every sensor of the choice in turn, the
  // selection restored afterwards.
  wxString BuildReportBody();

  wxChoice* GetSensorChoice() const { return m_sensorChoice; }
  wxListCtrl* GetTestList() const { return m_testList; }
  OxygenSensorGraphPanel* GetGraphPanel() const { return m_graph; }
  // Grid order: label L1, status L1, label R1, status R1, then rows 2 to 4.
  wxStaticText* GetLocationText(size_t index) const { return m_locationTexts[index]; }
  wxStaticText* GetFuelSystemText(size_t system) const { return system == 0 ? m_fuelSystem1 : m_fuelSystem2; }

 private:
  void Init();
  void CreateControls();
  // Every location and fuel system "Unknown", every sensor offered (the
  // choice disabled) and no test values, as before the first read.
  void ClearReadings();
  void UpdateSensorLocations();
  void RefreshTestResults();

  void OnReadTestResults(wxCommandEvent& event);
  void OnUpdateReadTestResults(wxUpdateUIEvent& event);
  void OnSensorSelected(wxCommandEvent& event);
  void OnUpdateSensorChoice(wxUpdateUIEvent& event);

  ShellContext& m_shell;
  std::array<wxStaticText*, 16> m_locationTexts{};
  wxStaticText* m_fuelSystem1 = nullptr;
  wxStaticText* m_fuelSystem2 = nullptr;
  wxChoice* m_sensorChoice = nullptr;
  wxListCtrl* m_testList = nullptr;
  OxygenSensorGraphPanel* m_graph = nullptr;
  bool m_resultsReceived = false;
  ObdiiOxygenSensorConfiguration m_sensorInfo{};
  OxygenSensorResultSet m_results{};

  wxDECLARE_CLASS(OxygenSensorsFrame);
  wxDECLARE_EVENT_TABLE();
};
