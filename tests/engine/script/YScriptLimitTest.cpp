// What keeps scripts in bounds: the one-second time-out and the capped heap
// and run memory. A test of the memory limits holds time still (a virtual
// clock that never moves), so that the time-out cannot end the run first
// however slow the machine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>

#include "ScriptTestSet.h"
#include "foundation/YTime.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
using ::testing::HasSubstr;

namespace {

std::string TimeoutMessage(const char* name) {
  return std::string(name) +
         " : Script timed out. Execution did not complete within the timeout period.";
}

struct TimeoutCase {
  const char* what;
  const char* source;
};

const TimeoutCase kEndless[] = {
    {"endless while", "while (true) {}"},
    {"endless loop inside try", "try { for (;;) {} } catch (e) {}"},
    {"endless finally", "try { for (;;) {} } finally { for (;;) {} }"},
    {"endless recursion caught", "function f() { try { f(); } catch (e) { f(); } } f();"},
    {"endless eval", "eval('for (;;) {}');"},
    {"endless Function", "new Function('for (;;) {}')();"},
    {"endless conversion in a native",
     "Probe.Record({ toString: function() { for (;;) {} } }); Probe.Record('went on');"},
    {"endless conversion then endless loop",
     "Probe.Record({ toString: function() { for (;;) {} } }); while (true) {}"},
};

class TimeoutTest : public ::testing::TestWithParam<TimeoutCase> {};

// The time-out is the behaviour under test: the run must not end before it.
TEST_P(TimeoutTest, StopsAfterTheTimeoutAndTheNextScriptRuns) {
  ScriptTestSet set;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(set.Run(GetParam().source, "12345"));
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_GE(elapsed, std::chrono::milliseconds(YScriptContext::kTimeoutMs));
  EXPECT_EQ(TimeoutMessage("12345"), set.context.GetLastError().c_str());
  EXPECT_TRUE(set.Run("Probe.Record('next');", "next"));
  // A native's conversion that was stopped still hands it a text, but the
  // script goes no further.
  EXPECT_THAT(set.globals.records, Not(Contains("went on")));
  EXPECT_EQ("next", set.globals.records.back());
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeoutTest, ::testing::ValuesIn(kEndless), CaseNamer());

TEST(TimeoutTest, CalledFunctionIsTimedOutWithItsScriptName) {
  ScriptTestSet set;
  YScript script;
  YScriptObject scope;
  ASSERT_TRUE(set.RunIn(script, scope, "function Spin() { for (;;) {} }", "spin"));
  EXPECT_FALSE(script.CallFunction(set.context, scope, "Spin"));
  EXPECT_EQ(TimeoutMessage("spin"), set.context.GetLastError().c_str());
}

TEST(TimeoutTest, FunctionMadeByFunctionIsTimedOutWithItsScriptName) {
  ScriptTestSet set;
  YScript script;
  YScriptObject scope;
  ASSERT_TRUE(set.RunIn(script, scope, "var Spin = new Function('for (;;) {}');", "spin"));
  EXPECT_FALSE(script.CallFunction(set.context, scope, "Spin"));
  EXPECT_EQ(TimeoutMessage("spin"), set.context.GetLastError().c_str());
}

TEST(TimeoutTest, NativeFailingInsideAConversionEndsTheRun) {
  ScriptTestSet set;
  EXPECT_FALSE(
      set.Run("Probe.Record({ toString: function() { Probe.Fail(); } }); Probe.Record('went on');"));
  EXPECT_THAT(set.globals.records, Not(Contains("went on")));
}

TEST(TimeoutTest, ShortRunsInARowAreNotStoppedByAnEarlierDeadline) {
  ScriptTestSet set;
  YScript script;
  ASSERT_TRUE(script.Compile(set.context, set.globals,
                             "var end = Date.now() + 150; while (Date.now() < end) {}", "busy", 1));
  // Together far longer than one time-out; each well within its own.
  for (int i = 0; i < 10; ++i) {
    YScriptObject scope;
    ASSERT_TRUE(scope.CreateScope(set.context, set.globals));
    ASSERT_TRUE(script.Run(set.context, scope)) << i << ": " << set.context.GetLastError().c_str();
  }
}

struct HeapCase {
  const char* what;
  const char* source;
};

const HeapCase kRunaways[] = {
    {"objects", "var a = []; for (;;) a.push({ n: a.length });"},
    {"strings", "var a = []; for (var i = 0;; i++) a.push('abcdefghij'.repeat(1000) + i);"},
    {"doubling string", "var s = 'x'; for (;;) s += s;"},
    {"one huge buffer", "var b = new Float64Array(1e9); b.fill(1);"},
    {"arrays", "var a = []; for (;;) a.push(new Array(1e5).fill(1.5));"},
    {"two 1 GiB strings",
     "var a = 'x'.repeat(2 ** 30 - 2); var b = 'y'.repeat(2 ** 30 - 2);"
     " a.indexOf('y'); b.indexOf('x');"},
    {"2 GiB typed array", "var b = new Uint8Array(2147483647);"},
    {"strings just below the large size",
     "var a = []; for (var i = 0;; i++) a.push('abcdefgh'.repeat(8000) + i);"},
};

class HeapTest : public ::testing::TestWithParam<HeapCase> {};

TEST_P(HeapTest, RunawayAllocationEndsTheScriptNotTheProgram) {
  const YVirtualClock stillTime;
  ScriptTestSet set;
  EXPECT_FALSE(set.Run(GetParam().source, "hog"));
  EXPECT_FALSE(set.context.GetLastError().IsEmpty());
  // The heap is collected again: the next script allocates.
  EXPECT_TRUE(
      set.Run("var a = []; for (var i = 0; i < 10000; i++) a.push({ i: i });"
              "Probe.Record(a.length);"))
      << set.context.GetLastError().c_str();
  EXPECT_THAT(set.globals.records, ElementsAre("10000"));
}

INSTANTIATE_TEST_SUITE_P(Cases, HeapTest, ::testing::ValuesIn(kRunaways), CaseNamer());

// Regular expressions whose backtracking over a long text needs a stack
// larger than a run's budget, or runs past the time-out: either limit may
// end them, never the program.
const HeapCase kBacktracking[] = {
    {"alternation over 1.2 M characters", "/(a|b)*c/.test('ab'.repeat(6e5));"},
    {"lazy alternation replaced over 10 M characters", "'ab'.repeat(5e6).replace(/(a|b)*?c/g, 'z');"},
    {"capture group over 10 M characters", "/(a)*c/.test('a'.repeat(1e7));"},
};

// In a child process, so that a crash fails the test instead of ending it.
void RunBacktrackingAndExit(const char* source) {
  ScriptTestSet set;
  const bool failed = !set.Run(source, "regexp");
  const bool reported = !set.context.GetLastError().IsEmpty();
  const bool next = set.Run("Probe.Record('next');") && set.globals.records.back() == "next";
  std::exit(failed && reported && next ? 0 : 1);
}

class BacktrackTest : public ::testing::TestWithParam<HeapCase> {};

TEST_P(BacktrackTest, EndsTheScriptWithAnErrorNotTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RunBacktrackingAndExit(GetParam().source), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, BacktrackTest, ::testing::ValuesIn(kBacktracking), CaseNamer());

struct PlaceCase {
  const char* what;
  const char* source;
  const char* error;
};

const PlaceCase kOutOfMemory[] = {
    {"refused at once", "var a = 'x'.repeat(2 ** 29);\na.indexOf('y');", "^hog\\(2\\) : ERROR [0-9]+: out of memory$"},
    {"stopped past the budget", "var a = [];\n\nfor (;;) a.push('x'.repeat(1 << 20) + a.length);",
     "^hog\\(3\\) : ERROR [0-9]+: out of memory$"},
    {"in a called function", "function Grow(a) {\n  a.push(new Array(1e5).fill(1.5));\n}\nvar a = []; for (;;) Grow(a);",
     "^hog\\(2\\) : ERROR [0-9]+: out of memory$"},
};

class OutOfMemoryTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(OutOfMemoryTest, ErrorNamesTheScriptAndItsLine) {
  const YVirtualClock stillTime;
  ScriptTestSet set;
  EXPECT_FALSE(set.Run(GetParam().source, "hog"));
  EXPECT_THAT(set.context.GetLastError().c_str(), ::testing::MatchesRegex(GetParam().error));
}

INSTANTIATE_TEST_SUITE_P(Cases, OutOfMemoryTest, ::testing::ValuesIn(kOutOfMemory), CaseNamer());

// Peak memory of a whole process that ran a set through its worst cases: the
// program and the engine (some 20 MiB), a run's budget with its slack for
// small allocations or the engine's reserve for a run past it, the capped
// heap and the engine's nursery.
const long kPeakKiB = 160 * 1024;

void RunWorstCasesAndExit() {
  ScriptTestSet set;
  set.Run("Promise.resolve(1).then(function(v) { return v + 1; }).then(function(v) {});");
  // The time-out ends these two.
  set.Run("Probe.Record({ toString: function() { for (;;) {} } });");
  set.Run("/(a|b)*c/.test('ab'.repeat(6e5));");
  const char* const hogs[] = {
      "var a = 'x'.repeat(2 ** 30 - 2); a.indexOf('y');",
      "var b = new Uint8Array(2 ** 30);",
      "var a = []; for (;;) a.push(new Uint8Array(1 << 20).fill(1));",
  };
  {
    // The memory limits alone end these, each at its full size.
    const YVirtualClock stillTime;
    for (const char* source : hogs) set.Run(source);
  }
  if (!set.Run("Probe.Record('next');") || set.globals.records.back() != "next") std::exit(2);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  // The sanitizers' shadow memory and quarantine are not the program's.
  std::exit(0);
#else
  std::exit(usage.ru_maxrss <= kPeakKiB ? 0 : 3);
#endif
}

TEST(HeapTest, PeakMemoryOfTheWorstCasesStaysBounded) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RunWorstCasesAndExit(), ::testing::ExitedWithCode(0), "");
}

// Each run keeps some hundred objects in its scope; runs whose scopes were
// kept alive would pass the heap cap long before the last run.
TEST(HeapTest, ScopesOfFinishedRunsAreCollected) {
  ScriptTestSet set;
  YScript script;
  ASSERT_TRUE(script.Compile(set.context, set.globals,
                             "var keep = [];\n"
                             "for (var i = 0; i < 250; i++) keep.push({ i: i, text: 'n' + i });\n"
                             "Probe.Number = keep.length;",
                             "keep", 1));
  int failures = 0;
  for (int run = 0; run < 10000; ++run) {
    YScriptObject scope;
    if (!scope.CreateScope(set.context, set.globals) || !script.Run(set.context, scope)) ++failures;
  }
  EXPECT_EQ(0, failures) << set.context.GetLastError().c_str();
  EXPECT_EQ(250, set.globals.number);
}

}  // namespace
