// Promise jobs: they run before their run ends, under its time-out, and
// never reach the next run; modules cannot be imported.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ScriptTestSet.h"

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

namespace {

// Checks through Probe's records when queued promise jobs run and what becomes of them when a run
// fails. The first table holds scripts whose run succeeds, with the records expected in order; the
// second holds runs that a job or a time-out makes fail, with the exact error text. After a
// failure the same context runs a small script that records 'next', so a job left over would show
// up as an extra record or a second failure. The last tests cover a script that fails by itself
// and jobs queued by a called function.
struct JobCase {
  const char* what;
  const char* source;
  std::vector<std::string> records;
};

// In the chained case the jobs for 1 and 'b' are both queued when the script ends. The second step
// of the first chain is queued only once its first step has returned 2, so the order is 1, b, 2.
const JobCase kJobs[] = {
    {"then after the script", "Promise.resolve(1).then(function(v) { Probe.Record('then', v); });"
                              "Probe.Record('sync');",
     {"sync", "then|1"}},
    {"await continues", "(async function() { await 0; Probe.Record('after await'); })();",
     {"after await"}},
    {"chained jobs in order",
     "Promise.resolve(1).then(function(v) { Probe.Record(v); return v + 1; })"
     ".then(function(v) { Probe.Record(v); });"
     "Promise.resolve('b').then(function(v) { Probe.Record(v); });",
     {"1", "b", "2"}},
    {"dynamic import is refused",
     "import('x').then(null, function(e) { Probe.Record(String(e)); });",
     {"Error: Scripts cannot import modules."}},
    {"unhandled rejection is no failure", "Promise.reject(new Error('no')); import('y');", {}},
};

class JobTest : public ::testing::TestWithParam<JobCase> {};

TEST_P(JobTest, JobsRunWithinTheirRun) {
  ScriptTestSet set;
  ASSERT_TRUE(set.Run(GetParam().source, "jobs")) << set.context.GetLastError().c_str();
  // Compared before the next run adds its own record. The whole list must match, so the unhandled
  // rejection case expects no record at all.
  EXPECT_THAT(set.globals.records, ElementsAreArray(GetParam().records));
  EXPECT_TRUE(set.Run("Probe.Record('next');"));
}

INSTANTIATE_TEST_SUITE_P(Cases, JobTest, ::testing::ValuesIn(kJobs), CaseNamer());

struct FailingJobCase {
  const char* what;
  const char* source;
  const char* error;
};

// In the second and third case each job ends quickly and queues another, so the time-out has to
// cover the whole queue and not just a single job. The last case expects an empty text, since a
// native that returns false sets no exception.
const FailingJobCase kFailingJobs[] = {
    {"endless job", "Promise.resolve().then(function() { for (;;) {} });",
     "jobs : Script timed out. Execution did not complete within the timeout period."},
    {"jobs that only queue jobs", "function f() { Promise.resolve().then(f); } f();",
     "jobs : Script timed out. Execution did not complete within the timeout period."},
    {"endless await", "(async function() { for (;;) await 0; })();",
     "jobs : Script timed out. Execution did not complete within the timeout period."},
    {"job queued before a time-out",
     "Promise.resolve().then(function() { Probe.Record('late'); }); for (;;) {}",
     "jobs : Script timed out. Execution did not complete within the timeout period."},
    {"job whose native fails", "Promise.resolve().then(function() { Probe.Fail(); });", ""},
};

class FailingJobTest : public ::testing::TestWithParam<FailingJobCase> {};

TEST_P(FailingJobTest, FailsTheRunAndIsNotRunAgain) {
  ScriptTestSet set;
  EXPECT_FALSE(set.Run(GetParam().source, "jobs"));
  EXPECT_STREQ(GetParam().error, set.context.GetLastError().c_str());
  EXPECT_TRUE(set.Run("Probe.Record('next');")) << set.context.GetLastError().c_str();
  // The job queued before the time-out would have recorded 'late'; only 'next' may be here.
  EXPECT_THAT(set.globals.records, ElementsAreArray({"next"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, FailingJobTest, ::testing::ValuesIn(kFailingJobs), CaseNamer());

TEST(JobTest, JobsOfAFailedRunNeverRun) {
  ScriptTestSet set;
  EXPECT_FALSE(
      set.Run("Promise.resolve().then(function() { Probe.Record('late'); });\n"
              "missing();",
              "failed"));
  EXPECT_THAT(set.context.GetLastError().c_str(), HasSubstr("missing is not defined"));
  ASSERT_TRUE(set.Run("Probe.Record('next');"));
  EXPECT_THAT(set.globals.records, ElementsAreArray({"next"}));
}

TEST(JobTest, CalledFunctionRunsItsJobsToo) {
  ScriptTestSet set;
  YScript script;
  YScriptObject scope;
  // RunIn keeps the script and scope alive for the call below. This run only defines Later and
  // queues nothing.
  ASSERT_TRUE(set.RunIn(script, scope,
                        "function Later() { Promise.resolve(2).then(function(v) {"
                        " Probe.Record('job', v); }); }",
                        "pid"));
  ASSERT_TRUE(script.CallFunction(set.context, scope, "Later"));
  // The record can therefore only come from the job queued during CallFunction, which must have
  // run before that call returned.
  EXPECT_THAT(set.globals.records, ElementsAreArray({"job|2"}));
}

}  // namespace
