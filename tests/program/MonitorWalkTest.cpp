// A person's session with a vehicle already in the list: start-up, the
// connect prompt answered OK, the lamps turn green, three seconds recorded,
// the log saved into the logs folder and played back, the program left.
#include <gtest/gtest.h>

#include <wx/menu.h>

#include <cmath>
#include <filesystem>

#include "ProgramWalk.h"
#include "app/worker/Obd2Thread.h"
#include "app/status/VexdralStatusBar.h"
#include "app/config/AppSettings.h"
#include "app/config/ConfigurationDocument.h"
#include "app/config/PidSelection.h"
#include "app/logging/LogFileController.h"
#include "app/logging/LogFileControllerHost.h"
#include "app/base/CommandIds.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/PlaybackController.h"
#include "app/shell/VexdralFrame.h"
#include "engine/logfile/LogFileV4.h"
#include "tests/app/StatusBarLamps.h"
#include "tests/app/WindowShot.h"
#include "tests/support/MainWindowPieces.h"
#include "tests/support/ProgramObjects.h"

namespace {

class MonitorWalkTest : public ProgramWalkTest {
 protected:
  void AddVehicle() { databasePath = AddVehicleBeforeStart(); }
  std::string databasePath;
};

TEST_F(MonitorWalkTest, ConnectRecordSaveAndExit) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  AddVehicle();
  SetSimulatedVehicle("bus=can11; delay=0");
  PersonAtScreen person(ConnectPromptSteps());
  ASSERT_TRUE(StartProgram());

  EXPECT_EQ(databasePath.rfind(Home() + "/.local/share/", 0), 0u) << databasePath;
  EXPECT_TRUE(std::filesystem::is_regular_file(databasePath));
  ConfigurationDocument* configuration = Frame()->GetConfigurationDocument();
  ASSERT_NE(configuration, nullptr);
  EXPECT_EQ(configuration->GetFileName(), "");
  ASSERT_NE(GetPidSelection(), nullptr);
  EXPECT_EQ(GetPidSelection()->GetSelectedPidList().GetCount(), 5u);

  ASSERT_TRUE(RunProgramUntil([&] { return MainStatusBar(Frame())->IsVehicleConnected(); }));
  EXPECT_TRUE(MainStatusBar(Frame())->IsInterfaceConnected());

  // Record waits for the vehicle's PIDs to be known; while they are detected
  // the window is busy and its lamps are drawn faded.
  ASSERT_TRUE(RunUntilConnectedAndReady());
  EXPECT_EQ(ShownLamps(MainStatusBar(Frame())), (std::vector<Lamp>{Lamp::Green, Lamp::Green}));
  KeepScreenshot(GrabWindow(MainStatusBar(Frame())), "walk_status_bar");
  EXPECT_EQ(CountContaining(person.Seen(), "Connected"), 1u);
  Command(ID_RECORD);
  ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsRecording(); }));
  // The status bar says what runs while it runs.
  const auto activity = [&] { return Frame()->GetStatusBar()->GetStatusText(VexdralStatusBar::kActivityField); };
  EXPECT_TRUE(RunProgramUntil([&] { return activity() == "Recording"; })) << activity();
  RunProgramFor(std::chrono::seconds(3));
  Command(ID_STOP);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
  EXPECT_TRUE(RunProgramUntil([&] { return activity().empty(); })) << activity();
  LogFileController& log = *Frame()->GetLogFileController();
  const uint32_t frames = log.GetDocument().GetFrameCount();
  EXPECT_GT(frames, 3u);
  RunProgramFor(std::chrono::milliseconds(300));
  EXPECT_TRUE(KeepScreenshot(GrabWindow(Frame()), "walk_recorded"));
  EXPECT_TRUE(std::filesystem::is_regular_file(std::string(APP_ARTEFACT_DIR) + "/walk_recorded.png"));

  // The dialog starts in the logs folder; the name is typed without its
  // ending, which the saved file gets.
  const wxString logs = wxString::FromUTF8(Home()) + "/.local/share/vexdral/logs";
  const wxString path = logs + "/walk.lgf";
  SetLogFileDialogAnswerForTesting([&](bool save, const wxString& folder, const wxString&, wxString& chosen) {
    EXPECT_TRUE(save);
    EXPECT_EQ(folder, logs);
    chosen = logs + "/walk";
    return int(wxID_OK);
  });
  {
    PersonAtScreen prompt({{"Save Log File", wxID_NO}});
    Command(ID_SAVE_LOG_FILE_AS);
  }
  SetLogFileDialogAnswerForTesting({});
  EXPECT_FALSE(log.IsModified());
  EXPECT_EQ(log.GetFileName(), path);
  LogFileV4 readBack;
  ASSERT_EQ(readBack.LoadFromFile(path.utf8_str().data(), nullptr, nullptr, nullptr), LOGFILE_SUCCESS);
  EXPECT_EQ(readBack.GetFrameCount(), frames);

  // The recording played back from its start, at its own pace.
  Command(ID_PLAY);
  EXPECT_TRUE(Frame()->GetPlaybackController().GetTimer().IsRunning());
  EXPECT_TRUE(RunProgramUntil([&] {
    return log.GetDocument().GetCurrentFrame() > 0 && activity().StartsWith("Playing back: frame ");
  })) << activity();
  Command(ID_STOP);
  EXPECT_FALSE(Frame()->GetPlaybackController().GetTimer().IsRunning());

  std::filesystem::remove(SettingsFilePath());
  {
    PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
    ExitProgram();
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(SettingsFilePath()));
  EXPECT_FALSE(Obd2Thread::IsRunning());
}

// The example script PIDs every new user has load when the vehicle
// connects, can be selected, and give values in a recording of the
// Simulated Vehicle.
TEST_F(MonitorWalkTest, ExampleScriptPidsLoadAndGiveValues) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  AddVehicle();
  SetSimulatedVehicle("bus=can11; delay=0");
  ASSERT_TRUE(StartConnected());

  const char* const scripts[] = {"SCRIPT.FUEL_FR", "SCRIPT.FUEL_ECONOMY", "SCRIPT.BOOST"};
  PidSelection& selection = *GetPidSelection();
  for (const char* id : scripts) {
    EXPECT_TRUE(selection.IsPidSupported(id)) << id;
    selection.SelectPid(id);
  }
  Command(ID_RECORD);
  ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsRecording(); }));
  LogFileDocument& log = Frame()->GetLogFileController()->GetDocument();
  ASSERT_TRUE(RunProgramUntil([&] { return log.GetFrameCount() > 3; }));
  Command(ID_STOP);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));

  const uint32_t last = log.GetFrameCount() - 1;
  for (const char* id : scripts) {
    PidValue value;
    EXPECT_TRUE(log.GetFrameValue(last, id, value)) << id;
  }
  PidValue boost;
  ASSERT_TRUE(log.GetFrameValue(last, "SCRIPT.BOOST", boost));
  EXPECT_EQ(boost.valueType, PID_VALUE_TYPE_NUMBER);
  EXPECT_TRUE(std::isfinite(boost.englishValue) && std::isfinite(boost.metricValue));

  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
