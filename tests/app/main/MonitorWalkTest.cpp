// A person's session with a vehicle already in the list: start-up, the
// connect prompt answered OK, the lamps turn green, three seconds recorded,
// the log saved, the program left.
#include <gtest/gtest.h>

#include <wx/menu.h>

#include <filesystem>

#include "ProgramWalk.h"
#include "app/worker/Obd2Thread.h"
#include "app/status/VexdralStatusBar.h"
#include "app/config/AppSettings.h"
#include "app/config/ConfigurationDocument.h"
#include "app/config/PidSelection.h"
#include "app/logging/LogFileController.h"
#include "app/logging/LogFileControllerHost.h"
#include "app/shell/LoggingCommandIds.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "engine/logfile/LogFileV4.h"
#include "tarnvik/TarnvikDatabase.h"
#include "tests/app/StatusBarLamps.h"
#include "tests/app/WindowShot.h"

namespace {

// Drives one monitoring session through the real program and checks the outcome at its main
// stages. The fixture writes the vehicle row and its key before StartProgram, because the program
// reads its settings then. Commands go through the frame's menu items, and the test moves on when
// a polled condition holds (connected, recording, logging over), since the worker's progress shows
// only while RunProgramUntil pumps events. At the end the saved log is loaded from disk and
// compared with the frame count taken from memory.
class MonitorWalkTest : public ProgramWalkTest {
 protected:
  // The vehicle row made through the vehicle database, and its key in the
  // settings, before the program starts.
  void AddVehicleBeforeStart() {
    // EditSettingsFile saves once this lambda has returned, so the key filled in by AddVehicle
    // reaches the file. A failed ASSERT leaves only the lambda, before the key is set.
    EditSettingsFile([&](AppSettings& settings) {
      databasePath = settings.GetVehicleDatabasePath().utf8_string();
      TarnvikDatabase database;
      ASSERT_EQ(database.Open(YString(databasePath.c_str()), TARNVIK_OPEN_CREATE,
                              settings.GetVehicleDatabasePassPhrase().utf8_str().data()),
                0u);
      uint32_t key = 0;
      ASSERT_EQ(database.AddVehicle(key, "", 1, "2020", "Simulated", "Vehicle", "Sedan"), 0u);
      settings.SetLastSelectedVehicleKey(int32_t(key));
    });
  }
  void Command(int id) {
    // ProcessCommand drops a command whose menu item is disabled, so the items' states are
    // refreshed first.
    Frame()->DoMenuUpdates();
    Frame()->ProcessCommand(id);
  }
  bool MenuItemEnabled(int id) {
    Frame()->DoMenuUpdates();
    // FindItem gives null for an id outside the menu bar, so id has to belong to one of its items.
    return Frame()->GetMenuBar()->FindItem(id)->IsEnabled();
  }
  std::string databasePath;
};

TEST_F(MonitorWalkTest, ConnectRecordSaveAndExit) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  AddVehicleBeforeStart();
  SetSimulatedVehicle("bus=can11; delay=0");
  PersonAtScreen person({
      {"Vehicle Connection", wxID_OK},
      {"Connect...", wxID_NONE, [](wxDialog& dialog) { PressButton(&dialog, wxID_OK); }},
      {"Connected", wxID_OK},
  });
  ASSERT_TRUE(StartProgram());

  // rfind from position 0 can match only at the very start, so a result of 0 means the path begins
  // with the temporary home's data folder.
  EXPECT_EQ(databasePath.rfind(Home() + "/.local/share/", 0), 0u) << databasePath;
  EXPECT_TRUE(std::filesystem::is_regular_file(databasePath));
  ConfigurationDocument* configuration = Frame()->GetConfigurationDocument();
  ASSERT_NE(configuration, nullptr);
  EXPECT_EQ(configuration->GetFileName(), "");
  ASSERT_NE(GetPidSelection(), nullptr);
  EXPECT_EQ(GetPidSelection()->GetSelectedPidList().GetCount(), 5u);

  ASSERT_TRUE(RunProgramUntil([&] { return Frame()->GetVexdralStatusBar()->IsVehicleConnected(); }));
  EXPECT_TRUE(Frame()->GetVexdralStatusBar()->IsInterfaceConnected());

  // Record waits for the vehicle's PIDs to be known; while they are detected
  // the window is busy and its lamps are drawn faded.
  ASSERT_TRUE(RunProgramUntil([&] { return MenuItemEnabled(ID_RECORD) && Frame()->IsEnabled(); }));
  EXPECT_EQ(ShownLamps(Frame()->GetVexdralStatusBar()), (std::vector<Lamp>{Lamp::Green, Lamp::Green}));
  KeepScreenshot(GrabWindow(Frame()->GetVexdralStatusBar()), "walk_status_bar");
  EXPECT_EQ(CountContaining(person.Seen(), "Connected"), 1u);
  Command(ID_RECORD);
  ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsRecording(); }));
  RunProgramFor(std::chrono::seconds(3));
  Command(ID_STOP);
  // Waiting for logging to end, not just sending Stop, keeps the count below from being taken
  // while frames may still arrive; it is compared with the saved file later.
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
  LogFileController& log = *Frame()->GetLogFileController();
  const uint32_t frames = log.GetDocument().GetFrameCount();
  EXPECT_GT(frames, 3u);
  RunProgramFor(std::chrono::milliseconds(300));
  EXPECT_TRUE(KeepScreenshot(GrabWindow(Frame()), "walk_recorded"));
  EXPECT_TRUE(std::filesystem::is_regular_file(std::string(APP_ARTEFACT_DIR) + "/walk_recorded.png"));

  const wxString path = wxString::FromUTF8(Home()) + "/walk.lgf";
  // Answers the save dialog's question in code, with the path to save to. The lambda holds path by
  // reference, so it is taken out again right after the command.
  SetLogFileDialogAnswerForTesting([&](bool save, const wxString&, wxString& chosen) {
    EXPECT_TRUE(save);
    chosen = path;
    return int(wxID_OK);
  });
  Command(ID_SAVE_LOG_FILE_AS);
  SetLogFileDialogAnswerForTesting({});
  EXPECT_FALSE(log.IsModified());
  LogFileV4 readBack;
  ASSERT_EQ(readBack.LoadFromFile(path.utf8_str().data(), nullptr, nullptr, nullptr), LOGFILE_SUCCESS);
  EXPECT_EQ(readBack.GetFrameCount(), frames);

  // With the old file gone, finding one after the exit proves that the exit itself wrote the
  // settings.
  std::filesystem::remove(SettingsFilePath());
  {
    PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
    ExitProgram();
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(SettingsFilePath()));
  EXPECT_FALSE(Obd2Thread::IsRunning());
}

}  // namespace
