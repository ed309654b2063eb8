/*
 * Tests the vehicle side of the database: adding, listing, finding and deleting vehicles, and
 * reading and writing their columns. Two tables pair each SQL column name with its getter and
 * setter, so that one loop can drive a whole table through member pointers, and the same name can
 * be used to look at the column with raw SQL. The tests also fix what becomes of an output when a
 * call fails: a failed read may clear it, while a closed database leaves it as it was. Each test
 * starts from a new file, whose vehicle keys count from 0.
 */
#include "TarnvikTestFiles.h"

namespace {

class TarnvikVehicleTest : public TarnvikFileTest {
 protected:
  void SetUp() override {
    TarnvikFileTest::SetUp();
    ASSERT_EQ(db_.Open(Path().c_str(), TARNVIK_OPEN_CREATE), TARNVIK_SUCCESS);
  }
  uint32_t Add(const char* year, const char* make, const char* model = "", const char* type = "") {
    uint32_t key = 0;
    EXPECT_EQ(db_.AddVehicle(key, "", 1, year, make, model, type), TARNVIK_SUCCESS);
    return key;
  }
  std::vector<uint32_t> List() {
    YArrayUint32 keys;
    EXPECT_EQ(db_.GetVehicleList(keys), TARNVIK_SUCCESS);
    return std::vector<uint32_t>(keys.GetAt(0), keys.GetAt(0) + keys.GetCount());
  }

  TarnvikDatabase db_;
};

// The tables take only methods with exactly these signatures. The last diagnostic time (64 bits)
// and the mode 09 flag (bool) do not fit, so the tests call them by name.
typedef uint32_t (TarnvikDatabase::*TextGetter)(uint32_t, YString&);
typedef uint32_t (TarnvikDatabase::*TextSetter)(uint32_t, const YString&);
typedef uint32_t (TarnvikDatabase::*NumberGetter)(uint32_t, uint32_t&);
typedef uint32_t (TarnvikDatabase::*NumberSetter)(uint32_t, uint32_t);

struct TextColumn {
  const char* column;
  TextGetter get;
  TextSetter set;
};
// A new text column needs its row here, or the default and round-trip tests pass it by.
const TextColumn kTextColumns[] = {
    {"OBDII_KEY", &TarnvikDatabase::GetObdiiKey, &TarnvikDatabase::SetObdiiKey},
    {"YEAR", &TarnvikDatabase::GetYear, &TarnvikDatabase::SetYear},
    {"MAKE", &TarnvikDatabase::GetMake, &TarnvikDatabase::SetMake},
    {"MODEL", &TarnvikDatabase::GetModel, &TarnvikDatabase::SetModel},
    {"TYPE", &TarnvikDatabase::GetType, &TarnvikDatabase::SetType},
    {"VIN", &TarnvikDatabase::GetVin, &TarnvikDatabase::SetVin},
    {"REGISTRATION", &TarnvikDatabase::GetRegistration, &TarnvikDatabase::SetRegistration},
    {"ENGINE", &TarnvikDatabase::GetEngine, &TarnvikDatabase::SetEngine},
    {"TRANSMISSION", &TarnvikDatabase::GetTransmission, &TarnvikDatabase::SetTransmission},
    {"VEHICLE_NOTES", &TarnvikDatabase::GetVehicleNotes, &TarnvikDatabase::SetVehicleNotes},
    {"OWNER_NAME", &TarnvikDatabase::GetOwnerName, &TarnvikDatabase::SetOwnerName},
    {"OWNER_ADDRESS", &TarnvikDatabase::GetOwnerAddress, &TarnvikDatabase::SetOwnerAddress},
    {"OWNER_PHONE", &TarnvikDatabase::GetOwnerPhone, &TarnvikDatabase::SetOwnerPhone},
    {"OWNER_FAX", &TarnvikDatabase::GetOwnerFax, &TarnvikDatabase::SetOwnerFax},
    {"OWNER_EMAIL", &TarnvikDatabase::GetOwnerEmail, &TarnvikDatabase::SetOwnerEmail},
    {"OWNER_NOTES", &TarnvikDatabase::GetOwnerNotes, &TarnvikDatabase::SetOwnerNotes},
    {"PID_INFO", &TarnvikDatabase::GetPidInfo, &TarnvikDatabase::SetPidInfo},
    {"MODULE_INFO", &TarnvikDatabase::GetModuleInfo, &TarnvikDatabase::SetModuleInfo},
    {"DEFAULT_DIAGNOSTIC_SYSTEM", &TarnvikDatabase::GetDefaultDiagnosticSystem,
     &TarnvikDatabase::SetDefaultDiagnosticSystem},
};

struct NumberColumn {
  const char* column;
  NumberGetter get;
  NumberSetter set;
  uint32_t defaultValue;
};
const NumberColumn kNumberColumns[] = {
    {"DIAGNOSTIC_TYPE", &TarnvikDatabase::GetDiagnosticType, &TarnvikDatabase::SetDiagnosticType, 1},
    {"WEIGHT_POUNDS", &TarnvikDatabase::GetWeightPounds, &TarnvikDatabase::SetWeightPounds, 0},
    {"ISO_KWP_KEEPALIVE_INTERVAL", &TarnvikDatabase::GetIsoKwpKeepaliveInterval,
     &TarnvikDatabase::SetIsoKwpKeepaliveInterval, 3000},
    {"OBDII_RESPONSE_TIMEOUT", &TarnvikDatabase::GetObdiiResponseTimeout, &TarnvikDatabase::SetObdiiResponseTimeout,
     200},
    {"PRIMARY_ECU_ADDRESS", &TarnvikDatabase::GetPrimaryEcuAddress, &TarnvikDatabase::SetPrimaryEcuAddress, 0},
};

TEST_F(TarnvikVehicleTest, KeysCountUpAndAreNeverReused) {
  EXPECT_EQ(Add("2001", "A"), 0u);
  EXPECT_EQ(Add("2002", "B"), 1u);
  // Deleting the newest vehicle tells a stored counter from a highest key plus one: with key 0
  // left, the latter would hand out 1 again, not 2.
  EXPECT_EQ(db_.DeleteVehicle(1, false), TARNVIK_SUCCESS);
  EXPECT_EQ(Add("2003", "C"), 2u);
  EXPECT_EQ(db_.CheckVehicleKey(0), TARNVIK_SUCCESS);
  EXPECT_EQ(db_.CheckVehicleKey(1), TARNVIK_QUERY_FAILED);
  EXPECT_EQ(db_.CheckVehicleKey(2), TARNVIK_SUCCESS);
}

TEST_F(TarnvikVehicleTest, NewVehicleReadsItsDefaults) {
  uint32_t key = Add("1998", "Volvo", "V70", "Wagon");
  for (const NumberColumn& c : kNumberColumns) {
    // No column defaults to 12345, so a getter that left its output alone would show; the true, 7
    // and "stale" below do the same.
    uint32_t value = 12345;
    EXPECT_EQ((db_.*c.get)(key, value), TARNVIK_SUCCESS) << c.column;
    EXPECT_EQ(value, c.defaultValue) << c.column;
  }
  bool disabled = true;
  EXPECT_EQ(db_.GetDisableMode09Support(key, disabled), TARNVIK_SUCCESS);
  EXPECT_FALSE(disabled);
  uint64_t time = 7;
  EXPECT_EQ(db_.GetLastDiagnosticTime(key, time), TARNVIK_SUCCESS);
  EXPECT_EQ(time, 0u);
  const std::map<std::string, std::string> given = {{"YEAR", "1998"}, {"MAKE", "Volvo"}, {"MODEL", "V70"}, {"TYPE", "Wagon"}};
  for (const TextColumn& c : kTextColumns) {
    YString value = "stale";
    EXPECT_EQ((db_.*c.get)(key, value), TARNVIK_SUCCESS) << c.column;
    auto found = given.find(c.column);
    EXPECT_STREQ(value.c_str(), found == given.end() ? "" : found->second.c_str()) << c.column;
  }
  EXPECT_TRUE(Reports().empty());
}

// Every setter writes its own column, and every getter reads it back.
TEST_F(TarnvikVehicleTest, EveryColumnRoundTripsThroughItsOwnColumn) {
  uint32_t key = Add("2010", "Saab");
  uint32_t other = Add("2011", "Other");
  for (const TextColumn& c : kTextColumns) {
    // The column's own name is in its text, so a getter or setter tied to a neighbouring column
    // gives the wrong one. The three letters after it are two-byte UTF-8.
    ASSERT_EQ((db_.*c.set)(key, (std::string("V-") + c.column + " \xc3\xa5\xc3\xa4\xc3\xb6").c_str()), TARNVIK_SUCCESS);
  }
  uint32_t number = 1000;
  // Gives 1001 to 1005 in table order, so no two columns share a value.
  for (const NumberColumn& c : kNumberColumns) ASSERT_EQ((db_.*c.set)(key, ++number), TARNVIK_SUCCESS);
  // Replaces the 1002 from the loop with the largest 32-bit value, which a signed integer of that
  // size would turn into -1.
  ASSERT_EQ(db_.SetVehicleUint32(key, "WEIGHT_POUNDS", 0xFFFFFFFFu), TARNVIK_SUCCESS);
  ASSERT_EQ(db_.SetLastDiagnosticTime(key, 0xFFFFFFFFFFFFFFFFull), TARNVIK_SUCCESS);
  ASSERT_EQ(db_.SetDisableMode09Support(key, true), TARNVIK_SUCCESS);

  // A second connection reads the file while db_ is open. It is needed because a getter and setter
  // that share the same wrong column would still agree with each other.
  SqlDatabase raw;
  OpenRaw(raw, Path());
  for (const TextColumn& c : kTextColumns) {
    YString value;
    EXPECT_EQ((db_.*c.get)(key, value), TARNVIK_SUCCESS);
    std::string expected = std::string("V-") + c.column + " \xc3\xa5\xc3\xa4\xc3\xb6";
    if (std::string(c.column) == "VIN") expected = std::string("V-VIN \xc3\xa5\xc3\xa4\xc3\xb6");
    EXPECT_EQ(std::string(value.c_str()), expected) << c.column;
    EXPECT_EQ(Scalar(raw, std::string("SELECT ") + c.column + " FROM VEHICLE_LIST WHERE VEHICLE_KEY = 0;"), expected);
  }
  number = 1000;
  for (const NumberColumn& c : kNumberColumns) {
    uint32_t value = 0;
    EXPECT_EQ((db_.*c.get)(key, value), TARNVIK_SUCCESS);
    uint32_t expected = std::string(c.column) == "WEIGHT_POUNDS" ? 0xFFFFFFFFu : number + 1;
    // Counts on for WEIGHT_POUNDS as well, or the rows after it would be compared with the number
    // before theirs.
    ++number;
    EXPECT_EQ(value, expected) << c.column;
    EXPECT_EQ(Scalar(raw, std::string("SELECT ") + c.column + " FROM VEHICLE_LIST WHERE VEHICLE_KEY = 0;"),
              std::to_string(expected));
  }
  uint64_t time = 0;
  EXPECT_EQ(db_.GetLastDiagnosticTime(key, time), TARNVIK_SUCCESS);
  EXPECT_EQ(time, 0xFFFFFFFFFFFFFFFFull);
  bool disabled = false;
  EXPECT_EQ(db_.GetDisableMode09Support(key, disabled), TARNVIK_SUCCESS);
  EXPECT_TRUE(disabled);
  // The setters must name their row: vehicle 1 keeps its make, and its owner is still NULL.
  EXPECT_EQ(Scalar(raw, "SELECT count(*) FROM VEHICLE_LIST WHERE VEHICLE_KEY = 1 AND MAKE = 'Other' AND OWNER_NAME IS NULL;"),
            "1");
  EXPECT_EQ(other, 1u);
}

// Texts that would break or rewrite an SQL statement built by pasting are
// stored and read back unchanged, and nothing else in the file changes.
TEST_F(TarnvikVehicleTest, InjectionTextsRoundTripAndHarmNothing) {
  // Besides quotes and comment marks, the list holds printf formats and SQLite parameter names,
  // which must not be expanded or bound either.
  const char* const kTexts[] = {
      "O'Brien",
      "x'); DROP TABLE VEHICLE_LIST; --",
      "'; DELETE FROM _FLEET_MASTER_LIST_; --",
      "\" OR 1=1 --",
      "a'' b ''' c",
      "%s %q %n %d",
      "?1 ?123 :name @x $y",
      "x' WHERE VEHICLE_KEY = 1; UPDATE VEHICLE_LIST SET MAKE = 'pwned",
  };
  uint32_t bystander = Add("1990", "Bystander", "Model", "Type");
  for (const char* text : kTexts) {
    SCOPED_TRACE(text);
    uint32_t key = 0;
    ASSERT_EQ(db_.AddVehicle(key, text, 1, text, text, text, text), TARNVIK_SUCCESS);
    ASSERT_EQ(db_.SetOwnerName(key, text), TARNVIK_SUCCESS);
    ASSERT_EQ(db_.SetOwnerNotes(key, text), TARNVIK_SUCCESS);
    uint32_t logKey = 0;
    ASSERT_EQ(db_.AddLogFile(logKey, key, text, 1, text, 1, "x"), TARNVIK_SUCCESS);
    ASSERT_EQ(db_.RenameLogFile(logKey, text), TARNVIK_SUCCESS);

    // GetVin is left out because a VIN is stored in upper case: O'Brien would come back as
    // O'BRIEN.
    for (TextGetter get : {&TarnvikDatabase::GetObdiiKey, &TarnvikDatabase::GetYear, &TarnvikDatabase::GetMake,
                           &TarnvikDatabase::GetModel, &TarnvikDatabase::GetType, &TarnvikDatabase::GetOwnerName,
                           &TarnvikDatabase::GetOwnerNotes}) {
      YString value;
      EXPECT_EQ((db_.*get)(key, value), TARNVIK_SUCCESS);
      EXPECT_STREQ(value.c_str(), text);
    }
    uint32_t vehicleKey = 0;
    YString name;
    YString comment;
    uint64_t time = 0;
    uint64_t size = 0;
    EXPECT_EQ(db_.GetLogFileInfo(logKey, vehicleKey, name, time, comment, size), TARNVIK_SUCCESS);
    EXPECT_STREQ(name.c_str(), text);
    EXPECT_STREQ(comment.c_str(), text);
    ASSERT_EQ(db_.SetVin(key, text), TARNVIK_SUCCESS);
    uint32_t found = 999;
    // The VIN in the file is upper case, the text searched for may not be; the lookup must still
    // find this vehicle and not one from an earlier round.
    EXPECT_EQ(db_.FindVehicleByVin(text, found), TARNVIK_SUCCESS);
    EXPECT_EQ(found, key);
  }
  YString make;
  EXPECT_EQ(db_.GetMake(bystander, make), TARNVIK_SUCCESS);
  EXPECT_STREQ(make.c_str(), "Bystander");
  EXPECT_EQ(List().size(), 1 + sizeof(kTexts) / sizeof(kTexts[0]));
  // Exactly these four entries, in byte order, where the underscore sorts after the capitals: none
  // was dropped and none added.
  EXPECT_EQ(ScalarOf(Path(), "SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master ORDER BY name);"),
            "LOG_FILE_DATA,LOG_FILE_INFO,VEHICLE_LIST,_FLEET_MASTER_LIST_");
  // Nine vehicles with the bystander and eight logs give "9,8", so both counters moved once for
  // each add.
  EXPECT_EQ(ScalarOf(Path(), "SELECT NEXT_VEHICLE_KEY || ',' || NEXT_LOGFILE_KEY FROM _FLEET_MASTER_LIST_;"),
            std::to_string(1 + sizeof(kTexts) / sizeof(kTexts[0])) + "," +
                std::to_string(sizeof(kTexts) / sizeof(kTexts[0])));
  EXPECT_TRUE(Reports().empty());
}

TEST_F(TarnvikVehicleTest, ColumnNamesOutsideTheSchemaAreRefused) {
  uint32_t key = Add("2001", "A");
  YString text;
  uint32_t number = 5;
  // SQL cannot bind a column name as a parameter, so the name has to be checked before it goes
  // into a statement. The last refused call shows that null counts as unknown too.
  EXPECT_EQ(db_.GetVehicleText(key, "MAKE FROM VEHICLE_LIST; --", text), TARNVIK_QUERY_FAILED);
  EXPECT_EQ(db_.GetVehicleUint32(key, "NO_SUCH_COLUMN", number), TARNVIK_QUERY_FAILED);
  EXPECT_EQ(db_.SetVehicleText(key, "MAKE = 'x', MODEL", "y"), TARNVIK_WRITE_FAILED);
  EXPECT_EQ(db_.SetVehicleUint32(key, nullptr, 1), TARNVIK_WRITE_FAILED);
  EXPECT_EQ(Reports().size(), 4u);
  EXPECT_EQ(db_.GetMake(key, text), TARNVIK_SUCCESS);
  EXPECT_STREQ(text.c_str(), "A");
}

TEST_F(TarnvikVehicleTest, VinIsStoredInUpperCaseAndFoundCaseBlind) {
  uint32_t key = Add("2005", "A");
  Add("2006", "B");
  ASSERT_EQ(db_.SetVin(key, "1hgcm82633a004352"), TARNVIK_SUCCESS);
  YString vin;
  EXPECT_EQ(db_.GetVin(key, vin), TARNVIK_SUCCESS);
  EXPECT_STREQ(vin.c_str(), "1HGCM82633A004352");
  uint32_t found = 99;
  EXPECT_EQ(db_.FindVehicleByVin("1hgcm82633a004352", found), TARNVIK_SUCCESS);
  EXPECT_EQ(found, key);
  found = 99;
  EXPECT_EQ(db_.FindVehicleByVin("UNKNOWN", found), TARNVIK_QUERY_FAILED);
  // A VIN that no vehicle has is an ordinary answer: the output stays as it was and nothing is
  // reported, unlike a missing key.
  EXPECT_EQ(found, 99u);
  EXPECT_TRUE(Reports().empty());
}

TEST_F(TarnvikVehicleTest, MissingKeyIsAReportedQueryFailure) {
  YString year = "stale";
  EXPECT_EQ(db_.GetYear(42, year), TARNVIK_QUERY_FAILED);
  EXPECT_STREQ(year.c_str(), "");
  ASSERT_EQ(Reports().size(), 1u);
  // rfind from position 0 tests for the beginning only, as the text goes on with a file name that
  // the test leaves open.
  EXPECT_EQ(Reports()[0].rfind("YSqlException: -1: UNKNOWN_ERROR[-1]: No values returned. (File: ", 0), 0u)
      << Reports()[0];
  uint32_t weight = 5;
  EXPECT_EQ(db_.GetWeightPounds(42, weight), TARNVIK_QUERY_FAILED);
  EXPECT_EQ(weight, 0u);
  bool disabled = true;
  EXPECT_EQ(db_.GetDisableMode09Support(42, disabled), TARNVIK_QUERY_FAILED);
  // The text and the number were cleared, but the flag keeps its value, so only the status tells
  // of the failure.
  EXPECT_TRUE(disabled);
  EXPECT_EQ(db_.CheckVehicleKey(42), TARNVIK_QUERY_FAILED);
  EXPECT_EQ(Reports().size(), 4u);
  // An UPDATE that matches no row is still a success, so this result does not prove that the
  // vehicle exists.
  EXPECT_EQ(db_.SetYear(42, "2000"), TARNVIK_SUCCESS);
}

TEST_F(TarnvikVehicleTest, ListIsOrderedByYearMakeModelTypeIgnoringCase) {
  uint32_t a = Add("2004", "volvo", "b");
  uint32_t b = Add("2004", "Audi", "z");
  uint32_t c = Add("2003", "Zeta");
  uint32_t d = Add("2004", "VOLVO", "A");
  uint32_t e = Add("2004", "Volvo", "a", "2");
  uint32_t f = Add("2004", "volvo", "a", "1");
  // 2003 comes first, then Audi. The other four are one make; d, f and e also share the model and
  // fall back on the type, "" before "1" before "2", and a has the later model.
  EXPECT_EQ(List(), (std::vector<uint32_t>{c, b, d, f, e, a}));
}

TEST_F(TarnvikVehicleTest, ClosedDatabaseAnswersNotOpen) {
  db_.Close();
  YArrayUint32 keys;
  keys.Add(7);
  YString text = "kept";
  uint32_t key = 9;
  bool flag = true;
  std::unique_ptr<YMemoryStream> stream;
  EXPECT_EQ(db_.GetVehicleList(keys), TARNVIK_NOT_OPEN);
  // The 7 is still there: the call gives up before it touches its output.
  EXPECT_EQ(keys.GetCount(), 1u);
  EXPECT_EQ(db_.GetMake(0, text), TARNVIK_NOT_OPEN);
  EXPECT_STREQ(text.c_str(), "kept");
  EXPECT_EQ(db_.SetMake(0, "x"), TARNVIK_NOT_OPEN);
  EXPECT_EQ(db_.GetDisableMode09Support(0, flag), TARNVIK_NOT_OPEN);
  EXPECT_EQ(db_.AddVehicle(key, "", 1, "", "", "", ""), TARNVIK_NOT_OPEN);
  EXPECT_EQ(db_.DeleteVehicle(0, true), TARNVIK_NOT_OPEN);
  EXPECT_EQ(db_.FindVehicleByVin("X", key), TARNVIK_NOT_OPEN);
  EXPECT_EQ(db_.AddLogFile(key, 0, "", 0, "", 1, "x"), TARNVIK_NOT_OPEN);
  EXPECT_EQ(db_.GetLogFileData(0, stream), TARNVIK_NOT_OPEN);
  EXPECT_EQ(db_.DeleteVehicleLogFiles(0, true), TARNVIK_NOT_OPEN);
  EXPECT_EQ(key, 9u);
  EXPECT_TRUE(Reports().empty());
}

}  // namespace
