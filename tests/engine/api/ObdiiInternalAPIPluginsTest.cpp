// Plug-ins through the facade on the simulated vehicle: loading, listing and
// unloading, their PIDs validated and logged beside the SAE PIDs, and the
// connection, engine step and logging operations they follow.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "LoggingFacadeTest.h"
#include "engine/api/ObdiiParameterInfo.h"
#include "tests/engine/plugins/TestPluginControl.h"

namespace {

// Runs the facade against real plug-in libraries and observes both ends: the calls and ids a
// plug-in recorded, read through TestPluginControl, and the events and values the host's logging
// slot received. PluginLoad alone adds no PIDs; LoadPluginParameters puts them in the list, which
// is why most tests begin with LoadWithPids. Logging then passes through OnLogging into Events()
// and Values(), which RunUntilFrameEnds fills by running the engine. The controls stay open until
// the facade is torn down, so call counts can still be read after a plug-in is unloaded.
class PluginFacadeTest : public LoggingFacadeTest {
 protected:
  // The base set-up comes first because it provides api_. Values() is static and outlives each
  // test, so it is emptied before the callback that fills it is installed.
  void SetUp() override {
    LoggingFacadeTest::SetUp();
    Values().clear();
    api_->SetHostCallback(OBDII_HOST_LOGGING, reinterpret_cast<ObdiiHostFunction>(&OnLogging));
    control_.Open(TEST_PLUGIN_COMPLETE);
    failing_.Open(TEST_PLUGIN_FAILING);
  }
  void TearDown() override {
    // The plug-ins go with the facade, before the test lets the libraries go.
    LoggingFacadeTest::TearDown();
    control_.Close();
    failing_.Close();
  }

  // A failed ASSERT here ends only this helper, not the calling test, which goes on with its next
  // line.
  void LoadWithPids(const char* path = TEST_PLUGIN_COMPLETE) {
    ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->PluginLoad(path));
    ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->LoadPluginParameters());
  }
  // The option lets a session start with PIDs that were never validated, so callers skip
  // detection. A test with a failing plug-in passes the status it expects instead of success.
  void StartLogging(ObdiiStatus expected = OBDII_STATUS_SUCCESS) {
    ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->SetOption(OBDII_OPTION_ENABLE_LOGGING_WITHOUT_VALIDATION, 1));
    ASSERT_EQ(expected, api_->LoggingStart(OBDII_SCAN_MODE_SINGLE_PID, Ids({"SAE.RPM", kTestPluginNumberPid})));
  }

  // Every value the logging slot received, in order.
  static std::vector<PidValue>& Values() {
    static std::vector<PidValue> values;
    return values;
  }

  TestPluginControl control_;
  TestPluginControl failing_;

 private:
  // The event decides what data points to: a PidValue for a PID value, a uint32_t otherwise.
  // Testing the event before the cast is therefore essential. A value is recorded as {event, 0,
  // id}, the others as {event, number, ""}.
  static void OnLogging(uint32_t event, void* data) {
    if (event == OBDII_LOGGING_PID_VALUE) {
      const PidValue& value = *static_cast<PidValue*>(data);
      Values().push_back(value);
      Events().push_back({event, 0, value.uniqueId.c_str()});
    } else {
      Events().push_back({event, *static_cast<uint32_t*>(data), ""});
    }
  }
};

TEST_F(PluginFacadeTest, LoadedPluginsAreListedAndUnloaded) {
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->PluginLoad(TEST_PLUGIN_COMPLETE));
  YArrayString paths;
  YArrayString names;
  // PluginGetList has to replace what the arrays hold: with the stale entry kept, the count would
  // be 2.
  paths.Add("stale");
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->PluginGetList(paths, names));
  ASSERT_EQ(1u, paths.GetCount());
  EXPECT_STREQ(TEST_PLUGIN_COMPLETE, paths.GetAt(0).c_str());
  EXPECT_STREQ(kTestPluginName, names.GetAt(0).c_str());

  EXPECT_EQ(OBDII_STATUS_SUCCESS, api_->PluginDisplaySettingsDialog(TEST_PLUGIN_COMPLETE));
  EXPECT_EQ(1, control_.Calls("DisplaySettingsDialog"));
  EXPECT_EQ(OBDII_STATUS_PLUGIN_NOT_LOADED, api_->PluginDisplaySettingsDialog("/other/plugin.so"));

  EXPECT_EQ(OBDII_STATUS_SUCCESS, api_->PluginUnload(TEST_PLUGIN_COMPLETE));
  EXPECT_EQ(1, control_.Calls("Uninitialize"));
  EXPECT_EQ(OBDII_STATUS_PLUGIN_NOT_LOADED, api_->PluginUnload(TEST_PLUGIN_COMPLETE));
  api_->PluginGetList(paths, names);
  EXPECT_EQ(0u, paths.GetCount());
}

TEST_F(PluginFacadeTest, TheSamePathTwiceInAnyCaseIsAlreadyLoaded) {
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->PluginLoad(TEST_PLUGIN_COMPLETE));
  std::string upper = TEST_PLUGIN_COMPLETE;
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char may hold.
  for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(OBDII_STATUS_PLUGIN_ALREADY_LOADED, api_->PluginLoad(TEST_PLUGIN_COMPLETE));
  EXPECT_EQ(OBDII_STATUS_PLUGIN_ALREADY_LOADED, api_->PluginLoad(upper.c_str()));
  YString failure;
  EXPECT_EQ(OBDII_STATUS_PLUGIN_ALREADY_LOADED, api_->PluginLoad(TEST_PLUGIN_COMPLETE, &failure));
  EXPECT_STREQ(failure, "it is loaded already");
  // The three refused loads never got as far as initialising the plug-in again.
  EXPECT_EQ(1, control_.Calls("Initialize"));
}

TEST_F(PluginFacadeTest, ABrokenPluginIsNotKept) {
  const struct {
    const char* path;
    ObdiiStatus status;
    const char* failure;
  } cases[] = {
      {TEST_PLUGIN_VERSION2, OBDII_STATUS_PLUGIN_API_VERSION_UNSUPPORTED,
       "plugin API version 2 is not supported (version 1 and below are)"},
      {TEST_PLUGIN_NOWORKER, OBDII_STATUS_PLUGIN_FUNCTIONS_FAILED, "undefined symbol: Plugin_Worker"},
      {"relative/plugin.so", OBDII_STATUS_PLUGIN_LOAD_FAILED, "the path is not absolute"},
  };
  for (const auto& c : cases) {
    YString failure;
    EXPECT_EQ(c.status, api_->PluginLoad(c.path, &failure)) << c.path;
    EXPECT_STREQ(failure, c.failure);
  }
  // The library itself is sound; this answer makes only its initialisation fail, the last stage at
  // which a load can be refused here.
  control_.State().initializeAnswer = 3;
  YString failure;
  EXPECT_EQ(OBDII_STATUS_PLUGIN_INIT_ERROR, api_->PluginLoad(TEST_PLUGIN_COMPLETE, &failure));
  // Searching backwards from position 0 can match only at the start, so this is a prefix test; the
  // text after "Error 3: " is left open.
  EXPECT_EQ(std::string(failure.c_str()).rfind("Plugin_Initialize() failed. Error 3: ", 0), 0u) << failure.c_str();
  YArrayString paths;
  YArrayString names;
  api_->PluginGetList(paths, names);
  // The list is empty after all four failures, including the one whose library loaded and whose
  // initialisation ran.
  EXPECT_EQ(0u, paths.GetCount());
}

// The "done" case: the plug-in's PIDs are validated with the SAE PIDs and
// logged in the same frames, in the order asked for; the one it does not
// support is left out, and only its own ids reach the plug-in.
TEST_F(PluginFacadeTest, PluginPidsAreValidatedAndLoggedWithTheSaePids) {
  // Counted before loading, so that the plug-in's own contribution of three PIDs (number, absent
  // and text) can be told apart.
  const uint32_t databasePids = api_->ParameterGetCount();
  LoadWithPids();
  ASSERT_EQ(databasePids + 3, api_->ParameterGetCount());
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterValidate(OBDII_VALIDATION_NORMAL, nullptr));
  ObdiiParameterInfo info;
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterGetInfo(kTestPluginNumberPid, info));
  EXPECT_EQ(1u, info.supported);
  EXPECT_EQ(uint32_t(OBDII_PARAMETER_TYPE_PLUGIN), info.parameterType);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterGetInfo(kTestPluginAbsentPid, info));
  EXPECT_EQ(0u, info.supported);

  ASSERT_EQ(OBDII_STATUS_SUCCESS,
            api_->LoggingStart(OBDII_SCAN_MODE_SINGLE_PID, Ids({"SAE.RPM", kTestPluginNumberPid, kTestPluginAbsentPid,
                                                                kTestPluginTextPid, "SAE.VSS"})));
  // The unsupported id is passed to the plug-in as well, although the frames below leave it out.
  EXPECT_EQ((std::vector<std::string>{kTestPluginNumberPid, kTestPluginAbsentPid, kTestPluginTextPid}),
            control_.State().loggingIds);
  RunUntilFrameEnds(3);

  // Both frame events carry 1 in each of the three frames compared, so the number is not a running
  // frame count.
  const LogEvent start{OBDII_LOGGING_FRAME_START, 1, ""};
  const LogEvent end{OBDII_LOGGING_FRAME_END, 1, ""};
  std::vector<LogEvent> frame = {start};
  for (const char* id : {"SAE.RPM", kTestPluginNumberPid, kTestPluginTextPid, "SAE.VSS"}) {
    frame.push_back({OBDII_LOGGING_PID_VALUE, 0, id});
  }
  frame.push_back(end);
  std::vector<LogEvent> expected;
  for (int i = 0; i < 3; ++i) expected.insert(expected.end(), frame.begin(), frame.end());
  ASSERT_GE(Events().size(), expected.size());
  // The run may have recorded more than the three frames, six events each, so only the first 18
  // are compared. The size check above keeps resize from padding a short record.
  Events().resize(expected.size());
  EXPECT_EQ(expected, Events());

  // The plug-in's numbers and texts arrive as it gave them.
  std::vector<double> counts;
  for (const PidValue& value : Values()) {
    if (value.uniqueId == kTestPluginNumberPid) {
      EXPECT_EQ(PID_VALUE_TYPE_NUMBER, value.valueType);
      // The test plug-in derives all its fields from one counter: for the value 2 the metric value
      // is 4 and the time stamp 20. A mix-up of fields or a conversion on the way would show.
      EXPECT_EQ(2 * value.englishValue, value.metricValue);
      EXPECT_EQ(uint32_t(10 * value.englishValue), value.timeStamp);
      counts.push_back(value.englishValue);
    } else if (value.uniqueId == kTestPluginTextPid) {
      EXPECT_EQ(PID_VALUE_TYPE_TEXT, value.valueType);
      EXPECT_STREQ("running", value.englishText.c_str());
    } else if (value.uniqueId == "SAE.RPM") {
      EXPECT_GT(value.metricValue, 0.0);
    }
  }
  ASSERT_GE(counts.size(), 3u);
  // One step per frame means the plug-in is read once per frame, and the count starts at 1
  // although detection ran before.
  EXPECT_EQ((std::vector<double>{1, 2, 3}), std::vector<double>(counts.begin(), counts.begin() + 3));
}

TEST_F(PluginFacadeTest, PauseResumeAndStopReachThePlugin) {
  LoadWithPids();
  StartLogging();
  EXPECT_EQ(OBDII_STATUS_SUCCESS, api_->LoggingPause());
  EXPECT_EQ(OBDII_STATUS_SUCCESS, api_->LoggingResume());
  EXPECT_EQ(OBDII_STATUS_SUCCESS, api_->LoggingStop());
  for (const char* call : {"LoggingStart", "LoggingPause", "LoggingResume", "LoggingStop"}) {
    EXPECT_EQ(1, control_.Calls(call)) << call;
  }
  // A pause the scan mode refuses does not reach the plug-in.
  StartLogging();
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->LoggingPause());
  EXPECT_EQ(OBDII_STATUS_LOGGING_ALREADY_PAUSED, api_->LoggingPause());
  // One pause from each session makes two; the refused one would have made three.
  EXPECT_EQ(2, control_.Calls("LoggingPause"));
}

// The failing plug-in is loaded first: a plug-in that succeeds after it does
// not hide its failure.
TEST_F(PluginFacadeTest, APluginFailureIsReportedButLoggingGoesOn) {
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->PluginLoad(TEST_PLUGIN_FAILING));
  LoadWithPids();
  // Starting reports the plug-in's failure and yet leaves the session active, so this status alone
  // does not tell a caller that logging is off.
  StartLogging(OBDII_STATUS_PLUGIN_API_CALL_FAILED);
  EXPECT_TRUE(api_->IsLoggingActive());
  // The complete plug-in, loaded second, is still called after the first one failed.
  EXPECT_EQ(1, control_.Calls("LoggingStart"));
  EXPECT_EQ(OBDII_STATUS_PLUGIN_API_CALL_FAILED, api_->LoggingPause());
  EXPECT_EQ(OBDII_STATUS_PLUGIN_API_CALL_FAILED, api_->LoggingResume());
  RunUntilFrameEnds(2);
  EXPECT_EQ(2u, FrameEnds());
  // The engine step reports a failing plug-in with the general error status, not the plug-in one,
  // while frames keep completing.
  EXPECT_EQ(OBDII_STATUS_ERROR, api_->ObdiiWorker());
  EXPECT_EQ(OBDII_STATUS_PLUGIN_API_CALL_FAILED, api_->LoggingStop());
  // Stopping returns a failure too, but the session does end and the other plug-in is told.
  EXPECT_FALSE(api_->IsLoggingActive());
  EXPECT_EQ(1, control_.Calls("LoggingStop"));
}

TEST_F(PluginFacadeTest, PluginsFollowTheConnectionAndTheEngineStep) {
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->PluginLoad(TEST_PLUGIN_COMPLETE));
  EXPECT_EQ(OBDII_STATUS_SUCCESS, api_->ObdiiWorker());
  EXPECT_EQ(1, control_.Calls("Worker"));
  api_->CloseConnection();
  EXPECT_EQ(1, control_.Calls("CloseConnection"));
  // The worker runs whether connected or not.
  api_->ObdiiWorker();
  EXPECT_EQ(2, control_.Calls("Worker"));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, ConnectToSimulator());
  // The plug-in was loaded while a connection was already open. A count of 1 after reconnecting
  // shows that loading did not announce that earlier connection.
  EXPECT_EQ(1, control_.Calls("OpenConnection"));
  api_->CloseConnection();
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->OpenConnection("DUMMY", "", "", ""));
  EXPECT_EQ(2, control_.Calls("OpenConnection"));
}

TEST_F(PluginFacadeTest, AnUnloadedPluginsPidsLeaveTheListButNotWhileTheyAreLogged) {
  LoadWithPids();
  StartLogging();
  // The session is scanning the plug-in's PIDs, so both unloading and reloading its parameters are
  // refused until logging stops.
  EXPECT_EQ(OBDII_STATUS_LOGGING_NOT_STOPPED, api_->PluginUnload(TEST_PLUGIN_COMPLETE));
  EXPECT_EQ(OBDII_STATUS_LOGGING_NOT_STOPPED, api_->LoadPluginParameters());
  RunUntilFrameEnds(1);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->LoggingStop());
  EXPECT_EQ(OBDII_STATUS_SUCCESS, api_->PluginUnload(TEST_PLUGIN_COMPLETE));
  ObdiiParameterInfo info;
  // Unloading takes the plug-in's PIDs out of the list by itself, with no parameter reload, and
  // leaves the SAE ones in place.
  EXPECT_EQ(OBDII_STATUS_PARAMETER_NOT_FOUND, api_->ParameterGetInfo(kTestPluginNumberPid, info));
  EXPECT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterGetInfo("SAE.RPM", info));
}

TEST_F(PluginFacadeTest, APluginPidScansOnDemandButHasNoFreezeFrame) {
  LoadWithPids();
  PidValue value;
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterScanByUniqueId(kTestPluginTextPid, value, false, 0));
  EXPECT_STREQ("running", value.englishText.c_str());
  // The same scan with the third argument true asks for freeze frame data, which is refused for a
  // plug-in PID.
  EXPECT_EQ(OBDII_STATUS_NOT_OBDII_PARAMETER, api_->ParameterScanByUniqueId(kTestPluginTextPid, value, true, 0));
}

TEST_F(PluginFacadeTest, ANewParameterSetDropsThePluginPidsUntilTheyAreLoadedAgain) {
  LoadWithPids();
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->LoadParameterSet());
  ObdiiParameterInfo info;
  EXPECT_EQ(OBDII_STATUS_PARAMETER_NOT_FOUND, api_->ParameterGetInfo(kTestPluginNumberPid, info));
  // The PIDs return without another PluginLoad, so loading a parameter set empties the list but
  // keeps the plug-in loaded. Callers have to repeat this step after every LoadParameterSet.
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->LoadPluginParameters());
  EXPECT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterGetInfo(kTestPluginNumberPid, info));
}

}  // namespace
