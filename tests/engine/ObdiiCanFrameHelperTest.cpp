/*
 * Checks how raw CAN lines become diagnostic messages. A line is first decoded into a frame of
 * header, PCI byte, stated length and data; the helper then either passes a message to the
 * receiver at once or holds a partial one for its sender until the consecutive frames complete it.
 * Partial messages are the state that links one call to the next, so the order of frames, the
 * limit on held messages, the time-out and Clear are tested through the count of messages passed
 * and the count still held.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TraceCapture.h"
#include "engine/ObdiiCanFrameHelper.h"
#include "engine/ObdiiMessage.h"
#include "engine/ObdiiMessageReceiver.h"
#include "foundation/YTime.h"
#include "tests/support/ByteText.h"

namespace {

class RecordingReceiver : public ObdiiMessageReceiver {
 public:
  // Joined and single messages are expected to carry this value, so the protocol comes from the
  // receiver and not from the frame.
  ObdiiProtocol GetProtocol() override { return 0x41010014; }
  void OnMessageReceived(const ObdiiMessage& message) override { messages.push_back(message); }

  std::vector<ObdiiMessage> messages;
};

// A frame written as "7E8#0641000BE0B8" (11-bit) or "18DAF110#024100" (29-bit).
OBDII_CAN_FRAME Frame(const std::string& text) {
  const Bytes line = CanFrameLine(text);
  // The position of '#' tells the identifier width: 3 in "7E8#" means two bytes, 8 in "18DAF110#"
  // means four.
  const uint32_t identifierBytes = text.find('#') > 3 ? 4 : 2;
  OBDII_CAN_FRAME frame;
  // EXPECT is used because gtest's ASSERT macros need a function returning void. After a failed
  // decode the test carries on with the frame as it is.
  EXPECT_TRUE(ObdiiCanFrameHelper::DecodeCanFrame(line.data(), static_cast<uint32_t>(line.size()),
                                                  identifierBytes, frame));
  return frame;
}

// One line to decode and the fields it should give. The fields from header onwards are compared
// only when the line is accepted.
struct DecodeCase {
  const char* name;
  const char* line;  // identifier bytes, then PCI byte and payload
  uint32_t identifierBytes;
  bool accepted;
  const char* header;
  uint8_t pci;
  // The length the frame states, which may exceed the data it carries. A single frame has it in
  // the low half of the PCI byte, which is then cleared: $03 gives PCI $00 and length 3. A first
  // frame adds a second byte and keeps its PCI byte: $11 $02 gives $102, or 258. Other kinds give
  // 0.
  uint16_t length;
  const char* data;
};

TEST(ObdiiCanFrameDecodeTest, FramesAreParsedByKindAndShortOnesRefused) {
  const DecodeCase cases[] = {
      {"single frame 11-bit", "07E8 03410D20", 2, true, "000007E8", 0x00, 3, "410D20"},
      {"single frame 29-bit", "18DAF110 024100", 4, true, "18DAF110", 0x00, 2, "4100"},
      {"first frame", "07E8 101449020131", 2, true, "000007E8", 0x10, 20, "49020131"},
      {"long first frame", "07E8 110249", 2, true, "000007E8", 0x11, 258, "49"},
      {"first frame of only its length", "07E8 1014", 2, true, "000007E8", 0x10, 20, ""},
      {"consecutive frame", "07E8 213233", 2, true, "000007E8", 0x21, 0, "3233"},
      {"flow control keeps its PCI byte", "07E8 3000", 2, true, "000007E8", 0x30, 0, "00"},
      {"first frame without its length byte", "07E8 10", 2, false, "", 0, 0, ""},
      {"29-bit first frame without its length byte", "18DAF110 10", 4, false, "", 0, 0, ""},
      {"no PCI byte", "07E8", 2, false, "", 0, 0, ""},
      {"identifier cut short", "18DAF1", 4, false, "", 0, 0, ""},
      {"empty", "", 2, false, "", 0, 0, ""},
      {"identifier of three bytes", "010203 0141", 3, false, "", 0, 0, ""},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    OBDII_CAN_FRAME frame;
    // A marker that shows whether a refused line has written to the frame.
    frame.pciByte = 0x5A;
    const Bytes line = HexToBytes(c.line);
    bool accepted =
        ObdiiCanFrameHelper::DecodeCanFrame(line.data(), static_cast<uint32_t>(line.size()), c.identifierBytes, frame);
    ASSERT_EQ(c.accepted, accepted);
    if (!accepted) {
      EXPECT_EQ(0x5A, frame.pciByte) << "a refused frame is left unchanged";
      continue;
    }
    // Headers come out as four bytes for both identifier widths, so 07E8 is filled up to 000007E8.
    EXPECT_EQ(c.header, BytesToHex(ArrayBytes(frame.headerBytes)));
    EXPECT_EQ(c.pci, frame.pciByte);
    EXPECT_EQ(c.length, frame.length);
    EXPECT_EQ(c.data, BytesToHex(ArrayBytes(frame.dataBytes)));
  }
}

TEST(ObdiiCanFrameTest, CopiesOwnTheirBytes) {
  OBDII_CAN_FRAME original = Frame("7E8#21010203");
  OBDII_CAN_FRAME copy(original);
  OBDII_CAN_FRAME assigned;
  assigned = original;
  // Emptying the source after copying shows a shared buffer: the copies would then lose their
  // bytes too.
  original.dataBytes.Clear();
  original.headerBytes.Clear();
  EXPECT_EQ(HexToBytes("010203"), ArrayBytes(copy.dataBytes));
  EXPECT_EQ(HexToBytes("010203"), ArrayBytes(assigned.dataBytes));
  EXPECT_EQ(4u, assigned.headerBytes.GetCount());
}

// Gives each test its own helper and receiver, so no partial message passes from one test to
// another.
class ObdiiCanFrameHelperTest : public TraceCapture {
 protected:
  // Returns how many messages this one frame caused to be passed on.
  uint32_t Feed(const OBDII_CAN_FRAME& frame) { return helper.ProcessCanFrame(frame, receiver); }

  ObdiiCanFrameHelper helper;
  RecordingReceiver receiver;
};

TEST_F(ObdiiCanFrameHelperTest, SingleFramesPassAtOnceStampedForTheConnection) {
  // The exact time stamp cannot be known, so it is bracketed by clock readings taken before and
  // after the call.
  int64_t before = YTimeGetLocalMs();
  EXPECT_EQ(1u, Feed(Frame("7E8#03410D2055555555")));
  ASSERT_EQ(1u, receiver.messages.size());
  const ObdiiMessage& message = receiver.messages[0];
  EXPECT_EQ(HexToBytes("000007E8"), HeaderOf(message));
  EXPECT_EQ(HexToBytes("410D20"), DataOf(message)) << "padding beyond the length is dropped";
  EXPECT_EQ(0x41010014u, message.GetProtocol());
  EXPECT_GE(message.GetTimeStamp(), before);
  EXPECT_LE(message.GetTimeStamp(), YTimeGetLocalMs());
  EXPECT_EQ(0u, helper.GetPartialMessageCount());
}

TEST_F(ObdiiCanFrameHelperTest, SingleFrameTakesNoMoreThanItCarries) {
  // The frame states 7 bytes but carries 2. The message takes the smaller number and is still
  // passed.
  EXPECT_EQ(1u, Feed(Frame("7E8#07410D")));
  ASSERT_EQ(1u, receiver.messages.size());
  EXPECT_EQ(HexToBytes("410D"), DataOf(receiver.messages[0]));
}

TEST_F(ObdiiCanFrameHelperTest, FramesWithOversizedHeadersAreRefused) {
  OBDII_CAN_FRAME frame = Frame("7E8#024100");
  // The header now has five bytes, one more than decoding gives, so this frame can only be built
  // by hand.
  frame.headerBytes.Add(0x99);
  EXPECT_EQ(0u, Feed(frame));
  EXPECT_TRUE(receiver.messages.empty());
  EXPECT_EQ(0u, helper.GetPartialMessageCount());
}

// A sequence of frames for one helper. passedPerFrame runs parallel to frames and needs one entry
// for each of them; messages lists the results in order of completion, not of starting.
struct JoinCase {
  const char* name;
  std::vector<OBDII_CAN_FRAME> frames;
  std::vector<uint32_t> passedPerFrame;
  std::vector<Bytes> messages;
  uint32_t partialsAfter;
};

TEST_F(ObdiiCanFrameHelperTest, FirstAndConsecutiveFramesJoin) {
  // Twenty bytes spread over three frames: 6 in the first frame, then 7 and 7.
  const Bytes vin = Counting(1, 20);
  const OBDII_CAN_FRAME first = Frame("7E8#1014010203040506");
  const OBDII_CAN_FRAME cf1 = Frame("7E8#210708090A0B0C0D");
  const OBDII_CAN_FRAME cf2 = Frame("7E8#220E0F1011121314");
  // States $12, or 18 bytes. After 6 and 7 only 5 are missing, so the last two bytes of cf2 are
  // padding.
  const OBDII_CAN_FRAME first18 = Frame("7E8#1012010203040506");
  // States 9 bytes, 101 to 106 here and 107 to 109 from otherCf1. It completes before the
  // interleaved 20-byte message and so arrives first.
  const OBDII_CAN_FRAME otherFirst = Frame("7E9#100965666768696A");
  const OBDII_CAN_FRAME otherCf1 = Frame("7E9#216B6C6D6E6F7071");
  const OBDII_CAN_FRAME shortFirst = Frame("7E8#1004010203040506");
  // $11 $00 states 256 bytes, the smallest length that is not joined. Nothing is held for it, so
  // the cf1 that follows is a stray.
  const OBDII_CAN_FRAME longFirst = Frame("7E8#1100010203040506");
  const OBDII_CAN_FRAME strayCf = Frame("7EA#2101020304050607");

  // A frame with the wrong sequence number is dropped, but the partial message stays held. In the
  // out-of-order case cf2 comes while $21 is expected, and its bytes are still missing after cf1.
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
    // A new helper for each case, since several cases end with a partial message still held.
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
  // The total is 6 + 17 * 7 = 125, or $7D, which fits the single length byte after PCI $10.
  EXPECT_EQ(0u, Feed(Frame(CanFrameText(0x7E8, Concat({0x10, static_cast<uint8_t>(total)}, Counting(0, 6))))));
  uint32_t next = 6;
  uint8_t sequence = 0x21;
  for (int i = 0; i < 17; ++i) {
    uint32_t passed = Feed(Frame(CanFrameText(0x7E8, Concat({sequence}, Counting(next, 7)))));
    // Only the seventeenth frame brings the count to 125, so the earlier ones must pass nothing.
    EXPECT_EQ(i == 16 ? 1u : 0u, passed) << "frame $" << std::hex << int(sequence);
    next += 7;
    // Only the low half of the byte counts. Going on from $2F to $30 would turn the frame into
    // flow control.
    sequence = sequence == 0x2F ? 0x20 : sequence + 1;
  }
  ASSERT_EQ(1u, receiver.messages.size());
  EXPECT_EQ(Counting(0, total), DataOf(receiver.messages[0]));
  EXPECT_EQ(0u, helper.GetPartialMessageCount());
}

TEST_F(ObdiiCanFrameHelperTest, ClearForgetsPartialMessages) {
  Feed(Frame("7E8#1014010203040506"));
  Feed(Frame("7E8#210708090A0B0C0D"));
  helper.Clear();
  EXPECT_EQ(0u, helper.GetPartialMessageCount());
  // This frame would have completed the message before Clear; now it belongs to no message and is
  // dropped.
  EXPECT_EQ(0u, Feed(Frame("7E8#220E0F1011121314")));
  EXPECT_TRUE(receiver.messages.empty());
}

// The cases can share one helper because each must leave it without partial messages. A stated
// length of 0 gives no message at all, not an empty one.
TEST_F(ObdiiCanFrameHelperTest, FramesWithoutMessageDataPassNothing) {
  const struct {
    const char* name;
    const char* frame;
  } cases[] = {
      {"flow control", "7E8#300000"},
      {"flow control: wait", "7E8#310000"},
      {"PCI kind 4", "7E8#404100"},
      {"PCI kind 7", "7E8#7F4100"},
      {"PCI $FF", "7E8#FF4100"},
      {"single frame of length 0", "7E8#004100"},
      {"first frame of length 0", "7E8#10004100"},
      {"consecutive frame of no message", "7E8#214100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(0u, Feed(Frame(c.frame)));
    EXPECT_TRUE(receiver.messages.empty());
    EXPECT_EQ(0u, helper.GetPartialMessageCount());
  }
}

TEST_F(ObdiiCanFrameHelperTest, PartialMessagesAreBoundedWhateverTheTraffic) {
  const uint32_t kBase = 0x18DA0000;
  for (uint32_t i = 0; i < 1000; ++i) {
    Feed(Frame(CanFrameText(kBase + i, Concat({0x21}, Counting(1, 7)))));
  }
  EXPECT_EQ(0u, helper.GetPartialMessageCount()) << "stray consecutive frames are not held";

  // First frames from more senders than are held: the oldest give way.
  const uint32_t senders = ObdiiCanFrameHelper::kMaxPartialMessages + 10;
  for (uint32_t i = 0; i < senders; ++i) {
    // States 8 bytes and carries 6, so one consecutive frame with bytes 7 and 8 completes the
    // message.
    Feed(Frame(CanFrameText(kBase + i, Concat({0x10, 8}, Counting(1, 6)))));
  }
  EXPECT_EQ(ObdiiCanFrameHelper::kMaxPartialMessages, helper.GetPartialMessageCount());
  // The first sender's partial message is gone and its frame is a stray, while the last sender's
  // message is still held and completes.
  EXPECT_EQ(0u, Feed(Frame(CanFrameText(kBase, {0x21, 7, 8}))));
  EXPECT_EQ(1u, Feed(Frame(CanFrameText(kBase + senders - 1, {0x21, 7, 8}))));
  ASSERT_EQ(1u, receiver.messages.size());
  EXPECT_EQ(Counting(1, 8), DataOf(receiver.messages[0]));
}

// The gap is applied twice, once before each consecutive frame. At exactly the time-out the
// message still completes, although twice that time has passed since its first frame, so the wait
// is counted anew from each joined frame. One millisecond more loses it.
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
    // Made anew for each case, so time starts at 0 and moves only through Advance.
    YVirtualClock clock(0);
    ObdiiCanFrameHelper fresh;
    RecordingReceiver sink;
    fresh.ProcessCanFrame(Frame("7E8#1014010203040506"), sink);
    clock.Advance(c.gapMs);
    // Traffic of another sender is enough to find the message stale.
    EXPECT_EQ(1u, fresh.ProcessCanFrame(Frame("7E9#024100"), sink));
    EXPECT_EQ(c.held, fresh.GetPartialMessageCount());
    // Nothing is passed in either case: a held message has 13 of its 20 bytes, and after the
    // time-out the frame is a stray.
    EXPECT_EQ(0u, fresh.ProcessCanFrame(Frame("7E8#210708090A0B0C0D"), sink));
    clock.Advance(c.gapMs);
    EXPECT_EQ(c.passed, fresh.ProcessCanFrame(Frame("7E8#220E0F1011121314"), sink));
    EXPECT_EQ(0u, fresh.GetPartialMessageCount());
  }
}

// The same frame is fed at both levels, so the lines compared come from the second call alone. The
// dump shows the decoded fields, which is why $02 appears as PCI $00 and length $02.
TEST_F(ObdiiCanFrameHelperTest, FramesAreDumpedAboveLevelSix) {
  ObdiiSetDebugLevel(6);
  Feed(Frame("7E8#024100"));
  EXPECT_TRUE(Lines().empty());
  ObdiiSetDebugLevel(7);
  Feed(Frame("7E8#024100"));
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
