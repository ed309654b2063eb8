// Script PIDs: construction from a definition, compile, run, required-PID
// discovery, the test run and the persistent data values.
#include "engine/ObdiiPidScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptPidTestBase.h"

namespace {

// Fills the text fields with distinct strings and the numeric ones with 2, 3, 4 and 5, so a getter
// that returns a neighbouring field's value fails its check. Only the script differs between
// tests.
PidScriptDefinition Definition(const char* script) {
  PidScriptDefinition definition;
  definition.uniqueId = "SCRIPT.TEST";
  definition.name = "Test";
  definition.category = "Fuel";
  definition.manufacturer = "Maker";
  definition.englishUnits = "mi";
  definition.metricUnits = "km";
  definition.priority = 2;
  definition.englishPrecision = 3;
  definition.metricPrecision = 4;
  definition.executionOrder = 5;
  definition.script = script;
  return definition;
}

// Running the top level sets both values but only defines GetRequiredPids(); the required ids are
// registered when that function is called.
const char kSetsBoth[] =
    "function GetRequiredPids() { Obdii.AddRequiredPid('SAE.RPM'); Obdii.AddRequiredPid('SAE.VSS'); }\n"
    "Obdii.PidValue.English = 1; Obdii.PidValue.Metric = 2;\n";

using ObdiiPidScriptTest = ScriptSetsTest;

TEST_F(ObdiiPidScriptTest, TakesItsIdentityAndSettingsFromTheDefinition) {
  ObdiiPidScript pid(&context_, Definition(kSetsBoth));
  EXPECT_STREQ("SCRIPT.TEST", pid.GetUniqueId());
  EXPECT_STREQ("Test", pid.GetName());
  EXPECT_STREQ("Fuel", pid.GetCategory());
  EXPECT_STREQ("Maker", pid.GetManufacturer());
  EXPECT_STREQ("mi", pid.GetEnglishUnits());
  EXPECT_STREQ("km", pid.GetMetricUnits());
  EXPECT_EQ(2, pid.GetPriority());
  EXPECT_EQ(3, pid.GetEnglishPrecision());
  EXPECT_EQ(4, pid.GetMetricPrecision());
  // The expected id equals 0x10000000 plus the definition's execution order, 5.
  EXPECT_EQ(0x10000005, pid.GetParameterId());
  EXPECT_EQ(OBDII_PARAMETER_TYPE_SCRIPT, pid.GetParameterType());
  EXPECT_TRUE(pid.IsSupported());
  // Construction does not compile: there is no compiled script until CompileScript() succeeds.
  EXPECT_EQ(nullptr, pid.GetCompiledScript());
}

TEST_F(ObdiiPidScriptTest, AnEmptyScriptIsRefused) {
  ObdiiPidScript pid(&context_, Definition(""));
  YString errorText;
  EXPECT_EQ(OBDII_STATUS_SCRIPT_EMPTY, pid.CompileScript(errorText));
  EXPECT_STREQ("Error: script is empty!", errorText);
  EXPECT_TRUE(PrintedAt(3, "ObdiiPidScript::CompileScript() Script is empty!"));
  // Cleared so that the next check cannot pass on the text CompileScript() left behind.
  errorText = "";
  EXPECT_EQ(OBDII_STATUS_SCRIPT_EMPTY, pid.TestScript(errorText));
  EXPECT_STREQ("Error: script is empty!", errorText);
  // Nothing was compiled, so this path returns the same status as the others but with its own
  // text.
  EXPECT_EQ(OBDII_STATUS_SCRIPT_EMPTY, pid.RunPublicScript(nullptr, errorText, nullptr));
  EXPECT_STREQ("Script is NULL", errorText);
  EXPECT_EQ(OBDII_STATUS_SCRIPT_EMPTY, pid.FindRequiredPids(nullptr));
}

TEST_F(ObdiiPidScriptTest, ASyntaxErrorGivesTheEnginesReport) {
  ObdiiPidScript pid(&context_, Definition("var a = 1;\nvar b = 2;\nvar c = ;\n"));
  YString errorText;
  EXPECT_EQ(OBDII_STATUS_SCRIPT_COMPILE_ERROR, pid.CompileScript(errorText));
  EXPECT_EQ(0, std::string(errorText).rfind("SCRIPT.TEST(3) : ERROR ", 0)) << errorText.c_str();
  EXPECT_TRUE(PrintedAt(3, std::string("ObdiiPidScript::CompileScript() Script Error = ") + errorText.c_str()));
  EXPECT_EQ(nullptr, pid.GetCompiledScript());
}

TEST_F(ObdiiPidScriptTest, ATestRunReportsBothValuesAndFindsTheRequiredPids) {
  ObdiiPidScript pid(&context_, Definition(kSetsBoth));
  YString errorText;
  // No CompileScript() call comes first: TestScript() works from the definition alone. On success
  // the error text carries the report of both values, so callers must judge by the status and not
  // by whether the text is empty.
  EXPECT_EQ(OBDII_STATUS_SUCCESS, pid.TestScript(errorText));
  EXPECT_STREQ("PidValue.English = 1\nPidValue.Metric = 2", errorText);
  ASSERT_EQ(2u, pid.GetRequiredPids().GetCount());
  EXPECT_STREQ("SAE.RPM", pid.GetRequiredPids().GetAt(0));
  EXPECT_STREQ("SAE.VSS", pid.GetRequiredPids().GetAt(1));
  EXPECT_FALSE(pid.IsTesting());
  EXPECT_STREQ("SCRIPT.TEST", pid.GetPidValue().uniqueId);
  EXPECT_EQ(PID_VALUE_TYPE_NUMBER, pid.GetPidValue().valueType);
}

// The same gap is judged differently by the two calls: a test run still succeeds and appends a
// warning to its report, while a direct search returns an execute error and leaves the list empty.
TEST_F(ObdiiPidScriptTest, WithoutGetRequiredPidsTheTestWarnsAndTheSearchFails) {
  ObdiiPidScript pid(&context_, Definition("Obdii.PidValue.English = 1; Obdii.PidValue.Metric = 2;"));
  YString errorText;
  EXPECT_EQ(OBDII_STATUS_SUCCESS, pid.TestScript(errorText));
  EXPECT_STREQ(
      "PidValue.English = 1\nPidValue.Metric = 2\n\nWARNING: Failed to find required PIDs for this script! Are you "
      "implementing the GetRequiredPids() function?",
      errorText);
  EXPECT_EQ(OBDII_STATUS_SCRIPT_EXECUTE_ERROR, pid.FindRequiredPids(nullptr));
  EXPECT_TRUE(PrintedAt(1, "User script SCRIPT.TEST does not implement the GetRequiredPids() function!"));
  EXPECT_EQ(0u, pid.GetRequiredPids().GetCount());
}

TEST_F(ObdiiPidScriptTest, TheSearchWithoutScopeRunsTheScriptFirst) {
  ObdiiPidScript pid(&context_, Definition(kSetsBoth));
  YString errorText;
  ASSERT_EQ(OBDII_STATUS_SUCCESS, pid.CompileScript(errorText));
  // The null argument means no scope from an earlier run. GetRequiredPids() exists only once the
  // top level has run, so the search has to run the script before it can call the function.
  EXPECT_EQ(OBDII_STATUS_SUCCESS, pid.FindRequiredPids(nullptr));
  EXPECT_EQ(2u, pid.GetRequiredPids().GetCount());
  // A second search starts from an empty list.
  EXPECT_EQ(OBDII_STATUS_SUCCESS, pid.FindRequiredPids(nullptr));
  // Still 2; a search that appended to the earlier result would give 4.
  EXPECT_EQ(2u, pid.GetRequiredPids().GetCount());
}

TEST_F(ObdiiPidScriptTest, AScriptThatRunsTooLongIsStopped) {
  // The loop never ends by itself, so this test returns only because the run is cut off at its
  // time limit.
  ObdiiPidScript pid(&context_, Definition("while (true) {}"));
  YString errorText;
  EXPECT_EQ(OBDII_STATUS_SCRIPT_EXECUTE_ERROR, pid.TestScript(errorText));
  EXPECT_EQ(0, std::string(errorText).rfind(
                   "SCRIPT.TEST : Script timed out. Execution did not complete within the timeout period.", 0))
      << errorText.c_str();
}

TEST_F(ObdiiPidScriptTest, AScanRunsTheScript) {
  ObdiiPidScript pid(&context_, Definition(kSetsBoth));
  YString errorText;
  // The script is compiled before the scan; the search for required PIDs is not needed for it to
  // succeed.
  ASSERT_EQ(OBDII_STATUS_SUCCESS, pid.CompileScript(errorText));
  EXPECT_EQ(OBDII_STATUS_SUCCESS, pid.Scan(false, 0));
  EXPECT_EQ(1.0, pid.GetPidValue().englishValue);
  EXPECT_EQ(2.0, pid.GetPidValue().metricValue);
  EXPECT_EQ(OBDII_STATUS_SUCCESS, pid.DefaultPreScan());
  EXPECT_EQ(OBDII_STATUS_SUCCESS, pid.DefaultPostScan());
  EXPECT_EQ(OBDII_STATUS_SUCCESS, pid.DefaultPrimaryValidate());
}

// A scan runs a script PID in every frame: a failure is said in one line
// that names the PID and the reason, until the script succeeds; failing
// again says it once more. Nothing else is said meanwhile (a native that
// refuses its call stops the run, and its error is the reason).
TEST_F(ObdiiPidScriptTest, AFailingScanIsSaidOnceUntilTheScriptSucceeds) {
  // Each failure is a piece of script spliced into the failing branch, and line is the exact
  // message expected for it. The empty one throws nothing: it just leaves the English value unset
  // while Metric is still assigned.
  const struct {
    const char* what;
    const char* failure;
    const char* line;
  } cases[] = {
      {"a thrown error", "throw new Error('boom');",
       "PID SCRIPT.TEST (Test): User script failed: SCRIPT.TEST(1) : EXCEPTION 0: Error: boom"},
      {"a native refusing its call", "Obdii.GetPidValueEnglish();",
       "PID SCRIPT.TEST (Test): User script failed: Script Error: Obdii.GetPidValueEnglish() needs at least one "
       "parameter!"},
      {"a value left unset", "",
       "PID SCRIPT.TEST (Test): User script error: Script did not set PID English value!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The data value 'fail' is the switch: while it is set the script runs the failure, otherwise
    // it sets English to 1. One compiled script can thus fail and recover without being rebuilt,
    // which keeps the PID's memory of what it has already said.
    const std::string script = std::string("if (Obdii.PidState.IsDataValueSet('fail')) {") + c.failure +
                               "} else { Obdii.PidValue.English = 1; } Obdii.PidValue.Metric = 2;";
    ObdiiPidScript pid(&context_, Definition(script.c_str()));
    YString errorText;
    ASSERT_EQ(OBDII_STATUS_SUCCESS, pid.CompileScript(errorText));
    // Drops what was captured up to here, so that only lines from the scans are counted.
    Lines().clear();
    // The switch is set once and persists in the PID across all the runs. Every single scan must
    // return the expected outcome, even those that print nothing.
    const auto scan = [&pid](bool fail, int runs) {
      if (fail) {
        pid.SetDataValueUint32("fail", 1);
      } else {
        pid.ClearDataValues();
      }
      for (int run = 0; run < runs; ++run) EXPECT_EQ(!fail, pid.Scan(false, 0) == OBDII_STATUS_SUCCESS);
    };
    // Collects the captured lines whose level is at or below the error level. It does not clear
    // the capture, so each call returns everything said since the case began.
    const auto said = [] {
      std::vector<std::string> lines;
      for (const CapturedLine& line : Lines())
        if (line.level <= OBDII_DEBUG_ERROR) lines.push_back(line.text);
      return lines;
    };
    // Traced through: 30 failures give one line, 5 successes add none but end the silence, and 30
    // more failures add exactly one, making two.
    scan(true, 30);
    EXPECT_EQ(std::vector<std::string>{c.line}, said());
    scan(false, 5);
    EXPECT_EQ(std::vector<std::string>{c.line}, said());
    scan(true, 30);
    EXPECT_EQ((std::vector<std::string>{c.line, c.line}), said());
  }
}

TEST_F(ObdiiPidScriptTest, ANameHoldsOneKindOfDataValue) {
  ObdiiPidScript pid(&context_, Definition(kSetsBoth));
  pid.SetDataValueUint32("Level", 7);
  // Names match without regard to case, so this replaces the integer 7 stored under "Level"
  // instead of adding a second entry.
  pid.SetDataValueString("LEVEL", "high");
  YString text;
  uint32_t integer = 0;
  double number = 0;
  EXPECT_EQ(OBDII_STATUS_SUCCESS, pid.GetDataValueString("level", text));
  EXPECT_STREQ("high", text);
  // A lookup for the kind that was replaced reports not found; the string is not converted to a
  // number.
  EXPECT_EQ(OBDII_STATUS_NOT_FOUND, pid.GetDataValueUint32("Level", integer));
  pid.SetDataValueFloat64("level", 2.5);
  EXPECT_EQ(OBDII_STATUS_SUCCESS, pid.GetDataValueFloat64("Level", number));
  EXPECT_EQ(2.5, number);
  EXPECT_EQ(OBDII_STATUS_NOT_FOUND, pid.GetDataValueString("Level", text));
  // Setting the same kind again overwrites the value: 2.5 becomes 3.5.
  pid.SetDataValueFloat64("LEVEL", 3.5);
  EXPECT_EQ(OBDII_STATUS_SUCCESS, pid.GetDataValueFloat64("level", number));
  EXPECT_EQ(3.5, number);
  EXPECT_TRUE(pid.IsDataValueSet("Level"));
  pid.ClearDataValues();
  EXPECT_FALSE(pid.IsDataValueSet("Level"));
}

}  // namespace
