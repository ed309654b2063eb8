// Parameter rows becoming the PIDs of the context's PID list.
#include <string>
#include <vector>

#include "DatabaseTestFiles.h"
#include "engine/ObdiiDiagnosticSystem.h"
#include "engine/ObdiiPidObdii.h"

namespace {

// The order matters twice: ParameterRow fills its values by position, and the test without a
// variant column drops the first entry, which must stay ECU_VARIANT.
const std::vector<std::string> kParameterColumns = {
    "ECU_VARIANT",   "TYPE",          "DATA_ID",           "UNIQUE_ID",         "NAME",
    "DESCRIPTION",   "CATEGORY",      "OBDII_TYPE",        "PARAMETER_ID",      "PID_LENGTH",
    "START_BYTE",    "START_BIT",     "BIT_LENGTH",        "DATA_TYPE",         "ENGLISH_UNITS",
    "METRIC_UNITS",  "ENGLISH_PRECISION", "METRIC_PRECISION", "PRIORITY",       "PRESCAN_SCRIPT",
    "POSTSCAN_SCRIPT", "PRIMARY_VALIDATE_SCRIPT", "SECONDARY_VALIDATE_SCRIPT", "CONVERSION_SCRIPT", "ENUM_VALUES"};

// A row with the given variant list, type, id, request kind, parameter id,
// data type and enumerated texts; plain values elsewhere.
std::vector<Value> ParameterRow(Value variant, Value type, const std::string& id, Value obdiiType = "$01",
                                Value parameterId = "$0C", Value dataType = "UNM", Value enumValues = "") {
  // The values line up one by one with the 25 names in kParameterColumns, so a column added or
  // moved there has to change here too. For example "2", "0", "7", "16" are the PID length, start
  // byte, start bit and bit length.
  return {variant, type,   "D1",  id,        "Name",   "Description", "Engine", obdiiType, parameterId,
          "2",     "0",    "7",   "16",      dataType, "rpm",         "rpm",    "1",       "2",
          "3",     "pre",  "post", "primary", "secondary", "conversion", enumValues};
}

class ParameterRowsTest : public DatabaseTest {
 protected:
  // The system is filled in by hand instead of being loaded from a system table. "PIDS" must match
  // the name of the table that Load creates.
  ParameterRowsTest() : system_(&context_) {
    system_.SetSystemId("SYS");
    system_.SetManufacturerName("Generic");
    system_.SetTargetAddressText("FUNC");
    system_.SetProtocolName("ALL_OBDII");
    system_.GetParameterTables().Add("PIDS");
  }

  // Loads a table of the rows for a vehicle with the variants.
  ObdiiPidList& Load(std::vector<std::vector<Value>> rows, std::vector<const char*> variants = {},
                     std::vector<std::string> columns = kParameterColumns) {
    // Rows are filtered while they load, so the variants must be on the vehicle first. They add up
    // over repeated calls unless the caller clears the vehicle.
    for (const char* variant : variants) context_.GetSelectedVehicle().AddEcuVariant(variant);
    ObdiiDatabase& database = OpenWith({{"PIDS", columns, std::move(rows)}});
    EXPECT_TRUE(database.LoadParameterSet(system_));
    return context_.GetPidList();
  }

  ObdiiDiagnosticSystem system_;
};

TEST_F(ParameterRowsTest, ColumnsBecomeThePidsFields) {
  ObdiiPidList& list = Load({ParameterRow("", "100", "SAE.RPM")});
  ASSERT_EQ(1u, list.GetCount());
  // The list hands out a base class pointer, so the cast also checks which kind of PID the row
  // became.
  auto* pid = dynamic_cast<ObdiiPidObdii*>(list.Find("SAE.RPM"));
  ASSERT_NE(nullptr, pid);
  EXPECT_EQ(std::string("D1"), pid->GetDataId().c_str());
  EXPECT_EQ(std::string("Name"), pid->GetName().c_str());
  // The manufacturer has no column in the row; it is the one set on the system in the fixture.
  EXPECT_EQ(std::string("Generic"), pid->GetManufacturer().c_str());
  EXPECT_EQ(100, pid->GetParameterType());
  EXPECT_EQ(1u, pid->GetObdiiType());
  EXPECT_EQ(12, pid->GetParameterId());
  // The row has no address column either, so this follows from the system, whose target address is
  // "FUNC".
  EXPECT_TRUE(pid->IsFunctionallyAddressed());
  EXPECT_EQ(2, pid->GetPidLength());
  EXPECT_EQ(16, pid->GetBitLength());
  EXPECT_EQ(OBDII_DATA_TYPE_UNSIGNED, pid->GetDataType());
  EXPECT_EQ(1, pid->GetEnglishPrecision());
  EXPECT_EQ(2, pid->GetMetricPrecision());
  EXPECT_EQ(3, pid->GetPriority());
  EXPECT_EQ(std::string("conversion"), pid->GetScript(OBDII_SCRIPT_CONVERSION).c_str());
  EXPECT_EQ(std::string("pre"), pid->GetScript(OBDII_SCRIPT_PRESCAN).c_str());
  // The system's protocol name "ALL_OBDII" stands for several protocols, so it must expand to more
  // than one id.
  EXPECT_GT(pid->GetProtocolIds().GetCount(), 1u);
  EXPECT_TRUE(Printed("Loaded 1 OBD-II parameters."));
}

TEST_F(ParameterRowsTest, OnlyTypesOneHundredToTwoHundredLoad) {
  // Both limits are included: 100 and 200 load, while 99 and 201 do not. A rejected row is logged
  // and skipped, and the rows after it still load.
  ObdiiPidList& list = Load({ParameterRow("", "99", "A"), ParameterRow("", "100", "B"), ParameterRow("", "200", "C"),
                             ParameterRow("", "201", "D")});
  ASSERT_EQ(2u, list.GetCount());
  EXPECT_NE(nullptr, list.Find("B"));
  EXPECT_NE(nullptr, list.Find("C"));
  EXPECT_TRUE(Printed("Unknown parameter type: 99"));
  EXPECT_TRUE(Printed("Failed to load parameter: D"));
}

TEST_F(ParameterRowsTest, NumbersAndKeywords) {
  // A dollar sign means hexadecimal and anything else is decimal, so "$0C" is 12 and "34" is 34.
  // In "$22_xx_01" the xx part, in either case, counts as a zero byte, giving 0x220001. "7zz"
  // stops after the 7 and an empty id is 0. Data type words ignore case but must be complete:
  // "ascii" is known and "asc" is not.
  struct Case {
    Value obdiiType, parameterId, dataType;
    uint32_t type;
    int32_t id;
    uint32_t dataCode;
  } cases[] = {{"$22_xx_01", "$1234", "SNM", 0x220001, 0x1234, OBDII_DATA_TYPE_SIGNED},
               {"$22_XX_01", "12", "ascii", 0x220001, 12, OBDII_DATA_TYPE_ASCII},
               {"$22", "$0C", "asc", 0x22, 12, OBDII_DATA_TYPE_UNRECOGNISED},
               {"34", "7zz", "bcd", 34, 7, OBDII_DATA_TYPE_BCD},
               {"$2A", "$F5", "BLN", 0x2A, 0xF5, OBDII_DATA_TYPE_BOOLEAN},
               {"1", "", "OTHER", 1, 0, OBDII_DATA_TYPE_OTHER}};
  std::vector<std::vector<Value>> rows;
  for (size_t i = 0; i < std::size(cases); ++i) {
    rows.push_back(ParameterRow("", "100", "P" + std::to_string(i), cases[i].obdiiType, cases[i].parameterId,
                                cases[i].dataType));
  }
  ObdiiPidList& list = Load(rows);
  ASSERT_EQ(std::size(cases), list.GetCount());
  // The PIDs are stored in row order, so index i in the list belongs to case i.
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cases[i].type, list.GetAt(i)->GetObdiiType());
    EXPECT_EQ(cases[i].id, list.GetAt(i)->GetParameterId());
    EXPECT_EQ(cases[i].dataCode, list.GetAt(i)->GetDataType());
  }
}

TEST_F(ParameterRowsTest, RowsFollowTheVehiclesEcuVariants) {
  // An empty or null list fits every vehicle. Otherwise one of the vehicle's variants must be
  // named, and a name with a minus sign rules the row out even if another one matches: "A,-B"
  // fails for a vehicle with A and B. A list of exclusions alone matches nothing, so "-B" does not
  // load for A.
  struct Case {
    const char* what;
    Value variant;
    std::vector<const char*> vehicle;
    bool loaded;
  } cases[] = {
      {"empty list", "", {"A"}, true},
      {"null list", std::nullopt, {}, true},
      {"plain match ignoring case", "a,-B", {"A"}, true},
      {"excluded variant", "A,-B", {"A", "B"}, false},
      {"no match", "A,-B", {"C"}, false},
      {"exclusions only", "-B", {"A"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one context, so variants left from an earlier case could still match and its
    // PIDs would be counted again.
    context_.GetSelectedVehicle().Clear();
    context_.GetPidList().RemoveAll();
    ObdiiPidList& list = Load({ParameterRow(c.variant, "100", "SAE.RPM")}, c.vehicle);
    EXPECT_EQ(c.loaded ? 1u : 0u, list.GetCount());
  }
}

TEST_F(ParameterRowsTest, WithoutAVariantColumnEveryRowLoads) {
  std::vector<std::string> columns(kParameterColumns.begin() + 1, kParameterColumns.end());
  std::vector<Value> row = ParameterRow("", "100", "SAE.RPM");
  // The row must lose the same first entry as the column list, or each value would land one column
  // off.
  row.erase(row.begin());
  EXPECT_EQ(1u, Load({row}, {"A"}, columns).GetCount());
}

TEST_F(ParameterRowsTest, EnumeratedTexts) {
  ObdiiPidList& list = Load({ParameterRow("", "100", "E1", "$01", "$03", "ENM", "0=Off|1=On|*=Other"),
                             ParameterRow("", "100", "E2", "$01", "$03", "ENM", "2-5=Mid|$10=Hex"),
                             ParameterRow("", "100", "E3", "$01", "$03", "ENM", "1=A\\|B\\n\\\\|2=C"),
                             ParameterRow("", "100", "E4", "$01", "$03", "ENM", "1=One|bare"),
                             ParameterRow("", "100", "E5", "$01", "$03", "UNM", "0=Off")});
  ASSERT_EQ(5u, list.GetCount());
  ObdiiPid* e1 = list.Find("E1");
  // The "*" entry is the text for values without their own entry and is not counted. That leaves 0
  // and 1, and 9 reads as "Other".
  EXPECT_EQ(2u, e1->GetEnumValueCount());
  EXPECT_EQ(std::string("On"), e1->LookupEnumString(1).c_str());
  EXPECT_EQ(std::string("Other"), e1->LookupEnumString(9).c_str());
  ObdiiPid* e2 = list.Find("E2");
  // "2-5" covers each value in the range, so 4 gives "Mid". "$10" is hexadecimal 16, and 6 fits
  // neither entry and gets the fixed fallback text.
  EXPECT_EQ(std::string("Mid"), e2->LookupEnumString(4).c_str());
  EXPECT_EQ(std::string("Hex"), e2->LookupEnumString(16).c_str());
  EXPECT_EQ(std::string("Unknown ENM Value"), e2->LookupEnumString(6).c_str());
  // After C++ unescaping the cell reads 1=A\|B\n\\|2=C. The escaped bar stays in the text, \n
  // becomes a line break and the double backslash becomes one; only the last bar separates the
  // entries.
  EXPECT_EQ(std::string("A|B\n\\"), list.Find("E3")->LookupEnumString(1).c_str());
  EXPECT_EQ(std::string("C"), list.Find("E3")->LookupEnumString(2).c_str());
  // The entry without an equals sign is logged as an error but still counted, and value 0 then
  // gives an empty text.
  EXPECT_EQ(2u, list.Find("E4")->GetEnumValueCount());
  EXPECT_EQ(std::string(""), list.Find("E4")->LookupEnumString(0).c_str());
  EXPECT_TRUE(Printed("Error in ENM values for PID: E4!!!!!"));
  // The enumerated texts are read only for the ENM data type, so the same column is ignored for
  // UNM.
  EXPECT_EQ(0u, list.Find("E5")->GetEnumValueCount());
}

TEST_F(ParameterRowsTest, AMissingTableAddsNothing) {
  // Added after "PIDS", so the load has to pass over the missing table and still report success.
  system_.GetParameterTables().Add("NO_SUCH_TABLE");
  EXPECT_EQ(1u, Load({ParameterRow("", "100", "SAE.RPM")}).GetCount());
  // The whole text is taken as one table name, which does not exist, so no rows are loaded. The
  // next line shows that the real table is still there.
  EXPECT_EQ(0u, database_->LoadParametersFromTable(system_, "PIDS; DROP TABLE PIDS"));
  EXPECT_EQ(1u, database_->LoadParametersFromTable(system_, "PIDS"));
}

TEST_F(ParameterRowsTest, ASystemListedTwiceLoadsTwice) {
  // The same table is now listed twice, and its rows are loaded once for each mention, giving two
  // PIDs with the same unique id.
  system_.GetParameterTables().Add("PIDS");
  ObdiiPidList& list = Load({ParameterRow("", "100", "SAE.RPM")});
  ASSERT_EQ(2u, list.GetCount());
  // Find must still reach the remaining PID after its twin is removed, so removing one must not
  // drop the id for both.
  list.RemoveAt(0);
  ASSERT_NE(nullptr, list.Find("SAE.RPM"));
  EXPECT_EQ(list.GetAt(0), list.Find("SAE.RPM"));
}

}  // namespace
