// The Autotap driver against the simulated adapter, in virtual time, and its
// frame handling against scripted bytes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiInterfaceFactory.h"
#include "engine/interfaces/autotap/ObdiiInterfaceAutotap.h"
#include "foundation/YTime.h"
#include "simulator/SimVehicle.h"
#include "simulator/autotap/SimAutotap.h"
#include "tests/engine/interfaces/DriverTestSupport.h"
#include "tests/engine/interfaces/SimDevicePort.h"
#include "tests/engine/interfaces/elm/FakeElmPort.h"

namespace {

typedef std::vector<uint8_t> Bytes;

// Joins driver, port, simulated adapter and vehicle in one thread. The clock is declared first, so
// it is in place before the other members are built and is destroyed after them; all waiting then
// happens in virtual time.
class AutotapSimulated : public ::testing::Test {
 protected:
  // Builds a new adapter, port and driver around the same vehicle, so a test can call it again
  // with another configuration. The tests look into the port through port_ but never delete it.
  void Start(const SimAutotapConfig& config = SimAutotapConfig()) {
    sim_.reset(new SimAutotap(vehicle_, config));
    port_ = new SimDevicePort(*sim_);
    driver_.reset(new ObdiiInterfaceAutotap("Autotap", port_));
  }
  // Compares whole commands, so a plain 0x22 does not match 0x22 followed by 0x03. The test of the
  // old firmware relies on this to tell the two reboots apart.
  bool SentCommand(const Bytes& command) const {
    for (const Bytes& sent : sim_->Commands()) {
      if (sent == command) return true;
    }
    return false;
  }

  YVirtualClock clock_;
  SimVehicle vehicle_;
  std::unique_ptr<SimAutotap> sim_;
  SimDevicePort* port_ = nullptr;
  std::unique_ptr<ObdiiInterfaceAutotap> driver_;
};

TEST_F(AutotapSimulated, ConnectsThroughDetectionRebootAndRateSwitchAndReadsEngineSpeed) {
  Start();
  const int64_t start = YTimeGetMonotonicMs();
  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver_->OpenConnection(OBDII_PROTOCOL_ALL_OBDII));
  // Every rate until the adapter's own, then 19200 and 115200.
  EXPECT_EQ((std::vector<uint32_t>{19200, 115200, 9600, 38400, 57600, 19200, 115200}), port_->Rates());
  // The adapter has followed the last switch, so both ends now use the same rate; otherwise the
  // request below would go unanswered.
  EXPECT_EQ(115200u, sim_->Rate());
  EXPECT_EQ(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500, driver_->GetProtocol());
  EXPECT_EQ(3, driver_->GetFirmwareMajor());
  EXPECT_STREQ("LDV-SIM", driver_->GetModelNumber());
  EXPECT_STREQ("SIM0000042", driver_->GetSerialNumber());
  // This firmware gets the extended reboot with mode byte 3; firmware 2, tested below, gets the
  // command without a mode.
  EXPECT_EQ(3, sim_->RebootMode());
  EXPECT_FALSE(sim_->PciRemoval());
  // The protocol detection took its seconds, all of them virtual.
  EXPECT_GE(YTimeGetMonotonicMs() - start, 4000);
  ExpectEngineSpeed(*driver_);
  // 11-bit CAN requests carry only the identifier's two bytes.
  ASSERT_FALSE(sim_->Requests().empty());
  // Identifier 0x7DF addresses all emission-related ECUs. After it come the length 2, mode 0x01
  // and PID 0x0C, as sent by ExpectEngineSpeed.
  EXPECT_EQ((Bytes{0x07, 0xDF, 0x02, 0x01, 0x0C}), sim_->Requests().back());
}

TEST_F(AutotapSimulated, OldFirmwareGetsThePlainRebootAndNoPciCommand) {
  SimAutotapConfig config;
  config.firmwareMajor = 2;
  Start(config);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver_->OpenConnection(OBDII_PROTOCOL_ALL_OBDII));
  EXPECT_TRUE(SentCommand({0x22}));
  EXPECT_FALSE(SentCommand({0x22, 0x03}));
  for (const Bytes& command : sim_->Commands()) EXPECT_NE(0x35, command[0]);
}

TEST_F(AutotapSimulated, DetectionThatNeverEndsGivesUpAfterFortySeconds) {
  SimAutotapConfig config;
  // Far longer than the driver is willing to wait, so only the driver's own limit can end the
  // detection. The five seconds allowed above the limit leave room for the steps before it.
  config.autodetectMs = 100000;
  Start(config);
  const int64_t start = YTimeGetMonotonicMs();
  EXPECT_EQ(OBDII_STATUS_PROTOCOL_DETECTION_ERROR, driver_->OpenConnection(OBDII_PROTOCOL_ALL_OBDII));
  EXPECT_GE(YTimeGetMonotonicMs() - start, 40000);
  EXPECT_LT(YTimeGetMonotonicMs() - start, 45000);
}

TEST_F(AutotapSimulated, FailuresGiveTheirStatus) {
  SimAutotapConfig silent;
  silent.keepsSilent = true;
  Start(silent);
  EXPECT_EQ(OBDII_STATUS_INTERFACE_COMM_FAILURE, driver_->OpenConnection(OBDII_PROTOCOL_ALL_OBDII));

  // Replaces the silent adapter by one that answers, so that the next failure can only come from
  // the port refusing every rate.
  Start();
  port_->refuseRates = true;
  EXPECT_EQ(OBDII_STATUS_INTERFACE_COMM_FAILURE, driver_->OpenConnection(OBDII_PROTOCOL_ALL_OBDII));

  // This port is not a serial one, so the driver reports the wrong port type instead of a
  // communication failure.
  ObdiiInterfaceAutotap onUdp("Autotap", new FakeElmPort);
  EXPECT_EQ(OBDII_STATUS_INVALID_DATA_PORT_TYPE, onUdp.OpenConnection(OBDII_PROTOCOL_ALL_OBDII));
}

TEST_F(AutotapSimulated, CloseReturnsTheAdapterToItsSlowRateAndReconnects) {
  Start();
  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver_->OpenConnection(OBDII_PROTOCOL_ALL_OBDII));
  EXPECT_EQ(OBDII_STATUS_SUCCESS, driver_->CloseConnection());
  // 19200 is also the first rate that a connect tries, as the list of rates in the connection test
  // shows, so the adapter can be found again.
  EXPECT_EQ(19200u, sim_->Rate());
  EXPECT_EQ(OBDII_PROTOCOL_NONE, driver_->GetProtocol());
  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver_->OpenConnection(OBDII_PROTOCOL_ALL_OBDII));
  ExpectEngineSpeed(*driver_);
}

TEST_F(AutotapSimulated, OversizedRequestIsRefusedBeforeAnyByteIsWritten) {
  Start();
  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver_->OpenConnection(OBDII_PROTOCOL_ALL_OBDII));
  // Connecting has already written bytes, so the check compares with this count and not with zero.
  const size_t written = port_->Written().size();
  const Bytes data(256, 0x01);
  // 255 is the largest count that fits one byte. Each call makes one part a byte too long, first
  // the data and then the command, and either is enough for a refusal.
  EXPECT_FALSE(driver_->AutotapSendLDVMessage(1, data.data(), 256, data.data()));
  EXPECT_FALSE(driver_->AutotapSendLDVMessage(256, data.data(), 0, nullptr));
  EXPECT_EQ(written, port_->Written().size());
}

// ---- Frames against scripted bytes ----

class AutotapScripted : public ::testing::Test {
 protected:
  // Members are initialised in the order of their declaration: the device exists before the port
  // that refers to it, and port_ is set before the driver receives it.
  AutotapScripted() : port_(new SimDevicePort(device_)), driver_("Autotap", port_) {}

  YVirtualClock clock_;
  ScriptedDevice device_;
  SimDevicePort* port_;
  ObdiiInterfaceAutotap driver_;
};

TEST_F(AutotapScripted, FrameChecksumIsTheSumOfEveryByteBeforeIt) {
  const uint8_t request[] = {0x01, 0x01, 0x00, 0x00};
  EXPECT_EQ(0x02, ObdiiInterfaceAutotap::AutotapComputeChecksum(request, sizeof request));
  // Only the single command byte 0x00 is passed. The driver adds the bytes around it and the
  // checksum, 1 + 1 + 0 + 0 = 2.
  ASSERT_TRUE(driver_.AutotapSendLDVMessage(1, request + 2, 0, nullptr));
  EXPECT_EQ((Bytes{0x01, 0x01, 0x00, 0x00, 0x02}), device_.written);
}

TEST_F(AutotapScripted, JunkBadChecksumsAndOtherFramesArePassedOver) {
  Bytes bad = SimAutotap::Frame({0x80, 3, 0, 1}, {});
  // Flipping every bit of the checksum makes the frame invalid for certain. It would report minor
  // version 1 and the good frame reports 7, so the result shows which of them was used.
  bad.back() ^= 0xFF;
  Bytes script = {0x55, 0xAA};
  // The valid response comes last: the driver has to get past two stray bytes, a bad checksum and
  // a frame with another response code before it reaches it.
  for (const Bytes& part : {bad, SimAutotap::Frame({0x93, 1}, {}), SimAutotap::Frame({0x80, 3, 0, 7}, {})}) {
    script.insert(script.end(), part.begin(), part.end());
  }
  device_.Put(script);
  uint8_t major = 0;
  uint16_t minor = 0;
  ASSERT_TRUE(driver_.RequestFirmwareVersion(&major, &minor));
  EXPECT_EQ(3, major);
  EXPECT_EQ(7, minor);
}

// A frame that is not the response, just before the time-out, leaves the
// wait for the next one only what is left of it.
TEST_F(AutotapScripted, OtherFramesCannotStretchTheWaitForAResponse) {
  const int64_t start = clock_.Now();
  // Arrives 10 ms before the wait of 5000 ms ends. If each frame started the wait anew, the call
  // would last until almost 9990 ms.
  device_.Put(SimAutotap::Frame({0x93, 1}, {}), start + 4990);
  uint8_t command[ObdiiInterfaceAutotap::kMaxPartBytes];
  uint8_t data[ObdiiInterfaceAutotap::kMaxPartBytes];
  uint32_t commandLength = 0;
  uint32_t dataLength = 0;
  EXPECT_FALSE(driver_.ReceiveLDVMessageResponse(0x00, commandLength, command, dataLength, data, 5000));
  // A read that finds nothing moves the clock by one millisecond, so the end may be passed by a
  // step or two.
  EXPECT_LE(clock_.Now() - start, 5000 + 2);
}

// Responses too short for their fields are refused before a field is read.
TEST_F(AutotapScripted, ResponsesAreLengthChecked) {
  // The request is a plain function pointer, so the lambdas in the table cannot capture anything
  // and get the driver as their argument.
  struct Case {
    Bytes response;
    bool (*request)(ObdiiInterfaceAutotap&);
    bool accepted;
  };
  // The lengths count the response code: a version needs more than 3 bytes and a date more than 3,
  // while a model number of two characters is enough. A divisor must also equal the one expected,
  // so 2 is refused where 12 was asked for.
  const Case cases[] = {
      {{0x80, 3, 0}, [](ObdiiInterfaceAutotap& d) { return d.RequestFirmwareVersion(nullptr, nullptr); }, false},
      {{0x81, 1, 2}, [](ObdiiInterfaceAutotap& d) { uint8_t date[3]; return d.RequestFirmwareDate(date); }, false},
      {{0x82, 'A', 'B'}, [](ObdiiInterfaceAutotap& d) { return d.RequestLDVModelNumber(); }, true},
      {{0x83}, [](ObdiiInterfaceAutotap& d) { return d.RequestCurrentProtocol(); }, false},
      {{0x83, 6}, [](ObdiiInterfaceAutotap& d) { return d.RequestCurrentProtocol(); }, true},
      {{0x84, '1', '2', '3'}, [](ObdiiInterfaceAutotap& d) { return d.RequestVIASerialNumber(); }, false},
      {{0x87, 0}, [](ObdiiInterfaceAutotap& d) { return d.ReadBaudRateDivisor(12); }, false},
      {{0x87, 0, 2}, [](ObdiiInterfaceAutotap& d) { return d.ReadBaudRateDivisor(12); }, false},
      {{0x87, 0, 12}, [](ObdiiInterfaceAutotap& d) { return d.ReadBaudRateDivisor(12); }, true},
      {{0x93}, [](ObdiiInterfaceAutotap& d) { return d.GetInterfaceSupportedByVehicle(); }, false},
      {{0xA2}, [](ObdiiInterfaceAutotap& d) { return d.RebootLDVExtended(3); }, true},
  };
  for (const Case& c : cases) {
    device_.Put(SimAutotap::Frame(c.response, {}));
    EXPECT_EQ(c.accepted, c.request(driver_)) << "response code 0x" << std::hex << int(c.response[0]);
    // Keeps anything left over from one case away from the next.
    port_->Flush();
  }
}

TEST(AutotapProtocolCodes, MapToProtocols) {
  // Passed as the protocol now in use. Only code 15 gives it back; the codes 4 and 14 give no
  // protocol at all, even though one is in use.
  const ObdiiProtocol current = OBDII_PROTOCOL_OBDII_J1850VPW;
  EXPECT_EQ(OBDII_PROTOCOL_OBDII_J1850VPW, ObdiiInterfaceAutotap::ProtocolOfCode(1, OBDII_PROTOCOL_NONE));
  EXPECT_EQ(OBDII_PROTOCOL_OBDII_ISO14230_FAST_INIT, ObdiiInterfaceAutotap::ProtocolOfCode(5, current));
  EXPECT_EQ(OBDII_PROTOCOL_OBDII_ISO15765_29BIT_250, ObdiiInterfaceAutotap::ProtocolOfCode(9, current));
  EXPECT_EQ(OBDII_PROTOCOL_NONE, ObdiiInterfaceAutotap::ProtocolOfCode(4, current));
  EXPECT_EQ(OBDII_PROTOCOL_NONE, ObdiiInterfaceAutotap::ProtocolOfCode(14, current));
  EXPECT_EQ(current, ObdiiInterfaceAutotap::ProtocolOfCode(15, current));
}

TEST(AutotapFactory, InstallRegistersTheAutotapFamily) {
  ObdiiContext context;
  // Nothing is registered under this name yet, so creation fails. The check depends on no other
  // test leaving the driver registered.
  EXPECT_EQ(nullptr, ObdiiCreateInterfaceWithoutPort("Autotap", "Autotap", &context));
  ObdiiInstallAutotapDriver();
  // Written in lower case on purpose: the lookup ignores case.
  ObdiiInterface* driver = ObdiiCreateInterfaceWithoutPort("autotap", "Autotap", &context);
  ASSERT_NE(nullptr, driver);
  EXPECT_EQ(OBDII_INTERFACE_AUTOTAP, driver->GetInterfaceType());
  delete driver;
  // A null creator takes the registration away again. The registry outlives this test, and the
  // first check above would fail on a repeated run without this.
  ObdiiRegisterInterfaceDriver("Autotap", nullptr);
}

}  // namespace
