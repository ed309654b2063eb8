// The engine belongs to one thread at a time: other threads are refused
// without disturbing it, objects they destroy are released by the owner, and
// the engine ends cleanly whichever thread ends last.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "ScriptTestSet.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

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

TEST(ThreadTest, RefusedCallLeavesTheOwnersError) {
  ScriptTestSet set;
  EXPECT_FALSE(set.Run("missing();", "owner"));
  const std::string ownerError = set.context.GetLastError().c_str();
  ASSERT_THAT(ownerError, HasSubstr("missing is not defined"));

  std::string refused;
  std::thread other([&] {
    EXPECT_FALSE(set.Run("1;"));
    EXPECT_FALSE(set.context.CallFunction(set.globals, "f"));
    refused = set.context.GetLastError().c_str();
  });
  other.join();
  EXPECT_THAT(refused, HasSubstr("cannot be used from this thread"));
  EXPECT_EQ(ownerError, set.context.GetLastError().c_str());
}

TEST(ThreadTest, GlobalsDeletedOnAnotherThreadAreNotReadAfterwards) {
  ScriptTestSet set;
  ASSERT_TRUE(set.Run("1;"));
  auto globals = std::make_unique<ProbeGlobals>();
  ASSERT_TRUE(globals->CreateGlobal(set.context, true, true));
  YScript script;
  YScriptObject scope;
  ASSERT_TRUE(script.Compile(set.context, *globals, "Probe.Record('x');", "s", 1));
  ASSERT_TRUE(scope.CreateScope(set.context, *globals));
  std::thread([&] { globals.reset(); }).join();
  // The script and scope still hold the engine's globals; their natives must
  // find no program object.
  EXPECT_FALSE(script.Run(set.context, scope));
  EXPECT_TRUE(set.Run("Probe.Record('still');"));
  EXPECT_THAT(set.globals.records, ElementsAre("still"));
}

// Each run keeps some hundred objects in its scope; scopes destroyed on
// another thread that were never released would pass the heap cap long
// before the last run.
TEST(ThreadTest, ObjectsDestroyedOnAnotherThreadAreReleasedByTheOwner) {
  ScriptTestSet set;
  YScript script;
  ASSERT_TRUE(script.Compile(set.context, set.globals,
                             "var keep = [];\n"
                             "for (var i = 0; i < 250; i++) keep.push({ i: i, text: 'n' + i });\n"
                             "Probe.Number = keep.length;",
                             "keep", 1));
  int failures = 0;
  for (int batch = 0; batch < 40; ++batch) {
    std::vector<std::unique_ptr<YScriptObject>> scopes;
    for (int run = 0; run < 50; ++run) {
      scopes.push_back(std::make_unique<YScriptObject>());
      if (!scopes.back()->CreateScope(set.context, set.globals) ||
          !script.Run(set.context, *scopes.back())) {
        ++failures;
      }
    }
    std::thread([&] { scopes.clear(); }).join();
  }
  EXPECT_EQ(0, failures) << set.context.GetLastError().c_str();
  EXPECT_EQ(250, set.globals.number);
}

// A thread that starts after the owner ended may get the owner's thread id;
// it must get an engine of its own, not the ended thread's.
TEST(ThreadTest, ThreadsOneAfterAnotherEachRun) {
  ScriptTestSet set;
  for (int i = 0; i < 3; ++i) {
    bool ok = false;
    std::thread([&] { ok = set.Run("Probe.Record('ran');"); }).join();
    EXPECT_TRUE(ok) << i << ": " << set.context.GetLastError().c_str();
  }
  EXPECT_THAT(set.globals.records, ElementsAre("ran", "ran", "ran"));
}

enum Where { MAIN, WORKER, NEVER };

struct ExitCase {
  const char* what;
  Where runs;
  Where destroys;
};

const ExitCase kExits[] = {
    {"worker runs main destroys after the worker ended", WORKER, MAIN},
    {"worker runs a later worker destroys", WORKER, WORKER},
    {"main runs worker destroys", MAIN, WORKER},
    {"worker runs nobody destroys", WORKER, NEVER},
    {"main runs nobody destroys", MAIN, NEVER},
};

class ExitTest : public ::testing::TestWithParam<ExitCase> {};

// Runs in a child process: a crash at exit must not end the suite.
void RunAndExit(const ExitCase& c) {
  // Reachable until exit, so that one left undestroyed is no leak report.
  static ScriptTestSet* set = new ScriptTestSet;
  auto on = [](Where where, const std::function<void()>& step) {
    if (where == WORKER) std::thread(step).join();
    if (where == MAIN) step();
  };
  on(c.runs, [] {
    if (!set->Run("Probe.Record('ran');")) std::exit(2);
  });
  on(c.destroys, [] {
    delete set;
    set = nullptr;
  });
  std::exit(0);
}

TEST_P(ExitTest, ProcessExitsCleanly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RunAndExit(GetParam()), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, ExitTest, ::testing::ValuesIn(kExits), CaseNamer());

}  // namespace
