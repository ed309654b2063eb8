// A person chooses what to log in the PID Config tab, from an empty home
// folder: a new vehicle, connected to the simulated vehicle at start-up;
// the tab lists the vehicle's supported PIDs with their counts; vehicle
// speed is found by searching, logged, shown in metric units and given
// priority 2; the PIDs are validated aggressively; three seconds are
// recorded; and the configuration, saved and opened again, keeps the
// speed's units and priority.
#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/radiobut.h>
#include <wx/checkbox.h>
#include <wx/button.h>
#include <wx/htmllbox.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ProgramWalk.h"
#include "app/config/ConfigurationDocument.h"
#include "app/config/PidSelection.h"
#include "app/events/VexdralEvents.h"
#include "app/logging/LogFileController.h"
#include "app/logging/LogFileDocument.h"
#include "app/base/CommandIds.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "app/worker/Obd2Thread.h"
#include "tests/app/WindowShot.h"
#include "tests/support/Keyboard.h"
#include "ui/parameters/PidConfigCheckedListCtrl.h"
#include "ui/parameters/PidConfigFrame.h"
#include "ui/parameters/ValidatePidsDialog.h"
#include "ui/parameters/YWSearchControl.h"
#include "ui/parameters/YWSearchControlPopup.h"
#include "tests/support/ProgramObjects.h"

namespace {

PidInfoRecord Record(const char* id) {
  PidInfoRecord record;
  GetPidSelection()->FindPidInfo(id, record);
  return record;
}

class PidConfigWalkTest : public ProgramWalkTest {
 protected:
  PidConfigFrame* Tab() { return dynamic_cast<PidConfigFrame*>(Frame()->GetToolWindow(ToolWindowKind::PidConfig)); }
  std::vector<std::string> ListedIds() {
    std::vector<std::string> ids;
    for (size_t row = 0; row < Tab()->GetModel().GetRowCount(); ++row)
      ids.push_back(Tab()->GetModel().GetRowId(row).utf8_string());
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  void Press(int id) {
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(Tab()->FindWindow(id));
    Tab()->FindWindow(id)->GetEventHandler()->ProcessEvent(click);
  }
  // The worker's answer to the tab's commands is a new PID list.
  bool UntilSpeedIs(uint32_t unitSystem, uint32_t priority) {
    return RunProgramUntil([&] {
      const PidInfoRecord vss = Record("SAE.VSS");
      return vss.unitSystem == unitSystem && vss.priority == priority;
    });
  }

  EventCounter notifications;
};

TEST_F(PidConfigWalkTest, FindLogConvertPrioritiseValidateRecordAndKeep) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  SetSimulatedVehicle("bus=can11; delay=0");
  ASSERT_TRUE(StartConnected(NewVehicleAndConnectSteps()));
  ASSERT_NE(Tab(), nullptr);
  Frame()->ShowChildFrame(Tab());
  RunProgramFor(std::chrono::milliseconds(300));

  // The supported PIDs, with their counts.
  const std::vector<std::string> supported = SupportedPidIds();
  EXPECT_EQ(ListedIds(), supported);
  wxStatusBar* counts = Tab()->GetCountsBar();
  EXPECT_EQ(counts->GetStatusText(0), wxString::Format("Visible PIDs: %zu", supported.size()));
  EXPECT_EQ(counts->GetStatusText(2), wxString::Format("Total Supported PIDs: %zu", supported.size()));
  EXPECT_TRUE(counts->GetStatusText(1).StartsWith("Total PIDs: "));
  KeepScreenshot(GrabWindow(Frame()), "pid_config_walk_listed");

  // "vehicle speed", Enter: the speed's row is selected and has the focus.
  YWSearchControl* search = Tab()->GetSearchControl();
  search->SetFocus();
  search->SetValue("vehicle speed");
  ASSERT_EQ(search->GetPopup()->GetRowCount(), 1u);
  EXPECT_TRUE(search->GetPopup()->GetRowText(0).StartsWith("SAE.VSS: "));
  KeepScreenshot(GrabWindow(search->GetPopup()->GetList()), "pid_config_walk_search");
  wxKeyEvent enter(wxEVT_CHAR);
  enter.m_keyCode = WXK_RETURN;
  enter.SetEventObject(search);
  search->GetEventHandler()->ProcessEvent(enter);
  wxListCtrl* list = Tab()->GetList();
  const long row = Tab()->GetModel().FindRow("SAE.VSS");
  ASSERT_GE(row, 0);
  EXPECT_EQ(Tab()->GetSelectedRows(), std::vector<long>{row});
  EXPECT_EQ(list->GetItemState(row, wxLIST_STATE_FOCUSED), wxLIST_STATE_FOCUSED);
  EXPECT_TRUE(HasFocusIn(list));

  // A new configuration logs the speed already: Left stops, Space starts it.
  ASSERT_TRUE(GetPidSelection()->IsPidSelected("SAE.VSS"));
  TypeKeys(list, {WXK_LEFT});
  EXPECT_FALSE(GetPidSelection()->IsPidSelected("SAE.VSS"));
  TypeKeys(list, {WXK_SPACE});
  EXPECT_TRUE(GetPidSelection()->IsPidSelected("SAE.VSS"));
  EXPECT_EQ(Tab()->GetItemImage(row, 0), PidConfigList::kSelectedSupported);

  Press(PidConfigFrame::kMetricId);
  ASSERT_TRUE(UntilSpeedIs(1, Record("SAE.VSS").priority));
  {
    std::unique_ptr<wxMenu> menu(Tab()->BuildItemMenu());
    EXPECT_TRUE(menu->IsChecked(PidConfigFrame::kMenuMetricId));
    EXPECT_FALSE(menu->IsChecked(PidConfigFrame::kMenuEnglishId));
  }
  // The item menu's "Priority &2", as its choice reaches the tab.
  wxCommandEvent priority2(wxEVT_MENU, PidConfigFrame::kMenuPriority2Id);
  Tab()->GetEventHandler()->ProcessEvent(priority2);
  ASSERT_TRUE(UntilSpeedIs(1, 2));
  EXPECT_EQ(Tab()->GetItemText(Tab()->GetModel().FindRow("SAE.VSS"), PidConfigList::kUnitsColumn),
            "km/h  (mph,km/h)");
  EXPECT_EQ(Tab()->GetItemText(Tab()->GetModel().FindRow("SAE.VSS"), PidConfigList::kPriorityColumn), "2");
  EXPECT_TRUE(Frame()->GetConfigurationDocument()->IsModified());

  // Validate, aggressively: the status dialog runs and a new list arrives.
  {
    const int statusBefore = notifications.Count(EVT_STATUS_UPDATE);
    const int listsBefore = notifications.Count(EVT_OBD_PID_LIST);
    const int validationsBefore = notifications.Count(EVT_OBD_PID_VALIDATION_DONE);
    PersonAtScreen person({{"Validate Parameters", wxID_NONE, [](wxDialog& dialog) {
                              KeepScreenshot(GrabWindow(&dialog), "pid_config_walk_validate");
                              static_cast<ValidatePidsDialog&>(dialog).GetScanType()->SetSelection(1);
                              PressButton(&dialog, wxID_OK);
                            }}});
    Press(PidConfigFrame::kValidateId);
    EXPECT_EQ(person.Seen(), std::vector<std::string>{"Validate Parameters"});
    ASSERT_TRUE(RunProgramUntil([&] { return notifications.Count(EVT_OBD_PID_VALIDATION_DONE) > validationsBefore; },
                                std::chrono::seconds(300)));
    ASSERT_TRUE(RunProgramUntil([&] { return notifications.Count(EVT_OBD_PID_LIST) > listsBefore; }));
    EXPECT_GT(notifications.Count(EVT_STATUS_UPDATE), statusBefore);
    RunProgramUntil([&] { return MenuItemEnabled(ID_RECORD) && Frame()->IsEnabled() && NoTaskRuns(); });
  }
  EXPECT_EQ(ListedIds(), SupportedPidIds());
  EXPECT_EQ(Record("SAE.VSS").unitSystem, 1u);

  // Three seconds recorded: the log holds the speed, shown in km/h.
  Command(ID_RECORD);
  ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsRecording(); }));
  RunProgramFor(std::chrono::seconds(3));
  ASSERT_TRUE(RecordUntilTheLogHoldsMoreThan(0));
  Command(ID_STOP);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
  LogFileDocument& log = Frame()->GetLogFileController()->GetDocument();
  ASSERT_GT(log.GetFrameCount(), 0u);
  EXPECT_TRUE(log.HasPidInfo("SAE.VSS"));
  PidValue speed;
  EXPECT_TRUE(log.GetFrameValue(log.GetFrameCount() - 1, "SAE.VSS", speed));
  LogPidInfo described;
  ASSERT_TRUE(log.GetPidInfo("SAE.VSS", described));
  EXPECT_STREQ(described.metricUnits.c_str(), "km/h");
  EXPECT_EQ(Record("SAE.VSS").unitSystem, 1u);

  // Saved, changed back, and opened again: metric with priority 2.
  const std::string path = Home() + "/speed.cfg";
  // What Save Configuration As does once its file dialog has the path.
  ASSERT_TRUE(Frame()->GetConfigurationDocument()->Save(path));
  ASSERT_FALSE(Frame()->GetConfigurationDocument()->IsModified());
  Tab()->GetList()->SetItemState(Tab()->GetModel().FindRow("SAE.VSS"), wxLIST_STATE_SELECTED,
                                 wxLIST_STATE_SELECTED);
  Press(PidConfigFrame::kEnglishId);
  // Each action sends the record as the last PID list gave it: the next one
  // waits for the list that carries this one's change.
  ASSERT_TRUE(UntilSpeedIs(0, 2));
  wxCommandEvent priority1(wxEVT_MENU, PidConfigFrame::kMenuPriority1Id);
  Tab()->GetEventHandler()->ProcessEvent(priority1);
  ASSERT_TRUE(UntilSpeedIs(0, 1)) << Record("SAE.VSS").unitSystem << " " << Record("SAE.VSS").priority << " rows "
                                  << Tab()->GetSelectedRows().size();
  {
    PersonAtScreen person({{"Do you want to save", wxID_NO}});
    ASSERT_TRUE(Frame()->GetConfigurationDocument()->Open(path));
  }
  ASSERT_TRUE(UntilSpeedIs(1, 2));
  EXPECT_TRUE(GetPidSelection()->IsPidSelected("SAE.VSS"));
  RunProgramFor(std::chrono::milliseconds(300));
  KeepScreenshot(GrabWindow(Frame()), "pid_config_walk_reopened");

  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

// A small main window (700 x 480) with the tab open: every control keeps at
// least the room it needs (a toolkit critical ends the walk) and none is
// cut off.
TEST_F(PidConfigWalkTest, TheTabLaysOutInASmallWindow) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  {
    PersonAtScreen person(NoVehicleSteps());
    ASSERT_TRUE(StartProgram());
  }
  ASSERT_NE(Tab(), nullptr);
  Frame()->Maximize(false);
  Frame()->ShowChildFrame(Tab());
  RunProgramFor(std::chrono::milliseconds(300));
  Frame()->SetSize(wxSize(700, 480));
  RunProgramUntil([&] { return Frame()->GetSize() == wxSize(700, 480); });
  ASSERT_EQ(Frame()->GetSize(), wxSize(700, 480));
  // Every button, label and scope button has the width and height it needs;
  // what the tab cannot show at once it scrolls to.
  std::function<void(wxWindow*)> check = [&](wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
      if (dynamic_cast<wxButton*>(child) || dynamic_cast<wxCheckBox*>(child) || dynamic_cast<wxRadioButton*>(child) ||
          dynamic_cast<wxStaticText*>(child)) {
        EXPECT_GE(child->GetSize().x, child->GetBestSize().x) << child->GetLabel();
        EXPECT_GE(child->GetSize().y, child->GetBestSize().y) << child->GetLabel();
      }
      check(child);
    }
  };
  check(Tab());
  auto* scope = dynamic_cast<wxRadioButton*>(Tab()->FindWindow(PidConfigFrame::kSearchShownId));
  ASSERT_NE(scope, nullptr);
  wxWindow* page = scope->GetParent()->GetParent();
  EXPECT_GE(page->GetVirtualSize().x, scope->GetParent()->GetRect().GetRight()) << "the search group scrolls into view";
  KeepScreenshot(GrabScreen().GetSubImage(Frame()->GetScreenRect()), "pid_config_walk_small_window");

  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
