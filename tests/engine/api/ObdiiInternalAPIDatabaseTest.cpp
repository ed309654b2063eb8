// The facade's database operations: the files of the program's data folder,
// vehicle lists merged across databases, the key, the selection, the
// diagnostic systems and the trouble-code texts.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "FacadeTest.h"
#include "engine/ObdiiDiagnosticSystem.h"

namespace {

// Tests write small databases with WriteVehicles, hand them to the facade through Open or
// DataFolder, and then check the returned status, the outputs and the context behind api_. The
// order of opening matters: lists are merged over the open databases, but a key found in the first
// one wins. A vehicle must be selected before its diagnostic systems can be listed, and closing
// the databases takes the selection and the connection with it. Many output arguments are filled
// beforehand, so that a test can tell replaced, appended and untouched results apart.
class DatabaseFacadeTest : public FacadeTest {
 protected:
  // A database whose vehicle list holds the rows.
  std::string WriteVehicles(std::vector<std::vector<Value>> rows) {
    // The last column of a vehicle row may name only SYS and SYS2 here. Their third argument is
    // the priority, so SYS (0) is listed before SYS2 (1) whatever order the vehicle row uses.
    return Write({MasterList("1", "1"), VehicleList(std::move(rows)),
                  SystemList({SystemRow("SYS", "System", "0"), SystemRow("SYS2", "Second", "1")})});
  }

  // A fatal assertion in a helper returns from the helper only; the calling test carries on with
  // whatever databases did open.
  void Open(const std::string& path) {
    ASSERT_EQ(api_->OpenDatabase(path.c_str(), OBDII_DATABASE_DEFAULT_PASS_PHRASE), OBDII_STATUS_SUCCESS);
  }

  // A data folder of the test's own holding copies of files under the names.
  std::string DataFolder(const std::vector<std::pair<std::string, std::string>>& files) {
    // The counter gives each call a fresh folder (data1, data2, ...), so a second call in one test
    // never sees the files of the first.
    std::string folder = dir_ + "/data" + std::to_string(++folders_);
    mkdir(folder.c_str(), 0700);
    for (const auto& file : files) {
      std::ifstream in(file.first, std::ios::binary);
      std::ofstream out(folder + "/" + file.second, std::ios::binary);
      out << in.rdbuf();
    }
    // The override holds until the next call. Returning the path lets a test point elsewhere and
    // come back to this folder later.
    YSetProgramDataFolderForTesting(folder.c_str());
    return folder;
  }

  static std::string OwnDatabase() { return VEXDRAL_BUILD_DATA_DIR "/yobdii.000"; }

  int folders_ = 0;
};

}  // namespace

TEST_F(DatabaseFacadeTest, OpensTheShippedDatabaseFromTheProgramsDataFolder) {
  EXPECT_EQ(api_->OpenProgramDatabases(OBDII_DATABASE_DEFAULT_PASS_PHRASE), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(api_->GetContext().GetDatabaseCount(), 1u);
  // The three other names are optional: their absence is printed, but neither changes the success
  // status nor adds to the count.
  for (const char* name : {"yobdii.001", "yobdii.002", "yobdii.003"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Printed(std::string("/") + name + " is not installed."));
  }
}

// The extra file is number 002 while 001 is absent, so a gap in the numbering must not end the
// search. The key exists only in the extra file, which proves that it takes part in lookups.
TEST_F(DatabaseFacadeTest, OpensTheOptionalFilesThatArePresent) {
  const std::string extra = WriteVehicles({{"2001", "Make", "Model", "Type", "KEY", "", "", "SYS"}});
  DataFolder({{OwnDatabase(), "yobdii.000"}, {extra, "yobdii.002"}});
  EXPECT_EQ(api_->OpenProgramDatabases(OBDII_DATABASE_DEFAULT_PASS_PHRASE), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(api_->GetContext().GetDatabaseCount(), 2u);
  YString key;
  EXPECT_EQ(api_->GetObdiiKey("2001", "Make", "Model", "Type", key), OBDII_STATUS_SUCCESS);
  EXPECT_STREQ(key, "KEY");
}

// The current folder is never searched; a missing or unreadable file is an
// error and the other files still open.
TEST_F(DatabaseFacadeTest, RefusesMissingAndDamagedFiles) {
  const std::string extra = WriteVehicles({{"2001", "Make", "Model", "Type", "KEY", "", "", "SYS"}});
  const std::string folder = DataFolder({{extra, "yobdii.001"}});
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  // Moves the data folder to a new, empty one, while the working directory becomes the folder that
  // does hold 001. Any fallback to the current folder would open that file and make the count 1.
  DataFolder({});
  ASSERT_EQ(chdir(folder.c_str()), 0);
  std::ofstream(folder + "/yobdii.000") << "not a database";
  EXPECT_EQ(api_->OpenProgramDatabases(OBDII_DATABASE_DEFAULT_PASS_PHRASE), OBDII_STATUS_DATABASE_OPEN_ERROR);
  EXPECT_EQ(api_->GetContext().GetDatabaseCount(), 0u);
  EXPECT_TRUE(Printed("yobdii.000 is missing!"));
  // The working directory belongs to the whole process, so it is put back before other tests run.
  ASSERT_EQ(chdir(here), 0);

  // Now the same files are in the data folder: 000 is text and fails, 001 is sound and opens,
  // giving an error status together with a count of 1.
  YSetProgramDataFolderForTesting(folder.c_str());
  EXPECT_EQ(api_->OpenProgramDatabases(OBDII_DATABASE_DEFAULT_PASS_PHRASE), OBDII_STATUS_DATABASE_OPEN_ERROR);
  EXPECT_EQ(api_->GetContext().GetDatabaseCount(), 1u);
}

// A wrong phrase and a path that does not exist give the same status, so a caller cannot tell them
// apart by it.
TEST_F(DatabaseFacadeTest, AWrongPassPhraseOpensNothing) {
  EXPECT_EQ(api_->OpenProgramDatabases("not the phrase"), OBDII_STATUS_DATABASE_OPEN_ERROR);
  EXPECT_EQ(api_->GetContext().GetDatabaseCount(), 0u);
  EXPECT_EQ(api_->OpenDatabase("/nonexistent/yobdii.000", OBDII_DATABASE_DEFAULT_PASS_PHRASE),
            OBDII_STATUS_DATABASE_OPEN_ERROR);
  EXPECT_EQ(api_->GetContext().GetDatabaseCount(), 0u);
}

// Repeats go by exact text; forms that differ in case stay, side by side.
TEST_F(DatabaseFacadeTest, VehicleListsAreMergedSortedAndDistinct) {
  Open(WriteVehicles({{"2001", "Ford", "Focus", "Sedan", "K1", "", "", "SYS"},
                      {"2001", "audi", "A4", "Sedan", "K2", "", "", "SYS"},
                      {"1999", "Ford", "Focus", "Wagon", "K3", "", "", "SYS"}}));
  Open(WriteVehicles({{"2001", "FORD", "Focus", "Coupe", "K4", "", "", "SYS"},
                      {"2001", "Ford", "Focus", "Sedan", "K5", "", "", "SYS"},
                      {"2000", "BMW", "M3", "Coupe", "K6", "", "", "SYS"}}));
  YArrayString years, makes, models, types;
  // A leftover entry shows that the lists are replaced and not appended to.
  makes.Add("left over");
  // Each list is narrowed by the fields before it: years by nothing, makes by the year, models by
  // year and make, types by all three. BMW is therefore missing from the makes, since its only row
  // is from 2000.
  ASSERT_EQ(api_->GetVehicleLists("2001", "Ford", "Focus", "", years, makes, models, types), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(ToVector(years), (std::vector<std::string>{"1999", "2000", "2001"}));
  // Sorting ignores case first, as a plain byte order would put audi last.
  EXPECT_EQ(ToVector(makes), (std::vector<std::string>{"audi", "FORD", "Ford"}));
  EXPECT_EQ(ToVector(models), (std::vector<std::string>{"Focus"}));
  // Both databases hold this Sedan, yet it appears once. The Coupe belongs to FORD, so filtering
  // by Ford is exact about case.
  EXPECT_EQ(ToVector(types), (std::vector<std::string>{"Sedan"}));

  YString key = "unchanged";
  EXPECT_EQ(api_->GetObdiiKey("2001", "Ford", "Focus", "Sedan", key), OBDII_STATUS_SUCCESS);
  // The second database has K5 for the same vehicle; the database opened first decides.
  EXPECT_STREQ(key, "K1");
  EXPECT_EQ(api_->GetObdiiKey("2000", "BMW", "M3", "Coupe", key), OBDII_STATUS_SUCCESS);
  EXPECT_STREQ(key, "K6");
  key = "unchanged";
  EXPECT_EQ(api_->GetObdiiKey("2000", "BMW", "M3", "Sedan", key), OBDII_STATUS_NOT_FOUND);
  EXPECT_STREQ(key, "unchanged");
}

// Apostrophes sit in the make, the model and the key, so the listing, the key lookup and the
// selection each have to take them as plain text.
TEST_F(DatabaseFacadeTest, ANameWithAnApostropheListsAndSelects) {
  Open(WriteVehicles({{"2001", "O'Brien", "Rider's Choice", "Sedan", "KEY'S", "", "", "SYS2,SYS"}}));
  YArrayString years, makes, models, types;
  api_->GetVehicleLists("2001", "O'Brien", "Rider's Choice", "", years, makes, models, types);
  EXPECT_EQ(ToVector(models), std::vector<std::string>{"Rider's Choice"});
  EXPECT_EQ(ToVector(types), std::vector<std::string>{"Sedan"});
  YString key;
  ASSERT_EQ(api_->GetObdiiKey("2001", "O'Brien", "Rider's Choice", "Sedan", key), OBDII_STATUS_SUCCESS);
  ASSERT_EQ(api_->SelectVehicle("2001", "O'Brien", "Rider's Choice", "Sedan", key, 0), OBDII_STATUS_SUCCESS);
  YArrayString ids, names;
  ASSERT_EQ(api_->GetDiagnosticSystemList(ids, names), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(ToVector(ids), (std::vector<std::string>{"SYS", "SYS2"}));  // by priority
  EXPECT_EQ(ToVector(names), (std::vector<std::string>{"System", "Second"}));
}

TEST_F(DatabaseFacadeTest, SelectionFailuresOfEveryDatabaseAreReported) {
  // Each case describes the vehicle's row in the second database; the row in the first is sound. A
  // failure must thus survive the success before it, and when both parts are bad the settings
  // error is the one returned.
  struct Case {
    const char* name;
    const char* vars;
    const char* systems;
    ObdiiStatus status;
  } cases[] = {
      {"fine", "A=1", "SYS", OBDII_STATUS_SUCCESS},
      {"unknown system", "A=1", "SYS,NONE", OBDII_STATUS_DIAGNOSTIC_SYSTEMS_LOAD_ERROR},
      {"bad variables", "A=1|B", "SYS", OBDII_STATUS_VEHICLE_SETTINGS_LOAD_ERROR},
      {"both", "A=1|B", "NONE", OBDII_STATUS_VEHICLE_SETTINGS_LOAD_ERROR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the databases of earlier cases would stay open and their bad rows would fail
    // the later selections too.
    api_->CloseDatabases();
    Open(WriteVehicles({{"2001", "Make", "Model", "Type", "KEY", "", "", "SYS"}}));
    Open(WriteVehicles({{"2001", "Make", "Model", "Type", "KEY", c.vars, "", c.systems}}));
    EXPECT_EQ(api_->SelectVehicle("2001", "Make", "Model", "Type", "KEY", 0), c.status);
    // The vehicle counts as selected even when loading part of its data failed.
    EXPECT_TRUE(api_->GetContext().GetSelectedVehicle().IsSelected());
  }
}

TEST_F(DatabaseFacadeTest, TheGenericVehicleOfOurOwnDatabase) {
  SelectGenericVehicle();
  YArrayString ids, names;
  ASSERT_EQ(api_->GetDiagnosticSystemList(ids, names), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(ToVector(ids), std::vector<std::string>{"OBDII_GENERIC"});
  ObdiiDiagnosticSystem* system = api_->GetContext().GetSelectedVehicle().FindDiagnosticSystem("OBDII_GENERIC");
  ASSERT_NE(system, nullptr);
  YString name;
  // Module names are found for an 11-bit CAN address and, below, for a 29-bit one.
  EXPECT_TRUE(system->GetModuleName(0x7E8, name));
  EXPECT_TRUE(system->GetModuleName(0x18DAF110, name));
  YString description, manufacturer;
  EXPECT_TRUE(system->GetTroubleCodeDescription("P0133", description, manufacturer));
  EXPECT_FALSE(description.IsEmpty());
}

TEST_F(DatabaseFacadeTest, NoVehicleNoSystemList) {
  YArrayString ids, names;
  // On failure the caller's arrays keep their content.
  ids.Add("kept");
  EXPECT_EQ(api_->GetDiagnosticSystemList(ids, names), OBDII_STATUS_NO_VEHICLE_SELECTED);
  EXPECT_EQ(ids.GetCount(), 1u);
}

// Closing the databases ends the selection whose systems came from them.
TEST_F(DatabaseFacadeTest, ClosingTheDatabasesEndsTheSelection) {
  SelectGenericVehicle();
  ASSERT_EQ(ConnectToSimulator(), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(api_->CloseDatabases(), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(api_->GetContext().GetDatabaseCount(), 0u);
  EXPECT_FALSE(api_->GetContext().GetSelectedVehicle().IsSelected());
  EXPECT_FALSE(api_->IsConnected());
  // The worker may still be called when nothing is open, and it reports success.
  EXPECT_EQ(api_->ObdiiWorker(), OBDII_STATUS_SUCCESS);
}

TEST_F(DatabaseFacadeTest, TroubleCodeTextsAcrossDatabases) {
  const std::string extra =
      Write({MasterList("1", "1"),
             {OBDII_TABLE_DTC_LIST, {"TABLE_NAME", "MANUFACTURER_NAME"}, {{"MAKE_DTC", "Make"}, {"GEN", "GENERIC"}}},
             {"MAKE_DTC", {"DTC", "DESCRIPTION", "MANUFACTURER"}, {{"P0133", "Make's <own> text", "Make"}}},
             {"GEN", {"DTC", "DESCRIPTION", "MANUFACTURER"}, {{"P0133", "Second generic text", "Generic"}}}});
  ASSERT_EQ(api_->OpenProgramDatabases(OBDII_DATABASE_DEFAULT_PASS_PHRASE), OBDII_STATUS_SUCCESS);
  Open(extra);
  YArrayString manufacturers;
  ASSERT_EQ(api_->GetTroubleCodeManufacturerList(manufacturers), OBDII_STATUS_SUCCESS);
  // The new file spells its manufacturer GENERIC and the program's database has generic texts as
  // well; they come out as a single Generic.
  EXPECT_EQ(ToVector(manufacturers), (std::vector<std::string>{"Generic", "Make"}));

  const std::string html = api_->GetTroubleCodeDescriptionHtml("P0133", manufacturers).c_str();
  EXPECT_EQ(html.find("<tr><td><b>Generic</b></td><td>"), 0u);
  EXPECT_NE(html.find("<td>Second generic text</td>"), std::string::npos);
  // Database text is escaped for HTML, so its quotes and angle brackets cannot act as markup.
  EXPECT_NE(html.find("<td>Make&#39;s &lt;own&gt; text</td>"), std::string::npos);
  size_t rows = 0;
  for (size_t at = html.find("<tr>"); at != std::string::npos; at = html.find("<tr>", at + 1)) ++rows;
  // One row is the program database's generic text and two come from the extra file: generic texts
  // of several databases are all shown, none replacing another.
  EXPECT_EQ(rows, 3u);
  // The manufacturer list is a filter, so an empty one yields no rows and an empty string.
  EXPECT_STREQ(api_->GetTroubleCodeDescriptionHtml("P0133", YArrayString()), "");
}

TEST_F(DatabaseFacadeTest, InitializeSettingsAndShutdown) {
  EXPECT_EQ(api_->Initialize("DE"), OBDII_STATUS_SCRIPT_ENGINE_INIT_FAILED);  // no script environments
  // The language is stored even though initialization failed.
  EXPECT_STREQ(api_->GetContext().GetLanguage(), "DE");
  EmptyScriptSets scripts;
  api_->GetContext().SetScriptSetFactory(&scripts);
  EXPECT_EQ(api_->Initialize("EN"), OBDII_STATUS_SUCCESS);

  EXPECT_EQ(api_->SetHostCallback(OBDII_HOST_CALLBACK_COUNT, nullptr), OBDII_STATUS_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(api_->SetOption(2, 500), OBDII_STATUS_UNKNOWN_OPTION);
  // Facade option numbers differ from the internal ones: 2 is refused above, while the value set
  // as 6 is read back from internal option 2.
  EXPECT_EQ(api_->SetOption(6, 1000), OBDII_STATUS_SUCCESS);
  uint32_t timeout = 0;
  api_->GetContext().GetOptions().GetOptionUint32(2, &timeout);
  EXPECT_EQ(timeout, 1000u);

  SelectGenericVehicle();
  EXPECT_EQ(api_->Shutdown(), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(api_->GetContext().GetDatabaseCount(), 0u);
  YArrayString years, makes, models, types;
  // After a shutdown the listing still works and is simply empty.
  api_->GetVehicleLists("", "", "", "", years, makes, models, types);
  EXPECT_EQ(years.GetCount(), 0u);
}
