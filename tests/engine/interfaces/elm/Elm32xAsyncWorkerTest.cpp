// The ELM32x connection run step by step: against the simulated ELM327 on a
// pseudo-terminal and on loopback TCP, and against scripted chips for the
// failure paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ObdiiTrace.h"
#include "engine/interfaces/elm/ObdiiInterfaceElm32x.h"
#include "engine/interfaces/elm/internal/Elm32xAsyncWorker.h"
#include "engine/ports/ObdiiDataPortTcp.h"
#include "foundation/YTime.h"
#include "simulator/SimVehicle.h"
#include "simulator/elm327/SimElm327Pty.h"
#include "simulator/elm327/SimElm327Tcp.h"
#include "tests/engine/interfaces/DriverTestSupport.h"
#include "tests/engine/interfaces/elm/Elm32xTestSupport.h"
#include "tests/engine/interfaces/elm/FakeElmPort.h"

namespace {

// Steps until the run ends; a run that never ends fails the test instead of
// hanging it.
ObdiiStatus StepToEnd(ObdiiInterface& driver, uint32_t maxSteps = 200000) {
  // Each call of the worker performs one step and the status tells whether the run goes on. When
  // the steps run out, the status returned is still the one for connecting, which no caller
  // expects.
  for (uint32_t i = 0; i < maxSteps && driver.GetOpenConnectionExStatus() == OBDII_STATUS_ESTABLISHING_CONNECTION;
       ++i) {
    driver.OpenConnectionExWorker();
  }
  return driver.GetOpenConnectionExStatus();
}

class Elm32xAsyncWorkerTest : public ::testing::Test {
 protected:
  // Runs before each test body, so the special ports already point at loopback when a driver
  // begins its search.
  void SetUp() override { special_.PointAtLoopback(); }

  SimVehicle vehicle_;
  Elm32xSpecialPortsOnLoopback special_;
};

TEST_F(Elm32xAsyncWorkerTest, SearchFindsTheSimulatedChipOnThePtyAndEndsConnected) {
  SimElm327Pty sim(vehicle_);
  ASSERT_TRUE(sim.IsOpen());
  PtyElm32x driver(sim.SlavePath());
  EXPECT_TRUE(driver.SupportsOpenConnectionEx());
  EXPECT_EQ(OBDII_STATUS_INTERFACE_NOT_CONNECTED, driver.GetOpenConnectionExStatus());

  // Success here only means that the run has begun. Its outcome comes from the status, which
  // changes as the steps are made.
  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver.OpenConnectionEx(OBDII_PROTOCOL_ALL_OBDII));
  EXPECT_EQ(OBDII_STATUS_ESTABLISHING_CONNECTION, driver.GetOpenConnectionExStatus());
  ASSERT_EQ(OBDII_STATUS_SUCCESS, StepToEnd(driver));

  EXPECT_EQ(ELM32X_IC_ELM327, driver.GetIcType());
  EXPECT_FALSE(driver.IsReadyOrNot());
  EXPECT_EQ(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500, driver.GetProtocol());
  EXPECT_EQ(115200u, sim.Adapter().Rate());
  ExpectEngineSpeed(driver);
  // The finished run stays finished.
  EXPECT_EQ(OBDII_STATUS_SUCCESS, driver.OpenConnectionExWorker());
}

TEST_F(Elm32xAsyncWorkerTest, GivenTcpPortGoesStraightToDetectionAndConnects) {
  SimElm327Tcp sim(vehicle_);
  ASSERT_TRUE(sim.IsOpen());
  ObdiiInterfaceElm32x driver("ELM327",
                              ObdiiOpenTcpDataPort(ObdiiParseTcpAddress(sim.Endpoint().c_str()), 1000));
  // Opening the TCP port can fail and give null, so the test stops here instead of blaming the
  // connection run.
  ASSERT_NE(nullptr, driver.GetDataPort());

  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver.OpenConnectionEx(OBDII_PROTOCOL_ALL_OBDII));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, StepToEnd(driver));
  EXPECT_EQ(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500, driver.GetProtocol());
  ExpectEngineSpeed(driver);
}

TEST_F(Elm32xAsyncWorkerTest, NoPortAnsweringEndsNotFound) {
  PtyElm32x driver("", false);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver.OpenConnectionEx(OBDII_PROTOCOL_ALL_OBDII));
  EXPECT_EQ(OBDII_STATUS_INTERFACE_NOT_FOUND, StepToEnd(driver));
  // A failed run stays finished too: another step reports the same status and does not start a new
  // search.
  EXPECT_EQ(OBDII_STATUS_INTERFACE_NOT_FOUND, driver.OpenConnectionExWorker());
}

// Scripted chips on a UDP-like port, in virtual time.
class Elm32xAsyncScripted : public ::testing::Test {
 protected:
  // The answer reads identification_ at the time of the command, so a test can still change it
  // after construction. Commands other than ATI get no text of their own. The port is declared
  // before the driver and therefore set when the driver receives it.
  Elm32xAsyncScripted() : port_(new FakeElmPort), driver_("ELM327", port_) {
    port_->answer = [this](const std::string& command) -> std::string {
      if (command == "ATI") return identification_;
      return std::string();
    };
  }

  YVirtualClock clock_;
  std::string identification_ = "ELM327 v1.4";
  FakeElmPort* port_;
  ObdiiInterfaceElm32x driver_;
};

TEST_F(Elm32xAsyncScripted, SilentChipOnAGivenPortEndsNotFound) {
  port_->silent = true;
  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver_.OpenConnectionEx(OBDII_PROTOCOL_ALL_OBDII));
  // The six writes below are two commands for each of three baud candidates.
  EXPECT_EQ(OBDII_STATUS_INTERFACE_NOT_FOUND, StepToEnd(driver_));
  // Each baud candidate wrote "ATE1" and "ATL0" once: an echo wait that
  // gets nothing ends its command without a second write.
  ASSERT_EQ(6u, port_->Writes().size());
  EXPECT_EQ("ATE1\r", port_->Writes()[0]);
  EXPECT_EQ("ATL0\r", port_->Writes()[1]);
}

TEST_F(Elm32xAsyncScripted, UnknownChipIsNotSupported) {
  // The chip answers properly, but with a text that names no known type. The run ends with the
  // same status as for a silent chip, and the type stays unset.
  identification_ = "SOMETHING ELSE";
  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver_.OpenConnectionEx(OBDII_PROTOCOL_ALL_OBDII));
  EXPECT_EQ(OBDII_STATUS_INTERFACE_NOT_FOUND, StepToEnd(driver_));
  EXPECT_EQ(ELM32X_IC_NONE, driver_.GetIcType());
}

TEST_F(Elm32xAsyncScripted, GarbageAnswerToEchoCommandStillDetects) {
  // Replaces the answers set by the constructor, so ATI has to be handled again here. Only the
  // reply to ATI identifies the chip; what follows the echo of ATE1 does not matter.
  port_->answer = [this](const std::string& command) -> std::string {
    if (command == "ATE1") return "#!?";
    if (command == "ATI") return identification_;
    return std::string();
  };
  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver_.OpenConnectionEx(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500));
  // Run to the end of detection: the chip is identified.
  for (int i = 0; i < 100000 && driver_.GetIcType() == ELM32X_IC_NONE; ++i) driver_.OpenConnectionExWorker();
  EXPECT_EQ(ELM32X_IC_ELM327, driver_.GetIcType());
}

TEST_F(Elm32xAsyncScripted, ThreeWrongEchoesEndTheCommandWithWriteError) {
  // With the echo off, the answer WRONG arrives where the driver expects its own command back.
  port_->echo = false;
  port_->answer = [](const std::string&) { return std::string("WRONG"); };
  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver_.OpenConnectionEx(OBDII_PROTOCOL_ALL_OBDII));
  ObdiiStatus last = OBDII_STATUS_SUCCESS;
  // Watches the result of each step, not the status of the run, and stops at the first write
  // error, so that the writes counted below all belong to one command.
  for (int i = 0; i < 100000 && last != OBDII_STATUS_WRITE_ERROR; ++i) last = driver_.OpenConnectionExWorker();
  EXPECT_EQ(OBDII_STATUS_WRITE_ERROR, last);
  // A wrong echo makes the driver write the command again, up to three times in all. This differs
  // from a missing echo, which ends the command after one write.
  EXPECT_EQ(3u, port_->Writes().size());
}

// A chip that echoes each command and then sends a byte every 40 ms without
// ever giving its prompt.
class TricklingElmPort : public FakeElmPort {
 public:
  static constexpr uint32_t kIntervalMs = 40;
  // When each command was written.
  std::vector<int64_t> writeTimes;

  // Purging first drops the bytes still scheduled for the previous command, so each command gets
  // its own echo and its own trickle. The bytes are scheduled in advance at 40, 80, 120 ms and so
  // on for almost ten minutes of virtual time, far beyond any wait in this test.
  bool WriteBuffer(const void* buffer, uint32_t size) override {
    const int64_t now = YTimeGetMonotonicMs();
    writeTimes.push_back(now);
    Purge();
    Put(std::string(static_cast<const char*>(buffer), size));
    for (uint32_t at = kIntervalMs; at < 600000; at += kIntervalMs) PutAt(now + at, "x");
    return true;
  }
};

TEST(Elm32xAsyncTrickle, AReplyWithoutItsPromptEndsItsCommandInTime) {
  YVirtualClock clock;
  auto* port = new TricklingElmPort;
  ObdiiInterfaceElm32x driver("ELM327", port);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver.OpenConnectionEx(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500));
  // Runs until the second command is written. If every byte started the wait anew, a byte each 40
  // ms would keep the first command going and the loop would end without a second write.
  for (int i = 0; i < 200000 && port->writeTimes.size() < 2 &&
                  driver.GetOpenConnectionExStatus() == OBDII_STATUS_ESTABLISHING_CONNECTION;
       ++i) {
    driver.OpenConnectionExWorker();
  }
  // Guards the access to the second time below in case the loop ended for another reason.
  ASSERT_LE(2u, port->writeTimes.size());
  // The first command's wait for its prompt ends by its time-out (500 ms)
  // and one grace, then the next command goes out; a step takes at most
  // one step wait more.
  EXPECT_LE(port->writeTimes[1] - port->writeTimes[0], 500 + ObdiiInterfaceElm32x::kReplyGraceMs + 20);
}

TEST(Elm32xAsyncStack, PushPopAndSetKeepTheTopFirst) {
  ObdiiInterfaceElm32x driver("ELM327");
  // The worker is used without a port, because these calls only change its stack. It starts with
  // one state.
  Elm32xAsyncWorker worker(driver, OBDII_PROTOCOL_ALL_OBDII);
  ASSERT_EQ(1u, worker.Stack().size());
  // The depth grows by one, not two: the second state takes the place of the current top, and the
  // first goes above it. When the command is done and popped, the run goes on with processing its
  // response.
  worker.PushState(ELM_ASYNC_STATE_ELMCOMMAND, ELM_ASYNC_STATE_GETELMTYPE_PROCESSRESPONSE);
  ASSERT_EQ(2u, worker.Stack().size());
  EXPECT_EQ(ELM_ASYNC_STATE_ELMCOMMAND, worker.Stack()[0]);
  EXPECT_EQ(ELM_ASYNC_STATE_GETELMTYPE_PROCESSRESPONSE, worker.Stack()[1]);
  // Replaces the top and leaves the states below alone, so the pop that follows still finds the
  // state to return to.
  worker.SetState(ELM_ASYNC_STATE_WAITFORPROMPT);
  EXPECT_EQ(ELM_ASYNC_STATE_WAITFORPROMPT, worker.Stack()[0]);
  worker.PopState();
  EXPECT_EQ(ELM_ASYNC_STATE_GETELMTYPE_PROCESSRESPONSE, worker.Stack()[0]);
}

TEST(Elm32xAsyncStack, PoppingTheLastStateLeavesAnInvalidStateThatFailsTheStep) {
  ObdiiInterfaceElm32x driver("ELM327");
  Elm32xAsyncWorker worker(driver, OBDII_PROTOCOL_ALL_OBDII);
  // The stack never becomes empty. An invalid state takes the place of the last one, so a step
  // still has a top to look at and can report the error.
  worker.PopState();
  ASSERT_EQ(1u, worker.Stack().size());
  EXPECT_EQ(ELM_ASYNC_STATE_NONE, worker.Stack()[0]);
  EXPECT_EQ(OBDII_STATUS_INVALID_STATE, worker.Step());
  // The worker passes its failure on to the driver, where callers polling the status see it.
  EXPECT_EQ(OBDII_STATUS_INVALID_STATE, driver.GetOpenConnectionExStatus());
}

TEST(Elm32xAsyncStack, StateNames) {
  EXPECT_STREQ("ELM_ASYNC_STATE_NONE", Elm32xAsyncWorker::StateName(ELM_ASYNC_STATE_NONE));
  EXPECT_STREQ("ELM_ASYNC_STATE_WAITFORPROMPT", Elm32xAsyncWorker::StateName(ELM_ASYNC_STATE_WAITFORPROMPT));
  // The count is one past the last state and has no name of its own, so it gets the fixed text for
  // unknown values.
  EXPECT_STREQ("UNKNOWN ELM CONNECTION STATE!!!", Elm32xAsyncWorker::StateName(ELM_ASYNC_STATE_COUNT));
}

}  // namespace
