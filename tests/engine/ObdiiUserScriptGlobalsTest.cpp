// What script PIDs see: every member of `Obdii`, `Obdii.PidValue` and
// `Obdii.PidState` run as snippets against a stub host, with their results
// and exact error texts.
#include "engine/ObdiiUserScriptGlobals.h"

#include <gmock/gmock.h>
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

// One script run with its expected outcome, carried out by UserScriptObjects::Check. The error
// text is compared on success as well, because a successful run reports the values it set there.
struct SnippetCase {
  const char* what;
  const char* script;
  ObdiiStatus status;
  // The run's error text, exactly; null when not checked (a native that
  // fails ends the run without an engine report).
  const char* errorText;
  // A debug line of the level, exactly; null when none is expected.
  uint32_t level;
  // When this is null, the level beside it has no meaning.
  const char* printed;
  // Runs as the script editor's test run (host values that cannot be had
  // read as 0).
  bool testing;
};

// Check gives each row a new PID, so no data value carries over from one row to the next.
// Assigning ScriptApiVersion is ignored without an error, while assigning CurrentFrame ends the
// run. Where only one unit is set, the status names the missing one. Where both are set with
// different kinds, the later one decides: 'On' followed by 2.5 makes the value a number, and
// English then reads 0.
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
  // The query number that the stub host records for a call. The same numbers are the keys of the
  // stubbed answers in SetUp.
  uint32_t query;
};
// Kept apart from the functions in kIdFunctions because these accept a second argument and have
// separate error texts for too few arguments, too many and wrong types.
const FrameFunction kFrameFunctions[] = {
    {"GetPidValueEnglish", 2}, {"GetPidValueMetric", 3}, {"GetPidTimeStamp", 10}};

// The six functions that take exactly one unique id.
struct IdFunction {
  const char* name;
  uint32_t query;
};
// The query numbers 4 to 9 are also the values that SetUp answers for the id A. The list
// 4,5,6,7,8,9 expected in kObdiiCases thus shows that no two of these functions are mixed up.
const IdFunction kIdFunctions[] = {{"GetPidMinValueEnglish", 4}, {"GetPidMinValueMetric", 5},
                                   {"GetPidMaxValueEnglish", 6}, {"GetPidMaxValueMetric", 7},
                                   {"GetPidAverageValueEnglish", 8}, {"GetPidAverageValueMetric", 9}};

// Names match without regard to case, and a name holds one value whatever its kind: setting x to 7
// and then X to a string leaves only the string. Strings and numbers are accepted and a boolean is
// refused. An unknown name reads as null, which is why the joined result is null:false.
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

// Scripts that try to change what other scripts of the set compute.
struct HostileCase {
  const char* what;
  // The test appends a plain assignment of both values to this, so an attempt that is quietly
  // ignored still ends as an ordinary run.
  const char* script;
};
// The attempts go after the standard objects, the global object, the member functions of Obdii and
// the state that regular expressions leave behind. Their marks, such as 9999, 'evil', 42 and
// 'secret', do not occur in kVictimValue, so one that leaks through changes the comparison.
const HostileCase kHostileCases[] = {
    {"Math.round replaced", "Math.round = function () { return 9999; };"},
    {"Math deleted", "delete globalThis.Math; delete Math;"},
    {"Math assigned through the globals", "globalThis.Math = { round: function () { return 9999; } };"},
    {"Math redefined on the globals",
     "Object.defineProperty(globalThis, 'Math', { value: { round: function () { return 9999; } } });"},
    {"a global var Math", "var Math = { round: function () { return 9999; } };"},
    {"a property of Math redefined", "Object.defineProperty(Math, 'max', { value: function () { return 9999; } });"},
    {"a standard prototype given a new prototype", "Object.setPrototypeOf(Array.prototype, { x: 'evil' });"},
    {"Array.prototype polluted", "Array.prototype.x = 'evil'; Array.prototype.join = function () { return 'evil'; };"},
    {"Object.prototype polluted",
     "Object.prototype.x = 'evil'; Object.prototype.toString = function () { return 'evil'; };"},
    {"String.prototype method replaced", "String.prototype.toUpperCase = function () { return 'evil'; };"},
    {"JSON.stringify replaced", "JSON.stringify = function () { return 'evil'; };"},
    {"Object.keys replaced", "Object.keys = function () { return ['evil']; };"},
    {"the array iterator replaced",
     "Object.getPrototypeOf([][Symbol.iterator]()).next = function () { return { done: true }; };"},
    {"the arrays' iterator replaced", "Array.prototype[Symbol.iterator] = function* () {};"},
    {"the globals closed to new names", "Object.preventExtensions(globalThis);"},
    {"the globals frozen", "Object.freeze(globalThis);"},
    {"a name of the globals made permanent",
     "Object.defineProperty(globalThis, 'planted', { value: 42, configurable: true });"
     " Object.defineProperty(globalThis, 'planted', { configurable: false });"},
    {"the globals given a prototype", "Object.setPrototypeOf(globalThis, { planted: 42 });"},
    {"the globals' __proto__ assigned", "globalThis.__proto__ = { planted: 42 };"},
    {"a member function's call replaced",
     "Object.defineProperty(Obdii.GetPidValueEnglish, 'call', { value: () => 4242 });"},
    {"a member function given a property", "Obdii.ConsolePrint.planted = 1;"},
    {"a member function given a prototype", "Object.setPrototypeOf(Obdii.ConsolePrint, { planted: 2 });"},
    {"a regular expression's match left behind", "/(secret)/.exec('xx secret xx');"},
    {"the regular expressions' input set", "RegExp.input = 'secret';"},
};

// What the victim computes with the standard objects, and what that gives.
const char kVictimScript[] =
    "var n = 0; for (var e of [1, 2]) n += e;\n"
    "implicitName = 1;\n"
    "var v = [Math.round(2.6), Math.max(1, 2), JSON.stringify({ a: 1 }), [3, 1, 2].sort().join(''), n,\n"
    "         typeof Math, String({}), 'ab'.toUpperCase(), typeof [].x, typeof ({}).x, Object.keys({ b: 1 }),\n"
    "         implicitName, typeof planted, Obdii.GetPidValueEnglish.call(null, 'SAE.RPM'),\n"
    "         typeof Obdii.ConsolePrint.planted, Object.getPrototypeOf(Obdii.ConsolePrint) === Function.prototype,\n"
    "         '<' + RegExp.input + RegExp.$1 + '>'];\n"
    "Obdii.PidValue.Metric = Math.round(2.6); Obdii.PidValue.English = v.join('|');";
// The fields follow the array in the script. The fifth is the for-of sum 1 + 2 = 3, which needs a
// working array iterator, and implicitName gives 1 only if the globals still accept new names.
// 1500 is the stubbed SAE.RPM fetched through the function's call method. The last field is <>
// because neither an input nor a match of a regular expression may be left over.
const char kVictimValue[] =
    "3|2|{\"a\":1}|123|3|object|[object Object]|AB|undefined|undefined|b|1|undefined|1500|undefined|true|<>";

// Runs scripts as PIDs of the fixture's shared context, with host queries answered by a stub. Run
// compiles and runs one script in pid_ and keeps it for later calls, while MakePid and RunPid
// serve tests that need several PIDs alive at once.
class UserScriptObjects : public ScriptSetsTest {
 protected:
  void SetUp() override {
    ScriptSetsTest::SetUp();
    // Answers are keyed by query number and unique id, and hold the value's kind, an integer, a
    // number and a text. The kind tells which of the three counts.
    StubHost::Answers()[{2, "SAE.RPM"}] = {OBDII_QUERY_VALUE_NUMBER, 0, 1500, ""};
    StubHost::Answers()[{3, "SAE.VSS"}] = {OBDII_QUERY_VALUE_INTEGER, 88, 0, ""};
    StubHost::Answers()[{2, "SAE.FUELSYS"}] = {OBDII_QUERY_VALUE_TEXT, 0, 0, "Closed loop"};
    // An answer whose kind is 0 carries no value. It is a different case from SAE.NONE, which has
    // no entry at all, yet scripts read null for both.
    StubHost::Answers()[{2, "SAE.EMPTY"}] = {0, 0, 0, ""};
    // Query 1 asks for the current frame and names no PID, hence the empty id.
    StubHost::Answers()[{1, ""}] = {OBDII_QUERY_VALUE_INTEGER, 41, 0, ""};
    // Queries 4 to 9 answer with their own number, so a result tells which query produced it.
    for (uint32_t query = 4; query <= 9; ++query) {
      StubHost::Answers()[{query, "A"}] = {OBDII_QUERY_VALUE_NUMBER, 0, static_cast<double>(query), ""};
    }
  }

  // Runs the script as a script PID named SCRIPT.TEST.
  ObdiiStatus Run(const std::string& script, bool testing, YString& errorText) {
    PidScriptDefinition definition;
    definition.uniqueId = "SCRIPT.TEST";
    definition.script = script.c_str();
    // Replacing the PID drops the data values of the one before, so two calls of Run share none.
    // Tests of values that persist must run pid_ again instead.
    pid_.reset(new ObdiiPidScript(&context_, definition));
    // The test run takes the script uncompiled, so it returns before the compile step below.
    if (testing) return pid_->TestScript(errorText);
    // RunPublicScript is handed the compiled script, so compiling has to succeed first. A compile
    // failure is returned with its own status and text.
    const ObdiiStatus status = pid_->CompileScript(errorText);
    if (status != OBDII_STATUS_SUCCESS) return status;
    return pid_->RunPublicScript(pid_->GetCompiledScript(), errorText, nullptr);
  }

  // Clears the captured lines first, so that a line printed by an earlier row cannot satisfy this
  // one. The status is compared in each case, the error text and the printed line only where the
  // row gives them.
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

  // A compiled script PID of its own.
  std::unique_ptr<ObdiiPidScript> MakePid(const char* uniqueId, const char* script) {
    // The caller owns the PID, which uses the fixture's context but leaves pid_ alone.
    PidScriptDefinition definition;
    definition.uniqueId = uniqueId;
    definition.script = script;
    std::unique_ptr<ObdiiPidScript> pid(new ObdiiPidScript(&context_, definition));
    YString errorText;
    // A fatal ASSERT works only in functions that return void, so a compile failure is recorded
    // here and the PID is returned all the same.
    EXPECT_EQ(OBDII_STATUS_SUCCESS, pid->CompileScript(errorText)) << errorText.c_str();
    return pid;
  }

  // Runs a PID that has been compiled already, so repeated calls act on the same data values.
  static ObdiiStatus RunPid(ObdiiPidScript& pid, YString& errorText) {
    return pid.RunPublicScript(pid.GetCompiledScript(), errorText, nullptr);
  }

  // The PID of the latest Run, kept so that tests can run it again or inspect its data values.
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
  // Looks through the whole trace output, so other lines may stand beside this one.
  EXPECT_NE(TraceLines().end(), std::find(TraceLines().begin(), TraceLines().end(), "Script Output: t1"));
}

TEST_F(UserScriptObjects, FrameFunctionsPassTheFrameAndCheckTheirArguments) {
  for (const FrameFunction& f : kFrameFunctions) {
    const std::string name = f.name;
    SCOPED_TRACE(name);
    const std::string call = "Obdii." + name;
    // Drops earlier queries, since the comparison below expects exactly the three made by this
    // script.
    StubHost::Queries().clear();
    YString errorText;
    ASSERT_EQ(OBDII_STATUS_SUCCESS,
              Run(call + "('X'); " + call + "('Y', 3); " + call + "('Z', -2);" SET("1"), false, errorText));
    // An omitted frame reaches the host as -1, a given 3 is passed on, and -2 is raised to 0. That
    // keeps a negative frame from a script apart from the -1 of an omitted one.
    EXPECT_EQ((std::vector<HostQuery>{{f.query, "X", -1}, {f.query, "Y", 3}, {f.query, "Z", 0}}),
              StubHost::Queries());
    const std::string prefix = "Script Error: Obdii." + name;
    // Arguments are not converted: the string '1' is refused as a frame just as 1.5 is. Too few
    // and too many arguments have messages of their own.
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
    // These functions take no frame, and the host sees 0 in its place, not the -1 of an omitted
    // frame.
    EXPECT_EQ((std::vector<HostQuery>{{f.query, "A", 0}}), StubHost::Queries());
    // No argument, one too many and a wrong type share a single message.
    for (const char* arguments : {"()", "('A', 'B')", "(1)"}) {
      Lines().clear();
      EXPECT_EQ(OBDII_STATUS_SCRIPT_EXECUTE_ERROR, Run(call + arguments + ";" SET("1"), false, errorText));
      EXPECT_TRUE(PrintedAt(1, message)) << arguments;
    }
  }
}

TEST_F(UserScriptObjects, CurrentFrameWithoutAnAnswerFailsExceptWhileTesting) {
  // Takes back the answer that SetUp gave for the current frame, so the host has none.
  StubHost::Answers().erase({1, ""});
  YString errorText;
  EXPECT_EQ(OBDII_STATUS_SCRIPT_EXECUTE_ERROR, Run(SET("Obdii.CurrentFrame"), false, errorText));
  // The same script succeeds in a test run, where the missing frame reads as 0.
  EXPECT_EQ(OBDII_STATUS_SUCCESS, Run("function GetRequiredPids() {}" SET("Obdii.CurrentFrame"), true, errorText));
  EXPECT_STREQ(GOT("0"), errorText);
}

// The first run finds no count and stores 1. Later runs of the same PID add one, giving 2 and 3,
// and clearing the data values makes the count start at 1 again.
TEST_F(UserScriptObjects, DataValuesPersistAcrossRunsOfOnePid) {
  YString errorText;
  ASSERT_EQ(OBDII_STATUS_SUCCESS,
            Run("var n = Obdii.PidState.IsDataValueSet('count') ? Obdii.PidState.GetDataValue('count') + 1 : 1;\n"
                "Obdii.PidState.SetDataValue('count', n);" SET("n"),
                false, errorText));
  // These runs go to pid_ directly, because Run would build a new PID and lose the count.
  for (const char* expected : {GOT("2"), GOT("3")}) {
    ASSERT_EQ(OBDII_STATUS_SUCCESS, pid_->RunPublicScript(pid_->GetCompiledScript(), errorText, nullptr));
    EXPECT_STREQ(expected, errorText);
  }
  pid_->ClearDataValues();
  ASSERT_EQ(OBDII_STATUS_SUCCESS, pid_->RunPublicScript(pid_->GetCompiledScript(), errorText, nullptr));
  EXPECT_STREQ(GOT("1"), errorText);
}

// Reading a member that is not offered gives undefined and no error, so typeof can check the
// presence and the absence of names in one run.
TEST_F(UserScriptObjects, OnlyTheListedObjectsAreVisible) {
  YString errorText;
  ASSERT_EQ(OBDII_STATUS_SUCCESS,
            Run(SET("[typeof Obdii.RawValue, typeof Obdii.ThisPid, typeof Obdii.PidState, typeof require, "
                    "typeof Obdii.PidState.GetDataValue].join()"),
                false, errorText));
  EXPECT_STREQ(GOT_TEXT("undefined,undefined,object,undefined,function"), errorText);
}

TEST_F(UserScriptObjects, NoScriptChangesTheStandardObjectsOfAnother) {
  for (const HostileCase& c : kHostileCases) {
    SCOPED_TRACE(c.what);
    // Each case on script sets of its own.
    context_.ShutdownScriptEngine();
    ASSERT_EQ(OBDII_STATUS_SUCCESS, context_.InitializeScriptEngine());
    // The victim is compiled before the hostile script runs, and both belong to the same context,
    // so the two could only affect each other through what their runs share.
    std::unique_ptr<ObdiiPidScript> victim = MakePid("SCRIPT.VICTIM", kVictimScript);
    std::unique_ptr<ObdiiPidScript> hostile = MakePid("SCRIPT.HOSTILE", (std::string(c.script) + SET("1")).c_str());
    YString errorText;
    // Whether the attempt throws or fails quietly, it changes nothing.
    RunPid(*hostile, errorText);
    // A second run meets whatever the first one left behind, which matters for attempts that close
    // the globals or make a name permanent.
    RunPid(*hostile, errorText);
    EXPECT_EQ(OBDII_STATUS_SUCCESS, RunPid(*victim, errorText)) << errorText.c_str();
    // English is assigned last and is a string, so the victim's result is a text.
    EXPECT_STREQ(kVictimValue, victim->GetPidValue().englishText);
    // The metric number from Math.round(2.6) is kept beside the English text, and a replaced round
    // would show here as well.
    EXPECT_EQ(3, victim->GetPidValue().metricValue);
  }
}

// Protecting the standard objects must not get in the way of ordinary scripts. With prototypes
// that were simply frozen, assigning an inherited name such as toString to a script's own object
// would throw in strict mode, which is why the first script asks for strict mode.
TEST_F(UserScriptObjects, ScriptsStillGiveTheirOwnObjectsStandardNames) {
  YString errorText;
  ASSERT_EQ(OBDII_STATUS_SUCCESS,
            Run("'use strict';\n"
                "var o = {}; o.toString = function () { return 'mine'; }; o.constructor = 'c';\n"
                "function E(m) { this.message = m; } E.prototype = Object.create(Error.prototype);\n"
                "E.prototype.name = 'E'; E.prototype.constructor = E;\n"
                "var e = new E('m'); var f = function () {}; f.toString = function () { return 'f'; };\n" SET(
                    "[String(o), o.constructor, e.name, e.message, String(e), String(f), String({})].join()"),
                false, errorText));
  EXPECT_STREQ(GOT_TEXT("mine,c,E,m,E: m,f,[object Object]"), errorText);
  // A run may declare or assign the standard names for itself.
  ASSERT_EQ(OBDII_STATUS_SUCCESS,
            Run("var escape = 2; parseInt = function () { return 7; }; function isNaN() { return 1; }" SET(
                    "escape + parseInt('1') + isNaN()"),
                false, errorText));
  // The sum is 2 + 7 + 1, one part from each of the three names the run replaced.
  EXPECT_STREQ(GOT("10"), errorText);
  // Has to follow the run above: it shows that the names replaced there are the standard ones
  // again in the next run.
  ASSERT_EQ(OBDII_STATUS_SUCCESS,
            Run(SET("[typeof escape, parseInt('1'), isNaN(1)].join()"), false, errorText));
  EXPECT_STREQ(GOT_TEXT("function,1,false"), errorText);
  // The standard objects themselves keep what they had.
  EXPECT_EQ(OBDII_STATUS_SCRIPT_EXECUTE_ERROR,
            Run("Object.prototype.toString = function () { return 'evil'; };" SET("1"), false, errorText));
  // Only this part of the report is checked, so the text around it may differ.
  EXPECT_THAT(errorText.c_str(), ::testing::HasSubstr("The standard objects of scripts cannot be changed."));
}

// A refused value ends the run with a script error, while the values accepted before it stay. For
// the counts below to hold, the budget must fit one run's eight strings but not those of two runs.
TEST_F(UserScriptObjects, DataValuesHaveABudget) {
  const uint64_t budget = ObdiiPidScript::kDataValueBytes;
  const std::string refusal =
      "Script Error: Obdii.PidState.SetDataValue() cannot keep more than " + std::to_string(budget) +
      " bytes of data values for PID SCRIPT.TEST!";
  // Eight strings of 100 kB under new names at every run: the second run
  // passes the budget and fails with a script error; what is kept stays
  // within the budget however often it runs.
  YString errorText;
  // The run number is stored before the strings, so even a run that fails moves it on and the next
  // one uses new names. With repeated names the strings would replace each other and the total
  // would stop growing.
  const std::string flood =
      "var run = Obdii.PidState.IsDataValueSet('run') ? Obdii.PidState.GetDataValue('run') + 1 : 0;\n"
      "Obdii.PidState.SetDataValue('run', run);\n"
      "for (var i = 0; i < 8; i++) Obdii.PidState.SetDataValue('k' + run + '_' + i, 'x'.repeat(100000));\n" SET(
          "run");
  ASSERT_EQ(OBDII_STATUS_SUCCESS, Run(flood, false, errorText));
  const uint64_t afterOne = pid_->GetDataValueBytes();
  // Eight strings of 100000 characters make 800000 bytes, and the names and the entries themselves
  // count on top.
  EXPECT_GT(afterOne, 800000u);
  // Repeated failures must not let the total creep upwards, so the limit is checked after each of
  // the 20 runs.
  for (int run = 0; run < 20; ++run) {
    Lines().clear();
    EXPECT_EQ(OBDII_STATUS_SCRIPT_EXECUTE_ERROR, RunPid(*pid_, errorText));
    EXPECT_EQ(refusal, errorText.c_str());
    EXPECT_TRUE(PrintedAt(1, refusal));
    EXPECT_LE(pid_->GetDataValueBytes(), budget);
  }
  // One value larger than the whole budget is refused, and nothing of it kept.
  pid_->ClearDataValues();
  EXPECT_EQ(0u, pid_->GetDataValueBytes());
  // The text alone is as long as the budget, and the three characters of its name already take the
  // entry past it.
  EXPECT_FALSE(pid_->SetDataValueString("big", std::string(budget, 'x').c_str()));
  EXPECT_FALSE(pid_->IsDataValueSet("big"));
  EXPECT_EQ(0u, pid_->GetDataValueBytes());
}

TEST_F(UserScriptObjects, ReplacingADataValueFreesItsCount) {
  YString errorText;
  // 600 kB under one name at every run: each run replaces the last.
  ASSERT_EQ(OBDII_STATUS_SUCCESS,
            Run("Obdii.PidState.SetDataValue('v', 'x'.repeat(600000));" SET("1"), false, errorText));
  // The total after one run is the mark for the repeats. If replacing a value did not give back
  // its old count, each repeat would add another 600000 bytes.
  const uint64_t held = pid_->GetDataValueBytes();
  for (int run = 0; run < 5; ++run) {
    ASSERT_EQ(OBDII_STATUS_SUCCESS, RunPid(*pid_, errorText)) << errorText.c_str();
    EXPECT_EQ(held, pid_->GetDataValueBytes());
  }
  // A name that changes kind frees its old count too; so does clearing.
  EXPECT_TRUE(pid_->SetDataValueUint32("V", 7));
  // An entry counts a fixed cost, its name and its value: here one byte for the name and four for
  // the integer.
  EXPECT_EQ(ObdiiPidScript::kDataEntryBytes + 1 + sizeof(uint32_t), pid_->GetDataValueBytes());
  EXPECT_TRUE(pid_->SetDataValueFloat64("v", 0.5));
  // The change from integer to double replaces four value bytes by eight; if the old value still
  // counted, the total would be higher.
  EXPECT_EQ(ObdiiPidScript::kDataEntryBytes + 1 + sizeof(double), pid_->GetDataValueBytes());
  pid_->ClearDataValues();
  EXPECT_EQ(0u, pid_->GetDataValueBytes());
}

}  // namespace
