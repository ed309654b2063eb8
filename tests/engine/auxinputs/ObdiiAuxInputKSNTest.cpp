/*
 * Drives the KSN reader over a simulated serial line in virtual time, both as a connected input
 * and as the import device. The fixture sends module bytes through a port that records its
 * settings; the tests then call Worker or ImportWorker by hand and check stored readings, scaled
 * PID values or what the host was told. The host callbacks are free functions, so their records
 * sit in statics that SetUp clears before each test. An import runs from ImportStart through
 * repeated ImportWorker calls until ImportIsDone, and ends with ImportStop.
 */
#include "engine/auxinputs/ObdiiAuxInputKSN.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ObdiiContext.h"
#include "engine/auxinputs/ObdiiAuxInputFactory.h"
#include "engine/auxinputs/ObdiiPidAuxInputKSN.h"
#include "foundation/YTime.h"
#include "simulator/auxinputs/SimAuxModule.h"
#include "simulator/auxinputs/SimKsn.h"
#include "tests/engine/TraceCapture.h"
#include "tests/engine/auxinputs/AuxInputTestPort.h"
#include "tests/support/ByteText.h"

namespace {

// What the host's logging callback received: 'S' frame start, 'E' frame end
// (with the frame kind), or a PID value.
struct LoggedEvent {
  char what;
  // Set for 'S' and 'E'; a 'V' event leaves it 0 and fills value instead.
  uint32_t frameKind;
  PidValue value;
};

// Shared by the callback and the tests, so a test sees just its own events because SetUp empties
// the list.
std::vector<LoggedEvent>& Logged() {
  static std::vector<LoggedEvent> events;
  return events;
}

// The event decides what data points to: a PidValue for a value, a uint32_t frame kind otherwise.
// Both are copied, so the tests can look at them after the call has returned. An event that is
// neither a value nor a frame start is logged as 'E'.
void OnLogging(uint32_t event, void* data) {
  if (event == OBDII_LOGGING_PID_VALUE) {
    Logged().push_back({'V', 0, *static_cast<PidValue*>(data)});
  } else {
    Logged().push_back({event == OBDII_LOGGING_FRAME_START ? 'S' : 'E', *static_cast<uint32_t*>(data), PidValue()});
  }
}

// The progress calls and the answer the host gives.
std::vector<double>& Progress() {
  static std::vector<double> calls;
  return calls;
}
// Answering 0 cancels an import and 1 lets it go on. Tests change it between calls, and SetUp puts
// it back to 1.
int32_t gProgressAnswer = 1;
// An arbitrary mark that is compared but never dereferenced; it shows that the reader passes the
// host's handle through unchanged.
void* const kProgressHandle = reinterpret_cast<void*>(0x1234);

int32_t OnProgress(double percent, void* handle) {
  EXPECT_EQ(handle, kProgressHandle);
  Progress().push_back(percent);
  return gProgressAnswer;
}

class KsnReaderTest : public TraceCapture {
 protected:
  void SetUp() override {
    TraceCapture::SetUp();
    Logged().clear();
    Progress().clear();
    gProgressAnswer = 1;
    // The cast hides the callback's real signature from the compiler, so each function must match
    // what the engine calls for that slot.
    context_.GetHostCallbacks().SetCallback(OBDII_HOST_LOGGING, reinterpret_cast<ObdiiHostFunction>(&OnLogging));
    context_.GetHostCallbacks().SetCallback(OBDII_HOST_AUX_INPUT_PROGRESS,
                                            reinterpret_cast<ObdiiHostFunction>(&OnProgress));
  }

  // The reader, connected or as the import device.
  ObdiiAuxInputKSN* Create(bool import) {
    port_ = new AuxInputTestPort(module_);
    EXPECT_EQ(ObdiiAuxInputCreateOnPort(port_, OBDII_AUX_INPUT_KSN, &context_, import), OBDII_STATUS_SUCCESS);
    return static_cast<ObdiiAuxInputKSN*>(import ? context_.GetImportAuxInput()
                                                 : context_.FindAuxInput(OBDII_AUX_INPUT_KSN));
  }

  // The module sends the bytes, and the time passes until all have arrived.
  void Arrive(const Bytes& bytes) {
    module_.Transmit(bytes, clock_.Now());
    // One step for each byte and ten to spare, so the next Worker call finds the whole burst.
    clock_.Advance(static_cast<int64_t>(bytes.size()) + 10);
  }

  // The logged events as text: "S0 V:AUX.KSN.LAMBDA_0@0 E0 ...".
  static std::string Events() {
    // Values carry their time stamp after '@' and frame marks carry their kind, so a single string
    // comparison checks order, ids and times together.
    std::string text;
    for (const LoggedEvent& e : Logged()) {
      if (!text.empty()) text += ' ';
      if (e.what == 'V') {
        text += "V:" + std::string(e.value.uniqueId.c_str()) + "@" + std::to_string(e.value.timeStamp);
      } else {
        text += e.what + std::to_string(e.frameKind);
      }
    }
    return text;
  }

  YVirtualClock clock_{1000};
  // Members are destroyed in reverse order, so context_ goes first, while the module its readers'
  // ports refer to still exists.
  SimAuxModule module_{19200};
  AuxInputTestPort* port_ = nullptr;  // owned by the reader
  ObdiiContext context_;
};

TEST_F(KsnReaderTest, ConnectedReaderKeepsTheLastFrameOfTheChain) {
  ObdiiAuxInputKSN* reader = Create(false);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(port_->Rates(), std::vector<uint32_t>{19200});
  Arrive(HexToBytes("80 00 00 00 02 07 40"));
  ASSERT_EQ(reader->Worker(), OBDII_STATUS_SUCCESS);
  EXPECT_TRUE(Printed("Read 7 bytes of data from the KSN device (7 bytes total since data logging started)."));
  EXPECT_TRUE(reader->HasSensorData(0, 0));
  EXPECT_EQ(reader->GetSensorData(0, 0), 135.0);
  // An absent record also reads as 0.0, so HasSensorData is what tells it from a true zero.
  EXPECT_FALSE(reader->HasSensorData(0, 1));
  EXPECT_EQ(reader->GetSensorData(0, 1), 0.0);
  EXPECT_GT(reader->GetFrameTime(), 0);
  EXPECT_TRUE(Logged().empty());  // nothing is reported outside a download
}

// The 7-byte frame arrives as 4 and then 3 bytes. The reader has to hold the first part between
// calls and publish nothing until the rest is there.
TEST_F(KsnReaderTest, FrameSplitAcrossWorkerCallsIsCompleted) {
  ObdiiAuxInputKSN* reader = Create(false);
  const Bytes frame = SimKsnFrame({{1, 0, 900}});
  Arrive(Bytes(frame.begin(), frame.begin() + 4));
  ASSERT_EQ(reader->Worker(), OBDII_STATUS_SUCCESS);
  EXPECT_FALSE(reader->HasSensorData(1, 0));
  Arrive(Bytes(frame.begin() + 4, frame.end()));
  ASSERT_EQ(reader->Worker(), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(reader->GetSensorData(1, 0), 900.0);
  EXPECT_EQ(reader->GetReceivedByteCount(), 7u);
  // The start of logging resets the byte count, which otherwise keeps adding up over Worker calls.
  EXPECT_EQ(reader->OnLoggingStarted(), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(reader->GetReceivedByteCount(), 0u);
}

// Sensors 100 and 200 scale the same record in two ways: a reading of 135 gives 1.04 for the first
// and (135 * 0.392... + 100) * 0.1, about 15.29, for the second. Ids 101 and 301 read instance 1
// of their address.
TEST_F(KsnReaderTest, PidsScaleTheSensorReadings) {
  ObdiiAuxInputKSN* reader = Create(false);
  struct Case {
    uint32_t sensorId;
    uint16_t address;
    uint8_t instance;
    uint16_t data;
    double english;
    double metric;
  };
  const Case cases[] = {
      {100, 0, 0, 135, 1.04, 1.04},
      {200, 0, 0, 135, (135 * 0.3921568627450981 + 100) * 0.1, (135 * 0.3921568627450981 + 100) * 0.1},
      {101, 0, 1, 0, 0.68, 0.68},
      {301, 1, 1, 500, 500 * 1.8018018018018016 + 32, 500},
      {1000, 2, 0, 90, 90 * 1.8018018018018016 + 32, 90},
      {1001, 3, 0, 100, 29.93 - 100 * 0.08779631255487269, (29.93 - 100 * 0.08779631255487269) * 3.386389},
      {1002, 4, 0, 1000, 1000 * 0.04399472063352398, 1000 * 0.04399472063352398 * 6.894757293168361},
      {1004, 6, 0, 300, 300 * 19.55, 300 * 19.55},
      {1005, 7, 0, 397, 397 * 0.1564945226917058, 397 * 0.2518891687657431},
      {1009, 11, 0, 74, 10, 10},
      {1010, 12, 0, 101, 101 * 0.2952998016471233, 101},
      {1012, 14, 0, 95, -5, -5},
      {1014, 16, 0, 60, 60, 60 * 0.012750223128904755},
      {1018, 20, 0, 1023, 100.0, 0.0},
  };
  for (const Case& c : cases) {
    // The frame must be read before the PID is scanned, since Scan takes its value from the
    // reader's last frame.
    Arrive(SimKsnFrame({{c.address, c.instance, c.data}}));
    ASSERT_EQ(reader->Worker(), OBDII_STATUS_SUCCESS);
    ObdiiPidAuxInputKSN pid(&context_, c.sensorId);
    ASSERT_EQ(pid.Scan(false, 0), OBDII_STATUS_SUCCESS) << c.sensorId;
    EXPECT_NEAR(pid.GetPidValue().englishValue, c.english, 1e-9) << c.sensorId;
    EXPECT_NEAR(pid.GetPidValue().metricValue, c.metric, 1e-9) << c.sensorId;
  }
  // A frame without the sensor's record reads 0.
  Arrive(SimKsnFrame({{5, 0, 7}}));
  ASSERT_EQ(reader->Worker(), OBDII_STATUS_SUCCESS);
  ObdiiPidAuxInputKSN timing(&context_, 1009);
  ASSERT_EQ(timing.Scan(false, 0), OBDII_STATUS_SUCCESS);
  // The missing reading still goes through the scaling: 74 gave 10 above, so 0 gives 0 - 64 = -64.
  EXPECT_EQ(timing.GetPidValue().englishValue, -64.0);
}

TEST_F(KsnReaderTest, PidListHoldsAllTwentyFiveSensors) {
  ObdiiPidList& pids = context_.GetPidList();
  ASSERT_TRUE(ObdiiAuxInputAddPids(&context_, "KSN", pids));
  ASSERT_EQ(pids.GetCount(), 25u);
  EXPECT_STREQ(pids.GetAt(0)->GetUniqueId().c_str(), "AUX.KSN.LAMBDA_0");
  EXPECT_STREQ(pids.GetAt(6)->GetUniqueId().c_str(), "AUX.KSN.FLUID_TEMP");
  EXPECT_STREQ(pids.GetAt(24)->GetUniqueId().c_str(), "AUX.KSN.DC");
  const ObdiiPid* egt = pids.Find("AUX.KSN.EGT_0");
  ASSERT_NE(egt, nullptr);
  // The literal is split because a hex escape takes in as many hex digits as follow, and F and C
  // are hex digits. The two bytes are the degree sign in UTF-8.
  EXPECT_STREQ(egt->GetEnglishUnits().c_str(), "\xC2\xB0" "F");
  EXPECT_STREQ(egt->GetMetricUnits().c_str(), "\xC2\xB0" "C");
  const ObdiiPid* timing = pids.Find("AUX.KSN.TIMING");
  EXPECT_STREQ(timing->GetEnglishUnits().c_str(), "\xC2\xB0");
  const ObdiiPid* vacuum = pids.Find("AUX.KSN.VAC");
  EXPECT_EQ(vacuum->GetEnglishPrecision(), 2);
  EXPECT_EQ(vacuum->GetMetricPrecision(), 1);
  EXPECT_STREQ(vacuum->GetEnglishUnits().c_str(), "inHg");
  EXPECT_STREQ(vacuum->GetMetricUnits().c_str(), "kPa");
  EXPECT_STREQ(vacuum->GetManufacturer().c_str(), "KSN");
  // GetParameterType cannot be called through a pointer to const, hence the cast.
  EXPECT_EQ(const_cast<ObdiiPid*>(vacuum)->GetParameterType(), 10005);
}

TEST_F(KsnReaderTest, ImportSwitchesThePortToTheDownloadSettings) {
  ObdiiAuxInputKSN* reader = Create(true);
  ASSERT_NE(reader, nullptr);
  EXPECT_TRUE(reader->ImportIsDone());
  ASSERT_EQ(reader->ImportStart(kProgressHandle), OBDII_STATUS_SUCCESS);
  // The start reports -1 rather than a percentage, which already gives the host a chance to
  // cancel.
  EXPECT_EQ(Progress(), std::vector<double>{-1.0});
  // The first entry of each list comes from connecting the reader, the second from ImportStart.
  EXPECT_EQ(port_->Rates(), (std::vector<uint32_t>{19200, 150000}));
  EXPECT_EQ(port_->Parities(), (std::vector<ObdiiSerialParity>{OBDII_PARITY_NONE, OBDII_PARITY_EVEN}));
  EXPECT_FALSE(reader->ImportIsDone());
  EXPECT_EQ(reader->ImportStop(), OBDII_STATUS_SUCCESS);
  EXPECT_TRUE(reader->ImportIsDone());
  EXPECT_EQ(port_->Rate(), 150000u);  // the port keeps its download settings
}

TEST_F(KsnReaderTest, RecordingImportsAsFrames100MillisecondsApart) {
  ObdiiAuxInputKSN* reader = Create(true);
  ASSERT_EQ(reader->ImportStart(kProgressHandle), OBDII_STATUS_SUCCESS);
  // The 2 is the sensor count that the reader prints below. A recorded frame may hold fewer
  // records, as the middle one does.
  const Bytes download = SimKsnDownload(2, {{{0, 0, 135}, {1, 0, 400}}, {{2, 0, 90}}, {{0, 1, 10}, {20, 0, 1023}}});
  // A stray byte in front checks that the reader skips ahead to the start of the download.
  Bytes noisy = HexToBytes("12");
  noisy.insert(noisy.end(), download.begin(), download.end());
  // The download arrives over several reads.
  module_.Transmit(noisy, clock_.Now());
  // The limit of 100 steps turns an import that never finishes into a failed test instead of a
  // hang.
  for (int step = 0; step < 100 && !reader->ImportIsDone(); ++step) {
    ASSERT_EQ(reader->ImportWorker(kProgressHandle), OBDII_STATUS_SUCCESS);
  }
  ASSERT_TRUE(reader->ImportIsDone());
  EXPECT_TRUE(Printed("KSN (Fast Download [0xAA 1]): Throwing out byte 0x12."));
  EXPECT_TRUE(Printed("KSN (Fast Download): sensor count is 0x02."));
  // A record at address 0 yields two values, lambda and air/fuel ratio, so the first frame's two
  // records give three. The frames are stamped 0, 100 and 200.
  EXPECT_EQ(Events(),
            "S0 V:AUX.KSN.LAMBDA_0@0 V:AUX.KSN.GAS_AFR_0@0 V:AUX.KSN.EGT_0@0 E0 "
            "S0 V:AUX.KSN.FLUID_TEMP@100 E0 "
            "S0 V:AUX.KSN.LAMBDA_1@200 V:AUX.KSN.GAS_AFR_1@200 V:AUX.KSN.DC@200 E0");
  EXPECT_NEAR(Logged()[1].value.englishValue, 1.04, 1e-9);
  // Index 0 is the frame start and 1 to 3 are the first frame's values, so this is EGT_0 with its
  // reading of 400 unchanged in metric units.
  EXPECT_EQ(Logged()[3].value.metricValue, 400.0);
  EXPECT_EQ(Logged().back().value.englishValue, 0.0);  // the end event
  EXPECT_EQ(Logged()[Logged().size() - 2].value.metricValue, 0.0);  // duty cycle 1023: metric 0
  EXPECT_EQ(reader->GetImportedFrameCount(), 3u);
  // Already the time of the next frame: three frames of 100 milliseconds each.
  EXPECT_EQ(reader->GetFrameTimeOffset(), 300u);
  EXPECT_EQ(reader->ImportStop(), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(reader->GetImportedFrameCount(), 0u);
}

TEST_F(KsnReaderTest, HostCancelEndsTheImport) {
  ObdiiAuxInputKSN* reader = Create(true);
  gProgressAnswer = 0;
  EXPECT_EQ(reader->ImportStart(kProgressHandle), OBDII_STATUS_CANCELLED);
  EXPECT_TRUE(reader->ImportIsDone());
  // The host was asked before the port was switched, so a refused start leaves the line at its
  // connect rate.
  EXPECT_EQ(port_->Rates(), std::vector<uint32_t>{19200});
  gProgressAnswer = 1;
  // A cancelled start does not block a later one on the same reader.
  ASSERT_EQ(reader->ImportStart(kProgressHandle), OBDII_STATUS_SUCCESS);
  gProgressAnswer = 0;
  // A complete download is waiting, so the empty log below comes from the cancel and not from a
  // lack of data.
  Arrive(SimKsnDownload(1, {{{0, 0, 1}}}));
  EXPECT_EQ(reader->ImportWorker(kProgressHandle), OBDII_STATUS_CANCELLED);
  EXPECT_TRUE(reader->ImportIsDone());
  EXPECT_TRUE(Logged().empty());  // cancelled before reading
}

TEST_F(KsnReaderTest, ImportPidReadsTheImportDeviceOnly) {
  ObdiiAuxInputKSN* connected = Create(false);
  Arrive(SimKsnFrame({{0, 0, 135}}));
  ASSERT_EQ(connected->Worker(), OBDII_STATUS_SUCCESS);
  // The third argument ties the PID to the import slot. That slot is empty, and the PID does not
  // fall back on the connected reader, although it holds a reading for the same sensor.
  ObdiiPidAuxInputKSN importPid(&context_, 100, true);
  EXPECT_TRUE(importPid.IsImport());
  EXPECT_EQ(importPid.DefaultScaleValue(), OBDII_STATUS_AUX_INPUT_NOT_CONNECTED);
  ObdiiPidAuxInputKSN livePid(&context_, 100);
  EXPECT_EQ(livePid.DefaultScaleValue(), OBDII_STATUS_SUCCESS);
}

}  // namespace
