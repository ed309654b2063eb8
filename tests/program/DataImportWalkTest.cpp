// A person imports a KSN logger's recording: the Import Data wizard from the
// Logging menu, the logger on a named serial device (a pseudo-terminal
// behind the port opener), Finish; the logger downloads 50 frames in
// bursts, the log file panel counts them up, the console says the import is
// complete, and the log holds the 50 frames.
#include <gtest/gtest.h>

#include <wx/stattext.h>

#include <string>
#include <vector>

#include "ProgramWalk.h"
#include "app/config/AppSettings.h"
#include "app/logging/LogFileController.h"
#include "app/base/CommandIds.h"
#include "app/shell/VexdralFrame.h"
#include "app/toolwindows/ConsoleFrame.h"
#include "app/worker/Obd2Thread.h"
#include "engine/ObdiiInterfaceFactory.h"
#include "engine/ports/ObdiiDataPortFactory.h"
#include "simulator/auxinputs/SimKsn.h"
#include "tests/app/WindowShot.h"
#include "tests/engine/ports/PseudoTerminal.h"
#include "tests/support/GuiTest.h"
#include "ui/logging/DataImportPort.h"
#include "ui/logging/DataImportWizard.h"
#include "ui/logging/LogFileControlPanel.h"

namespace {

constexpr char kLoggerPort[] = "ttyS9";
constexpr uint32_t kFrames = 50;
std::string g_loggerPath;

// The program's own opener for every name but the logger's device.
ObdiiDataPort* OpenLoggerPort(const char* name) {
  if (std::string(name) != kLoggerPort) return ObdiiOpenDataPort(name);
  auto* port = new PseudoTerminalPort(g_loggerPath);
  if (port->Open(name)) return port;
  delete port;
  return nullptr;
}

class DataImportWalkTest : public ProgramWalkTest {
 protected:
  void TearDown() override {
    ObdiiRegisterDataPortOpener(nullptr);
    SetExtraImportPortsForTesting({});
    ProgramWalkTest::TearDown();
  }
};

TEST_F(DataImportWalkTest, LoggerRecordingImportsThroughTheWizardIntoTheLog) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  PseudoTerminal logger;
  ASSERT_TRUE(logger.IsOpen());
  g_loggerPath = logger.SlavePath();
  SetExtraImportPortsForTesting(wxArrayString(1, &kLoggerPort[0]));
  AddVehicleBeforeStart([](AppSettings& settings) { settings.SetShowConnectPromptDialog(false); });
  ASSERT_TRUE(StartProgram());
  // The program has installed its opener; the logger's device sits behind the same seam.
  ObdiiRegisterDataPortOpener(&OpenLoggerPort);
  ASSERT_TRUE(RunProgramUntil([&] { return MenuItemEnabled(ID_IMPORT_DATA) && Frame()->IsEnabled() && NoTaskRuns(); }));
  auto* panel = dynamic_cast<LogFileControlPanel*>(Frame()->GetDataControlPanel());
  ASSERT_NE(panel, nullptr);

  {
    PersonAtScreen person({{"Import Data", wxID_NONE, [](wxDialog& shown) {
                              auto& wizard = dynamic_cast<DataImportWizard&>(shown);
                              PressButton(&wizard, wxID_FORWARD);
                              ASSERT_EQ(wizard.GetCurrentPage(), wizard.GetPortPage());
                              SelectChoice(wizard.GetPortPage()->GetChoice(), kLoggerPort);
                              PressButton(&wizard, wxID_FORWARD);
                              ASSERT_EQ(wizard.GetCurrentPage(), wizard.GetFinishPage());
                              KeepScreenshot(GrabWindow(&wizard), "data_import_walk_finish");
                              PressButton(&wizard, wxID_FORWARD);
                            }}});
    Command(ID_IMPORT_DATA);
    EXPECT_EQ(CountContaining(person.Seen(), "Import Data"), 1u);
  }
  ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::GetLoggingMode() == OBD2_LOGGING_DATA_IMPORT; }));
  EXPECT_FALSE(MenuItemEnabled(ID_IMPORT_DATA));

  // The logger downloads in bursts, each over a second apart, so that the
  // panel shows the count between them.
  const Bytes download = SimKsnRecording(kFrames);
  const size_t bursts = 4;
  std::vector<std::string> counts;
  for (size_t burst = 0; burst < bursts; ++burst) {
    const size_t from = download.size() * burst / bursts, to = download.size() * (burst + 1) / bursts;
    ASSERT_TRUE(logger.Write(Bytes(download.begin() + from, download.begin() + to)));
    RunProgramFor(std::chrono::milliseconds(1500));
    counts.push_back(panel->GetLastFrameText()->GetLabel().utf8_string());
  }
  ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::GetLoggingMode() == OBD2_LOGGING_NONE; }));
  RunProgramFor(std::chrono::milliseconds(200));
  LogFileController& log = *Frame()->GetLogFileController();
  EXPECT_EQ(log.GetDocument().GetFrameCount(), kFrames);
  // The count rose burst by burst.
  for (size_t i = 1; i < counts.size(); ++i) EXPECT_LT(std::stoul(counts[i - 1]), std::stoul(counts[i])) << i;
  EXPECT_NE(Frame()->GetConsole()->GetText().Find("Data import complete!"), wxNOT_FOUND);
  EXPECT_TRUE(MenuItemEnabled(ID_IMPORT_DATA));
  KeepScreenshot(GrabWindow(Frame()), "data_import_walk_done");

  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
