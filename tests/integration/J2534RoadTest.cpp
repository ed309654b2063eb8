// The facade connects through the real pass-thru driver to the simulated
// vehicle's pass-thru library, as a user without hardware would, and the
// engine's services run over that connection.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiDiagnosticSystem.h"
#include "engine/ObdiiInterfaceFactory.h"
#include "engine/ObdiiPidObdii.h"
#include "engine/ObdiiProtocol.h"
#include "engine/api/ObdiiInternalAPI.h"
#include "engine/interfaces/j2534/ObdiiJ2534Install.h"
#include "foundation/YFolders.h"
#include "tests/engine/TraceCapture.h"
#include "tests/engine/support/DatabaseScriptSets.h"
#include "tests/integration/RoadTestSupport.h"
#include "tests/support/passthru/PassThruTestLibraries.h"

namespace {

const char kSimConfig[] = "VEXDRAL_SIM_CONFIG";
const char kBeyondTheList[] = "(beyond the list)";

class J2534RoadTest : public TraceCapture {
 protected:
  void SetUp() override {
    TraceCapture::SetUp();
    char pattern[] = "/tmp/j2534roadXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    home_ = pattern;
    mkdir((home_ + "/.passthru").c_str(), 0700);
    const char* home = getenv("HOME");
    hadHome_ = home != nullptr;
    if (home) oldHome_ = home;
    setenv("HOME", home_.c_str(), 1);
    YSetProgramDataFolderForTesting(VEXDRAL_BUILD_DATA_DIR);
    Choices().clear();
    Wanted().clear();
    ObdiiInstallJ2534Driver();
    api_.reset(new ObdiiInternalAPI());
    api_->SetHostCallback(OBDII_HOST_CHOOSE_FROM_LIST, reinterpret_cast<ObdiiHostFunction>(&Choose));
    api_->SetHostCallback(OBDII_HOST_CONNECTION_STATE, reinterpret_cast<ObdiiHostFunction>(&OnConnectionState));
    Reports().clear();
    api_->GetContext().SetScriptSetFactory(&scripts_);
    ASSERT_EQ(api_->Initialize("EN"), OBDII_STATUS_SUCCESS);
    ASSERT_EQ(api_->OpenProgramDatabases(OBDII_DATABASE_DEFAULT_PASS_PHRASE), OBDII_STATUS_SUCCESS);
    ASSERT_EQ(api_->SelectVehicle("", "", "", "", "OBDII_GENERIC", 0), OBDII_STATUS_SUCCESS);
  }

  void TearDown() override {
    if (api_->IsConnected()) api_->CloseConnection();
    api_.reset();
    ObdiiRegisterInterfaceDriver("J2534", nullptr);
    unsetenv(kSimConfig);
    YSetProgramDataFolderForTesting(YString());
    if (hadHome_) {
      setenv("HOME", oldHome_.c_str(), 1);
    } else {
      unsetenv("HOME");
    }
    if (std::system(("rm -rf '" + home_ + "'").c_str()) != 0) ADD_FAILURE() << "cannot remove " << home_;
    TraceCapture::TearDown();
  }

  ObdiiStatus Connect(const char* vehicle) {
    setenv(kSimConfig, vehicle, 1);
    return api_->OpenConnection("J2534", "Simulated Vehicle", "", "OBDII_GENERIC");
  }

  // A device file of the user's own in ~/.passthru.
  void WriteUserDevice(const std::string& file, const std::string& name, const std::string& library) {
    std::ofstream out(home_ + "/.passthru/" + file);
    out << "{\"NAME\": \"" << name << "\", \"VENDOR\": \"Test Vendor\", \"FUNCTION_LIB\": \"" << library
        << "\", \"ISO15765\": 1}";
  }

  ObdiiDiagnosticSystem& System() { return *api_->GetContext().GetActiveDiagnosticSystem(); }

  // Counts the traced lines that contain the text.
  static size_t CountPrinted(const std::string& text) {
    return std::count_if(Lines().begin(), Lines().end(),
                         [&](const CapturedLine& line) { return line.text.find(text) != std::string::npos; });
  }

  // The ProtocolID of every channel the driver asked the device for, in order.
  static std::vector<unsigned long> ChannelsConnected() {
    const std::string call = "Calling PassThruConnect(";
    std::vector<unsigned long> ids;
    for (const CapturedLine& line : Lines()) {
      if (line.text.compare(0, call.size(), call) != 0) continue;
      const size_t comma = line.text.find(", ", call.size());
      if (comma != std::string::npos) ids.push_back(std::stoul(line.text.substr(comma + 2)));
    }
    return ids;
  }

  static std::vector<std::string>& Choices() {
    static std::vector<std::string> choices;
    return choices;
  }
  static std::vector<std::pair<uint32_t, uint32_t>>& Reports() {
    static std::vector<std::pair<uint32_t, uint32_t>> reports;
    return reports;
  }
  static int32_t OnConnectionState(uint32_t mask, uint32_t value) {
    Reports().push_back({mask, value});
    return 1;
  }

  // The device the user picks; none (a cancel) when empty; kBeyondTheList
  // answers the index just past the list.
  static std::string& Wanted() {
    static std::string wanted;
    return wanted;
  }
  static int32_t Choose(const char*, const char*, const YArrayString& choices) {
    int32_t answer = Wanted() == kBeyondTheList ? static_cast<int32_t>(choices.GetCount()) : -1;
    for (uint32_t i = 0; i < choices.GetCount(); ++i) {
      Choices().push_back(choices.GetAt(i).c_str());
      if (Wanted() == choices.GetAt(i).c_str()) answer = static_cast<int32_t>(i);
    }
    return answer;
  }

  std::string home_;
  std::string oldHome_;
  bool hadHome_ = false;
  DatabaseScriptSets scripts_;
  std::unique_ptr<ObdiiInternalAPI> api_;
};

}  // namespace

// The simulated vehicle on each bus: connect, VIN, PIDs, trouble codes.
TEST_F(J2534RoadTest, ServesTheVehicleOnEachBus) {
  struct Case {
    const char* vehicle;
    uint32_t protocol;
    std::vector<uint32_t> engineEcus;  // the ECUs that answer PID $0C
    std::vector<uint32_t> bothEcus;    // the ECUs that answer PID $0D
  } cases[] = {
      {"bus=can11; delay=0", OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500, {0x7E8}, {0x7E8, 0x7E9}},
      {"bus=can29; delay=0", OBDII_PROTOCOL_OBDII_ISO15765_29BIT_500, {0x10}, {0x10, 0x18}},
      {"bus=j1850vpw; delay=0", OBDII_PROTOCOL_OBDII_J1850VPW, {0x10}, {0x10, 0x18}},
      {"bus=iso9141; delay=0", OBDII_PROTOCOL_OBDII_ISO9141_SLOW_INIT, {0x10}, {0x10, 0x18}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vehicle);
    ASSERT_EQ(Connect(c.vehicle), OBDII_STATUS_SUCCESS);
    EXPECT_TRUE(api_->IsConnected());
    EXPECT_EQ(api_->GetConnectedProtocol(), c.protocol);
    EXPECT_TRUE(Printed("Connecting using J2534 device: Simulated Vehicle"));
    EXPECT_TRUE(Printed("Successfully applied message filters for diagnostic system 'OBDII_GENERIC'."));
    EXPECT_TRUE(Choices().empty());
    // The device reports itself open, then the facade reports the vehicle connected.
    EXPECT_EQ(Reports(), (std::vector<std::pair<uint32_t, uint32_t>>{{1, 1}, {3, 3}}));

    EXPECT_EQ(ReadVin(api_->GetContext(), System()), "1VXDR3SMN0R000001");

    auto rpm = Mode01Pid(api_->GetContext(), 0x0C);
    ASSERT_EQ(rpm->RequestSupportedPids(), OBDII_STATUS_SUCCESS);
    EXPECT_EQ(rpm->IsPidSupportedThroughMode01Pid00(), OBDII_STATUS_SUCCESS);
    EXPECT_EQ(rpm->PrimaryValidate(), OBDII_STATUS_SUCCESS);
    EXPECT_EQ(ValidEcus(*rpm), c.engineEcus);
    auto speed = Mode01Pid(api_->GetContext(), 0x0D);
    EXPECT_EQ(speed->PrimaryValidate(), OBDII_STATUS_SUCCESS);
    EXPECT_EQ(ValidEcus(*speed), c.bothEcus);
    auto unsupported = Mode01Pid(api_->GetContext(), 0x0A);
    EXPECT_EQ(unsupported->IsPidSupportedThroughMode01Pid00(), OBDII_STATUS_PARAMETER_NOT_SUPPORTED);
    unsupported->PrimaryValidate();
    EXPECT_FALSE(unsupported->IsSupported());

    ExpectTroubleCodesReadAndCleared(api_->GetContext(), System());

    // The engine step and a request of the terminal run on the open channel.
    EXPECT_EQ(api_->ObdiiWorker(), OBDII_STATUS_SUCCESS);
    EXPECT_EQ(api_->SendJ1979Message(0x01, 0x00), OBDII_STATUS_SUCCESS);
    EXPECT_TRUE(api_->GetContext().GetObdiiLink()->ReceiveAllMessages(500));

    EXPECT_EQ(api_->CloseConnection(), OBDII_STATUS_SUCCESS);
    EXPECT_FALSE(api_->IsConnected());
    Lines().clear();
    Reports().clear();
  }
}

// A user's logging session: the generic vehicle's parameters, detection,
// then twenty PIDs scanned frame after frame through the pass-thru device.
TEST_F(J2534RoadTest, LogsASessionOfTwentyPids) {
  ASSERT_EQ(Connect("bus=can11; delay=0"), OBDII_STATUS_SUCCESS);
  LogSession(*api_, TwentySaePids(), 5);
  ExpectFramesOf(TwentySaePids(), 5);
  EXPECT_TRUE(api_->IsConnected());
}

// With no ECU on CAN every ISO 15765 id fails at the ECU search, no ISO 15765
// channel opens, and the connection goes on to J1850 VPW.
TEST_F(J2534RoadTest, SilentCanBusFallsThroughToTheNextProtocol) {
  ASSERT_EQ(Connect("bus=j1850vpw; delay=0"), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(api_->GetConnectedProtocol(), OBDII_PROTOCOL_OBDII_J1850VPW);
  EXPECT_EQ(CountPrinted("Found no CAN OBD-II ECU addresses!"), 2u);
  // The ECU search's CAN channels at 500 kbit/s (11-bit, then 29-bit), then J1850 VPW.
  EXPECT_EQ(ChannelsConnected(), (std::vector<unsigned long>{5, 5, 1}));
  EXPECT_TRUE(Printed("J1850VPW connection successful!"));
}

// The user's choice among two devices decides which library loads.
TEST_F(J2534RoadTest, HostChoosesAmongTwoDevices) {
  WriteUserDevice("other.json", "Other Device", PASSTHRU_TEST_MISSING_FUNCTION);
  EXPECT_EQ(Connect("delay=0"), OBDII_STATUS_INTERFACE_COMM_FAILURE);
  EXPECT_TRUE(Printed("Error: User cancelled the connection!"));
  EXPECT_EQ(Choices().size(), 2u);
  Wanted() = kBeyondTheList;
  EXPECT_EQ(Connect("delay=0"), OBDII_STATUS_INTERFACE_COMM_FAILURE);
  EXPECT_FALSE(api_->IsConnected());
  Choices().clear();
  Wanted() = "Other Device";
  EXPECT_EQ(Connect("delay=0"), OBDII_STATUS_INTERFACE_COMM_FAILURE);
  EXPECT_TRUE(Printed("ERROR: Cannot find PassThruStartPeriodicMsg function"));
  Choices().clear();
  Wanted() = "Simulated Vehicle";
  ASSERT_EQ(Connect("delay=0"), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(Choices().size(), 2u);
  EXPECT_EQ(api_->GetConnectedProtocol(), OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500);
}

// Libraries the driver must not use are refused, and the simulated vehicle
// stays reachable afterwards.
TEST_F(J2534RoadTest, RefusesUnusableLibraries) {
  const std::string copy = home_ + "/copy.so";
  ASSERT_EQ(std::system(("cp '" PASSTHRU_TEST_SIMULATED_VEHICLE "' '" + copy + "'").c_str()), 0);
  ASSERT_EQ(chmod(copy.c_str(), 0757), 0);
  struct Case {
    const char* what;
    std::string library;
    const char* printed;
  } cases[] = {
      {"reports API 02.02", PASSTHRU_TEST_VERSION_0202, "SAE-J2534 Device API Version: 02.02"},
      {"lacks a function", PASSTHRU_TEST_MISSING_FUNCTION, "ERROR: Cannot find PassThruStartPeriodicMsg function"},
      {"relative path", "libvexdral-simulated-vehicle.so", "the path is not absolute"},
      {"writable by others", copy, "the file is writable by group or others"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteUserDevice("user.json", "User Device", c.library);
    Wanted() = "User Device";
    Lines().clear();
    EXPECT_EQ(Connect("delay=0"), OBDII_STATUS_INTERFACE_COMM_FAILURE);
    EXPECT_FALSE(api_->IsConnected());
    EXPECT_TRUE(Printed(c.printed));
    if (api_->IsConnected()) api_->CloseConnection();
  }
  Wanted() = "Simulated Vehicle";
  EXPECT_EQ(Connect("delay=0"), OBDII_STATUS_SUCCESS);
}

// A vehicle that never answers: every protocol is tried, none connects, and
// the device is left closed.
TEST_F(J2534RoadTest, SilentVehicleFailsProtocolDetection) {
  EXPECT_EQ(Connect("silent=1"), OBDII_STATUS_PROTOCOL_DETECTION_ERROR);
  EXPECT_FALSE(api_->IsConnected());
  EXPECT_EQ(CountPrinted("Found no CAN OBD-II ECU addresses!"), 6u);
  // The six ISO 15765 ids end at the ECU search; the other five fail on their channel.
  EXPECT_EQ(CountPrinted("Failed to connect, trying next protocol..."), 5u);
  const std::vector<unsigned long> channels = ChannelsConnected();
  EXPECT_EQ(std::count(channels.begin(), channels.end(), 6ul), 0);
  Wanted().clear();
  EXPECT_EQ(Connect("delay=0"), OBDII_STATUS_SUCCESS);
}
