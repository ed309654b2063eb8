// The AEM UEGO reader against lines from a simulated controller: air/fuel
// ratios and lambdas, line ends, refused characters, lines cut by the end
// of a burst, and its PIDs.
#include <gtest/gtest.h>

#include <string>

#include "AuxInputTest.h"
#include "engine/auxinputs/ObdiiAuxInputAEM.h"
#include "engine/auxinputs/ObdiiPidAuxInputAEM.h"

namespace {

// The context holds the reader, and aem_ is just a typed view of it, so tests must not delete it.
// Each test gets a new reader whose two values and frame time start at 0.
class AEMTest : public AuxInputTest {
 protected:
  void SetUp() override {
    AuxInputTest::SetUp();
    aem_ = Connect<ObdiiAuxInputAEM>(OBDII_AUX_INPUT_AEM, 9600);
    // A fatal failure in SetUp makes the framework skip the test body, so tests can use aem_
    // without checking it.
    ASSERT_NE(nullptr, aem_);
  }
  static SimBytes Text(const std::string& text) { return SimBytes(text.begin(), text.end()); }
  ObdiiAuxInputAEM* aem_ = nullptr;
};

struct LineCase {
  // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  std::string input;
  double afr;  // both values start at 0
  double lambda;
  bool framed;  // a line was taken
};

class AEMLineTest : public AEMTest, public ::testing::WithParamInterface<LineCase> {};

// A value expected to be 0 can mean untouched or stored as zero. The frame time tells them apart:
// "\r\n" and "-1.0\n" both leave lambda at 0, but just the first is taken as a line.
TEST_P(AEMLineTest, StoresTheNumberOfEveryCompleteLine) {
  const LineCase& c = GetParam();
  TransmitAndRead(Text(c.input));
  EXPECT_DOUBLE_EQ(c.afr, aem_->GetAfr());
  EXPECT_DOUBLE_EQ(c.lambda, aem_->GetLambda());
  EXPECT_EQ(c.framed, aem_->GetFrameTime() != 0);
}

// The number itself picks the value it goes to: 4.99 is still a lambda, 5 is already an air/fuel
// ratio. Carriage returns are skipped even inside a number, so "1\r4.\r7\n" reads as 14.7. The 400
// nines are more than a double can hold.
INSTANTIATE_TEST_SUITE_P(
    Lines, AEMLineTest,
    ::testing::Values(LineCase{"Afr", "14.7\r\n", 14.7, 0, true}, LineCase{"Lambda", "0.98\r\n", 0, 0.98, true},
                      LineCase{"JustBelowFiveIsLambda", "4.99\n", 0, 4.99, true},
                      LineCase{"FiveIsAfr", "5\n", 5, 0, true},
                      LineCase{"CarriageReturnsAnywhere", "1\r4.\r7\n", 14.7, 0, true},
                      LineCase{"NoLineFeedIsDropped", "14.7", 0, 0, false},
                      LineCase{"TextAfterTheLastLineFeedIsDropped", "0.9\n14.7\r", 0, 0.9, true},
                      LineCase{"MinusIsRefused", "-1.0\n", 0, 0, false},
                      LineCase{"SpaceIsRefused", "14.7 \n", 0, 0, false},
                      LineCase{"EmptyLineIsLambdaZero", "\r\n", 0, 0, true},
                      LineCase{"LastLineOfEachKindWins", "13.1\n0.91\n15.2\n1.05\n", 15.2, 1.05, true},
                      LineCase{"HugeNumberIsRefused", std::string(400, '9') + "\n", 0, 0, false}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

TEST_F(AEMTest, ARefusedLineSaysWhichCharacterAndKeepsTheValues) {
  // Both values are made nonzero first, so a refused line that reset either of them would show.
  TransmitAndRead(SimJoin({SimAemLine("14.7"), SimAemLine("0.98")}));
  TransmitAndRead(SimAemLine("-1.0"));
  EXPECT_TRUE(Printed("Aborting!!! Found invalid character: -."));
  EXPECT_DOUBLE_EQ(14.7, aem_->GetAfr());
  EXPECT_DOUBLE_EQ(0.98, aem_->GetLambda());
}

TEST_F(AEMTest, AnEmptyLineStoresLambdaZeroWithAFreshFrameTime) {
  // Starts from 0.98 so that the 0 below must come from the empty line, not from the initial
  // state.
  TransmitAndRead(SimAemLine("0.98"));
  const int64_t first = aem_->GetFrameTime();
  clock_.Advance(5);
  TransmitAndRead(SimAemLine(""));
  EXPECT_DOUBLE_EQ(0, aem_->GetLambda());
  EXPECT_GE(aem_->GetFrameTime(), first);
  EXPECT_TRUE(Printed("Processing line: ."));
}

TEST_F(AEMTest, ALineCutByTheEndOfABurstIsLost) {
  const SimBytes line = SimAemLine("14.7");
  TransmitAndRead(SimCut(line, 3));
  clock_.Advance(50);
  TransmitAndRead(SimBytes(line.begin() + 3, line.end()));
  // "14." went with the first burst; the second is "7\r\n".
  EXPECT_DOUBLE_EQ(7, aem_->GetAfr());
  // The leftover 7 is not below 5, so it counts as an air/fuel ratio and lambda stays untouched.
  EXPECT_DOUBLE_EQ(0, aem_->GetLambda());
  EXPECT_TRUE(Printed("Read 3 bytes of data from the AEM UEGO controller."));
}

TEST_F(AEMTest, PidsDeliverAfrAndLambda) {
  TransmitAndRead(SimJoin({SimAemLine("14.7"), SimAemLine("0.98")}));
  // The PIDs are given the context rather than the reader, and 1 or 2 selects the value. Neither
  // has a unit to convert, so the English and metric values agree.
  ObdiiPidAuxInputAEM afr(&context_, 1);
  ObdiiPidAuxInputAEM lambda(&context_, 2);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, afr.DefaultScaleValue());
  ASSERT_EQ(OBDII_STATUS_SUCCESS, lambda.DefaultScaleValue());
  EXPECT_DOUBLE_EQ(14.7, afr.GetPidValue().englishValue);
  EXPECT_DOUBLE_EQ(14.7, afr.GetPidValue().metricValue);
  EXPECT_DOUBLE_EQ(0.98, lambda.GetPidValue().metricValue);
}

}  // namespace
