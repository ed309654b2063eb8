// The example script PIDs through the engine's test run of a script PID, with
// a stub host that answers the PID values a script asks for.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/config/ExamplePidScripts.h"
#include "engine/ObdiiHostCallbacks.h"
#include "engine/ObdiiPidScript.h"
#include "engine/ObdiiStandardScriptSets.h"
#include "engine/api/ObdiiInternalAPI.h"

namespace {

// The host's side: PID values by unique id; an id listed in `unknown`
// answers without a value (null in the script).
struct StubHost {
  std::map<std::string, double> english;
  std::map<std::string, double> metric;
  std::vector<std::string> unknown;
};

// OnQuery is a plain function without a pointer to the test, so its data has to be reachable
// globally. The object lives across tests.
StubHost& Host() {
  static StubHost host;
  return host;
}

// Query 2 is answered from the English values and query 3 from the metric ones. Returning 1 with
// kind 0 means answered without a value, while returning 0 means not answered at all. The unknown
// list is searched first, so it wins over a number stored for the same id.
int32_t OnQuery(uint32_t query, const char* uniqueId, int32_t, uint32_t* kind, int32_t*, double* number, YString*) {
  const std::string id = uniqueId;
  for (const std::string& unknown : Host().unknown) {
    if (unknown == id) {
      *kind = 0;
      return 1;
    }
  }
  const std::map<std::string, double>& values = query == 2 ? Host().english : Host().metric;
  const auto found = values.find(id);
  // The line above picks the metric map for every query but 2, so queries other than 2 and 3 have
  // to be turned away here.
  if ((query != 2 && query != 3) || found == values.end()) return 0;
  *kind = OBDII_QUERY_VALUE_NUMBER;
  *number = found->second;
  return 1;
}

class ExampleScripts : public testing::Test {
 protected:
  void SetUp() override {
    // Drops the values an earlier test left in the shared host, which would otherwise answer
    // queries this test expects to go unanswered.
    Host() = StubHost();
    api_.GetContext().SetScriptSetFactory(&scripts_);
    ASSERT_EQ(OBDII_STATUS_SUCCESS, api_.Initialize("EN"));
    // The cast removes the signature, so the compiler can't check OnQuery against the arguments
    // the engine passes. A change to the callback's parameters must be made on both sides.
    api_.SetHostCallback(OBDII_HOST_PID_VALUE_QUERY, reinterpret_cast<ObdiiHostFunction>(&OnQuery));
  }

  // The facade's test run; its text holds both values, or two texts.
  bool Run(const PidScriptDefinition& definition) {
    // Callers print this text when a run fails, so it must not still hold the result of an earlier
    // run.
    errorText_ = "";
    if (api_.ParameterTestPidScript(definition, errorText_) != OBDII_STATUS_SUCCESS) return false;
    char english[64] = "";
    char metric[64] = "";
    // Each value is read up to the next white space, at most 63 characters plus the terminator. A
    // blank in the format matches any white space, line breaks included. Unless both values are
    // found, the run counts as failed and results_ keeps its old content.
    if (std::sscanf(errorText_.c_str(), "PidValue.English = %63s PidValue.Metric = %63s", english, metric) != 2) {
      return false;
    }
    results_ = {english, metric};
    return true;
  }

  // The PIDs the script's GetRequiredPids names.
  std::vector<std::string> Required(const PidScriptDefinition& definition) {
    // The facade's run hands back only text, so a script object of its own is built here to get at
    // the id list.
    ObdiiPidScript pid(&api_.GetContext(), definition);
    YString ignored;
    // The list is read after this run; the text the run produces is not needed.
    pid.TestScript(ignored);
    std::vector<std::string> required;
    for (uint32_t i = 0; i < pid.GetRequiredPids().GetCount(); ++i)
      required.push_back(pid.GetRequiredPids().GetAt(i).c_str());
    return required;
  }

  // Index 0 is the English result and 1 the metric one. Text that isn't a number, such as N/A,
  // would give 0, so tests for it compare results_ directly.
  double Value(size_t i) const { return std::strtod(results_.at(i).c_str(), nullptr); }

  // Declared before api_ and therefore destroyed after it, because the API's context is given a
  // pointer to this object.
  ObdiiStandardScriptSets scripts_;
  ObdiiInternalAPI api_;
  YString errorText_;
  std::vector<std::string> results_;
};

TEST_F(ExampleScripts, FuelFlowRateFromAirFlowAndLambda) {
  Host().metric["SAE.MAF"] = 10;
  Host().english["SAE.LAMBDA"] = 1;
  ASSERT_TRUE(Run(GetFuelFlowRateScript("Vexdral"))) << errorText_.c_str();
  // Both results are one flow in two units: 3.415 litres divided by 3.785 litres per US gallon
  // gives 0.902.
  EXPECT_NEAR(0.902, Value(0), 0.0005);
  EXPECT_NEAR(3.415, Value(1), 0.0005);
  // The comparison is ordered, so it also fixes the sequence in which the ids are reported.
  EXPECT_EQ((std::vector<std::string>{"SAE.LAMBDA", "SAE.MAF"}), Required(GetFuelFlowRateScript("Vexdral")));
}

TEST_F(ExampleScripts, FuelFlowRateWithoutLambdaUsesTheGasolineRatio) {
  Host().metric["SAE.MAF"] = 10;
  Host().unknown = {"SAE.LAMBDA"};
  ASSERT_TRUE(Run(GetFuelFlowRateScript("Vexdral"))) << errorText_.c_str();
  // The same 3.415 as with a lambda of 1, so a lambda without a value counts as 1.
  EXPECT_NEAR(3.415, Value(1), 0.0005);
}

TEST_F(ExampleScripts, FuelFlowRateFollowsARichMixture) {
  Host().metric["SAE.MAF"] = 10;
  Host().english["SAE.LAMBDA"] = 0.5;
  ASSERT_TRUE(Run(GetFuelFlowRateScript("Vexdral"))) << errorText_.c_str();
  // Half the lambda means twice the fuel for the same air: 3.4153 / 0.5 = 6.831.
  EXPECT_NEAR(6.831, Value(1), 0.0005);
}

TEST_F(ExampleScripts, FuelEconomyDividesSpeedByFuelFlow) {
  Host().metric["SAE.MAF"] = 10;
  Host().english["SAE.LAMBDA"] = 1;
  Host().english["SAE.VSS"] = 60;
  Host().metric["SAE.VSS"] = 96.56;
  ASSERT_TRUE(Run(GetFuelEconomyScript("Vexdral"))) << errorText_.c_str();
  // Each unit system divides its own speed by its own flow: 60 / 0.90223 is about 66.5 mi/gal, and
  // 96.56 / 3.41530 about 28.27 km/l.
  EXPECT_NEAR(60 / 0.90223, Value(0), 0.01);
  EXPECT_NEAR(96.56 / 3.41530, Value(1), 0.01);
  EXPECT_EQ((std::vector<std::string>{"SAE.LAMBDA", "SAE.MAF", "SAE.VSS"}),
            Required(GetFuelEconomyScript("Vexdral")));
}

TEST_F(ExampleScripts, FuelEconomyWithoutFuelFlowIsNotAvailable) {
  // No air flow means no fuel flow, so there is nothing to divide the speed by. The run itself
  // still succeeds, because N/A is read like any other word.
  Host().metric["SAE.MAF"] = 0;
  Host().english["SAE.VSS"] = 60;
  Host().metric["SAE.VSS"] = 96.56;
  Host().unknown = {"SAE.LAMBDA"};
  ASSERT_TRUE(Run(GetFuelEconomyScript("Vexdral"))) << errorText_.c_str();
  EXPECT_EQ((std::vector<std::string>{"N/A", "N/A"}), results_);
}

TEST_F(ExampleScripts, BoostIsManifoldAboveBarometricPressure) {
  // Only English values are supplied, yet both results are expected. The difference is 40.8 -
  // 29.92 = 10.88, and 5.333 PSI / 14.504 gives the 0.368 BAR.
  Host().english["SAE.MAP"] = 40.8;
  Host().english["SAE.BARO"] = 29.92;
  ASSERT_TRUE(Run(GetBoostPressureScript("Vexdral"))) << errorText_.c_str();
  EXPECT_NEAR(5.333, Value(0), 0.0005);
  EXPECT_NEAR(0.368, Value(1), 0.0005);
  EXPECT_EQ((std::vector<std::string>{"SAE.MAP", "SAE.BARO"}), Required(GetBoostPressureScript("Vexdral")));
}

TEST(ExampleScriptDefinitions, CarryTheirNamesUnitsAndPrecisions) {
  struct Case {
    PidScriptDefinition definition;
    const char* id;
    const char* name;
    const char* category;
    const char* english;
    const char* metric;
    int32_t precision;
  };
  const Case cases[] = {
      {GetFuelFlowRateScript("P"), "SCRIPT.FUEL_FR", "Fuel Flow Rate", "Fuel", "gal./hr", "l/hr", 3},
      {GetFuelEconomyScript("P"), "SCRIPT.FUEL_ECONOMY", "Instantaneous Fuel Economy", "Fuel", "mi/gal", "km/l", 1},
      {GetBoostPressureScript("P"), "SCRIPT.BOOST", "Boost Pressure", "Airflow", "PSI", "BAR", 2},
  };
  for (const Case& c : cases) {
    // Adds the script's id to a failure message, since the checks below are the same for every
    // case.
    SCOPED_TRACE(c.id);
    EXPECT_STREQ(c.id, c.definition.uniqueId);
    EXPECT_STREQ(c.name, c.definition.name);
    EXPECT_STREQ(c.category, c.definition.category);
    EXPECT_STREQ("P", c.definition.manufacturer);
    EXPECT_STREQ(c.english, c.definition.englishUnits);
    EXPECT_STREQ(c.metric, c.definition.metricUnits);
    EXPECT_EQ(1, c.definition.priority);
    EXPECT_EQ(c.precision, c.definition.englishPrecision);
    EXPECT_EQ(c.precision, c.definition.metricPrecision);
    EXPECT_EQ(1, c.definition.executionOrder);
  }
  // Position 0 means the script text has to begin with this line; finding it further down would
  // fail.
  EXPECT_EQ(0,
            std::string(GetBoostPressureScript("P").script).find("// Script for scaling -15 to +20 PSI Boost Gauge\n"));
}

}  // namespace
