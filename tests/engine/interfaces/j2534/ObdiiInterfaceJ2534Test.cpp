// The device side of the pass-thru driver: device choice, library loading
// and refusals, opening, closing and the factory.
#include "engine/interfaces/j2534/ObdiiInterfaceJ2534.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <string>

#include "J2534TestFixture.h"
#include "engine/ObdiiInterfaceFactory.h"
#include "engine/ObdiiTranslateText.h"
#include "engine/interfaces/j2534/ObdiiJ2534Install.h"

namespace {

// The host callbacks are plain functions without a context argument, so their answers and records
// have to live in globals. A choice of -1 stands for a cancelled dialog.
int32_t g_choice = -1;
std::vector<std::string> g_offered;
std::vector<std::pair<uint32_t, uint32_t>> g_states;

// Clears the earlier list first, so g_offered shows the last question alone. It stays empty when
// the host is not asked.
int32_t Choose(const char*, const char*, const YArrayString& choices) {
  g_offered.clear();
  for (uint32_t i = 0; i < choices.GetCount(); ++i) g_offered.push_back(choices.GetAt(i).c_str());
  return g_choice;
}

// Appends every report in order, so a test can check how many were made as well as their values:
// {1, 1} for connected and {1, 0} for down.
int32_t State(uint32_t mask, uint32_t value) {
  g_states.push_back({mask, value});
  return 1;
}

// Adds a host to the base fixture, one that answers device choices and records connection states.
// No device file is written here, so each test decides what the driver finds.
class ObdiiInterfaceJ2534DeviceTest : public J2534Test {
 protected:
  void SetUp() override {
    J2534Test::SetUp();
    // The globals outlive a single test, so they are reset before each one.
    g_choice = -1;
    g_offered.clear();
    g_states.clear();
    // The cast hides the real signature from the compiler, so Choose and State must match exactly
    // what the driver calls for these ids.
    context_.GetHostCallbacks().SetCallback(OBDII_HOST_CHOOSE_FROM_LIST, reinterpret_cast<ObdiiHostFunction>(&Choose));
    context_.GetHostCallbacks().SetCallback(OBDII_HOST_CONNECTION_STATE, reinterpret_cast<ObdiiHostFunction>(&State));
  }

  // A copy of a test library in the temporary folder, with the given mode.
  std::string CopyLibrary(const char* source, mode_t mode) {
    const std::string target = root_ + "/copy.so";
    std::ifstream in(source, std::ios::binary);
    // The temporary output stream is destroyed at the end of the statement, which flushes and
    // closes the copy before its mode is changed and it gets loaded.
    std::ofstream(target, std::ios::binary) << in.rdbuf();
    // chmod is not subject to the umask, so a write bit for others really ends up on the file.
    chmod(target.c_str(), mode);
    return target;
  }
};

TEST_F(ObdiiInterfaceJ2534DeviceTest, OneDeviceIsUsedWithoutAskingTheHost) {
  WriteDevice("sim.json", "Scripted", TEST_PASSTHRU_SCRIPTED);
  // With one device this index would be out of range, so the connection would fail if the driver
  // asked after all.
  g_choice = 5;
  ASSERT_EQ(driver_.OpenConnection(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500), OBDII_STATUS_SUCCESS);
  EXPECT_TRUE(g_offered.empty());
  EXPECT_TRUE(Printed("Connecting using J2534 device: Scripted"));
  EXPECT_EQ(driver_.GetJ2534ApiVersion(), OBDII_J2534_API_0404);
  EXPECT_EQ(driver_.GetDeviceId(), 7u);
  EXPECT_EQ(driver_.GetProtocol(), OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500);
  EXPECT_STREQ(driver_.GetConnectedPortName(), "Scripted") << "the connection goes through the device";
  // Success is reported to the host once, not once per step.
  ASSERT_EQ(g_states.size(), 1u);
  EXPECT_EQ(g_states[0], std::make_pair(1u, 1u));
  EXPECT_TRUE(Printed("SAE-J2534 Device API Version: 04.04"));
  EXPECT_EQ(driver_.PingInterface(), OBDII_STATUS_SUCCESS);
}

TEST_F(ObdiiInterfaceJ2534DeviceTest, SeveralDevicesAreOfferedToTheHost) {
  WriteDevice("a.json", "Missing", "/nonexistent/pt.so");
  WriteDevice("b.json", "Scripted", TEST_PASSTHRU_SCRIPTED);
  WriteDevice("c.json", "Scripted", TEST_PASSTHRU_SCRIPTED, "02.02");
  g_choice = 1;
  ASSERT_EQ(driver_.OpenConnection(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(g_offered, (std::vector<std::string>{"Missing", "Scripted", "Scripted (v02.02)"}));
  EXPECT_STREQ(driver_.GetConnectedPortName(), "Scripted");
}

// A host answer and the trace line it must lead to.
struct ChoiceCase {
  int32_t answer;
  const char* text;
};

// Two devices make 0 and 1 the valid answers. 2 is the first index past the end, -1 means
// cancelled, and any other negative number is treated as a bad index rather than a cancellation.
TEST_F(ObdiiInterfaceJ2534DeviceTest, ACancelledOrImpossibleChoiceIsRefused) {
  WriteDevice("a.json", "One", TEST_PASSTHRU_SCRIPTED);
  WriteDevice("b.json", "Two", TEST_PASSTHRU_SCRIPTED);
  const ChoiceCase cases[] = {{-1, "Error: User cancelled the connection!"},
                              {2, "Error: Invalid J2534 device choice (2)!"},
                              {-7, "Error: Invalid J2534 device choice (-7)!"}};
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.answer);
    g_choice = c.answer;
    EXPECT_EQ(driver_.OpenConnection(OBDII_PROTOCOL_ALL_OBDII), OBDII_STATUS_INTERFACE_COMM_FAILURE);
    EXPECT_TRUE(Printed(c.text));
    // The refusal has to come before a device is opened.
    EXPECT_EQ(CallLog().find("Open"), std::string::npos);
  }
}

TEST_F(ObdiiInterfaceJ2534DeviceTest, NoDeviceFileMeansNoDevice) {
  EXPECT_EQ(driver_.OpenConnection(OBDII_PROTOCOL_ALL_OBDII), OBDII_STATUS_INTERFACE_COMM_FAILURE);
  EXPECT_TRUE(Printed("Error: No J2534 devices found!"));
}

// The subfolder must be created here, since the fixture makes only the data folder itself. The
// file gives no API version, so the default of 04.04 applies.
TEST_F(ObdiiInterfaceJ2534DeviceTest, TheDataFolderRegistersDevicesToo) {
  mkdir((root_ + "/data/passthru").c_str(), 0700);
  std::ofstream(root_ + "/data/passthru/sim.json")
      << "{\"NAME\":\"Data\",\"VENDOR\":\"V\",\"FUNCTION_LIB\":\"" << TEST_PASSTHRU_SCRIPTED << "\"}";
  EXPECT_EQ(driver_.OpenConnection(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500), OBDII_STATUS_SUCCESS);
}

// A library the driver must not use, with the trace text that explains why. reportsInterfaceDown
// marks the case where the host must also be told that the interface is down.
struct RefusedLibraryCase {
  const char* title;
  std::string library;  // empty: a copy writable by others
  const char* text;
  bool reportsInterfaceDown;
};

TEST_F(ObdiiInterfaceJ2534DeviceTest, UnsafeOrBrokenLibrariesAreRefused) {
  const RefusedLibraryCase cases[] = {
      {"relative path", "lib/pt.so", "ERROR: Refusing to load SAE-J2534 library: lib/pt.so. Reason: the path is not absolute.",
       false},
      {"writable by others", "", "Reason: the file is writable by group or others.", false},
      {"a folder", "/tmp", "Reason: it is not a regular file.", false},
      {"missing a function", TEST_PASSTHRU_NOPERIODIC,
       "ERROR: Cannot find PassThruStartPeriodicMsg function in SAE-J2534 library: ", false},
      {"reports API 02.02", TEST_PASSTHRU_REPORTS0202,
       "ERROR: The SAE-J2534 library reports API version 02.02, but its device file declares 04.04!", true},
  };
  for (const RefusedLibraryCase& c : cases) {
    SCOPED_TRACE(c.title);
    // Trace lines and states from the previous case are dropped, so they cannot satisfy the checks
    // of this one.
    Lines().clear();
    g_states.clear();
    // Mode 0757 gives others the write bit (7 = read, write, execute) while the group has only
    // read and execute.
    const std::string library = c.library.empty() ? CopyLibrary(TEST_PASSTHRU_SCRIPTED, 0757) : c.library;
    // Reusing one file name replaces the previous device, so there is always a single device and
    // no question to the host.
    WriteDevice("dev.json", "Device", library);
    EXPECT_EQ(driver_.OpenConnection(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500), OBDII_STATUS_INTERFACE_COMM_FAILURE);
    EXPECT_TRUE(Printed(c.text));
    // A refused library must not stay loaded, whichever check stopped it.
    EXPECT_EQ(driver_.GetJ2534ApiVersion(), 0u);
    if (c.reportsInterfaceDown) {
      EXPECT_EQ(g_states, (std::vector<std::pair<uint32_t, uint32_t>>{{1, 0}}));
    }
  }
  // The same library, writable by its owner only, is loaded.
  WriteDevice("dev.json", "Device", CopyLibrary(TEST_PASSTHRU_SCRIPTED, 0755));
  EXPECT_EQ(driver_.OpenConnection(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500), OBDII_STATUS_SUCCESS);
}

TEST_F(ObdiiInterfaceJ2534DeviceTest, TracePrintingAsksTheLibraryForItsDebugOutput) {
  WriteDevice("sim.json", "Scripted", TEST_PASSTHRU_SCRIPTED);
  // A value inherited from the environment would spoil the first check below.
  unsetenv("DTDLLDEBUG");
  ASSERT_TRUE(driver_.LoadJ2534Library(TEST_PASSTHRU_SCRIPTED));
  EXPECT_EQ(getenv("DTDLLDEBUG"), nullptr);
  ObdiiEnableTracePrint(true);
  ASSERT_TRUE(driver_.LoadJ2534Library(TEST_PASSTHRU_SCRIPTED));
  ASSERT_NE(getenv("DTDLLDEBUG"), nullptr);
  EXPECT_STREQ(getenv("DTDLLDEBUG"), "ENABLE");
  // The environment belongs to the whole process, so the variable is removed for the tests that
  // follow.
  unsetenv("DTDLLDEBUG");
}

// Closing must return every piece of state to its value before opening, because the same driver
// object is used again at the end.
TEST_F(ObdiiInterfaceJ2534DeviceTest, CloseUnwindsEverythingAndTheDriverOpensAgain) {
  WriteDevice("sim.json", "Scripted", TEST_PASSTHRU_SCRIPTED);
  ASSERT_EQ(driver_.OpenConnection(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(driver_.CloseConnection(), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(driver_.GetProtocol(), OBDII_PROTOCOL_NONE);
  EXPECT_EQ(driver_.GetDeviceId(), 0u);
  EXPECT_EQ(driver_.GetChannelId(), 0u);
  EXPECT_EQ(driver_.GetJ2534ApiVersion(), 0u);
  EXPECT_STREQ(driver_.GetConnectedPortName(), "");
  // The log can still be read here because the fixture's own handle keeps the library in memory.
  EXPECT_NE(CallLog().find("Close 7"), std::string::npos);
  EXPECT_EQ(driver_.PingInterface(), OBDII_STATUS_INTERFACE_COMM_FAILURE);
  EXPECT_EQ(driver_.OpenConnection(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500), OBDII_STATUS_SUCCESS);
}

TEST_F(ObdiiInterfaceJ2534DeviceTest, ReEstablishingReconnectsOnTheSameProtocol) {
  WriteDevice("sim.json", "Scripted", TEST_PASSTHRU_SCRIPTED);
  ASSERT_EQ(driver_.OpenConnection(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500), OBDII_STATUS_SUCCESS);
  const unsigned long channel = driver_.GetChannelId();
  EXPECT_EQ(driver_.ReEstablishVehicleCommunications(), OBDII_STATUS_SUCCESS);
  // A new channel id proves that the old channel was given up and not simply kept.
  EXPECT_NE(driver_.GetChannelId(), channel);
  EXPECT_EQ(driver_.GetProtocol(), OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500);
  // Two again, not four: the filter list is rebuilt for the new channel instead of being added to.
  EXPECT_EQ(driver_.GetFlowFilterResponses().GetCount(), 2u);
}

// The device and the channel open normally and only the clearing fails, so the driver has to undo
// the steps that had already succeeded.
TEST_F(ObdiiInterfaceJ2534DeviceTest, BuffersThatDoNotClearFailTheConnection) {
  WriteDevice("sim.json", "Scripted", TEST_PASSTHRU_SCRIPTED);
  FailIoctl(CLEAR_TX_BUFFER);
  EXPECT_EQ(driver_.OpenConnection(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500), OBDII_STATUS_PROTOCOL_DETECTION_ERROR);
  EXPECT_TRUE(Printed("Failed to clear buffers, disconnecting!"));
  EXPECT_EQ(driver_.GetJ2534ApiVersion(), 0u);
}

TEST_F(ObdiiInterfaceJ2534DeviceTest, PassThruFailuresAreDescribed) {
  // Has to come first, since the text for ERR_FAILED is fetched from the library.
  ASSERT_TRUE(driver_.LoadJ2534Library(TEST_PASSTHRU_SCRIPTED));
  driver_.PrintJ2534Error(OBDII_DEBUG_ERROR, ERR_INVALID_CHANNEL_ID);
  EXPECT_TRUE(Printed("Error code: 2"));
  EXPECT_TRUE(Printed("Description: Invalid ChannelID value."));
  // Known codes have fixed texts, but ERR_FAILED is unspecific, so the library's own description
  // is shown. A code such as 99 that is in neither group gets a general text.
  driver_.PrintJ2534Error(OBDII_DEBUG_ERROR, ERR_FAILED);
  EXPECT_TRUE(Printed("Description: scripted failure"));
  driver_.PrintJ2534Error(OBDII_DEBUG_ERROR, 99);
  EXPECT_TRUE(Printed("Description: Unknown return value status code."));
}

// Returning the text unchanged means that no translation exists.
YString Translate(const char* text) {
  if (strcmp(text, "Connecting using J2534 device: %s") == 0) return "Verbinde mit %s";
  // A faulty catalog entry that would read arguments never passed.
  if (strcmp(text, "SAE-J2534 Device DLL Version: %s") == 0) return "DLL %s %s %n";
  return text;
}

// A translation is used only if its conversions match those of the original. The first one has a
// single %s like the source text and is printed; the second asks for more arguments, so the
// English text appears instead.
TEST_F(ObdiiInterfaceJ2534DeviceTest, TranslationsWithOtherConversionsAreNotUsed) {
  WriteDevice("sim.json", "Scripted", TEST_PASSTHRU_SCRIPTED);
  Obdii_SetTranslateFunction(&Translate);
  const ObdiiStatus status = driver_.OpenConnection(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500);
  // Reset before the assertion, since a failure there would leave the test with the translator
  // still set for later ones.
  Obdii_SetTranslateFunction(nullptr);
  ASSERT_EQ(status, OBDII_STATUS_SUCCESS);
  EXPECT_TRUE(Printed("Verbinde mit Scripted"));
  EXPECT_TRUE(Printed("SAE-J2534 Device DLL Version: 1.0"));
}

TEST(ObdiiJ2534InstallTest, TheFactoryCreatesTheDriverOnceInstalled) {
  ObdiiContext context;
  // Registering a null creator removes the driver, so the test starts uninstalled whatever ran
  // before it.
  ObdiiRegisterInterfaceDriver("J2534", nullptr);
  ObdiiInterface* none = nullptr;
  EXPECT_EQ(ObdiiCreateInterface("J2534", "", "", &context, &none), OBDII_STATUS_INTERFACE_NOT_SUPPORTED);
  ObdiiInstallJ2534Driver();
  ObdiiInterface* driver = nullptr;
  // The lower-case name finds the driver registered in capitals, so the lookup ignores case.
  ASSERT_EQ(ObdiiCreateInterface("j2534", "My Box", "", &context, &driver), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(driver->GetInterfaceType(), OBDII_INTERFACE_J2534);
  EXPECT_STREQ(driver->GetInterfaceName().c_str(), "My Box");
  EXPECT_EQ(driver->GetContext(), &context);
  EXPECT_EQ(driver->GetDataPort(), nullptr);
  // The caller owns the created driver and deletes it while the context it points to still exists.
  delete driver;
  ObdiiRegisterInterfaceDriver("J2534", nullptr);
}

}  // namespace
