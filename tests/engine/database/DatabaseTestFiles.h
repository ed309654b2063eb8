/*
 * Builds small encrypted database files from tables described in memory and opens an ObdiiDatabase
 * on them. A test fills TestTable values with the helper functions and passes them to OpenWith,
 * which puts a master list in front, has Write create the file and opens the result. The fixture
 * owns the scratch folder, the context and the database, so the reference from OpenWith holds
 * until the next OpenWith or the end of the test.
 */
#pragma once
// Small OBD-II database files built by the tests through the SQL wrapper,
// in a scratch folder per test; values go in as bound parameters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../TraceCapture.h"
#include "engine/ObdiiContext.h"
#include "engine/database/ObdiiDatabase.h"
#include "engine/database/ObdiiDatabaseSchema.h"
#include "sql/SqlDatabase.h"

using Value = std::optional<std::string>;

// Each row has its values in the order of the columns, as Write binds them by position. A Value
// without content is stored as NULL, while an empty string is stored as empty text.
struct TestTable {
  std::string name;
  std::vector<std::string> columns;
  std::vector<std::vector<Value>> rows;
};

inline TestTable MasterList(Value level, Value revision) {
  return {OBDII_TABLE_MASTER_LIST, {OBDII_COL_COMPATIBILITY_LEVEL, OBDII_COL_DATABASE_REVISION}, {{level, revision}}};
}

// Rows of year, make, model, type, key, vehicle variables, ECU variants and
// system ids.
inline TestTable VehicleList(std::vector<std::vector<Value>> rows) {
  return {OBDII_TABLE_VEHICLE_LIST,
          {OBDII_COL_YEAR, OBDII_COL_MAKE, OBDII_COL_MODEL, OBDII_COL_TYPE, OBDII_COL_OBDII_KEY, OBDII_COL_VEHICLE_VARS,
           OBDII_COL_ECU_VARIANT, OBDII_COL_DIAGNOSTIC_SYSTEMS},
          std::move(rows)};
}

// Every column a diagnostic system row has, in the order of SystemRow.
inline std::vector<std::string> SystemColumns() {
  return {
      OBDII_COL_SYSTEM_ID,        OBDII_COL_COMMENT,        OBDII_COL_SYSTEM_NAME,       OBDII_COL_MANUFACTURER_NAME,
      OBDII_COL_SYSTEM_PRIORITY,  OBDII_COL_TARGET_ADDRESS, OBDII_COL_RESPONSE_ADDRESS,  OBDII_COL_PROTOCOL,
      OBDII_COL_FILTERS,          OBDII_COL_MODULE_NAMES,   OBDII_COL_SCAN_MODES,        OBDII_COL_PARAMETERS,
      OBDII_COL_DTC_DESCRIPTIONS, OBDII_COL_READ_DTC_MODES, OBDII_COL_PENDING_DTC_MODES, OBDII_COL_CLEAR_DTC_MODES,
      OBDII_COL_ECU_INFO_MODES,   OBDII_COL_ECU_PING,       OBDII_COL_DIAGNOSTIC_SESSION};
}

// A system row with the given id, name and priority and plain values elsewhere.
inline std::vector<Value> SystemRow(const std::string& id, const std::string& name, Value priority) {
  // These 19 values match SystemColumns by position only, so a column added or moved there needs
  // the same change here.
  return {id,   "comment", name,   "Generic", priority, "FUNC",  "$7E8",  "ALL_OBDII", "", "MODULES",
          "01", "PIDS",    "DTCS", "OBDII",   "OBDII",  "OBDII", "OBDII", "OBDII",     ""};
}

inline TestTable SystemList(std::vector<std::vector<Value>> rows) {
  return {OBDII_TABLE_SYSTEM_LIST, SystemColumns(), std::move(rows)};
}

inline TestTable ModuleNames(const std::string& name, std::vector<std::vector<Value>> rows) {
  return {name, {OBDII_COL_RANGE_START, OBDII_COL_RANGE_END, OBDII_COL_NAME}, std::move(rows)};
}

class DatabaseTest : public TraceCapture {
 protected:
  void SetUp() override {
    TraceCapture::SetUp();
    char pattern[] = "/tmp/vexdral-obdiidb-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    // The database may still be open at this point, as it is closed no earlier than the fixture's
    // destruction; POSIX systems let an open file be removed.
    std::system(("rm -rf '" + dir_ + "'").c_str());
    TraceCapture::TearDown();
  }

  // Table names cannot be bound as parameters, so they go into the SQL as quoted identifiers with
  // inner quotes doubled: a"b becomes "a""b".
  static std::string Quote(const std::string& name) {
    std::string quoted = "\"";
    for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
  }

  // Writes the tables into a new encrypted file; returns its path.
  std::string Write(const std::vector<TestTable>& tables, const char* passPhrase = OBDII_DATABASE_DEFAULT_PASS_PHRASE) {
    // The counter gives each file of a test its own name: db1, db2 and so on.
    std::string path = dir_ + "/db" + std::to_string(++files_);
    SqlDatabase db;
    db.Open(path.c_str(), SqlDatabase::OPEN_READWRITE | SqlDatabase::OPEN_CREATE, SqlDatabase::ENCRYPTION_AUTO,
            passPhrase);
    for (const TestTable& table : tables) {
      std::string create = "CREATE TABLE " + Quote(table.name) + " (";
      std::string insert = "INSERT INTO " + Quote(table.name) + " VALUES (";
      for (size_t i = 0; i < table.columns.size(); ++i) {
        // Two columns A and B of table T give CREATE TABLE "T" (A, B) and INSERT INTO "T" VALUES
        // (?, ?). Column names are not quoted, so they must be plain identifiers.
        create += (i ? ", " : "") + table.columns[i];
        insert += i ? ", ?" : "?";
      }
      db.ExecuteUpdate((create + ")").c_str());
      for (const std::vector<Value>& row : table.rows) {
        SqlStatement statement = db.PrepareStatement((insert + ")").c_str());
        for (size_t i = 0; i < row.size(); ++i) {
          if (row[i]) {
            // SQL parameters count from 1, the vector from 0.
            statement.BindText(static_cast<int>(i + 1), row[i]->c_str());
          } else {
            statement.BindNull(static_cast<int>(i + 1));
          }
        }
        statement.ExecuteUpdate();
      }
    }
    // Closed before the path is returned, so that the reader opens a finished file.
    db.Close();
    return path;
  }

  // A valid file with the tables; the database opened on it.
  ObdiiDatabase& OpenWith(std::vector<TestTable> tables) {
    tables.insert(tables.begin(), MasterList("1", "1"));
    database_.reset(new ObdiiDatabase(&context_));
    // Write used its default pass phrase, so this opens only while the context has the same one.
    // EXPECT is used because ASSERT cannot return from a function with a result; the reference is
    // returned even if opening fails.
    EXPECT_TRUE(database_->Open(Write(tables).c_str(), context_.GetDatabasePassPhrase()));
    return *database_;
  }

  static std::vector<std::string> ToVector(const YArrayString& list) {
    std::vector<std::string> out;
    for (uint32_t i = 0; i < list.GetCount(); ++i) out.push_back(list.GetAt(i).c_str());
    return out;
  }

  std::string dir_;
  int files_ = 0;
  ObdiiContext context_;
  // Declared after the context it was given, so it is destroyed first.
  std::unique_ptr<ObdiiDatabase> database_;
};
