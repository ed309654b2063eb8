// Error reports: compile errors, warnings and failed runs give one formatted
// last error naming the script and line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "ScriptTestSet.h"

using ::testing::HasSubstr;
using ::testing::MatchesRegex;

namespace {

// Drives the engine into compile errors, warnings, failed runs and misuse, and checks the
// context's last error after each kind. The two tables feed parameterized tests: compile cases
// also check the source line and column, and run cases also check that the same context can run
// another script. The single tests below them cover what does not fit a table, such as calls made
// in the wrong order or with objects that were never created. The last error belongs to the
// context, so within a test the order of the calls matters.
struct CompileCase {
  const char* what;
  const char* source;
  int32_t firstLine;
  const char* errorPattern;  // the whole last error
  const char* sourceLine;
  int32_t column;
};

const CompileCase kCompileErrors[] = {
    {"syntax error on line 3", "var a = 1;\nvar b = 2;\nvar = 3;\n", 1,
     "4711\\(3\\) : ERROR [0-9]+: missing variable name", "var = 3;", 4},
    {"lines counted from the first line", "var c = ;\n", 10, "4711\\(10\\) : ERROR [0-9]+: .+",
     "var c = ;", 8},
    {"a warning then an error keeps the error", "function f() { return\n 1; }\nvar = 3;\n", 1,
     "4711\\(3\\) : ERROR [0-9]+: .+", "var = 3;", 4},
    {"unterminated string", "var s = 'abc;\n", 1, "4711\\(1\\) : ERROR [0-9]+: .+", nullptr, 0},
};

class CompileErrorTest : public ::testing::TestWithParam<CompileCase> {};

TEST_P(CompileErrorTest, ReportsNameLineAndPosition) {
  const CompileCase& c = GetParam();
  ScriptTestSet set;
  YScript script;
  EXPECT_FALSE(script.Compile(set.context, set.globals, c.source, "4711", c.firstLine));
  EXPECT_FALSE(script.IsCompiled());
  // MatchesRegex must match the whole text, so anything extra around the one expected message
  // fails the case.
  EXPECT_THAT(set.context.GetLastError().c_str(), MatchesRegex(c.errorPattern));
  if (c.sourceLine) {
    EXPECT_STREQ(c.sourceLine, set.context.GetErrorSourceLine().c_str());
    EXPECT_EQ(c.column, set.context.GetErrorColumn());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CompileErrorTest, ::testing::ValuesIn(kCompileErrors), CaseNamer());

TEST(CompileWarningTest, GoodCompileKeepsItsWarningAndRuns) {
  ScriptTestSet set;
  YScript script;
  ASSERT_TRUE(script.Compile(set.context, set.globals,
                             "function f() { return\n 1; }\nProbe.Record(f());\n", "w1", 1));
  EXPECT_THAT(set.context.GetLastError().c_str(), MatchesRegex("w1\\(2\\) : WARNING [0-9]+: .+"));
  YScriptObject scope;
  ASSERT_TRUE(scope.CreateScope(set.context, set.globals));
  ASSERT_TRUE(script.Run(set.context, scope));
  // The warning was still there after the compile; a successful run clears it.
  EXPECT_EQ("", std::string(set.context.GetLastError().c_str()));
  // For the same reason f returns undefined and not 1.
  EXPECT_THAT(set.globals.records, ::testing::ElementsAre("undefined"));
}

TEST(CompileWarningTest, NextCompileStartsWithoutTheOldError) {
  ScriptTestSet set;
  YScript bad, good;
  // Both scripts share one context, so this failure leaves an error that the next compile has to
  // clear.
  EXPECT_FALSE(bad.Compile(set.context, set.globals, "var = ;", "bad", 1));
  ASSERT_TRUE(good.Compile(set.context, set.globals, "var ok = 1;", "good", 1));
  EXPECT_STREQ("", set.context.GetLastError().c_str());
}

struct RunCase {
  const char* what;
  const char* source;
  const char* errorPattern;
};

// Uncaught error objects are exceptions; other thrown values are errors.
const RunCase kRunErrors[] = {
    {"property of null", "var a = 1;\nnull.foo;\n", "run\\(2\\) : EXCEPTION [0-9]+: TypeError: .+"},
    {"undefined name", "missing();",
     "run\\(1\\) : EXCEPTION [0-9]+: ReferenceError: missing is not defined"},
    {"thrown error object", "\n\nthrow new Error('bad value');",
     "run\\(3\\) : EXCEPTION [0-9]+: Error: bad value"},
    {"thrown text", "throw 'abc';", ".*\\([0-9]+\\) : ERROR [0-9]+: uncaught exception: abc"},
    // Wide frames reach the stack limit in few calls, well inside the time-out
    // even on a loaded machine.
    {"runaway recursion",
     "function f(a, b, c, d, e, g, h, i, j, k, l, m, n, o, p, q) {\n"
     "  return f(a, b, c, d, e, g, h, i, j, k, l, m, n, o, p, q) + a + b + c + d + e + g + h + i + j + k + l + m + n + o + p + q;\n"
     "}\nf(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);",
     "run\\([0-9]+\\) : EXCEPTION [0-9]+: InternalError: too much recursion"},
};

class RunErrorTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(RunErrorTest, ReportsTheFailure) {
  const RunCase& c = GetParam();
  ScriptTestSet set;
  EXPECT_FALSE(set.Run(c.source, "run"));
  // The name "run" given above is what most patterns expect before the line number. The thrown
  // text case leaves name and line open, because a plain value carries no position as an Error
  // object does.
  EXPECT_THAT(set.context.GetLastError().c_str(), MatchesRegex(c.errorPattern));
  // The context stays usable.
  EXPECT_TRUE(set.Run("Probe.Record('after');"));
  // The successful second run must also have cleared the first run's error.
  EXPECT_STREQ("", set.context.GetLastError().c_str());
}

INSTANTIATE_TEST_SUITE_P(Cases, RunErrorTest, ::testing::ValuesIn(kRunErrors), CaseNamer());

TEST(RunErrorTest, NativeThatFailsStopsTheRunUncaught) {
  ScriptTestSet set;
  // Probe.Fail returns false without setting an exception, so there is nothing for the catch block
  // to catch. Neither it nor the statement after it may run, which is why the records stay empty.
  EXPECT_FALSE(
      set.Run("try { Probe.Fail(); } catch (e) { Probe.Record('caught'); }\n"
              "Probe.Record('went on');"));
  EXPECT_TRUE(set.globals.records.empty());
}

TEST(MisuseTest, OperationsOnMissingObjectsFailWithATextNotACrash) {
  ScriptTestSet set;
  YScript script;
  YScriptObject scope;
  // CreateGlobal is never called on this one, so it stands for globals that do not exist yet.
  YScriptObject notGlobals;

  // Script and scope are both unusable here; the missing compile is the one reported.
  EXPECT_FALSE(script.Run(set.context, scope));
  EXPECT_THAT(set.context.GetLastError().c_str(), HasSubstr("not compiled"));

  ASSERT_TRUE(script.Compile(set.context, set.globals, "1;", "s", 1));
  // Now the script is compiled, which leaves the scope as the only thing missing.
  EXPECT_FALSE(script.Run(set.context, scope));
  EXPECT_THAT(set.context.GetLastError().c_str(), HasSubstr("scope object is not created"));

  EXPECT_FALSE(scope.CreateScope(set.context, notGlobals));
  EXPECT_THAT(set.context.GetLastError().c_str(), HasSubstr("globals are not created"));

  // Release takes the script back to its uncompiled state. The scope is created next, so that the
  // run can fail for that reason alone.
  script.Release(set.context);
  EXPECT_FALSE(script.IsCompiled());
  ASSERT_TRUE(scope.CreateScope(set.context, set.globals));
  EXPECT_FALSE(script.Run(set.context, scope));
  EXPECT_THAT(set.context.GetLastError().c_str(), HasSubstr("not compiled"));

  EXPECT_FALSE(set.context.CallFunction(scope, nullptr));
  EXPECT_THAT(set.context.GetLastError().c_str(), HasSubstr("No function name"));
  EXPECT_FALSE(script.CallFunction(set.context, scope, nullptr));

  YScriptContext unbound;
  // Creating a context without a runtime fails, but the object can still be asked for its last
  // error after the compile below.
  EXPECT_FALSE(unbound.Create(nullptr, 4096));
  EXPECT_FALSE(script.Compile(unbound, set.globals, "1;", "s", 1));
  EXPECT_THAT(unbound.GetLastError().c_str(), HasSubstr("context is not created"));
}

TEST(MisuseTest, RunAfterItsGlobalsAreGoneFailsWithoutTouchingThem) {
  ScriptTestSet set;
  YScript script;
  YScriptObject scope;
  auto globals = std::make_unique<ProbeGlobals>();
  // A second globals object in the set's own context, held by pointer so that the test can destroy
  // it before the script and the scope.
  ASSERT_TRUE(globals->CreateGlobal(set.context, true, true));
  ASSERT_TRUE(script.Compile(set.context, *globals, "Probe.Record('x');", "s", 1));
  ASSERT_TRUE(scope.CreateScope(set.context, *globals));
  // The script and the scope outlive the globals they were made with; the run has to notice that
  // and fail.
  globals.reset();
  EXPECT_FALSE(script.Run(set.context, scope));
}

TEST(MisuseTest, ScriptOfOneSetDoesNotRunInAScopeOfTheOther) {
  ScriptTestSet set;
  ProbeGlobals other;
  // Both globals live in the same context and runtime, so only the difference between the globals
  // can cause the refusal.
  ASSERT_TRUE(other.CreateGlobal(set.context, true, true));
  YScript script;
  YScriptObject scope;
  ASSERT_TRUE(script.Compile(set.context, set.globals, "Probe.Record('x');", "s", 1));
  ASSERT_TRUE(scope.CreateScope(set.context, other));
  EXPECT_FALSE(script.Run(set.context, scope));
  EXPECT_THAT(set.context.GetLastError().c_str(), HasSubstr("another script set"));
  // Both record lists are checked, because a wrongly allowed run could reach the Probe of either
  // one.
  EXPECT_TRUE(set.globals.records.empty());
  EXPECT_TRUE(other.records.empty());
}

}  // namespace
