// The scan mode's state machine with PIDs whose scan steps answer as a test
// says: failure counting, the black list, time-outs and the statuses of
// start, stop, pause and resume.
#include "engine/ObdiiScanMode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "engine/ObdiiPid.h"
#include "support/SimVehicleBench.h"

namespace {

// A PID whose steps return chosen statuses: the pre-scan succeeds, the post-scan gives the status
// fixed at construction, and the scaling gives a status that a test may change later. The pre-scan
// counter tells the tests how often the scan mode has tried this PID.
class ScriptedPid : public ObdiiPid {
 public:
  ScriptedPid(ObdiiContext* context, const char* id, ObdiiStatus postScan) : ObdiiPid(context), postScan_(postScan) {
    SetUniqueId(id);
  }
  bool IsSupported() override { return true; }
  ObdiiStatus DefaultPreScan() override {
    ++preScans;
    return OBDII_STATUS_SUCCESS;
  }
  ObdiiStatus DefaultPostScan() override { return postScan_; }
  ObdiiStatus DefaultScaleValue() override { return scale; }

  int preScans = 0;
  ObdiiStatus scale = OBDII_STATUS_SUCCESS;

 private:
  ObdiiStatus postScan_;
};

// The logging callback is a plain function without a pointer to the test, so what it collects
// lives in static storage. It therefore outlasts a test and has to be cleared before the next one.
std::vector<std::string>& Values() {
  static std::vector<std::string> values;
  return values;
}

// The value types of the values, in the same order.
std::vector<uint32_t>& Types() {
  static std::vector<uint32_t> types;
  return types;
}

void OnLogging(uint32_t event, void* data) {
  // The data pointer is read as a PidValue only for this event, so other events must leave before
  // the cast.
  if (event != OBDII_LOGGING_PID_VALUE) return;
  Values().push_back(static_cast<PidValue*>(data)->uniqueId.c_str());
  Types().push_back(static_cast<PidValue*>(data)->valueType);
}

// Gives each test a simulated 11-bit CAN vehicle, empty result lists, the logging callback and the
// option that lets failing PIDs be black-listed. A test that needs other options sets them before
// it calls Start.
class ScanModeTest : public ::testing::Test {
 protected:
  ScanModeTest() : bench_(SimBus::Can11Bit500) {
    Values().clear();
    Types().clear();
    context().GetHostCallbacks().SetCallback(OBDII_HOST_LOGGING, reinterpret_cast<ObdiiHostFunction>(&OnLogging));
    context().GetOptions().SetOption(OBDII_OPTION_ENABLE_LOGGING_WITHOUT_VALIDATION, 1);
  }
  // The destructor body runs before bench_ is destroyed, so the scan mode is detached while the
  // context is still alive.
  ~ScanModeTest() override { context().SetScanMode(nullptr); }

  ObdiiContext& context() { return bench_.context; }
  ScriptedPid* Add(const char* id, ObdiiStatus postScan) {
    auto* pid = new ScriptedPid(&context(), id, postScan);
    // The context's list gets the PID; the returned pointer serves the tests for reading counters
    // and changing the scaling status, and they don't delete it.
    context().GetPidList().Add(pid);
    return pid;
  }
  // Installs a single-PID scan mode in the context and then starts it with the given ids, so PIDs
  // have to be added before this call.
  ObdiiScanMode* Start(std::initializer_list<const char*> ids) {
    YArrayString list;
    for (const char* id : ids) list.Add(id);
    ObdiiScanMode* scanMode = ObdiiCreateScanMode(&context(), OBDII_SCAN_MODE_SINGLE_PID);
    context().SetScanMode(scanMode);
    // Has to be EXPECT, since the ASSERT macros return without a value and can't be used in a
    // function that returns a pointer.
    EXPECT_EQ(OBDII_STATUS_SUCCESS, scanMode->StartLogging(list));
    return scanMode;
  }
  // Worker calls one virtual millisecond apart.
  void Run(ObdiiScanMode* scanMode, int calls) {
    // The clock is moved by hand, so response time-outs can expire during a run without any real
    // waiting.
    for (int i = 0; i < calls; ++i) {
      scanMode->Worker();
      bench_.clock.Advance(1);
    }
  }

  SimVehicleBench bench_;
};

TEST_F(ScanModeTest, KindsAndStateNames) {
  // The kinds on either side of the valid ones give a null pointer and no default scan mode.
  EXPECT_EQ(nullptr, ObdiiCreateScanMode(&context(), 0));
  EXPECT_EQ(nullptr, ObdiiCreateScanMode(&context(), 3));
  // State 0 has a name of its own, while a number past the named states, such as 11, is written
  // into the text.
  EXPECT_STREQ("ScanModeState_NextPidOrFrame", ObdiiScanMode::GetStateName(10).c_str());
  EXPECT_STREQ("ScanModeState_Unknown", ObdiiScanMode::GetStateName(0).c_str());
  EXPECT_STREQ("Unknown State: 11", ObdiiScanMode::GetStateName(11).c_str());
}

TEST_F(ScanModeTest, StartStopPauseAndResumeStatuses) {
  ObdiiScanMode* terminal = ObdiiCreateScanMode(&context(), OBDII_SCAN_MODE_TERMINAL);
  context().SetScanMode(terminal);
  // The terminal mode scans no PIDs, so it starts with an empty list; the single-PID mode below
  // refuses the same list.
  EXPECT_EQ(OBDII_STATUS_SUCCESS, terminal->StartLogging(YArrayString()));

  ObdiiScanMode* scanMode = ObdiiCreateScanMode(&context(), OBDII_SCAN_MODE_SINGLE_PID);
  context().SetScanMode(scanMode);
  EXPECT_EQ(OBDII_STATUS_PARAMETER_LIST_EMPTY, scanMode->StartLogging(YArrayString()));
  // The refused start left the mode stopped, which is why stopping now reports that it already is.
  EXPECT_EQ(OBDII_STATUS_LOGGING_ALREADY_STOPPED, scanMode->StopLogging());
  Add("A", OBDII_STATUS_SUCCESS);
  YArrayString ids;
  ids.Add("a");
  EXPECT_EQ(OBDII_STATUS_SUCCESS, scanMode->StartLogging(ids));
  EXPECT_EQ(ScanModeState_NextPidOrFrame, scanMode->GetState());
  // Resume works only from the paused state, so calling it while logging runs is an error and not
  // a silent success.
  EXPECT_EQ(OBDII_STATUS_LOGGING_NOT_PAUSED, scanMode->ResumeLogging());
  EXPECT_EQ(OBDII_STATUS_SUCCESS, scanMode->PauseLogging());
  EXPECT_EQ(ScanModeState_Paused, scanMode->GetState());
  // Being paused is not enough for a new start: logging has to be stopped first.
  EXPECT_EQ(OBDII_STATUS_LOGGING_NOT_STOPPED, scanMode->StartLogging(ids));
  EXPECT_EQ(OBDII_STATUS_LOGGING_ALREADY_PAUSED, scanMode->PauseLogging());
  EXPECT_EQ(OBDII_STATUS_SUCCESS, scanMode->ResumeLogging());
  EXPECT_EQ(ScanModeState_NextPidOrFrame, scanMode->GetState());
  EXPECT_EQ(OBDII_STATUS_SUCCESS, scanMode->StopLogging());
  EXPECT_EQ(ScanModeState_Stopped, scanMode->GetState());
  EXPECT_EQ(OBDII_STATUS_LOGGING_ALREADY_STOPPED, scanMode->StopLogging());
}

TEST_F(ScanModeTest, WithoutAnInterfaceEveryCallFails) {
  Add("A", OBDII_STATUS_SUCCESS);
  ObdiiScanMode* scanMode = Start({"A"});
  context().SetObdiiLink(nullptr);
  EXPECT_EQ(OBDII_STATUS_INTERFACE_NOT_CONNECTED, scanMode->Worker());
  // Puts the bench's link back so that the fixture's teardown runs with the context as it was set
  // up.
  context().SetObdiiLink(&bench_.link);
}

TEST_F(ScanModeTest, APostScanThatNeverEndsTimesOutAndIsBlackListed) {
  // SLOW keeps asking for more processing until its 5 ms are over. Three such tries take roughly
  // 15 of the 400 virtual milliseconds, after which it is black-listed and GOOD has the frames to
  // itself.
  context().GetOptions().SetOption(OBDII_OPTION_RESPONSE_TIMEOUT, 5);
  context().GetOptions().SetOption(OBDII_OPTION_PID_LOGGING_RETRY_COUNT, 3);
  ScriptedPid* slow = Add("SLOW", OBDII_STATUS_MORE_PROCESSING_REQUIRED);
  Add("GOOD", OBDII_STATUS_SUCCESS);
  ObdiiScanMode* scanMode = Start({"SLOW", "GOOD"});
  std::vector<ObdiiStatus> statuses;
  // Written out in place of Run because the status of each call is needed to count the time-outs.
  for (int i = 0; i < 400; ++i) {
    statuses.push_back(scanMode->Worker());
    bench_.clock.Advance(1);
  }
  EXPECT_EQ(3, slow->preScans);
  size_t timeouts = 0;
  for (ObdiiStatus status : statuses) timeouts += status == OBDII_STATUS_TIMEOUT;
  EXPECT_EQ(3u, timeouts);
  // The bound is deliberately loose: it shows that GOOD went on being logged after SLOW was
  // dropped, without fixing how many worker calls one scan takes.
  EXPECT_GT(Values().size(), 50u);
  for (const std::string& id : Values()) EXPECT_EQ("GOOD", id);
}

TEST_F(ScanModeTest, WithoutTheOptionNothingIsBlackListed) {
  // Turns off what the fixture turned on. With a retry count of 1 a single failure would otherwise
  // end the scans, so more than ten pre-scans show that the PID is still being tried.
  context().GetOptions().SetOption(OBDII_OPTION_ENABLE_LOGGING_WITHOUT_VALIDATION, 0);
  context().GetOptions().SetOption(OBDII_OPTION_PID_LOGGING_RETRY_COUNT, 1);
  ScriptedPid* failing = Add("FAILING", OBDII_STATUS_NO_RESPONSE);
  ObdiiScanMode* scanMode = Start({"FAILING"});
  Run(scanMode, 100);
  EXPECT_GT(failing->preScans, 10);
}

TEST_F(ScanModeTest, OnlyOneBlackListedPositionIsDroppedPerStep) {
  context().GetOptions().SetOption(OBDII_OPTION_PID_LOGGING_RETRY_COUNT, 1);
  ScriptedPid* first = Add("FIRST", OBDII_STATUS_NO_RESPONSE);
  ScriptedPid* second = Add("SECOND", OBDII_STATUS_NO_RESPONSE);
  ScriptedPid* third = Add("THIRD", OBDII_STATUS_SUCCESS);
  ObdiiScanMode* scanMode = Start({"FIRST", "SECOND", "THIRD"});
  Run(scanMode, 200);
  // Both failed once in the first frame; later frames drop the first and
  // still scan the second, which followed it at the head of the frame.
  EXPECT_EQ(1, first->preScans);
  // SECOND runs just before THIRD in each frame, so the counts agree only if the run doesn't end
  // between their two pre-scans. Keep this in mind when changing the 200 calls or the steps a scan
  // takes.
  EXPECT_EQ(third->preScans, second->preScans);
  EXPECT_GT(third->preScans, 10);
}

// A PID that answers without a value (a sensor that is not available)
// keeps its place in every frame, with a value of no type.
TEST_F(ScanModeTest, AFailedScalingGivesTheFrameThePidWithoutAValue) {
  ScriptedPid* pid = Add("A", OBDII_STATUS_SUCCESS);
  // The answer itself arrives, as the post-scan succeeds; only turning it into a value fails.
  pid->scale = OBDII_STATUS_ERROR;
  Add("B", OBDII_STATUS_SUCCESS);
  ObdiiScanMode* scanMode = Start({"A", "B"});
  Run(scanMode, 50);
  // Makes sure there are enough entries for the loops below to prove something, as they would pass
  // on empty lists.
  ASSERT_GT(Values().size(), 4u);
  // Strict alternation shows that A is neither skipped nor repeated. Types are stored in step with
  // the names, so the even positions of the next loop are A's.
  for (size_t i = 0; i < Values().size(); ++i) EXPECT_EQ(i % 2 == 0 ? "A" : "B", Values()[i]) << i;
  for (size_t i = 0; i < Types().size(); i += 2) EXPECT_EQ(PID_VALUE_TYPE_NONE, Types()[i]) << i;
  EXPECT_GT(pid->preScans, 5);
}

// Static for the same reason as the logged values: the terminal callback has no pointer to the
// test. The loop in the test clears it for each bus.
std::vector<std::vector<uint8_t>>& Shown() {
  static std::vector<std::vector<uint8_t>> shown;
  return shown;
}

// Copies the bytes, so each message can still be examined after the callback has returned.
void OnTerminalData(uint32_t count, const uint8_t* bytes) { Shown().emplace_back(bytes, bytes + count); }

// The terminal shows the bus's traffic from its start on: the answers that
// the engine's own last request (a ping of every ECU, whose answer count is
// not known) still brings are no traffic of the terminal's.
TEST(TerminalScanModeTest, StartsFromACleanLink) {
  for (SimBus bus : {SimBus::J1850Vpw, SimBus::Can11Bit500}) {
    SCOPED_TRACE(int(bus));
    SimVehicleConfig config = SimVehicleBench::Config(bus);
    // The delay keeps the second ECU's answer to the ping outstanding at the moment the terminal
    // starts, which is the situation under test.
    config.ecus[1].responseDelayMs = 40;  // the transmission answers after the engine
    SimVehicleBench bench(config);
    Shown().clear();
    bench.context.GetHostCallbacks().SetCallback(OBDII_HOST_TERMINAL_DATA,
                                                 reinterpret_cast<ObdiiHostFunction>(&OnTerminalData));
    ObdiiJ1979Message ping(0x01, 0x00);
    ping.SetValidProtocols(OBDII_PROTOCOL_ALL_OBDII);
    ASSERT_TRUE(bench.link.SendMessage(ping, true));
    ObdiiMessage first;
    // Takes the first answer only. Reading both here would leave nothing late for the terminal to
    // drop.
    ASSERT_TRUE(bench.link.ReceiveResponse(ping, first, -1));

    ObdiiScanMode* terminal = ObdiiCreateScanMode(&bench.context, OBDII_SCAN_MODE_TERMINAL);
    bench.context.SetScanMode(terminal);
    ASSERT_EQ(OBDII_STATUS_SUCCESS, terminal->StartLogging(YArrayString()));
    // Gives a late answer the chance to appear; if starting the terminal did not discard it, these
    // calls would show it.
    for (int i = 0; i < 5; ++i) terminal->Worker();
    EXPECT_TRUE(Shown().empty()) << Shown().size() << " late answers shown";

    // What the person sends is answered by both ECUs, in the terminal.
    ObdiiJ1979Message speed(0x01, 0x0D);
    speed.SetValidProtocols(OBDII_PROTOCOL_ALL_OBDII);
    ASSERT_TRUE(bench.link.SendMessage(speed, true));
    // Ends as soon as both answers are shown and gives up after five calls, so a missing answer
    // fails the count below and doesn't hang the test.
    for (int i = 0; i < 5 && Shown().size() < 2; ++i) terminal->Worker();
    ASSERT_EQ(2u, Shown().size());
    for (const std::vector<uint8_t>& bytes : Shown()) {
      // Guards the index in the next line: with fewer than two bytes, the unsigned size minus 2
      // would wrap to a huge number.
      ASSERT_GE(bytes.size(), 2u);
      EXPECT_EQ(0x0D, bytes[bytes.size() - 2]) << "speed answers end with $0D and one data byte";
    }
    // Each pass has its own bench, so the scan mode is taken out before that bench goes out of
    // scope.
    bench.context.SetScanMode(nullptr);
  }
}

}  // namespace
