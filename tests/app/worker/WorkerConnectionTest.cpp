// Opening and closing connections: the event orders the GUI relies on.
#include <gtest/gtest.h>

#include <atomic>

#include "WorkerTest.h"
#include "app/worker/internal/Obd2ThreadState.h"
#include "engine/ObdiiHostCallbacks.h"
#include "engine/ObdiiInterfaceFactory.h"
#include "simulator/SimVehicle.h"
#include "tests/engine/support/SimVehicleInterface.h"

namespace {

// The cast is unchecked: pass only connection result events.
uint32_t ResultOf(const wxEvent* event) { return static_cast<const ObdConnectionResultEvent*>(event)->GetStatus(); }

TEST_F(WorkerTest, OpensTheSimulatedVehicleAndReadsItsVin) {
  StartWorker();
  SelectGenericVehicle();
  // Drops the events of the start and the vehicle selection, so that the exact list below holds
  // the connection's alone.
  recorder_.Clear();
  ConnectSimulator("bus=can11; delay=0; vin=1VXDR3SMN0R000042");
  EXPECT_EQ(recorder_.Types(), (std::vector<wxEventType>{EVT_OBD_CONNECTION_RESULT, EVT_OBD_CONNECTED}));
  EXPECT_EQ(ResultOf(recorder_.Of(EVT_OBD_CONNECTION_RESULT)[0]), 0u);
  EXPECT_STREQ(static_cast<const ObdConnectedEvent*>(recorder_.Of(EVT_OBD_CONNECTED)[0])->GetVin().c_str(),
               "1VXDR3SMN0R000042");
  EXPECT_TRUE(Obd2Thread::IsConnected());
  EXPECT_FALSE(Obd2Thread::IsAuxInputOnlyConnection());
  EXPECT_EQ(Obd2Thread::GetProtocolName(), "CAN (11-bit)");
  EXPECT_STREQ(Obd2Thread::GetDiagnosticSystemId().c_str(), "OBDII_GENERIC");

  recorder_.Clear();
  Obd2Thread::PostCommand(ObdCmdCloseConnectionEvent());
  // PostCommand only queues the command for the worker's thread, so the state may be read only
  // after the closed event has arrived.
  ASSERT_TRUE(recorder_.WaitForCount(EVT_OBD_CONNECTION_CLOSED, 1));
  EXPECT_FALSE(Obd2Thread::IsConnected());
  // Closing resets the getters instead of leaving the last connection's protocol and port in
  // place.
  EXPECT_EQ(Obd2Thread::GetProtocol(), 0u);
  EXPECT_EQ(Obd2Thread::GetConnectedPort(), "N/A");
}

// An id the vehicle does not have is replaced by "OBDII_GENERIC", which it has.
TEST_F(WorkerTest, ReplacesAnUnknownDiagnosticSystem) {
  StartWorker();
  SelectGenericVehicle();
  // Set before the command is posted, because the worker acts on its own thread. The final 1
  // replaces a value left by an earlier test.
  setenv("VEXDRAL_SIM_CONFIG", "bus=can11; delay=0", 1);
  Obd2Thread::PostCommand(ObdCmdOpenConnectionEvent(YString("NO_SUCH_SYSTEM"), false));
  ASSERT_TRUE(recorder_.WaitForCount(EVT_OBD_CONNECTED, 1));
  EXPECT_STREQ(Obd2Thread::GetDiagnosticSystemId().c_str(), "OBDII_GENERIC");
}

TEST_F(WorkerTest, AuxiliaryInputsOnlyWithoutAPortIsRefused) {
  settings_.SetAuxInput1Port("None");
  settings_.SetAuxInput1Type("LM-1");
  StartWorker();
  SelectGenericVehicle();
  recorder_.Clear();
  Obd2Thread::PostCommand(ObdCmdOpenConnectionEvent(YString("OBDII_GENERIC"), true));
  ASSERT_TRUE(recorder_.WaitForCount(EVT_OBD_CONNECTION_RESULT, 1));
  // The query serves as a marker: it is posted after the open command, so once its answer is
  // there, a connected or closed event caused by the open would show in the list before it.
  Obd2Thread::PostCommand(ObdCmdReadMonitorStatusEvent());
  ASSERT_TRUE(recorder_.WaitForCount(EVT_OBD_MONITOR_STATUS, 1));
  EXPECT_EQ(recorder_.Types(), (std::vector<wxEventType>{EVT_OBD_CONNECTION_RESULT, EVT_OBD_MONITOR_STATUS}));
  EXPECT_EQ(ResultOf(recorder_.Of(EVT_OBD_CONNECTION_RESULT)[0]), 800u);
  EXPECT_FALSE(Obd2Thread::IsConnected());
}

// The input cannot connect (no such input in this build): the
// auxiliary-inputs-only connection opened for it is closed again.
TEST_F(WorkerTest, AuxiliaryInputsOnlyClosesWhenTheInputFails) {
  // With a port named, the request gets past the refusal tested above. It fails only when the
  // input itself is to connect, which is why a result of 0 and the connected event come before the
  // closed one.
  settings_.SetAuxInput1Port("ttyS0");
  settings_.SetAuxInput1Type("LM-1");
  StartWorker();
  SelectGenericVehicle();
  recorder_.Clear();
  Obd2Thread::PostCommand(ObdCmdOpenConnectionEvent(YString("OBDII_GENERIC"), true));
  ASSERT_TRUE(recorder_.WaitForCount(EVT_OBD_CONNECTION_CLOSED, 1));
  EXPECT_EQ(recorder_.Types(),
            (std::vector<wxEventType>{EVT_OBD_CONNECTION_RESULT, EVT_OBD_CONNECTED, EVT_OBD_CONNECTION_CLOSED}));
  EXPECT_EQ(ResultOf(recorder_.Of(EVT_OBD_CONNECTION_RESULT)[0]), 0u);
  EXPECT_FALSE(Obd2Thread::IsConnected());
  EXPECT_FALSE(Obd2Thread::IsAuxInputConnected());
}

// On a vehicle connection a failed input leaves the vehicle connected.
TEST_F(WorkerTest, AFailedInputKeepsTheVehicleConnection) {
  settings_.SetAuxInput1Port("ttyS0");
  settings_.SetAuxInput1Type("LM-1");
  StartWorker();
  SelectGenericVehicle();
  recorder_.Clear();
  ConnectSimulator();
  // The answer to this later command gives a closed event time to show up before its absence is
  // checked.
  Obd2Thread::PostCommand(ObdCmdReadMonitorStatusEvent());
  ASSERT_TRUE(recorder_.WaitForCount(EVT_OBD_MONITOR_STATUS, 1));
  EXPECT_TRUE(recorder_.Of(EVT_OBD_CONNECTION_CLOSED).empty());
  EXPECT_TRUE(Obd2Thread::IsConnected());
  EXPECT_EQ(Obd2Thread::GetAuxInputPort(), "N/A");
}

TEST_F(WorkerTest, ClosingWhileRecordingStopsTheSessionFirst) {
  StartWorker();
  SelectGenericVehicle();
  ConnectSimulator();
  DetectSupportedPids();
  Obd2Thread::PostCommand(ObdCmdStartLoggingEvent(1, 1, selection_.GetSelectedPidList()));
  ASSERT_TRUE(recorder_.WaitForCount(EVT_OBD_LOGGING_STATE, 1));
  // Drops the event of the session's start, so that the only state event left to see is the
  // stop's.
  recorder_.Clear();
  Obd2Thread::PostCommand(ObdCmdCloseConnectionEvent());
  ASSERT_TRUE(recorder_.WaitForCount(EVT_OBD_CONNECTION_CLOSED, 1));
  const auto states = recorder_.Of(EVT_OBD_LOGGING_STATE);
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(LoggingState(states[0]), 2);
  std::vector<wxEventType> order;
  // Values and frame updates of the running session may lie in between, so only the two types
  // whose order matters are compared.
  for (wxEventType type : recorder_.Types()) {
    if (type == EVT_OBD_LOGGING_STATE || type == EVT_OBD_CONNECTION_CLOSED) order.push_back(type);
  }
  EXPECT_EQ(order, (std::vector<wxEventType>{EVT_OBD_LOGGING_STATE, EVT_OBD_CONNECTION_CLOSED}));
  EXPECT_FALSE(Obd2Thread::IsLoggingActive());
}

// The pass-thru vehicle cannot fall silent in the middle of a connection, so
// this test puts the simulated vehicle behind an interface that can.
std::atomic<bool> g_silent{false};
// The factory below is a plain function without a context argument, so the vehicle reaches it
// through this pointer, which must be set before a connection is opened.
SimVehicle* g_vehicle = nullptr;

class SilenceableInterface : public SimVehicleInterface {
 public:
  using SimVehicleInterface::SimVehicleInterface;
  bool RealSendObdiiMessage(const ObdiiMessage& message) override {
    // Once silent, it reports success but drops the message, so the engine sees a request without
    // a reply and not a failed send. The test thread sets the flag while the worker reads it,
    // hence the atomic.
    return g_silent ? true : SimVehicleInterface::RealSendObdiiMessage(message);
  }
};

ObdiiInterface* CreateSilenceable(const char*, ObdiiDataPort*) { return new SilenceableInterface(*g_vehicle, nullptr); }

// The host gives the reconnect up at once (as a user would with Cancel).
int32_t GiveUpReconnect(uint32_t mask, uint32_t value) {
  // The bit must be set in both: the mask says which bits the call is about, the value what they
  // now are. If the bit is 4, then 4, 4 gives 0, while 4, 0 and 3, 1 give 1.
  return (mask & value & OBDII_CONNECTION_RECONNECTING) ? 0 : 1;
}

TEST_F(WorkerTest, ASilentVehicleEndsInClosed) {
  SimVehicleConfig config;
  SimVehicle vehicle(config);
  g_vehicle = &vehicle;
  g_silent = false;
  // Registered before the worker connects, so that the connection gets the interface that can fall
  // silent.
  ObdiiRegisterInterfaceDriver("J2534", &CreateSilenceable);
  StartWorker();
  // The engine is reached through the running worker, so this follows StartWorker, and it precedes
  // the connection so that no reconnect meets the old callback. The cast drops the function's
  // type, so its signature must match the slot exactly.
  WorkerState().engine->SetHostCallback(OBDII_HOST_CONNECTION_STATE,
                                        reinterpret_cast<ObdiiHostFunction>(&GiveUpReconnect));
  SelectGenericVehicle();
  ConnectSimulator();
  recorder_.Clear();
  // No close command is posted: the closed event has to come from the missing replies and the
  // refused reconnect alone.
  g_silent = true;
  ASSERT_TRUE(recorder_.WaitForCount(EVT_OBD_CONNECTION_CLOSED, 1));
  EXPECT_FALSE(Obd2Thread::IsConnected());
  // The worker is stopped here and not left to the fixture's tear-down, because the interface
  // refers to the vehicle, a local that is destroyed when this body ends.
  StopWorker();
}

}  // namespace
