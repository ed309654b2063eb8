// ISO 15765 and raw CAN through the simulated vehicle's pass-thru library:
// the device segments and joins messages and sends flow control itself.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "tests/simulator/passthru/SimulatedVehicleFixture.h"

namespace {

// The first four bytes are the CAN identifier, high byte first, so 00 00 07 DF is 0x7DF, the
// functional address. The payload follows without a length byte, because an ISO 15765 channel adds
// its own framing; the raw CAN tests have to insert that byte themselves.
const std::vector<uint8_t> kMode01Pid00_11 = {0x00, 0x00, 0x07, 0xDF, 0x01, 0x00};
const std::vector<uint8_t> kVinRequest_11 = {0x00, 0x00, 0x07, 0xDF, 0x09, 0x02};
const char kVin[] = "1VXDR3SMN0R000042";

// A message shorter than n comes back whole instead of being read past its end, so comparing it
// with a longer expected start simply fails.
std::vector<uint8_t> Prefix(const std::vector<uint8_t>& bytes, size_t n) {
  return std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::min(n, bytes.size()));
}

// The answers are searched rather than indexed, so the tests don't depend on which ECU answers
// first. The start may be the four identifier bytes alone or may run on into the payload.
bool HasAnswerFrom(const std::vector<std::vector<uint8_t>>& answers, const std::vector<uint8_t>& start) {
  return std::any_of(answers.begin(), answers.end(),
                     [&](const std::vector<uint8_t>& a) { return Prefix(a, start.size()) == start; });
}

}  // namespace

TEST_F(SimulatedVehicleTest, Iso15765FunctionalRequestIsAnsweredByBothEcus) {
  OpenVehicle();
  const unsigned long channel = ConnectIso15765();
  const auto answers = Exchange(channel, PassThruMessage(ISO15765, kMode01Pid00_11, ISO15765_FRAME_PAD));
  ASSERT_EQ(2u, answers.size());
  EXPECT_TRUE(HasAnswerFrom(answers, {0x00, 0x00, 0x07, 0xE8, 0x41, 0x00}));
  EXPECT_TRUE(HasAnswerFrom(answers, {0x00, 0x00, 0x07, 0xE9, 0x41, 0x00}));
  for (const auto& a : answers) EXPECT_EQ(10u, a.size());  // identifier, $41 $00 and four bitmap bytes
}

TEST_F(SimulatedVehicleTest, Iso15765MultiFrameVinArrivesJoinedAfterItsFirstFrameIndication) {
  // The VIN is set in the configuration so that the text compared at the end is known here.
  OpenVehicle((std::string("vin=") + kVin).c_str());
  const unsigned long channel = ConnectIso15765();
  // Write and Collect are used instead of Exchange because the indications themselves are checked
  // here, and Exchange gives back the answers without them.
  ASSERT_EQ(STATUS_NOERROR, Write(channel, PassThruMessage(ISO15765, kVinRequest_11, ISO15765_FRAME_PAD)));
  const std::vector<PASSTHRU_MSG> messages = Collect(channel);
  // The transmission's indication, the first frame's indication, then the joined VIN.
  ASSERT_EQ(3u, messages.size());
  EXPECT_EQ(TX_MSG_TYPE | TX_INDICATION, messages[0].RxStatus);
  // The transmission's indication carries the four identifier bytes and none of the payload; the
  // first frame's indication below does the same.
  EXPECT_EQ(Prefix(kVinRequest_11, 4), PassThruBytes(messages[0]));
  EXPECT_EQ(START_OF_MESSAGE, messages[1].RxStatus);
  EXPECT_EQ((std::vector<uint8_t>{0, 0, 0x07, 0xE8}), PassThruBytes(messages[1]));
  const std::vector<uint8_t> vin = PassThruBytes(messages[2]);
  // Four identifier bytes, then $49 $02 $01, then 17 VIN characters make 24. The test has to stop
  // on another size, since the text below is built from the seventh byte on.
  ASSERT_EQ(4u + 3 + 17, vin.size());
  EXPECT_EQ(0u, messages[2].RxStatus);
  EXPECT_EQ((std::vector<uint8_t>{0, 0, 0x07, 0xE8, 0x49, 0x02, 0x01}), Prefix(vin, 7));
  EXPECT_EQ(kVin, std::string(vin.begin() + 7, vin.end()));
  // Equal timestamps are allowed, as the whole answer may arrive within one tick.
  EXPECT_LE(messages[1].Timestamp, messages[2].Timestamp);
}

TEST_F(SimulatedVehicleTest, Iso15765BlockSizeMakesTheDeviceSendFlowControlPerBlock) {
  OpenVehicle();
  const unsigned long channel = ConnectIso15765();
  // The VIN answer has 20 payload bytes: 6 in the first frame, then 7 and 7. With block size 1 the
  // vehicle stops after the first consecutive frame, so the answer is complete only if the device
  // sends a second flow control.
  SCONFIG params[] = {{ISO15765_BS, 1}, {ISO15765_STMIN, 2}};
  SCONFIG_LIST list = {2, params};
  ASSERT_EQ(STATUS_NOERROR, lib_.Ioctl(channel, SET_CONFIG, &list, nullptr));
  const auto answers = Exchange(channel, PassThruMessage(ISO15765, kVinRequest_11, ISO15765_FRAME_PAD));
  ASSERT_EQ(1u, answers.size());
  EXPECT_EQ(4u + 3 + 17, answers[0].size());
}

TEST_F(SimulatedVehicleTest, Iso15765PhysicalRequestNeedsAFlowControlFilter) {
  OpenVehicle();
  // The plain Connect leaves the channel without a filter, which is the state the first half of
  // this test needs.
  const unsigned long channel = Connect(ISO15765, 0, 500000);
  // The same message is written before and after the filter is set, so the filter alone accounts
  // for the different result.
  const PASSTHRU_MSG physical = PassThruMessage(ISO15765, {0, 0, 0x07, 0xE0, 0x01, 0x00}, ISO15765_FRAME_PAD);
  EXPECT_EQ(ERR_NO_FLOW_CONTROL, Write(channel, physical));
  EXPECT_FALSE(LastError().empty());
  // Without a flow control filter nothing is received, even for a functional request.
  EXPECT_TRUE(Exchange(channel, PassThruMessage(ISO15765, kMode01Pid00_11, ISO15765_FRAME_PAD)).empty());

  // The mask compares all 32 bits, so just 0x7E8 matches. The third identifier, 0x7E0, is where
  // flow control goes and also the address that the filter opens for physical requests.
  ASSERT_EQ(STATUS_NOERROR, StartFilter(channel, FLOW_CONTROL_FILTER, ISO15765, {0xFF, 0xFF, 0xFF, 0xFF},
                                        {0, 0, 0x07, 0xE8}, {0, 0, 0x07, 0xE0}, ISO15765_FRAME_PAD));
  const auto answers = Exchange(channel, physical);
  ASSERT_EQ(1u, answers.size());
  EXPECT_EQ((std::vector<uint8_t>{0, 0, 0x07, 0xE8, 0x41, 0x00}), Prefix(answers[0], 6));
}

TEST_F(SimulatedVehicleTest, Iso15765RefusesMalformedMessages) {
  OpenVehicle();
  const unsigned long channel = ConnectIso15765();
  // The rows separate two kinds of refusal: a message with a bad size gets ERR_INVALID_MSG, and
  // one of a protocol this channel doesn't carry gets ERR_MSG_PROTOCOL_ID, however well formed it
  // is.
  const struct {
    const char* what;
    PASSTHRU_MSG message;
    long status;
  } cases[] = {
      {"identifier only", PassThruMessage(ISO15765, {0, 0, 0x07, 0xDF}), ERR_INVALID_MSG},
      {"short identifier", PassThruMessage(ISO15765, {0, 0x07}), ERR_INVALID_MSG},
      {"another protocol", PassThruMessage(J1850VPW, {0x68, 0x6A, 0xF1, 0x01, 0x00}), ERR_MSG_PROTOCOL_ID},
      {"raw CAN without mixed format", PassThruMessage(CAN, {0, 0, 0x07, 0xDF, 0x02, 0x01, 0x00}), ERR_MSG_PROTOCOL_ID},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.status, Write(channel, c.message));
  }
  PASSTHRU_MSG oversized = PassThruMessage(ISO15765, kMode01Pid00_11);
  // The size is set by hand to one more than Data can hold. It must be refused by this field
  // alone, since copying that many bytes would run past the end of the array.
  oversized.DataSize = PASSTHRU_MSG_DATA_SIZE + 1;
  EXPECT_EQ(ERR_INVALID_MSG, Write(channel, oversized));
}

TEST_F(SimulatedVehicleTest, Iso15765On29BitVehicle) {
  OpenVehicle("bus=can29");
  const unsigned long channel = ConnectIso15765(true);
  // In 18 DB 33 F1 the third byte is the functional target and the last is the tester, F1. The
  // answers come as 18 DA F1 xx, with the tester as target and the answering ECU, 10 or 18, last.
  const auto answers = Exchange(
      channel, PassThruMessage(ISO15765, {0x18, 0xDB, 0x33, 0xF1, 0x01, 0x00}, CAN_29BIT_ID | ISO15765_FRAME_PAD));
  ASSERT_EQ(2u, answers.size());
  EXPECT_TRUE(HasAnswerFrom(answers, {0x18, 0xDA, 0xF1, 0x10, 0x41, 0x00}));
  EXPECT_TRUE(HasAnswerFrom(answers, {0x18, 0xDA, 0xF1, 0x18, 0x41, 0x00}));

  // A physical request to the transmission.
  const auto vin = Exchange(
      channel, PassThruMessage(ISO15765, {0x18, 0xDA, 0x18, 0xF1, 0x01, 0x00}, CAN_29BIT_ID | ISO15765_FRAME_PAD));
  // One ECU is addressed, so one answer is expected. Target and source change places: the request
  // to 18 DA 18 F1 is answered from 18 DA F1 18.
  ASSERT_EQ(1u, vin.size());
  EXPECT_EQ((std::vector<uint8_t>{0x18, 0xDA, 0xF1, 0x18, 0x41, 0x00}), Prefix(vin[0], 6));
}

// Each row has one mismatch between channel and vehicle: the identifier size in either direction,
// the baud rate, or a vehicle without a CAN bus.
TEST_F(SimulatedVehicleTest, CanBusOfTheOtherIdentifierSizeOrBaudRateIsSilent) {
  const struct {
    const char* config;
    unsigned long flags;
    unsigned long baudRate;
    std::vector<uint8_t> request;
  } cases[] = {
      {"bus=can29", 0, 500000, kMode01Pid00_11},
      {"bus=can11", CAN_29BIT_ID, 500000, {0x18, 0xDB, 0x33, 0xF1, 0x01, 0x00}},
      {"bus=can11", 0, 250000, kMode01Pid00_11},
      {"bus=j1850vpw", 0, 500000, kMode01Pid00_11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.config);
    OpenVehicle(c.config);
    const unsigned long channel = Connect(CAN, c.flags, c.baudRate);
    // A mask of zeros compares no bits and lets any identifier through, so an empty result means
    // the bus was silent and not that a filter held the answers back.
    ASSERT_EQ(STATUS_NOERROR, StartFilter(channel, PASS_FILTER, CAN, {0, 0, 0, 0}, {0, 0, 0, 0}, {}, c.flags));
    std::vector<uint8_t> frame = c.request;
    // Raw CAN has no framing of its own, so the single-frame length byte goes in after the
    // identifier: 00 00 07 DF 01 00 becomes 00 00 07 DF 02 01 00. Zeros then fill the frame to 4 +
    // 8 = 12 bytes.
    frame.insert(frame.begin() + 4, 0x02);
    frame.resize(12, 0);
    EXPECT_TRUE(Exchange(channel, PassThruMessage(CAN, frame, c.flags)).empty());
    // The next row opens the vehicle again with another configuration, so the device is closed
    // here and open_ is cleared to match.
    ASSERT_EQ(STATUS_NOERROR, lib_.Close(device_));
    open_ = false;
  }
}

TEST_F(SimulatedVehicleTest, SilentVehicleTimesOut) {
  OpenVehicle("silent=1");
  const unsigned long channel = ConnectIso15765();
  ASSERT_EQ(STATUS_NOERROR, Write(channel, PassThruMessage(ISO15765, kMode01Pid00_11, ISO15765_FRAME_PAD)));
  PASSTHRU_MSG m[2];
  // The count goes in as the room in m and comes back as the number of messages read. Asking for
  // two when one will come makes the call wait out its 300 ms and return ERR_TIMEOUT together with
  // the one message.
  unsigned long n = 2;
  EXPECT_EQ(ERR_TIMEOUT, lib_.ReadMsgs(channel, m, &n, 300));
  ASSERT_EQ(1u, n);  // only the transmission's indication
  EXPECT_TRUE(m[0].RxStatus & TX_INDICATION);
  // The count has to be set again because the last call overwrote it. With a timeout of 0 there is
  // no waiting, and an empty queue is reported as ERR_BUFFER_EMPTY instead of ERR_TIMEOUT.
  n = 1;
  EXPECT_EQ(ERR_BUFFER_EMPTY, lib_.ReadMsgs(channel, m, &n, 0));
  EXPECT_EQ(0u, n);
}

TEST_F(SimulatedVehicleTest, RawCanFramesPassTheirFilter) {
  // A driver's search for the ECUs: Mode $01 PID $00 as a raw frame, answers
  // from the response identifiers only.
  const struct {
    const char* config;
    unsigned long flags;
    // The masks leave the ECU's part of the identifier open. FF FF FF F0 with 0x7E0 passes 0x7E0
    // to 0x7EF, so both 0x7E8 and 0x7E9; FF FF FF 00 with 18 DA F1 00 passes any source that
    // answers tester F1.
    std::vector<uint8_t> mask, pattern, request, engine, transmission;
  } cases[] = {
      {"bus=can11", 0, {0xFF, 0xFF, 0xFF, 0xF0}, {0x00, 0x00, 0x07, 0xE0}, {0x00, 0x00, 0x07, 0xDF},
       {0x00, 0x00, 0x07, 0xE8}, {0x00, 0x00, 0x07, 0xE9}},
      {"bus=can29", CAN_29BIT_ID, {0xFF, 0xFF, 0xFF, 0x00}, {0x18, 0xDA, 0xF1, 0x00}, {0x18, 0xDB, 0x33, 0xF1},
       {0x18, 0xDA, 0xF1, 0x10}, {0x18, 0xDA, 0xF1, 0x18}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.config);
    OpenVehicle(c.config);
    const unsigned long channel = Connect(CAN, c.flags, 500000);
    ASSERT_EQ(STATUS_NOERROR, StartFilter(channel, PASS_FILTER, CAN, c.mask, c.pattern, {}, c.flags));
    std::vector<uint8_t> frame = c.request;
    frame.insert(frame.end(), {0x02, 0x01, 0x00, 0, 0, 0, 0, 0});
    const auto answers = Exchange(channel, PassThruMessage(CAN, frame, c.flags));
    ASSERT_EQ(2u, answers.size());
    for (const auto& a : answers) {
      // The frame arrives as it was on the bus, 4 identifier and 8 data bytes, with its length
      // byte still in place: 06 counts $41 $00 and four bitmap bytes.
      EXPECT_EQ(12u, a.size());
      EXPECT_EQ((std::vector<uint8_t>{0x06, 0x41, 0x00}), std::vector<uint8_t>(a.begin() + 4, a.begin() + 7));
    }
    EXPECT_TRUE(HasAnswerFrom(answers, c.engine));
    EXPECT_TRUE(HasAnswerFrom(answers, c.transmission));
    ASSERT_EQ(STATUS_NOERROR, lib_.Close(device_));
    open_ = false;
  }
}

TEST_F(SimulatedVehicleTest, MixedFormatDeliversUnfilteredFramesAsRawCan) {
  OpenVehicle();
  const unsigned long channel = Connect(ISO15765, 0, 500000);
  ASSERT_EQ(STATUS_NOERROR, StartFilter(channel, FLOW_CONTROL_FILTER, ISO15765, {0xFF, 0xFF, 0xFF, 0xFF},
                                        {0, 0, 0x07, 0xE8}, {0, 0, 0x07, 0xE0}, ISO15765_FRAME_PAD));
  SCONFIG param = {CAN_MIXED_FORMAT, CAN_MIXED_FORMAT_ON};
  SCONFIG_LIST list = {1, &param};
  ASSERT_EQ(STATUS_NOERROR, lib_.Ioctl(channel, SET_CONFIG, &list, nullptr));
  // 0x7E9 has no flow control filter, so this pass filter is what lets its frames in. It is set
  // with the channel's protocol, ISO15765, although the frames are delivered as CAN.
  ASSERT_EQ(STATUS_NOERROR, StartFilter(channel, PASS_FILTER, ISO15765, {0xFF, 0xFF, 0xFF, 0xFF}, {0, 0, 0x07, 0xE9}));
  // Raw CAN may now be written on the ISO 15765 channel too.
  EXPECT_EQ(STATUS_NOERROR, Write(channel, PassThruMessage(CAN, {0, 0, 0x07, 0xDF, 0x02, 0x01, 0x00, 0, 0, 0, 0, 0})));
  std::vector<PASSTHRU_MSG> answers;
  for (const PASSTHRU_MSG& m : Collect(channel)) {
    if (!PassThruIsIndication(m)) answers.push_back(m);
  }
  ASSERT_EQ(2u, answers.size());
  for (const PASSTHRU_MSG& m : answers) {
    // Data[3] is the identifier's low byte. 0xE8 matched the flow control filter and arrives
    // unpacked, 4 + 6 = 10 bytes; 0xE9 arrives as the whole frame, 4 + 8 = 12.
    const bool engine = m.Data[3] == 0xE8;
    EXPECT_EQ(engine ? ISO15765 : CAN, m.ProtocolID);
    EXPECT_EQ(engine ? 10u : 12u, m.DataSize);
  }
}

// A drag run's speed readings, each checked against the speeds the drive has
// between the moments around its exchange: standing until the launch, then
// 10 mph (16 km/h) more every second. A slow machine widens the bounds and
// fails nothing.
class DragRunTest : public SimulatedVehicleTest {
 protected:
  using Clock = std::chrono::steady_clock;

  // The drive's clock starts at some moment inside OpenVehicle, so the moments on both sides of it
  // are kept as bounds. The channel is connected after the second one, so that its setup doesn't
  // widen them.
  void Open(const std::string& config) {
    beforeOpen_ = Clock::now();
    OpenVehicle(config.c_str());
    opened_ = Clock::now();
    channel_ = ConnectIso15765();
  }
  // The speed read now, with the moments just before and after its exchange.
  struct Reading {
    Clock::time_point before, after;
    uint8_t kmh = 0;
  };
  // The request goes to 0x7E0 alone, so one answer of 7 bytes is expected: identifier, $41 $0D and
  // the speed in km/h. Anything else is recorded as a failure and returns a speed of 0, because
  // ASSERT macros can't be used in a function that returns a value.
  Reading Read() {
    Reading r;
    r.before = Clock::now();
    const auto answers =
        Exchange(channel_, PassThruMessage(ISO15765, {0x00, 0x00, 0x07, 0xE0, 0x01, 0x0D}, ISO15765_FRAME_PAD));
    r.after = Clock::now();
    EXPECT_EQ(1u, answers.size());
    if (answers.size() != 1 || answers[0].size() != 7) {
      ADD_FAILURE() << "no speed answer";
      return r;
    }
    EXPECT_EQ(std::vector<uint8_t>({0x00, 0x00, 0x07, 0xE8, 0x41, 0x0D}), Prefix(answers[0], 6));
    r.kmh = answers[0][6];
    return r;
  }
  // A reading of a car launched between `earliest` and `latest`.
  static void ExpectLaunchedBetween(const Reading& r, Clock::time_point earliest, Clock::time_point latest) {
    // A negative run time, a reading before the launch, counts as standing.
    const auto kmhAfter = [](Clock::duration run) {
      return 16 * std::max(0.0, std::chrono::duration<double>(run).count());
    };
    // The slowest car launched at the latest moment and was read at the earliest; the fastest is
    // the reverse. Launched between 1.00 s and 1.01 s and read between 2.01 s and 2.03 s, it must
    // show at least floor(16 * 1.00) = 16 and at most ceil(16 * 1.03) = 17. Rounding outwards
    // allows for the whole-number reading.
    EXPECT_GE(r.kmh, std::floor(kmhAfter(r.before - latest)));
    EXPECT_LE(r.kmh, std::ceil(kmhAfter(r.after - earliest)));
  }

  Clock::time_point beforeOpen_, opened_;
  unsigned long channel_ = 0;
};

// The drive's clock starts when the device opens.
TEST_F(DragRunTest, LaunchesAfterItsSecondsFromTheOpen) {
  Open("drive=dragrun; launch=1");
  const std::chrono::seconds launch(1);
  // Standing at first: 0 while the exchange ends within the launch second.
  ExpectLaunchedBetween(Read(), beforeOpen_ + launch, opened_ + launch);
  // A second after the launch: 16 km/h, more by the time the exchange took.
  std::this_thread::sleep_until(opened_ + std::chrono::milliseconds(2000));
  ExpectLaunchedBetween(Read(), beforeOpen_ + launch, opened_ + launch);
}

// With a start file the drive waits for it, as a driver waits for green,
// and starts with the first request after it appeared.
TEST_F(DragRunTest, WaitsForItsStartFileThenLaunches) {
  // mkdtemp writes the folder's final name over the X's, so this has to be a writable array and
  // not a pointer to a literal.
  char folder[] = "/tmp/vexdral-start-XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(folder));
  const std::string go = std::string(folder) + "/go";
  Open("drive=dragrun; launch=0; start=3600; startfile=" + go);
  // Without the file it stands, past the second its launch=0 would have
  // moved it in.
  std::this_thread::sleep_until(opened_ + std::chrono::milliseconds(1200));
  EXPECT_EQ(0, Read().kmh);
  // Creating the file is enough, nothing is written to it. It is closed before the next request,
  // which is the one that starts the drive.
  std::ofstream(go).close();
  const Reading first = Read();
  std::this_thread::sleep_until(first.after + std::chrono::milliseconds(1000));
  const Reading second = Read();
  // The launch happened somewhere inside the first exchange, so that exchange's own moments are
  // the bounds for both readings. If it took 20 ms, the first may show 0 or 1 km/h, as 16 * 0.02 =
  // 0.32 rounds up to 1; the second, at least a second later, must show 16 or more.
  ExpectLaunchedBetween(first, first.before, first.after);
  ExpectLaunchedBetween(second, first.before, first.after);
  // rmdir removes an empty folder only, so the file has to go first.
  std::remove(go.c_str());
  rmdir(folder);
}
