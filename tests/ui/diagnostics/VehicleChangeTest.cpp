// Selecting another vehicle, told to every diagnostic tab: each one, filled
// as after a read, shows again what it showed before any read, so that
// nothing read from the previous vehicle stands under the new one's name.
#include <gtest/gtest.h>

#include <wx/aui/tabmdi.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textentry.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/app/WindowShot.h"
#include "tests/support/GuiTest.h"
#include "tests/ui/diagnostics/DiagnosticTabShell.h"
#include "tests/ui/diagnostics/PidValues.h"
#include "tests/ui/diagnostics/TabInParent.h"
#include "ui/diagnostics/CheckEngineLightPanel.h"
#include "ui/diagnostics/FreezeFrameDataFrame.h"
#include "ui/diagnostics/MonitorStatusFrame.h"
#include "ui/diagnostics/OxygenSensorsFrame.h"
#include "ui/diagnostics/TireManagementFrame.h"
#include "ui/diagnostics/TirePressureDisplayPanel.h"
#include "ui/diagnostics/TroubleCodeFrame.h"

namespace {

std::string S(const wxString& text) { return text.utf8_string(); }

// Writes a colour in the #RRGGBB form, so a failed comparison shows readable text.
std::string Colour(const wxColour& colour) { return S(colour.GetAsString(wxC2S_HTML_SYNTAX)); }

// Goes through wxColour so that both colour types come out in the same form.
std::string Colour(const YGColor& colour) {
  return Colour(wxColour(colour.GetRed(), colour.GetGreen(), colour.GetBlue()));
}

// What one window shows a person, as one line: its texts, items, cells,
// colours, and whether it is shown and usable.
std::string Shown(wxWindow* window) {
  // The class name comes first, so a difference between two snapshots shows what kind of window it
  // belongs to.
  std::string line = S(window->GetClassInfo()->GetClassName());
  if (!window->IsShown()) line += " hidden";
  if (!window->IsEnabled()) line += " disabled";
  // Records the state, not the painted pixels, since the panel draws itself and has no text to
  // read.
  if (auto* lamp = dynamic_cast<CheckEngineLightPanel*>(window)) {
    line += " lamp " + std::to_string(lamp->GetState());
  } else if (auto* car = dynamic_cast<TirePressureDisplayPanel*>(window)) {
    const TireColors& tyres = car->GetTireColors();
    for (const YGColor& tyre : {tyres.leftFront, tyres.rightFront, tyres.leftRear, tyres.rightRear})
      line += " " + Colour(tyre);
  } else if (auto* text = wxDynamicCast(window, wxStaticText)) {
    line += " '" + S(text->GetLabel()) + "' " + Colour(text->GetForegroundColour());
  } else if (auto* list = wxDynamicCast(window, wxListCtrl)) {
    // Cell texts are joined row by row. A list without rows adds nothing to the line, so an empty
    // list and one with a placeholder row differ.
    for (long row = 0; row < list->GetItemCount(); ++row)
      for (int column = 0; column < list->GetColumnCount(); ++column) line += " |" + S(list->GetItemText(row, column));
  } else if (auto* grid = wxDynamicCast(window, wxGrid)) {
    for (int row = 0; row < grid->GetNumberRows(); ++row)
      for (int column = 0; column < grid->GetNumberCols(); ++column)
        line += " |" + S(grid->GetCellValue(row, column)) + " " + Colour(grid->GetCellBackgroundColour(row, column));
  } else if (auto* choice = wxDynamicCast(window, wxChoice)) {
    for (unsigned entry = 0; entry < choice->GetCount(); ++entry) line += " |" + S(choice->GetString(entry));
    line += " selected " + std::to_string(choice->GetSelection());
  }
  // Stands outside the chain because wxTextEntry is a mix-in base, not a window class. A control
  // can match it as well as a branch above, and then both parts are recorded.
  if (auto* entry = dynamic_cast<wxTextEntry*>(window)) line += " text '" + S(entry->GetValue()) + "'";
  return line;
}

// Goes depth first, each parent before its children, so an unchanged window tree gives the same
// lines in the same order. A window that is added or removed shows up as a difference too.
void CollectShown(wxWindow* window, std::vector<std::string>& lines) {
  lines.push_back(Shown(window));
  for (wxWindow* child : window->GetChildren()) CollectShown(child, lines);
}

// Everything the tab shows, window by window, after its update-UI handlers ran.
std::vector<std::string> WhatTheTabShows(wxWindow* tab) {
  // These handlers normally run in idle time. Running them here keeps the snapshot from depending
  // on whether an idle moment has come, as they can change what is enabled or shown.
  tab->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  std::vector<std::string> lines;
  CollectShown(tab, lines);
  return lines;
}

// One code of each kind, so that both lists have something to lose when the vehicle changes.
ObdTroubleCodesEvent StoredAndPendingCodes() {
  ObdTroubleCodesEvent codes;
  codes.AddStoredTroubleCode({"P0301", "Cylinder 1 misfire detected", 0x7E8});
  codes.AddPendingTroubleCode({"P0420", "Catalyst system efficiency below threshold (bank 1)", 0x7E8});
  return codes;
}

ObdDtcExtraInfoEvent MilOn() {
  ObdDtcExtraInfoEvent info;
  info.SetMilOn(true);
  info.SetMilOnRead(true);
  return info;
}

// With false the event holds no values, as when the vehicle has no frame stored. The tab must show
// that differently from its state before any read.
ObdFreezeFrameDataEvent FreezeFrame(bool stored) {
  ObdFreezeFrameDataEvent frame;
  if (stored) {
    frame.AddValue(Number("SAE.RPM", 1500, 1500));
    frame.AddValue(Number("SAE.VSS", 31, 50));
  }
  return frame;
}

ObdiiMonitorStatus Monitors() {
  // The monitors take the three states in turn: 0 is complete, 1 incomplete, 2 not supported, 3
  // complete again.
  ObdiiMonitorStatus status{};
  for (uint32_t i = 0; i < OBDII_MONITOR_COUNT; ++i)
    status.state[i] = int32_t(i % 3 == 0 ? OBDII_MONITOR_COMPLETE : i % 3 == 1 ? OBDII_MONITOR_INCOMPLETE
                                                                               : OBDII_MONITOR_NOT_SUPPORTED);
  return status;
}

// Bank 1 Sensor 1 present with two tests, Bank 2 Sensor 1 present without
// any, closed loop.
ObdOxygenSensorResultsEvent OxygenSensors() {
  ObdiiOxygenSensorConfiguration info{};
  info.sensorPresent[0] = 1;
  // Four places belong to a bank, so index 4 is the first sensor of the second bank.
  info.sensorPresent[4] = 1;
  info.fuelSystem1Status = 2;
  OxygenSensorResultSet results{};
  results[0].anyResult = 1;
  results[0].test[0] = {1, 0.45, 0.0, 1.275};
  results[0].test[5] = {1, 0.12, 0.0, 0.0};
  return ObdOxygenSensorResultsEvent(info, results);
}

// Every pressure and sensor id read: coloured tyres.
ObdPidScanByDataIdResultEvent Tyres() {
  // Three parallel arrays: the entries at one index belong together, so each pass of the loop adds
  // to all of them.
  ObdPidValueArray values;
  wxArrayString ids;
  YArrayBool read;
  const wxArrayString all = GetTireDataIds();
  for (size_t i = 0; i < all.size(); ++i) {
    // The first five ids get pressures falling by one, 35 down to 31, each with its value in kPa
    // beside it: 35 psi is about 241.3 kPa. The remaining ids get a sensor id as text.
    values.Add(i < 5 ? Number("P", 35.0 - double(i), (35.0 - double(i)) * 6.894757) : Text("ID", "0A1B2C01", "0A1B2C01"));
    ids.Add(all[i]);
    read.Add(true);
  }
  return ObdPidScanByDataIdResultEvent(values, ids, read);
}

// Hides the tab's own type behind two functions, so a single loop can run tabs of different
// classes.
struct TabCase {
  std::string name;
  std::function<VexdralChildFrame*(TabInParent&, DiagnosticTabShell&)> open;
  std::function<void(VexdralChildFrame&)> fillAsAfterARead;
};

template <typename Tab>
TabCase Case(const std::string& name, std::function<void(Tab&)> fill) {
  // The lambdas copy name and fill, because the cases outlive this call. The cast to Tab in the
  // second one holds because the first one opens exactly that class; a case's two functions must
  // stay together.
  return {name,
          [name](TabInParent& window, DiagnosticTabShell& shell) -> VexdralChildFrame* {
            return window.Open<Tab>("Vehicle change test", wxSize(900, 700), wxID_ANY, name, wxSize(400, 300), shell);
          },
          [fill](VexdralChildFrame& tab) { fill(static_cast<Tab&>(tab)); }};
}

const std::vector<TabCase>& Cases() {
  // Built on the first call and kept. The freeze frame tab is in twice, since a stored frame and
  // the answer that none is stored each leave something to clear. A new diagnostic tab is covered
  // once it has an entry here.
  static const std::vector<TabCase> cases = {
      Case<TroubleCodeFrame>("Trouble Codes",
                             [](TroubleCodeFrame& tab) {
                               tab.UpdateTroubleCodes(StoredAndPendingCodes());
                               tab.SetExtraInfo(MilOn());
                             }),
      Case<FreezeFrameDataFrame>("Freeze Frame Data",
                                 [](FreezeFrameDataFrame& tab) { tab.UpdateFreezeFrameData(FreezeFrame(true)); }),
      Case<FreezeFrameDataFrame>("Freeze Frame Data, none stored",
                                 [](FreezeFrameDataFrame& tab) { tab.UpdateFreezeFrameData(FreezeFrame(false)); }),
      Case<MonitorStatusFrame>("Monitor Status", [](MonitorStatusFrame& tab) { tab.UpdateMonitorStatus(Monitors()); }),
      Case<OxygenSensorsFrame>("Oxygen Sensors",
                               [](OxygenSensorsFrame& tab) { tab.OnOxygenSensorResults(OxygenSensors()); }),
      Case<TireManagementFrame>("Tire Management", [](TireManagementFrame& tab) { tab.TakeScanResult(Tyres()); }),
  };
  return cases;
}

bool StartGui() {
  if (!StartGuiForTests()) return false;
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  return true;
}

TEST(VehicleChangeTest, EveryDiagnosticTabShowsWhatItShowsBeforeAnyRead) {
  if (!StartGui()) GTEST_SKIP() << "no display";
  for (const TabCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    // Fresh for each case, so posts from one tab cannot count against the next. The shell comes
    // before the window so that it is destroyed after it.
    DiagnosticTabShell shell;
    TabInParent window;
    VexdralChildFrame* tab = c.open(window, shell);
    window.Show();
    // Taken after the window is shown and before the fill, as the state that the end of the case
    // must match.
    const std::vector<std::string> beforeAnyRead = WhatTheTabShows(tab);
    c.fillAsAfterARead(*tab);
    PumpGui();
    // Guards the check below: if the fill changed nothing, the two snapshots would be equal
    // without the tab clearing anything.
    EXPECT_NE(WhatTheTabShows(tab), beforeAnyRead) << "the read shows something";
    tab->OnOtherVehicleSelected();
    PumpGui();
    EXPECT_EQ(WhatTheTabShows(tab), beforeAnyRead);
    // The fill hands its data straight to the tab, so an empty list here covers the whole case,
    // from opening the tab to the change of vehicle.
    EXPECT_TRUE(shell.posted.empty()) << "nothing is read from the new vehicle unasked";
    window.Close();
  }
}

}  // namespace
