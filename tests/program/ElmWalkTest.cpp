// A person whose adapter is an ELM327: the connection settings name its
// port (a network endpoint of a Wi-Fi adapter, or a serial device), the
// program connects through that port to the simulated ELM327, the lamps turn
// green, a few seconds are recorded, and the program is left.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ProgramWalk.h"
#include "app/worker/Obd2Thread.h"
#include "app/status/VexdralStatusBar.h"
#include "app/config/AppSettings.h"
#include "app/logging/LogFileController.h"
#include "app/base/CommandIds.h"
#include "app/shell/VexdralFrame.h"
#include "engine/ObdiiInterfaceFactory.h"
#include "engine/ports/ObdiiDataPortFactory.h"
#include "simulator/SimVehicle.h"
#include "simulator/elm327/SimElm327Pty.h"
#include "simulator/elm327/SimElm327Tcp.h"
#include "tests/engine/ports/PseudoTerminal.h"
#include "tests/support/MainWindowPieces.h"

namespace {

constexpr auto kDetectionLimit = std::chrono::seconds(120);

// The serial device name the settings give, and the pseudo-terminal the
// simulated adapter answers on behind it.
constexpr char kSerialName[] = "ttyS7";
std::string g_ptyPath;

// The program's own opener for every name but the test's serial device.
ObdiiDataPort* OpenWithPseudoTerminal(const char* name) {
  if (std::string(name) != kSerialName) return ObdiiOpenDataPort(name);
  auto* port = new PseudoTerminalPort(g_ptyPath);
  if (port->Open(name)) return port;
  delete port;
  return nullptr;
}

// A vehicle whose ECUs answer at once, so that detecting its PIDs through
// the adapter takes seconds.
SimVehicleConfig QuickVehicle() {
  SimVehicleConfig config;
  for (SimEcuProfile& ecu : config.ecus) ecu.responseDelayMs = 0;
  return config;
}

SimElm327Config QuickAdapter() {
  SimElm327Config config;
  config.commandDelayMs = 0;
  return config;
}

class ElmWalkTest : public ProgramWalkTest {
 protected:
  // A vehicle in the list, the ELM327 on the named port, no connect prompt at
  // start-up.
  void SettingsBeforeStart(const std::string& port) {
    AddVehicleBeforeStart([&](AppSettings& settings) {
      settings.SetObdiiInterfaceType("ELM");
      settings.SetObdiiInterfacePort(wxString::FromUTF8(port));
      settings.SetShowConnectPromptDialog(false);
    });
  }


  // Connect, record two seconds, leave; the port the program reports.
  void ConnectRecordAndLeave(const std::string& portShown) {
    {
      PersonAtScreen person({
          {"Connect...", wxID_NONE, [](wxDialog& dialog) { PressButton(&dialog, wxID_OK); }},
          {"Connected", wxID_OK},
      });
      Command(ID_CONNECT);
      ASSERT_TRUE(RunProgramUntil([&] { return MainStatusBar(Frame())->IsVehicleConnected(); }));
      EXPECT_TRUE(MainStatusBar(Frame())->IsInterfaceConnected());
      EXPECT_EQ(portShown, Obd2Thread::GetConnectedPort().utf8_string());
      ASSERT_TRUE(RunUntilConnectedAndReady(kDetectionLimit));
      EXPECT_EQ(CountContaining(person.Seen(), "Connected"), 1u);
    }
    Command(ID_RECORD);
    ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsRecording(); }));
    RunProgramFor(std::chrono::seconds(2));
    ASSERT_TRUE(RecordUntilTheLogHoldsMoreThan(2));
    Command(ID_STOP);
    ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
    EXPECT_GT(Frame()->GetLogFileController()->GetDocument().GetFrameCount(), 2u);
    PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
    ExitProgram();
    EXPECT_FALSE(Obd2Thread::IsRunning());
  }
};

TEST_F(ElmWalkTest, ConnectsThroughTheNamedTcpPortAndRecords) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  SimVehicle vehicle(QuickVehicle());
  SimElm327Tcp adapter(vehicle, QuickAdapter());
  ASSERT_TRUE(adapter.IsOpen());
  SettingsBeforeStart(adapter.Endpoint());
  ASSERT_TRUE(StartProgram());
  ConnectRecordAndLeave("TCP");
  EXPECT_EQ(1, adapter.Connections());
}

TEST_F(ElmWalkTest, ConnectsThroughTheNamedSerialPortAndRecords) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  SimVehicle vehicle(QuickVehicle());
  SimElm327Pty adapter(vehicle, QuickAdapter());
  ASSERT_TRUE(adapter.IsOpen());
  g_ptyPath = adapter.SlavePath();
  SettingsBeforeStart(kSerialName);
  ASSERT_TRUE(StartProgram());
  // The program has installed its opener; the test's serial device is a
  // pseudo-terminal behind the same opener.
  ObdiiRegisterDataPortOpener(&OpenWithPseudoTerminal);
  ConnectRecordAndLeave(kSerialName);
  ObdiiRegisterDataPortOpener(nullptr);
}

}  // namespace
