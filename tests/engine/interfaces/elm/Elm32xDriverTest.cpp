// The driver's commands, requests and receive parsing against a scripted chip.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiInterfaceFactory.h"
#include "engine/ObdiiMessage.h"
#include "engine/ObdiiOptions.h"
#include "engine/interfaces/elm/ObdiiInterfaceElm32x.h"
#include "foundation/YTime.h"
#include "tests/engine/interfaces/elm/FakeElmPort.h"
#include "tests/support/ByteText.h"

namespace {

// Keeps every message the driver passes on.
class RecordingElm32x : public ObdiiInterfaceElm32x {
 public:
  using ObdiiInterfaceElm32x::ObdiiInterfaceElm32x;
  void OnMessageReceived(const ObdiiMessage& message) override {
    messages.push_back(BytesToHex(message.GetHeaderBytes(), message.GetHeaderByteCount()) + ":" +
                       BytesToHex(message.GetDataBytes(), message.GetDataByteCount()));
    ObdiiInterfaceElm32x::OnMessageReceived(message);
  }
  std::vector<std::string> messages;
};

class Elm32xDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    port_ = new FakeElmPort;
    port_->answer = [this](const std::string& command) -> std::string {
      if (command == "ATI") return identification_ + "\r";
      return command.compare(0, 2, "AT") == 0 ? "" : "NO DATA\r";
    };
    driver_.reset(new RecordingElm32x("ELM327", port_));
    driver_->SetContext(&context_);
  }

  void Open(ObdiiProtocol protocol) {
    ASSERT_EQ(OBDII_STATUS_SUCCESS, driver_->OpenConnection(protocol));
    port_->ClearWrites();
  }

  // The AT commands written, without their carriage returns.
  std::vector<std::string> Commands() const {
    std::vector<std::string> commands;
    for (const std::string& text : port_->Writes()) commands.push_back(text.substr(0, text.size() - 1));
    return commands;
  }

  bool Send(uint8_t mode, uint8_t pid, int32_t expected) {
    ObdiiJ1979Message request(mode, pid);
    request.SetValidProtocols(OBDII_PROTOCOL_ALL_OBDII);
    driver_->SetExpectedResponseCount(expected);
    return driver_->SendMessage(request, true);
  }

  // Every message the received lines produced since the last call.
  std::vector<std::string> Received() {
    std::vector<std::string> messages;
    messages.swap(driver_->messages);
    return messages;
  }

  std::string identification_ = "ELM327 v1.4";
  ObdiiContext context_;
  FakeElmPort* port_ = nullptr;
  std::unique_ptr<RecordingElm32x> driver_;
};

struct ProtocolCase {
  ObdiiProtocol protocol;
  ObdiiStatus status;
  std::vector<std::string> commands;
};

TEST_F(Elm32xDriver, ConnectOnSpecificProtocolChoosesNumberAndBypass) {
  const std::vector<std::string> bypassed6 = {"ATBI", "ATM0", "ATTP6", "ATM1", "ATBI"};
  const ProtocolCase cases[] = {
      {OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500, OBDII_STATUS_SUCCESS, bypassed6},
      {OBDII_PROTOCOL_ISO15765_11BIT_500, OBDII_STATUS_SUCCESS, bypassed6},
      {OBDII_PROTOCOL_OBDII_ISO15765_11BIT_250, OBDII_STATUS_SUCCESS, {"ATBI", "ATM0", "ATTP8", "ATM1", "ATBI"}},
      {OBDII_PROTOCOL_OBDII_ISO15765_29BIT_500, OBDII_STATUS_SUCCESS, {"ATBI", "ATM0", "ATTP7", "ATM1", "ATBI"}},
      {OBDII_PROTOCOL_OBDII_ISO15765_29BIT_250, OBDII_STATUS_SUCCESS, {"ATBI", "ATM0", "ATTP9", "ATM1", "ATBI"}},
      {OBDII_PROTOCOL_OBDII_ISO15765_11BIT_125, OBDII_STATUS_INVALID_PROTOCOL, {}},
      {OBDII_PROTOCOL_OBDII_ISO15765_29BIT_125, OBDII_STATUS_INVALID_PROTOCOL, {}},
      {OBDII_PROTOCOL_OBDII_J1850VPW, OBDII_STATUS_SUCCESS, {"ATBI", "ATM0", "ATTP2", "ATM1", "ATBI"}},
      {OBDII_PROTOCOL_OBDII_J1850PWM, OBDII_STATUS_SUCCESS, {"ATBI", "ATM0", "ATTP1", "ATM1", "ATBI"}},
      {OBDII_PROTOCOL_OBDII_ISO9141_SLOW_INIT, OBDII_STATUS_SUCCESS, {"ATM0", "ATTP3", "ATM1"}},
      {OBDII_PROTOCOL_ISO9141_NO_INIT, OBDII_STATUS_SUCCESS, {"ATBI", "ATM0", "ATTP3", "ATM1", "ATBI"}},
      {OBDII_PROTOCOL_FORD_ISO9141, OBDII_STATUS_SUCCESS, {"ATBI", "ATM0", "ATTP3", "ATM1", "ATBI"}},
      {0x22050012, OBDII_STATUS_INVALID_PROTOCOL, {}},
      {OBDII_PROTOCOL_OBDII_ISO14230_SLOW_INIT, OBDII_STATUS_SUCCESS, {"ATM0", "ATTP5", "ATM1"}},
      {OBDII_PROTOCOL_OBDII_ISO14230_FAST_INIT, OBDII_STATUS_SUCCESS, {"ATM0", "ATTP5", "ATM1"}},
      {OBDII_PROTOCOL_ISO14230_NO_INIT, OBDII_STATUS_SUCCESS, {"ATBI", "ATM0", "ATTP5", "ATM1", "ATBI"}},
      {OBDII_PROTOCOL_FORD_UBP, OBDII_STATUS_DIAGNOSTIC_PROTOCOL_NOT_SUPPORTED, {}},
      {0x41000016, OBDII_STATUS_DIAGNOSTIC_PROTOCOL_NOT_SUPPORTED, {}},
  };
  ASSERT_TRUE(driver_->Elm32xGetElmType(100));
  for (const ProtocolCase& c : cases) {
    port_->ClearWrites();
    EXPECT_EQ(c.status, driver_->ConnectOnSpecificProtocol(c.protocol)) << std::hex << c.protocol;
    EXPECT_EQ(c.commands, Commands()) << std::hex << c.protocol;
  }
}

TEST_F(Elm32xDriver, ConnectOnSpecificProtocolNeedsAnElm327) {
  identification_ = "ELM323 v2.0";
  ASSERT_TRUE(driver_->Elm32xGetElmType(100));
  EXPECT_EQ(OBDII_STATUS_INTERFACE_NOT_SUPPORTED, driver_->ConnectOnSpecificProtocol(OBDII_PROTOCOL_OBDII_J1850VPW));
}

TEST_F(Elm32xDriver, OpenSequenceOnAGivenProtocol) {
  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver_->OpenConnection(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500));
  const std::vector<std::string> expected = {"ATE1", "ATL0",  "ATI",  "ATE1", "ATL0", "ATI",   "ATCAF1",
                                             "ATH1", "ATBI",  "ATM0", "ATTP6", "ATM1", "ATBI", "ATST4B"};
  EXPECT_EQ(expected, Commands());
  EXPECT_EQ(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500, driver_->GetProtocol());
}

TEST_F(Elm32xDriver, TimeoutOptionIsBoundedToWhatTheChipHolds) {
  context_.GetOptions().SetOption(OBDII_OPTION_RESPONSE_TIMEOUT, 2000);
  Open(OBDII_PROTOCOL_ISO15765_11BIT_500);
  ASSERT_TRUE(driver_->Elm32xSetTimeoutFromOptions());
  context_.GetOptions().SetOption(OBDII_OPTION_RESPONSE_TIMEOUT, 2);
  ASSERT_TRUE(driver_->Elm32xSetTimeoutFromOptions());
  EXPECT_EQ((std::vector<std::string>{"ATSTFF", "ATST01"}), Commands());
}

TEST_F(Elm32xDriver, RequestTextCarriesTheResponseCountAndHeaderOnce) {
  Open(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500);
  ASSERT_TRUE(Send(0x01, 0x0C, 1));
  ASSERT_TRUE(Send(0x01, 0x0D, 1));
  ASSERT_TRUE(Send(0x01, 0x05, -1));
  EXPECT_EQ((std::vector<std::string>{"ATSH0007DF", "010C1", "010D1", "0105"}), Commands());
}

TEST_F(Elm32xDriver, OlderChipGetsNoResponseCount) {
  identification_ = "ELM327 v1.2";
  Open(OBDII_PROTOCOL_OBDII_J1850VPW);
  ASSERT_TRUE(Send(0x01, 0x0C, 1));
  EXPECT_EQ((std::vector<std::string>{"ATSH686AF1", "010C"}), Commands());
}

TEST_F(Elm32xDriver, RequestLongerThanTheTextHoldsIsRefusedWhole) {
  Open(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500);
  ObdiiMessage request;
  request.SetValidProtocols(OBDII_PROTOCOL_ALL_OBDII);
  request.SetMessageType(OBDII_MESSAGE_FUNCTIONAL);
  for (uint32_t i = 0; i < ObdiiInterfaceElm32x::kMaxRequestDataBytes + 1; ++i) request.AddDataByte(uint8_t(i));
  EXPECT_FALSE(driver_->SendMessage(request, true));
  EXPECT_TRUE(port_->Writes().empty());
  request.SetDataBytes(ObdiiInterfaceElm32x::kMaxRequestDataBytes, request.GetDataBytes());
  EXPECT_TRUE(driver_->SendMessage(request, true));
  ASSERT_EQ(2u, port_->Writes().size());
  EXPECT_EQ(ObdiiInterfaceElm32x::kMaxRequestDataBytes * 2 + 1, port_->Writes()[1].size());
}

struct ReceiveCase {
  const char* lines;
  bool result;
  bool promptPending;
  std::vector<std::string> messages;
};

TEST_F(Elm32xDriver, ReceiveOn11BitCan) {
  const ReceiveCase cases[] = {
      {"7E8 06 41 00 BE 3F A8 13 \r>", true, false, {"000007E8:4100BE3FA813"}},
      // The blank line before the prompt ends the receive; the prompt is read later.
      {"7E8 06 41 00 BE 3F A8 13 \r7E9 06 41 00 80 08 00 10 \r\r>", true, true,
       {"000007E8:4100BE3FA813", "000007E9:410080080010"}},
      {"7E8 10 14 49 02 01 31 56 58 \r7E8 21 44 52 33 53 4D 4E 30 \r7E8 22 52 30 30 30 30 30 31 \r>", true,
       false, {"000007E8:490201315658445233534D4E3052303030303031"}},
      {"NO DATA\r\r>", false, true, {}},
      {"SEARCHING...\r7E8 03 41 0D 00 \r>", false, true, {}},
      {"BUS INIT: ...OK\r7E8 03 41 0D 00 \r>", false, true, {}},
      {"CAN ERROR\r>", false, true, {}},
      {"7E8 03\r>", false, false, {}},
      // The length byte names more bytes than the frame carries.
      {"7E8 07 41 0D 32 \r>", false, false, {}},
      {"7E8 03 41 0D 00 \rSTOPPED\r>", true, true, {"000007E8:410D00"}},
  };
  Open(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500);
  for (const ReceiveCase& c : cases) {
    ASSERT_TRUE(Send(0x01, 0x00, -1));
    port_->Flush();
    Received();
    port_->Put(c.lines);
    EXPECT_EQ(c.result, driver_->RealReceivePendingObdiiMessages(100)) << c.lines;
    EXPECT_EQ(c.promptPending, driver_->IsPromptPending()) << c.lines;
    EXPECT_EQ(c.messages, Received()) << c.lines;
    port_->Put(">");
  }
}

// After the prompt the chip is quiet: a look that may not wait is answered
// from the bytes the port has read ahead, and asks the device nothing when
// there are none. While the prompt is owed, the device is read.
TEST_F(Elm32xDriver, ZeroTimeReceiveReadsTheDeviceOnlyWhileThePromptIsOwed) {
  Open(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500);
  ASSERT_TRUE(Send(0x01, 0x0D, -1));
  port_->Flush();
  Received();
  int reads = port_->deviceReads;
  EXPECT_FALSE(driver_->RealReceivePendingObdiiMessages(0));
  EXPECT_GT(port_->deviceReads, reads) << "the prompt is owed: the device is read";
  EXPECT_TRUE(driver_->IsPromptPending());

  // One read takes the answer, its prompt and bytes after the prompt.
  port_->Put("7E8 03 41 0D 20 \r>7E9 03 41 0D 21 \r>");
  EXPECT_TRUE(driver_->RealReceivePendingObdiiMessages(100));
  EXPECT_FALSE(driver_->IsPromptPending());
  EXPECT_EQ((std::vector<std::string>{"000007E8:410D20"}), Received());
  reads = port_->deviceReads;
  EXPECT_TRUE(driver_->RealReceivePendingObdiiMessages(0));
  EXPECT_EQ((std::vector<std::string>{"000007E9:410D21"}), Received()) << "served from what was read ahead";
  EXPECT_EQ(reads, port_->deviceReads);

  port_->Put("7EA 03 41 0D 22 \r>");
  EXPECT_FALSE(driver_->RealReceivePendingObdiiMessages(0));
  EXPECT_TRUE(Received().empty());
  EXPECT_EQ(reads, port_->deviceReads) << "nothing read ahead, no prompt owed: the device is not asked";
  // The next request drops what the chip should not have said.
  port_->answer = [](const std::string& command) { return command == "010D" ? "7E8 03 41 0D 23 \r" : ""; };
  ASSERT_TRUE(Send(0x01, 0x0D, -1));
  EXPECT_TRUE(driver_->RealReceivePendingObdiiMessages(100));
  EXPECT_EQ((std::vector<std::string>{"000007E8:410D23"}), Received());
}

// A request flushes the port once: SendMessage's discard has just done so,
// unless a header command came between (its own exchange flushes again).
// Bytes that came before the request never reach its answer.
TEST_F(Elm32xDriver, RequestFlushesThePortOnceUnlessTheHeaderChanged) {
  port_->answer = [this](const std::string& command) -> std::string {
    if (command == "ATI") return identification_ + "\r";
    if (command.compare(0, 2, "AT") == 0) return "";
    return "7E8 03 41 0D 30 \r";
  };
  Open(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500);
  ASSERT_TRUE(Send(0x01, 0x0D, -1));
  ASSERT_TRUE(driver_->RealReceivePendingObdiiMessages(100));
  Received();
  port_->ClearWrites();

  port_->Put("7E8 03 41 0D 99 \r>");
  int purges = port_->purges;
  ASSERT_TRUE(Send(0x01, 0x0D, -1));
  EXPECT_EQ(purges + 1, port_->purges);
  EXPECT_EQ((std::vector<std::string>{"010D"}), Commands());
  EXPECT_TRUE(driver_->RealReceivePendingObdiiMessages(100));
  EXPECT_EQ((std::vector<std::string>{"000007E8:410D30"}), Received());

  // To one ECU: the header command and the request each flush first.
  port_->ClearWrites();
  purges = port_->purges;
  ObdiiJ1979Message request(0x01, 0x0D);
  request.SetValidProtocols(OBDII_PROTOCOL_ALL_OBDII);
  request.SetMessageType(OBDII_MESSAGE_PHYSICAL);
  request.SetEcuAddress(0x7E0);
  ASSERT_TRUE(driver_->SendMessage(request, true));
  ASSERT_EQ(2u, Commands().size());
  EXPECT_EQ("ATSH", Commands()[0].substr(0, 4));
  EXPECT_EQ(purges + 3, port_->purges);
}

TEST_F(Elm32xDriver, ReceiveOn29BitCanRefusesFramesTooShortForTheirKind) {
  const ReceiveCase cases[] = {
      {"18 DA F1 10 03 41 0D 00 \r>", true, false, {"18DAF110:410D00"}},
      {"18 DA F1 10\r>", false, false, {}},
      {"18 DA F1 10 10\r>", false, false, {}},
  };
  Open(OBDII_PROTOCOL_OBDII_ISO15765_29BIT_500);
  for (const ReceiveCase& c : cases) {
    ASSERT_TRUE(Send(0x01, 0x00, -1));
    port_->Flush();
    Received();
    port_->Put(c.lines);
    EXPECT_EQ(c.result, driver_->RealReceivePendingObdiiMessages(100)) << c.lines;
    EXPECT_EQ(c.messages, Received()) << c.lines;
  }
}

// The longest response there is, eight ECUs each with a message of 255
// bytes in lines of 12 bytes (29-bit identifiers), comes whole; a line more
// before its prompt is past the bound and dropped.
TEST_F(Elm32xDriver, TheLongestResponseComesWholeAndALineMoreIsDropped) {
  std::string longest;
  for (int ecu = 0; ecu < 8; ++ecu) {
    const std::string identifier = "18 DA F1 1" + std::to_string(ecu) + " ";
    longest += identifier + "10 FF 49 02 01 00 00 00 \r";
    for (int frame = 1; frame <= 36; ++frame) {
      longest += identifier + "2" + "0123456789ABCDEF"[frame % 16] + " 00 00 00 00 00 00 00 \r";
    }
  }
  const std::string extra = "18 DA F1 18 03 41 0D 32 \r";
  Open(OBDII_PROTOCOL_OBDII_ISO15765_29BIT_500);
  for (const std::string& lines : {longest, longest + extra}) {
    ASSERT_TRUE(Send(0x09, 0x02, -1));
    port_->Flush();
    Received();
    port_->Put(lines + ">");
    EXPECT_TRUE(driver_->RealReceivePendingObdiiMessages(1000));
    EXPECT_FALSE(driver_->IsPromptPending());
    const std::vector<std::string> messages = Received();
    ASSERT_EQ(8u, messages.size());
    for (size_t ecu = 0; ecu < messages.size(); ++ecu) {
      EXPECT_EQ("18DAF11" + std::to_string(ecu) + ":49020100" + std::string(502, '0'), messages[ecu]);
    }
  }
}

TEST_F(Elm32xDriver, ReceiveOnJ1850KeepsTheCheckByte) {
  Open(OBDII_PROTOCOL_OBDII_J1850VPW);
  ASSERT_TRUE(Send(0x01, 0x0C, -1));
  port_->Flush();
  port_->Put("48 6B 10 41 0C 1A F8 7D \r7E8 06 41\r>");
  EXPECT_TRUE(driver_->RealReceivePendingObdiiMessages(100));
  // On J1850 "7E8" is no odd identifier: the line is 7E 06 41, too short.
  EXPECT_EQ((std::vector<std::string>{"486B10:410C1AF87D"}), Received());
}

TEST_F(Elm32xDriver, BusInitLineOutlastsTheCallersTimeout) {
  Open(OBDII_PROTOCOL_OBDII_ISO9141_SLOW_INIT);
  YVirtualClock clock(1000);
  port_->Put("BUS INIT: ...");
  port_->PutAt(9000, "OK\r");
  Elm32xParsedLine line;
  EXPECT_EQ(ELM32X_LINE_BUS_INIT_OK, driver_->Elm32xReceiveBytesWithTimeout(line, 1000, 500));

  port_->Put("SEARCHING...");
  const int64_t start = clock.Now();
  EXPECT_EQ(ELM32X_LINE_TIMEOUT, driver_->Elm32xReceiveBytesWithTimeout(line, 1000, 500));
  EXPECT_GE(clock.Now() - start, 10000);
}

TEST_F(Elm32xDriver, StreamingLineGetsTimeAfterEachByte) {
  Open(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500);
  YVirtualClock clock(1000);
  port_->PutAt(1490, "7E8 03 41 0D");
  port_->PutAt(1700, " 00 \r");
  Elm32xParsedLine line;
  EXPECT_EQ(ELM32X_LINE_DATA, driver_->Elm32xReceiveBytesWithTimeout(line, 1000, 500));
  EXPECT_EQ(6, line.count);

  port_->PutAt(2000, "7E8 03");
  port_->PutAt(2400, " 41 0D 00\r");
  EXPECT_EQ(ELM32X_LINE_TIMEOUT, driver_->Elm32xReceiveBytesWithTimeout(line, 1000, 100));
}

// A peer that keeps sending without ever finishing what the wait waits for.
struct TrickleCase {
  const char* what;
  // Sent at once, then a piece every intervalMs.
  std::string first;
  std::string piece;
  uint32_t intervalMs;
  // The wait, with the caller's time-out, and the grace it may add.
  std::function<void(RecordingElm32x&, uint32_t)> wait;
  uint32_t timeoutMs;
  uint32_t graceMs;
};

TEST_F(Elm32xDriver, ATricklingPeerCannotStretchAWait) {
  const TrickleCase cases[] = {
      {"a line that never ends", "4", "4", 200,
       [](RecordingElm32x& driver, uint32_t timeoutMs) {
         Elm32xParsedLine line;
         EXPECT_EQ(ELM32X_LINE_TIMEOUT, driver.Elm32xReceiveBytesWithTimeout(line, 1000, timeoutMs));
       },
       2000, ObdiiInterfaceElm32x::kLineGraceMs},
      {"a response whose line never ends", "4", "4", 200,
       [](RecordingElm32x& driver, uint32_t timeoutMs) {
         ObdiiJ1979Message request(0x01, 0x0D);
         ObdiiMessage response;
         EXPECT_FALSE(driver.ReceiveResponse(request, response, static_cast<int32_t>(timeoutMs)));
       },
       2000, ObdiiInterfaceElm32x::kLineGraceMs},
      // Each piece ends a line and brings all of the next but its end.
      {"lines that keep coming", "7E8 03 41 0D 00", "\r7E8 03 41 0D 00", 100,
       [](RecordingElm32x& driver, uint32_t timeoutMs) {
         EXPECT_TRUE(driver.RealReceivePendingObdiiMessages(timeoutMs));
       },
       2000, ObdiiInterfaceElm32x::kLineGraceMs},
      {"a reply without its prompt", "x", "x", 40,
       [](RecordingElm32x& driver, uint32_t timeoutMs) {
         std::string reply;
         EXPECT_FALSE(driver.WaitForPrompt(reply, 100000, timeoutMs));
       },
       2000, ObdiiInterfaceElm32x::kReplyGraceMs},
  };
  Open(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500);
  for (const TrickleCase& c : cases) {
    SCOPED_TRACE(c.what);
    YVirtualClock clock(1000);
    port_->Purge();
    // Enough for ten minutes.
    port_->Put(c.first);
    for (uint32_t at = c.intervalMs; at < 600000; at += c.intervalMs) port_->PutAt(clock.Now() + at, c.piece);
    const int64_t start = clock.Now();
    c.wait(*driver_, c.timeoutMs);
    // The fake port's reads that find nothing take a millisecond each.
    EXPECT_LE(clock.Now() - start, c.timeoutMs + c.graceMs + 2);
    Received();
  }
}

// The wait for the prompt a request still owes looks for it in short reads;
// none starts so late that lines that keep coming stretch the wait past the
// response time-out and the grace.
TEST_F(Elm32xDriver, LinesThatKeepComingCannotStretchTheWaitForAnOwedPrompt) {
  // A limit just past the end of the first read's grace.
  const uint32_t limitMs = 280;
  context_.GetOptions().SetOption(OBDII_OPTION_RESPONSE_TIMEOUT, limitMs);
  Open(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500);
  ASSERT_TRUE(Send(0x01, 0x0D, -1));
  YVirtualClock clock(1000);
  port_->Flush();
  port_->Put("7E8 03 41 0D 00");
  for (uint32_t at = 10; at < 600000; at += 10) port_->PutAt(clock.Now() + at, "\r7E8 03 41 0D 00");
  const int64_t start = clock.Now();
  driver_->DoWaitForPrompt();
  EXPECT_TRUE(driver_->IsPromptPending());
  // The fake port's reads that find nothing take a millisecond each.
  EXPECT_LE(clock.Now() - start, limitMs + ObdiiInterfaceElm32x::kLineGraceMs + 2);
}

// After a response that never brought its prompt (its line trickles on, or
// its lines keep coming), the next request waits for that prompt once: the
// discard before the request and the request itself share one wait of the
// response time-out and a line's grace.
TEST_F(Elm32xDriver, ARequestWaitsForThePromptTheLastOneOwesOnce) {
  const struct {
    const char* what;
    std::string first;
    std::string piece;
    uint32_t intervalMs;
  } cases[] = {
      {"a line that never ends", "4", "4", 200},
      {"lines that keep coming", "7E8 03 41 0D 00", "\r7E8 03 41 0D 00", 10},
  };
  const uint32_t timeoutMs = 2000;
  context_.GetOptions().SetOption(OBDII_OPTION_RESPONSE_TIMEOUT, timeoutMs);
  Open(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    YVirtualClock clock(1000);
    int64_t requestedAt = 0;
    port_->answer = [&](const std::string& command) -> std::string {
      // The request, with the response count the chip is told.
      if (command.compare(0, 4, "010D") == 0) requestedAt = clock.Now();
      return "";
    };
    ASSERT_TRUE(Send(0x01, 0x0D, 1));
    for (uint32_t at = 0; at < 600000; at += c.intervalMs)
      port_->PutAt(clock.Now() + at, at == 0 ? c.first : c.piece);
    ObdiiJ1979Message request(0x01, 0x0D);
    ObdiiMessage response;
    driver_->ReceiveResponse(request, response, int32_t(timeoutMs));
    ASSERT_TRUE(driver_->IsPromptPending());
    Received();
    const int64_t start = clock.Now();
    requestedAt = 0;
    ASSERT_TRUE(Send(0x01, 0x0D, 1));
    ASSERT_GT(requestedAt, start);
    // The fake port's reads that find nothing take a millisecond each.
    EXPECT_LE(requestedAt - start, int64_t(timeoutMs + ObdiiInterfaceElm32x::kLineGraceMs + 2));
    EXPECT_TRUE(driver_->IsPromptPending());
    port_->Purge();
  }
}

TEST_F(Elm32xDriver, WriteStringRetriesOnlyAfterAWrongEcho) {
  port_->silent = true;
  EXPECT_FALSE(driver_->WriteString("ATZ\r", 50));
  EXPECT_EQ(1u, port_->Writes().size());

  port_->ClearWrites();
  port_->silent = false;
  port_->echo = false;
  port_->answer = [](const std::string&) { return std::string("XYZ\r"); };
  EXPECT_FALSE(driver_->WriteString("ATZ\r", 50));
  EXPECT_EQ(3u, port_->Writes().size());

  port_->ClearWrites();
  port_->answer = nullptr;
  port_->echo = true;
  port_->Put("\r>");
  EXPECT_TRUE(driver_->WriteString("ATH1\r", 50));
}

TEST(Elm32xFactory, InstallRegistersTheElmFamily) {
  ObdiiContext context;
  EXPECT_EQ(nullptr, ObdiiCreateInterfaceWithoutPort("ELM", "ELM327", &context));
  ObdiiInstallElm32xDriver();
  ObdiiInterface* driver = ObdiiCreateInterfaceWithoutPort("elm", "ELM327", &context);
  ASSERT_NE(nullptr, driver);
  EXPECT_EQ(OBDII_INTERFACE_ELM32X, driver->GetInterfaceType());
  EXPECT_EQ(nullptr, driver->GetDataPort());
  EXPECT_EQ(&context, driver->GetContext());
  delete driver;
  ObdiiRegisterInterfaceDriver("ELM", nullptr);
}

}  // namespace
