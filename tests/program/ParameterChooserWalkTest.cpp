// A person picks a parameter for a dashboard item, from an empty home
// folder: a new vehicle, connected to the simulated vehicle at start-up;
// once its PIDs are known, the parameter chooser opens as a settings dialog
// opens it, lists the vehicle's supported PIDs, finds "engine rpm" and
// returns its unique id.
#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/htmllbox.h>
#include <wx/menu.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ProgramWalk.h"
#include "app/config/PidSelection.h"
#include "app/shell/LoggingCommandIds.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "app/worker/Obd2Thread.h"
#include "tests/app/WindowShot.h"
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
    SelectParameterDialog dialog(Frame(), wxID_ANY, "Select Parameter", wxDefaultPosition, wxDefaultSize,
                                 wxCAPTION | wxSYSTEM_MENU);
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

}  // namespace
