// A person whose vehicle has its owner and weight in the vehicle database
// (as the vehicle's settings and its Owner Info tab keep them) records from
// the Simulated Vehicle with owner data saved into logs, and reads them back
// in Log File Properties, also for a vehicle just made in the vehicle
// manager; and a recording whose oxygen sensor 2 reports no fuel trim ($FF)
// keeps that PID in its frames, the data view and the properties without a
// value.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/html/htmlwin.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <chrono>

#include "ProgramWalk.h"
#include "app/config/AppSettings.h"
#include "app/config/PidSelection.h"
#include "app/config/PreferencesDialog.h"
#include "app/logging/LogFileController.h"
#include "app/shell/VexdralApp.h"
#include "app/toolwindows/ToolWindowFactory.h"
#include "app/base/CommandIds.h"
#include "app/shell/VexdralFrame.h"
#include "app/worker/Obd2Thread.h"
#include "tarnvik/TarnvikDatabase.h"
#include "tests/app/WindowShot.h"
#include "ui/logging/DataViewFrame.h"
#include "ui/logging/DataViewRules.h"
#include "ui/logging/LogFilePropertiesDialog.h"
#include "ui/vehicle/OwnerInfoFrame.h"
#include "tests/support/ProgramObjects.h"

namespace {

using namespace std::chrono_literals;

class LogPropertiesWalkTest : public ProgramWalkTest {};

// The text a page of the properties dialog shows.
wxString PageText(wxDialog& dialog, int id) {
  auto* page = dynamic_cast<wxHtmlWindow*>(dialog.FindWindow(id));
  return page ? page->ToText() : wxString();
}

TEST_F(LogPropertiesWalkTest, ARecordingCarriesTheVehiclesOwnerAndWeight) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  AddVehicleBeforeStart([](AppSettings& settings) {
    TarnvikDatabase database;
    ASSERT_EQ(database.Open(YString(settings.GetVehicleDatabasePath().utf8_str().data()), 0,
                            settings.GetVehicleDatabasePassPhrase().utf8_str().data()),
              0u);
    const uint32_t key = uint32_t(settings.GetLastSelectedVehicleKey());
    ASSERT_EQ(database.SetOwnerName(key, "Ada Lovelace"), 0u);
    ASSERT_EQ(database.SetOwnerPhone(key, "555-0100"), 0u);
    ASSERT_EQ(database.SetWeightPounds(key, 3500), 0u);
    settings.SetSaveOwnerInfo(true);
  });
  SetSimulatedVehicle("bus=can11; delay=0");
  ASSERT_TRUE(StartConnected());
  Command(ID_RECORD);
  ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsRecording(); }));
  RunProgramFor(1s);
  Command(ID_STOP);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));

  wxString vehicle, owner;
  {
    PersonAtScreen person({{"Log File Properties", wxID_NONE, [&](wxDialog& dialog) {
                              vehicle = PageText(dialog, LogFilePropertiesDialog::kVehicleHtmlId);
                              owner = PageText(dialog, LogFilePropertiesDialog::kOwnerHtmlId);
                              KeepScreenshot(GrabWindow(&dialog), "log_properties_walk_frames");
                              PressButton(&dialog, wxID_CANCEL);
                            }}});
    Command(ID_LOG_PROPERTIES);
    EXPECT_EQ(person.Seen(), std::vector<std::string>{"Log File Properties"});
  }
  EXPECT_NE(vehicle.Find("Pounds: 3500 Kilograms: 1587"), wxNOT_FOUND) << vehicle;
  EXPECT_NE(owner.Find("Ada Lovelace"), wxNOT_FOUND) << owner;
  EXPECT_NE(owner.Find("555-0100"), wxNOT_FOUND) << owner;
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

// The person's own road: a new vehicle made in the vehicle manager with its
// owner, owner data saved into logs ticked in Preferences, a recording: its
// properties show the owner the Owner Info tab shows.
TEST_F(LogPropertiesWalkTest, ANewVehiclesOwnerIsTheOwnerOfItsRecording) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  SetSimulatedVehicle("bus=can11; delay=0");
  ASSERT_TRUE(StartConnected(NewVehicleAndConnectSteps({"2008", "Toyota", "Corolla", "Sedan", "Test Owner", ""})));
  auto* ownerTab = dynamic_cast<OwnerInfoFrame*>(Frame()->GetToolWindow(ToolWindowKind::OwnerInfo));
  ASSERT_NE(ownerTab, nullptr);
  EXPECT_EQ(ownerTab->GetText(OwnerInfoFrame::kName)->GetValue(), "Test Owner");
  {
    PersonAtScreen person({{"Preferences", wxID_NONE, [](wxDialog& dialog) {
                              auto* saveOwner =
                                  dynamic_cast<wxCheckBox*>(dialog.FindWindow(PreferencesDialog::ID_SAVE_OWNER_INFO));
                              ASSERT_NE(saveOwner, nullptr);
                              saveOwner->SetValue(true);
                              PressButton(&dialog, wxID_OK);
                            }}});
    Command(ID_PREFERENCES);
    EXPECT_EQ(person.Seen().size(), 1u);
  }
  Command(ID_RECORD);
  ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsRecording(); }));
  RunProgramUntil([&] { return Frame()->GetLogFileController()->GetDocument().GetFrameCount() > 0; });
  Command(ID_STOP);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));

  wxString owner;
  {
    PersonAtScreen person({{"Log File Properties", wxID_NONE, [&](wxDialog& dialog) {
                              owner = PageText(dialog, LogFilePropertiesDialog::kOwnerHtmlId);
                              // Its page in front, for the screenshot.
                              auto* pages =
                                  dynamic_cast<wxNotebook*>(dialog.FindWindow(LogFilePropertiesDialog::kNotebookId));
                              if (pages) pages->SetSelection(2);
                              RunProgramFor(300ms);
                              KeepScreenshot(GrabWindow(&dialog), "log_properties_walk_new_vehicle_owner");
                              PressButton(&dialog, wxID_CANCEL);
                            }}});
    Command(ID_LOG_PROPERTIES);
  }
  EXPECT_NE(owner.Find("Test Owner"), wxNOT_FOUND) << owner;
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

TEST_F(LogPropertiesWalkTest, ASensorWithoutAValueKeepsItsPlaceWithoutOne) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  AddVehicleBeforeStart();
  SetSimulatedVehicle("bus=can11; delay=0");
  ASSERT_TRUE(StartConnected());
  // Ticked as PID Config's Check ticks it, before the recording starts.
  GetPidSelection()->SelectPid("SAE.SHRTFT12");
  auto* view = dynamic_cast<DataViewFrame*>(Frame()->GetToolWindow(ToolWindowKind::DataView));
  ASSERT_NE(view, nullptr);
  Command(ID_RECORD);
  ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsRecording(); }));
  // In front while recording: no prompt to start logging.
  Frame()->ShowChildFrame(view);
  RunProgramFor(2s);
  Command(ID_STOP);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
  RunProgramFor(300ms);

  LogFileDocument& log = Frame()->GetLogFileController()->GetDocument();
  PidValue trim;
  ASSERT_TRUE(log.GetFrameValue(0, "SAE.SHRTFT12", trim)) << "the first frame scans every PID";
  EXPECT_EQ(trim.valueType, PID_VALUE_TYPE_NONE);
  wxGrid* grid = view->GetGrid();
  int row = 0;
  while (row < grid->GetNumberRows() && grid->GetCellValue(row, kPidColumn) != "SAE.SHRTFT12") ++row;
  ASSERT_LT(row, grid->GetNumberRows()) << "the data view keeps its row";
  EXPECT_EQ(grid->GetCellValue(row, kValueColumn), "-");
  KeepScreenshot(GrabWindow(Frame()), "log_properties_walk_no_value_data_view");

  wxString count, shown;
  {
    PersonAtScreen person({{"Log File Properties", wxID_NONE, [&](wxDialog& dialog) {
                              auto* list = dynamic_cast<wxListCtrl*>(
                                  dialog.FindWindow(LogFilePropertiesDialog::kFrameListId));
                              for (long item = 0; list && item < list->GetItemCount(); ++item) {
                                if (list->GetItemText(item, 0) == "Parameter Count") count = list->GetItemText(item, 1);
                                if (list->GetItemText(item, 0) == "SAE.SHRTFT12") shown = list->GetItemText(item, 1);
                              }
                              PressButton(&dialog, wxID_CANCEL);
                            }}});
    Command(ID_LOG_PROPERTIES);
  }
  EXPECT_EQ(count, wxString::Format("%u", log.GetFrameValueCount(0)));
  EXPECT_EQ(shown, "-");
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
