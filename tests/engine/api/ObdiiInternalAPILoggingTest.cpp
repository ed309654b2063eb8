// Logging sessions through the facade on the simulated vehicle: the frame
// schedule, the values of every frame, the black list, one request serving
// several PIDs, the terminal, and the statuses of the session's operations.
#include <gtest/gtest.h>

#include "LoggingFacadeTest.h"

namespace {

using LoggingTest = LoggingFacadeTest;

// These three build the expected events. A frame event carries its kind and no id, a value carries
// its id and kind 0, so a whole session can be compared as one list.
LogEvent Start(uint32_t kind) { return {OBDII_LOGGING_FRAME_START, kind, ""}; }
LogEvent End(uint32_t kind) { return {OBDII_LOGGING_FRAME_END, kind, ""}; }
LogEvent Value(const char* id) { return {OBDII_LOGGING_PID_VALUE, 0, id}; }

// The frame kinds the wait counts give: priority 1 frames (the first frame,
// of every PID, counts as one) until the priority 2 wait count, then a
// priority 2 frame; after the priority 3 wait count of those, a priority 3
// frame; then all over again.
std::vector<uint32_t> ExpectedFrameKinds(uint32_t p2Wait, uint32_t p3Wait, size_t frames) {
  // One full cycle holds (p2Wait + 1) * p3Wait + 1 frames. Wait counts 3 and 2 give 1 1 1 2 1 1 1
  // 2 3, nine frames, and the tenth frame starts again with a 1.
  std::vector<uint32_t> cycle;
  for (uint32_t i = 0; i < p3Wait; ++i) {
    cycle.insert(cycle.end(), p2Wait, 1);
    cycle.push_back(2);
  }
  // The closing 3 also means the cycle is never empty, so the modulo below never divides by zero,
  // even for a priority 3 wait count of 0.
  cycle.push_back(3);
  std::vector<uint32_t> kinds;
  while (kinds.size() < frames) kinds.push_back(cycle[kinds.size() % cycle.size()]);
  return kinds;
}

struct ScheduleCase {
  uint32_t p2Wait;
  uint32_t p3Wait;
};

class FrameScheduleTest : public LoggingTest, public ::testing::WithParamInterface<ScheduleCase> {};

// One PID per priority makes a frame's content show its kind: after the first frame, a PID in the
// wrong frame or a frame out of turn breaks the comparison.
TEST_P(FrameScheduleTest, FramesFollowTheWaitCountsAndHoldTheirPriorities) {
  const ScheduleCase c = GetParam();
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->SetOption(OBDII_OPTION_PRIORITY2_FRAME_WAIT_COUNT, c.p2Wait));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->SetOption(OBDII_OPTION_PRIORITY3_FRAME_WAIT_COUNT, c.p3Wait));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->SetOption(OBDII_OPTION_ENABLE_LOGGING_WITHOUT_VALIDATION, 1));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterSetPriority("SAE.RPM", 1));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterSetPriority("SAE.VSS", 2));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterSetPriority("SAE.ECT", 3));
  // The ids are deliberately not in priority order (3, 1, 2), so the first frame can only match if
  // it follows the order of the request.
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->LoggingStart(OBDII_SCAN_MODE_SINGLE_PID, Ids({"SAE.ECT", "SAE.RPM", "SAE.VSS"})));
  // Two cycles take 2 * (p2Wait + 1) * p3Wait + 2 frames, so this runs two frames into the third
  // and checks the wrap twice. Wait counts 2 and 1 give 10 frames: two cycles of four, then two
  // more.
  const std::vector<uint32_t> kinds = ExpectedFrameKinds(c.p2Wait, c.p3Wait, 2 * (c.p2Wait + 1) * c.p3Wait + 4);
  RunUntilFrameEnds(kinds.size());

  // The first frame holds every PID in the order asked for; later frames
  // hold the PIDs of their priority.
  const char* const byPriority[] = {"", "SAE.RPM", "SAE.VSS", "SAE.ECT"};
  // The first frame is reported as kind 1 although it also holds the PIDs of priorities 2 and 3.
  // Entry 0 of the table above only fills the index, as priorities start at 1.
  std::vector<LogEvent> expected = {Start(kinds[0]), Value("SAE.ECT"), Value("SAE.RPM"), Value("SAE.VSS"),
                                    End(kinds[0])};
  for (size_t i = 1; i < kinds.size(); ++i) {
    expected.insert(expected.end(), {Start(kinds[i]), Value(byPriority[kinds[i]]), End(kinds[i])});
  }
  // The engine may already have begun another frame when the run stops, so the surplus is cut off
  // before comparing. The size check comes first because resize would otherwise pad a short list
  // with blank events.
  ASSERT_GE(Events().size(), expected.size());
  Events().resize(expected.size());
  EXPECT_EQ(expected, Events());
}

// The cycles are 56, 4 and 9 frames long. With a priority 3 wait count of 1, each priority 2 frame
// is followed directly by a priority 3 frame.
INSTANTIATE_TEST_SUITE_P(WaitCounts, FrameScheduleTest,
                         ::testing::Values(ScheduleCase{10, 5}, ScheduleCase{2, 1}, ScheduleCase{3, 2}));

TEST_F(LoggingTest, AnEmptyPriorityMakesNoCallbacksButCountsAsAFrame) {
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->SetOption(OBDII_OPTION_PRIORITY2_FRAME_WAIT_COUNT, 2));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->SetOption(OBDII_OPTION_PRIORITY3_FRAME_WAIT_COUNT, 1));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->SetOption(OBDII_OPTION_ENABLE_LOGGING_WITHOUT_VALIDATION, 1));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterSetPriority("SAE.RPM", 1));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->LoggingStart(OBDII_SCAN_MODE_SINGLE_PID, Ids({"SAE.RPM"})));
  // Empty frames report no end, so these four ends span six frames of the schedule: 1 1 2 3 1 1.
  RunUntilFrameEnds(4);
  // all, 1, (2 and 3 empty), 1, 1
  const std::vector<LogEvent> expected = {Start(1), Value("SAE.RPM"), End(1), Start(1), Value("SAE.RPM"), End(1),
                                          Start(1), Value("SAE.RPM"), End(1), Start(1), Value("SAE.RPM"), End(1)};
  // The list is compared untrimmed, so a stray start or end from an empty frame fails the test
  // wherever it falls.
  EXPECT_EQ(expected, Events());
}

TEST_F(LoggingTest, OneResponseServesEveryPidItAnswers) {
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->SetOption(OBDII_OPTION_ENABLE_LOGGING_WITHOUT_VALIDATION, 1));
  // Forgets what was sent before the session, so that the request counts below cover the session
  // alone.
  Link()->ClearSent();
  ASSERT_EQ(OBDII_STATUS_SUCCESS,
            api_->LoggingStart(OBDII_SCAN_MODE_SINGLE_PID, Ids({"SAE.MIL", "SAE.DTC_CNT", "SAE.RPM"})));
  RunUntilFrameEnds(1);
  const std::vector<LogEvent> expected = {Start(1), Value("SAE.MIL"), Value("SAE.DTC_CNT"), Value("SAE.RPM"), End(1)};
  Events().resize(expected.size());
  EXPECT_EQ(expected, Events());
  // The lamp state and the trouble code count both travel in the answer to PID $01, so three
  // logged PIDs cost two requests.
  EXPECT_EQ(1u, RequestsFor(0x01));
  EXPECT_EQ(1u, RequestsFor(0x0C));
}

TEST_F(LoggingTest, APidThatNeverAnswersIsBlackListedAndTheRestKeepFlowing) {
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->SetOption(OBDII_OPTION_ENABLE_LOGGING_WITHOUT_VALIDATION, 1));
  // The count covers all unanswered requests, the first included: 3 means three requests in total,
  // not one and three retries.
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->SetOption(OBDII_OPTION_PID_LOGGING_RETRY_COUNT, 3));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->SetOption(OBDII_OPTION_RESPONSE_TIMEOUT, 20));
  SimFault fault;
  fault.kind = SimFaultKind::NoAnswer;
  fault.service = 0x01;
  fault.pid = 0x0D;
  vehicle_->Faults().Add(fault);
  Link()->ClearSent();
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->LoggingStart(OBDII_SCAN_MODE_SINGLE_PID, Ids({"SAE.RPM", "SAE.VSS"})));
  RunUntilFrameEnds(10);
  // Speed is requested in the first three frames and then dropped, while engine speed is requested
  // in all ten.
  EXPECT_EQ(3u, RequestsFor(0x0D));
  EXPECT_EQ(10u, RequestsFor(0x0C));
  for (const LogEvent& e : Events()) EXPECT_NE("SAE.VSS", e.uniqueId);
}

TEST_F(LoggingTest, APidThatAnsweredBeforeIsNeverBlackListed) {
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->SetOption(OBDII_OPTION_ENABLE_LOGGING_WITHOUT_VALIDATION, 1));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->SetOption(OBDII_OPTION_RESPONSE_TIMEOUT, 20));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->LoggingStart(OBDII_SCAN_MODE_SINGLE_PID, Ids({"SAE.RPM", "SAE.VSS"})));
  // This frame must end before the fault is added: it gives SAE.VSS the one answer that keeps it
  // off the black list.
  RunUntilFrameEnds(1);
  SimFault fault;
  fault.kind = SimFaultKind::NoAnswer;
  fault.service = 0x01;
  fault.pid = 0x0D;
  vehicle_->Faults().Add(fault);
  Link()->ClearSent();
  // RunUntilFrameEnds counts the frame ends recorded in Events(), so clearing them makes the 6
  // below mean six new frames, all run with the fault in place.
  Events().clear();
  RunUntilFrameEnds(6);
  // One request per frame to the end: the silent PID is still asked for, and its silence costs the
  // other PID none of its values.
  EXPECT_EQ(6u, RequestsFor(0x0D));
  size_t rpmValues = 0;
  for (const LogEvent& e : Events()) {
    EXPECT_NE("SAE.VSS", e.uniqueId);
    rpmValues += e.uniqueId == "SAE.RPM";
  }
  EXPECT_EQ(6u, rpmValues);
}

TEST_F(LoggingTest, SessionStatuses) {
  EXPECT_FALSE(api_->IsLoggingActive());
  EXPECT_EQ(OBDII_STATUS_LOGGING_NOT_STARTED, api_->LoggingStop());
  EXPECT_EQ(OBDII_STATUS_LOGGING_NOT_STARTED, api_->LoggingPause());
  EXPECT_EQ(OBDII_STATUS_LOGGING_NOT_STARTED, api_->LoggingResume());
  EXPECT_EQ(0, api_->LoggingGetStartTime());
  EXPECT_EQ(OBDII_STATUS_PARAMETER_LIST_EMPTY, api_->LoggingStart(OBDII_SCAN_MODE_SINGLE_PID, YArrayString()));
  // An id that matches no PID is left out, so a list of nothing else is refused like an empty one.
  EXPECT_EQ(OBDII_STATUS_PARAMETER_LIST_EMPTY, api_->LoggingStart(OBDII_SCAN_MODE_SINGLE_PID, Ids({"NO.SUCH"})));
  EXPECT_EQ(OBDII_STATUS_UNSUPPORTED_SCAN_MODE, api_->LoggingStart(3, Ids({"SAE.RPM"})));
  // None of the refused starts may leave a session behind, or the valid start below would report
  // one as already started.
  EXPECT_FALSE(api_->IsLoggingActive());

  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->SetOption(OBDII_OPTION_ENABLE_LOGGING_WITHOUT_VALIDATION, 1));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->LoggingStart(OBDII_SCAN_MODE_SINGLE_PID, Ids({"SAE.RPM", "sae.rpm"})));
  EXPECT_TRUE(api_->IsLoggingActive());
  EXPECT_NE(0, api_->LoggingGetStartTime());
  EXPECT_EQ(OBDII_STATUS_LOGGING_ALREADY_STARTED, api_->LoggingStart(OBDII_SCAN_MODE_SINGLE_PID, Ids({"SAE.RPM"})));
  // The parameter set can be neither reloaded nor validated while a session is active.
  EXPECT_EQ(OBDII_STATUS_LOGGING_NOT_STOPPED, api_->LoadParameterSet());
  EXPECT_EQ(OBDII_STATUS_LOGGING_NOT_STOPPED, api_->ParameterValidate(OBDII_VALIDATION_NORMAL, nullptr));
  EXPECT_EQ(OBDII_STATUS_LOGGING_NOT_PAUSED, api_->LoggingResume());
  RunUntilFrameEnds(1);

  EXPECT_EQ(OBDII_STATUS_SUCCESS, api_->LoggingPause());
  EXPECT_EQ(OBDII_STATUS_LOGGING_ALREADY_PAUSED, api_->LoggingPause());
  const size_t eventsWhenPaused = Events().size();
  // The worker keeps being called for 100 virtual milliseconds, so it is the pause, not a lack of
  // steps, that keeps the event count still.
  for (int i = 0; i < 100; ++i) {
    api_->ObdiiWorker();
    clock_.Advance(1);
  }
  EXPECT_EQ(eventsWhenPaused, Events().size());
  EXPECT_EQ(OBDII_STATUS_SUCCESS, api_->LoggingResume());
  // The 3 is a total that includes the frame before the pause: one end from then, the abandoned
  // frame's, and one from a full frame after resuming.
  RunUntilFrameEnds(3);
  EXPECT_EQ(OBDII_STATUS_SUCCESS, api_->LoggingStop());
  EXPECT_FALSE(api_->IsLoggingActive());
  EXPECT_EQ(OBDII_STATUS_LOGGING_NOT_STARTED, api_->LoggingStop());
  // The repeated id (case ignored) is scanned once per frame. The pause came
  // when the second frame had begun: its PID is abandoned and the frame ends
  // empty on resume.
  const std::vector<LogEvent> expected = {Start(1), Value("SAE.RPM"), End(1), Start(1), End(1),
                                          Start(1), Value("SAE.RPM"), End(1)};
  Events().resize(expected.size());
  EXPECT_EQ(expected, Events());
}

// A session outlives its connection until the host stops it; stopping it
// then is a success, whatever closed the connection.
TEST_F(LoggingTest, StoppingASessionWhoseConnectionIsGoneSucceeds) {
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->SetOption(OBDII_OPTION_ENABLE_LOGGING_WITHOUT_VALIDATION, 1));
  const struct {
    const char* name;
    // A pointer to the facade's member function, so that both ways of losing the connection run
    // through the same steps.
    ObdiiStatus (ObdiiInternalAPI::*close)();
  } cases[] = {
      {"connection closed", &ObdiiInternalAPI::CloseConnection},
      {"databases closed", &ObdiiInternalAPI::CloseDatabases},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before has closed the connection, so each later pass connects and loads the
    // parameter set again before it can log.
    if (!api_->IsConnected()) {
      ASSERT_EQ(OBDII_STATUS_SUCCESS, ConnectToSimulator());
      ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->LoadParameterSet());
    }
    ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->LoggingStart(OBDII_SCAN_MODE_SINGLE_PID, Ids({"SAE.RPM"})));
    // Events pile up over the passes, so the target is one frame end more than those already
    // recorded. A fixed 1 would be met at once in the second pass.
    RunUntilFrameEnds(FrameEnds() + 1);
    // The standard smart pointers have no ->* operator, hence the raw pointer from get().
    ASSERT_EQ(OBDII_STATUS_SUCCESS, (api_.get()->*c.close)());
    EXPECT_FALSE(api_->IsConnected());
    EXPECT_EQ(OBDII_STATUS_SUCCESS, api_->LoggingStop());
    EXPECT_FALSE(api_->IsLoggingActive());
  }
}

TEST_F(LoggingTest, LoggingNeedsAConnection) {
  api_->CloseConnection();
  // No PID is validated in this test, nor is logging without validation enabled, yet the missing
  // connection is what gets reported.
  EXPECT_EQ(OBDII_STATUS_INTERFACE_NOT_CONNECTED, api_->LoggingStart(OBDII_SCAN_MODE_SINGLE_PID, Ids({"SAE.RPM"})));
  EXPECT_FALSE(api_->IsLoggingActive());
}

TEST_F(LoggingTest, TheTerminalPassesWholeMessages) {
  // Terminal mode accepts an empty PID list, which single PID mode refuses.
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->LoggingStart(OBDII_SCAN_MODE_TERMINAL, YArrayString()));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->SendJ1979Message(0x09, 0x02));
  for (int i = 0; i < 50 && Terminal().empty(); ++i) {
    clock_.Advance(1);
    api_->ObdiiWorker();
  }
  ASSERT_EQ(1u, Terminal().size());
  // Four header bytes of ISO 15765, then the whole VIN answer.
  const std::vector<uint8_t>& bytes = Terminal()[0];
  // At least 24 bytes: 4 of header, 3 for $49, $02 and the item count, and the 17 characters of
  // the VIN. A single CAN frame holds 8 data bytes, so the parts must arrive joined as one
  // message.
  ASSERT_GT(bytes.size(), 4u + 3u + 17u - 1u);
  EXPECT_EQ(0x49, bytes[4]);
  EXPECT_EQ(0x02, bytes[5]);
  EXPECT_TRUE(Events().empty());
}

// A person at the terminal after some quiet seconds: the engine's vehicle
// ping, due after five seconds of silence, must not go out between the
// person's request and its answer, which it would throw away.
TEST_F(LoggingTest, TheTerminalSeesTheAnswerToARequestAfterASilence) {
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->LoggingStart(OBDII_SCAN_MODE_TERMINAL, YArrayString()));
  // The clock jumps in one go with no worker step between, so the ping is already overdue when the
  // request goes out, and the next worker step is the one that must hold it back.
  clock_.Advance(6000);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->SendJ1979Message(0x01, 0x0D));
  for (int i = 0; i < 50 && Terminal().empty(); ++i) {
    clock_.Advance(1);
    api_->ObdiiWorker();
  }
  ASSERT_EQ(1u, Terminal().size());
  const std::vector<uint8_t>& bytes = Terminal()[0];
  ASSERT_EQ(4u + 3u, bytes.size()) << "header, $41 $0D and the speed";
  EXPECT_EQ(0x41, bytes[4]);
  EXPECT_EQ(0x0D, bytes[5]);
}

}  // namespace

namespace {

// Vehicle speed comes from both ECUs; the transmission, the slower one,
// stops answering it.
class PrimaryEcuTest : public LoggingFacadeTest {
 protected:
  // The order matters: the vehicle is exchanged while disconnected, and validation runs while both
  // ECUs still answer, so that both are recorded as valid for SAE.VSS. With the fault added first,
  // the transmission would not be among them.
  void SetUp() override {
    LoggingFacadeTest::SetUp();
    api_->CloseConnection();
    UseVehicle(SimBus::Can11Bit500, 2);
    ASSERT_EQ(OBDII_STATUS_SUCCESS, ConnectToSimulator());
    ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterValidate(OBDII_VALIDATION_NORMAL, nullptr));
    ObdiiPid* vss = api_->GetContext().GetPidList().Find("SAE.VSS");
    ASSERT_EQ(2u, vss->GetValidEcuCount());
    // Kept as the address that the primary ECU option expects, whereas the fault below names the
    // ECU by its index in the vehicle.
    transmission_ = vss->GetValidEcu(1);
    SimFault fault;
    fault.kind = SimFaultKind::NoAnswer;
    fault.ecu = 1;
    fault.service = 0x01;
    fault.pid = 0x0D;
    vehicle_->Faults().Add(fault);
    ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->SetOption(OBDII_OPTION_RESPONSE_TIMEOUT, 50));
  }
  // Logs five frames and returns how many speed values they held, 5 when every frame was served.
  // It uses EXPECT because gtest's ASSERT macros work only in functions returning void.
  size_t SpeedValues() {
    EXPECT_EQ(OBDII_STATUS_SUCCESS, api_->LoggingStart(OBDII_SCAN_MODE_SINGLE_PID, Ids({"SAE.VSS"})));
    RunUntilFrameEnds(5);
    size_t n = 0;
    for (const LogEvent& e : Events()) n += e.uniqueId == "SAE.VSS";
    return n;
  }
  uint32_t transmission_ = 0;
};

// The engine ECU still answers, which is enough for a value in each of the five frames.
TEST_F(PrimaryEcuTest, AnyEcusResponseServesWithoutAPrimaryEcu) { EXPECT_EQ(5u, SpeedValues()); }

TEST_F(PrimaryEcuTest, OnlyThePrimaryEcusResponseServesWhenItIsAValidEcu) {
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->SetOption(OBDII_OPTION_PRIMARY_ECU_ADDRESS, transmission_));
  // The engine ECU's answers still arrive but must not stand in for the silent primary ECU, so no
  // frame gets a value.
  EXPECT_EQ(0u, SpeedValues());
}

}  // namespace
