/*
 * Opens and validates one database file and offers the guarded queries that other lookups build
 * on. Open has to succeed first: it opens the file, checks the master list and then lets the
 * trouble-code part read its table list. ExecuteQuery prepares, binds and runs a statement into an
 * ObdiiDatabaseQuery that the caller owns and steps through. The remaining helpers vet table
 * names, split list columns and choose the column for the context's language.
 */
#include "engine/database/ObdiiDatabase.h"

#include "engine/ObdiiContext.h"
#include "engine/ObdiiTrace.h"
#include "engine/database/ObdiiDatabaseSchema.h"
#include "sql/YSqlException.h"

ObdiiDatabase::ObdiiDatabase(ObdiiContext* context) : context_(context), dtc_(*this) {}

ObdiiDatabase::~ObdiiDatabase() { db_.Close(); }

bool ObdiiDatabase::Open(const char* fileName, const char* key) {
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Opening database file: %s\n", fileName);
  try {
    db_.Open(fileName, SqlDatabase::OPEN_READONLY, SqlDatabase::ENCRYPTION_AUTO, key);
  } catch (const YSqlException& e) {
    ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Failed to open database file! %s\n", e.message.c_str());
    return false;
  }
  if (!IsValidDatabase()) {
    ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "This is an invalid or incompatible OBD-II database!\n");
    return false;
  }
  // Comes last because it queries through this same object and needs the open file.
  if (!dtc_.OnDatabaseOpened()) {
    ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Failed to initialize trouble code info!\n");
    return false;
  }
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Successfully opened database!\n");
  return true;
}

bool ObdiiDatabase::ExecuteQuery(const char* sql, std::initializer_list<const char*> values,
                                 ObdiiDatabaseQuery& query) {
  ObdiiTracePrint("Executing query: %s\n", sql);
  try {
    // Ends the old rows before their statement is replaced, as they borrow it; this lets a query
    // object be reused.
    query.rows = SqlResultSet();
    query.statement = db_.PrepareStatement(sql);
    int index = 1;
    for (const char* value : values) query.statement.BindText(index++, value);
    query.rows = query.statement.ExecuteQuery();
  } catch (const YSqlException& e) {
    ObdiiTracePrint("Failed to execute query! %s\n", e.message.c_str());
    return false;
  }
  ObdiiTracePrint("Successfully executed query!\n");
  return true;
}

bool ObdiiDatabase::TableExists(const char* name) {
  ObdiiTracePrint("Checking if table '%s' exists...\n", name);
  bool exists = db_.TableExists(name);
  ObdiiTracePrint(exists ? "Table '%s' does exist.\n" : "Table '%s' does not exist.\n", name);
  return exists;
}

// An identifier cannot be a bound parameter, so the name must exist in the file and is then
// quoted. A quote inside it is doubled: a"b becomes "a""b".
bool ObdiiDatabase::QuoteTableName(const char* name, YString& quoted) {
  if (!TableExists(name)) return false;
  quoted = "\"";
  for (const char* c = name; *c; ++c) {
    if (*c == '"') quoted += '"';
    quoted += *c;
  }
  quoted += '"';
  return true;
}

bool ObdiiDatabase::NextRowNoThrow(SqlResultSet& rows) {
  try {
    return rows.NextRow();
  } catch (const YSqlException&) {
    // The end and an error look the same to the caller, so a loop over the rows simply stops.
    return false;
  }
}

namespace {
// The integer column of the master list's first row; 0 when absent.
int32_t ReadMasterListValue(ObdiiDatabase& database, const char* column) {
  ObdiiDatabaseQuery query;
  YString sql = YString::FromFormat("SELECT %s FROM %s;", column, OBDII_TABLE_MASTER_LIST);
  if (!database.ExecuteQuery(sql, {}, query)) return 0;
  try {
    if (!query.rows.NextRow()) return 0;
    return query.rows.GetInt(0, 0);
  } catch (const YSqlException&) {
    return 0;
  }
}
}  // namespace

int32_t ObdiiDatabase::GetCompatibilityLevel() { return ReadMasterListValue(*this, OBDII_COL_COMPATIBILITY_LEVEL); }

int32_t ObdiiDatabase::GetDatabaseRevision() { return ReadMasterListValue(*this, OBDII_COL_DATABASE_REVISION); }

bool ObdiiDatabase::IsValidDatabase() {
  // The order matters: the table is known to exist before it is queried. The getters answer 0 on
  // failure, which either comparison refuses.
  return TableExists(OBDII_TABLE_MASTER_LIST) && GetCompatibilityLevel() == 1 && GetDatabaseRevision() != 0;
}

YArrayString ObdiiDatabase::SplitList(const char* text, char separator) {
  YArrayString pieces;
  YString rest = text;
  // "a,,b," split at commas gives a, an empty piece and b; the rest is then empty, so the last
  // comma adds nothing.
  while (!rest.IsEmpty()) {
    int32_t at = rest.Find(separator);
    if (at < 0) {
      pieces.Add(rest);
      break;
    }
    pieces.Add(rest.Left(at));
    rest = rest.Mid(at + 1, rest.Length() - at - 1);
  }
  return pieces;
}

YArrayString ObdiiDatabase::GetColumnStringList(const SqlResultSet& rows, const char* column, char separator) {
  return SplitList(rows.GetAsString(column), separator);
}

YString ObdiiDatabase::GetTableTranslatedColumnString(const SqlResultSet& rows, const char* column) {
  YString language = context_->GetLanguage();
  if (language.CompareNoCase("EN") != 0) {
    try {
      // With language DE and column NAME this reads NAME_DE. An empty translation goes on to the
      // plain column, as a missing one does.
      YString text = rows.GetAsString(YString::FromFormat("%s_%s", column, language.c_str()));
      if (!text.IsEmpty()) return text;
    } catch (const YSqlException&) {
      // A missing language column falls back to the plain column.
    }
  }
  try {
    return rows.GetAsString(column);
  } catch (const YSqlException& e) {
    ObdiiDebugPrint(OBDII_DEBUG_PROGRESS,
                    "ObdiiDatabase::GetTableTranslatedColumnString(): Unhandled SQL Exception: %s\n",
                    e.message.c_str());
    return "";
  }
}
