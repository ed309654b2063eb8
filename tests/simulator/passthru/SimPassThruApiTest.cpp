// The device-level API of the simulated vehicle's pass-thru library: open and
// close, versions, status codes and error texts, filters, periodic messages
// and ioctls.
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "tests/simulator/passthru/SimulatedVehicleFixture.h"

namespace {

// The same 14 names that PassThruLibrary looks up. The export test and both checks of the broken
// libraries go through this list, so a name added here is demanded of all three libraries.
const char* const kApi[] = {"PassThruOpen",          "PassThruClose",           "PassThruConnect",
                            "PassThruDisconnect",    "PassThruReadMsgs",        "PassThruWriteMsgs",
                            "PassThruStartPeriodicMsg", "PassThruStopPeriodicMsg", "PassThruStartMsgFilter",
                            "PassThruStopMsgFilter", "PassThruSetProgrammingVoltage", "PassThruReadVersion",
                            "PassThruGetLastError",  "PassThruIoctl"};

// The first four bytes are the CAN ID 0x7DF, high byte first, which addresses all ECUs at once;
// mode 01 and PID 00 follow. There is no length byte, because an ISO 15765 channel adds the
// framing itself.
const std::vector<uint8_t> kMode01Pid00_11 = {0x00, 0x00, 0x07, 0xDF, 0x01, 0x00};

}  // namespace

// Internal helpers must stay hidden, both under a C++ mangled name and under a plain one. dlsym
// returns null for a name that is not exported.
TEST_F(SimulatedVehicleTest, ExportsTheApiAndNothingElse) {
  ASSERT_TRUE(lib_.Loaded());
  for (const char* name : kApi) EXPECT_NE(nullptr, lib_.Symbol(name)) << name;
  EXPECT_EQ(nullptr, lib_.Symbol("_Z15SimPassThruFaillPKc"));
  EXPECT_EQ(nullptr, lib_.Symbol("SimPassThruParseConfig"));
}

TEST_F(SimulatedVehicleTest, OpensOnceAndReportsItsVersions) {
  OpenVehicle();
  unsigned long second = 0;
  // The device is exclusive: a second open fails for as long as the first one lasts.
  EXPECT_EQ(ERR_DEVICE_IN_USE, lib_.Open(nullptr, &second));
  char firmware[80], dll[80], api[80];
  ASSERT_EQ(STATUS_NOERROR, lib_.ReadVersion(device_, firmware, dll, api));
  EXPECT_STREQ("04.04", api);
  EXPECT_EQ(ERR_INVALID_DEVICE_ID, lib_.ReadVersion(device_ + 1, firmware, dll, api));
  EXPECT_EQ(ERR_NULL_PARAMETER, lib_.ReadVersion(device_, firmware, nullptr, api));
  EXPECT_EQ(ERR_INVALID_DEVICE_ID, lib_.Close(device_ + 1));
  ASSERT_EQ(STATUS_NOERROR, lib_.Close(device_));
  // The close above went straight to the library, so the fixture's flag is lowered by hand to
  // match.
  open_ = false;
  EXPECT_EQ(ERR_INVALID_DEVICE_ID, lib_.ReadVersion(device_, firmware, dll, api));
  EXPECT_EQ(ERR_INVALID_DEVICE_ID, lib_.Close(device_));
}

// The library is already loaded when the variable is set, so the configuration has to be read at
// open time. Each text starts with a delay item and ends with the bad one, and the error text must
// name both the variable and the bad item.
TEST_F(SimulatedVehicleTest, BadConfigurationRefusesToOpen) {
  ASSERT_TRUE(lib_.Loaded());
  for (const char* item : {"bus=pwm", "drive=fast"}) {
    setenv("VEXDRAL_SIM_CONFIG", (std::string("delay=50 ") + item).c_str(), 1);
    unsigned long device = 0;
    EXPECT_EQ(ERR_FAILED, lib_.Open(nullptr, &device));
    EXPECT_NE(std::string::npos, LastError().find("VEXDRAL_SIM_CONFIG")) << LastError();
    EXPECT_NE(std::string::npos, LastError().find(item)) << LastError();
  }
  // The last bad configuration is still set here, yet the status is ERR_NULL_PARAMETER and not
  // ERR_FAILED: the pointer is checked before the configuration is.
  EXPECT_EQ(ERR_NULL_PARAMETER, lib_.Open(nullptr, nullptr));
  EXPECT_EQ(ERR_NULL_PARAMETER, lib_.GetLastError(nullptr));
}

// Each row of the table has one argument that does not fit, and the status tells which one. The
// rows use the literal device number 1, so they rely on the opened device getting that ID; 7
// stands for a device that was never opened.
TEST_F(SimulatedVehicleTest, ConnectChecksProtocolFlagsBaudRateAndConflicts) {
  OpenVehicle();
  const struct {
    const char* what;
    unsigned long device;
    unsigned long protocol;
    unsigned long flags;
    unsigned long baudRate;
    long status;
  } cases[] = {
      {"unknown device", 7, ISO15765, 0, 500000, ERR_INVALID_DEVICE_ID},
      {"J1850 PWM", 1, J1850PWM, 0, 41666, ERR_INVALID_PROTOCOL_ID},
      {"pin-switched", 1, ISO15765_PS, 0, 500000, ERR_INVALID_PROTOCOL_ID},
      {"K-line flag on CAN", 1, CAN, ISO9141_NO_CHECKSUM, 500000, ERR_INVALID_FLAGS},
      {"CAN at 10400", 1, CAN, 0, 10400, ERR_INVALID_BAUDRATE},
      {"J1850 at 500000", 1, J1850VPW, 0, 500000, ERR_INVALID_BAUDRATE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    unsigned long channel = 0;
    EXPECT_EQ(c.status, lib_.Connect(c.device, c.protocol, c.flags, c.baudRate, &channel));
    // A refused call must also leave a text for GetLastError, not just a status.
    EXPECT_FALSE(LastError().empty());
  }
  unsigned long channel = 0;
  EXPECT_EQ(ERR_NULL_PARAMETER, lib_.Connect(device_, CAN, 0, 500000, nullptr));
  ASSERT_EQ(STATUS_NOERROR, lib_.Connect(device_, ISO9141, 0, 10400, &channel));
  // A second channel of the same protocol is reported as in use, while ISO 14230, which shares the
  // K-line with the open ISO 9141 channel, is refused with a protocol error instead.
  EXPECT_EQ(ERR_CHANNEL_IN_USE, lib_.Connect(device_, ISO9141, 0, 10400, &channel));
  EXPECT_EQ(ERR_INVALID_PROTOCOL_ID, lib_.Connect(device_, ISO14230, 0, 10400, &channel));
  // CAN and ISO 15765 share the bus, as a driver's ECU search needs.
  const unsigned long can = Connect(CAN, 0, 500000);
  const unsigned long isotp = Connect(ISO15765, 0, 500000);
  // Ioctl takes device IDs and channel IDs through the same parameter, so the numbers must not
  // coincide.
  EXPECT_NE(can, isotp);
  EXPECT_NE(device_, can);
  EXPECT_EQ(STATUS_NOERROR, lib_.Disconnect(can));
  EXPECT_EQ(ERR_INVALID_CHANNEL_ID, lib_.Disconnect(can));
}

TEST_F(SimulatedVehicleTest, ChannelCallsRefuseUnknownChannelsAndNullPointers) {
  OpenVehicle();
  const unsigned long channel = ConnectIso15765();
  // Only one channel is open, so an ID this far from it belongs to none.
  const unsigned long bad = channel + 100;
  PASSTHRU_MSG m = PassThruMessage(ISO15765, kMode01Pid00_11, ISO15765_FRAME_PAD);
  unsigned long n = 1, id = 0, volts = 0;
  // The calls are made while the table is being initialized, in the order of its rows; the loop
  // below only compares the stored results. The first eight rows use an unknown channel, the
  // others a valid channel with one pointer missing that the call needs.
  const struct {
    const char* what;
    long status;
    long expected;
  } cases[] = {
      {"read", lib_.ReadMsgs(bad, &m, &n, 0), ERR_INVALID_CHANNEL_ID},
      {"write", lib_.WriteMsgs(bad, &m, &n, 0), ERR_INVALID_CHANNEL_ID},
      {"periodic", lib_.StartPeriodicMsg(bad, &m, &id, 100), ERR_INVALID_CHANNEL_ID},
      {"stop periodic", lib_.StopPeriodicMsg(bad, 1), ERR_INVALID_CHANNEL_ID},
      {"filter", lib_.StartMsgFilter(bad, PASS_FILTER, &m, &m, nullptr, &id), ERR_INVALID_CHANNEL_ID},
      {"stop filter", lib_.StopMsgFilter(bad, 1), ERR_INVALID_CHANNEL_ID},
      {"ioctl", lib_.Ioctl(bad, CLEAR_RX_BUFFER, nullptr, nullptr), ERR_INVALID_CHANNEL_ID},
      {"battery", lib_.Ioctl(bad, READ_VBATT, nullptr, &volts), ERR_INVALID_CHANNEL_ID},
      {"read into null", lib_.ReadMsgs(channel, nullptr, &n, 0), ERR_NULL_PARAMETER},
      {"read null count", lib_.ReadMsgs(channel, &m, nullptr, 0), ERR_NULL_PARAMETER},
      {"write null", lib_.WriteMsgs(channel, nullptr, &n, 0), ERR_NULL_PARAMETER},
      {"periodic null id", lib_.StartPeriodicMsg(channel, &m, nullptr, 100), ERR_NULL_PARAMETER},
      {"filter null id", lib_.StartMsgFilter(channel, PASS_FILTER, &m, &m, nullptr, nullptr), ERR_NULL_PARAMETER},
      {"filter null mask", lib_.StartMsgFilter(channel, PASS_FILTER, nullptr, &m, nullptr, &id), ERR_NULL_PARAMETER},
      {"flow control null", lib_.StartMsgFilter(channel, FLOW_CONTROL_FILTER, &m, &m, nullptr, &id),
       ERR_NULL_PARAMETER},
      {"battery null", lib_.Ioctl(channel, READ_VBATT, nullptr, nullptr), ERR_NULL_PARAMETER},
      {"config null", lib_.Ioctl(channel, GET_CONFIG, nullptr, nullptr), ERR_NULL_PARAMETER},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.expected, c.status);
  }
  EXPECT_FALSE(LastError().empty());
}

// Goes through the refusals first, then fills the CAN channel with filters until the limit is hit.
// Mask and pattern must have the same length, from 1 to 12 bytes, and the protocol of the channel.
TEST_F(SimulatedVehicleTest, FiltersAreCheckedAndStopped) {
  OpenVehicle();
  const unsigned long can = Connect(CAN, 0, 500000);
  const std::vector<uint8_t> id4 = {0xFF, 0xFF, 0xFF, 0xFF};
  // Flow control belongs to ISO 15765, so a plain CAN channel refuses the filter even though its
  // three messages are well formed.
  EXPECT_EQ(ERR_FAILED, StartFilter(can, FLOW_CONTROL_FILTER, CAN, id4, {0, 0, 7, 0xE8}, {0, 0, 7, 0xE0}));
  EXPECT_EQ(ERR_FAILED, StartFilter(can, 9, CAN, id4, id4));
  EXPECT_EQ(ERR_INVALID_MSG, StartFilter(can, PASS_FILTER, CAN, id4, {0, 0, 7}));
  EXPECT_EQ(ERR_INVALID_MSG, StartFilter(can, PASS_FILTER, CAN, {}, {}));
  const std::vector<uint8_t> tooLong(13, 0);
  EXPECT_EQ(ERR_INVALID_MSG, StartFilter(can, PASS_FILTER, CAN, tooLong, tooLong));
  EXPECT_EQ(ERR_MSG_PROTOCOL_ID, StartFilter(can, PASS_FILTER, ISO15765, id4, id4));

  const unsigned long isotp = Connect(ISO15765, 0, 500000);
  ASSERT_EQ(STATUS_NOERROR, StartFilter(isotp, FLOW_CONTROL_FILTER, ISO15765, id4, {0, 0, 7, 0xE8}, {0, 0, 7, 0xE0}));
  // Both IDs of a flow control filter must be new to the channel. This one repeats the pattern
  // 0x7E8 with another flow control ID; the next one repeats the flow control ID 0x7E0 with
  // another pattern.
  EXPECT_EQ(ERR_NOT_UNIQUE, StartFilter(isotp, FLOW_CONTROL_FILTER, ISO15765, id4, {0, 0, 7, 0xE8}, {0, 0, 7, 0xE1}));
  EXPECT_EQ(ERR_NOT_UNIQUE, StartFilter(isotp, FLOW_CONTROL_FILTER, ISO15765, id4, {0, 0, 7, 0xE9}, {0, 0, 7, 0xE0}));
  // The three lengths agree here, but two bytes do not cover the four-byte CAN ID that flow
  // control needs.
  EXPECT_EQ(ERR_INVALID_MSG, StartFilter(isotp, FLOW_CONTROL_FILTER, ISO15765, {0xFF, 0xFF}, {7, 0xE9}, {7, 0xE1}));

  std::vector<unsigned long> ids;
  long status = STATUS_NOERROR;
  // The patterns run from 0x700 upwards so that no two filters are equal. The loop ends at the
  // first refusal, and since all 20 attempts may not succeed, the limit has to lie between 10 and
  // 19.
  for (int i = 0; i < 20 && status == STATUS_NOERROR; ++i) {
    unsigned long id = 0;
    status = StartFilter(can, PASS_FILTER, CAN, id4, {0, 0, 7, uint8_t(i)}, {}, 0, &id);
    if (status == STATUS_NOERROR) ids.push_back(id);
  }
  EXPECT_EQ(ERR_EXCEEDED_LIMIT, status);
  EXPECT_GE(ids.size(), 10u);
  // Stopping a filter invalidates its ID at once and frees its place, which the new filter at the
  // end then takes.
  EXPECT_EQ(STATUS_NOERROR, lib_.StopMsgFilter(can, ids.front()));
  EXPECT_EQ(ERR_INVALID_FILTER_ID, lib_.StopMsgFilter(can, ids.front()));
  EXPECT_EQ(STATUS_NOERROR, StartFilter(can, PASS_FILTER, CAN, id4, {0, 0, 7, 0xE8}));
}

TEST_F(SimulatedVehicleTest, PeriodicMessagesGoOutUntilStopped) {
  OpenVehicle("delay=0");
  const unsigned long channel = ConnectIso15765();
  PASSTHRU_MSG request = PassThruMessage(ISO15765, kMode01Pid00_11, ISO15765_FRAME_PAD);
  unsigned long id = 0;
  // The permitted interval is 5 to 65535 ms; 4 and 65536 are the nearest values outside it.
  EXPECT_EQ(ERR_INVALID_TIME_INTERVAL, lib_.StartPeriodicMsg(channel, &request, &id, 4));
  EXPECT_EQ(ERR_INVALID_TIME_INTERVAL, lib_.StartPeriodicMsg(channel, &request, &id, 65536));
  PASSTHRU_MSG other = PassThruMessage(CAN, kMode01Pid00_11);
  EXPECT_EQ(ERR_MSG_PROTOCOL_ID, lib_.StartPeriodicMsg(channel, &other, &id, 50));
  ASSERT_EQ(STATUS_NOERROR, lib_.StartPeriodicMsg(channel, &request, &id, 50));
  std::this_thread::sleep_for(std::chrono::milliseconds(220));
  ASSERT_EQ(STATUS_NOERROR, lib_.StopPeriodicMsg(channel, id));
  EXPECT_EQ(ERR_INVALID_MSG_ID, lib_.StopPeriodicMsg(channel, id));
  size_t answers = 0;
  // Indications are left out of the count, because a transmission can queue messages of its own
  // besides the ECU answers.
  for (const PASSTHRU_MSG& m : Collect(channel)) answers += PassThruIsIndication(m) ? 0 : 1;
  // Sent at 0, 50, 100, 150 and 200 ms, two ECUs answering each.
  EXPECT_GE(answers, 8u);
  // Full timing would give 10 answers, and the limit of 8 tolerates one late or lost transmission.
  // The count must still be even, since a request is answered by both ECUs or by neither.
  EXPECT_EQ(0u, answers % 2);
  // 150 ms is three intervals, long enough for a message that was not really stopped to show up.
  EXPECT_TRUE(Collect(channel, 150).empty());

  // CLEAR_PERIODIC_MSGS stops them as well.
  ASSERT_EQ(STATUS_NOERROR, lib_.StartPeriodicMsg(channel, &request, &id, 20));
  ASSERT_EQ(STATUS_NOERROR, lib_.Ioctl(channel, CLEAR_PERIODIC_MSGS, nullptr, nullptr));
  // The first call drains what went out before the clear. The second then listens for 100 ms, five
  // intervals of 20 ms, and must stay empty.
  Collect(channel, 50);
  EXPECT_TRUE(Collect(channel, 100).empty());
}

TEST_F(SimulatedVehicleTest, ConfigurationParametersFollowTheChannelsProtocol) {
  OpenVehicle();
  const unsigned long isotp = ConnectIso15765();
  // The entries start with values that differ from the expected ones, so an ioctl that reports
  // success without writing is noticed.
  SCONFIG get[] = {{DATA_RATE, 0}, {LOOPBACK, 7}, {ISO15765_BS, 7}, {CAN_MIXED_FORMAT, 7}};
  SCONFIG_LIST getList = {4, get};
  ASSERT_EQ(STATUS_NOERROR, lib_.Ioctl(isotp, GET_CONFIG, &getList, nullptr));
  EXPECT_EQ(500000u, get[0].Value);
  EXPECT_EQ(0u, get[1].Value);
  EXPECT_EQ(0u, get[2].Value);
  EXPECT_EQ(CAN_MIXED_FORMAT_OFF, get[3].Value);

  // The rows run in order on one channel, and accepted values stay set. The range depends on the
  // parameter: STMIN_TX takes 0xFFFF while BS_TX already refuses 0x100. P1_MAX is a K-line timing,
  // so this CAN-based channel gives it the same status as the unknown parameter 0x7777.
  const struct {
    unsigned long parameter;
    unsigned long value;
    long status;
  } sets[] = {
      {J1962_PINS, 0x060E, STATUS_NOERROR},
      {CAN_MIXED_FORMAT, CAN_MIXED_FORMAT_ALL_FRAMES, STATUS_NOERROR},
      {CAN_MIXED_FORMAT, 3, ERR_INVALID_IOCTL_VALUE},
      {LOOPBACK, 2, ERR_INVALID_IOCTL_VALUE},
      {STMIN_TX, 0x20, STATUS_NOERROR},
      {STMIN_TX, 0xFFFF, STATUS_NOERROR},
      {BS_TX, 0x100, ERR_INVALID_IOCTL_VALUE},
      {DATA_RATE, 250000, STATUS_NOERROR},
      {DATA_RATE, 10400, ERR_INVALID_BAUDRATE},
      {P1_MAX, 40, ERR_NOT_SUPPORTED},
      {0x7777, 0, ERR_NOT_SUPPORTED},
  };
  for (const auto& s : sets) {
    SCOPED_TRACE(s.parameter);
    SCONFIG c = {s.parameter, s.value};
    SCONFIG_LIST list = {1, &c};
    EXPECT_EQ(s.status, lib_.Ioctl(isotp, SET_CONFIG, &list, nullptr));
  }

  const unsigned long kline = Connect(ISO9141, 0, 10400);
  SCONFIG k[] = {{FIVE_BAUD_MOD, 0}, {P3_MIN, 0}, {ISO15765_BS, 0}};
  // The list covers only the first two of the three entries. Raising the count to 3 brings in
  // ISO15765_BS, which a K-line channel does not have, and then the whole call fails.
  SCONFIG_LIST kList = {2, k};
  EXPECT_EQ(STATUS_NOERROR, lib_.Ioctl(kline, GET_CONFIG, &kList, nullptr));
  EXPECT_EQ(110u, k[1].Value);
  kList.NumOfParams = 3;
  EXPECT_EQ(ERR_NOT_SUPPORTED, lib_.Ioctl(kline, GET_CONFIG, &kList, nullptr));
  // A count of 1 promises an entry, so the null array is refused.
  SCONFIG_LIST empty = {1, nullptr};
  EXPECT_EQ(ERR_NULL_PARAMETER, lib_.Ioctl(kline, SET_CONFIG, &empty, nullptr));
}

TEST_F(SimulatedVehicleTest, IoctlsClearBuffersFiltersAndReadTheBattery) {
  OpenVehicle();
  const unsigned long channel = ConnectIso15765();
  unsigned long volts = 0;
  // The battery voltage, in millivolts, can be read through the device ID as well as through a
  // channel ID. The variable is reset in between so that the second read has to write it again.
  ASSERT_EQ(STATUS_NOERROR, lib_.Ioctl(device_, READ_VBATT, nullptr, &volts));
  EXPECT_EQ(13600u, volts);
  volts = 0;
  ASSERT_EQ(STATUS_NOERROR, lib_.Ioctl(channel, READ_VBATT, nullptr, &volts));
  EXPECT_EQ(13600u, volts);
  // An unknown ioctl number and a known one that the device does not offer have different
  // statuses.
  EXPECT_EQ(ERR_INVALID_IOCTL_ID, lib_.Ioctl(channel, 0x77, nullptr, nullptr));
  EXPECT_EQ(ERR_NOT_SUPPORTED, lib_.Ioctl(channel, ADD_TO_FUNCT_MSG_LOOKUP_TABLE, nullptr, nullptr));
  EXPECT_EQ(STATUS_NOERROR, lib_.Ioctl(channel, CLEAR_TX_BUFFER, nullptr, nullptr));

  ASSERT_EQ(STATUS_NOERROR, Write(channel, PassThruMessage(ISO15765, kMode01Pid00_11, ISO15765_FRAME_PAD)));
  // The pause lets the answers reach the receive buffer before it is cleared. Without it they
  // could arrive after the clear and the read below would find them.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_EQ(STATUS_NOERROR, lib_.Ioctl(channel, CLEAR_RX_BUFFER, nullptr, nullptr));
  PASSTHRU_MSG m;
  unsigned long n = 1;
  EXPECT_EQ(ERR_BUFFER_EMPTY, lib_.ReadMsgs(channel, &m, &n, 0));

  // With its filters gone the channel has no flow control for the ECU at 0x7E0, so a request to
  // that one address is refused at the write.
  ASSERT_EQ(STATUS_NOERROR, lib_.Ioctl(channel, CLEAR_MSG_FILTERS, nullptr, nullptr));
  EXPECT_EQ(ERR_NO_FLOW_CONTROL,
            Write(channel, PassThruMessage(ISO15765, {0, 0, 0x07, 0xE0, 0x01, 0x00}, ISO15765_FRAME_PAD)));
}

TEST_F(SimulatedVehicleTest, DataAcquisitionModulesAnswerTheirVendorIoctls) {
  OpenVehicle("kiltrax=6125:14256; kiltraxcount=3; ulvoz=12345");
  const unsigned long channel = ConnectIso15765();
  // The count goes in as the size of the array and comes back as the number of readings, here 3.
  // The fourth element must keep its zero, which shows that nothing is written past the reported
  // count.
  uint32_t count = 32;
  uint32_t readings[32] = {};
  // Ioctl 0x10011 reads the second of the two configured values, 14256; 0x10010 reads the first.
  ASSERT_EQ(STATUS_NOERROR, lib_.Ioctl(channel, 0x10011, &count, readings)) << LastError();
  EXPECT_EQ(3u, count);
  EXPECT_EQ(14256u, readings[2]);
  EXPECT_EQ(0u, readings[3]);
  EXPECT_EQ(ERR_NOT_SUPPORTED, lib_.Ioctl(channel, 0x10012, &count, readings));  // channel 3 not fitted
  EXPECT_EQ(ERR_NULL_PARAMETER, lib_.Ioctl(channel, 0x10010, nullptr, readings));
  EXPECT_EQ(ERR_INVALID_CHANNEL_ID, lib_.Ioctl(0, 0x10010, &count, readings));

  uint32_t millivolts = 0;
  // This module is addressed with 0 in place of a channel ID, the readings above with a real
  // channel. Swapping the two gives ERR_INVALID_CHANNEL_ID in both directions.
  ASSERT_EQ(STATUS_NOERROR, lib_.Ioctl(0, 0x10000, nullptr, &millivolts)) << LastError();
  EXPECT_EQ(12345u, millivolts);
  EXPECT_EQ(ERR_INVALID_CHANNEL_ID, lib_.Ioctl(channel, 0x10000, nullptr, &millivolts));
  EXPECT_EQ(ERR_NOT_SUPPORTED, lib_.Ioctl(0, 0x10001, nullptr, &millivolts));
  EXPECT_EQ(ERR_NULL_PARAMETER, lib_.Ioctl(0, 0x10000, nullptr, nullptr));
}

TEST_F(SimulatedVehicleTest, WithoutModulesTheVendorIoctlsAreNotSupported) {
  OpenVehicle();
  const unsigned long channel = ConnectIso15765();
  uint32_t count = 32;
  uint32_t readings[32] = {};
  // The arguments are valid in themselves, so the status can only come from the modules being
  // absent.
  EXPECT_EQ(ERR_NOT_SUPPORTED, lib_.Ioctl(channel, 0x10010, &count, readings));
  EXPECT_EQ(ERR_NOT_SUPPORTED, lib_.Ioctl(0, 0x10003, nullptr, readings));
}

TEST_F(SimulatedVehicleTest, LoopbackEchoesWrittenMessages) {
  OpenVehicle("silent=1");
  const unsigned long channel = Connect(CAN, 0, 500000);
  SCONFIG c = {LOOPBACK, 1};
  SCONFIG_LIST list = {1, &c};
  ASSERT_EQ(STATUS_NOERROR, lib_.Ioctl(channel, SET_CONFIG, &list, nullptr));
  // On a raw CAN channel the caller supplies the length byte, here 0x02 for the two bytes 01 00
  // that follow it.
  const std::vector<uint8_t> frame = {0, 0, 0x07, 0xDF, 0x02, 0x01, 0x00};
  ASSERT_EQ(STATUS_NOERROR, Write(channel, PassThruMessage(CAN, frame)));
  PASSTHRU_MSG m;
  unsigned long n = 1;
  ASSERT_EQ(STATUS_NOERROR, lib_.ReadMsgs(channel, &m, &n, 100));
  // The comparison is exact: the echo may carry no flag besides TX_MSG_TYPE, and its bytes come
  // back with the CAN ID in front.
  EXPECT_EQ(TX_MSG_TYPE, m.RxStatus);
  EXPECT_EQ(frame, PassThruBytes(m));
}

TEST_F(SimulatedVehicleTest, ReadCollectsSeveralMessagesAtOnce) {
  OpenVehicle("delay=0");
  const unsigned long channel = ConnectIso15765();
  ASSERT_EQ(STATUS_NOERROR, Write(channel, PassThruMessage(ISO15765, kMode01Pid00_11, ISO15765_FRAME_PAD)));
  PASSTHRU_MSG m[10];
  // The count is the number wanted on the way in and the number read on the way out. The read
  // waits up to 1000 ms for all three messages.
  unsigned long n = 3;
  // The indication and both answers.
  ASSERT_EQ(STATUS_NOERROR, lib_.ReadMsgs(channel, m, &n, 1000));
  ASSERT_EQ(3u, n);
  EXPECT_LE(m[1].Timestamp, m[2].Timestamp);
  // Asks for more than can be left, without waiting, to prove that the three messages were the
  // whole result.
  n = 10;
  EXPECT_EQ(ERR_BUFFER_EMPTY, lib_.ReadMsgs(channel, m, &n, 0));
}

// The pins differ in what they accept: pin 12 takes a voltage but no short to ground, pin 15 takes
// the short, and pin 3 is refused. Voltages are in millivolts, so 25000 is 25 V and over the
// limit.
TEST_F(SimulatedVehicleTest, ProgrammingVoltageIsChecked) {
  OpenVehicle();
  EXPECT_EQ(STATUS_NOERROR, lib_.SetProgrammingVoltage(device_, 12, 12000));
  EXPECT_EQ(STATUS_NOERROR, lib_.SetProgrammingVoltage(device_, 15, SHORT_TO_GROUND));
  EXPECT_EQ(STATUS_NOERROR, lib_.SetProgrammingVoltage(device_, 12, VOLTAGE_OFF));
  EXPECT_EQ(ERR_PIN_INVALID, lib_.SetProgrammingVoltage(device_, 12, SHORT_TO_GROUND));
  EXPECT_EQ(ERR_PIN_INVALID, lib_.SetProgrammingVoltage(device_, 3, 12000));
  EXPECT_EQ(ERR_EXCEEDED_LIMIT, lib_.SetProgrammingVoltage(device_, 12, 25000));
  EXPECT_EQ(ERR_INVALID_DEVICE_ID, lib_.SetProgrammingVoltage(device_ + 1, 12, 12000));
}

// Checks the JSON file written by the build, through which the library is described to a driver. A
// missing key makes at() throw, which fails the test as well.
TEST(SimulatedVehicleDeviceFile, NamesTheBuiltLibrary) {
  std::ifstream in(std::string(VEXDRAL_BUILD_DATA_DIR) + "/passthru/simulated-vehicle.json");
  ASSERT_TRUE(in.good());
  const nlohmann::json device = nlohmann::json::parse(in);
  EXPECT_EQ("Simulated Vehicle", device.at("NAME"));
  EXPECT_EQ(PASSTHRU_TEST_SIMULATED_VEHICLE, device.at("FUNCTION_LIB"));
  EXPECT_EQ("04.04", device.at("API_VERSION"));
  for (const char* protocol : {"CAN", "ISO15765", "J1850VPW", "ISO9141", "ISO14230"}) {
    EXPECT_EQ(1, device.at(protocol)) << protocol;
  }
  // Agrees with the connect test above, where J1850 PWM is refused as a protocol.
  EXPECT_EQ(0, device.at("J1850PWM"));
}

// The first library exports every function and opens normally, so only the version it reports,
// 02.02, gives it away. ReadVersion needs a device ID, hence the open before it.
TEST(BrokenPassThruLibraries, ReportTheOldVersionOrLackAFunction) {
  PassThruLibrary old(PASSTHRU_TEST_VERSION_0202);
  ASSERT_TRUE(old.Loaded());
  for (const char* name : kApi) EXPECT_NE(nullptr, old.Symbol(name)) << name;
  unsigned long device = 0;
  ASSERT_EQ(STATUS_NOERROR, old.Open(nullptr, &device));
  char firmware[80], dll[80], api[80];
  ASSERT_EQ(STATUS_NOERROR, old.ReadVersion(device, firmware, dll, api));
  EXPECT_STREQ("02.02", api);

  PassThruLibrary missing(PASSTHRU_TEST_MISSING_FUNCTION);
  ASSERT_TRUE(missing.Loaded());
  for (const char* name : kApi) {
    // Both sides are false for PassThruStartPeriodicMsg and true for the other 13 names, so the
    // test also fails if a second function is missing.
    EXPECT_EQ(std::string(name) != "PassThruStartPeriodicMsg", missing.Symbol(name) != nullptr) << name;
  }
}
