// The program's own OBD-II database as the build writes it.
#include <algorithm>
#include <fstream>
#include <regex>
#include <set>

#include "DatabaseTestFiles.h"
#include "engine/ObdiiDiagnosticSystem.h"
#include "engine/database/generator/ObdiiDatabaseWriter.h"

namespace {

// Works on the database file that the build produces, not on tables made up by the test, so these
// checks cover the shipped data as well as the code that reads it.
class OwnDatabaseTest : public DatabaseTest {
 protected:
  ObdiiDatabase& OpenOwn() {
    database_.reset(new ObdiiDatabase(&context_));
    // ASSERT_TRUE needs a function returning void, so a failed open is only recorded here and the
    // calling test still runs on with the unopened database.
    EXPECT_TRUE(database_->Open(VEXDRAL_BUILD_DATA_DIR "/yobdii.000", context_.GetDatabasePassPhrase()));
    return *database_;
  }
};

TEST_F(OwnDatabaseTest, OpensWithTheDefaultPassPhraseSetting) {
  ObdiiDatabase& database = OpenOwn();
  EXPECT_EQ(database.GetCompatibilityLevel(), 1);
  EXPECT_NE(database.GetDatabaseRevision(), 0);
}

TEST_F(OwnDatabaseTest, ListsEveryModelYearFrom1996) {
  ObdiiDatabase& database = OpenOwn();
  std::vector<std::string> years = ToVector(database.GetYearList());
  // Stops the test here, because front() on an empty vector is undefined.
  ASSERT_FALSE(years.empty());
  EXPECT_EQ(years.front(), "1996");
  // Each year must be exactly one more than the year before it, which rules out gaps, repeats and
  // wrong order in one check. The years are text and have to be converted first.
  for (size_t i = 1; i < years.size(); ++i) EXPECT_EQ(std::stoi(years[i]), std::stoi(years[i - 1]) + 1);
  std::vector<std::string> makes = ToVector(database.GetMakeList("2005"));
  EXPECT_TRUE(std::is_sorted(makes.begin(), makes.end()));
  EXPECT_NE(std::find(makes.begin(), makes.end(), "Ford"), makes.end());
}

TEST_F(OwnDatabaseTest, EveryListedVehicleSelectsTheGenericSystem) {
  ObdiiDatabase& database = OpenOwn();
  // One year and make are sampled. The model and type are taken from the lists themselves, so the
  // test follows the same steps as a user choosing a vehicle.
  const char* year = "2010";
  const char* make = "Toyota";
  std::vector<std::string> models = ToVector(database.GetModelList(year, make));
  ASSERT_EQ(models.size(), 1u);
  std::vector<std::string> types = ToVector(database.GetTypeList(year, make, models[0].c_str()));
  ASSERT_EQ(types.size(), 1u);
  YString key;
  ASSERT_EQ(database.GetObdiiKeyForVehicle(year, make, models[0].c_str(), types[0].c_str(), key), OBDII_STATUS_SUCCESS);
  ObdiiSelectedVehicle& vehicle = context_.GetSelectedVehicle();
  // The flags are 0, so the generic row is not added. The generic system must therefore be named
  // by the vehicle's own row.
  vehicle.Set(year, make, models[0].c_str(), types[0].c_str(), key, 0);
  ASSERT_TRUE(database.LoadDiagnosticSystems());
  ASSERT_TRUE(database.LoadVehicleInformation());
  ASSERT_EQ(vehicle.GetDiagnosticSystemCount(), 1u);
  EXPECT_STREQ(vehicle.GetDiagnosticSystem(0)->GetSystemId(), "OBDII_GENERIC");
}

TEST_F(OwnDatabaseTest, TheGenericVehicleSelectsWithAllItsColumns) {
  ObdiiDatabase& database = OpenOwn();
  ObdiiSelectedVehicle& vehicle = context_.GetSelectedVehicle();
  // The generic row is itself the selection here, found by its key with the other fields empty, so
  // no flag is needed to include it.
  vehicle.Set("", "", "", "", OBDII_GENERIC_KEY, 0);
  ASSERT_TRUE(database.LoadDiagnosticSystems());
  ASSERT_EQ(vehicle.GetDiagnosticSystemCount(), 1u);
  ObdiiDiagnosticSystem* system = vehicle.FindDiagnosticSystem("OBDII_GENERIC");
  ASSERT_NE(system, nullptr);
  EXPECT_STREQ(system->GetEcuPingMode(), "OBDII");
  EXPECT_EQ(ToVector(system->GetReadDtcModes()), (std::vector<std::string>{"OBDII"}));
  EXPECT_EQ(ToVector(system->GetPendingDtcModes()), (std::vector<std::string>{"OBDII"}));
  EXPECT_EQ(ToVector(system->GetClearDtcModes()), (std::vector<std::string>{"OBDII"}));
  EXPECT_STREQ(system->GetProtocolName(), "ALL_OBDII");
  EXPECT_TRUE(system->IsFunctional());
  // The tyre table is named here but holds only rows of the demo vehicle's variant.
  EXPECT_EQ(ToVector(system->GetParameterTables()),
            (std::vector<std::string>{"SAE_J1979_PARAMETERS", "VEXDRAL_TIRE_PARAMETERS"}));

  // The addresses have different lengths, and three of them lead to the same name, so the system's
  // module name tables must cover each form of address.
  const struct {
    uint32_t address;
    const char* name;
  } modules[] = {{0x7E8, "Engine Control Module"},
                 {0x18DAF110, "Engine Control Module"},
                 {0x7E9, "Transmission Control Module"},
                 {0x10, "Engine Control Module"}};
  for (const auto& m : modules) {
    SCOPED_TRACE(m.address);
    YString name;
    EXPECT_TRUE(database.SearchModuleNameTables(m.address, name, system->GetModuleNameTables()));
    EXPECT_STREQ(name, m.name);
  }

  YString description, manufacturer;
  // The next check reads index 0, so the test has to stop if the table list is empty.
  ASSERT_EQ(system->GetTroubleCodeTables().GetCount(), 1u);
  EXPECT_TRUE(database.GetDtc().GetTroubleCodeDescriptionFromTable("P0133", system->GetTroubleCodeTables().GetAt(0),
                                                                   description, manufacturer));
  EXPECT_FALSE(description.IsEmpty());
}

TEST_F(OwnDatabaseTest, WellKnownTroubleCodesHaveGenericDescriptions) {
  ObdiiDatabase& database = OpenOwn();
  ObdiiSelectedVehicle& vehicle = context_.GetSelectedVehicle();
  vehicle.Set("", "", "", "", OBDII_GENERIC_KEY, 0);
  ASSERT_TRUE(database.LoadDiagnosticSystems());
  ObdiiDiagnosticSystem* system = vehicle.FindDiagnosticSystem("OBDII_GENERIC");
  ASSERT_NE(system, nullptr);
  // One code of each family a user meets most: sensors, misfire, catalyst,
  // fuel trim, network, throttle, cylinder deactivation, hybrid, chassis.
  for (const char* code : {"P0133", "P0300", "P0420", "P0171", "U0100", "P2135", "P3400", "P0A80", "P000A", "P0999",
                           "U0001", "C0035"}) {
    SCOPED_TRACE(code);
    YString description, manufacturer;
    // This lookup goes through the system and the tables it names, whereas the one below asks the
    // database directly.
    EXPECT_TRUE(system->GetTroubleCodeDescription(code, description, manufacturer));
    EXPECT_FALSE(description.IsEmpty());
    EXPECT_STREQ(manufacturer, "Generic");

    YArrayString descriptions, manufacturers, asked;
    asked.Add("GENERIC");
    EXPECT_TRUE(database.GetDtc().GetTroubleCodeDescriptions(code, asked, descriptions, manufacturers));
    // Exactly one result is expected, so a code entered twice under the generic descriptions would
    // show up here.
    EXPECT_EQ(descriptions.GetCount(), 1u);
  }
}

TEST_F(OwnDatabaseTest, EveryTroubleCodeIsWellFormedDescribedAndListedOnce) {
  ObdiiDatabase& database = OpenOwn();
  // regex_match has to cover the whole text, so lower-case digits, stray spaces or extra
  // characters fail. "P0A80" passes because the four digits may be hexadecimal.
  const std::regex pattern("[PCBU][0-9A-F]{4}");
  // Declared outside the loop on purpose: the set spans the tables of all manufacturers, so a code
  // that appears in two different tables is reported too.
  std::set<std::string> codes;
  std::vector<std::string> manufacturers = ToVector(database.GetDtc().GetTroubleCodeManufacturerList());
  ASSERT_FALSE(manufacturers.empty());
  for (const std::string& manufacturer : manufacturers) {
    YString table, quoted;
    ASSERT_TRUE(database.GetDtc().FindTroubleCodeTable(manufacturer.c_str(), table));
    // A table name cannot be bound as a query parameter, so it has to be quoted before it becomes
    // part of the SQL text.
    ASSERT_TRUE(database.QuoteTableName(table, quoted)) << table.c_str();
    ObdiiDatabaseQuery query;
    const YString sql = YString::FromFormat("SELECT %s, %s FROM %s", OBDII_COL_DTC, OBDII_COL_DESCRIPTION, quoted.c_str());
    ASSERT_TRUE(database.ExecuteQuery(sql, {}, query));
    while (ObdiiDatabase::NextRowNoThrow(query.rows)) {
      const std::string code = query.rows.GetAsString(0).c_str();
      EXPECT_TRUE(std::regex_match(code, pattern)) << "'" << code << "' in " << table.c_str();
      // insert() returns false in second when the code is already in the set.
      EXPECT_TRUE(codes.insert(code).second) << code << " is listed twice";
      EXPECT_FALSE(query.rows.GetAsString(1).IsEmpty()) << code << " has no description";
    }
  }
}

TEST_F(OwnDatabaseTest, TheContextOwnsItsDatabasesAndTheSystemsLookUpThroughTheirs) {
  auto* database = new ObdiiDatabase(&context_);
  ASSERT_TRUE(database->Open(VEXDRAL_BUILD_DATA_DIR "/yobdii.000", context_.GetDatabasePassPhrase()));
  // From here on the context owns the database. It is kept out of the fixture's database_ so that
  // it does not have two owners.
  context_.AddDatabase(database);
  ASSERT_EQ(context_.GetDatabaseCount(), 1u);
  EXPECT_EQ(context_.GetDatabase(0), database);
  // An index past the end gives null, so callers can test the result instead of the count.
  EXPECT_EQ(context_.GetDatabase(1), nullptr);

  ObdiiSelectedVehicle& vehicle = context_.GetSelectedVehicle();
  vehicle.Set("", "", "", "", OBDII_GENERIC_KEY, 0);
  ASSERT_TRUE(database->LoadDiagnosticSystems());
  ObdiiDiagnosticSystem* system = vehicle.FindDiagnosticSystem("OBDII_GENERIC");
  ASSERT_NE(system, nullptr);
  // A system remembers the database that loaded it, which is why the lookups below take no
  // database argument.
  EXPECT_EQ(system->GetDatabase(), database);
  for (uint32_t address : {0x7E8u, 0x18DAF110u}) {
    YString name;
    EXPECT_TRUE(system->GetModuleName(address, name)) << address;
    EXPECT_STREQ(name, "Engine Control Module");
  }
  YString name;
  // An unknown address returns false but still fills in a name that can be shown, so the return
  // value is the only sign of a miss.
  EXPECT_FALSE(system->GetModuleName(0x12345678, name));
  EXPECT_STREQ(name, "Unknown Module");
  YString description, manufacturer;
  EXPECT_TRUE(system->GetTroubleCodeDescription("P0133", description, manufacturer));
  EXPECT_FALSE(description.IsEmpty());
  EXPECT_STREQ(manufacturer, "Generic");
  EXPECT_FALSE(system->GetTroubleCodeDescription("P0000", description, manufacturer));

  // Removing hands the pointer back without deleting the database, and ownership passes to the
  // caller.
  ObdiiDatabaseAccess* removed = context_.RemoveDatabase(0);
  EXPECT_EQ(removed, database);
  EXPECT_EQ(context_.GetDatabaseCount(), 0u);
  // Gives the database an owner again, so that it is freed with the context. The loaded system
  // still refers to it.
  context_.AddDatabase(removed);
}

TEST_F(OwnDatabaseTest, AFailedWriteLeavesTheOldFile) {
  std::string csv = dir_ + "/BROKEN.csv";
  // The header has two columns and the row only one value, which makes the file invalid. The
  // unnamed stream is closed at the end of the statement, so the text is on disk before the writer
  // reads it.
  std::ofstream(csv) << "A,B\n1\n";
  std::string output = dir_ + "/out.db";
  // An output file that already exists, so the test can tell whether a failed write touched it.
  std::ofstream(output) << "old";
  std::string error;
  EXPECT_FALSE(ObdiiWriteDatabase(output, "dwimp", {csv}, error));
  // The message has to name the input file at fault, since several can be passed in one call.
  EXPECT_NE(error.find("BROKEN.csv"), std::string::npos);
  std::ifstream in(output);
  std::string content;
  in >> content;
  EXPECT_EQ(content, "old");
}

TEST_F(OwnDatabaseTest, WrittenTablesOpenAsADatabase) {
  // The writer is given only paths, so the table name has to come from the file name.
  std::string master = dir_ + "/" + OBDII_TABLE_MASTER_LIST + ".csv";
  std::ofstream(master) << OBDII_COL_COMPATIBILITY_LEVEL << "," << OBDII_COL_DATABASE_REVISION << "\n1,3\n";
  std::string output = dir_ + "/out.db";
  std::string error;
  ASSERT_TRUE(ObdiiWriteDatabase(output, "phrase", {master}, error)) << error;
  ObdiiDatabase database(&context_);
  // The phrase must be the same one the file was written with. The revision checked next is the 3
  // from the second CSV column.
  EXPECT_TRUE(database.Open(output.c_str(), "phrase"));
  EXPECT_EQ(database.GetDatabaseRevision(), 3);
}

}  // namespace
