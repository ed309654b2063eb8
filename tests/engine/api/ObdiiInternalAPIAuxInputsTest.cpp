// The facade's auxiliary-input operations: a sensor module connected on a
// loopback TCP port beside the simulated vehicle, its PIDs logged beside the
// vehicle's, the data import without an import device, and the checks.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "LoggingFacadeTest.h"
#include "engine/ObdiiAuxInputHooks.h"
#include "engine/auxinputs/ObdiiAuxInputFactory.h"
#include "simulator/auxinputs/SimAuxFrames.h"
#include "tests/engine/ports/Loopback.h"

namespace {

// The wall clock that stamps frames and the scan's start moves on by a few
// milliseconds, so that what comes next is later.
void LetTheWallClockMove() { std::this_thread::sleep_for(std::chrono::milliseconds(3)); }

// Only the lambda word differs from the default reading. The tests below expect word 500 to give
// 14.7 and word 400 to give 0.9 times 14.7, so 100 counts move lambda by 0.1.
SimBytes Lm1Packet(uint32_t lambdaWord) {
  SimLm1Reading reading;
  reading.lambdaWord = lambdaWord;
  return SimLm1Packet(reading);
}

class AuxInputFacadeTest : public LoggingFacadeTest {
 protected:
  void SetUp() override {
    // The readers are registered for the whole process, not for one facade, so TearDown must take
    // them out again.
    ObdiiInstallAuxInputs();
    LoggingFacadeTest::SetUp();
  }
  void TearDown() override {
    LoggingFacadeTest::TearDown();
    // Runs after the base has closed the connection and destroyed the facade, so the readers
    // outlast the inputs made with them. AuxInputChecksTest relies on finding no readers
    // registered.
    ObdiiRegisterAuxInputs(nullptr, nullptr);
  }

  // Connects an input of the type on a loopback port; the module's end of
  // the line is module_.
  void ConnectModule(const char* type) {
    // The socket must listen before AuxInputConnect runs: the system completes the connection from
    // the backlog, so one thread can connect first and accept afterwards. A second call replaces
    // module_, and the test then holds only the newest module's end.
    LoopbackSocket listener(SOCK_STREAM);
    ASSERT_EQ(0, listen(listener.Fd(), 1));
    ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->AuxInputConnect(listener.Url("tcp").c_str(), type));
    // Readable means a connection is waiting, so the accept below does not block.
    ASSERT_TRUE(listener.WaitReadable());
    module_.reset(new LoopbackSocket(accept(listener.Fd(), nullptr, nullptr), true));
  }

  // Engine steps, one virtual millisecond apart, until the condition holds;
  // false when the step limit is reached first.
  bool StepUntil(const std::function<bool()>& done, int steps = 20000) {
    // The condition is tested before each step, so one that already holds costs no step, and once
    // more after the loop for the last step. The default limit is 20 virtual seconds, with 200
    // pauses of 200 microseconds, or at least 40 real milliseconds for the socket.
    for (int i = 0; i < steps; ++i) {
      if (done()) return true;
      api_->ObdiiWorker();
      clock_.Advance(1);
      // The module's bytes travel in real time.
      if (i % 100 == 99) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
  }

  // Counts from the start of the test, because only SetUp clears the events. Tests therefore
  // compare a count with an earlier one.
  static size_t ValuesOf(const char* uniqueId) {
    size_t n = 0;
    for (const LogEvent& e : Events()) n += e.event == OBDII_LOGGING_PID_VALUE && e.uniqueId == uniqueId;
    return n;
  }

  ObdiiPid* Pid(const char* uniqueId) { return api_->GetContext().GetPidList().Find(uniqueId); }

  std::unique_ptr<LoopbackSocket> module_;
};

TEST_F(AuxInputFacadeTest, AnLM1LogsBesideTheVehiclesPids) {
  ConnectModule("LM-1");
  // Has to come before LoggingStart: the PID must exist to be listed there, and loading is refused
  // while logging runs.
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->LoadAuxInputParameters("LM-1"));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->SetOption(OBDII_OPTION_ENABLE_LOGGING_WITHOUT_VALIDATION, 1));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->LoggingStart(OBDII_SCAN_MODE_SINGLE_PID, Ids({"SAE.RPM", "AUX.LM1.AFR"})));
  ObdiiPid* afr = Pid("AUX.LM1.AFR");
  ASSERT_NE(nullptr, afr);

  // Until the first packet the PID delivers 0 with time stamp 0, every frame.
  RunUntilFrameEnds(3);
  EXPECT_EQ(3u, ValuesOf("AUX.LM1.AFR"));
  EXPECT_EQ(0u, afr->GetPidValue().timeStamp);
  EXPECT_DOUBLE_EQ(0, afr->GetPidValue().englishValue);

  // The frame must be stamped later than the start of the scan, or it would not count as newer.
  LetTheWallClockMove();
  ASSERT_TRUE(module_->Send(Lm1Packet(500)));
  // Waits for the stamp and not for the value, since the stamp alone tells a delivered packet from
  // the initial 0.
  ASSERT_TRUE(StepUntil([&] { return afr->GetPidValue().timeStamp != 0; }));
  EXPECT_NEAR(14.7, afr->GetPidValue().englishValue, 1e-9);
  EXPECT_NEAR(14.7, afr->GetPidValue().metricValue, 1e-9);
  const uint32_t firstStamp = afr->GetPidValue().timeStamp;

  // No newer packet: the value is not delivered again, while RPM goes on.
  const size_t afrValues = ValuesOf("AUX.LM1.AFR");
  // Both counts are taken after the first packet was delivered. Ten more frames must leave the
  // first unchanged and raise the second, which shows that the scan itself was still running.
  const size_t rpmValues = ValuesOf("SAE.RPM");
  RunUntilFrameEnds(FrameEnds() + 10);
  EXPECT_EQ(afrValues, ValuesOf("AUX.LM1.AFR"));
  EXPECT_GT(ValuesOf("SAE.RPM"), rpmValues);

  // A newer packet is delivered once.
  LetTheWallClockMove();
  ASSERT_TRUE(module_->Send(Lm1Packet(400)));
  ASSERT_TRUE(StepUntil([&] { return afr->GetPidValue().timeStamp != firstStamp; }));
  // Word 400 is lambda 0.9, so the expected ratio is 0.9 * 14.7 = 13.23.
  EXPECT_NEAR(0.9 * 14.7, afr->GetPidValue().englishValue, 1e-9);
  EXPECT_GT(afr->GetPidValue().timeStamp, firstStamp);
  RunUntilFrameEnds(FrameEnds() + 10);
  // Ten more frames have ended since the second packet arrived, yet the count has grown by one
  // only.
  EXPECT_EQ(afrValues + 1, ValuesOf("AUX.LM1.AFR"));
}

TEST_F(AuxInputFacadeTest, AScanWithoutANewerFrameIsNotReady) {
  ConnectModule("AEM");
  // Loading parameters accepts the type in lower case, unlike AuxInputConnect, which refuses
  // "lm-1" in a later test.
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->LoadAuxInputParameters("aem"));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->SetOption(OBDII_OPTION_ENABLE_LOGGING_WITHOUT_VALIDATION, 1));
  // The lambda PID is left out of the list on purpose. If the scan logged it, the engine would
  // take the new frame before the direct ScanValue calls below.
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->LoggingStart(OBDII_SCAN_MODE_SINGLE_PID, Ids({"SAE.RPM"})));
  RunUntilFrameEnds(1);
  LetTheWallClockMove();
  ASSERT_TRUE(module_->Send(SimAemLine("0.97")));
  ObdiiAuxInput* aem = api_->GetContext().FindAuxInput(OBDII_AUX_INPUT_AEM);
  // Watches the input itself, because the PID is not scanned yet and its own stamp would not move.
  ASSERT_TRUE(StepUntil([&] { return aem->GetFrameTimeOffset() != 0; }));

  ObdiiPid* lambda = Pid("AUX.AEM.LAMBDA");
  // The first scan takes the frame and its time offset as the PID's stamp. The second finds a
  // frame no newer than that stamp and returns not ready.
  EXPECT_EQ(OBDII_STATUS_SUCCESS, lambda->ScanValue());
  EXPECT_DOUBLE_EQ(0.97, lambda->GetPidValue().englishValue);
  EXPECT_EQ(aem->GetFrameTimeOffset(), lambda->GetPidValue().timeStamp);
  EXPECT_EQ(OBDII_STATUS_AUX_INPUT_DATA_NOT_READY, lambda->ScanValue());
}

TEST_F(AuxInputFacadeTest, LoggingChangesReachTheInputs) {
  ConnectModule("Zeitronix");
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->SetOption(OBDII_OPTION_ENABLE_LOGGING_WITHOUT_VALIDATION, 1));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->LoggingStart(OBDII_SCAN_MODE_SINGLE_PID, Ids({"SAE.RPM"})));
  RunUntilFrameEnds(1);
  // Bytes waiting when logging pauses are dropped with the pause.
  SimZeitronixReading reading;
  reading.map = 77;
  ASSERT_TRUE(module_->Send(SimZeitronixFrame(reading)));
  // Gives the bytes time to reach the engine's end of the socket. No engine step runs before the
  // pause, so they are still unread when it comes.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(OBDII_STATUS_SUCCESS, api_->LoggingPause());
  EXPECT_EQ(OBDII_STATUS_SUCCESS, api_->ObdiiWorker());
  auto* ztx = api_->GetContext().FindAuxInput(OBDII_AUX_INPUT_ZEITRONIX);
  // A frame time of 0 after a further engine step proves that the waiting bytes were dropped and
  // not decoded late.
  EXPECT_EQ(0, ztx->GetFrameTime());
  EXPECT_EQ(OBDII_STATUS_SUCCESS, api_->LoggingResume());
  EXPECT_EQ(OBDII_STATUS_SUCCESS, api_->LoggingStop());
  EXPECT_EQ(OBDII_STATUS_LOGGING_NOT_STARTED, api_->LoggingResume());
}

TEST_F(AuxInputFacadeTest, ClosingTheConnectionClosesTheInputs) {
  ConnectModule("LM-1");
  ConnectModule("AEM");
  ASSERT_EQ(2u, api_->GetContext().GetAuxInputCount());
  EXPECT_EQ(OBDII_STATUS_SUCCESS, api_->CloseConnection());
  EXPECT_EQ(0u, api_->GetContext().GetAuxInputCount());
  // The module sees its line closed.
  EXPECT_TRUE(module_->Read(1).empty());
}

TEST_F(AuxInputFacadeTest, InputsArePolledWithoutAVehicleConnection) {
  // The fixture connected the vehicle in SetUp. Closing also closes the inputs, so the module has
  // to be connected after this call.
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->CloseConnection());
  ConnectModule("AEM");
  ASSERT_TRUE(module_->Send(SimAemLine("14.1")));
  ObdiiAuxInput* aem = api_->GetContext().FindAuxInput(OBDII_AUX_INPUT_AEM);
  ASSERT_TRUE(StepUntil([&] { return aem->GetFrameTime() != 0; }));
}

TEST_F(AuxInputFacadeTest, ParametersOfAnUnknownTypeOrWhileLogging) {
  EXPECT_EQ(OBDII_STATUS_UNKNOWN_AUX_INPUT_TYPE, api_->LoadAuxInputParameters("TechEdgeX"));
  // The type must match in case here. The status names the type and not a failed port, so the type
  // is checked before the address is opened.
  EXPECT_EQ(OBDII_STATUS_UNKNOWN_AUX_INPUT_TYPE, api_->AuxInputConnect("tcp://127.0.0.1:1", "lm-1"));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->SetOption(OBDII_OPTION_ENABLE_LOGGING_WITHOUT_VALIDATION, 1));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->LoggingStart(OBDII_SCAN_MODE_SINGLE_PID, Ids({"SAE.RPM"})));
  EXPECT_EQ(OBDII_STATUS_LOGGING_NOT_STOPPED, api_->LoadAuxInputParameters("LM-1"));
}

TEST_F(AuxInputFacadeTest, DataImportWithoutAnImportDevice) {
  EXPECT_EQ(OBDII_STATUS_NOT_INITIALIZED, api_->AuxInputImportWorker(nullptr));
  // Done is true when no import exists, so a host that polls until done does not wait forever.
  EXPECT_TRUE(api_->AuxInputImportIsDone());
  EXPECT_EQ(OBDII_STATUS_NOT_INITIALIZED, api_->AuxInputImportStop());
}

TEST_F(AuxInputFacadeTest, ImportOnAKindThatCannotImport) {
  LoopbackSocket listener(SOCK_STREAM);
  ASSERT_EQ(0, listen(listener.Fd(), 1));
  // Start opens the port and creates the device before it finds that this kind cannot import. The
  // device stays as the import input despite the error status, and it is held apart from the
  // ordinary inputs, whose count remains 0.
  EXPECT_EQ(OBDII_STATUS_NOT_IMPLEMENTED, api_->AuxInputImportStart(listener.Url("tcp").c_str(), "AEM", nullptr));
  ASSERT_NE(nullptr, api_->GetContext().GetImportAuxInput());
  EXPECT_EQ(0u, api_->GetContext().GetAuxInputCount());
  EXPECT_TRUE(api_->AuxInputImportIsDone());
  // Stop passes on the device's status but still removes the device, so a caller must not read
  // this error as an import that is still in place.
  EXPECT_EQ(OBDII_STATUS_NOT_IMPLEMENTED, api_->AuxInputImportStop());
  EXPECT_EQ(nullptr, api_->GetContext().GetImportAuxInput());
  EXPECT_EQ(OBDII_STATUS_DATA_PORT_OPEN_FAILED, api_->AuxInputImportStart("nonsense", "AEM", nullptr));
}

using AuxInputChecksTest = FacadeTest;

// Uses the plain FacadeTest, which installs no readers. The first three calls show that the
// missing vehicle is reported before the type is looked at; once a vehicle is selected, the same
// types fail as unknown.
TEST_F(AuxInputChecksTest, EveryOperationNeedsAVehicleAndTheReaders) {
  EXPECT_EQ(OBDII_STATUS_NO_VEHICLE_SELECTED, api_->AuxInputConnect("tcp://127.0.0.1:1", "LM-1"));
  EXPECT_EQ(OBDII_STATUS_NO_VEHICLE_SELECTED, api_->AuxInputImportStart("tcp://127.0.0.1:1", "KSN", nullptr));
  EXPECT_EQ(OBDII_STATUS_NO_VEHICLE_SELECTED, api_->LoadAuxInputParameters("LM-1"));
  SelectGenericVehicle();
  // No reader library installed: every type is unknown.
  EXPECT_EQ(OBDII_STATUS_UNKNOWN_AUX_INPUT_TYPE, api_->AuxInputConnect("tcp://127.0.0.1:1", "LM-1"));
  EXPECT_EQ(OBDII_STATUS_UNKNOWN_AUX_INPUT_TYPE, api_->LoadAuxInputParameters("LM-1"));
}

}  // namespace
