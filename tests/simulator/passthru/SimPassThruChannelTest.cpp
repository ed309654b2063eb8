// An ISO 15765 channel on a recording wire: long messages go out as a first
// frame, then consecutive frames paced by the receiver's flow control, and
// long answers are joined with the channel's own flow control.
#include <gtest/gtest.h>

#include <cstring>

#include "simulator/passthru/SimPassThruChannel.h"
#include "tests/simulator/passthru/PassThruLibrary.h"

namespace {

// Keeps a copy of what the channel sends, in order, and never answers. The tests play the other
// side themselves through Receive.
class RecordingWire : public SimPassThruWire {
 public:
  void Send(const SimPassThruChannel&, const SimPassThruFrame& frame) override { frames.push_back(frame); }
  std::vector<SimPassThruFrame> frames;
};

// 20 payload bytes: a first frame and two consecutive frames.
std::vector<uint8_t> LongRequest() {
  std::vector<uint8_t> bytes = {0x00, 0x00, 0x07, 0xE0};
  // The payload runs from A0 to B3 without repeats, so a lost, doubled or misplaced byte shows up
  // in the frame comparisons.
  for (uint8_t i = 0; i < 20; ++i) bytes.push_back(uint8_t(0xA0 + i));
  return bytes;
}

class IsoTpChannelTest : public ::testing::Test {
 protected:
  // One filter pairs answers from 0x7E8 with flow control to 0x7E0, so the tests can send long
  // messages to 0x7E0 and join long answers from 0x7E8. A failure is recorded with EXPECT because
  // ASSERT can't be used in a constructor.
  IsoTpChannelTest() : channel_(ISO15765, 0, 500000, wire_) {
    PASSTHRU_MSG mask = PassThruMessage(ISO15765, {0xFF, 0xFF, 0xFF, 0xFF});
    PASSTHRU_MSG pattern = PassThruMessage(ISO15765, {0x00, 0x00, 0x07, 0xE8});
    PASSTHRU_MSG flowControl = PassThruMessage(ISO15765, {0x00, 0x00, 0x07, 0xE0}, ISO15765_FRAME_PAD);
    unsigned long id = 0;
    EXPECT_EQ(STATUS_NOERROR, channel_.StartFilter(FLOW_CONTROL_FILTER, &mask, &pattern, &flowControl, id));
  }

  // The time is passed in and not taken from a clock, so the tests can check timeouts and frame
  // spacing exactly and without waiting.
  void Receive(uint32_t id, const std::vector<uint8_t>& bytes, int64_t timeMs) {
    SimPassThruFrame frame;
    frame.id = id;
    frame.bytes = bytes;
    frame.timeMs = timeMs;
    channel_.OnFrame(frame);
  }

  // Takes out all messages that are pending at this moment, indications included.
  std::vector<PASSTHRU_MSG> Received() {
    std::vector<PASSTHRU_MSG> messages(channel_.Pending());
    channel_.Read(messages.data(), messages.size());
    return messages;
  }

  // A failed ASSERT leaves this helper but not the test that called it.
  void Set(unsigned long parameter, unsigned long value) {
    ASSERT_EQ(STATUS_NOERROR, channel_.Parameters().Set(parameter, value));
  }

  // The wire has to be declared before the channel, since members are constructed in this order
  // and the channel's constructor is given the wire.
  RecordingWire wire_;
  SimPassThruChannel channel_;
};

}  // namespace

TEST_F(IsoTpChannelTest, LongMessageWaitsForFlowControlThenSendsItsConsecutiveFrames) {
  ASSERT_EQ(STATUS_NOERROR, channel_.Write(PassThruMessage(ISO15765, LongRequest(), ISO15765_FRAME_PAD), 100));
  ASSERT_EQ(1u, wire_.frames.size());
  EXPECT_EQ(0x7E0u, wire_.frames[0].id);
  // The high nibble 1 marks a first frame and the 12 bits after it hold the length, 20. Six
  // payload bytes fit behind them.
  EXPECT_EQ((std::vector<uint8_t>{0x10, 20, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5}), wire_.frames[0].bytes);
  // Nothing is reported yet: the transmission's indication comes when the last frame has gone out.
  EXPECT_EQ(0u, channel_.Pending());
  EXPECT_EQ(100 + SimPassThruChannel::kFlowControlTimeoutMs, channel_.NextDueMs());

  // 0x30 allows sending, block size 0 asks for no further flow control and separation time 0 for
  // no gap, so both remaining frames leave within this call. They are numbered 0x21 and 0x22, and
  // 6 + 7 + 7 uses up the 20 bytes.
  Receive(0x7E8, {0x30, 0x00, 0x00, 0, 0, 0, 0, 0}, 110);
  ASSERT_EQ(3u, wire_.frames.size());
  EXPECT_EQ((std::vector<uint8_t>{0x21, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC}), wire_.frames[1].bytes);
  EXPECT_EQ((std::vector<uint8_t>{0x22, 0xAD, 0xAE, 0xAF, 0xB0, 0xB1, 0xB2, 0xB3}), wire_.frames[2].bytes);
  const std::vector<PASSTHRU_MSG> done = Received();
  ASSERT_EQ(1u, done.size());
  EXPECT_EQ(TX_MSG_TYPE | TX_INDICATION, done[0].RxStatus);
  // -1 means that nothing is scheduled, neither a frame nor a flow control deadline.
  EXPECT_EQ(-1, channel_.NextDueMs());
}

TEST_F(IsoTpChannelTest, BlockSizeAndSeparationTimePaceTheFrames) {
  ASSERT_EQ(STATUS_NOERROR, channel_.Write(PassThruMessage(ISO15765, LongRequest()), 0));
  Receive(0x7E8, {0x30, 0x01, 0x05}, 10);  // one frame per block
  ASSERT_EQ(2u, wire_.frames.size());
  EXPECT_EQ(0x21, wire_.frames[1].bytes[0]);
  // Long after the 5 ms separation time has passed, the second frame is still held back, so it is
  // the block limit that stops it.
  channel_.SendDue(500);
  EXPECT_EQ(2u, wire_.frames.size());  // waits for the next flow control

  Receive(0x7E8, {0x30, 0x00, 0x05}, 20);
  ASSERT_EQ(3u, wire_.frames.size());
  EXPECT_EQ(0x22, wire_.frames[2].bytes[0]);
  // The first frame of a new block leaves at the moment of its flow control; the 5 ms gap is not
  // added before it.
  EXPECT_EQ(20, wire_.frames[2].timeMs);
  EXPECT_EQ(1u, Received().size());
}

TEST_F(IsoTpChannelTest, TransmitParametersOverrideTheReceiversFlowControl) {
  Set(STMIN_TX, 10);
  std::vector<uint8_t> request = LongRequest();
  // 26 payload bytes are split into 6 + 7 + 7 + 6.
  request.resize(4 + 26, 0x11);  // a first frame and three consecutive frames, the last one short
  ASSERT_EQ(STATUS_NOERROR, channel_.Write(PassThruMessage(ISO15765, request), 0));
  Receive(0x7E8, {0x30, 0x00, 0x00}, 5);
  ASSERT_EQ(2u, wire_.frames.size());
  // The receiver asked for no gap, but STMIN_TX sets 10 ms: the first consecutive frame left at 5,
  // so the next are due at 15 and 25.
  EXPECT_EQ(15, channel_.NextDueMs());
  channel_.SendDue(15);
  channel_.SendDue(25);
  ASSERT_EQ(4u, wire_.frames.size());
  EXPECT_EQ(15, wire_.frames[2].timeMs);
  EXPECT_EQ(25, wire_.frames[3].timeMs);
  // Unpadded: the last frame carries only what is left.
  EXPECT_EQ(7u, wire_.frames[3].bytes.size());
}

TEST_F(IsoTpChannelTest, MissingOrRefusingFlowControlDropsTheMessageAndStartsTheNext) {
  ASSERT_EQ(STATUS_NOERROR, channel_.Write(PassThruMessage(ISO15765, LongRequest()), 0));
  ASSERT_EQ(STATUS_NOERROR, channel_.Write(PassThruMessage(ISO15765, LongRequest()), 0));
  ASSERT_EQ(STATUS_NOERROR, channel_.Write(PassThruMessage(ISO15765, LongRequest()), 0));
  // The second and third messages are queued, because one long message at a time may wait for flow
  // control.
  ASSERT_EQ(1u, wire_.frames.size());
  Receive(0x7E8, {0x31, 0x00, 0x00}, 900);  // wait: the deadline moves
  channel_.SendDue(1000);
  EXPECT_EQ(1u, wire_.frames.size());
  // The wait received at 900 started the timeout again, which is why nothing happened at 1000. Now
  // it has run out: the first message is given up, and the second one's first frame leaves in the
  // same call.
  channel_.SendDue(1900);  // no flow control in time
  ASSERT_EQ(2u, wire_.frames.size());
  EXPECT_EQ(0x10, wire_.frames[1].bytes[0]);
  // An overflow ends the second message at once, without a timeout, and the third begins.
  Receive(0x7E8, {0x32, 0x00, 0x00}, 1910);  // overflow
  ASSERT_EQ(3u, wire_.frames.size());
  EXPECT_EQ(0x10, wire_.frames[2].bytes[0]);
  // Messages that were dropped leave no indication behind.
  EXPECT_EQ(0u, channel_.Pending());
  // The third message is still waiting for its flow control, so clearing has to remove its
  // deadline as well as the queue.
  channel_.ClearTransmit();
  EXPECT_EQ(-1, channel_.NextDueMs());
}

TEST_F(IsoTpChannelTest, LongMessagesNeedAFlowControlFilterAndFitTheLengthField) {
  std::vector<uint8_t> functional = LongRequest();
  // 0x7DF belongs to no flow control filter, so the channel wouldn't know whose flow control to
  // wait for.
  functional[3] = 0xDF;
  EXPECT_EQ(ERR_NO_FLOW_CONTROL, channel_.Write(PassThruMessage(ISO15765, functional), 0));
  std::vector<uint8_t> tooLong = LongRequest();
  // The length field has 12 bits and ends at 0xFFF = 4095, so 4096 is the first size to be
  // refused. The largest one goes out as 1F FF: the first-frame nibble 1 followed by FFF.
  tooLong.resize(4 + 4096, 0);
  EXPECT_EQ(ERR_INVALID_MSG, channel_.Write(PassThruMessage(ISO15765, tooLong), 0));
  tooLong.resize(4 + 4095);
  EXPECT_EQ(STATUS_NOERROR, channel_.Write(PassThruMessage(ISO15765, tooLong), 0));
  EXPECT_EQ((std::vector<uint8_t>{0x1F, 0xFF}), std::vector<uint8_t>(wire_.frames[0].bytes.begin(),
                                                                      wire_.frames[0].bytes.begin() + 2));
}

TEST_F(IsoTpChannelTest, JoinsALongAnswerWithItsOwnFlowControl) {
  Set(ISO15765_BS, 2);
  Set(ISO15765_STMIN, 3);
  // 0x14 announces 20 bytes, of which 6 are here, so two more frames of 7 complete the answer.
  Receive(0x7E8, {0x10, 0x14, 0x49, 0x02, 0x01, 'A', 'B', 'C'}, 0);
  ASSERT_EQ(1u, wire_.frames.size());
  EXPECT_EQ(0x7E0u, wire_.frames[0].id);
  // The flow control carries the channel's own block size and separation time. It is filled up to
  // 8 bytes because the filter's flow control message was given ISO15765_FRAME_PAD.
  EXPECT_EQ((std::vector<uint8_t>{0x30, 2, 3, 0, 0, 0, 0, 0}), wire_.frames[0].bytes);
  Receive(0x7E8, {0x21, 'D', 'E', 'F', 'G', 'H', 'I', 'J'}, 3);
  Receive(0x7E8, {0x22, 'K', 'L', 'M', 'N', 'O', 'P', 'Q'}, 6);
  const std::vector<PASSTHRU_MSG> messages = Received();
  ASSERT_EQ(2u, messages.size());
  EXPECT_EQ(START_OF_MESSAGE, messages[0].RxStatus);
  // 4 identifier and 20 payload bytes make 24, so the last letter stands at index 23.
  EXPECT_EQ(24u, messages[1].DataSize);
  EXPECT_EQ('Q', messages[1].Data[23]);
  // The message ended inside the second block: no further flow control.
  EXPECT_EQ(1u, wire_.frames.size());
}

TEST_F(IsoTpChannelTest, ConsecutiveFrameOutOfSequenceLosesTheAnswer) {
  Receive(0x7E8, {0x10, 0x14, 0x49, 0x02, 0x01, 'A', 'B', 'C'}, 0);
  // Number 2 arrives where 1 is expected, and the answer is given up for good: the correctly
  // numbered frames after it don't bring it back.
  Receive(0x7E8, {0x22, 'K', 'L', 'M', 'N', 'O', 'P', 'Q'}, 1);
  Receive(0x7E8, {0x21, 'D', 'E', 'F', 'G', 'H', 'I', 'J'}, 2);
  Receive(0x7E8, {0x22, 'K', 'L', 'M', 'N', 'O', 'P', 'Q'}, 3);
  const std::vector<PASSTHRU_MSG> messages = Received();
  ASSERT_EQ(1u, messages.size());  // only the first frame's indication
  EXPECT_EQ(START_OF_MESSAGE, messages[0].RxStatus);
}
