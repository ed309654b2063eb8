/*
 * Runs the TechEdge reader on a simulated serial line under a virtual clock and checks what its
 * PIDs make of the result. Bytes go from the frame builders into the simulated module, through the
 * test port to the reader, and only a call of Worker moves them on into decoded values. The PIDs
 * then find the reader through the shared context. The tests therefore transmit first, call Worker
 * next and look at values last; time passes only on the virtual clock.
 */
#include "engine/auxinputs/ObdiiAuxInputTechEdge.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ObdiiContext.h"
#include "engine/auxinputs/ObdiiAuxInputFactory.h"
#include "engine/auxinputs/ObdiiPidAuxInputTechEdge.h"
#include "foundation/YTime.h"
#include "simulator/auxinputs/SimAuxModule.h"
#include "simulator/auxinputs/SimTechEdge.h"
#include "tests/engine/TraceCapture.h"
#include "tests/engine/auxinputs/AuxInputTestPort.h"

namespace {

// The 1.5 frame's sensor word of 2.5 V: AFR 14.7, lambda 1.00.
const uint16_t kSensorWord2_5V = 0x1000;

// Holds the whole chain from module to context. The reader is created through the factory and
// registers itself in the context, from which the fixture fetches it back.
class TechEdgeReaderTest : public TraceCapture {
 protected:
  void SetUp() override {
    TraceCapture::SetUp();
    port_ = new AuxInputTestPort(module_);
    ASSERT_EQ(ObdiiAuxInputCreateOnPort(port_, OBDII_AUX_INPUT_TECHEDGE, &context_, false), OBDII_STATUS_SUCCESS);
    reader_ = static_cast<ObdiiAuxInputTechEdge*>(context_.FindAuxInput(OBDII_AUX_INPUT_TECHEDGE));
    ASSERT_NE(reader_, nullptr);
  }

  void SendNow(const std::vector<uint8_t>& bytes) { module_.Transmit(bytes, clock_.Now()); }

  // The order of these members matters: they are destroyed from the last to the first, so the
  // context goes while the module behind the port and the clock still exist.
  YVirtualClock clock_{1000};
  SimAuxModule module_{19200};
  AuxInputTestPort* port_ = nullptr;  // owned by the reader
  ObdiiContext context_;
  ObdiiAuxInputTechEdge* reader_ = nullptr;
};

// The port records each setting in turn. A single entry shows that the reader opened at its one
// rate and tried no others.
TEST_F(TechEdgeReaderTest, OpensThePortAt19200Baud) {
  EXPECT_EQ(reader_->GetAuxInputType(), OBDII_AUX_INPUT_TECHEDGE);
  ASSERT_EQ(port_->Rates().size(), 1u);
  EXPECT_EQ(port_->Rates()[0], 19200u);
  EXPECT_EQ(port_->Parities()[0], OBDII_PARITY_NONE);
}

// The first call finds an idle line, succeeds and leaves the frame time at 0. The two frames sent
// next are of different protocol versions and together make up the 40 bytes of one read.
TEST_F(TechEdgeReaderTest, WorkerDecodesTheBurstAndKeepsItsLastFrame) {
  EXPECT_EQ(reader_->Worker(), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(reader_->GetFrameTime(), 0);
  std::vector<uint8_t> burst = SimTechEdgeFrame1_5(kSensorWord2_5V, 0x8000, 0);
  // In this frame 0x2000 is 8192 / 8192 + 0.5 = 1.5 lambda, which times 14.7 is AFR 22.05, and
  // 0x4000 of 65536 steps over 5 V is 1.25 V. The frame before it would have given lambda 1.0, so
  // these values can only come from the last one.
  const std::vector<uint8_t> second = SimTechEdgeFrame2_0(0x2000, 0, 0, 0x4000);
  burst.insert(burst.end(), second.begin(), second.end());
  SendNow(burst);
  EXPECT_EQ(reader_->Worker(), OBDII_STATUS_SUCCESS);
  EXPECT_TRUE(Printed("Read 40 bytes of data from the TechEdge."));
  EXPECT_DOUBLE_EQ(reader_->GetLambda(), 1.5);
  EXPECT_DOUBLE_EQ(reader_->GetAfr(), 22.05);
  EXPECT_DOUBLE_EQ(reader_->GetUser3Voltage(), 1.25);
  EXPECT_GT(reader_->GetFrameTime(), 0);
}

// The reader carries no partial frame over to the next read. The first ten bytes are dropped as
// incomplete, and the rest, arriving later, has no start byte.
TEST_F(TechEdgeReaderTest, FrameCutAcrossTwoBurstsIsDropped) {
  SendNow(SimTechEdgeFrame1_5(kSensorWord2_5V, 0, 0));
  ASSERT_EQ(reader_->Worker(), OBDII_STATUS_SUCCESS);
  const int64_t frameTime = reader_->GetFrameTime();
  const std::vector<uint8_t> frame = SimTechEdgeFrame2_0(0x9000, 0, 0, 0);
  SendNow(std::vector<uint8_t>(frame.begin(), frame.begin() + 10));
  module_.Transmit(std::vector<uint8_t>(frame.begin() + 10, frame.end()), clock_.Now() + 100);
  ASSERT_EQ(reader_->Worker(), OBDII_STATUS_SUCCESS);
  // The tail was scheduled 100 ms ahead, so the clock must pass that point before the second read.
  // Clearing the trace then ties the error line to that read alone.
  clock_.Advance(200);
  Lines().clear();
  ASSERT_EQ(reader_->Worker(), OBDII_STATUS_SUCCESS);
  EXPECT_TRUE(Printed("Error: start of frame byte not found."));
  EXPECT_EQ(reader_->GetFrameTime(), frameTime);
  EXPECT_NEAR(reader_->GetAfr(), 14.7, 1e-9);
}

// Adding by the kind's name must append the five PIDs in this fixed order, since the expected
// values below are matched by index.
TEST_F(TechEdgeReaderTest, PidsDeliverTheValuesOfTheLastFrame) {
  ObdiiPidList& pids = context_.GetPidList();
  ASSERT_TRUE(ObdiiAuxInputAddPids(&context_, "techedge", pids));
  const char* const ids[] = {"AUX.TECHEDGE.AFR", "AUX.TECHEDGE.LAMBDA", "AUX.TECHEDGE.V1", "AUX.TECHEDGE.V2",
                             "AUX.TECHEDGE.V3"};
  ASSERT_EQ(pids.GetCount(), 5u);
  for (uint32_t i = 0; i < 5; ++i) EXPECT_STREQ(pids.GetAt(i)->GetUniqueId().c_str(), ids[i]);
  SendNow(SimTechEdgeFrame1_5(kSensorWord2_5V, 0x8000, 0x4000));
  ASSERT_EQ(reader_->Worker(), OBDII_STATUS_SUCCESS);
  // The 1.5 frame carries two user voltages only, 0x8000 for 2.5 V and 0x4000 for 1.25 V, so the
  // third stays 0.
  const double expected[] = {14.7, 1.0, 2.5, 1.25, 0.0};
  for (uint32_t i = 0; i < 5; ++i) {
    ObdiiPid* pid = pids.GetAt(i);
    EXPECT_EQ(pid->GetParameterType(), 10004);
    EXPECT_TRUE(pid->IsSupported());
    ASSERT_EQ(pid->Scan(false, 0), OBDII_STATUS_SUCCESS) << ids[i];
    EXPECT_NEAR(pid->GetPidValue().englishValue, expected[i], 1e-9) << ids[i];
    EXPECT_EQ(pid->GetPidValue().metricValue, pid->GetPidValue().englishValue) << ids[i];
  }
}

// Descriptions come from the sensor id alone and need no reader. An id past the last sensor, 6,
// still names the manufacturer but has an empty unique id, which callers can use to tell it apart.
TEST(TechEdgePid, DescribesItsSensors) {
  ObdiiContext context;
  ObdiiPidAuxInputTechEdge lambda(&context, 2);
  EXPECT_STREQ(lambda.GetName().c_str(), "TechEdge Wide Band O2 Sensor Lambda");
  EXPECT_STREQ(lambda.GetManufacturer().c_str(), "TechEdge");
  EXPECT_STREQ(lambda.GetCategory().c_str(), "O2");
  EXPECT_EQ(lambda.GetEnglishPrecision(), 3);
  EXPECT_STREQ(lambda.GetMetricUnits().c_str(), "Lambda");
  ObdiiPidAuxInputTechEdge user3(&context, 5);
  EXPECT_STREQ(user3.GetCategory().c_str(), "General");
  EXPECT_STREQ(user3.GetEnglishUnits().c_str(), "V");
  ObdiiPidAuxInputTechEdge unknown(&context, 6);
  EXPECT_TRUE(unknown.GetUniqueId().IsEmpty());
  EXPECT_STREQ(unknown.GetManufacturer().c_str(), "TechEdge");
  EXPECT_FALSE(unknown.IsSupported());
  // The status speaks of the missing reader: nothing was connected to this context.
  EXPECT_EQ(unknown.DefaultPreScan(), OBDII_STATUS_AUX_INPUT_NOT_CONNECTED);
}

}  // namespace
