// The settings file in a scratch home folder: first run, version upgrade,
// defaults, lists, plug-in settings and an unreadable file.
#include "app/config/AppSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/base/AppIdentity.h"
#include "tarnvik/TarnvikDatabase.h"
#include "tests/foundation/StreamTestSupport.h"

namespace {

using streamtest::ReadFile;
using streamtest::ScopedEnv;
using streamtest::ScratchDir;
using streamtest::WriteFile;

std::string Utf8(const wxString& text) { return std::string(text.utf8_str().data()); }

// Points the home, data and configuration folders into one scratch folder, so that loading and
// saving never touch the settings of the person running the tests.
class AppSettingsTest : public testing::Test {
 protected:
  AppSettingsTest()
      : home_("HOME", dir_.Path()),
        data_("XDG_DATA_HOME", dir_.Path("data")),
        config_("XDG_CONFIG_HOME", dir_.Path("config")) {
    // Made up front, so that a test can put a settings file here before its first Load.
    std::filesystem::create_directories(dir_.Path("config/vexdral"));
  }

  std::string FilePath() const { return dir_.Path("config/vexdral/vexdral.cfg"); }
  // The scratch folder itself is HOME, so this file lies directly in the home folder.
  std::string LegacyFilePath() const { return dir_.Path("pyroltj2534.cfg"); }

  // A plain settings file of the given sections.
  void WriteSettings(const std::string& sections) {
    WriteFile(FilePath(), "<?xml version=\"1.0\"?>\n<pyroltj2534_global_config_settings>" + sections +
                              "</pyroltj2534_global_config_settings>\n");
  }

  // The root name has to match the root element in the file; FileWithAnotherRootIsKeptAsBackup
  // shows what happens otherwise.
  bool Load(AppSettings& settings) { return settings.Load(GetSettingsRootName()); }

  // Saves and loads into a new object.
  void Reload(AppSettings& settings, AppSettings& again) {
    // An assertion that fails here ends only this helper; the calling test goes on with the second
    // object as it stands.
    ASSERT_TRUE(settings.Save());
    ASSERT_TRUE(Load(again));
  }

  // Declared ahead of the environment members, which take their paths from it. It is also
  // destroyed after them, so the variables are restored before the folder object goes.
  ScratchDir dir_;
  ScopedEnv home_;
  ScopedEnv data_;
  ScopedEnv config_;
};

// Checks count and order, since scripts are addressed by index. With three scripts the valid
// indexes are 0 to 2, and index 3 must report false.
void ExpectExampleScripts(AppSettings& settings) {
  const char* const ids[] = {"SCRIPT.FUEL_FR", "SCRIPT.FUEL_ECONOMY", "SCRIPT.BOOST"};
  ASSERT_EQ(3u, settings.GetPidScriptCount());
  for (uint32_t i = 0; i < 3; ++i) {
    PidScriptDefinition definition;
    ASSERT_TRUE(settings.GetPidScript(i, definition));
    EXPECT_STREQ(ids[i], definition.uniqueId);
    EXPECT_STREQ("Vexdral", definition.manufacturer);
  }
  PidScriptDefinition beyond;
  EXPECT_FALSE(settings.GetPidScript(3, beyond));
}

TEST_F(AppSettingsTest, FirstRunWritesVersionTwoAndTheThreeExamples) {
  AppSettings settings;
  ASSERT_TRUE(Load(settings));
  // Both start at values other than the expected 2 and 0, so a call that leaves them untouched is
  // noticed.
  uint32_t major = 0, minor = 9;
  ASSERT_TRUE(settings.GetVersion(major, minor));
  EXPECT_EQ(2u, major);
  EXPECT_EQ(0u, minor);
  bool added1 = false, added2 = false;
  // The return value tells whether the key was found and the argument receives its value; both
  // have to be true.
  EXPECT_TRUE(settings.ReadBool("GlobalSettings", "ExamplePidScripts1Added", added1) && added1);
  EXPECT_TRUE(settings.ReadBool("GlobalSettings", "ExamplePidScripts2Added", added2) && added2);
  ExpectExampleScripts(settings);
  PidScriptDefinition fuel;
  ASSERT_TRUE(settings.GetPidScript(0, fuel));
  EXPECT_STREQ("Fuel Flow Rate", fuel.name);
  EXPECT_STREQ("gal./hr", fuel.englishUnits);
  EXPECT_STREQ("l/hr", fuel.metricUnits);
  EXPECT_EQ(3, fuel.englishPrecision);
  EXPECT_EQ(1, fuel.priority);
  // Load fills in the version and the examples in memory only. The file appears with the first
  // Save.
  EXPECT_FALSE(std::filesystem::exists(FilePath()));
  ASSERT_TRUE(settings.Save());
  EXPECT_TRUE(std::filesystem::exists(FilePath()));
}

TEST_F(AppSettingsTest, OldOrIncompleteVersionDropsEverySection) {
  // A version without its minor part counts as old, just as 1.5 does.
  const char* const versions[] = {
      "<MajorVersion>1</MajorVersion><MinorVersion>5</MinorVersion>",
      "<MajorVersion>2</MajorVersion>",
      "",
  };
  for (const char* version : versions) {
    SCOPED_TRACE(version);
    // The plug-in count of 1 and the speed of 3 differ from their defaults of 0, so a section that
    // was kept would show.
    WriteSettings(std::string("<GlobalSettings>") + version +
                  "</GlobalSettings><ObdiiPlugin><PluginCount>1</PluginCount></ObdiiPlugin>"
                  "<Playback><PlaybackSpeed>3</PlaybackSpeed></Playback>");
    AppSettings settings;
    ASSERT_TRUE(Load(settings));
    EXPECT_EQ(0u, settings.GetPluginCount());
    EXPECT_EQ(0, settings.GetPlaybackSpeed());
    uint32_t major = 0, minor = 9;
    ASSERT_TRUE(settings.GetVersion(major, minor));
    EXPECT_EQ(2u, major);
    EXPECT_EQ(0u, minor);
    // After the old sections are dropped, the object is filled as on a first run, examples
    // included.
    ExpectExampleScripts(settings);
  }
}

TEST_F(AppSettingsTest, CurrentVersionKeepsItsSections) {
  WriteSettings(
      "<GlobalSettings><MajorVersion>2</MajorVersion><MinorVersion>0</MinorVersion>"
      "<ExamplePidScripts1Added>yes</ExamplePidScripts1Added>"
      "<ExamplePidScripts2Added>yes</ExamplePidScripts2Added></GlobalSettings>"
      "<Playback><PlaybackSpeed>3</PlaybackSpeed></Playback>");
  AppSettings settings;
  ASSERT_TRUE(Load(settings));
  EXPECT_EQ(3, settings.GetPlaybackSpeed());
  // The file says that both example sets were added but holds no scripts. The flags decide, so the
  // examples are not put back.
  EXPECT_EQ(0u, settings.GetPidScriptCount());
}

TEST_F(AppSettingsTest, DeletedExamplesStayDeleted) {
  AppSettings settings;
  ASSERT_TRUE(Load(settings));
  settings.RemoveAllPidScripts();
  EXPECT_EQ(0u, settings.GetPidScriptCount());
  AppSettings again;
  // The examples have to stay away after a restart too: the second object reads a saved file
  // without scripts and must not take it for a first run.
  Reload(settings, again);
  EXPECT_EQ(0u, again.GetPidScriptCount());
}

TEST_F(AppSettingsTest, UnreadableFileIsKeptAsBackup) {
  const std::string garbage = "this is not a settings file \x01\x02";
  WriteFile(FilePath(), garbage);
  AppSettings settings;
  // Load reports the failure and copies the content aside. The object stays usable but empty, with
  // neither a version nor the example scripts that a first run would give.
  EXPECT_FALSE(Load(settings));
  EXPECT_EQ(garbage, ReadFile(FilePath() + ".bak"));
  uint32_t major = 0, minor = 0;
  EXPECT_FALSE(settings.GetVersion(major, minor));
  EXPECT_EQ(0u, settings.GetPidScriptCount());
  // Saving replaces the unreadable file, which is why the backup has to exist by now and must not
  // be overwritten by the save.
  ASSERT_TRUE(settings.Save());
  EXPECT_EQ(garbage, ReadFile(FilePath() + ".bak"));
  AppSettings again;
  EXPECT_TRUE(Load(again));
}

TEST_F(AppSettingsTest, FileWithAnotherRootIsKeptAsBackup) {
  WriteFile(FilePath(), "<?xml version=\"1.0\"?>\n<other_root><A><B>1</B></A></other_root>\n");
  const std::string before = ReadFile(FilePath());
  AppSettings settings;
  // Being well-formed XML is not enough: a foreign root element is handled like an unreadable
  // file.
  EXPECT_FALSE(Load(settings));
  EXPECT_EQ(before, ReadFile(FilePath() + ".bak"));
}

// One row of the table of defaults. The function turns its setting into text, so that flags,
// numbers and strings can be compared in the same loop.
struct DefaultCase {
  const char* what;
  std::function<std::string(AppSettings&)> get;
  const char* expected;
};

std::string Text(bool value) { return value ? "true" : "false"; }

TEST_F(AppSettingsTest, AbsentKeysGiveTheirDefaults) {
  const DefaultCase cases[] = {
      {"DefaultConfigFile", [](AppSettings& s) { return Utf8(s.GetDefaultConfigFile()); }, ""},
      {"ShowConnectPromptDialog", [](AppSettings& s) { return Text(s.GetShowConnectPromptDialog()); }, "true"},
      {"ShowDataViewPromptDialog", [](AppSettings& s) { return Text(s.GetShowDataViewPromptDialog()); }, "true"},
      {"ShowConnectionMessageDialog", [](AppSettings& s) { return Text(s.GetShowConnectionMessageDialog()); },
       "true"},
      {"ObdiiInterfacePort", [](AppSettings& s) { return Utf8(s.GetObdiiInterfacePort()); }, "AUTO"},
      {"ObdiiInterfaceType", [](AppSettings& s) { return Utf8(s.GetObdiiInterfaceType()); }, "J2534"},
      {"T16DestinationAddress", [](AppSettings& s) { return std::to_string(s.GetT16DestinationAddress()); }, "34"},
      {"AuxInput1Port", [](AppSettings& s) { return Utf8(s.GetAuxInput1Port()); }, "None"},
      {"AuxInput1Type", [](AppSettings& s) { return Utf8(s.GetAuxInput1Type()); }, "None"},
      {"PlaybackSpeed", [](AppSettings& s) { return std::to_string(s.GetPlaybackSpeed()); }, "0"},
      {"LoopPlayback", [](AppSettings& s) { return Text(s.GetLoopPlayback()); }, "false"},
      {"PauseDelayTime", [](AppSettings& s) { return std::to_string(s.GetPauseDelayTime()); }, "500"},
      {"PrivatizeVin", [](AppSettings& s) { return Text(s.GetPrivatizeVin()); }, "true"},
      {"SaveVehicleInfo", [](AppSettings& s) { return Text(s.GetSaveVehicleInfo()); }, "true"},
      {"SaveOwnerInfo", [](AppSettings& s) { return Text(s.GetSaveOwnerInfo()); }, "false"},
      {"AutoSaveNewLogFiles", [](AppSettings& s) { return Text(s.GetAutoSaveNewLogFiles()); }, "false"},
      {"NextAutoSaveLogFileNumber", [](AppSettings& s) { return std::to_string(s.GetNextAutoSaveLogFileNumber()); },
       "1"},
      {"Priority2PidFrameWaitCount",
       [](AppSettings& s) { return std::to_string(s.GetPriority2PidFrameWaitCount()); }, "10"},
      {"Priority3PidFrameWaitCount",
       [](AppSettings& s) { return std::to_string(s.GetPriority3PidFrameWaitCount()); }, "5"},
      {"PluginCount", [](AppSettings& s) { return std::to_string(s.GetPluginCount()); }, "0"},
      {"LastSelectedVehicleKey", [](AppSettings& s) { return std::to_string(s.GetLastSelectedVehicleKey()); }, "-1"},
      {"LastUsedOwnerName", [](AppSettings& s) { return Utf8(s.GetLastUsedOwnerName()); }, ""},
      {"RecentDashboards", [](AppSettings& s) { return std::to_string(s.GetRecentDashboards().GetCount()); }, "0"},
      {"DynoFigures",
       [](AppSettings& s) {
         const AppSettings::DynoFigures f = s.GetDynoFigures();
         // Joins the six figures into one text, width/ratio/rim, then final drive, weight and unit
         // system. Six zeros give "0/0/0 0 0 0".
         return Utf8(f.tireWidth + "/" + f.tireRatio + "/" + f.rimDiameter + " " + f.finalDriveRatio + " " +
                     f.weight) + " " + std::to_string(f.unitSystem);
       },
       "0/0/0 0 0 0"},
  };
  AppSettings settings;
  // No file exists yet, so the values come from the getters' defaults and not from stored
  // settings.
  ASSERT_TRUE(Load(settings));
  // A wrong default does not stop the loop, so one run names each row that differs.
  for (const DefaultCase& c : cases) EXPECT_EQ(c.expected, c.get(settings)) << c.what;
}

TEST_F(AppSettingsTest, KeyTableIsInIdOrder) {
  for (size_t i = 0; i < kAppSettingKeyCount; ++i) {
    // The position of a row and the number of its id have to agree. A key inserted in the table
    // but not at the same place among the ids fails from that row on, and the message names the
    // key.
    EXPECT_EQ(i, static_cast<size_t>(kAppSettingKeys[i].id)) << kAppSettingKeys[i].key;
  }
}

TEST_F(AppSettingsTest, SettersWriteTheirKeysAndSurviveASave) {
  AppSettings settings;
  ASSERT_TRUE(Load(settings));
  settings.SetObdiiInterfacePort("ttyUSB0");
  settings.SetPauseDelayTime(750);
  settings.SetSaveOwnerInfo(true);
  settings.SetLocale("DE");
  settings.SetT16DestinationAddress(0x11);
  AppSettings again;
  Reload(settings, again);
  // Reads the raw text by section and key. A getter and setter that both used a wrong key would
  // agree with each other, but existing files would no longer be understood.
  EXPECT_EQ("ttyUSB0", std::string(again.GetString("ConnectDialog", "ObdiiInterfacePort")));
  EXPECT_EQ("750", std::string(again.GetString("Playback", "PauseDelayTime")));
  // Flags are stored as words: true is written as "yes".
  EXPECT_EQ("yes", std::string(again.GetString("Logging", "SaveOwnerInfo")));
  EXPECT_EQ("DE", Utf8(again.GetLocale()));
  EXPECT_EQ(0x11u, again.GetT16DestinationAddress());
}

// The dyno's figures come back as typed after a restart.
TEST_F(AppSettingsTest, DynoFiguresSurviveASave) {
  AppSettings settings;
  ASSERT_TRUE(Load(settings));
  AppSettings::DynoFigures figures;
  figures.tireWidth = "225";
  figures.tireRatio = "45";
  figures.rimDiameter = "17";
  figures.finalDriveRatio = "3.42";
  figures.weight = "1361";
  figures.unitSystem = 1;
  settings.SetDynoFigures(figures);
  AppSettings again;
  Reload(settings, again);
  const AppSettings::DynoFigures read = again.GetDynoFigures();
  EXPECT_EQ(read.tireWidth, "225");
  EXPECT_EQ(read.tireRatio, "45");
  EXPECT_EQ(read.rimDiameter, "17");
  EXPECT_EQ(read.finalDriveRatio, "3.42");
  EXPECT_EQ(read.weight, "1361");
  EXPECT_EQ(read.unitSystem, 1u);
  // The raw key is checked too, since the getter and setter alone would not reveal a changed name.
  EXPECT_EQ("225", std::string(again.GetString("Dyno", "TireWidth")));
}

TEST_F(AppSettingsTest, PlaybackFactorFollowsTheStep) {
  // Each step up multiplies the speed by 1.5 and each step down by 2/3. Step 2 gives 1.5 * 1.5 =
  // 2.25, step -1 gives about 0.667, and steps 10 and -10 give about 57.7 and 0.017.
  const std::pair<int8_t, double> cases[] = {
      {-1, 2.0 / 3.0}, {2, 2.25}, {0, 1.0}, {1, 1.5}, {10, std::pow(1.5, 10)}, {-10, std::pow(2.0 / 3.0, 10)}};
  AppSettings settings;
  ASSERT_TRUE(Load(settings));
  // Nothing has been set yet, so the step is its default of 0 and the playback runs at normal
  // speed.
  EXPECT_DOUBLE_EQ(1.0, settings.GetPlaybackSpeedFactor());
  for (const auto& c : cases) {
    settings.SetPlaybackSpeed(c.first);
    EXPECT_DOUBLE_EQ(c.second, settings.GetPlaybackSpeedFactor()) << int(c.first);
  }
}

TEST_F(AppSettingsTest, VehicleKeyMinusOneSurvivesASaveAndALoad) {
  AppSettings settings;
  ASSERT_TRUE(Load(settings));
  // A real key goes in first. Since -1 is also the default, a setter that ignored -1 would
  // otherwise pass.
  settings.SetLastSelectedVehicleKey(7);
  settings.SetLastSelectedVehicleKey(-1);
  // The key is stored as an unsigned 32-bit number, so -1 becomes 2^32 - 1 = 4294967295. Reading
  // has to turn that back into -1.
  EXPECT_EQ("4294967295", std::string(settings.GetString("VehicleManager", "LastSelectedVehicleKey")));
  AppSettings again;
  Reload(settings, again);
  EXPECT_EQ(-1, again.GetLastSelectedVehicleKey());
}

// The same settings file under another data folder must not open the first
// one's database: the default path is derived at each start, never stored.
TEST_F(AppSettingsTest, TheDefaultDatabasePathFollowsTheDataFolderUntilOneIsSet) {
  AppSettings settings;
  ASSERT_TRUE(Load(settings));
  EXPECT_EQ(dir_.Path("data/vexdral/qmk_tarnvik.vdb"), Utf8(settings.GetVehicleDatabasePath()));
  // The getter works out the path without leaving a trace in the settings.
  EXPECT_EQ("", std::string(settings.GetString("VehicleManager", "DatabasePath")));
  ASSERT_TRUE(settings.Save());
  {
    // Only the data folder changes; the configuration folder stays, so the second object reads the
    // very file that was just saved.
    ScopedEnv otherData("XDG_DATA_HOME", dir_.Path("other"));
    AppSettings again;
    Reload(settings, again);
    EXPECT_EQ(dir_.Path("other/vexdral/qmk_tarnvik.vdb"), Utf8(again.GetVehicleDatabasePath()));
  }
  settings.SetVehicleDatabasePath("/srv/vehicles.vdb");
  EXPECT_EQ("/srv/vehicles.vdb", Utf8(settings.GetVehicleDatabasePath()));
  // Clearing the path returns to the derived default. It lies under "data" again, because the
  // other folder's variable ended with the block above.
  settings.SetVehicleDatabasePath("");
  EXPECT_EQ(dir_.Path("data/vexdral/qmk_tarnvik.vdb"), Utf8(settings.GetVehicleDatabasePath()));
}

TEST_F(AppSettingsTest, DatabasePassPhraseIsTheLibrarysUntilOneIsStored) {
  AppSettings settings;
  ASSERT_TRUE(Load(settings));
  EXPECT_EQ(kTarnvikDefaultPassPhrase, Utf8(settings.GetVehicleDatabasePassPhrase()));
  YString stored;
  // The getter supplies the library's phrase by itself, and the key stays absent until a phrase is
  // set.
  EXPECT_FALSE(settings.ReadString("VehicleManager", "DatabasePassPhrase", stored));
  settings.SetVehicleDatabasePassPhrase("our own phrase");
  AppSettings again;
  Reload(settings, again);
  EXPECT_EQ("our own phrase", Utf8(again.GetVehicleDatabasePassPhrase()));
  again.SetVehicleDatabasePassPhrase("");
  EXPECT_EQ(kTarnvikDefaultPassPhrase, Utf8(again.GetVehicleDatabasePassPhrase()));
}

TEST_F(AppSettingsTest, MainWindowKeepsCurrentGeometryForAbsentKeys) {
  AppSettings settings;
  ASSERT_TRUE(Load(settings));
  wxRect rect(10, 20, 600, 450);
  // Both flags start as the opposite of what is expected. For absent keys the rectangle keeps the
  // caller's values, whereas the flags are overwritten with their defaults, maximized and not full
  // screen.
  bool maximized = false, fullScreen = true;
  EXPECT_FALSE(settings.GetMainFrameWindow(rect, maximized, fullScreen)) << "no window left before";
  EXPECT_EQ(wxRect(10, 20, 600, 450), rect);
  EXPECT_TRUE(maximized);
  EXPECT_FALSE(fullScreen);
  // Each part of the rectangle is read on its own: the stored width of 800 replaces 600, and x, y
  // and height remain. One key is not a complete window, so the result is still false.
  settings.WriteUint32("MainFrameWindow", "width", 800);
  EXPECT_FALSE(settings.GetMainFrameWindow(rect, maximized, fullScreen));
  EXPECT_EQ(wxRect(10, 20, 800, 450), rect);
  // A window on a monitor left of the main one has a negative position, which must come back with
  // its sign.
  settings.SetMainFrameWindow(wxRect(-1920, -8, 1024, 768), false, true);
  AppSettings again;
  Reload(settings, again);
  wxRect restored(0, 0, 1, 1);
  EXPECT_TRUE(again.GetMainFrameWindow(restored, maximized, fullScreen));
  EXPECT_EQ(wxRect(-1920, -8, 1024, 768), restored);
  EXPECT_FALSE(maximized);
  EXPECT_TRUE(fullScreen);
}

// Starts each test with a full list of ten dashboards in a known order.
class RecentDashboards : public AppSettingsTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Load(settings_));
    // A new path goes to the front, so adding 9 first and 0 last gives the order d0 to d9.
    for (int i = 9; i >= 0; --i) settings_.AddRecentDashboard(Path(i));
  }
  static wxString Path(int i) { return wxString::Format("/dash/d%d.vgz", i); }
  std::string Listed() {
    std::string all;
    // Shortens each path to its bare name and a space, so "/dash/d3.vgz" becomes "d3 ". The
    // expected texts therefore end in a space.
    for (const wxString& path : settings_.GetRecentDashboards()) all += Utf8(path.AfterLast('/').BeforeFirst('.')) + " ";
    return all;
  }

  AppSettings settings_;
};

TEST_F(RecentDashboards, AddingAListedPathMovesOnlyTheEntriesBeforeIt) {
  EXPECT_EQ("d0 d1 d2 d3 d4 d5 d6 d7 d8 d9 ", Listed());
  // Paths are compared without regard to case, and the new spelling replaces the old one. The
  // entries d0 to d2 move back by one, and d4 to d9 keep their places.
  settings_.AddRecentDashboard("/DASH/D3.VGZ");
  EXPECT_EQ("D3 d0 d1 d2 d4 d5 d6 d7 d8 d9 ", Listed());
}

TEST_F(RecentDashboards, AnEleventhPathDropsTheOldest) {
  // The list holds ten paths. The new one pushes d9, the last in the list, out.
  settings_.AddRecentDashboard("/dash/new.vgz");
  EXPECT_EQ("new d0 d1 d2 d3 d4 d5 d6 d7 d8 ", Listed());
}

TEST_F(RecentDashboards, AbsentKeysAreSkipped) {
  // The keys are numbered from 0, so number 4 holds d4. The gap neither ends the list nor leaves
  // an empty entry in it.
  settings_.RemoveKey("Vortyx", "recent_dashboard4");
  EXPECT_EQ("d0 d1 d2 d3 d5 d6 d7 d8 d9 ", Listed());
}

TEST_F(AppSettingsTest, ScriptDefinitionRoundTripsThroughTheFile) {
  AppSettings settings;
  ASSERT_TRUE(Load(settings));
  // With the examples gone, the new definition is the only script and sits at index 0.
  settings.RemoveAllPidScripts();
  PidScriptDefinition definition;
  definition.uniqueId = "SCRIPT.001";
  // The angle brackets and the ampersand are markup in XML, and the script below has them too,
  // along with a tab and line breaks. All of it must come back exactly.
  definition.name = "Ratio <a & b>";
  definition.category = "SCRIPT";
  definition.manufacturer = "Me";
  // The literal is split because F is a hexadecimal digit: written together, the escape would
  // swallow it. The same holds for the C below.
  definition.englishUnits = "\xc2\xb0" "F";
  definition.metricUnits = "\xc2\xb0" "C";
  // The four numbers all differ, so two fields swapped on writing or reading would be noticed.
  definition.priority = 3;
  definition.englishPrecision = 2;
  definition.metricPrecision = 0;
  definition.executionOrder = 7;
  definition.script = "var a = 1;\nif (a < 2 && a > 0)\n\tObdii.PidValue.English = a;\n";
  settings.AddPidScript(definition);
  AppSettings again;
  Reload(settings, again);
  ASSERT_EQ(1u, again.GetPidScriptCount());
  PidScriptDefinition read;
  ASSERT_TRUE(again.GetPidScript(0, read));
  EXPECT_STREQ(definition.uniqueId, read.uniqueId);
  EXPECT_STREQ(definition.name, read.name);
  EXPECT_STREQ(definition.englishUnits, read.englishUnits);
  EXPECT_STREQ(definition.metricUnits, read.metricUnits);
  EXPECT_EQ(3, read.priority);
  EXPECT_EQ(2, read.englishPrecision);
  EXPECT_EQ(0, read.metricPrecision);
  EXPECT_EQ(7, read.executionOrder);
  EXPECT_STREQ(definition.script, read.script);
}

TEST_F(AppSettingsTest, ShorterPluginListLeavesOldKeysButCountsRight) {
  AppSettings settings;
  ASSERT_TRUE(Load(settings));
  wxArrayString three;
  three.Add("/opt/a.so");
  three.Add("/opt/b.so");
  three.Add("/opt/c.so");
  settings.SetPluginPaths(three);
  wxArrayString one;
  one.Add("/opt/z.so");
  settings.SetPluginPaths(one);
  // The count follows the new, shorter list, although the keys of the longer one remain.
  EXPECT_EQ(1u, settings.GetPluginCount());
  EXPECT_EQ("/opt/z.so", Utf8(settings.GetPluginPath(0)));
  // The old second path can still be read, as the index is not held against the count. Code that
  // walks the list has to stop at GetPluginCount.
  EXPECT_EQ("/opt/b.so", Utf8(settings.GetPluginPath(1)));
}

TEST_F(AppSettingsTest, PluginSettingsShareOneKeyForTextAndNumber) {
  AppSettings settings;
  ASSERT_TRUE(Load(settings));
  wxString text;
  double number = 0;
  EXPECT_FALSE(settings.GetPluginSettingString("Gauge", "Port", text));
  EXPECT_TRUE(settings.SetPluginSettingString("Gauge", "Port", "ttyUSB1"));
  // The key is the plug-in's name and the setting's name joined by an underscore, all within one
  // section.
  EXPECT_EQ("ttyUSB1", std::string(settings.GetString("ObdiiPluginSettings", "Gauge_Port")));
  // The number takes the place of the text under the same key; there are no separate entries by
  // type.
  EXPECT_TRUE(settings.SetPluginSettingNumber("Gauge", "Port", 2.5));
  ASSERT_TRUE(settings.GetPluginSettingNumber("Gauge", "Port", number));
  EXPECT_DOUBLE_EQ(2.5, number);
  AppSettings again;
  Reload(settings, again);
  ASSERT_TRUE(again.GetPluginSettingNumber("Gauge", "Port", number));
  EXPECT_DOUBLE_EQ(2.5, number);
}

TEST_F(AppSettingsTest, PluginSettingThatIsNoElementNameIsRefused) {
  // The joined name becomes an XML element name, which may not contain a space, "<" or "/" nor
  // begin with a digit. "My Plugin_Port" and "1st_Port" are thus refused for their plug-in part,
  // the other two for their setting part.
  const std::pair<const char*, const char*> refused[] = {
      {"My Plugin", "Port"}, {"1st", "Port"}, {"Gauge", "a<b"}, {"Gauge", "a/b"}};
  AppSettings settings;
  ASSERT_TRUE(Load(settings));
  for (const auto& c : refused) {
    EXPECT_FALSE(settings.SetPluginSettingString(c.first, c.second, "x")) << c.first << "_" << c.second;
    EXPECT_FALSE(settings.SetPluginSettingNumber(c.first, c.second, 1.0)) << c.first << "_" << c.second;
  }
  // A refused name must leave nothing behind: the file still has to save and load, which an
  // invalid element name would prevent.
  AppSettings again;
  Reload(settings, again);
  wxString text;
  EXPECT_FALSE(again.GetPluginSettingString("My Plugin", "Port", text));
}

// Removes an environment variable for the lifetime of the object.
class ScopedUnset {
 public:
  explicit ScopedUnset(const char* name) : name_(name) {
    const char* old = std::getenv(name);
    // Copied before the variable is removed, because the pointer from getenv need not stay valid
    // after that.
    if (old) old_ = old;
    // Kept apart from the text, so that a variable that was set but empty is put back and one that
    // was absent stays absent.
    hadOld_ = old != nullptr;
    ::unsetenv(name);
  }
  ~ScopedUnset() {
    if (hadOld_) ::setenv(name_, old_.c_str(), 1);
  }

 private:
  // Only the pointer is kept, so the name has to outlive the object, as a string literal does.
  const char* name_;
  bool hadOld_ = false;
  std::string old_;
};

struct LocaleCase {
  const char* lang;
  const char* expected;
};

// The system's language is only known for locales that exist: they are
// built once into a scratch folder, and the test skips where that fails.
const std::string& LocaleFolder() {
  // Both statics are set up at the first call and live until the program ends. The folder comes
  // first, since the function below writes into it.
  static ScratchDir dir;
  static const std::string folder = [] {
    for (const char* name : {"en_US", "de_DE", "de_AT", "ru_RU", "fr_FR"}) {
      // Each locale goes into a folder named like the LANG value that selects it, for example
      // "de_DE.UTF-8".
      const std::string command =
          std::string("localedef -i ") + name + " -f UTF-8 " + dir.Path(name) + ".UTF-8 >/dev/null 2>&1";
      // One locale that cannot be built is enough to give up; the empty result tells the test to
      // skip.
      if (std::system(command.c_str()) != 0) return std::string();
    }
    return dir.Path();
  }();
  return folder;
}

TEST_F(AppSettingsTest, AbsentLocaleFollowsTheSystemLanguage) {
  if (LocaleFolder().empty()) GTEST_SKIP() << "localedef cannot build the locales";
  // Austrian German and French both come out as EN, the one as a regional variant without its own
  // code, the other as a language that is not offered.
  const LocaleCase cases[] = {{"en_US.UTF-8", "EN"}, {"de_DE.UTF-8", "DE"}, {"de_AT.UTF-8", "EN"},
                              {"ru_RU.UTF-8", "RU"}, {"fr_FR.UTF-8", "EN"}};
  // Makes the C library look for locales in the scratch folder, whatever the system has installed.
  ScopedEnv path("LOCPATH", LocaleFolder());
  // These three variables take precedence over LANG for messages. If one were set, the cases below
  // would all see its language.
  ScopedUnset all("LC_ALL");
  ScopedUnset messages("LC_MESSAGES");
  ScopedUnset language("LANGUAGE");
  AppSettings settings;
  ASSERT_TRUE(Load(settings));
  for (const LocaleCase& c : cases) {
    // The same object serves each case without another Load, so GetLocale has to ask for the
    // system language at each call.
    ScopedEnv lang("LANG", c.lang);
    EXPECT_EQ(c.expected, Utf8(settings.GetLocale())) << c.lang;
  }
  YString stored;
  EXPECT_FALSE(settings.ReadString("VEXDRAL", "Locale", stored)) << "the system language is not stored";
}

// The first start after an update finds the settings where earlier versions
// kept them, in the home folder, and moves them to the settings folder; a
// settings folder that has its own file keeps it.
TEST_F(AppSettingsTest, SettingsLeftInTheHomeFolderMoveToTheSettingsFolder) {
  // The file carries the current version 2.0; with an older one its sections would be dropped on
  // loading and the locale lost.
  const std::string legacy = "<?xml version=\"1.0\"?>\n<pyroltj2534_global_config_settings><GlobalSettings>"
                             "<MajorVersion>2</MajorVersion><MinorVersion>0</MinorVersion><Locale>de</Locale>"
                             "</GlobalSettings></pyroltj2534_global_config_settings>\n";
  WriteFile(LegacyFilePath(), legacy);
  {
    AppSettings settings;
    ASSERT_TRUE(Load(settings));
    YString locale;
    EXPECT_TRUE(settings.ReadString("GlobalSettings", "Locale", locale));
    EXPECT_STREQ("de", locale.c_str());
    // The object already works with the new place, so a later save does not bring the old file
    // back.
    EXPECT_EQ(FilePath(), Utf8(settings.GetFilePath()));
  }
  EXPECT_FALSE(std::filesystem::exists(LegacyFilePath()));
  // The content is the same byte for byte: loading moves the file and does not write it anew.
  EXPECT_EQ(legacy, ReadFile(FilePath()));

  // Now both places have a file. This text is not valid XML, so a Load that read it would fail; it
  // must be neither read nor removed.
  WriteFile(LegacyFilePath(), "stale");
  AppSettings again;
  ASSERT_TRUE(Load(again));
  EXPECT_EQ("stale", ReadFile(LegacyFilePath()));
  EXPECT_EQ(legacy, ReadFile(FilePath()));
}

}  // namespace
