// What keeps scripts in bounds: the one-second time-out, the capped heap and
// the thread that owns the engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ScriptTestSet.h"

using ::testing::ElementsAre;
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
  EXPECT_THAT(set.globals.records, ElementsAre("next"));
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
};

class HeapTest : public ::testing::TestWithParam<HeapCase> {};

TEST_P(HeapTest, RunawayAllocationEndsTheScriptNotTheProgram) {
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

// The engine context belongs to the thread that first used it.
TEST(ThreadTest, UseFromAnotherThreadFailsCleanly) {
  ScriptTestSet set;
  YScript script;
  ASSERT_TRUE(script.Compile(set.context, set.globals, "Probe.Record('ran');", "s", 1));
  YScriptObject scope;
  ASSERT_TRUE(scope.CreateScope(set.context, set.globals));

  bool ran = true, compiled = true, scoped = true;
  std::string runError, compileError;
  std::thread other([&] {
    ran = script.Run(set.context, scope);
    runError = set.context.GetLastError().c_str();
    YScript another;
    compiled = another.Compile(set.context, set.globals, "1;", "t", 1);
    compileError = set.context.GetLastError().c_str();
    YScriptObject otherScope;
    scoped = otherScope.CreateScope(set.context, set.globals);
  });
  other.join();
  EXPECT_FALSE(ran);
  EXPECT_FALSE(compiled);
  EXPECT_FALSE(scoped);
  EXPECT_THAT(runError, HasSubstr("cannot be used from this thread"));
  EXPECT_THAT(compileError, HasSubstr("cannot be used from this thread"));
  EXPECT_TRUE(set.globals.records.empty());

  // The owner goes on as before.
  ASSERT_TRUE(script.Run(set.context, scope));
  EXPECT_THAT(set.globals.records, ElementsAre("ran"));
}

// Declared on one thread, the set is made and used by the thread that runs
// the first script (the engine's worker), which also ends the engine.
TEST(ThreadTest, SetDeclaredOnOneThreadRunsOnTheWorker) {
  ScriptTestSet set;
  bool ok = false;
  std::thread worker([&] {
    YScript script;
    YScriptObject scope;
    ok = set.RunIn(script, scope, "Probe.Record('worker');", "w");
    script.Release(set.context);
    set.runtime.Destroy(true);
  });
  worker.join();
  EXPECT_TRUE(ok) << set.context.GetLastError().c_str();
  EXPECT_THAT(set.globals.records, ElementsAre("worker"));
}

}  // namespace
