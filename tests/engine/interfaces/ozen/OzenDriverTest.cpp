// The Ozen driver against the simulated chip, in virtual time, and its
// reply handling against scripted bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiInterfaceFactory.h"
#include "engine/interfaces/ozen/ObdiiInterfaceOzen.h"
#include "foundation/YTime.h"
#include "simulator/SimVehicle.h"
#include "simulator/ozen/SimOzen.h"
#include "tests/engine/interfaces/DriverTestSupport.h"
#include "tests/engine/interfaces/SimDevicePort.h"

namespace {

typedef std::vector<uint8_t> Bytes;

// Runs the driver against a simulated chip that talks to a simulated vehicle. Nothing is connected
// until a test calls Start(), because many tests alter the chip's configuration first.
class OzenSimulated : public ::testing::Test {
 protected:
  // Can be called again within a test: chip, port and driver are made anew, while the vehicle and
  // the clock carry on.
  void Start(const SimOzenConfig& config = SimOzenConfig()) {
    sim_.reset(new SimOzen(vehicle_, config));
    port_ = new SimDevicePort(*sim_);
    driver_.reset(new ObdiiInterfaceOzen("Ozen", port_));
  }
  // Counts how often the current chip was sent a command, which shows the steps the driver took or
  // left out.
  size_t CountCommand(uint8_t command) const {
    return size_t(std::count(sim_->Commands().begin(), sim_->Commands().end(), command));
  }

  // Members are destroyed from the last to the first, so the driver goes before the chip, and the
  // chip before the vehicle and the clock.
  YVirtualClock clock_;
  SimVehicle vehicle_;
  std::unique_ptr<SimOzen> sim_;
  // A plain pointer to the port given to the driver, kept to set faults and read what was written.
  // The fixture does not delete it.
  SimDevicePort* port_ = nullptr;
  std::unique_ptr<ObdiiInterfaceOzen> driver_;
};

TEST_F(OzenSimulated, ConnectsTheChipToTheEcuAndReadsEngineSpeed) {
  Start();
  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver_->OpenConnection(OBDII_PROTOCOL_ALL_OBDII));
  // One entry means that the driver set the rate once and did not search for it.
  EXPECT_EQ((std::vector<uint32_t>{9600}), port_->Rates());
  EXPECT_EQ(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500, driver_->GetProtocol());
  EXPECT_EQ(SimOzen::kSerialNumber, driver_->GetSerialNumber());
  EXPECT_EQ(SimOzen::kVersionNumber, driver_->GetVersionNumber());
  EXPECT_EQ(SimOzen::kChipIdent, driver_->GetChipIdent());
  // 0x07 is the command that makes the chip connect to the vehicle.
  EXPECT_EQ(1u, CountCommand(0x07));
  ExpectEngineSpeed(*driver_);
  // Only the request bytes go out: the chip adds the header.
  EXPECT_EQ((Bytes{0x01, 0x0C}), sim_->Requests().back());
}

TEST_F(OzenSimulated, ProtocolTheChipAlreadyFoundNeedsNoConnect) {
  SimOzenConfig config;
  // The chip reports this code from the start, and the vehicle answers on that protocol, so the
  // driver can skip the connect command.
  config.foundProtocolCode = 0x0080;
  Start(config);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver_->OpenConnection(OBDII_PROTOCOL_ALL_OBDII));
  EXPECT_EQ(0u, CountCommand(0x07));
}

// The chip reports a protocol on which the vehicle does not answer: the
// driver makes it disconnect and connect anew.
TEST_F(OzenSimulated, FailedProbeDisconnectsAndConnectsOnceMore) {
  SimOzenConfig config;
  // Code 0x0020 does not fit the default vehicle, which the first test finds on 11-bit CAN at 500
  // kbit/s, so the driver's probe gets no answer.
  config.foundProtocolCode = 0x0020;
  Start(config);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver_->OpenConnection(OBDII_PROTOCOL_ALL_OBDII));
  // 0x08 is the disconnect. One of each command shows that the driver starts over once and does
  // not loop.
  EXPECT_EQ(1u, CountCommand(0x08));
  EXPECT_EQ(1u, CountCommand(0x07));
  EXPECT_EQ(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500, driver_->GetProtocol());
}

TEST_F(OzenSimulated, FailuresGiveTheirStatus) {
  Start();
  // Has to follow Start(), which creates the port. The next Start() makes a new port, so this
  // refusal does not reach the second case.
  port_->refuseRates = true;
  EXPECT_EQ(OBDII_STATUS_COMM_PORT_CONFIG_ERROR, driver_->OpenConnection(OBDII_PROTOCOL_ALL_OBDII));

  SimOzenConfig noAck;
  noAck.acknowledges = false;
  Start(noAck);
  EXPECT_EQ(OBDII_STATUS_INTERFACE_COMM_FAILURE, driver_->OpenConnection(OBDII_PROTOCOL_ALL_OBDII));

  // Declared before the driver that uses it, so that it outlives that driver. With no bytes put
  // in, it stays silent.
  ScriptedDevice silent;
  ObdiiInterfaceOzen driver("Ozen", new SimDevicePort(silent));
  EXPECT_EQ(OBDII_STATUS_INTERFACE_COMM_FAILURE, driver.OpenConnection(OBDII_PROTOCOL_ALL_OBDII));
}

TEST_F(OzenSimulated, RequestsTheChipCannotCarryAreRefusedBeforeAnyByteIsWritten) {
  Start();
  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver_->OpenConnection(OBDII_PROTOCOL_ALL_OBDII));
  // Taken after the connection is open, so that later writes can be told from those of the
  // opening.
  const size_t written = port_->Written().size();

  ObdiiFunctionalMessage tooLong;
  const Bytes data(256, 0x01);
  // The message itself accepts 256 bytes, so the refusal on the next line comes from the driver.
  ASSERT_TRUE(tooLong.SetDataBytes(uint32_t(data.size()), data.data()));
  EXPECT_FALSE(driver_->RealSendObdiiMessage(tooLong));

  // The same two bytes that work in a functional message are refused in a plain one, so the kind
  // of message decides here, not its length.
  ObdiiMessage physical;
  const uint8_t request[] = {0x01, 0x0C};
  physical.SetDataBytes(sizeof request, request);
  EXPECT_FALSE(driver_->RealSendObdiiMessage(physical));
  EXPECT_EQ(written, port_->Written().size());

  ObdiiFunctionalMessage longest;
  // With 256 refused above, accepting 255 puts the limit exactly between the two.
  ASSERT_TRUE(longest.SetDataBytes(255, data.data()));
  EXPECT_TRUE(driver_->RealSendObdiiMessage(longest));
}

// ---- Replies against scripted bytes ----

class OzenScripted : public ::testing::Test {
 protected:
  OzenScripted() : driver_("Ozen", new SimDevicePort(device_)) {}

  YVirtualClock clock_;
  ScriptedDevice device_;
  // Must come after device_, because the constructor hands the driver a port on that device.
  ObdiiInterfaceOzen driver_;
};

TEST_F(OzenScripted, ChipCommandRepliesMustBeThreeBytesRepeatingTheCommand) {
  struct Case {
    Bytes reply;
    bool accepted;
  };
  // In order: a right reply, one for another command, one a byte short and one a byte too long.
  const Case cases[] = {{{0x03, 0x00, 0x07}, true}, {{0x04, 0x00, 0x07}, false}, {{0x03, 0x00}, false},
                        {{0x03, 0x00, 0x07, 0x00}, false}};
  for (const Case& c : cases) {
    device_.Put(c.reply);
    EXPECT_EQ(c.accepted, driver_.OzenReadSerialNumber()) << c.reply.size() << " bytes";
  }
}

TEST_F(OzenScripted, ShortLineReplyStillGivesOneRecordOfSixDataBytes) {
  driver_.OzenMapProtocolCode(0x0020);
  // After command 0x02 comes the count, 5: three header bytes, 48 6B 10, and two data bytes, 41
  // 0D. The other four of the six data bytes read as zero.
  device_.Put({0x02, 0x05, 0x48, 0x6B, 0x10, 0x41, 0x0D});
  ASSERT_TRUE(driver_.RealReceivePendingObdiiMessages(200));
  ObdiiMessage message;
  ASSERT_TRUE(driver_.ReceiveMessage(message, 0));
  EXPECT_EQ(3u, message.GetHeaderByteCount());
  EXPECT_EQ(0x6B, message.GetHeaderByte(1));
  ASSERT_EQ(6u, message.GetDataByteCount());
  EXPECT_EQ(0x41, message.GetDataByte(0));
  EXPECT_EQ(0x0D, message.GetDataByte(1));
  EXPECT_EQ(0x00, message.GetDataByte(2));
}

TEST_F(OzenScripted, TwoCanRecordsGiveTwoMessagesWithFourByteHeaders) {
  driver_.OzenMapProtocolCode(0x0080);
  // The count 20 is two records of ten bytes: a two-byte id, a length and seven more bytes. The
  // length 3 keeps 41 0D and the value and drops the zeros after them.
  device_.Put({0x02, 20, 0x07, 0xE8, 0x03, 0x41, 0x0D, 0x20, 0, 0, 0, 0,  //
               0x07, 0xE9, 0x03, 0x41, 0x0D, 0x30, 0, 0, 0, 0});
  ASSERT_TRUE(driver_.RealReceivePendingObdiiMessages(200));
  for (uint8_t id : {0xE8, 0xE9}) {
    ObdiiMessage message;
    ASSERT_TRUE(driver_.ReceiveMessage(message, 0));
    ASSERT_EQ(4u, message.GetHeaderByteCount());
    // The two-byte id is widened to four header bytes: 07 E8 becomes 00 00 07 E8.
    EXPECT_EQ(0x00, message.GetHeaderByte(0));
    EXPECT_EQ(0x07, message.GetHeaderByte(2));
    EXPECT_EQ(id, message.GetHeaderByte(3));
    EXPECT_EQ(3u, message.GetDataByteCount());
  }
}

TEST_F(OzenScripted, WrongCommandAndEmptyRepliesArePassedOver) {
  driver_.OzenMapProtocolCode(0x0080);
  // This reply starts with 0x05, not 0x02. The one below has the right command and a count of 0.
  device_.Put({0x05, 0x00, 0x00});
  EXPECT_FALSE(driver_.RealReceivePendingObdiiMessages(300));
  device_.Put({0x02, 0x00});
  EXPECT_FALSE(driver_.RealReceivePendingObdiiMessages(300));
}

// A chip that keeps sending, never falling silent for the gap that ends a
// reply, or sending replies that are never the answer, holds no wait longer
// than its time-out and one grace.
TEST_F(OzenScripted, ATricklingChipCannotStretchAWait) {
  const int64_t graceMs = 500;
  struct Case {
    const char* what;
    Bytes piece;
    // 90 ms stays below the 100 ms gap given to OzenReceiveResponse(), so that reply never ends.
    // 300 ms is long enough to make each piece a reply of its own.
    uint32_t intervalMs;
    std::function<void(ObdiiInterfaceOzen&)> wait;
    uint32_t timeoutMs;
  };
  const Case cases[] = {
      {"a reply that never ends", {0x02}, 90,
       [](ObdiiInterfaceOzen& driver) {
         uint8_t reply[256];
         driver.OzenReceiveResponse(reply, sizeof reply, 1000, 100);
       },
       1000},
      {"pending messages that never end", {0x02}, 90,
       [](ObdiiInterfaceOzen& driver) { driver.RealReceivePendingObdiiMessages(2000); }, 2000},
      {"replies that are never the answer", {0x05, 0x00, 0x00}, 300,
       [](ObdiiInterfaceOzen& driver) { EXPECT_NE(OBDII_STATUS_SUCCESS, driver.ReceiveMode01Pid00Reply()); }, 1000},
  };
  driver_.OzenMapProtocolCode(0x0020);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int64_t start = clock_.Now();
    // Lays out ten minutes of pieces in advance, far beyond the longest bound, so the stream
    // cannot dry up and end the wait by itself.
    for (uint32_t at = 0; at < 600000; at += c.intervalMs) device_.Put(c.piece, start + at);
    c.wait(driver_);
    // The bound for a 1000 ms wait is 1000 + 500 + 2 = 1502 ms; the last 2 ms are slack.
    EXPECT_LE(clock_.Now() - start, c.timeoutMs + graceMs + 2);
    // What is left of the piece's stream is not for the next case.
    clock_.Advance(600000);
    // Comes after the clock has passed the last scheduled piece, so that all of them have arrived
    // and can be dropped.
    driver_.GetDataPort()->Purge();
  }
}

// The lookup ignores case: the driver is found as "ozen". The created driver belongs to the test,
// which deletes it.
TEST(OzenFactory, InstallRegistersTheOzenFamily) {
  ObdiiContext context;
  EXPECT_EQ(nullptr, ObdiiCreateInterfaceWithoutPort("Ozen", "Ozen", &context));
  ObdiiInstallOzenDriver();
  ObdiiInterface* driver = ObdiiCreateInterfaceWithoutPort("ozen", "Ozen", &context);
  ASSERT_NE(nullptr, driver);
  EXPECT_EQ(OBDII_INTERFACE_OZEN, driver->GetInterfaceType());
  delete driver;
  // The registry outlives the test, so the entry is taken out again; otherwise a later check that
  // "Ozen" is unknown would fail.
  ObdiiRegisterInterfaceDriver("Ozen", nullptr);
}

}  // namespace
