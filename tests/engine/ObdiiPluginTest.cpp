// The plug-in host on the test plug-ins: loading and its refusals, the host
// functions, the calls into the plug-in and their failures, and the plug-in's
// PIDs in the context's PID list.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiPlugin.h"
#include "engine/ObdiiPluginHost.h"
#include "engine/ObdiiPluginList.h"
#include "engine/ObdiiPluginPid.h"
#include "engine/internal/ObdiiPluginText.h"
#include "tests/engine/TraceCapture.h"
#include "tests/engine/plugins/TestPluginControl.h"

namespace {

// The settings store behind host slots 5 and 6, keyed as the application
// keys them: the two names joined by an underscore.
struct Setting {
  // Tells which of the two values below counts; a read for the other kind finds nothing.
  bool isText;
  std::string text;
  double number;
};
// The callbacks are plain functions with no object passed to them, so the store has to be
// reachable without one. It outlives a single test, which is why SetUp clears it.
std::map<std::string, Setting>& Settings() {
  static std::map<std::string, Setting> settings;
  return settings;
}
// An existing entry of the same key is overwritten, including its kind. The answer 1 means stored.
int32_t WriteSetting(const char* first, const char* second, const char* text, double number, int32_t isText) {
  Settings()[std::string(first) + "_" + second] = {isText != 0, text, number};
  return 1;
}
// Answers 0 and leaves both outputs untouched when the key is missing or was stored as the other
// kind. For example, a number written as TestPlugin_Rate cannot be read as text.
int32_t ReadSetting(const char* first, const char* second, YString* text, double* number, int32_t isText) {
  auto found = Settings().find(std::string(first) + "_" + second);
  if (found == Settings().end() || found->second.isText != (isText != 0)) return 0;
  if (isText) {
    *text = found->second.text.c_str();
  } else {
    *number = found->second.number;
  }
  return 1;
}

// Runs the host on real shared libraries. The control object holds its own reference to the test
// plug-in, through which a test sets the answers that the plug-in gives and reads back what the
// host called. That reference also lets call counts be read after the host has unloaded its
// plug-in.
class PluginTest : public TraceCapture {
 protected:
  void SetUp() override {
    TraceCapture::SetUp();
    Settings().clear();
    control_.Open(TEST_PLUGIN_COMPLETE);
  }
  // The order matters: the plug-in goes first, as its unload calls into the library and a test's
  // copy may still be loaded from the folder. The control's reference is dropped next, and the
  // folder is deleted last.
  void TearDown() override {
    plugin_.reset();
    control_.Close();
    if (!folder_.empty() && system(("rm -rf '" + folder_ + "'").c_str()) != 0) ADD_FAILURE() << folder_;
    TraceCapture::TearDown();
  }

  // Replaces a plug-in loaded earlier in the test. The check is an EXPECT because GoogleTest's
  // ASSERT macros return without a value and so do not compile in a function that returns a
  // reference.
  ObdiiPlugin& Load(const char* path = TEST_PLUGIN_COMPLETE) {
    plugin_.reset(new ObdiiPlugin(&context_));
    EXPECT_EQ(OBDII_STATUS_SUCCESS, plugin_->Load(path));
    return *plugin_;
  }
  // The casts drop the signatures, so the compiler cannot notice a mismatch: both functions must
  // keep the exact parameters with which the host calls these slots.
  void InstallSettingSlots() {
    context_.GetHostCallbacks().SetCallback(OBDII_HOST_WRITE_PLUGIN_SETTING,
                                            reinterpret_cast<ObdiiHostFunction>(&WriteSetting));
    context_.GetHostCallbacks().SetCallback(OBDII_HOST_READ_PLUGIN_SETTING,
                                            reinterpret_cast<ObdiiHostFunction>(&ReadSetting));
  }
  // The host function of the id, as the loaded plug-in reaches it.
  template <typename Function>
  Function Host(uint32_t id) {
    // The lookup and the handle are the ones that the plug-in recorded when it was initialised, so
    // a test must call Load() first.
    return reinterpret_cast<Function>(control_.State().getFunction(control_.State().handle, id));
  }
  // A copy of a file in a folder of this test, with the mode.
  std::string CopyWithMode(const char* source, mode_t mode) {
    if (folder_.empty()) {
      // mkdtemp writes the generated name over the X characters, so this must be a writable array
      // and not a pointer to a literal.
      char pattern[] = "/tmp/plugintestXXXXXX";
      EXPECT_NE(mkdtemp(pattern), nullptr);
      folder_ = pattern;
    }
    const std::string path = folder_ + "/copy" + std::to_string(++copies_) + ".so";
    std::ifstream in(source, std::ios::binary);
    // The stream is a temporary that closes at the end of this statement, so the copy is complete
    // on disk before its mode is set and the host opens it.
    std::ofstream(path, std::ios::binary) << in.rdbuf();
    // chmod sets the exact mode; a mode given when the file is created would be reduced by the
    // process's umask, and 0666 could turn into 0644.
    EXPECT_EQ(0, chmod(path.c_str(), mode));
    return path;
  }

  // Declared ahead of the plug-in, which keeps a pointer to it: members are destroyed in reverse
  // order, so the context outlives the plug-in.
  ObdiiContext context_;
  std::unique_ptr<ObdiiPlugin> plugin_;
  TestPluginControl control_;
  std::string folder_;
  int copies_ = 0;
};

// The handle handed to the plug-in is the address of the host's plug-in object itself. The plug-in
// passes it back with its host calls, so the object must not move while it is loaded.
TEST_F(PluginTest, ACompletePluginLoadsAndIsInitialisedWithTheHostLookup) {
  ObdiiPlugin& plugin = Load();
  EXPECT_TRUE(plugin.IsLoaded());
  EXPECT_STREQ(TEST_PLUGIN_COMPLETE, plugin.GetFilePath().c_str());
  EXPECT_EQ(1u, plugin.GetApiVersion());
  EXPECT_STREQ(kTestPluginName, plugin.GetPluginName().c_str());
  EXPECT_TRUE(Printed(std::string("Plugin file ") + TEST_PLUGIN_COMPLETE + " loaded successfully!"));
  EXPECT_EQ(&plugin, control_.State().handle);
  EXPECT_EQ(1u, control_.State().hostApiVersion);
  EXPECT_EQ(&ObdiiPluginHost_GetFunction, control_.State().getFunction);
}

TEST_F(PluginTest, UnloadingUninitialisesAndFreesTheLibrary) {
  ObdiiPlugin& plugin = Load();
  // The test's own reference would keep the library in memory and hide a missing release, so it is
  // given up before the unload.
  control_.Close();
  EXPECT_EQ(OBDII_STATUS_SUCCESS, plugin.Unload());
  EXPECT_FALSE(plugin.IsLoaded());
  EXPECT_TRUE(plugin.GetFilePath().IsEmpty());
  EXPECT_EQ(0u, plugin.GetApiVersion());
  EXPECT_FALSE(TestPluginControl::IsInMemory(TEST_PLUGIN_COMPLETE));
  // Nothing is bound any more: calls answer "not loaded", a second unload nothing.
  EXPECT_EQ(OBDII_STATUS_PLUGIN_NOT_LOADED, plugin.Worker());
  EXPECT_EQ(OBDII_STATUS_SUCCESS, plugin.Unload());
}

// One file that must be refused. The message is looked for in the trace, while the failure is
// compared with the start of the reason kept by the plug-in object.
struct RefusalCase {
  const char* name;
  const char* path;
  ObdiiStatus status;
  const char* message;
  const char* failure;  // how the reason told to the person begins
};

class PluginRefusalTest : public PluginTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(PluginRefusalTest, FailsWithItsStatusAndLeavesNothingLoaded) {
  const RefusalCase& c = GetParam();
  ObdiiPlugin plugin(&context_);
  EXPECT_EQ(c.status, plugin.Load(c.path));
  EXPECT_TRUE(Printed(c.message)) << c.message;
  const std::string failure = plugin.GetLoadFailure().c_str();
  // rfind with position 0 can match at the very start alone, which makes this a prefix test: the
  // loader may add more text after the expected words.
  EXPECT_EQ(failure.rfind(c.failure, 0), 0u) << failure;
  // The descriptor path would tell a person nothing about which file failed, so it must not show
  // up in the reason.
  EXPECT_EQ(failure.find("/proc/self/fd"), std::string::npos) << failure;
  EXPECT_FALSE(plugin.IsLoaded());
  EXPECT_TRUE(plugin.GetFilePath().IsEmpty());
  EXPECT_EQ(0u, plugin.GetApiVersion());
  // A refused plug-in has to answer its calls with a status and not reach for functions that were
  // never bound.
  EXPECT_EQ(OBDII_STATUS_PLUGIN_NOT_LOADED, plugin.OpenConnection());
}

// Exists under an absolute path and is not writable by group or others, so it passes the checks on
// the path and fails in the loader, because its content is plain text.
const char* const kNotALibrary = "/proc/self/status";

// The cases fail at successively later stages: the path, the file, the loader, the API version and
// finally the exports. The first three share one status and differ just in the reason. The names
// given by the lambda become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Plugins, PluginRefusalTest,
    ::testing::Values(
        RefusalCase{"RelativePath", "test_plugin.so", OBDII_STATUS_PLUGIN_LOAD_FAILED,
                    "ERROR: Refusing to load plugin file: test_plugin.so. Reason: the path is not absolute.",
                    "the path is not absolute"},
        RefusalCase{"MissingFile", "/nonexistent/test_plugin.so", OBDII_STATUS_PLUGIN_LOAD_FAILED,
                    "Reason: the file cannot be found", "the file cannot be found"},
        // The loader knows the file by its descriptor; the reason does not.
        RefusalCase{"NotALibrary", kNotALibrary, OBDII_STATUS_PLUGIN_LOAD_FAILED,
                    "ERROR: Cannot load plugin file: /proc/self/status. Reason: invalid ELF header.",
                    "invalid ELF header"},
        RefusalCase{"OtherApiVersion", TEST_PLUGIN_VERSION2, OBDII_STATUS_PLUGIN_API_VERSION_UNSUPPORTED,
                    "ERROR: Invalid plugin API version 2. We support version 1 and below.",
                    "plugin API version 2 is not supported (version 1 and below are)"},
        RefusalCase{"MissingExport", TEST_PLUGIN_NOWORKER, OBDII_STATUS_PLUGIN_FUNCTIONS_FAILED,
                    "ERROR: Cannot find Plugin_Worker function in plugin file: " TEST_PLUGIN_NOWORKER
                    ". Reason: undefined symbol: Plugin_Worker.",
                    "undefined symbol: Plugin_Worker"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// The C library is a shared library without the plug-in exports.
TEST_F(PluginTest, ALibraryWithoutTheVersionExportAnswers1001) {
  // dladdr reports the file that holds a given function, which gives the path of the C library on
  // the running system without writing it into the test.
  Dl_info info;
  // getpid, not strlen: sanitizer builds put their own strlen in front of the C library.
  ASSERT_NE(0, dladdr(reinterpret_cast<void*>(&getpid), &info));
  ObdiiPlugin plugin(&context_);
  EXPECT_EQ(OBDII_STATUS_PLUGIN_API_VERSION_FAILED, plugin.Load(info.dli_fname));
  EXPECT_TRUE(Printed(std::string("ERROR: Cannot find Plugin_GetPluginApiVersion function in plugin file: ") +
                      info.dli_fname + ". Reason: undefined symbol: Plugin_GetPluginApiVersion."));
  EXPECT_STREQ(plugin.GetLoadFailure(), "undefined symbol: Plugin_GetPluginApiVersion");
  EXPECT_FALSE(plugin.IsLoaded());
}

// The test holds the library open: a host that freed it twice would drop the
// test's reference and unload it.
TEST_F(PluginTest, ARefusedLibraryIsFreedExactlyOnce) {
  for (const char* path : {TEST_PLUGIN_VERSION2, TEST_PLUGIN_NOWORKER}) {
    control_.Open(path);
    ObdiiPlugin plugin(&context_);
    EXPECT_NE(OBDII_STATUS_SUCCESS, plugin.Load(path));
    EXPECT_TRUE(TestPluginControl::IsInMemory(path)) << path;
    // The second library reports an acceptable version and lacks just one export, yet it is not
    // initialised either: the exports are all looked up before the first call that starts the
    // plug-in.
    EXPECT_EQ(0, control_.Calls("Initialize")) << path;
    control_.Close();
    EXPECT_FALSE(TestPluginControl::IsInMemory(path)) << path;
  }
}

// 0666 lets both group and others write, 0646 others, and 0664 and 0620 the group; a single write
// bit outside the owner's is enough for a refusal. The copy with 0755 has the same content and
// loads, so the mode alone makes the difference.
TEST_F(PluginTest, AFileThatGroupOrOthersMayWriteIsRefusedWithTheReason) {
  for (mode_t mode : {0666, 0646, 0664, 0620}) {
    const std::string path = CopyWithMode(TEST_PLUGIN_COMPLETE, mode);
    ObdiiPlugin plugin(&context_);
    EXPECT_EQ(OBDII_STATUS_PLUGIN_LOAD_FAILED, plugin.Load(path.c_str())) << std::oct << mode;
    EXPECT_TRUE(
        Printed("ERROR: Refusing to load plugin file: " + path + ". Reason: the file is writable by group or others."));
    EXPECT_FALSE(TestPluginControl::IsInMemory(path.c_str()));
  }
  const std::string path = CopyWithMode(TEST_PLUGIN_COMPLETE, 0755);
  ObdiiPlugin plugin(&context_);
  EXPECT_EQ(OBDII_STATUS_SUCCESS, plugin.Load(path.c_str()));
}

// The host refuses such files, so a build under a umask like 002 would make the loading tests fail
// for a reason that is hard to see. This test points straight at the file mode.
TEST_F(PluginTest, TheBuiltTestPluginsAreNotWritableByGroupOrOthers) {
  for (const char* path : {TEST_PLUGIN_COMPLETE, TEST_PLUGIN_VERSION2, TEST_PLUGIN_NOWORKER, TEST_PLUGIN_FAILING}) {
    struct stat info;
    ASSERT_EQ(0, stat(path, &info)) << path;
    EXPECT_EQ(0u, info.st_mode & (S_IWGRP | S_IWOTH)) << path;
  }
}

TEST_F(PluginTest, AFailedInitialisationUninitialisesUnloadsAndAnswers1004) {
  // Has to be set before Load(), which runs the initialisation itself. The number comes back in
  // the trace as "Error 5".
  control_.State().initializeAnswer = 5;
  ObdiiPlugin plugin(&context_);
  EXPECT_EQ(OBDII_STATUS_PLUGIN_INIT_ERROR, plugin.Load(TEST_PLUGIN_COMPLETE));
  EXPECT_TRUE(Printed("Plugin_Initialize() failed. Error 5: Simulated failure."));
  // A plug-in may have set up part of its state before it failed, so it still gets its one call to
  // clean up before the library is released.
  EXPECT_EQ(1, control_.Calls("Uninitialize"));
  EXPECT_FALSE(plugin.IsLoaded());
  EXPECT_TRUE(plugin.GetFilePath().IsEmpty());
}

// The valid ids are 1 to 5; 0 and 6 check the two borders. A null handle gets nothing, and neither
// does an object on which no plug-in was loaded, even though its address is valid.
TEST_F(PluginTest, TheLookupGivesTheFiveHostFunctionsOnly) {
  Load();
  const ObdiiPluginGetFunction lookup = control_.State().getFunction;
  void* handle = control_.State().handle;
  for (uint32_t id = 1; id <= 5; ++id) EXPECT_NE(nullptr, lookup(handle, id)) << id;
  EXPECT_EQ(nullptr, lookup(handle, 0));
  EXPECT_EQ(nullptr, lookup(handle, 6));
  EXPECT_EQ(nullptr, lookup(nullptr, 1));
  // A plug-in that is not (or no longer) of API version 1 reaches nothing.
  ObdiiPlugin unloaded(&context_);
  EXPECT_EQ(nullptr, lookup(&unloaded, 1));
}

TEST_F(PluginTest, SettingsRoundTripThroughHostSlotsFiveAndSix) {
  InstallSettingSlots();
  Load();
  void* handle = control_.State().handle;
  auto writeText = Host<ObdiiPluginWriteSettingString>(OBDII_PLUGIN_HOST_WRITE_SETTING_STRING);
  auto writeNumber = Host<ObdiiPluginWriteSettingNumber>(OBDII_PLUGIN_HOST_WRITE_SETTING_NUMBER);
  auto readText = Host<ObdiiPluginReadSettingString>(OBDII_PLUGIN_HOST_READ_SETTING_STRING);
  auto readNumber = Host<ObdiiPluginReadSettingNumber>(OBDII_PLUGIN_HOST_READ_SETTING_NUMBER);

  // The two non-ASCII letters take two bytes each in UTF-8, so the text is 7 bytes long and must
  // come back byte for byte.
  const char* const greeting = "grüße";
  EXPECT_EQ(0u, writeText(handle, "TestPlugin", "Greeting", greeting));
  EXPECT_EQ(0u, writeNumber(handle, "TestPlugin", "Rate", 2.5));
  ASSERT_EQ(1u, Settings().count("TestPlugin_Greeting"));
  EXPECT_TRUE(Settings()["TestPlugin_Greeting"].isText);
  EXPECT_FALSE(Settings()["TestPlugin_Rate"].isText);

  char buffer[32] = {};
  EXPECT_EQ(0u, readText(handle, "TestPlugin", "Greeting", buffer, sizeof buffer));
  EXPECT_STREQ(greeting, buffer);
  double rate = 0;
  EXPECT_EQ(0u, readNumber(handle, "TestPlugin", "Rate", &rate));
  EXPECT_EQ(2.5, rate);
  // A setting that was never written is answered with 1, which a plug-in can tell apart from the 3
  // given for a buffer that is too small.
  EXPECT_EQ(1u, readText(handle, "TestPlugin", "Missing", buffer, sizeof buffer));
  EXPECT_EQ(1u, readNumber(handle, "TestPlugin", "Missing", &rate));
}

// One read of a stored text. The size is what the host is told, not the real size of the test's
// buffer, which is 16 bytes in each case.
struct BufferCase {
  const char* stored;
  uint32_t size;
  uint32_t answer;
};

class SettingBufferTest : public PluginTest, public ::testing::WithParamInterface<BufferCase> {};

// The text is copied only when it is shorter than the buffer size less one.
TEST_P(SettingBufferTest, ATextIsCopiedOnlyWithAByteToSpare) {
  const BufferCase& c = GetParam();
  InstallSettingSlots();
  Load();
  void* handle = control_.State().handle;
  Host<ObdiiPluginWriteSettingString>(OBDII_PLUGIN_HOST_WRITE_SETTING_STRING)(handle, "P", "S", c.stored);
  char buffer[16];
  // A fill that is not zero shows whether the host wrote anything: with a zeroed buffer, an
  // untouched one would look like an empty text.
  memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(c.answer, Host<ObdiiPluginReadSettingString>(OBDII_PLUGIN_HOST_READ_SETTING_STRING)(handle, "P", "S",
                                                                                                buffer, c.size));
  if (c.answer == 0) {
    EXPECT_STREQ(c.stored, buffer);
  } else {
    EXPECT_EQ('x', buffer[0]);
  }
}

// With size 5 the limit is 4: "abcd" has 4 bytes and is refused with 3, "abc" has 3 and fits, and
// "abcd" needs size 6. An empty text needs size 2. Size 0 checks that taking one from an unsigned
// zero does not wrap round to a huge limit, which would let "a" through.
INSTANTIATE_TEST_SUITE_P(Sizes, SettingBufferTest,
                         ::testing::Values(BufferCase{"abcd", 5, 3}, BufferCase{"abc", 5, 0}, BufferCase{"", 2, 0},
                                           BufferCase{"", 1, 3}, BufferCase{"a", 0, 3}, BufferCase{"abcd", 6, 0}));

// An application need not install the two callbacks. The host functions are still handed out then,
// and both writing and reading answer 1 instead of calling an empty slot.
TEST_F(PluginTest, WithoutTheHostSlotsSettingsAreNeitherStoredNorFound) {
  Load();
  void* handle = control_.State().handle;
  EXPECT_EQ(1u, Host<ObdiiPluginWriteSettingString>(OBDII_PLUGIN_HOST_WRITE_SETTING_STRING)(handle, "P", "S", "t"));
  EXPECT_EQ(1u, Host<ObdiiPluginWriteSettingNumber>(OBDII_PLUGIN_HOST_WRITE_SETTING_NUMBER)(handle, "P", "S", 1.0));
  char buffer[8];
  EXPECT_EQ(1u, Host<ObdiiPluginReadSettingString>(OBDII_PLUGIN_HOST_READ_SETTING_STRING)(handle, "P", "S", buffer, 8));
  double number = 0;
  EXPECT_EQ(1u, Host<ObdiiPluginReadSettingNumber>(OBDII_PLUGIN_HOST_READ_SETTING_NUMBER)(handle, "P", "S", &number));
}

TEST_F(PluginTest, DebugPrintWritesThePluginsTextAtLevelOneAndNeverAsAFormat) {
  Load();
  auto print = Host<ObdiiPluginDebugPrint>(OBDII_PLUGIN_HOST_DEBUG_PRINT);
  // Used as a format, this text would make %s read an argument that was not passed and %n write
  // through one. It must reach the trace unchanged.
  EXPECT_EQ(0u, print("sensor %s %n ready"));
  ASSERT_FALSE(Lines().empty());
  EXPECT_EQ(1u, Lines().back().level);
  EXPECT_EQ("sensor %s %n ready", Lines().back().text);
}

// One call into the plug-in, by what the host does.
struct FailingCall {
  const char* name;
  ObdiiStatus (*call)(ObdiiPlugin&);
  ObdiiStatus status;
  const char* trace;
};

class FailingCallTest : public PluginTest, public ::testing::WithParamInterface<FailingCall> {};

TEST_P(FailingCallTest, APluginFailureIsTracedWithItsDescription) {
  const FailingCall& c = GetParam();
  // The control is pointed at the failing library here, as SetUp opened the complete one. This
  // library does load and initialise; its failures begin with the later calls.
  control_.Open(TEST_PLUGIN_FAILING);
  ObdiiPlugin& plugin = Load(TEST_PLUGIN_FAILING);
  EXPECT_EQ(c.status, c.call(plugin));
  EXPECT_TRUE(Printed(c.trace)) << c.trace;
}

// The lambda captures nothing, which is what allows it to convert to the function pointer in the
// table.
#define CALL(expression) [](ObdiiPlugin& p) { return expression; }
// Receive the output of two of the calls below. They are globals because a lambda without captures
// cannot refer to local variables.
PLUGIN_PID_INFO g_info;
PLUGIN_PID_VALUE g_value;

// A plug-in's own error number, 7 here, appears in the trace, while the caller gets a status of
// the engine. That status is the same for all calls but GetPidInfo, which has its own. The Unload
// case names Plugin_Uninitialize, the export that an unload calls.
INSTANTIATE_TEST_SUITE_P(
    Calls, FailingCallTest,
    ::testing::Values(
        FailingCall{"DisplaySettingsDialog", CALL(p.DisplaySettingsDialog()), OBDII_STATUS_PLUGIN_API_CALL_FAILED,
                    "Plugin_DisplaySettingsDialog() failed. Error 7: Simulated failure."},
        FailingCall{"OpenConnection", CALL(p.OpenConnection()), OBDII_STATUS_PLUGIN_API_CALL_FAILED,
                    "Plugin_OpenConnection() failed. Error 7: Simulated failure."},
        FailingCall{"CloseConnection", CALL(p.CloseConnection()), OBDII_STATUS_PLUGIN_API_CALL_FAILED,
                    "Plugin_CloseConnection() failed. Error 7: Simulated failure."},
        FailingCall{"Worker", CALL(p.Worker()), OBDII_STATUS_PLUGIN_API_CALL_FAILED,
                    "Plugin_Worker() failed. Error 7: Simulated failure."},
        FailingCall{"LoggingStart", CALL(p.LoggingStart(YArrayString())), OBDII_STATUS_PLUGIN_API_CALL_FAILED,
                    "Plugin_LoggingStart() failed. Error 7: Simulated failure."},
        FailingCall{"LoggingStop", CALL(p.LoggingStop()), OBDII_STATUS_PLUGIN_API_CALL_FAILED,
                    "Plugin_LoggingStop() failed. Error 7: Simulated failure."},
        FailingCall{"LoggingPause", CALL(p.LoggingPause()), OBDII_STATUS_PLUGIN_API_CALL_FAILED,
                    "Plugin_LoggingPause() failed. Error 7: Simulated failure."},
        FailingCall{"LoggingResume", CALL(p.LoggingResume()), OBDII_STATUS_PLUGIN_API_CALL_FAILED,
                    "Plugin_LoggingResume() failed. Error 7: Simulated failure."},
        FailingCall{"LoggingGetPidValue", CALL(p.LoggingGetPidValue(kTestPluginNumberPid, g_value)),
                    OBDII_STATUS_PLUGIN_API_CALL_FAILED,
                    "Plugin_LoggingGetPidValue() failed. Error 7: Simulated failure."},
        FailingCall{"IsPidSupported", CALL(p.IsPidSupported(kTestPluginNumberPid)), OBDII_STATUS_PLUGIN_API_CALL_FAILED,
                    "Plugin_IsPidSupported() failed. Error 7: Simulated failure."},
        FailingCall{"GetPidInfo", CALL(p.GetPidInfo(0, g_info)), OBDII_STATUS_PLUGIN_PID_INFO_ERROR,
                    "Plugin_GetPidInfo() failed. Error 7: Simulated failure."},
        FailingCall{"Unload", CALL(p.Unload()), OBDII_STATUS_PLUGIN_API_CALL_FAILED,
                    "Plugin_Uninitialize() failed. Error 7: Simulated failure."}),
    [](const ::testing::TestParamInfo<FailingCall>& info) { return std::string(info.param.name); });

// The worker's missing entry trace must not be taken for a missing call, so the call counts are
// compared too: both functions reached the plug-in once.
TEST_F(PluginTest, CallsAreTracedOnEntryExceptTheWorker) {
  ObdiiPlugin& plugin = Load();
  EXPECT_EQ(OBDII_STATUS_SUCCESS, plugin.DisplaySettingsDialog());
  EXPECT_EQ(OBDII_STATUS_SUCCESS, plugin.Worker());
  EXPECT_TRUE(Printed("ObdiiPlugin::DisplaySettingsDialog()"));
  EXPECT_FALSE(Printed("ObdiiPlugin::Worker()"));
  EXPECT_EQ(1, control_.Calls("DisplaySettingsDialog"));
  EXPECT_EQ(1, control_.Calls("Worker"));
}

// An unsupported PID is a normal answer with its own status, distinct from the call failure that
// the engine reports when the plug-in returns an error.
TEST_F(PluginTest, SupportAnswersMapToTheEnginesStatuses) {
  ObdiiPlugin& plugin = Load();
  EXPECT_EQ(OBDII_STATUS_SUCCESS, plugin.IsPidSupported(kTestPluginNumberPid));
  EXPECT_EQ(OBDII_STATUS_PARAMETER_NOT_SUPPORTED, plugin.IsPidSupported(kTestPluginAbsentPid));
  EXPECT_TRUE(Printed("ObdiiPlugin::IsPidSupported() PID = PLUGIN.TEST.ABSENT"));
}

// A PID that the plug-in reports as unsupported is still added, with its flag off, so the count is
// 3 and not 2. A second load must leave 3 in the list and 3 with the plug-in; adding without
// replacing would give 6.
TEST_F(PluginTest, LoadPidsAddsEveryPidTheRecordsDescribe) {
  ObdiiPlugin& plugin = Load();
  EXPECT_EQ(3u, plugin.LoadPids());
  ObdiiPidList& pids = context_.GetPidList();
  ASSERT_EQ(3u, pids.GetCount());
  auto* pid = dynamic_cast<ObdiiPluginPid*>(pids.Find(kTestPluginNumberPid));
  ASSERT_NE(nullptr, pid);
  EXPECT_EQ(&plugin, pid->GetPlugin());
  EXPECT_EQ(OBDII_PARAMETER_TYPE_PLUGIN, pid->GetParameterType());
  EXPECT_STREQ("Test PLUGIN.TEST.COUNTER", pid->GetName().c_str());
  EXPECT_STREQ("Test Category", pid->GetCategory().c_str());
  EXPECT_STREQ("Test Maker", pid->GetManufacturer().c_str());
  EXPECT_STREQ("count", pid->GetEnglishUnits().c_str());
  EXPECT_STREQ("counts", pid->GetMetricUnits().c_str());
  EXPECT_EQ(1, pid->GetEnglishPrecision());
  EXPECT_EQ(2, pid->GetMetricPrecision());
  EXPECT_EQ(1, pid->GetPriority());
  EXPECT_TRUE(pid->IsSupported());
  EXPECT_FALSE(pids.Find(kTestPluginAbsentPid)->IsSupported());
  // Loading again replaces them.
  EXPECT_EQ(3u, plugin.LoadPids());
  EXPECT_EQ(3u, pids.GetCount());
  EXPECT_EQ(3u, plugin.GetPidCount());
}

// Index 1 is the text PID. The load goes on past the failed record, so the PIDs before and after
// it are kept and 2 of 3 are added.
TEST_F(PluginTest, APidWhoseInformationFailsIsSkipped) {
  control_.State().failingPidIndex = 1;
  ObdiiPlugin& plugin = Load();
  EXPECT_EQ(2u, plugin.LoadPids());
  EXPECT_EQ(nullptr, context_.GetPidList().Find(kTestPluginTextPid));
  EXPECT_TRUE(Printed("Plugin_GetPidInfo() failed. Error 5: Simulated failure."));
}

// 255 bytes of two-byte characters would end inside the last one.
// A count beyond reason is capped, and records that keep failing end the
// load instead of being asked for about 2^32 times.
TEST_F(PluginTest, APidCountBeyondReasonIsCappedAndRepeatedFailuresEndTheLoad) {
  control_.State().countGiven = true;
  control_.State().count = 0xFFFFFFFF;
  ObdiiPlugin& plugin = Load();
  EXPECT_EQ(3u, plugin.LoadPids());
  // 3 records succeed and the next 16 fail in a row, which ends the load: 19 calls at most,
  // although the capped count would allow 4096.
  EXPECT_LE(control_.Calls("GetPidInfo"), 3 + 16);
  EXPECT_TRUE(Printed("offers 4294967295 PIDs; only the first 4096 are loaded."));
  EXPECT_TRUE(Printed("failed to describe 16 PIDs in a row; its other PIDs are not loaded."));

  // Here each record is good, so the cap itself ends the load: 4096 of 5000 are taken. The list
  // holds 4096 and not 4099, since the 3 PIDs of the first load are replaced.
  std::vector<TestPluginPid> many;
  for (int i = 0; i < 5000; ++i) {
    many.push_back({"PLUGIN.MANY." + std::to_string(i), OBDII_PLUGIN_VALUE_NUMBER, OBDII_PLUGIN_PID_SUPPORTED});
  }
  control_.State().pids = many;
  control_.State().countGiven = false;
  EXPECT_EQ(4096u, plugin.LoadPids());
  EXPECT_EQ(4096u, context_.GetPidList().GetCount());
  // Removing the plug-in takes out all 4096 PIDs, so the context's list ends up empty.
  plugin_.reset();
  EXPECT_EQ(0u, context_.GetPidList().GetCount());
}

TEST_F(PluginTest, AFieldWithoutItsNulIsReadWithinTheFieldAndEndsOnAWholeCharacter) {
  control_.State().unterminatedName = true;
  Load().LoadPids();
  std::string expected;
  // 127 characters of two bytes make 254 bytes, the longest whole text that fits in 255.
  for (int i = 0; i < 127; ++i) expected += "\xC3\xA9";
  EXPECT_EQ(expected, context_.GetPidList().Find(kTestPluginNumberPid)->GetName().c_str());
}

// The database PID carries the same id as one of the plug-in's. Both stay in the list, 1 + 3 = 4,
// and removal has to go by the object: going by id could take out the database PID.
TEST_F(PluginTest, RemovingAPluginRemovesItsPidsAndNoOther) {
  auto* database = new ObdiiPid(&context_);
  database->SetUniqueId(kTestPluginNumberPid);
  context_.GetPidList().Add(database);
  Load().LoadPids();
  ASSERT_EQ(4u, context_.GetPidList().GetCount());
  plugin_.reset();
  ASSERT_EQ(1u, context_.GetPidList().GetCount());
  EXPECT_EQ(database, context_.GetPidList().GetAt(0));
}

// The list can drop PIDs while the plug-in is still loaded, and the plug-in's count follows, from
// 3 to 2 and then 0. The reset at the end checks that the plug-in does not touch PIDs that are
// already gone.
TEST_F(PluginTest, PidsRemovedFromTheListAreForgottenByThePlugin) {
  ObdiiPlugin& plugin = Load();
  plugin.LoadPids();
  context_.GetPidList().Remove(kTestPluginTextPid);
  EXPECT_EQ(2u, plugin.GetPidCount());
  context_.GetPidList().RemoveAll();
  EXPECT_EQ(0u, plugin.GetPidCount());
  plugin_.reset();
}

// Ids are matched without regard to case but passed on as the caller spelled them, so
// "plugin.test.state" arrives in lower case. The two SAE ids are left out.
TEST_F(PluginTest, LoggingStartPassesOnlyThePluginsOwnIdsInTheGivenOrder) {
  ObdiiPlugin& plugin = Load();
  plugin.LoadPids();
  YArrayString ids;
  for (const char* id : {"SAE.RPM", "plugin.test.state", "SAE.VSS", kTestPluginNumberPid}) ids.Add(id);
  EXPECT_EQ(OBDII_STATUS_SUCCESS, plugin.LoggingStart(ids));
  EXPECT_EQ((std::vector<std::string>{"plugin.test.state", kTestPluginNumberPid}), control_.State().loggingIds);

  YArrayString databaseOnly;
  databaseOnly.Add("SAE.RPM");
  EXPECT_EQ(OBDII_STATUS_SUCCESS, plugin.LoggingStart(databaseOnly));
  // The plug-in is told of the start even when none of its PIDs is logged; it then receives an
  // empty list.
  EXPECT_EQ(2, control_.Calls("LoggingStart"));
  EXPECT_TRUE(control_.State().loggingIds.empty());
}

// The value arrives through the same Scan call as for other PIDs, with the id filled in and the
// plug-in's time stamp kept. For a text, both languages are carried over and the number stays 0.
TEST_F(PluginTest, APluginPidsScanTakesThePluginsValue) {
  Load().LoadPids();
  ObdiiPid* number = context_.GetPidList().Find(kTestPluginNumberPid);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, number->Scan(false, 0));
  const PidValue& value = number->GetPidValue();
  EXPECT_STREQ(kTestPluginNumberPid, value.uniqueId.c_str());
  EXPECT_EQ(PID_VALUE_TYPE_NUMBER, value.valueType);
  EXPECT_EQ(1.0, value.englishValue);
  EXPECT_EQ(2.0, value.metricValue);
  EXPECT_EQ(10u, value.timeStamp);

  ObdiiPid* text = context_.GetPidList().Find(kTestPluginTextPid);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, text->Scan(false, 0));
  EXPECT_EQ(PID_VALUE_TYPE_TEXT, text->GetPidValue().valueType);
  EXPECT_STREQ("running", text->GetPidValue().englishText.c_str());
  // The second escape ends before the "u", which is not a hexadecimal digit, so the bytes spell
  // "läuft" in UTF-8.
  EXPECT_STREQ("l\xC3\xA4uft", text->GetPidValue().metricText.c_str());
  EXPECT_EQ(0.0, text->GetPidValue().englishValue);

  // Freeze-frame data is for database PIDs only.
  EXPECT_EQ(OBDII_STATUS_NOT_OBDII_PARAMETER, number->Scan(true, 0));
}

// Only numbers and texts reach the host, and numbers only when finite.
TEST_F(PluginTest, ValueRecordsOfOtherTypesOrNonFiniteNumbersAreRefused) {
  // NaN is placed in the English number and infinity in the metric one, so a check of just one of
  // the two would let a case through.
  const struct {
    const char* name;
    uint32_t type;
    double english, metric;
  } cases[] = {
      {"type 77", 77, 1.0, 2.0},
      {"type 0", 0, 1.0, 2.0},
      {"NaN", OBDII_PLUGIN_VALUE_NUMBER, std::nan(""), 2.0},
      {"minus infinity", OBDII_PLUGIN_VALUE_NUMBER, 1.0, -HUGE_VAL},
  };
  Load().LoadPids();
  ObdiiPid* number = context_.GetPidList().Find(kTestPluginNumberPid);
  // A good scan comes first, so that there is a value to keep: after each refusal the PID must
  // still hold the number 1.0 from here.
  ASSERT_EQ(OBDII_STATUS_SUCCESS, number->Scan(false, 0));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    control_.State().valueGiven = true;
    control_.State().valueType = c.type;
    control_.State().englishValue = c.english;
    control_.State().metricValue = c.metric;
    EXPECT_EQ(OBDII_STATUS_PLUGIN_API_CALL_FAILED, number->Scan(false, 0));
    EXPECT_EQ(PID_VALUE_TYPE_NUMBER, number->GetPidValue().valueType);
    EXPECT_EQ(1.0, number->GetPidValue().englishValue);
  }
}

TEST_F(PluginTest, AFailedValueLeavesThePidsValue) {
  Load().LoadPids();
  ObdiiPid* number = context_.GetPidList().Find(kTestPluginNumberPid);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, number->Scan(false, 0));
  // Changed after the first scan, so the second one fails with a value already in place. The old
  // value stays, and callers have to go by the status to know that it is not new.
  control_.State().callAnswer = 8;
  EXPECT_EQ(OBDII_STATUS_PLUGIN_API_CALL_FAILED, number->Scan(false, 0));
  EXPECT_EQ(1.0, number->GetPidValue().englishValue);
  // Put back so that the unload in TearDown does not run with the failing answer.
  control_.State().callAnswer = 0;
}

// The list owns its plug-ins: RemoveAt deletes the object, which unloads it, and the single
// Uninitialize call proves it. A null path and an index past the end answer null, and an unknown
// path gives index -1.
TEST_F(PluginTest, TheListFindsPluginsByPathIgnoringCaseAndDeletesThem) {
  ObdiiPluginList list;
  auto* plugin = new ObdiiPlugin(&context_);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, plugin->Load(TEST_PLUGIN_COMPLETE));
  list.Add(plugin);
  std::string upper = TEST_PLUGIN_COMPLETE;
  // toupper takes an int that must fit an unsigned char, so the cast is needed for bytes above
  // 127, which are negative where char is signed.
  for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(0, list.FindIndex(upper.c_str()));
  EXPECT_EQ(plugin, list.Find(TEST_PLUGIN_COMPLETE));
  EXPECT_EQ(-1, list.FindIndex("/other.so"));
  EXPECT_EQ(nullptr, list.Find(nullptr));
  EXPECT_EQ(nullptr, list.GetAt(1));
  list.RemoveAt(0);
  EXPECT_EQ(0u, list.GetCount());
  EXPECT_EQ(1, control_.Calls("Uninitialize"));
}

// The plug-in and its PIDs sit in two lists of the same context, so destroying the context has to
// take both down without deleting a PID twice. The count is read after the block through the
// control, which still holds the library.
TEST_F(PluginTest, TheContextUnloadsItsPluginsWhenItGoes) {
  {
    ObdiiContext context;
    auto* plugin = new ObdiiPlugin(&context);
    ASSERT_EQ(OBDII_STATUS_SUCCESS, plugin->Load(TEST_PLUGIN_COMPLETE));
    plugin->LoadPids();
    context.GetPluginList().Add(plugin);
  }
  EXPECT_EQ(1, control_.Calls("Uninitialize"));
}

// The maximum and the expected length are in bytes, not characters.
struct CutCase {
  const char* text;
  size_t max;
  size_t length;
};

// Needs no library or context, as the cut works on plain text, so it does not use the plug-in
// fixture.
class PluginTextCutTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(PluginTextCutTest, ACutNeverSplitsACharacter) {
  const CutCase& c = GetParam();
  EXPECT_EQ(c.length, ObdiiPluginCutLength(c.text, strlen(c.text), c.max));
}

// é is two bytes, € three, 😀 four.
INSTANTIATE_TEST_SUITE_P(Texts, PluginTextCutTest,
                         ::testing::Values(CutCase{"abc", 5, 3}, CutCase{"abcdef", 4, 4}, CutCase{"abé", 3, 2},
                                           CutCase{"abé", 4, 4}, CutCase{"a€b", 3, 1}, CutCase{"a€b", 4, 4},
                                           CutCase{"😀", 3, 0}));

}  // namespace
