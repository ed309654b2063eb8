// What script PIDs see: every member of `Obdii`, `Obdii.PidValue` and
// `Obdii.PidState` run as snippets against a stub host, with their results
// and exact error texts.
#include "engine/ObdiiUserScriptGlobals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ScriptPidTestBase.h"
#include "engine/ObdiiPidScript.h"

namespace {

// Sets the script PID's value: metric 0 first, so that the English value's
// kind decides the value type.
#define SET(expr) "Obdii.PidValue.Metric = 0; Obdii.PidValue.English = " expr ";"
// The run's text when SET gave a number.
#define GOT(number) "PidValue.English = " number "\nPidValue.Metric = 0"
// The run's text when SET gave a string.
#define GOT_TEXT(text) "PidValue.English = " text "\nPidValue.Metric = "

struct SnippetCase {
  const char* what;
  const char* script;
  ObdiiStatus status;
  // The run's error text, exactly; null when not checked (a native that
  // fails ends the run without an engine report).
  const char* errorText;
  // A debug line of the level, exactly; null when none is expected.
  uint32_t level;
  const char* printed;
  // Runs as the script editor's test run (host values that cannot be had
  // read as 0).
  bool testing;
};

const SnippetCase kObdiiCases[] = {
    {"ConsolePrint joins its arguments", "Obdii.ConsolePrint('a', 1, true, null);" SET("1"), OBDII_STATUS_SUCCESS,
     GOT("1"), 1, "Script Output: a1truenull", false},
    {"ConsolePrint needs an argument", "Obdii.ConsolePrint();" SET("1"), OBDII_STATUS_SCRIPT_EXECUTE_ERROR, nullptr, 1,
     "Script Error: Obdii.ConsolePrint() needs at least one parameter!", false},
    {"DebugPrint prints at level 3", "Obdii.DebugPrint('x', 2.5);" SET("1"), OBDII_STATUS_SUCCESS, GOT("1"), 3,
     "Script Output: x2.5", false},
    {"DebugPrint needs an argument", "Obdii.DebugPrint();" SET("1"), OBDII_STATUS_SCRIPT_EXECUTE_ERROR, nullptr, 0,
     nullptr, false},
    {"TracePrint needs an argument", "Obdii.TracePrint();" SET("1"), OBDII_STATUS_SCRIPT_EXECUTE_ERROR, nullptr, 0,
     nullptr, false},
    {"BreakPoint does nothing", "Obdii.BreakPoint();" SET("2"), OBDII_STATUS_SUCCESS, GOT("2"), 0, nullptr, false},
    {"GetCurrentTime is 0 without a scan", SET("Obdii.GetCurrentTime()"), OBDII_STATUS_SUCCESS, GOT("0"), 0, nullptr,
     false},
    {"GetCurrentTime takes no arguments", SET("Obdii.GetCurrentTime(1)"), OBDII_STATUS_SCRIPT_EXECUTE_ERROR, nullptr, 1,
     "Script Error: Obdii.GetCurrentTime() does not take any parameters!", false},
    {"A number answer", SET("Obdii.GetPidValueEnglish('SAE.RPM')"), OBDII_STATUS_SUCCESS, GOT("1500"), 0, nullptr,
     false},
    {"An integer answer", SET("Obdii.GetPidValueMetric('SAE.VSS')"), OBDII_STATUS_SUCCESS, GOT("88"), 0, nullptr,
     false},
    {"A text answer", SET("Obdii.GetPidValueEnglish('SAE.FUELSYS')"), OBDII_STATUS_SUCCESS, GOT_TEXT("Closed loop"), 0,
     nullptr, false},
    {"An answer without a value is null", SET("String(Obdii.GetPidValueEnglish('SAE.EMPTY'))"), OBDII_STATUS_SUCCESS,
     GOT_TEXT("null"), 0, nullptr, false},
    {"No answer is null", SET("String(Obdii.GetPidValueEnglish('SAE.NONE'))"), OBDII_STATUS_SUCCESS, GOT_TEXT("null"),
     0, nullptr, false},
    {"No answer is 0 while testing",
     "function GetRequiredPids() {}" SET("String(Obdii.GetPidValueEnglish('SAE.NONE'))"), OBDII_STATUS_SUCCESS,
     GOT_TEXT("0"), 0, nullptr, true},
    {"Min, max and average of both units",
     SET("[Obdii.GetPidMinValueEnglish('A'), Obdii.GetPidMinValueMetric('A'), Obdii.GetPidMaxValueEnglish('A'), "
         "Obdii.GetPidMaxValueMetric('A'), Obdii.GetPidAverageValueEnglish('A'), "
         "Obdii.GetPidAverageValueMetric('A')].join()"),
     OBDII_STATUS_SUCCESS, GOT_TEXT("4,5,6,7,8,9"), 0, nullptr, false},
    {"AddRequiredPid needs one string", "Obdii.AddRequiredPid(1);" SET("1"), OBDII_STATUS_SCRIPT_EXECUTE_ERROR, nullptr,
     1, "Script Error: Obdii.AddRequiredPid() needs one string parameter!", false},
    {"AddRequiredPid needs exactly one", "Obdii.AddRequiredPid('A', 'B');" SET("1"), OBDII_STATUS_SCRIPT_EXECUTE_ERROR,
     nullptr, 1, "Script Error: Obdii.AddRequiredPid() needs one string parameter!", false},
    {"ScriptApiVersion is 3 and read-only", "Obdii.ScriptApiVersion = 7;" SET("Obdii.ScriptApiVersion"),
     OBDII_STATUS_SUCCESS, GOT("3"), 0, nullptr, false},
    {"CurrentFrame asks the host", SET("Obdii.CurrentFrame"), OBDII_STATUS_SUCCESS, GOT("41"), 0, nullptr, false},
    {"CurrentFrame cannot be assigned", "Obdii.CurrentFrame = 1;" SET("1"), OBDII_STATUS_SCRIPT_EXECUTE_ERROR, nullptr,
     1, "ERROR: (Obdii) Invalid property id: 2", false},
    {"Setting only English", "Obdii.PidValue.English = 1;", OBDII_STATUS_METRIC_VALUE_NOT_SET,
     "User script error: Script did not set PID Metric value!", 1,
     "User script error: Script did not set PID Metric value!", false},
    {"Setting only Metric", "Obdii.PidValue.Metric = 1;", OBDII_STATUS_ENGLISH_VALUE_NOT_SET,
     "User script error: Script did not set PID English value!", 1,
     "User script error: Script did not set PID English value!", false},
    {"Text values use the text form", "Obdii.PidValue.English = 'On'; Obdii.PidValue.Metric = 'An';",
     OBDII_STATUS_SUCCESS, "PidValue.English = On\nPidValue.Metric = An", 0, nullptr, false},
    {"The later assignment decides the value type", "Obdii.PidValue.English = 'On'; Obdii.PidValue.Metric = 2.5;",
     OBDII_STATUS_SUCCESS, "PidValue.English = 0\nPidValue.Metric = 2.5", 0, nullptr, false},
    {"PidValue reads back what was set", "Obdii.PidValue.Metric = 0; Obdii.PidValue.English = 1.25;" SET(
                                             "Obdii.PidValue.English * 2"),
     OBDII_STATUS_SUCCESS, GOT("2.5"), 0, nullptr, false},
    {"PidValue.TimeStamp reads back", "Obdii.PidValue.TimeStamp = 1234;" SET("Obdii.PidValue.TimeStamp"),
     OBDII_STATUS_SUCCESS, GOT("1234"), 0, nullptr, false},
    {"A time stamp that is no number reads as 0", "Obdii.PidValue.TimeStamp = NaN;" SET("Obdii.PidValue.TimeStamp"),
     OBDII_STATUS_SUCCESS, GOT("0"), 0, nullptr, false},
    {"A value that is neither number nor string", "Obdii.PidValue.English = {};", OBDII_STATUS_SCRIPT_EXECUTE_ERROR,
     nullptr, 0, nullptr, false},
    {"A thrown error", "throw new Error('boom');", OBDII_STATUS_SCRIPT_EXECUTE_ERROR,
     "SCRIPT.TEST(1) : EXCEPTION 0: Error: boom", 1, "User script failed: SCRIPT.TEST(1) : EXCEPTION 0: Error: boom",
     false},
};

// The three functions that take a unique id and an optional frame, with the
// host query each makes.
struct FrameFunction {
  const char* name;
  uint32_t query;
};
const FrameFunction kFrameFunctions[] = {
    {"GetPidValueEnglish", 2}, {"GetPidValueMetric", 3}, {"GetPidTimeStamp", 10}};

// The six functions that take exactly one unique id.
struct IdFunction {
  const char* name;
  uint32_t query;
};
const IdFunction kIdFunctions[] = {{"GetPidMinValueEnglish", 4}, {"GetPidMinValueMetric", 5},
                                   {"GetPidMaxValueEnglish", 6}, {"GetPidMaxValueMetric", 7},
                                   {"GetPidAverageValueEnglish", 8}, {"GetPidAverageValueMetric", 9}};

const SnippetCase kPidStateCases[] = {
    {"A number stays a number", "Obdii.PidState.SetDataValue('n', 1.5);" SET("Obdii.PidState.GetDataValue('N')"),
     OBDII_STATUS_SUCCESS, GOT("1.5"), 0, nullptr, false},
    {"An integer stays an integer", "Obdii.PidState.SetDataValue('i', 7);" SET("Obdii.PidState.GetDataValue('i') / 2"),
     OBDII_STATUS_SUCCESS, GOT("3.5"), 0, nullptr, false},
    {"A negative integer reads back unchanged",
     "Obdii.PidState.SetDataValue('i', -3);" SET("Obdii.PidState.GetDataValue('i')"), OBDII_STATUS_SUCCESS, GOT("-3"),
     0, nullptr, false},
    {"A text stays a text", "Obdii.PidState.SetDataValue('t', 'abc');" SET("Obdii.PidState.GetDataValue('T')"),
     OBDII_STATUS_SUCCESS, GOT_TEXT("abc"), 0, nullptr, false},
    {"The last kind set wins",
     "Obdii.PidState.SetDataValue('x', 7); Obdii.PidState.SetDataValue('X', 'seven');" SET(
         "typeof Obdii.PidState.GetDataValue('x')"),
     OBDII_STATUS_SUCCESS, GOT_TEXT("string"), 0, nullptr, false},
    {"An unknown name is null and not set",
     SET("Obdii.PidState.GetDataValue('none') + ':' + Obdii.PidState.IsDataValueSet('none')"), OBDII_STATUS_SUCCESS,
     GOT_TEXT("null:false"), 0, nullptr, false},
    {"IsDataValueSet ignores case",
     "Obdii.PidState.SetDataValue('Name', 1);" SET("String(Obdii.PidState.IsDataValueSet('NAME'))"),
     OBDII_STATUS_SUCCESS, GOT_TEXT("true"), 0, nullptr, false},
    {"GetDataValue needs one string", SET("Obdii.PidState.GetDataValue(1)"), OBDII_STATUS_SCRIPT_EXECUTE_ERROR, nullptr,
     1, "Script Error: Obdii.PidState.GetDataValue() requires exactly one string parameter!", false},
    {"SetDataValue needs two arguments", "Obdii.PidState.SetDataValue('a');" SET("1"),
     OBDII_STATUS_SCRIPT_EXECUTE_ERROR, nullptr, 1,
     "Script Error: Obdii.PidState.SetDataValue() requires exactly two parameters!", false},
    {"SetDataValue needs a string name", "Obdii.PidState.SetDataValue(1, 2);" SET("1"),
     OBDII_STATUS_SCRIPT_EXECUTE_ERROR, nullptr, 1,
     "Script Error: Obdii.PidState.SetDataValue() must take a string for the first parameter!", false},
    {"SetDataValue needs a string or a number", "Obdii.PidState.SetDataValue('a', true);" SET("1"),
     OBDII_STATUS_SCRIPT_EXECUTE_ERROR, nullptr, 1,
     "Script Error: Obdii.PidState.SetDataValue() must take a string or a number for the second parameter!", false},
    {"IsDataValueSet needs one string", SET("Obdii.PidState.IsDataValueSet()"), OBDII_STATUS_SCRIPT_EXECUTE_ERROR,
     nullptr, 1, "Script Error: Obdii.PidState.IsDataValueSet() requires exactly one string parameter!", false},
};

class UserScriptObjects : public ScriptSetsTest {
 protected:
  void SetUp() override {
    ScriptSetsTest::SetUp();
    StubHost::Answers()[{2, "SAE.RPM"}] = {OBDII_QUERY_VALUE_NUMBER, 0, 1500, ""};
    StubHost::Answers()[{3, "SAE.VSS"}] = {OBDII_QUERY_VALUE_INTEGER, 88, 0, ""};
    StubHost::Answers()[{2, "SAE.FUELSYS"}] = {OBDII_QUERY_VALUE_TEXT, 0, 0, "Closed loop"};
    StubHost::Answers()[{2, "SAE.EMPTY"}] = {0, 0, 0, ""};
    StubHost::Answers()[{1, ""}] = {OBDII_QUERY_VALUE_INTEGER, 41, 0, ""};
    for (uint32_t query = 4; query <= 9; ++query) {
      StubHost::Answers()[{query, "A"}] = {OBDII_QUERY_VALUE_NUMBER, 0, static_cast<double>(query), ""};
    }
  }

  // Runs the script as a script PID named SCRIPT.TEST.
  ObdiiStatus Run(const std::string& script, bool testing, YString& errorText) {
    PidScriptDefinition definition;
    definition.uniqueId = "SCRIPT.TEST";
    definition.script = script.c_str();
    pid_.reset(new ObdiiPidScript(&context_, definition));
    if (testing) return pid_->TestScript(errorText);
    const ObdiiStatus status = pid_->CompileScript(errorText);
    if (status != OBDII_STATUS_SUCCESS) return status;
    return pid_->RunPublicScript(pid_->GetCompiledScript(), errorText, nullptr);
  }

  void Check(const SnippetCase& c) {
    SCOPED_TRACE(c.what);
    Lines().clear();
    YString errorText;
    EXPECT_EQ(c.status, Run(c.script, c.testing, errorText));
    if (c.errorText) {
      EXPECT_STREQ(c.errorText, errorText);
    }
    if (c.printed) {
      EXPECT_TRUE(PrintedAt(c.level, c.printed)) << c.printed;
    }
  }

  std::unique_ptr<ObdiiPidScript> pid_;
};

TEST_F(UserScriptObjects, ObdiiMembers) {
  for (const SnippetCase& c : kObdiiCases) Check(c);
}

TEST_F(UserScriptObjects, PidStateMembers) {
  for (const SnippetCase& c : kPidStateCases) Check(c);
}

TEST_F(UserScriptObjects, TracePrintWritesTheTraceOutput) {
  YString errorText;
  ASSERT_EQ(OBDII_STATUS_SUCCESS, Run("Obdii.TracePrint('t', 1);" SET("1"), false, errorText));
  EXPECT_NE(TraceLines().end(), std::find(TraceLines().begin(), TraceLines().end(), "Script Output: t1"));
}

TEST_F(UserScriptObjects, FrameFunctionsPassTheFrameAndCheckTheirArguments) {
  for (const FrameFunction& f : kFrameFunctions) {
    const std::string name = f.name;
    SCOPED_TRACE(name);
    const std::string call = "Obdii." + name;
    StubHost::Queries().clear();
    YString errorText;
    ASSERT_EQ(OBDII_STATUS_SUCCESS,
              Run(call + "('X'); " + call + "('Y', 3); " + call + "('Z', -2);" SET("1"), false, errorText));
    EXPECT_EQ((std::vector<HostQuery>{{f.query, "X", -1}, {f.query, "Y", 3}, {f.query, "Z", 0}}),
              StubHost::Queries());
    const std::string prefix = "Script Error: Obdii." + name;
    const struct {
      std::string arguments;
      std::string message;
    } errors[] = {{"()", prefix + "() needs at least one parameter!"},
                  {"('a', 1, 2)", prefix + "() only takes max two parameters!"},
                  {"(5)", prefix + "() must take a string for the first parameter!"},
                  {"('a', 1.5)", prefix + "() must take an integer for the second parameter!"},
                  {"('a', '1')", prefix + "() must take an integer for the second parameter!"}};
    for (const auto& e : errors) {
      Lines().clear();
      EXPECT_EQ(OBDII_STATUS_SCRIPT_EXECUTE_ERROR, Run(call + e.arguments + ";" SET("1"), false, errorText));
      EXPECT_TRUE(PrintedAt(1, e.message)) << e.message;
    }
  }
}

TEST_F(UserScriptObjects, IdFunctionsTakeExactlyOneString) {
  for (const IdFunction& f : kIdFunctions) {
    const std::string name = f.name;
    SCOPED_TRACE(name);
    const std::string call = "Obdii." + name;
    const std::string message = "Script Error: Obdii." + name + "() needs one string parameter!";
    StubHost::Queries().clear();
    YString errorText;
    ASSERT_EQ(OBDII_STATUS_SUCCESS, Run(call + "('A');" SET("1"), false, errorText));
    EXPECT_EQ((std::vector<HostQuery>{{f.query, "A", 0}}), StubHost::Queries());
    for (const char* arguments : {"()", "('A', 'B')", "(1)"}) {
      Lines().clear();
      EXPECT_EQ(OBDII_STATUS_SCRIPT_EXECUTE_ERROR, Run(call + arguments + ";" SET("1"), false, errorText));
      EXPECT_TRUE(PrintedAt(1, message)) << arguments;
    }
  }
}

TEST_F(UserScriptObjects, CurrentFrameWithoutAnAnswerFailsExceptWhileTesting) {
  StubHost::Answers().erase({1, ""});
  YString errorText;
  EXPECT_EQ(OBDII_STATUS_SCRIPT_EXECUTE_ERROR, Run(SET("Obdii.CurrentFrame"), false, errorText));
  EXPECT_EQ(OBDII_STATUS_SUCCESS, Run("function GetRequiredPids() {}" SET("Obdii.CurrentFrame"), true, errorText));
  EXPECT_STREQ(GOT("0"), errorText);
}

TEST_F(UserScriptObjects, DataValuesPersistAcrossRunsOfOnePid) {
  YString errorText;
  ASSERT_EQ(OBDII_STATUS_SUCCESS,
            Run("var n = Obdii.PidState.IsDataValueSet('count') ? Obdii.PidState.GetDataValue('count') + 1 : 1;\n"
                "Obdii.PidState.SetDataValue('count', n);" SET("n"),
                false, errorText));
  for (const char* expected : {GOT("2"), GOT("3")}) {
    ASSERT_EQ(OBDII_STATUS_SUCCESS, pid_->RunPublicScript(pid_->GetCompiledScript(), errorText, nullptr));
    EXPECT_STREQ(expected, errorText);
  }
  pid_->ClearDataValues();
  ASSERT_EQ(OBDII_STATUS_SUCCESS, pid_->RunPublicScript(pid_->GetCompiledScript(), errorText, nullptr));
  EXPECT_STREQ(GOT("1"), errorText);
}

TEST_F(UserScriptObjects, OnlyTheListedObjectsAreVisible) {
  YString errorText;
  ASSERT_EQ(OBDII_STATUS_SUCCESS,
            Run(SET("[typeof Obdii.RawValue, typeof Obdii.ThisPid, typeof Obdii.PidState, typeof require, "
                    "typeof Obdii.PidState.GetDataValue].join()"),
                false, errorText));
  EXPECT_STREQ(GOT_TEXT("undefined,undefined,object,undefined,function"), errorText);
}

}  // namespace
