// The worker's loop, dispatch, shared state and catch-all.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "WorkerTest.h"
#include "app/status/DebugLog.h"
#include "app/events/EventTargets.h"
#include "app/status/TechReport.h"

namespace {

// Commands posted before the exit command run in order; the exit command
// ends the loop and whatever follows it never runs. A type the table does
// not know (here a notification type) is dropped without effect.
TEST_F(WorkerTest, RunsCommandsInOrderUntilExit) {
  StartWorker();
  recorder_.Clear();
  Obd2Thread::PostCommand(ObdCmdRefreshPidListEvent());
  Obd2Thread::PostCommand(ObdConnectedEvent(YString("NOT A COMMAND")));
  Obd2Thread::PostCommand(ObdCmdCloseConnectionEvent());
  Obd2Thread::PostCommand(ObdCmdReadMonitorStatusEvent());
  Obd2Thread::PostCommand(ObdCmdExitEvent());
  Obd2Thread::PostCommand(ObdCmdCloseConnectionEvent());
  ASSERT_TRUE(recorder_.WaitFor([] { return !Obd2Thread::IsRunning(); }));
  wxThread::Sleep(20);
  EXPECT_EQ(recorder_.Types(),
            (std::vector<wxEventType>{EVT_OBD_PID_LIST, EVT_OBD_CONNECTION_CLOSED, EVT_OBD_MONITOR_STATUS}));
}

TEST_F(WorkerTest, ClampsTheConnectionSettings) {
  struct Case {
    uint32_t given;
    uint32_t keepAlive;
    uint32_t timeout;
  } cases[] = {
      {4, 3000, 200},     {5, 3000, 5},         {999, 3000, 999}, {1000, 1000, 1000},
      {1001, 1001, 200},  {5000, 5000, 200},    {5001, 3000, 200},
  };
  StartWorker();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    Obd2Thread::SetResponseTimeout(77);
    Obd2Thread::SetKeepAliveInterval(c.given);
    EXPECT_EQ(Obd2Thread::GetKeepAliveInterval(), c.keepAlive);
    EXPECT_EQ(Obd2Thread::GetResponseTimeout(), 77u);
    Obd2Thread::SetResponseTimeout(c.given);
    EXPECT_EQ(Obd2Thread::GetResponseTimeout(), c.timeout);
  }
  Obd2Thread::SetPrimaryEcuAddress(0x7E8);
  EXPECT_EQ(Obd2Thread::GetPrimaryEcuAddress(), 0x7E8u);
  Obd2Thread::SetDisableMode09Support(true);
  EXPECT_TRUE(Obd2Thread::GetDisableMode09Support());
}

TEST(WorkerProtocolName, NamesTheLowByte) {
  const struct {
    uint32_t protocol;
    const char* name;
  } cases[] = {
      {0, "N/A"},
      {0x10010010, "J1850-VPW"},
      {0x11010011, "J1850-PWM"},
      {0x22030012, "ISO-9141"},
      {0x00000020, "ISO-9141"},
      {0x22050013, "ISO-14230"},
      {0x41010014, "CAN (11-bit)"},
      {0x41010015, "CAN (29-bit)"},
      {0x00000116, "N/A"},
  };
  for (const auto& c : cases) EXPECT_EQ(GetObdiiProtocolName(c.protocol), c.name) << c.protocol;
}

// A second start while the worker runs changes nothing: the settings set
// after the first start survive, which a reset would have undone.
TEST_F(WorkerTest, ASecondStartDoesNothing) {
  StartWorker();
  Obd2Thread::SetKeepAliveInterval(4000);
  StartWorker();
  EXPECT_EQ(Obd2Thread::GetKeepAliveInterval(), 4000u);
  StopWorker();
  EXPECT_FALSE(Obd2Thread::IsRunning());
  StartWorker();
  EXPECT_EQ(Obd2Thread::GetKeepAliveInterval(), 3000u);
}

TEST_F(WorkerTest, APauseRequestShowsAtOnce) {
  StartWorker();
  Obd2Thread::PostPauseLogging(true);
  EXPECT_TRUE(Obd2Thread::IsLoggingPaused());
  Obd2Thread::PostPauseLogging(false);
  EXPECT_FALSE(Obd2Thread::IsLoggingPaused());
}

struct FatalRecord {
  wxString reportPath;
  bool reportFatal = false;
  wxString fatalMessage;
};

FatalRecord& Fatal() {
  static FatalRecord record;
  return record;
}

// A handler that throws: the debug-log sink throws on one line of the
// script loader, inside the handler.
void ThrowingSink(const wxString& line) {
  if (line.Contains("Loaded 0 PID scripts.")) throw std::runtime_error("handler failure");
}

TEST_F(WorkerTest, AThrowingHandlerWritesTheReportAndAsksForTheFatalBox) {
  Fatal() = FatalRecord();
  SetTechReportWriter([](const wxString& path, bool fatal) {
    Fatal().reportPath = path;
    Fatal().reportFatal = fatal;
    return true;
  });
  SetFatalErrorHandler([](const wxString& message) { Fatal().fatalMessage = message; });
  StartWorker();
  SetTechLogSink(&ThrowingSink);
  Obd2Thread::PostCommand(ObdCmdLoadPidScriptsEvent());
  const bool ended = recorder_.WaitFor([] { return !Obd2Thread::IsRunning(); });
  SetTechLogSink(nullptr);
  SetTechReportWriter(nullptr);
  SetFatalErrorHandler(nullptr);
  ASSERT_TRUE(ended);
  wxThread::Sleep(20);
  EXPECT_EQ(Fatal().reportPath, wxString::FromUTF8((temp_ + "/data/vexdral/vexdral.tr").c_str()));
  EXPECT_TRUE(Fatal().reportFatal);
  EXPECT_EQ(Fatal().fatalMessage, "Unhandled exception in OBD-II worker thread!");
}

}  // namespace
