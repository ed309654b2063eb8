// Script PIDs through the facade on the simulated vehicle: test runs, adding
// and removing, and logging sessions in which script PIDs compute their
// values from the PIDs they require, or fail without ending the session.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "LoggingFacadeTest.h"
#include "engine/ObdiiPidScript.h"

namespace {

PidScriptDefinition Definition(const char* uniqueId, const char* script) {
  PidScriptDefinition definition;
  definition.uniqueId = uniqueId;
  definition.name = uniqueId;
  definition.priority = 1;
  definition.englishPrecision = 2;
  definition.metricPrecision = 2;
  definition.executionOrder = 1;
  definition.script = script;
  return definition;
}

// English: RPM plus speed in mph; metric: RPM plus speed in km/h. A value
// the host does not have yet counts as 0.
const char kSumScript[] =
    "function GetRequiredPids()\n"
    "{\n"
    "\tObdii.AddRequiredPid(\"SAE.RPM\");\n"
    "\tObdii.AddRequiredPid(\"SAE.VSS\");\n"
    "}\n"
    "function Value(get, id) { var v = get(id); return v == null ? 0 : v; }\n"
    "var rpm = Value(Obdii.GetPidValueEnglish, \"SAE.RPM\");\n"
    "Obdii.PidValue.English = rpm + Value(Obdii.GetPidValueEnglish, \"SAE.VSS\");\n"
    "Obdii.PidValue.Metric = rpm + Value(Obdii.GetPidValueMetric, \"SAE.VSS\");\n";

// A host that keeps the latest value of every PID, answers the scripts'
// value queries from them, and records the values of script PIDs beside
// what they should be from the values the host held at the time.
class ScriptHost {
 public:
  struct Logged {
    std::string uniqueId;
    double english;
    double metric;
  };
  static std::vector<Logged>& Values() {
    static std::vector<Logged> values;
    return values;
  }
  static std::map<std::string, PidValue>& Latest() {
    static std::map<std::string, PidValue> latest;
    return latest;
  }
  // For each SCRIPT.SUM value: what it should be.
  static std::vector<std::pair<double, double>>& Expected() {
    static std::vector<std::pair<double, double>> expected;
    return expected;
  }

  static void OnLogging(uint32_t event, void* data) {
    if (event != OBDII_LOGGING_PID_VALUE) return;
    const PidValue& value = *static_cast<PidValue*>(data);
    const std::string id = value.uniqueId.c_str();
    if (id == "SCRIPT.SUM") {
      const double rpm = Latest().count("SAE.RPM") ? Latest()["SAE.RPM"].englishValue : 0;
      const double mph = Latest().count("SAE.VSS") ? Latest()["SAE.VSS"].englishValue : 0;
      const double kmh = Latest().count("SAE.VSS") ? Latest()["SAE.VSS"].metricValue : 0;
      Expected().push_back({rpm + mph, rpm + kmh});
    }
    Values().push_back({id, value.englishValue, value.metricValue});
    Latest()[id] = value;
  }

  static int32_t OnQuery(uint32_t query, const char* uniqueId, int32_t, uint32_t* kind, int32_t*, double* number,
                         YString*) {
    const auto found = Latest().find(uniqueId);
    if (found == Latest().end() || (query != 2 && query != 3)) return 0;
    *kind = OBDII_QUERY_VALUE_NUMBER;
    *number = query == 2 ? found->second.englishValue : found->second.metricValue;
    return 1;
  }
};

// Moves a virtual clock on with real time, from a thread of its own, while
// it exists. A script that never ends holds the test's thread, which then
// cannot move the clock, and the scripts' time-out runs on that clock.
class TimePassing {
 public:
  explicit TimePassing(YVirtualClock& clock)
      : thread_([this, &clock] {
          std::unique_lock<std::mutex> lock(mutex_);
          while (!stop_.wait_for(lock, kStep, [this] { return stopping_; })) clock.Advance(kStep.count());
        }) {}
  ~TimePassing() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    stop_.notify_one();
    thread_.join();
  }

 private:
  static constexpr std::chrono::milliseconds kStep{10};
  std::mutex mutex_;
  std::condition_variable stop_;
  bool stopping_ = false;
  std::thread thread_;
};

class ScriptPidFacadeTest : public LoggingFacadeTest {
 protected:
  void SetUp() override {
    LoggingFacadeTest::SetUp();
    ScriptHost::Values().clear();
    ScriptHost::Latest().clear();
    ScriptHost::Expected().clear();
    api_->SetHostCallback(OBDII_HOST_LOGGING, reinterpret_cast<ObdiiHostFunction>(&ScriptHost::OnLogging));
    api_->SetHostCallback(OBDII_HOST_PID_VALUE_QUERY, reinterpret_cast<ObdiiHostFunction>(&ScriptHost::OnQuery));
    ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->SetOption(OBDII_OPTION_ENABLE_LOGGING_WITHOUT_VALIDATION, 1));
  }

  // Engine steps until the PID has logged that many values.
  void RunUntilLogged(const char* uniqueId, size_t count, int steps = 200000) {
    for (int i = 0; i < steps && Count(uniqueId) < count; ++i) {
      api_->ObdiiWorker();
      clock_.Advance(1);
    }
  }
  static size_t Count(const char* uniqueId) {
    size_t n = 0;
    for (const ScriptHost::Logged& v : ScriptHost::Values()) n += v.uniqueId == uniqueId;
    return n;
  }
  bool IsListed(const char* uniqueId) {
    ObdiiParameterInfo info;
    return api_->ParameterGetInfo(uniqueId, info) == OBDII_STATUS_SUCCESS;
  }
};

TEST_F(ScriptPidFacadeTest, AScriptPidLogsItsValueBesideThePidsItRequires) {
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterAddPidScript(Definition("SCRIPT.SUM", kSumScript)));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterSetPriority("SAE.RPM", 1));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterSetPriority("SAE.VSS", 1));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->LoggingStart(OBDII_SCAN_MODE_SINGLE_PID, Ids({"SCRIPT.SUM"})));
  RunUntilLogged("SAE.VSS", 5);

  // The required PIDs joined the session by themselves, each frame holding
  // the script's value first and then the two it reads.
  ASSERT_GE(ScriptHost::Values().size(), 15u);
  for (size_t i = 0; i < 15; i += 3) {
    EXPECT_EQ("SCRIPT.SUM", ScriptHost::Values()[i].uniqueId);
    EXPECT_EQ("SAE.RPM", ScriptHost::Values()[i + 1].uniqueId);
    EXPECT_EQ("SAE.VSS", ScriptHost::Values()[i + 2].uniqueId);
  }
  // Each value is computed from the values the host held.
  std::vector<std::pair<double, double>> logged;
  for (const ScriptHost::Logged& v : ScriptHost::Values()) {
    if (v.uniqueId == "SCRIPT.SUM") logged.push_back({v.english, v.metric});
  }
  EXPECT_EQ(ScriptHost::Expected(), logged);
  // The engine runs, so the values are not just the first frame's zeros.
  EXPECT_GT(logged.back().first, 0.0);
}

// A failing script, and a value that is not a text or a finite number (it
// never becomes the PID's value), give their statuses with a text that says
// why; a session logs them without a value and goes on.
TEST_F(ScriptPidFacadeTest, FailingScriptPidsGiveTheirStatusesAndTheSessionGoesOn) {
  // Only time passing ends the script that never ends.
  const TimePassing timePassing(clock_);
  const struct {
    const char* id;
    const char* script;
    ObdiiStatus status;
    const char* error;  // how the test run's error text begins; null: not compared
  } cases[] = {
      {"SCRIPT.THROW", "throw new Error('no value');", OBDII_STATUS_SCRIPT_EXECUTE_ERROR, nullptr},
      {"SCRIPT.SLOW", "while (true) {}", OBDII_STATUS_SCRIPT_EXECUTE_ERROR, nullptr},
      {"SCRIPT.HALF", "Obdii.PidValue.English = 1;", OBDII_STATUS_METRIC_VALUE_NOT_SET,
       "User script error: Script did not set PID Metric value!"},
      {"SCRIPT.NAN", "Obdii.PidValue.English = 0 / 0; Obdii.PidValue.Metric = 1;", OBDII_STATUS_SCRIPT_EXECUTE_ERROR,
       "PID SCRIPT.NAN: PidValue.English must be a finite number, not nan."},
      {"SCRIPT.INF", "Obdii.PidValue.English = 1; Obdii.PidValue.Metric = Infinity;",
       OBDII_STATUS_SCRIPT_EXECUTE_ERROR, "PID SCRIPT.INF: PidValue.Metric must be a finite number, not inf."},
      {"SCRIPT.NEGINF", "Obdii.PidValue.English = -1 / 0; Obdii.PidValue.Metric = 1;",
       OBDII_STATUS_SCRIPT_EXECUTE_ERROR, "PID SCRIPT.NEGINF: PidValue.English must be a finite number, not -inf."},
      {"SCRIPT.NULL", "Obdii.PidValue.English = null; Obdii.PidValue.Metric = 1;", OBDII_STATUS_SCRIPT_EXECUTE_ERROR,
       "PID SCRIPT.NULL: PidValue.English must be a number or a text, not null."},
      {"SCRIPT.OBJECT", "Obdii.PidValue.English = 1; Obdii.PidValue.Metric = {};", OBDII_STATUS_SCRIPT_EXECUTE_ERROR,
       "PID SCRIPT.OBJECT: PidValue.Metric must be a number or a text, not an object or a function."},
      {"SCRIPT.FUNCTION", "Obdii.PidValue.English = function() {}; Obdii.PidValue.Metric = 1;",
       OBDII_STATUS_SCRIPT_EXECUTE_ERROR,
       "PID SCRIPT.FUNCTION: PidValue.English must be a number or a text, not an object or a function."},
  };
  YArrayString ids;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    YString errorText;
    EXPECT_EQ(c.status, api_->ParameterTestPidScript(Definition(c.id, c.script), errorText));
    EXPECT_FALSE(errorText.IsEmpty());
    if (c.error) {
      EXPECT_EQ(0u, std::string(errorText.c_str()).rfind(c.error, 0)) << errorText.c_str();
    }
    ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterAddPidScript(Definition(c.id, c.script)));
    PidValue value;
    EXPECT_EQ(c.status, api_->ParameterScanByUniqueId(c.id, value, false, 0));
    ids.Add(c.id);
  }
  ids.Add("SAE.RPM");
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterSetPriority("SAE.RPM", 1));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->LoggingStart(OBDII_SCAN_MODE_SINGLE_PID, ids));
  RunUntilLogged("SAE.RPM", 2);

  EXPECT_EQ(2u, Count("SAE.RPM"));
  EXPECT_EQ(PID_VALUE_TYPE_NUMBER, ScriptHost::Latest()["SAE.RPM"].valueType);
  for (const auto& c : cases) {
    const auto logged = ScriptHost::Latest().find(c.id);
    ASSERT_NE(logged, ScriptHost::Latest().end()) << c.id << " has its place in the first frame";
    EXPECT_EQ(PID_VALUE_TYPE_NONE, logged->second.valueType) << c.id;
    EXPECT_EQ(0.0, logged->second.englishValue) << c.id;
    EXPECT_EQ(0.0, logged->second.metricValue) << c.id;
  }
  EXPECT_TRUE(api_->IsLoggingActive());
}

TEST_F(ScriptPidFacadeTest, RequiredScriptPidsBringTheirOwnRequirements) {
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterAddPidScript(Definition("SCRIPT.SUM", kSumScript)));
  ASSERT_EQ(OBDII_STATUS_SUCCESS,
            api_->ParameterAddPidScript(Definition(
                "SCRIPT.OUTER",
                "function GetRequiredPids() { Obdii.AddRequiredPid('SCRIPT.SUM'); Obdii.AddRequiredPid('sae.rpm'); }\n"
                "Obdii.PidValue.English = 1; Obdii.PidValue.Metric = 1;")));
  for (const char* id : {"SAE.RPM", "SAE.VSS"}) ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterSetPriority(id, 1));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->LoggingStart(OBDII_SCAN_MODE_SINGLE_PID, Ids({"SAE.RPM", "SCRIPT.OUTER"})));
  RunUntilLogged("SAE.VSS", 1);
  std::vector<std::string> firstFrame;
  for (const ScriptHost::Logged& v : ScriptHost::Values()) firstFrame.push_back(v.uniqueId);
  EXPECT_EQ((std::vector<std::string>{"SAE.RPM", "SCRIPT.OUTER", "SCRIPT.SUM", "SAE.VSS"}), firstFrame);
}

// A script cannot require more PIDs than there are: the ids beyond that
// number are not logged (they could only repeat or name none).
TEST_F(ScriptPidFacadeTest, RequiredIdsStopAtTheNumberOfPids) {
  const uint32_t pids = api_->ParameterGetCount() + 1;  // with the script PID
  const std::string script = "function GetRequiredPids() { Obdii.AddRequiredPid('SAE.VSS');"
                             " for (var i = 0; i < " + std::to_string(pids) +
                             "; ++i) Obdii.AddRequiredPid('NONE.' + i); Obdii.AddRequiredPid('SAE.RPM'); }\n"
                             "Obdii.PidValue.English = 1; Obdii.PidValue.Metric = 1;";
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterAddPidScript(Definition("SCRIPT.MANY", script.c_str())));
  for (const char* id : {"SAE.RPM", "SAE.VSS"}) ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterSetPriority(id, 1));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->LoggingStart(OBDII_SCAN_MODE_SINGLE_PID, Ids({"SCRIPT.MANY"})));
  RunUntilLogged("SAE.VSS", 2);
  EXPECT_EQ(2u, Count("SAE.VSS"));
  EXPECT_EQ(0u, Count("SAE.RPM"));
}

TEST_F(ScriptPidFacadeTest, AddingCompilesAndRefusesWhatCannotRun) {
  EXPECT_EQ(OBDII_STATUS_SCRIPT_EMPTY, api_->ParameterAddPidScript(Definition("SCRIPT.EMPTY", "")));
  EXPECT_FALSE(IsListed("SCRIPT.EMPTY"));
  EXPECT_EQ(OBDII_STATUS_SCRIPT_COMPILE_ERROR, api_->ParameterAddPidScript(Definition("SCRIPT.BAD", "var = ;")));
  EXPECT_FALSE(IsListed("SCRIPT.BAD"));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterAddPidScript(Definition("SCRIPT.SUM", kSumScript)));
  ObdiiParameterInfo info;
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterGetInfo("SCRIPT.SUM", info));

  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->LoggingStart(OBDII_SCAN_MODE_SINGLE_PID, Ids({"SAE.RPM"})));
  EXPECT_EQ(OBDII_STATUS_LOGGING_NOT_STOPPED, api_->ParameterAddPidScript(Definition("SCRIPT.LATE", kSumScript)));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->LoggingStop());

  const uint32_t count = api_->ParameterGetCount();
  EXPECT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterRemovePidScripts());
  EXPECT_FALSE(IsListed("SCRIPT.SUM"));
  EXPECT_EQ(count - 1, api_->ParameterGetCount());
}

// The session scans the script PID: removing it then would leave the scan
// mode with a freed PID. It is refused like every other change of the list,
// and the session goes on.
TEST_F(ScriptPidFacadeTest, ScriptPidsStayWhileASessionScansThem) {
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterAddPidScript(Definition("SCRIPT.SUM", kSumScript)));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->LoggingStart(OBDII_SCAN_MODE_SINGLE_PID, Ids({"SCRIPT.SUM"})));
  RunUntilLogged("SCRIPT.SUM", 1);
  EXPECT_EQ(OBDII_STATUS_LOGGING_NOT_STOPPED, api_->ParameterRemovePidScripts());
  EXPECT_TRUE(IsListed("SCRIPT.SUM"));
  RunUntilLogged("SCRIPT.SUM", 3);
  EXPECT_EQ(3u, Count("SCRIPT.SUM"));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->LoggingStop());
  EXPECT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterRemovePidScripts());
  EXPECT_FALSE(IsListed("SCRIPT.SUM"));
}

TEST_F(ScriptPidFacadeTest, ATestRunReportsWithoutAddingThePid) {
  YString errorText;
  EXPECT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterTestPidScript(Definition("SCRIPT.SUM", kSumScript), errorText));
  EXPECT_STREQ("PidValue.English = 0\nPidValue.Metric = 0", errorText);
  EXPECT_FALSE(IsListed("SCRIPT.SUM"));
  EXPECT_EQ(OBDII_STATUS_SCRIPT_EMPTY, api_->ParameterTestPidScript(Definition("SCRIPT.EMPTY", ""), errorText));
  EXPECT_STREQ("Error: script is empty!", errorText);
}

TEST_F(ScriptPidFacadeTest, TheDefinitionIsTracedWithItsScriptIndented) {
  TraceLines().clear();
  ObdiiEnableTracePrint(true);
  PidScriptDefinition definition = Definition("SCRIPT.ONE", "var a = 1;\r\n\tvar b = 2;");
  definition.manufacturer = "Maker";
  YString errorText;
  api_->ParameterTestPidScript(definition, errorText);
  const std::vector<std::string> expected = {"    UniqueId = SCRIPT.ONE",
                                             "    Name = SCRIPT.ONE",
                                             "    Category = ",
                                             "    Manufacturer = Maker",
                                             "    EnglishUnits = ",
                                             "    MetricUnits = ",
                                             "    Priority = 1",
                                             "    EnglishPrecision = 2",
                                             "    MetricPrecision = 2",
                                             "    PidScript:\n                var a = 1;\n                        var b = 2;"};
  ASSERT_GE(TraceLines().size(), expected.size());
  EXPECT_EQ(expected, std::vector<std::string>(TraceLines().begin(), TraceLines().begin() + expected.size()));
}

}  // namespace
