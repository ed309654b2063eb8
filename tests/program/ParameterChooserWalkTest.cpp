// A person picks a parameter for a dashboard item, from an empty home
// folder: a new vehicle, connected to the simulated vehicle at start-up;
// once its PIDs are known, the parameter chooser opens as a settings dialog
// opens it, lists the vehicle's supported PIDs, finds "engine rpm" and
// returns its unique id.
#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/htmllbox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DashboardSteps.h"
#include "ProgramWalk.h"
#include "app/config/PidSelection.h"
#include "app/base/CommandIds.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "app/toolwindows/ShellContext.h"
#include "app/worker/Obd2Thread.h"
#include "tests/app/WindowShot.h"
#include "tests/support/Keyboard.h"
#include "tests/support/Mouse.h"
#include "ui/dashboard-settings/GaugeSettingsDialog.h"
#include "ui/parameters/SelectParameterDialog.h"
#include "ui/parameters/YWSearchControl.h"
#include "ui/parameters/YWSearchControlPopup.h"

namespace {

using ParameterChooserWalkTest = ProgramWalkTest;

TEST_F(ParameterChooserWalkTest, FindEngineRpmAndTakeIt) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  SetSimulatedVehicle("bus=can11; delay=0");
  {
    std::vector<std::string> seen;
    ASSERT_TRUE(StartConnected(NewVehicleAndConnectSteps(), &seen));
    EXPECT_EQ(CountContaining(seen, "Connected"), 1u);
  }
  const std::vector<std::string> supported = SupportedPidIds();
  ASSERT_NE(std::find(supported.begin(), supported.end(), "SAE.RPM"), supported.end());

  std::vector<std::string> listed;
  std::vector<std::string> rows;
  wxString chosen;
  int initial = 0;
  {
    // As a settings dialog opens it; it ends before the program does.
    SelectParameterDialog dialog(Frame()->GetShell().GetPidSelection(), Frame(), wxID_ANY, "Select Parameter",
                                 wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU);
    dialog.CallAfter([&] {
      wxComboBox* list = dialog.GetParameterList();
      initial = list->GetSelection();
      for (unsigned i = 0; i < list->GetCount(); ++i)
        listed.push_back(list->GetString(i).BeforeFirst(':').utf8_string());
      YWSearchControl* search = dialog.GetSearchControl();
      search->SetFocus();
      search->SetValue("engine rpm");
      YWSearchControlPopup* popup = search->GetPopup();
      for (size_t i = 0; i < popup->GetRowCount(); ++i) rows.push_back(popup->GetRowText(i).utf8_string());
      KeepScreenshot(GrabWindow(popup->GetList()), "parameter_chooser_walk_search");
      wxKeyEvent enter(wxEVT_CHAR);
      enter.m_keyCode = WXK_RETURN;
      enter.SetEventObject(search);
      search->GetEventHandler()->ProcessEvent(enter);
      KeepScreenshot(GrabWindow(&dialog), "parameter_chooser_walk");
      PressButton(&dialog, wxID_OK);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    chosen = dialog.GetSelectedPid();
  }
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, supported);
  // Nothing is chosen for the person; and the simulated vehicle's device has
  // no Ulvoz pod, so its channels are not supported.
  EXPECT_EQ(initial, wxNOT_FOUND);
  for (const std::string& id : supported) EXPECT_NE(id.rfind("AUX.ULVOZ.", 0), 0u) << id;
  EXPECT_EQ(rows, std::vector<std::string>{"SAE.RPM: Engine RPM (rpm)"});
  EXPECT_EQ(chosen, "SAE.RPM");

  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

// The same under a window manager, from a gauge's settings as a person
// clicks and types through the X server: "SAE.RPM" typed at a person's
// pace into the search field, each key once the suggestions of the one
// before show, arrives whole with nothing selected; Escape closes the
// suggestions, a click on one takes it, and both dialogs still answer their
// OK buttons.
TEST_F(ParameterChooserWalkTest, TypeAndClickASuggestionFromGaugeSettingsOnDesktop) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  SetSimulatedVehicle("bus=can11; delay=0");
  AddVehicleBeforeStart();
  ASSERT_TRUE(StartConnected());
  DashboardFrame* tab = NewClassicDashboard(Frame(), "Gauges");
  ASSERT_NE(tab, nullptr);
  DashBoard* dashboard = tab->GetDashboard();
  ClickTool(tab, ID_DASHBOARD_ADD_GAUGE);
  ASSERT_EQ(dashboard->GetBoxCount(), 1);
  wxString typed, chosen, shownPid;
  long typedFrom = -1, typedTo = -1;
  {
    PersonAtScreen person(
        {{"Gauge Settings", wxID_NONE,
          [&](wxDialog& settings) {
            wxWindow* select = settings.FindWindow(GaugeSettingsDialog::ID_SELECT_PID);
            ASSERT_NE(select, nullptr);
            ClickWhereShown(select, ClientMiddle(select));
            shownPid = dynamic_cast<wxTextCtrl*>(settings.FindWindow(GaugeSettingsDialog::ID_PID))->GetValue();
            wxWindow* ok = settings.FindWindow(wxID_OK);
            ClickWhereShown(ok, ClientMiddle(ok));
            if (settings.IsModal()) settings.EndModal(wxID_ABORT);
          }},
         {"Select Parameter", wxID_NONE, [&](wxDialog& dialog) {
            auto& chooser = dynamic_cast<SelectParameterDialog&>(dialog);
            YWSearchControl* search = chooser.GetSearchControl();
            YWSearchControlPopup* popup = search->GetPopup();
            ClickWhereShown(search, ClientMiddle(search));
            TypeKeys(search, {'S', 'A', 'E', '.', 'R', 'P', 'M'});
            typed = search->GetValue();
            search->GetSelection(&typedFrom, &typedTo);
            EXPECT_TRUE(popup->IsShown());
            PumpGui();
            KeepScreenshot(GrabScreen().GetSubImage(search->GetScreenRect().Union(popup->GetScreenRect()).Inflate(8)),
                           "parameter_chooser_walk_typed");
            TypeKeys(search, {WXK_ESCAPE});
            EXPECT_FALSE(popup->IsShown());
            TypeKeys(search, {'S', 'A', 'E', '.', 'R', 'P', 'M'});
            ASSERT_TRUE(PumpUntil([&] { return popup->IsShown() && popup->GetRowCount() > 0; }));
            KeepScreenshot(GrabScreen(), "parameter_chooser_walk_desktop");
            wxHtmlListBox* rows = popup->GetList();
            const wxRect row = rows->GetItemRect(0);
            ClickWhereShown(rows, wxPoint(row.x + row.width / 2, row.y + row.height / 2));
            chosen = chooser.GetParameterList()->GetStringSelection();
            wxWindow* ok = chooser.FindWindow(wxID_OK);
            ClickWhereShown(ok, ClientMiddle(ok));
            if (chooser.IsModal()) chooser.EndModal(wxID_ABORT);
          }}});
    ClickBoxButton(dashboard->GetDashboardBox(0), &BoxFrameLayout::settings);
    EXPECT_EQ(person.Seen().size(), 2u);
  }
  EXPECT_EQ(typed, "SAE.RPM");
  EXPECT_EQ(typedFrom, 7);
  EXPECT_EQ(typedTo, 7);
  EXPECT_EQ(chosen, "SAE.RPM: Engine RPM (rpm)");
  EXPECT_EQ(shownPid, "SAE.RPM");
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
