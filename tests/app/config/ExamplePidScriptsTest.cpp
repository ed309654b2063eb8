// The example script PIDs run on the script engine with a stub host that
// answers the PID values a script asks for.
#include "app/config/ExamplePidScripts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/script/YScript.h"
#include "engine/script/YScriptContext.h"
#include "engine/script/YScriptObject.h"
#include "engine/script/YScriptRuntime.h"

namespace {

// The host's side: PID values by unique id, and what the script reports.
class StubHostGlobals : public YScriptObject {
 public:
  bool DefineObjects(YScriptContext& context) override;

  std::map<std::string, double> english;
  std::map<std::string, double> metric;
  std::vector<std::string> required;
  std::vector<std::string> results;
};

StubHostGlobals& Host(YScriptCall& call) { return static_cast<StubHostGlobals&>(call.GetOwner()); }

bool Answer(YScriptCall& call, const std::map<std::string, double>& values) {
  const std::string id = YScriptValueToText(call.GetContext(), call.Arg(0)).c_str();
  YScriptValue result = call.Result();
  const auto found = values.find(id);
  if (found == values.end()) {
    result.SetNull();
  } else {
    result.SetNumber(found->second);
  }
  return true;
}

bool English(YScriptCall& call) { return Answer(call, Host(call).english); }
bool Metric(YScriptCall& call) { return Answer(call, Host(call).metric); }

bool Require(YScriptCall& call) {
  Host(call).required.push_back(YScriptValueToText(call.GetContext(), call.Arg(0)).c_str());
  return true;
}

bool Record(YScriptCall& call) {
  for (uint32_t i = 0; i < call.ArgCount(); ++i) {
    Host(call).results.push_back(YScriptValueToText(call.GetContext(), call.Arg(i)).c_str());
  }
  return true;
}

const YScriptFunctionSpec kHostFunctions[] = {{"English", English, 1},
                                              {"Metric", Metric, 1},
                                              {"Require", Require, 1},
                                              {"Record", Record, 2},
                                              {nullptr, nullptr, 0}};
const YScriptClassSpec kHost = {"Host", kHostFunctions, nullptr, nullptr, nullptr, nullptr, nullptr};

bool StubHostGlobals::DefineObjects(YScriptContext& context) { return DefineObject(context, kHost); }

// The part of the engine's "Obdii" object the examples use, over the host.
const char kStubObdii[] =
    "var Obdii = {\n"
    "  AddRequiredPid: function(id) { Host.Require(id); },\n"
    "  GetPidValueEnglish: function(id) { return Host.English(id); },\n"
    "  GetPidValueMetric: function(id) { return Host.Metric(id); },\n"
    "  PidValue: {}\n"
    "};\n";

class ExampleScripts : public testing::Test {
 protected:
  ExampleScripts() {
    runtime_.Create(0x100000);
    context_.Create(&runtime_, 8192);
    host_.CreateGlobal(context_, true, true);
  }

  // Runs the stub, the script, its GetRequiredPids and then reports both
  // values; false on any failure.
  bool Run(const PidScriptDefinition& definition) {
    YScriptObject scope;
    YScript stub, script, report;
    return scope.CreateScope(context_, host_) && stub.Compile(context_, host_, kStubObdii, "stub", 1) &&
           stub.Run(context_, scope) && script.Compile(context_, host_, definition.script, definition.uniqueId, 1) &&
           script.Run(context_, scope) && context_.CallFunction(scope, "GetRequiredPids") &&
           report.Compile(context_, host_, "Host.Record(Obdii.PidValue.English, Obdii.PidValue.Metric);", "report",
                          1) &&
           report.Run(context_, scope);
  }

  double Value(size_t i) const { return std::strtod(host_.results.at(i).c_str(), nullptr); }

  YScriptRuntime runtime_;
  YScriptContext context_;
  StubHostGlobals host_;
};

TEST_F(ExampleScripts, FuelFlowRateFromAirFlowAndLambda) {
  host_.metric["SAE.MAF"] = 10;
  host_.english["SAE.LAMBDA"] = 1;
  ASSERT_TRUE(Run(GetFuelFlowRateScript("Pyrolt J2534"))) << context_.GetLastError().c_str();
  ASSERT_EQ(2u, host_.results.size());
  EXPECT_NEAR(0.902, Value(0), 0.0005);
  EXPECT_NEAR(3.415, Value(1), 0.0005);
  EXPECT_EQ((std::vector<std::string>{"SAE.LAMBDA", "SAE.MAF"}), host_.required);
}

TEST_F(ExampleScripts, FuelFlowRateWithoutLambdaUsesTheGasolineRatio) {
  host_.metric["SAE.MAF"] = 10;
  ASSERT_TRUE(Run(GetFuelFlowRateScript("Pyrolt J2534"))) << context_.GetLastError().c_str();
  EXPECT_NEAR(3.415, Value(1), 0.0005);
}

TEST_F(ExampleScripts, FuelFlowRateFollowsARichMixture) {
  host_.metric["SAE.MAF"] = 10;
  host_.english["SAE.LAMBDA"] = 0.5;
  ASSERT_TRUE(Run(GetFuelFlowRateScript("Pyrolt J2534"))) << context_.GetLastError().c_str();
  EXPECT_NEAR(6.831, Value(1), 0.0005);
}

TEST_F(ExampleScripts, FuelEconomyDividesSpeedByFuelFlow) {
  host_.metric["SAE.MAF"] = 10;
  host_.english["SAE.LAMBDA"] = 1;
  host_.english["SAE.VSS"] = 60;
  host_.metric["SAE.VSS"] = 96.56;
  ASSERT_TRUE(Run(GetFuelEconomyScript("Pyrolt J2534"))) << context_.GetLastError().c_str();
  ASSERT_EQ(2u, host_.results.size());
  EXPECT_NEAR(60 / 0.90223, Value(0), 0.01);
  EXPECT_NEAR(96.56 / 3.41530, Value(1), 0.01);
  EXPECT_EQ((std::vector<std::string>{"SAE.LAMBDA", "SAE.MAF", "SAE.VSS"}), host_.required);
}

TEST_F(ExampleScripts, FuelEconomyWithoutFuelFlowIsNotAvailable) {
  host_.metric["SAE.MAF"] = 0;
  host_.english["SAE.VSS"] = 60;
  host_.metric["SAE.VSS"] = 96.56;
  ASSERT_TRUE(Run(GetFuelEconomyScript("Pyrolt J2534"))) << context_.GetLastError().c_str();
  EXPECT_EQ((std::vector<std::string>{"N/A", "N/A"}), host_.results);
}

TEST_F(ExampleScripts, BoostIsManifoldAboveBarometricPressure) {
  host_.english["SAE.MAP"] = 40.8;
  host_.english["SAE.BARO"] = 29.92;
  ASSERT_TRUE(Run(GetBoostPressureScript("Pyrolt J2534"))) << context_.GetLastError().c_str();
  ASSERT_EQ(2u, host_.results.size());
  EXPECT_NEAR(5.333, Value(0), 0.0005);
  EXPECT_NEAR(0.368, Value(1), 0.0005);
  EXPECT_EQ((std::vector<std::string>{"SAE.MAP", "SAE.BARO"}), host_.required);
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
  EXPECT_EQ(0, std::string(GetBoostPressureScript("P").script).find("// Script for scaling -15 to +20 PSI Boost Gauge\n"));
}

}  // namespace
