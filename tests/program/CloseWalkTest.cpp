// File, Exit asks every question before it stops or closes anything: Cancel
// on the configuration's question leaves the loaded log, its title, the
// monitoring and the data control panel as they were.
#include <gtest/gtest.h>

#include <wx/aui/framemanager.h>

#include <chrono>
#include <string>

#include "ProgramWalk.h"
#include "app/config/ConfigurationDocument.h"
#include "app/events/VexdralEvents.h"
#include "app/logging/LogFileController.h"
#include "app/logging/LogFileControllerHost.h"
#include "app/base/CommandIds.h"
#include "app/shell/MainCommandTable.h"
#include "app/shell/VexdralFrame.h"
#include "app/worker/Obd2Thread.h"
#include "tests/support/MainWindowPieces.h"

namespace {

class CloseWalkTest : public ProgramWalkTest {};

TEST_F(CloseWalkTest, CancelOnExitLeavesTheLogAndTheMonitoringAsTheyWereOnDesktop) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  AddVehicleBeforeStart();
  SetSimulatedVehicle("bus=can11; delay=0");
  ASSERT_TRUE(StartConnected());

  // A short recording saved to a file: the log the window shows.
  Command(ID_RECORD);
  ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsRecording(); }));
  RunProgramFor(std::chrono::seconds(2));
  Command(ID_STOP);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
  const wxString path = wxString::FromUTF8(Home()) + "/drive.lgf";
  SetLogFileDialogAnswerForTesting([&](bool, const wxString&, const wxString&, wxString& chosen) {
    chosen = path;
    return int(wxID_OK);
  });
  {
    PersonAtScreen person({{"Save Log File", wxID_NO}});
    Command(ID_SAVE_LOG_FILE_AS);
  }
  SetLogFileDialogAnswerForTesting({});
  LogFileController& log = *Frame()->GetLogFileController();
  ASSERT_EQ(log.GetFileName().utf8_string(), path.utf8_string());
  const uint32_t frames = log.GetDocument().GetFrameCount();
  ASSERT_GT(frames, 0u);

  // Monitoring over the loaded log, with a configuration changed since it
  // was opened.
  Command(ID_MONITOR);
  ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsMonitoring(); }));
  ConfigurationDocument& configuration = *Frame()->GetConfigurationDocument();
  configuration.SetModified(true);
  RunProgramFor(std::chrono::milliseconds(300));
  const std::string title = Frame()->GetTitle().utf8_string();
  const auto panelShown = [&] { return MainAuiManager(Frame()).GetPane(Frame()->GetDataControlPanel()).IsShown(); };
  ASSERT_TRUE(panelShown());

  {
    PersonAtScreen person({{"Do you want to save the current configuration file?", wxID_CANCEL}});
    Frame()->ProcessCommand(ID_EXIT);
    RunProgramFor(std::chrono::milliseconds(500));
    EXPECT_EQ(person.Seen().size(), 1u);
  }
  ASSERT_NE(Frame(), nullptr);
  EXPECT_EQ(Frame()->GetTitle().utf8_string(), title);
  EXPECT_EQ(log.GetFileName().utf8_string(), path.utf8_string());
  EXPECT_FALSE(log.IsUntitled());
  EXPECT_FALSE(log.IsModified());
  EXPECT_EQ(log.GetDocument().GetFrameCount(), frames);
  EXPECT_TRUE(configuration.IsModified());
  EXPECT_TRUE(Obd2Thread::IsMonitoring());
  EXPECT_TRUE(panelShown());
  // The values still arrive.
  {
    EventCounter counter;
    RunProgramFor(std::chrono::seconds(1));
    EXPECT_GT(counter.Count(EVT_OBD_PID_VALUE), 0);
  }

  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
  EXPECT_FALSE(Obd2Thread::IsRunning());
}

}  // namespace
