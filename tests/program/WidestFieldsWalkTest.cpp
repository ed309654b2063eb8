// Windows whose fields are as wide as their widest text, walked on a
// desktop: the designer's XY window and list editors with their widest
// texts typed, the main window's profile window while the views update, the
// dyno tab with its widest figures typed, and Log File Properties of a log
// saved deep in the home folder. Every field shows its text whole once on
// screen; screenshots of the screen are kept.
#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "GaugeDesignSteps.h"
#include "ProgramWalk.h"
#include "app/base/CommandIds.h"
#include "app/base/ToolWindowKind.h"
#include "app/logging/LogFileController.h"
#include "app/logging/LogFileControllerHost.h"
#include "app/shell/VexdralFrame.h"
#include "app/status/ProfileWindow.h"
#include "app/worker/Obd2Thread.h"
#include "tests/app/TextFieldChecks.h"
#include "tests/app/WindowShot.h"
#include "tests/support/Keyboard.h"
#include "tests/support/MainWindowPieces.h"
#include "tests/support/ProgramObjects.h"
#include "ui/logging/LogFilePropertiesDialog.h"
#include "ui/performance/DynoFrame.h"

namespace {

class WidestFieldsWalkTest : public DesktopWalkTest {
 protected:
  void TearDown() override {
    SetLogFileDialogAnswerForTesting({});
    DesktopWalkTest::TearDown();
  }
};

TEST_F(WidestFieldsWalkTest, TheDesignersFieldsShowTheirWidestTextsWholeOnDesktop) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  ASSERT_TRUE(StartWithoutVehicle());
  TypeTheWidestTextsIntoTheDesignersFields();
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

// The profile window shown with its menu command, while the connected
// vehicle's values update the views: its captions and the figures it shows
// read whole.
TEST_F(WidestFieldsWalkTest, TheProfileWindowShowsItsCaptionsAndFiguresWholeOnDesktop) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  AddVehicleBeforeStart();
  ASSERT_TRUE(StartConnected());
  Command(ID_MONITOR);
  ProfileWindow* profile = MainProfileWindow(Frame());
  ASSERT_NE(nullptr, profile);
  Command(ID_PROFILE_WINDOW);
  ASSERT_TRUE(RunProgramUntil([&] { return profile->IsShownOnScreen(); }));
  // A second with frames in it: the actual rate shows a figure too.
  auto* actual = dynamic_cast<wxTextCtrl*>(profile->FindWindow(10264));
  ASSERT_NE(nullptr, actual);
  ASSERT_TRUE(RunProgramUntil([&] { return std::atof(actual->GetValue().utf8_string().c_str()) > 0; }))
      << actual->GetValue().utf8_string();
  for (int id : {10094, 10000, 10001, 10247, 10248, 10264}) {
    auto* field = dynamic_cast<wxTextCtrl*>(profile->FindWindow(id));
    ASSERT_NE(nullptr, field) << id;
    EXPECT_EQ("", CutFieldText(field)) << field->GetValue().utf8_string();
  }
  EXPECT_TRUE(KeepScreenshot(GrabScreen(), "widest_fields_profile_window"));
  Command(ID_PROFILE_WINDOW);
  EXPECT_FALSE(profile->IsShown());
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

// The dyno tab opened from the main window, the widest figure a person
// gives each field typed at a person's pace (a final drive ratio from a gear
// set, "3.54167", was cut): each field, the computed tire diameter too,
// shows its figure whole.
TEST_F(WidestFieldsWalkTest, TheDynoTabsFieldsShowTheirWidestFiguresWholeOnDesktop) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  ASSERT_TRUE(StartWithoutVehicle());
  Frame()->ShowToolWindow(ToolWindowKind::Dyno);
  auto* tab = dynamic_cast<DynoFrame*>(Frame()->GetToolWindow(ToolWindowKind::Dyno));
  ASSERT_NE(nullptr, tab);
  ASSERT_TRUE(RunProgramUntil([tab] { return tab->IsShownOnScreen(); }));
  const std::pair<wxWindowID, const char*> figures[] = {{DynoFrame::kWidthId, "335"},
                                                        {DynoFrame::kRatioId, "45"},
                                                        {DynoFrame::kRimId, "22.5"},
                                                        {DynoFrame::kFinalDriveId, "3.54167"},
                                                        {DynoFrame::kWeightId, "10000"}};
  for (const auto& [id, figure] : figures) {
    auto* field = dynamic_cast<wxTextCtrl*>(tab->FindWindow(id));
    ASSERT_NE(nullptr, field) << id;
    field->SelectAll();
    ASSERT_NO_FATAL_FAILURE(TypeKeys(field, std::vector<int>(figure, figure + std::strlen(figure))));
    EXPECT_EQ(figure, field->GetValue().utf8_string());
  }
  auto* diameter = dynamic_cast<wxTextCtrl*>(tab->FindWindow(DynoFrame::kTireDiameterId));
  ASSERT_NE(nullptr, diameter);
  EXPECT_EQ("34.370", diameter->GetValue().utf8_string());
  for (const auto& [id, figure] : figures) EXPECT_EQ("", CutFieldText(tab->FindWindow(id))) << figure;
  EXPECT_EQ("", CutFieldText(diameter)) << "tire diameter";
  EXPECT_TRUE(KeepScreenshot(GrabScreen(), "widest_fields_dyno_tab"));
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

// A short recording saved to a file deep in the home folder: Log File
// Properties shows the file's whole path, its extension too.
TEST_F(WidestFieldsWalkTest, LogFilePropertiesShowsTheWholePathOnDesktop) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  AddVehicleBeforeStart();
  SetSimulatedVehicle("bus=can11; delay=0");
  ASSERT_TRUE(StartConnected());
  Command(ID_RECORD);
  ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsRecording(); }));
  LogFileController& log = *Frame()->GetLogFileController();
  ASSERT_TRUE(RunProgramUntil([&] { return log.GetDocument().GetFrameCount() > 0; }));
  Command(ID_STOP);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
  const std::string folder = Home() + "/Documents/vehicles/2020 Simulated Vehicle/logs from the summer";
  std::filesystem::create_directories(folder);
  const wxString path = wxString::FromUTF8(folder + "/drive1.lgf");
  SetLogFileDialogAnswerForTesting([&](bool, const wxString&, const wxString&, wxString& chosen) {
    chosen = path;
    return int(wxID_OK);
  });
  {
    PersonAtScreen person({{"Save Log File", wxID_NO}});
    Command(ID_SAVE_LOG_FILE_AS);
  }
  ASSERT_EQ(path, log.GetFileName());
  {
    PersonAtScreen person({{"Log File Properties", wxID_NONE, [&](wxDialog& dialog) {
                              auto* field = dynamic_cast<LogFilePropertiesDialog&>(dialog).GetFileNameText();
                              EXPECT_EQ(path, field->GetValue());
                              // The dialog laid out again once its field knows its margins.
                              EXPECT_TRUE(RunProgramUntil([&] {
                                return field->IsShownOnScreen() && field->GetSize().x >= field->GetMinSize().x;
                              }));
                              EXPECT_EQ("", CutFieldText(field));
                              EXPECT_TRUE(KeepScreenshot(GrabScreen(), "widest_fields_log_file_properties"));
                              PressButton(&dialog, wxID_CANCEL);
                            }}});
    Command(ID_LOG_PROPERTIES);
    EXPECT_EQ(person.Seen(), std::vector<std::string>{"Log File Properties"});
  }
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
