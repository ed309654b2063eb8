// The AVT driver against the simulated adapter on a J1850 VPW vehicle, in
// virtual time, and its packet handling against scripted bytes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiInterfaceFactory.h"
#include "engine/interfaces/avt/ObdiiInterfaceAVT.h"
#include "foundation/YTime.h"
#include "simulator/SimVehicle.h"
#include "simulator/avt/SimAvt.h"
#include "tests/engine/interfaces/DriverTestSupport.h"
#include "tests/engine/interfaces/SimDevicePort.h"
#include "tests/engine/interfaces/elm/FakeElmPort.h"

namespace {

typedef std::vector<uint8_t> Bytes;

// The default vehicle is on CAN, as the Autotap tests show, so the bus has to be chosen for these
// tests.
SimVehicleConfig VpwVehicle() {
  SimVehicleConfig config;
  config.bus = SimBus::J1850Vpw;
  return config;
}

// The vehicle is built once for each test and shared by the adapters; the clock comes first so
// that everything after it lives in virtual time.
class AvtSimulated : public ::testing::Test {
 protected:
  // Sets the model in a copy of the configuration and gives the same number to the driver, so that
  // adapter and driver agree. A test of a mismatch has to build them itself.
  void Start(int model, const SimAvtConfig& base = SimAvtConfig()) {
    SimAvtConfig config = base;
    config.model = model;
    sim_.reset(new SimAvt(vehicle_, config));
    port_ = new SimDevicePort(*sim_);
    driver_.reset(new ObdiiInterfaceAVT(model, "AVT", port_));
  }
  bool Received(const Bytes& packet) const {
    for (const Bytes& p : sim_->Packets()) {
      if (p == packet) return true;
    }
    return false;
  }

  YVirtualClock clock_;
  SimVehicle vehicle_{VpwVehicle()};
  std::unique_ptr<SimAvt> sim_;
  SimDevicePort* port_ = nullptr;
  std::unique_ptr<ObdiiInterfaceAVT> driver_;
};

TEST_F(AvtSimulated, Avt838ConnectsOnVpwAndReadsEngineSpeed) {
  Start(838);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver_->OpenConnection(OBDII_PROTOCOL_ALL_OBDII));
  // The adapter answers at 19200, the fourth rate tried, and the connection stays there: no
  // further rate is set.
  EXPECT_EQ((std::vector<uint32_t>{57600, 115200, 38400, 19200}), port_->Rates());
  EXPECT_EQ(OBDII_PROTOCOL_OBDII_J1850VPW, driver_->GetProtocol());
  EXPECT_FALSE(sim_->Acknowledgements());
  // These two packets are what an 841 gets on connecting, as the next test shows; an 838 must not
  // be sent them.
  EXPECT_FALSE(Received({0xF1, 0xA5}));
  EXPECT_FALSE(Received({0xE1, 0x33}));
  // The first byte counts the five that follow: the J1850 header 68 6A F1, then mode 0x01 with PID
  // 0x00, which asks for the supported PIDs and so proves that a vehicle answers.
  EXPECT_TRUE(Received({0x05, 0x68, 0x6A, 0xF1, 0x01, 0x00}));
  ExpectEngineSpeed(*driver_);
}

TEST_F(AvtSimulated, Avt841RestartsAndSwitchesModeOnEveryConnect) {
  Start(841);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver_->OpenConnection(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500));
  // Whatever the hint, the connection is on J1850 VPW.
  EXPECT_EQ(OBDII_PROTOCOL_OBDII_J1850VPW, driver_->GetProtocol());
  EXPECT_TRUE(Received({0xF1, 0xA5}));
  EXPECT_TRUE(Received({0xE1, 0x33}));
  ExpectEngineSpeed(*driver_);
}

TEST_F(AvtSimulated, FailuresGiveTheirStatus) {
  // An 838 answers neither restart nor mode switch: as an 841 it fails.
  SimAvtConfig config;
  // Built here and not by Start, which would give the adapter the driver's model.
  sim_.reset(new SimAvt(vehicle_, config));
  ObdiiInterfaceAVT wrongModel(841, "AVT", new SimDevicePort(*sim_));
  EXPECT_EQ(OBDII_STATUS_PROTOCOL_DETECTION_ERROR, wrongModel.OpenConnection(OBDII_PROTOCOL_ALL_OBDII));

  // Has nothing to send, so no rate brings an answer. This fails earlier than the wrong model
  // above, and with another status.
  ScriptedDevice silent;
  ObdiiInterfaceAVT quiet(838, "AVT", new SimDevicePort(silent));
  EXPECT_EQ(OBDII_STATUS_INTERFACE_COMM_FAILURE, quiet.OpenConnection(OBDII_PROTOCOL_ALL_OBDII));

  ObdiiInterfaceAVT onUdp(838, "AVT", new FakeElmPort);
  EXPECT_EQ(OBDII_STATUS_INVALID_DATA_PORT_TYPE, onUdp.OpenConnection(OBDII_PROTOCOL_ALL_OBDII));
}

// ---- Packets against scripted bytes ----

class AvtScripted : public ::testing::Test {
 protected:
  AvtScripted() : driver_(838, "AVT", new SimDevicePort(device_)) {}

  YVirtualClock clock_;
  ScriptedDevice device_;
  ObdiiInterfaceAVT driver_;
};

TEST_F(AvtScripted, VehicleMessagesOfMoreThanFifteenBytesAreRefusedBeforeAnyByteIsWritten) {
  const Bytes bytes(16, 0x55);
  // The count travels in the low four bits of the first byte, which hold 15 at most.
  EXPECT_FALSE(driver_.SendVehicleMessage(16, bytes.data()));
  ObdiiMessage message;
  // Header and data count together: 3 + 13 = 16, one too many, although each part alone would fit.
  message.SetHeaderBytes(3, bytes.data());
  message.SetDataBytes(13, bytes.data());
  EXPECT_FALSE(driver_.RealSendObdiiMessage(message));
  EXPECT_TRUE(device_.written.empty());

  ASSERT_TRUE(driver_.SendVehicleMessage(15, bytes.data()));
  // One byte with the count, 0x0F, and then the 15 bytes of the message.
  ASSERT_EQ(16u, device_.written.size());
  EXPECT_EQ(0x0F, device_.written[0]);
}

TEST_F(AvtScripted, ReceivedPacketsAreCheckedBeforeTheirMessageIsUsed) {
  struct Case {
    Bytes packet;
    uint32_t expected;
  };
  // The count in the first byte includes the status, so 0x04 means one status byte and three
  // message bytes. A result of 0 can mean an empty message as well as a refused packet.
  const Case cases[] = {
      {{0x04, 0x00, 0x48, 0x6B, 0x10}, 3},  // good status, three bytes
      {{0x01, 0x00}, 0},                    // good status, nothing
      {{0x04, 0x01, 0x48, 0x6B, 0x10}, 0},  // bad status
      {{0x91, 0x07}, 0},                    // not a vehicle message
      {{0x11, 0x02, 0x00, 0x48}, 0},        // long form
  };
  uint8_t buffer[ObdiiInterfaceAVT::kPacketBufferBytes];
  for (const Case& c : cases) {
    device_.Put(c.packet);
    EXPECT_EQ(c.expected, driver_.ReceiveVehicleMessage(sizeof buffer, buffer, 50)) << int(c.packet[0]);
  }
  device_.Put({0x04, 0x00, 0x48, 0x6B, 0x10});
  // Three message bytes do not fit into two. The result is 0, not a message cut short.
  EXPECT_EQ(0u, driver_.ReceiveVehicleMessage(2, buffer, 50));
}

TEST_F(AvtScripted, PacketLongerThanTheBufferIsDroppedWhole) {
  // The long form has its length in two bytes, high byte first: 0x01 0x10 is 0x110, or 272 bytes.
  Bytes packet = {0x12, 0x01, 0x10};
  packet.resize(packet.size() + 0x110, 0xAB);
  device_.Put(packet);
  device_.Put({0x91, 0x07});
  uint8_t buffer[ObdiiInterfaceAVT::kPacketBufferBytes];
  uint32_t count = 0;
  // The whole packet has to be read although it is refused. Otherwise the next call would take one
  // of its 0xAB bytes for the start of a packet.
  EXPECT_FALSE(driver_.ReceiveAVTPacket(count, buffer, 100));
  ASSERT_TRUE(driver_.ReceiveAVTPacket(count, buffer, 100));
  EXPECT_EQ(2u, count);
  EXPECT_EQ(0x91, buffer[0]);
}

TEST_F(AvtScripted, PayloadMayFollowTheHeaderUpToAHundredMillisecondsLate) {
  // The command's flush takes what is there already: the answer comes later.
  int64_t now = YTimeGetMonotonicMs();
  // The payload comes 315 ms after its header and is still accepted. In the second round it comes
  // at 400 ms, which is too late.
  device_.Put({0x91}, now + 5);
  device_.Put({0x07}, now + 320);
  uint8_t mode = 0;
  EXPECT_TRUE(driver_.RequestOperatingMode(mode));
  EXPECT_EQ(0x07, mode);

  // The first request has moved the virtual clock on, so the times are counted from a new start.
  now = YTimeGetMonotonicMs();
  device_.Put({0x91}, now + 5);
  device_.Put({0x07}, now + 400);
  EXPECT_FALSE(driver_.RequestOperatingMode(mode));
}

TEST_F(AvtScripted, ReceptionStopsAtTheFirstGapAfterAMessage) {
  // The count of 6 covers the status and five message bytes, which are split into three header and
  // two data bytes.
  device_.Put({0x06, 0x00, 0x48, 0x6B, 0x10, 0x41, 0x0D});
  // Comes well within the 1000 ms allowed, but after a gap. Reception has already ended by then,
  // so only the first message is waiting.
  device_.Put({0x06, 0x00, 0x48, 0x6B, 0x18, 0x41, 0x0D}, YTimeGetMonotonicMs() + 100);
  ASSERT_TRUE(driver_.RealReceivePendingObdiiMessages(1000));
  ObdiiMessage message;
  ASSERT_TRUE(driver_.ReceiveMessage(message, 0));
  EXPECT_EQ(3u, message.GetHeaderByteCount());
  EXPECT_EQ(2u, message.GetDataByteCount());
  EXPECT_FALSE(driver_.ReceiveMessage(message, 0));
}

TEST(AvtFactory, InstallRegistersBothModels) {
  ObdiiContext context;
  ObdiiInstallAVTDriver();
  for (int model : {838, 841}) {
    const std::string type = "AVT" + std::to_string(model);
    ObdiiInterface* driver = ObdiiCreateInterfaceWithoutPort(type.c_str(), "AVT", &context);
    ASSERT_NE(nullptr, driver);
    EXPECT_EQ(OBDII_INTERFACE_AVT, driver->GetInterfaceType());
    // The cast relies on this name having been registered for this class.
    EXPECT_EQ(model, static_cast<ObdiiInterfaceAVT*>(driver)->GetModel());
    delete driver;
    // The registry outlives the test, so each name is taken out again.
    ObdiiRegisterInterfaceDriver(type.c_str(), nullptr);
  }
}

}  // namespace
