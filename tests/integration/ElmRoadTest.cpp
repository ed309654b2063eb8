// The facade connects through the real ELM32x driver to the simulated ELM327
// in front of the simulated vehicle, on a pseudo-terminal as a serial adapter
// is reached and on a loopback TCP port as a Wi-Fi adapter is, and the
// engine's services run over that connection.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiDiagnosticSystem.h"
#include "engine/ObdiiInterfaceFactory.h"
#include "engine/ObdiiPidObdii.h"
#include "engine/ObdiiProtocol.h"
#include "engine/api/ObdiiInternalAPI.h"
#include "engine/interfaces/elm/ObdiiInterfaceElm32x.h"
#include "foundation/YFolders.h"
#include "simulator/SimVehicle.h"
#include "simulator/elm327/SimElm327Pty.h"
#include "simulator/elm327/SimElm327Tcp.h"
#include "tests/engine/TraceCapture.h"
#include "tests/engine/support/DatabaseScriptSets.h"
#include "tests/engine/interfaces/elm/Elm32xTestSupport.h"
#include "tests/integration/RoadTestSupport.h"
#include "tests/engine/ports/PseudoTerminal.h"

namespace {

// The driver as the program installs it, except that the serial ports its
// search lists are the simulated adapter's pseudo-terminal (named "ttyS0")
// or none at all.
class SimulatedLineElm32x : public ObdiiInterfaceElm32x {
 public:
  SimulatedLineElm32x(const char* interfaceName, ObdiiDataPort* port) : ObdiiInterfaceElm32x(interfaceName, port) {}

  // The driver is created through a plain function that takes only a name and a port, so the path
  // cannot be handed to it and is shared as static state instead. SimulatedAdapter sets it, the
  // fixture clears it before and after each test, and an empty path means that there is no serial
  // port.
  static std::string& SlavePath() {
    static std::string path;
    return path;
  }
  static ObdiiInterface* Create(const char* interfaceName, ObdiiDataPort* port) {
    return new SimulatedLineElm32x(interfaceName, port);
  }

 protected:
  YArrayString ListSerialPorts() override {
    YArrayString ports;
    if (!SlavePath().empty()) ports.Add("ttyS0");
    return ports;
  }
  // The listed name is only a label: the port is built on the pseudo-terminal's path, whatever
  // name the search passes in. If opening fails, the port is deleted here and the caller gets
  // null; otherwise the caller receives the open port.
  ObdiiDataPort* OpenSerialPort(const char* name) override {
    auto* port = new PseudoTerminalPort(SlavePath());
    if (port->Open(name)) return port;
    delete port;
    return nullptr;
  }
};

enum class Link { Pty, Tcp };

// The simulated vehicle behind the simulated adapter on one kind of link.
class SimulatedAdapter {
 public:
  // Prepares the route that the driver's search will find, so it has to run before Connect(). The
  // TCP case clears the serial path because an earlier adapter in the same test may have left its
  // own there, and the search would then list a pseudo-terminal that is gone.
  SimulatedAdapter(Link link, const SimVehicleConfig& config = SimVehicleConfig()) : vehicle_(config) {
    if (link == Link::Pty) {
      pty_.reset(new SimElm327Pty(vehicle_));
      if (pty_->IsOpen()) SimulatedLineElm32x::SlavePath() = pty_->SlavePath();
    } else {
      tcp_.reset(new SimElm327Tcp(vehicle_));
      SimulatedLineElm32x::SlavePath().clear();
      if (tcp_->IsOpen()) {
        ObdiiInterfaceElm32x::SetSpecialPortEndpoint("ELM_SPECIAL_PORT_KSNTavuWiFi", tcp_->Endpoint().c_str());
      }
    }
  }

  // The constructor creates exactly one of the two adapters, so a null pty_ means that tcp_ is
  // set.
  bool IsOpen() const { return pty_ ? pty_->IsOpen() : tcp_->IsOpen(); }
  SimVehicle& Vehicle() { return vehicle_; }
  SimElm327& Adapter() { return pty_ ? pty_->Adapter() : tcp_->Adapter(); }
  // Looks for the whole command as the adapter recorded it, so "ATBRD" alone would not match
  // "ATBRD 23".
  bool Sent(const std::string& command) {
    const std::vector<std::string> commands = Adapter().Commands();
    return std::find(commands.begin(), commands.end(), command) != commands.end();
  }

 private:
  // Declared before the adapters, which are built on it, so that it is constructed first and
  // destroyed last.
  SimVehicle vehicle_;
  std::unique_ptr<SimElm327Pty> pty_;
  std::unique_ptr<SimElm327Tcp> tcp_;
};

class ElmRoadTest : public TraceCapture {
 protected:
  // The order matters: the data folder and the driver are replaced before the facade starts, and
  // the script factory is set before the databases open. The vehicle is selected last, from the
  // opened databases.
  void SetUp() override {
    TraceCapture::SetUp();
    YSetProgramDataFolderForTesting(VEXDRAL_BUILD_DATA_DIR);
    special_.PointAtLoopback();
    SimulatedLineElm32x::SlavePath().clear();
    ASSERT_TRUE(ObdiiRegisterInterfaceDriver("ELM", &SimulatedLineElm32x::Create));
    api_.reset(new ObdiiInternalAPI());
    api_->GetContext().SetScriptSetFactory(&scripts_);
    ASSERT_EQ(api_->Initialize("EN"), OBDII_STATUS_SUCCESS);
    ASSERT_EQ(api_->OpenProgramDatabases(OBDII_DATABASE_DEFAULT_PASS_PHRASE), OBDII_STATUS_SUCCESS);
    ASSERT_EQ(api_->SelectVehicle("", "", "", "", "OBDII_GENERIC", 0), OBDII_STATUS_SUCCESS);
  }

  // Closes the connection and destroys the facade while the test driver is still registered, then
  // takes back the process-wide settings so that they do not reach the next test.
  void TearDown() override {
    if (api_->IsConnected()) api_->CloseConnection();
    api_.reset();
    ObdiiRegisterInterfaceDriver("ELM", nullptr);
    SimulatedLineElm32x::SlavePath().clear();
    YSetProgramDataFolderForTesting(YString());
    TraceCapture::TearDown();
  }

  ObdiiStatus Connect() { return api_->OpenConnection("ELM", "ELM327", "AUTO", "OBDII_GENERIC"); }

  // The cast holds because the fixture registers its own ELM driver class. Use it only after a
  // successful Connect(), when there is a link to return.
  ObdiiInterfaceElm32x& Driver() { return *static_cast<ObdiiInterfaceElm32x*>(api_->GetContext().GetObdiiLink()); }
  ObdiiDiagnosticSystem& System() { return *api_->GetContext().GetActiveDiagnosticSystem(); }

  Elm32xSpecialPortsOnLoopback special_;
  DatabaseScriptSets scripts_;
  std::unique_ptr<ObdiiInternalAPI> api_;
};

}  // namespace

// The AUTO search finds the adapter, identifies the chip, raises a serial
// link to 115200 and selects the protocol; then VIN, PIDs and trouble codes.
TEST_F(ElmRoadTest, ServesTheVehicleThroughTheAdapter) {
  struct Case {
    const char* what;
    Link link;
    uint32_t detectedRate;  // 0 on a link without a rate
  } cases[] = {
      {"pseudo-terminal", Link::Pty, 115200},
      {"loopback TCP", Link::Tcp, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Created anew in each pass, so the trouble codes cleared over the first link are there again
    // for the second.
    SimulatedAdapter sim(c.link);
    ASSERT_TRUE(sim.IsOpen());

    ASSERT_EQ(Connect(), OBDII_STATUS_SUCCESS);
    ASSERT_TRUE(api_->IsConnected());
    EXPECT_EQ(api_->GetConnectedProtocol(), OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500);
    EXPECT_EQ(Driver().GetIcType(), ELM32X_IC_ELM327);
    EXPECT_EQ(Driver().GetBrand(), ELM32X_BRAND_ELM);
    EXPECT_EQ(Driver().GetVersionMajor(), 1);
    EXPECT_EQ(Driver().GetVersionMinor(), 4);
    EXPECT_EQ(Driver().GetDetectedBaudRate(), c.detectedRate);
    // The rate change makes sense only on a serial link, so the command must be missing over TCP.
    // Its argument is a hex divisor: 23 is 35 in decimal, and 4000 kbit/s divided by 35 is about
    // 114.3, close enough to 115200.
    EXPECT_EQ(sim.Sent("ATBRD 23"), c.link == Link::Pty);
    if (c.link == Link::Pty) EXPECT_EQ(sim.Adapter().Rate(), 115200u);
    EXPECT_TRUE(Printed("Successfully applied message filters for diagnostic system 'OBDII_GENERIC'."));

    EXPECT_EQ(ReadVin(api_->GetContext(), System()), sim.Vehicle().Ecu(0).Profile().vin);

    auto rpm = Mode01Pid(api_->GetContext(), 0x0C);
    // Has to come before the support queries. The later query for PID 0x0A makes no request of its
    // own and relies on this one.
    ASSERT_EQ(rpm->RequestSupportedPids(), OBDII_STATUS_SUCCESS);
    EXPECT_EQ(rpm->IsPidSupportedThroughMode01Pid00(), OBDII_STATUS_SUCCESS);
    EXPECT_EQ(rpm->PrimaryValidate(), OBDII_STATUS_SUCCESS);
    // Only the ECU answering as 0x7E8 gives the engine speed, while the vehicle speed below comes
    // from two, so answers must be kept apart by ECU.
    EXPECT_EQ(ValidEcus(*rpm), std::vector<uint32_t>{0x7E8});
    auto speed = Mode01Pid(api_->GetContext(), 0x0D);
    EXPECT_EQ(speed->PrimaryValidate(), OBDII_STATUS_SUCCESS);
    EXPECT_EQ(ValidEcus(*speed), (std::vector<uint32_t>{0x7E8, 0x7E9}));
    auto unsupported = Mode01Pid(api_->GetContext(), 0x0A);
    EXPECT_EQ(unsupported->IsPidSupportedThroughMode01Pid00(), OBDII_STATUS_PARAMETER_NOT_SUPPORTED);

    ExpectTroubleCodesReadAndCleared(api_->GetContext(), System());

    EXPECT_EQ(api_->CloseConnection(), OBDII_STATUS_SUCCESS);
    EXPECT_FALSE(api_->IsConnected());
    // Drops the captured trace, or the message about the filters from this pass would satisfy the
    // same check in the next.
    Lines().clear();
  }
}

// A user's logging session through the adapter, on each kind of link.
class ElmRoadLoggingTest : public ElmRoadTest, public ::testing::WithParamInterface<Link> {};

// The session and the check take the same PID list and the same count of 3, so change them
// together.
TEST_P(ElmRoadLoggingTest, LogsASessionOfTwentyPids) {
  SimulatedAdapter sim(GetParam());
  ASSERT_TRUE(sim.IsOpen());
  ASSERT_EQ(Connect(), OBDII_STATUS_SUCCESS);
  LogSession(*api_, TwentySaePids(), 3);
  ExpectFramesOf(TwentySaePids(), 3);
  EXPECT_EQ(api_->CloseConnection(), OBDII_STATUS_SUCCESS);
}

INSTANTIATE_TEST_SUITE_P(Links, ElmRoadLoggingTest, ::testing::Values(Link::Pty, Link::Tcp),
                         [](const ::testing::TestParamInfo<Link>& info) {
                           return info.param == Link::Pty ? "PseudoTerminal" : "LoopbackTcp";
                         });
