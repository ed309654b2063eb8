// The dyno tab's rules without its window: tire and final-drive arithmetic,
// the order of the checks, the mass across unit switches and the measuring
// state that PID values advance.
#include "ui/performance/DynoRules.h"

#include <gtest/gtest.h>

#include "tests/ui/diagnostics/PidValues.h"

namespace {

PidValue Value(const char* id, double english, double metric, uint32_t ms) {
  PidValue value = Number(id, english, metric);
  value.timeStamp = ms;
  return value;
}

PidValue Mph(double mph, uint32_t ms) { return Value("SAE.VSS", mph, mph * 1.609344, ms); }
PidValue Rpm(double rpm, uint32_t ms) { return Value("SAE.RPM", rpm, rpm, ms); }

TEST(DynoRulesTest, TireDiameterFromWidthRatioAndRim) {
  EXPECT_EQ(FormatDynoTireDiameter(DynoTireDiameter(225, 45, 17)), "24.972");
  EXPECT_EQ(FormatDynoTireDiameter(DynoTireDiameter(0, 0, 0)), "0.000");
  EXPECT_DOUBLE_EQ(DynoFieldNumber("225abc"), 225.0);
  EXPECT_DOUBLE_EQ(DynoFieldNumber("abc"), 0.0);
  EXPECT_DOUBLE_EQ(DynoFieldNumber(""), 0.0);
}

TEST(DynoRulesTest, FinalDriveRatioFromACruise) {
  struct Case {
    double mph1, mph2, rpm1, rpm2;
    bool qualifies;
  };
  const Case cases[] = {
      {40, 40, 1980, 2020, true},
      {40, 41, 1980, 2020, false},  // speed not steady
      {14, 14, 700, 700, false},    // below 15 mph
      {40, 40, 1900, 2100, false},  // 200 rpm apart: not below 5 % of 2000
      {15, 15, 1000, 1000, true},
  };
  for (const Case& c : cases) {
    double ratio = 1.5;
    EXPECT_EQ(FinalDriveRatioFromCruise(Mph(c.mph1, 1), Mph(c.mph2, 2), c.rpm1, c.rpm2, 26.0, ratio), c.qualifies)
        << c.mph1 << " " << c.mph2 << " " << c.rpm1 << " " << c.rpm2;
    if (!c.qualifies) EXPECT_EQ(ratio, 1.5);
  }
  double ratio = 0;
  ASSERT_TRUE(FinalDriveRatioFromCruise(Mph(40, 1), Mph(40, 2), 1980, 2020, 26.0, ratio));
  EXPECT_EQ(FormatDynoTireDiameter(ratio), "3.869");
}

TEST(DynoRulesTest, ChecksInOrderWithTheirMessages) {
  DynoCheckInputs ready;
  ready.tireDiameter = 24.972;
  ready.finalDriveRatio = 3.0;
  ready.vehicleMassPounds = 3000;
  ready.connected = true;
  ready.hasVehicleSpeed = true;
  ready.hasEngineSpeed = true;
  EXPECT_EQ(CheckBeginDynoPull(ready), DynoRefusal::None);
  EXPECT_EQ(CheckFinalDriveCalculation(ready), DynoRefusal::None);

  // Everything wrong: only the first check speaks.
  DynoCheckInputs nothing;
  nothing.loggingActive = true;
  EXPECT_EQ(CheckBeginDynoPull(nothing), DynoRefusal::TireSpecs);
  EXPECT_EQ(CheckFinalDriveCalculation(nothing), DynoRefusal::TireSpecs);
  EXPECT_STREQ(DynoRefusalMessage(DynoRefusal::TireSpecs), "You must fill in the tire specs!");

  // Each step of the begin checks, breaking one thing after another.
  DynoCheckInputs in = ready;
  in.hasVehicleSpeed = false;
  EXPECT_EQ(CheckBeginDynoPull(in), DynoRefusal::NoVehicleSpeed);
  in.loggingActive = true;
  EXPECT_EQ(CheckBeginDynoPull(in), DynoRefusal::LoggingActive);
  in.connected = false;
  EXPECT_EQ(CheckBeginDynoPull(in), DynoRefusal::NotConnected);
  in.vehicleMassPounds = -1;
  EXPECT_EQ(CheckBeginDynoPull(in), DynoRefusal::VehicleMass);
  in.finalDriveRatio = 0;
  EXPECT_EQ(CheckBeginDynoPull(in), DynoRefusal::FinalDriveRatio);
  in.tireDiameter = NAN;
  EXPECT_EQ(CheckBeginDynoPull(in), DynoRefusal::TireSpecs);

  // The final drive needs no ratio or mass, but engine speed.
  in = ready;
  in.finalDriveRatio = 0;
  in.vehicleMassPounds = 0;
  in.hasEngineSpeed = false;
  EXPECT_EQ(CheckFinalDriveCalculation(in), DynoRefusal::NoEngineSpeed);
  EXPECT_EQ(CheckDynoFigures(in), DynoRefusal::FinalDriveRatio);
  EXPECT_STREQ(DynoRefusalMessage(DynoRefusal::NoEngineSpeed),
               "The engine RPM parameter is not supported!\nPlease validate the parameters.");
}

TEST(DynoRulesTest, MassAcrossUnitSwitches) {
  DynoMassField mass;
  // Typed in kilograms: used as whole pounds; English shows them.
  mass.SetTyped("1500", true);
  EXPECT_DOUBLE_EQ(mass.Pounds("1500", true), 3307.0);
  EXPECT_EQ(mass.Switch("1500", false), "3307");
  EXPECT_EQ(mass.Switch("3307", true), "1500");

  // Typed in pounds: back and forth keeps the typed text, and the pull
  // uses the typed pounds while the field shows their conversion.
  mass.SetTyped("3301", false);
  EXPECT_EQ(mass.Switch("3301", true), "1497");
  EXPECT_DOUBLE_EQ(mass.Pounds("1497", true), 3301.0);
  EXPECT_EQ(mass.Switch("1497", false), "3301");

  // Edited after a switch: the edit is the new typed mass.
  EXPECT_EQ(mass.Switch("3301", true), "1497");
  EXPECT_DOUBLE_EQ(mass.Pounds("1400", true), 3086.0);
  EXPECT_EQ(mass.Switch("1400", false), "3086");
}

TEST(DynoRulesTest, PullRecordsRisingRunUntilSpeedFalls) {
  DynoMeasurement measuring;
  EXPECT_EQ(measuring.OnPidValue(Mph(20, 100), kDynoLoggingMode), DynoMeasurement::Outcome::Ignored);
  measuring.StartPull();
  using Outcome = DynoMeasurement::Outcome;
  EXPECT_EQ(measuring.OnPidValue(Mph(0, 100), kDynoLoggingMode), Outcome::Ignored);   // standing still
  EXPECT_EQ(measuring.OnPidValue(Mph(10, 0), kDynoLoggingMode), Outcome::Ignored);    // no time stamp
  EXPECT_EQ(measuring.OnPidValue(Mph(10, 200), 1), Outcome::Ignored);                 // other logging
  EXPECT_EQ(measuring.OnPidValue(Rpm(900, 200), kDynoLoggingMode), Outcome::Ignored);
  EXPECT_EQ(measuring.OnPidValue(Mph(10, 200), kDynoLoggingMode), Outcome::Recorded);
  EXPECT_EQ(measuring.OnPidValue(Mph(11, 200), kDynoLoggingMode), Outcome::Ignored);  // same ms
  EXPECT_EQ(measuring.OnPidValue(Mph(11, 150), kDynoLoggingMode), Outcome::Ignored);  // earlier
  PidValue lower = Mph(60, 300);
  lower.uniqueId = "sae.vss";
  EXPECT_EQ(measuring.OnPidValue(lower, kDynoLoggingMode), Outcome::Recorded);
  EXPECT_EQ(measuring.OnPidValue(Mph(55, 400), kDynoLoggingMode), Outcome::Recorded);  // 5 below: not yet
  EXPECT_EQ(measuring.OnPidValue(Mph(54.9, 500), kDynoLoggingMode), Outcome::PullOver);
  EXPECT_EQ(measuring.GetSamples().GetCount(), 4u);
  measuring.Stop();
  EXPECT_EQ(measuring.OnPidValue(Mph(50, 600), kDynoLoggingMode), Outcome::Ignored);
  measuring.StartPull();
  EXPECT_EQ(measuring.GetSamples().GetCount(), 0u);
}

TEST(DynoRulesTest, FinalDriveWatchesTheLastTwoReadings) {
  DynoMeasurement measuring;
  measuring.StartFinalDrive(26.0);
  using Outcome = DynoMeasurement::Outcome;
  EXPECT_EQ(measuring.OnPidValue(Mph(40, 100), kDynoLoggingMode), Outcome::Recorded);
  EXPECT_EQ(measuring.OnPidValue(Rpm(1980, 110), kDynoLoggingMode), Outcome::Recorded);
  EXPECT_EQ(measuring.OnPidValue(Mph(41, 200), kDynoLoggingMode), Outcome::Recorded);
  EXPECT_EQ(measuring.OnPidValue(Rpm(2020, 210), kDynoLoggingMode), Outcome::Recorded);  // 40 then 41
  EXPECT_EQ(measuring.OnPidValue(Mph(41, 300), kDynoLoggingMode), Outcome::RatioReady);  // 41, 41
  EXPECT_NEAR(measuring.GetRatio(), 26.0 * 2000 / (41 * 336.0), 1e-12);
  EXPECT_EQ(measuring.OnPidValue(Rpm(2500, 310), kDynoLoggingMode), Outcome::Recorded);  // 2020, 2500
  EXPECT_EQ(measuring.OnPidValue(Value("SAE.MAF", 1, 1, 320), kDynoLoggingMode), Outcome::Ignored);
}

}  // namespace
