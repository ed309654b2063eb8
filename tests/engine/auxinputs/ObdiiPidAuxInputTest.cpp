// What every auxiliary-input PID shares: its description from the kind's
// table, the answers without a reader, and values before logging starts.
// (Values in a running logging session: tests/engine/api.)
#include <gtest/gtest.h>

#include <memory>

#include "AuxInputTest.h"
#include "engine/auxinputs/ObdiiAuxInputAEM.h"
#include "engine/auxinputs/ObdiiPidAuxInputAEM.h"
#include "engine/auxinputs/ObdiiPidAuxInputLM1.h"
#include "engine/auxinputs/ObdiiPidAuxInputZeitronix.h"

namespace {

using PidTest = AuxInputTest;

// No reader is connected here: names, units and precisions are available as soon as the PID is
// built from its sensor id.
TEST_F(PidTest, DescriptionComesFromTheKindsTable) {
  ObdiiPidAuxInputZeitronix egt(&context_, 2);
  EXPECT_STREQ("AUX.ZTX.EGT", egt.GetUniqueId().c_str());
  EXPECT_STREQ("Exhaust Gas Temperature", egt.GetName().c_str());
  EXPECT_STREQ("Temperature", egt.GetCategory().c_str());
  EXPECT_STREQ("Zeitronix", egt.GetManufacturer().c_str());
  // The literal is split because F and C are hex digits: written in one piece, they would be read
  // as part of the escape before them.
  EXPECT_STREQ("\xC2\xB0" "F", egt.GetEnglishUnits().c_str());
  EXPECT_STREQ("\xC2\xB0" "C", egt.GetMetricUnits().c_str());
  EXPECT_EQ(1, egt.GetPriority());
  EXPECT_EQ(OBDII_PARAMETER_TYPE_AUX_ZEITRONIX, egt.GetParameterType());

  ObdiiPidAuxInputZeitronix map(&context_, 3);
  EXPECT_EQ(1, map.GetEnglishPrecision());
  EXPECT_EQ(0, map.GetMetricPrecision());
  EXPECT_STREQ("psi", map.GetEnglishUnits().c_str());
  EXPECT_STREQ("kPa", map.GetMetricUnits().c_str());
  // Metric precision differs from the English one for this sensor, and a reset must leave that
  // setting from the table in place.
  map.ResetState();
  EXPECT_EQ(0, map.GetMetricPrecision());

  // The cylinder count is the id minus 10, so id 17 is the seven-cylinder speed.
  ObdiiPidAuxInputZeitronix rpm(&context_, 17);
  EXPECT_STREQ("AUX.ZTX.RPM_7CYL", rpm.GetUniqueId().c_str());
  EXPECT_STREQ("RPM (7 Cylinder Engine)", rpm.GetName().c_str());
  EXPECT_STREQ("Speed", rpm.GetCategory().c_str());

  ObdiiPidAuxInputZeitronix tps(&context_, 4);
  EXPECT_STREQ("%", tps.GetEnglishUnits().c_str());

  ObdiiPidAuxInputLM1 lambda(&context_, 2);
  EXPECT_STREQ("Innovate Motorsports", lambda.GetManufacturer().c_str());
  EXPECT_EQ(3, lambda.GetEnglishPrecision());
  EXPECT_EQ(OBDII_PARAMETER_TYPE_AUX_LM1, lambda.GetParameterType());
  EXPECT_EQ(OBDII_PARAMETER_TYPE_AUX_AEM, ObdiiPidAuxInputAEM(&context_, 1).GetParameterType());
}

// The ids lie below the tables, in a gap and beyond their end. Zeitronix goes up to 20, and the
// LM-1 has no sensor 9 although 10 and 11 exist. Building such a PID must not fail; its texts stay
// empty, and the manufacturer and priority, which do not depend on the sensor, are still set.
TEST_F(PidTest, AnUnknownSensorIdHasOnlyManufacturerAndPriority) {
  for (uint32_t id : {0u, 9u, 21u}) {
    ObdiiPidAuxInputZeitronix pid(&context_, id);
    ObdiiPidAuxInputLM1 lm1(&context_, id);
    EXPECT_STREQ("", pid.GetUniqueId().c_str()) << id;
    EXPECT_STREQ("", pid.GetName().c_str()) << id;
    EXPECT_STREQ("", lm1.GetEnglishUnits().c_str()) << id;
    EXPECT_STREQ("Zeitronix", pid.GetManufacturer().c_str()) << id;
    EXPECT_EQ(1, pid.GetPriority()) << id;
  }
}

TEST_F(PidTest, WithoutItsReaderAPidIsNotConnected) {
  // A reader of another kind does not count.
  Connect<ObdiiAuxInput>(OBDII_AUX_INPUT_LM1, 19200);
  // The PID looks for a reader of its own type in the context. Each way to a value, from the
  // pre-scan to the scan, must report the missing reader by itself and not rely on an earlier call
  // having done so.
  ObdiiPidAuxInputAEM pid(&context_, 1);
  EXPECT_FALSE(pid.IsSupported());
  EXPECT_EQ(OBDII_STATUS_AUX_INPUT_NOT_CONNECTED, pid.DefaultPreScan());
  EXPECT_EQ(OBDII_STATUS_AUX_INPUT_NOT_CONNECTED, pid.DefaultScaleValue());
  EXPECT_EQ(OBDII_STATUS_AUX_INPUT_NOT_CONNECTED, pid.ScanValue());
}

// With a reader connected, a scan succeeds even though no frame has come in yet.
TEST_F(PidTest, BeforeLoggingEveryScanDeliversWithTimeStampZero) {
  auto* aem = Connect<ObdiiAuxInputAEM>(OBDII_AUX_INPUT_AEM, 9600);
  ObdiiPidAuxInputAEM pid(&context_, 1);
  EXPECT_TRUE(pid.IsSupported());
  // Several scans in a row, because the second and third find nothing new and must still succeed
  // before logging starts.
  for (int scan = 0; scan < 3; ++scan) {
    ASSERT_EQ(OBDII_STATUS_SUCCESS, pid.ScanValue()) << scan;
    EXPECT_EQ(0u, pid.GetPidValue().timeStamp);
    EXPECT_EQ(PID_VALUE_TYPE_NUMBER, pid.GetPidValue().valueType);
    EXPECT_STREQ("AUX.AEM.AFR", pid.GetPidValue().uniqueId.c_str());
    EXPECT_STREQ("", pid.GetPidValue().englishText.c_str());
  }
  // A frame before logging: its value, still stamped 0, and never "not ready".
  TransmitAndRead(SimAemLine("13.9"));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, pid.ScanValue());
  // The same frame is scanned a second time on purpose: an unchanged frame time must not turn the
  // result into a failure here.
  ASSERT_EQ(OBDII_STATUS_SUCCESS, pid.ScanValue());
  EXPECT_DOUBLE_EQ(13.9, pid.GetPidValue().englishValue);
  EXPECT_EQ(0u, pid.GetPidValue().timeStamp);
  EXPECT_EQ(0u, aem->GetFrameTimeOffset());
}

TEST_F(PidTest, AFreezeFrameScanIsRefused) {
  // With the reader connected, a missing device can't be the cause of the refusal, and the
  // ordinary scan of the same PID below succeeds.
  Connect<ObdiiAuxInput>(OBDII_AUX_INPUT_AEM, 9600);
  ObdiiPidAuxInputAEM pid(&context_, 2);
  // The facade's scan refuses freeze frames of every PID outside the
  // database's parameter types before the PID's own scan is reached.
  EXPECT_EQ(OBDII_STATUS_NOT_OBDII_PARAMETER, pid.Scan(true, 0));
  EXPECT_EQ(OBDII_STATUS_SUCCESS, pid.Scan(false, 0));
}

// Each of the four notifications must throw away what has been received but not yet read, so that
// old bytes don't enter the log as new values.
TEST_F(PidTest, LoggingNotificationsDropWhatTheLineHolds) {
  auto* aem = Connect<ObdiiAuxInputAEM>(OBDII_AUX_INPUT_AEM, 9600);
  using Notification = ObdiiStatus (ObdiiAuxInput::*)();
  // Pointers to the base class's member functions let one loop run the same check on all four.
  for (Notification notify : {&ObdiiAuxInput::OnLoggingStarted, &ObdiiAuxInput::OnLoggingPaused,
                              &ObdiiAuxInput::OnLoggingResumed, &ObdiiAuxInput::OnLoggingStopped}) {
    // Sent 100 ms in the past, the short line has arrived completely before the notification runs.
    // A later arrival would not be dropped and would reach the worker.
    module_->Transmit(SimAemLine("14.2"), clock_.Now() - 100);
    EXPECT_EQ(OBDII_STATUS_SUCCESS, (aem->*notify)());
    EXPECT_EQ(OBDII_STATUS_SUCCESS, aem->Worker());
    // No round ever lets a value through, so the AFR keeps its initial 0. A notification that left
    // the bytes on the line would make it 14.2.
    EXPECT_DOUBLE_EQ(0, aem->GetAfr());
  }
}

}  // namespace
