/*
 * Tests how ObdiiDatabase finds vehicles and loads what belongs to them, using small tables that
 * each test spells out itself. OpenWith turns those tables into an open database, Vehicle().Set
 * puts a selection into the context, and the two load calls read the matching rows and leave
 * variables, ECU variants and diagnostic systems in that same selected vehicle. The selection
 * therefore has to be set before a load, and the checks read the vehicle rather than a return
 * value. The list, key and module name lookups need no selection and answer through their
 * arguments.
 */
#include "DatabaseTestFiles.h"
#include "engine/ObdiiDiagnosticSystem.h"
#include "engine/ObdiiSelectedVehicle.h"

namespace {

class DatabaseVehicleTest : public DatabaseTest {
 protected:
  ObdiiSelectedVehicle& Vehicle() { return context_.GetSelectedVehicle(); }

  // Keeps the index order, so a comparison with this list checks the order of the systems as well
  // as which ones were loaded.
  std::vector<std::string> SystemIds() {
    std::vector<std::string> ids;
    for (uint32_t i = 0; i < Vehicle().GetDiagnosticSystemCount(); ++i) {
      ids.push_back(Vehicle().GetDiagnosticSystem(i)->GetSystemId().c_str());
    }
    return ids;
  }
};

TEST_F(DatabaseVehicleTest, ListsAreDistinctSortedAndSkipEmptyValues) {
  // K4 and K5 repeat one type, K6 and K7 have an empty and a null year, and K8 has an empty make.
  // None of these may add a blank or a second entry to a list.
  ObdiiDatabase& database = OpenWith({VehicleList({
      {"2001", "Ford", "Ranger", "3.0L", "K1", "", "", ""},
      {"1998", "Ford", "Taurus", "3.0L", "K2", "", "", ""},
      {"2001", "Chevrolet", "Malibu", "3.1L", "K3", "", "", ""},
      {"2001", "Ford", "Ranger", "4.0L", "K4", "", "", ""},
      {"2001", "Ford", "Ranger", "4.0L", "K5", "", "", ""},
      {"", "Ford", "Ranger", "", "K6", "", "", ""},
      {std::nullopt, "Ford", "", "", "K7", "", "", ""},
      {"2001", "", "", "", "K8", "", "", ""},
  })});
  YArrayString years, makes, models, types;
  // The lists are appended to, not replaced: this entry stays in front, and only the values added
  // after it are sorted.
  years.Add("kept");
  EXPECT_EQ(database.GetVehicleLists("2001", "Ford", "Ranger", years, makes, models, types), 0);
  EXPECT_EQ(ToVector(years), (std::vector<std::string>{"kept", "1998", "2001"}));
  EXPECT_EQ(ToVector(makes), (std::vector<std::string>{"Chevrolet", "Ford"}));
  // Taurus is a 1998 row and Malibu is a Chevrolet, so the model list must be narrowed by both
  // year and make.
  EXPECT_EQ(ToVector(models), (std::vector<std::string>{"Ranger"}));
  EXPECT_EQ(ToVector(types), (std::vector<std::string>{"3.0L", "4.0L"}));
}

TEST_F(DatabaseVehicleTest, ValuesWithApostrophesListAndSelect) {
  // An apostrophe ends an SQL string literal, so a value pasted unchanged into a query would break
  // it. Make, model and type each carry one, and the calls below use them first as filters and
  // then as results.
  ObdiiDatabase& database = OpenWith({VehicleList({
      {"2003", "O'Neil", "Rock 'n' Roll", "2.0L 'S'", "QUOTE_KEY", "", "", ""},
  })});
  EXPECT_EQ(ToVector(database.GetModelList("2003", "O'Neil")), (std::vector<std::string>{"Rock 'n' Roll"}));
  EXPECT_EQ(ToVector(database.GetTypeList("2003", "O'Neil", "Rock 'n' Roll")), (std::vector<std::string>{"2.0L 'S'"}));
  YString key;
  EXPECT_EQ(database.GetObdiiKeyForVehicle("2003", "O'Neil", "Rock 'n' Roll", "2.0L 'S'", key), OBDII_STATUS_SUCCESS);
  EXPECT_STREQ(key, "QUOTE_KEY");
}

TEST_F(DatabaseVehicleTest, KeyLookup) {
  ObdiiDatabase& database = OpenWith({VehicleList({
      {"2001", "Ford", "Ranger", "3.0L", "ONE", "", "", ""},
      {"2002", "Ford", "Ranger", "3.0L", "FIRST", "", "", ""},
      {"2002", "Ford", "Ranger", "3.0L", "SECOND", "", "", ""},
  })});
  // The three years stand for one match, two matches and none. Two matches still succeed with the
  // key of the first row and only log a notice, while no match leaves the caller's key as it was.
  const struct {
    const char* year;
    ObdiiStatus status;
    const char* key;
    bool multipleLogged;
  } cases[] = {
      {"2001", OBDII_STATUS_SUCCESS, "ONE", false},
      {"2002", OBDII_STATUS_SUCCESS, "FIRST", true},
      {"2003", OBDII_STATUS_NOT_FOUND, "unchanged", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    // Without this, the notice logged for 2002 could still be found in the 2003 pass, which
    // expects none.
    Lines().clear();
    YString key = "unchanged";
    EXPECT_EQ(database.GetObdiiKeyForVehicle(c.year, "Ford", "Ranger", "3.0L", key), c.status);
    EXPECT_STREQ(key, c.key);
    EXPECT_EQ(Printed("Multiple vehicles matching"), c.multipleLogged);
  }
}

TEST_F(DatabaseVehicleTest, AFileWithoutVehiclesContributesNothing) {
  // With no tables at all, the lists stay empty instead of failing.
  ObdiiDatabase& database = OpenWith({});
  YArrayString years, makes, models, types;
  database.GetVehicleLists("2001", "Ford", "Ranger", years, makes, models, types);
  EXPECT_TRUE(years.IsEmpty() && makes.IsEmpty() && models.IsEmpty() && types.IsEmpty());
  YString key;
  EXPECT_EQ(database.GetObdiiKeyForVehicle("2001", "Ford", "Ranger", "3.0L", key), OBDII_STATUS_NOT_FOUND);
  Vehicle().Set("2001", "Ford", "Ranger", "3.0L", "K", OBDII_VEHICLE_FLAG_INCLUDE_GENERIC);
  // Finding nothing is not a load failure, even with the generic row asked for. Of the calls here,
  // only the key lookup reports that the vehicle is absent.
  EXPECT_TRUE(database.LoadVehicleInformation());
  EXPECT_TRUE(database.LoadDiagnosticSystems());
  EXPECT_EQ(Vehicle().GetDiagnosticSystemCount(), 0u);
}

TEST_F(DatabaseVehicleTest, VehicleVariables) {
  // Pairs are split at the bar, and one trailing bar is accepted. A pair without an equals sign,
  // without a name or without a value makes the load fail, but pairs before it stay: "A=1|B" fails
  // and still leaves A.
  const struct {
    const char* vars;
    bool loads;
    std::vector<std::string> names;
  } cases[] = {
      {"", true, {}},          {"A=1", true, {"A"}}, {"A=1|", true, {"A"}}, {"A=1|B=2", true, {"A", "B"}},
      {"A=1|B", false, {"A"}}, {"=1", false, {}},    {"A=", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vars);
    ObdiiDatabase& database = OpenWith({VehicleList({{"2001", "Ford", "Ranger", "3.0L", "K", c.vars, "", ""}})});
    // The fourth case stores B and the fifth expects it to be absent, so nothing may carry over
    // from one selection to the next.
    Vehicle().Set("2001", "Ford", "Ranger", "3.0L", "K", 0);
    EXPECT_EQ(database.LoadVehicleInformation(), c.loads);
    for (const std::string& name : c.names) EXPECT_TRUE(Vehicle().HasVariable(name.c_str())) << name;
    // Only "A=1|B=2" lists two names, so this is the one case where B must exist.
    EXPECT_EQ(Vehicle().HasVariable("B"), c.names.size() > 1);
  }
}

TEST_F(DatabaseVehicleTest, VariableValuesReadAsNumbers) {
  // A leading dollar sign means hexadecimal, so "$1F" gives 31. Other text is read as decimal up
  // to the first character that does not fit: "12abc" gives 12, and "0x1F" stops at the x and
  // gives 0. Such text still counts as a successful read.
  const struct {
    const char* text;
    uint32_t number;
  } cases[] = {{"$1F", 31}, {"0x1F", 0}, {"12abc", 12}, {"42", 42}, {"$", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Vehicle().Clear();
    Vehicle().AddVariable("Value", c.text);
    // Starts at a value no case expects, so that a result of 0 must have been written by the call.
    uint32_t number = 99;
    // The variable was added as "Value", so names are matched without regard to case.
    EXPECT_TRUE(Vehicle().GetVariableUint32("VALUE", number));
    EXPECT_EQ(number, c.number);
  }
  Vehicle().AddVariable("Ratio", "3.73");
  // Differs from "Ratio" only in case and so names the same variable. The first value wins, which
  // is why 3.73 is read back below.
  Vehicle().AddVariable("ratio", "4.10");
  double ratio = 0;
  EXPECT_TRUE(Vehicle().GetVariableFloat64("RATIO", ratio));
  EXPECT_DOUBLE_EQ(ratio, 3.73);
  YString text = "stale";
  // A missing variable also empties the output, so a caller never goes on with the old text.
  EXPECT_FALSE(Vehicle().GetVariableString("missing", text));
  EXPECT_TRUE(text.IsEmpty());
}

TEST_F(DatabaseVehicleTest, TheGenericRowIsReadOnlyWithFlagBitZero) {
  for (uint32_t flags : {0u, 1u}) {
    SCOPED_TRACE(flags);
    ObdiiDatabase& database = OpenWith({VehicleList({
        {"2001", "Ford", "Ranger", "3.0L", "OWN", "OWN=1", "PCM_A,,PCM_B", ""},
        {"", "", "", "", OBDII_GENERIC_KEY, "GENERIC=1", "", ""},
    })});
    Vehicle().Set("2001", "Ford", "Ranger", "3.0L", "OWN", flags);
    EXPECT_TRUE(database.LoadVehicleInformation());
    EXPECT_TRUE(Vehicle().HasVariable("OWN"));
    // With flags 0 only the vehicle's own row is read. With flags 1 the generic row is added to
    // it, and OWN is there in both passes.
    EXPECT_EQ(Vehicle().HasVariable("GENERIC"), flags == 1);
    // The empty entry between the two commas is skipped, and the generic row's empty list adds
    // nothing.
    EXPECT_EQ(ToVector(Vehicle().GetEcuVariants()), (std::vector<std::string>{"PCM_A", "PCM_B"}));
  }
}

TEST_F(DatabaseVehicleTest, AVehicleListWithoutEcuVariantsStillSelects) {
  // The table is spelled out here so that its columns can end before the ECU variants. That column
  // is optional: its absence is logged, the variant list stays empty and the variables still load.
  ObdiiDatabase& database = OpenWith(
      {{OBDII_TABLE_VEHICLE_LIST,
        {OBDII_COL_YEAR, OBDII_COL_MAKE, OBDII_COL_MODEL, OBDII_COL_TYPE, OBDII_COL_OBDII_KEY, OBDII_COL_VEHICLE_VARS},
        {{"2001", "Ford", "Ranger", "3.0L", "K", "A=1"}}}});
  Vehicle().Set("2001", "Ford", "Ranger", "3.0L", "K", 0);
  EXPECT_TRUE(database.LoadVehicleInformation());
  EXPECT_TRUE(Vehicle().HasVariable("A"));
  EXPECT_TRUE(Vehicle().GetEcuVariants().IsEmpty());
  EXPECT_TRUE(Printed("doesn't seem to have an ECU_VARIANT column"));
}

TEST_F(DatabaseVehicleTest, LoadsSystemsSortedByPriorityWithTheirColumns) {
  // Each column gets a different value, so two columns read in the wrong order would show up in
  // the checks below.
  std::vector<Value> full = {"FULL",
                             "A comment",
                             "Full system",
                             "Maker",
                             "5",
                             "$7E0",
                             "$7E8",
                             "ISO15765_11BIT",
                             "F1|F2",
                             "M1,M2",
                             "01,02",
                             "P1",
                             "D1,D2",
                             "R1",
                             "PE1",
                             "C1",
                             "E1",
                             "01_00",
                             "(10 03, 3E 00, 2000)"};
  // The vehicle's own row names FULL and LOW, and NULLPRIO comes in only through the generic row,
  // which the flag below switches on.
  ObdiiDatabase& database = OpenWith({
      VehicleList({{"2001", "Ford", "Ranger", "3.0L", "OWN", "", "", "FULL,LOW"},
                   {"", "", "", "", OBDII_GENERIC_KEY, "", "", "NULLPRIO"}}),
      SystemList({full, SystemRow("LOW", "Low", "1"), SystemRow("NULLPRIO", "No priority", std::nullopt)}),
  });
  Vehicle().Set("2001", "Ford", "Ranger", "3.0L", "OWN", OBDII_VEHICLE_FLAG_INCLUDE_GENERIC);
  ASSERT_TRUE(database.LoadDiagnosticSystems());
  // The order comes from the priority, not from the rows or the vehicle's list: the null priority
  // sorts first, then 1, then 5.
  EXPECT_EQ(SystemIds(), (std::vector<std::string>{"NULLPRIO", "LOW", "FULL"}));
  ObdiiDiagnosticSystem* system = Vehicle().FindDiagnosticSystem("FULL");
  ASSERT_NE(system, nullptr);
  // System ids are case-sensitive, unlike variable names.
  EXPECT_EQ(Vehicle().FindDiagnosticSystem("full"), nullptr);
  EXPECT_STREQ(system->GetComment(), "A comment");
  EXPECT_STREQ(system->GetSystemName(), "Full system");
  EXPECT_STREQ(system->GetManufacturerName(), "Maker");
  EXPECT_EQ(system->GetSystemPriority(), 5u);
  EXPECT_STREQ(system->GetTargetAddressText(), "$7E0");
  EXPECT_STREQ(system->GetResponseAddressText(), "$7E8");
  EXPECT_STREQ(system->GetProtocolName(), "ISO15765_11BIT");
  // Message filters are separated by bars, whereas the lists below are separated by commas.
  EXPECT_EQ(ToVector(system->GetMessageFilters()), (std::vector<std::string>{"F1", "F2"}));
  EXPECT_EQ(ToVector(system->GetModuleNameTables()), (std::vector<std::string>{"M1", "M2"}));
  EXPECT_EQ(ToVector(system->GetScanModes()), (std::vector<std::string>{"01", "02"}));
  EXPECT_EQ(ToVector(system->GetParameterTables()), (std::vector<std::string>{"P1"}));
  EXPECT_EQ(ToVector(system->GetTroubleCodeTables()), (std::vector<std::string>{"D1", "D2"}));
  EXPECT_EQ(ToVector(system->GetReadDtcModes()), (std::vector<std::string>{"R1"}));
  EXPECT_EQ(ToVector(system->GetPendingDtcModes()), (std::vector<std::string>{"PE1"}));
  EXPECT_EQ(ToVector(system->GetClearDtcModes()), (std::vector<std::string>{"C1"}));
  EXPECT_EQ(ToVector(system->GetEcuInfoModes()), (std::vector<std::string>{"E1"}));
  EXPECT_STREQ(system->GetEcuPingMode(), "01_00");
  // The interval is the third field of the bracketed text in the last column, "(10 03, 3E 00,
  // 2000)".
  EXPECT_EQ(system->GetSessionKeepAliveInterval(), 2000u);
}

TEST_F(DatabaseVehicleTest, ASystemNamedByTheVehicleAndTheGenericRowLoadsOnce) {
  ObdiiDatabase& database = OpenWith({
      VehicleList({{"2020", "Vexdral", "Simulated Vehicle", "Demo", "OWN", "", "", "LOW,FULL"},
                   {"", "", "", "", OBDII_GENERIC_KEY, "", "", "LOW"}}),
      SystemList({SystemRow("FULL", "Full", "5"), SystemRow("LOW", "Low", "1")}),
  });
  Vehicle().Set("2020", "Vexdral", "Simulated Vehicle", "Demo", "OWN", OBDII_VEHICLE_FLAG_INCLUDE_GENERIC);
  ASSERT_TRUE(database.LoadDiagnosticSystems());
  // LOW is named by both rows but appears once, and its priority of 1 puts it before FULL with 5.
  EXPECT_EQ(SystemIds(), (std::vector<std::string>{"LOW", "FULL"}));
}

TEST_F(DatabaseVehicleTest, SystemLoadFailures) {
  // A failed load keeps what it had already added. "S1,,S2" stops at the empty entry, so S1 stays
  // and S2 is not reached, although the table has it. A duplicated id still yields one system
  // along with the failure, while an unknown id or a table lacking needed columns yields none.
  const struct {
    const char* name;
    const char* systems;
    TestTable systemList;
    std::vector<std::string> loaded;
  } cases[] = {
      {"empty id stops the load", "S1,,S2", SystemList({SystemRow("S1", "1", "1"), SystemRow("S2", "2", "2")}), {"S1"}},
      {"unknown id", "S9", SystemList({SystemRow("S1", "1", "1")}), {}},
      {"id not unique", "S1", SystemList({SystemRow("S1", "first", "1"), SystemRow("S1", "second", "2")}), {"S1"}},
      {"missing column",
       "S1",
       {OBDII_TABLE_SYSTEM_LIST, {OBDII_COL_SYSTEM_ID, OBDII_COL_COMMENT}, {{"S1", "no other columns"}}},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ObdiiDatabase& database =
        OpenWith({VehicleList({{"2001", "Ford", "Ranger", "3.0L", "K", "", "", c.systems}}), c.systemList});
    Vehicle().Set("2001", "Ford", "Ranger", "3.0L", "K", 0);
    EXPECT_FALSE(database.LoadDiagnosticSystems());
    EXPECT_EQ(SystemIds(), c.loaded);
  }
}

TEST_F(DatabaseVehicleTest, TranslatedSystemNameFallsBackWhenEmpty) {
  std::vector<std::string> columns = SystemColumns();
  // The translated column is the plain column name plus the language. The language is set as "de"
  // below, so the match does not depend on case.
  columns.push_back(std::string(OBDII_COL_SYSTEM_NAME) + "_DE");
  std::vector<Value> german = SystemRow("DE1", "Engine", "1");
  german.push_back("Motor");
  std::vector<Value> empty = SystemRow("DE2", "Gearbox", "2");
  empty.push_back("");
  ObdiiDatabase& database = OpenWith({VehicleList({{"2001", "Ford", "Ranger", "3.0L", "K", "", "", "DE1,DE2"}}),
                                      {OBDII_TABLE_SYSTEM_LIST, columns, {german, empty}}});
  context_.SetLanguage("de");
  Vehicle().Set("2001", "Ford", "Ranger", "3.0L", "K", 0);
  ASSERT_TRUE(database.LoadDiagnosticSystems());
  EXPECT_STREQ(Vehicle().FindDiagnosticSystem("DE1")->GetSystemName(), "Motor");
  // The translated cell of DE2 is empty, so the untranslated name is used instead of a blank one.
  EXPECT_STREQ(Vehicle().FindDiagnosticSystem("DE2")->GetSystemName(), "Gearbox");
}

TEST_F(DatabaseVehicleTest, ModuleNamesComeFromTheFirstCoveringRowOfTheFirstTable) {
  // Each row holds the first and last address of a range, in hexadecimal without a prefix, and a
  // name. 7E0 lies in two rows of CAN11 and takes the earlier one, 7EF is reached only by the
  // later row, and 7E8 is also in CAN29 but is answered by CAN11.
  ObdiiDatabase& database = OpenWith({
      ModuleNames("CAN11", {{"7E8", "7E8", "Engine"}, {"7E0", "7E7", "Engine request"}, {"7E0", "7EF", "Later row"}}),
      ModuleNames("CAN29", {{"18DAF110", "18DAF110", "Engine (29-bit)"}, {"7E8", "7E8", "Second table"}}),
  });
  YArrayString tables;
  // The unknown table comes first to show that it is passed over and does not end the search.
  for (const char* table : {"NOT_A_TABLE", "CAN11", "CAN29"}) tables.Add(table);
  const struct {
    uint32_t address;
    bool found;
    const char* name;
  } cases[] = {
      {0x7E8, true, "Engine"},    {0x7E0, true, "Engine request"},       {0x7E7, true, "Engine request"},
      {0x7EF, true, "Later row"}, {0x18DAF110, true, "Engine (29-bit)"}, {0x7F0, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    YString name;
    EXPECT_EQ(database.SearchModuleNameTables(c.address, name, tables), c.found);
    // Nothing is promised here about the name after a failed search, so it is compared only on
    // success.
    if (c.found) {
      EXPECT_STREQ(name, c.name);
    }
  }
}

}  // namespace
