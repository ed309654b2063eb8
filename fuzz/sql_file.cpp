// The encrypted database file layer: the input is a database file and its
// rollback journal, written into a folder of the fuzzer's own and opened
// through the wrapper with the key the program opens its databases with.
// The schema, an integrity check and every row of every table are read.
// Every failure must be the wrapper's exception, and the one row of table
// "known" that the seeds hold reads back exactly or not at all: a page or
// journal block that fails its check never reaches a query.

#include "FuzzCommon.h"
#include "FuzzDatabaseFile.h"
#include "SqlFileKnownRow.h"
#include "sql/SqlDatabase.h"
#include "sql/YSqlException.h"

namespace {

// A name read from sqlite_master as a quoted SQL identifier.
std::string Quoted(const std::string& name) {
  std::string quoted = "\"";
  for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// Reads every column of every row with each typed reader; returns the rows.
int ReadRows(SqlResultSet& rows, bool known) {
  int count = 0;
  while (rows.NextRow()) {
    ++count;
    const int32_t columns = rows.GetColumnCount();
    for (int32_t column = 0; column < columns; ++column) {
      rows.GetColumnType(column);
      rows.GetInt64(column, 0);
      rows.GetAsString(column);
      int32_t length = 0;
      rows.GetBlob(column, length);
    }
    if (known) {
      FUZZ_CHECK(count == 1);
      FUZZ_CHECK(columns == 2);
      FUZZ_CHECK(rows.GetInt64(0, -1) == kSqlFileKnownId);
      FUZZ_CHECK(std::string(rows.GetAsString(1).c_str()) == SqlFileKnownText());
    }
  }
  return count;
}

// The names of the tables the schema lists, its other columns read too.
std::vector<std::string> ReadSchema(SqlDatabase& db) {
  std::vector<std::string> tables;
  try {
    SqlResultSet rows = db.ExecuteQuery("SELECT type, name, tbl_name, rootpage, sql FROM sqlite_master");
    while (rows.NextRow()) {
      rows.GetAsString(2);
      rows.GetInt(3, 0);
      rows.GetAsString(4);
      if (std::string(rows.GetAsString(0).c_str()) == "table") tables.push_back(rows.GetAsString(1).c_str());
    }
  } catch (const YSqlException&) {
  }
  return tables;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzMakeDatabaseFolder("sql", "fuzz.db");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader reader(data, size);
  const std::vector<uint8_t> database = reader.Bytes(reader.Uint32());
  const std::vector<uint8_t> journal = reader.RestBytes();
  FuzzWriteDatabase(database.data(), database.size(), journal);

  // A hot journal is rolled back, which needs a connection that may write.
  SqlDatabase db;
  try {
    db.Open(FuzzDatabasePath().c_str(), SqlDatabase::OPEN_READWRITE, kSqlFileEncryption, kSqlFilePassPhrase);
  } catch (const YSqlException&) {
    FUZZ_CHECK(!db.IsOpen());
    return 0;
  }
  const std::vector<std::string> tables = ReadSchema(db);
  db.GetTableNames();
  try {
    SqlResultSet check = db.ExecuteQuery("PRAGMA integrity_check");
    ReadRows(check, false);
  } catch (const YSqlException&) {
  }
  for (const std::string& table : tables) {
    const bool known = table == kSqlFileKnownTable;
    try {
      SqlResultSet rows = db.ExecuteQuery(("SELECT * FROM " + Quoted(table)).c_str());
      const int count = ReadRows(rows, known);
      // The known row is never deleted: a table that reads to its end holds it.
      if (known) FUZZ_CHECK(count == 1);
    } catch (const YSqlException&) {
    }
  }
  return 0;
}
