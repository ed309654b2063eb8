#include <gtest/gtest.h>

#include <vector>

#include "TraceCapture.h"
#include "engine/ObdiiCanFrameHelper.h"
#include "engine/ObdiiMessage.h"
#include "engine/ObdiiMessageReceiver.h"
#include "foundation/YTime.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes ToBytes(const YArrayUint8& array) {
  Bytes bytes;
  for (uint32_t i = 0; i < array.GetCount(); ++i) {
    bytes.push_back(*array.GetAt(i));
  }
  return bytes;
}

class RecordingReceiver : public ObdiiMessageReceiver {
 public:
  ObdiiProtocol GetProtocol() override { return 0x41010014; }
  void OnMessageReceived(const ObdiiMessage& message) override { messages.push_back(message); }

  std::vector<ObdiiMessage> messages;
};

Bytes DataOf(const ObdiiMessage& message) {
  return Bytes(message.GetDataBytes(), message.GetDataBytes() + message.GetDataByteCount());
}

Bytes HeaderOf(const ObdiiMessage& message) {
  return Bytes(message.GetHeaderBytes(), message.GetHeaderBytes() + message.GetHeaderByteCount());
}

// A frame as an 11-bit line: identifier, PCI byte, payload.
OBDII_CAN_FRAME Frame(uint16_t id, const Bytes& pciAndPayload) {
  Bytes line = {static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(id)};
  line.insert(line.end(), pciAndPayload.begin(), pciAndPayload.end());
  OBDII_CAN_FRAME frame;
  EXPECT_TRUE(ObdiiCanFrameHelper::DecodeCanFrame(line.data(), static_cast<uint32_t>(line.size()),
                                                  2, frame));
  return frame;
}

// A frame as a 29-bit line: identifier, PCI byte, payload.
OBDII_CAN_FRAME Frame29(uint32_t id, const Bytes& pciAndPayload) {
  Bytes line = {static_cast<uint8_t>(id >> 24), static_cast<uint8_t>(id >> 16),
                static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(id)};
  line.insert(line.end(), pciAndPayload.begin(), pciAndPayload.end());
  OBDII_CAN_FRAME frame;
  EXPECT_TRUE(ObdiiCanFrameHelper::DecodeCanFrame(line.data(), static_cast<uint32_t>(line.size()),
                                                  4, frame));
  return frame;
}

// The bytes 1, 2, 3, ... n.
Bytes Counting(uint32_t first, uint32_t n) {
  Bytes bytes;
  for (uint32_t i = 0; i < n; ++i) {
    bytes.push_back(static_cast<uint8_t>(first + i));
  }
  return bytes;
}

Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct DecodeCase {
  const char* name;
  Bytes line;
  uint32_t identifierBytes;
  bool accepted;
  Bytes header;
  uint8_t pci;
  uint16_t length;
  Bytes data;
};

TEST(ObdiiCanFrameDecodeTest, FramesAreParsedByKindAndShortOnesRefused) {
  const DecodeCase cases[] = {
      {"single frame 11-bit",
       {0x07, 0xE8, 0x03, 0x41, 0x0D, 0x20},
       2,
       true,
       {0x00, 0x00, 0x07, 0xE8},
       0x00,
       3,
       {0x41, 0x0D, 0x20}},
      {"single frame 29-bit",
       {0x18, 0xDA, 0xF1, 0x10, 0x02, 0x41, 0x00},
       4,
       true,
       {0x18, 0xDA, 0xF1, 0x10},
       0x00,
       2,
       {0x41, 0x00}},
      {"first frame",
       {0x07, 0xE8, 0x10, 0x14, 0x49, 0x02, 0x01, 0x31},
       2,
       true,
       {0x00, 0x00, 0x07, 0xE8},
       0x10,
       20,
       {0x49, 0x02, 0x01, 0x31}},
      {"long first frame",
       {0x07, 0xE8, 0x11, 0x02, 0x49},
       2,
       true,
       {0x00, 0x00, 0x07, 0xE8},
       0x11,
       258,
       {0x49}},
      {"first frame of only its length",
       {0x07, 0xE8, 0x10, 0x14},
       2,
       true,
       {0x00, 0x00, 0x07, 0xE8},
       0x10,
       20,
       {}},
      {"consecutive frame",
       {0x07, 0xE8, 0x21, 0x32, 0x33},
       2,
       true,
       {0x00, 0x00, 0x07, 0xE8},
       0x21,
       0,
       {0x32, 0x33}},
      {"flow control keeps its PCI byte",
       {0x07, 0xE8, 0x30, 0x00},
       2,
       true,
       {0x00, 0x00, 0x07, 0xE8},
       0x30,
       0,
       {0x00}},
      {"first frame without its length byte", {0x07, 0xE8, 0x10}, 2, false, {}, 0, 0, {}},
      {"29-bit first frame without its length byte",
       {0x18, 0xDA, 0xF1, 0x10, 0x10},
       4,
       false,
       {},
       0,
       0,
       {}},
      {"no PCI byte", {0x07, 0xE8}, 2, false, {}, 0, 0, {}},
      {"identifier cut short", {0x18, 0xDA, 0xF1}, 4, false, {}, 0, 0, {}},
      {"empty", {}, 2, false, {}, 0, 0, {}},
      {"identifier of three bytes", {0x01, 0x02, 0x03, 0x01, 0x41}, 3, false, {}, 0, 0, {}},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    OBDII_CAN_FRAME frame;
    frame.pciByte = 0x5A;
    bool accepted = ObdiiCanFrameHelper::DecodeCanFrame(
        c.line.data(), static_cast<uint32_t>(c.line.size()), c.identifierBytes, frame);
    ASSERT_EQ(c.accepted, accepted);
    if (!accepted) {
      EXPECT_EQ(0x5A, frame.pciByte) << "a refused frame is left unchanged";
      continue;
    }
    EXPECT_EQ(c.header, ToBytes(frame.headerBytes));
    EXPECT_EQ(c.pci, frame.pciByte);
    EXPECT_EQ(c.length, frame.length);
    EXPECT_EQ(c.data, ToBytes(frame.dataBytes));
  }
}

TEST(ObdiiCanFrameTest, CopiesOwnTheirBytes) {
  OBDII_CAN_FRAME original = Frame(0x7E8, {0x21, 1, 2, 3});
  OBDII_CAN_FRAME copy(original);
  OBDII_CAN_FRAME assigned;
  assigned = original;
  original.dataBytes.Clear();
  original.headerBytes.Clear();
  EXPECT_EQ((Bytes{1, 2, 3}), ToBytes(copy.dataBytes));
  EXPECT_EQ((Bytes{1, 2, 3}), ToBytes(assigned.dataBytes));
  EXPECT_EQ(4u, assigned.headerBytes.GetCount());
}

class ObdiiCanFrameHelperTest : public TraceCapture {
 protected:
  uint32_t Feed(const OBDII_CAN_FRAME& frame) { return helper.ProcessCanFrame(frame, receiver); }

  ObdiiCanFrameHelper helper;
  RecordingReceiver receiver;
};

TEST_F(ObdiiCanFrameHelperTest, SingleFramesPassAtOnceStampedForTheConnection) {
  int64_t before = YTimeGetLocalMs();
  EXPECT_EQ(1u, Feed(Frame(0x7E8, {0x03, 0x41, 0x0D, 0x20, 0x55, 0x55, 0x55, 0x55})));
  ASSERT_EQ(1u, receiver.messages.size());
  const ObdiiMessage& message = receiver.messages[0];
  EXPECT_EQ((Bytes{0x00, 0x00, 0x07, 0xE8}), HeaderOf(message));
  EXPECT_EQ((Bytes{0x41, 0x0D, 0x20}), DataOf(message)) << "padding beyond the length is dropped";
  EXPECT_EQ(0x41010014u, message.GetProtocol());
  EXPECT_GE(message.GetTimeStamp(), before);
  EXPECT_LE(message.GetTimeStamp(), YTimeGetLocalMs());
  EXPECT_EQ(0u, helper.GetPartialMessageCount());
}

TEST_F(ObdiiCanFrameHelperTest, SingleFrameTakesNoMoreThanItCarries) {
  EXPECT_EQ(1u, Feed(Frame(0x7E8, {0x07, 0x41, 0x0D})));
  ASSERT_EQ(1u, receiver.messages.size());
  EXPECT_EQ((Bytes{0x41, 0x0D}), DataOf(receiver.messages[0]));
}

TEST_F(ObdiiCanFrameHelperTest, FramesWithOversizedHeadersAreRefused) {
  OBDII_CAN_FRAME frame = Frame(0x7E8, {0x02, 0x41, 0x00});
  frame.headerBytes.Add(0x99);
  EXPECT_EQ(0u, Feed(frame));
  EXPECT_TRUE(receiver.messages.empty());
  EXPECT_EQ(0u, helper.GetPartialMessageCount());
}

struct JoinCase {
  const char* name;
  std::vector<OBDII_CAN_FRAME> frames;
  std::vector<uint32_t> passedPerFrame;
  std::vector<Bytes> messages;
  uint32_t partialsAfter;
};

TEST_F(ObdiiCanFrameHelperTest, FirstAndConsecutiveFramesJoin) {
  const Bytes vin = Counting(1, 20);
  const OBDII_CAN_FRAME first = Frame(0x7E8, Concat({0x10, 20}, Counting(1, 6)));
  const OBDII_CAN_FRAME cf1 = Frame(0x7E8, Concat({0x21}, Counting(7, 7)));
  const OBDII_CAN_FRAME cf2 = Frame(0x7E8, Concat({0x22}, Counting(14, 7)));
  const OBDII_CAN_FRAME first18 = Frame(0x7E8, Concat({0x10, 18}, Counting(1, 6)));
  const OBDII_CAN_FRAME otherFirst = Frame(0x7E9, Concat({0x10, 9}, Counting(101, 6)));
  const OBDII_CAN_FRAME otherCf1 = Frame(0x7E9, Concat({0x21}, Counting(107, 7)));
  const OBDII_CAN_FRAME shortFirst = Frame(0x7E8, Concat({0x10, 4}, Counting(1, 6)));
  const OBDII_CAN_FRAME longFirst = Frame(0x7E8, Concat({0x11, 0x00}, Counting(1, 6)));
  const OBDII_CAN_FRAME strayCf = Frame(0x7EA, Concat({0x21}, Counting(1, 7)));

  const JoinCase cases[] = {
      {"in order", {first, cf1, cf2}, {0, 0, 1}, {vin}, 0},
      {"only what the first frame states", {first18, cf1, cf2}, {0, 0, 1}, {Counting(1, 18)}, 0},
      {"a missing consecutive frame keeps the message", {first, cf1}, {0, 0}, {}, 1},
      {"consecutive frames out of order do not join", {first, cf2, cf1}, {0, 0, 0}, {}, 1},
      {"consecutive frame before its first frame is dropped", {cf1, first, cf2}, {0, 0, 0}, {}, 1},
      {"two ECUs interleaved",
       {first, otherFirst, cf1, otherCf1, cf2},
       {0, 0, 0, 1, 1},
       {Concat(Counting(101, 6), Counting(107, 3)), vin},
       0},
      {"a new first frame replaces the partial message",
       {first, cf1, first, cf1, cf2},
       {0, 0, 0, 0, 1},
       {vin},
       0},
      {"a first frame that holds the whole message", {shortFirst}, {1}, {Counting(1, 4)}, 0},
      {"a first frame of 256 bytes or more is never joined", {longFirst, cf1}, {0, 0}, {}, 0},
      {"stray consecutive frames are dropped", {strayCf, first, cf1, cf2}, {0, 0, 0, 1}, {vin}, 0},
  };
  for (const JoinCase& c : cases) {
    SCOPED_TRACE(c.name);
    ObdiiCanFrameHelper fresh;
    RecordingReceiver sink;
    for (size_t i = 0; i < c.frames.size(); ++i) {
      EXPECT_EQ(c.passedPerFrame[i], fresh.ProcessCanFrame(c.frames[i], sink)) << "frame " << i;
    }
    ASSERT_EQ(c.messages.size(), sink.messages.size());
    for (size_t i = 0; i < c.messages.size(); ++i) {
      EXPECT_EQ(c.messages[i], DataOf(sink.messages[i]));
      EXPECT_EQ(0x41010014u, sink.messages[i].GetProtocol());
    }
    EXPECT_EQ(c.partialsAfter, fresh.GetPartialMessageCount());
  }
}

TEST_F(ObdiiCanFrameHelperTest, SequenceNumbersWrapAfterF) {
  // 6 bytes in the first frame, then 16 consecutive frames $21..$2F, $20, $21.
  const uint32_t total = 6 + 17 * 7;
  EXPECT_EQ(0u, Feed(Frame(0x7E8, Concat({0x10, static_cast<uint8_t>(total)}, Counting(0, 6)))));
  uint32_t next = 6;
  uint8_t sequence = 0x21;
  for (int i = 0; i < 17; ++i) {
    uint32_t passed = Feed(Frame(0x7E8, Concat({sequence}, Counting(next, 7))));
    EXPECT_EQ(i == 16 ? 1u : 0u, passed) << "frame $" << std::hex << int(sequence);
    next += 7;
    sequence = sequence == 0x2F ? 0x20 : sequence + 1;
  }
  ASSERT_EQ(1u, receiver.messages.size());
  EXPECT_EQ(Counting(0, total), DataOf(receiver.messages[0]));
  EXPECT_EQ(0u, helper.GetPartialMessageCount());
}

TEST_F(ObdiiCanFrameHelperTest, ClearForgetsPartialMessages) {
  Feed(Frame(0x7E8, Concat({0x10, 20}, Counting(1, 6))));
  Feed(Frame(0x7E8, Concat({0x21}, Counting(7, 7))));
  helper.Clear();
  EXPECT_EQ(0u, helper.GetPartialMessageCount());
  EXPECT_EQ(0u, Feed(Frame(0x7E8, Concat({0x22}, Counting(14, 7)))));
  EXPECT_TRUE(receiver.messages.empty());
}

TEST_F(ObdiiCanFrameHelperTest, FramesWithoutMessageDataPassNothing) {
  const struct {
    const char* name;
    Bytes pciAndPayload;
  } cases[] = {
      {"flow control", {0x30, 0x00, 0x00}},
      {"flow control: wait", {0x31, 0x00, 0x00}},
      {"PCI kind 4", {0x40, 0x41, 0x00}},
      {"PCI kind 7", {0x7F, 0x41, 0x00}},
      {"PCI $FF", {0xFF, 0x41, 0x00}},
      {"single frame of length 0", {0x00, 0x41, 0x00}},
      {"first frame of length 0", {0x10, 0x00, 0x41, 0x00}},
      {"consecutive frame of no message", {0x21, 0x41, 0x00}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(0u, Feed(Frame(0x7E8, c.pciAndPayload)));
    EXPECT_TRUE(receiver.messages.empty());
    EXPECT_EQ(0u, helper.GetPartialMessageCount());
  }
}

TEST_F(ObdiiCanFrameHelperTest, PartialMessagesAreBoundedWhateverTheTraffic) {
  const uint32_t kBase = 0x18DA0000;
  for (uint32_t i = 0; i < 1000; ++i) {
    Feed(Frame29(kBase + i, Concat({0x21}, Counting(1, 7))));
  }
  EXPECT_EQ(0u, helper.GetPartialMessageCount()) << "stray consecutive frames are not held";

  // First frames from more senders than are held: the oldest give way.
  const uint32_t senders = ObdiiCanFrameHelper::kMaxPartialMessages + 10;
  for (uint32_t i = 0; i < senders; ++i) {
    Feed(Frame29(kBase + i, Concat({0x10, 8}, Counting(1, 6))));
  }
  EXPECT_EQ(ObdiiCanFrameHelper::kMaxPartialMessages, helper.GetPartialMessageCount());
  EXPECT_EQ(0u, Feed(Frame29(kBase, {0x21, 7, 8})));
  EXPECT_EQ(1u, Feed(Frame29(kBase + senders - 1, {0x21, 7, 8})));
  ASSERT_EQ(1u, receiver.messages.size());
  EXPECT_EQ(Counting(1, 8), DataOf(receiver.messages[0]));
}

TEST_F(ObdiiCanFrameHelperTest, PartialMessagesTimeOutBetweenConsecutiveFrames) {
  const struct {
    const char* name;
    int64_t gapMs;
    uint32_t held;
    uint32_t passed;
  } cases[] = {
      {"next frame at the time-out", ObdiiCanFrameHelper::kConsecutiveFrameTimeoutMs, 1, 1},
      {"next frame after the time-out", ObdiiCanFrameHelper::kConsecutiveFrameTimeoutMs + 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    YVirtualClock clock(0);
    ObdiiCanFrameHelper fresh;
    RecordingReceiver sink;
    fresh.ProcessCanFrame(Frame(0x7E8, Concat({0x10, 20}, Counting(1, 6))), sink);
    clock.Advance(c.gapMs);
    // Traffic of another sender is enough to find the message stale.
    EXPECT_EQ(1u, fresh.ProcessCanFrame(Frame(0x7E9, {0x02, 0x41, 0x00}), sink));
    EXPECT_EQ(c.held, fresh.GetPartialMessageCount());
    EXPECT_EQ(0u, fresh.ProcessCanFrame(Frame(0x7E8, Concat({0x21}, Counting(7, 7))), sink));
    clock.Advance(c.gapMs);
    EXPECT_EQ(c.passed, fresh.ProcessCanFrame(Frame(0x7E8, Concat({0x22}, Counting(14, 7))), sink));
    EXPECT_EQ(0u, fresh.GetPartialMessageCount());
  }
}

TEST_F(ObdiiCanFrameHelperTest, FramesAreDumpedAboveLevelSix) {
  ObdiiSetDebugLevel(6);
  Feed(Frame(0x7E8, {0x02, 0x41, 0x00}));
  EXPECT_TRUE(Lines().empty());
  ObdiiSetDebugLevel(7);
  Feed(Frame(0x7E8, {0x02, 0x41, 0x00}));
  std::vector<std::string> texts;
  for (const CapturedLine& line : Lines()) {
    texts.push_back(line.text);
  }
  EXPECT_EQ((std::vector<std::string>{"ObdiiCanFrameHelper::ProcessCanFrame()\n",
                                      "\tDumping OBDII_CAN_FRAME:\n",
                                      "\t\tHeader Bytes: $00 $00 $07 $E8 \n", "\t\tPCI Byte: $00\n",
                                      "\t\tLength Byte: $02\n", "\t\tData Bytes: $41 $00 \n"}),
            texts);
}

}  // namespace
