/*
 * Turns constant lists of tables and columns into the SQL that creates or upgrades the database. A
 * revision number filters the lists: creation takes what was added up to that revision, an upgrade
 * takes what that one revision added. Both paths build table and column text with the same
 * helpers, so a new column needs just a row with its revision. The master table has to stay first
 * in the list, because creation fills the master row from the first entry.
 */
#include "tarnvik/TarnvikSchema.h"

#include <cstring>

#include "sql/SqlDatabase.h"

const char kTarnvikMasterTable[] = "_FLEET_MASTER_LIST_";
const char kTarnvikVehicleTable[] = "VEHICLE_LIST";

namespace {

const TarnvikColumn kMasterColumns[] = {
    {"COMPATIBILITY_LEVEL", "INTEGER", nullptr, 1},
    {"DATABASE_REVISION", "INTEGER", nullptr, 1},
    {"NEXT_VEHICLE_KEY", "INTEGER", nullptr, 1},
    {"NEXT_LOGFILE_KEY", "INTEGER", nullptr, 2},
};

// This is the column order of a newly created file. DISABLE_MODE_09_SUPPORT stands mid-list but
// belongs to revision 3, and ALTER TABLE puts it last in an upgraded file, so SQL on this table
// must name its columns and not count on positions.
const TarnvikColumn kVehicleColumns[] = {
    {"VEHICLE_KEY", "INTEGER", nullptr, 1},
    {"OBDII_KEY", "INTEGER", nullptr, 1},
    {"DIAGNOSTIC_TYPE", "INTEGER", nullptr, 1},
    {"YEAR", "TEXT", nullptr, 1},
    {"MAKE", "TEXT", nullptr, 1},
    {"MODEL", "TEXT", nullptr, 1},
    {"TYPE", "TEXT", nullptr, 1},
    {"VIN", "TEXT", nullptr, 1},
    {"REGISTRATION", "TEXT", nullptr, 1},
    {"ENGINE", "TEXT", nullptr, 1},
    {"TRANSMISSION", "TEXT", nullptr, 1},
    {"WEIGHT_POUNDS", "INTEGER", nullptr, 1},
    {"VEHICLE_NOTES", "TEXT", nullptr, 1},
    {"OWNER_NAME", "TEXT", nullptr, 1},
    {"OWNER_ADDRESS", "TEXT", nullptr, 1},
    {"OWNER_PHONE", "TEXT", nullptr, 1},
    {"OWNER_FAX", "TEXT", nullptr, 1},
    {"OWNER_EMAIL", "TEXT", nullptr, 1},
    {"OWNER_NOTES", "TEXT", nullptr, 1},
    {"LAST_DIAGNOSTIC_TIME", "INTEGER", nullptr, 1},
    {"ISO_KWP_KEEPALIVE_INTERVAL", "INTEGER", "3000", 1},
    {"OBDII_RESPONSE_TIMEOUT", "INTEGER", "200", 1},
    {"DISABLE_MODE_09_SUPPORT", "INTEGER", "0", 3},
    {"PRIMARY_ECU_ADDRESS", "INTEGER", nullptr, 1},
    {"PID_INFO", "TEXT", nullptr, 1},
    {"MODULE_INFO", "TEXT", nullptr, 1},
    {"DEFAULT_DIAGNOSTIC_SYSTEM", "TEXT", nullptr, 1},
};

const TarnvikColumn kLogInfoColumns[] = {
    {"LOGFILE_KEY", "INTEGER", nullptr, 2},
    {"VEHICLE_KEY", "INTEGER", nullptr, 2},
    {"LOGFILE_NAME", "TEXT", nullptr, 2},
    {"LOGFILE_TIME", "INTEGER", nullptr, 2},
    {"LOGFILE_COMMENT", "TEXT", nullptr, 2},
    {"LOGFILE_DATA_SIZE", "INTEGER", nullptr, 2},
};

const TarnvikColumn kLogDataColumns[] = {
    {"LOGFILE_KEY", "INTEGER", nullptr, 2},
    {"LOGFILE_DATA", "BLOB", nullptr, 2},
};

// N is deduced from the array, so the stored count cannot drift from the column list.
template <size_t N>
constexpr TarnvikTable Table(const char* name, const TarnvikColumn (&columns)[N], uint32_t revision) {
  return {name, columns, N, revision};
}

const TarnvikTable kTables[] = {
    Table(kTarnvikMasterTable, kMasterColumns, 1),
    Table(kTarnvikVehicleTable, kVehicleColumns, 1),
    Table("LOG_FILE_INFO", kLogInfoColumns, 2),
    Table("LOG_FILE_DATA", kLogDataColumns, 2),
};

// Gives, for example, "ISO_KWP_KEEPALIVE_INTERVAL" INTEGER DEFAULT 3000. Type and default go in as
// raw SQL, so a text default would have to carry its own quotes in the column list.
YString ColumnDefinition(const TarnvikColumn& column) {
  YString text = TarnvikQuoteIdentifier(column.name);
  text.Append(' ').Append(column.sqlType);
  if (column.defaultValue) text.Append(" DEFAULT ").Append(column.defaultValue);
  return text;
}

YString CreateTableSql(const TarnvikTable& table, uint32_t revision) {
  YString sql = "CREATE TABLE ";
  sql.Append(TarnvikQuoteIdentifier(table.name)).Append(" (");
  bool first = true;
  for (size_t i = 0; i < table.columnCount; ++i) {
    if (table.columns[i].revision > revision) continue;
    if (!first) sql.Append(", ");
    sql.Append(ColumnDefinition(table.columns[i]));
    first = false;
  }
  return sql.Append(");");
}

}  // namespace

const TarnvikTable* TarnvikTables(size_t& count) {
  count = sizeof(kTables) / sizeof(kTables[0]);
  return kTables;
}

// The result points into the constant list, so it stays valid for the whole run and must not be
// freed. The name must not be null, as strcmp reads it.
const TarnvikTable* TarnvikFindTable(const char* name) {
  for (const TarnvikTable& table : kTables) {
    if (std::strcmp(table.name, name) == 0) return &table;
  }
  return nullptr;
}

const TarnvikColumn* TarnvikFindColumn(const TarnvikTable& table, const char* name) {
  for (size_t i = 0; i < table.columnCount; ++i) {
    if (std::strcmp(table.columns[i].name, name) == 0) return &table.columns[i];
  }
  return nullptr;
}

YString TarnvikQuoteIdentifier(const char* name) {
  YString quoted = "\"";
  for (const char* c = name; *c; ++c) {
    // A quote inside the name is doubled so that it does not end the identifier: a"b becomes
    // "a""b".
    if (*c == '"') quoted.Append('"');
    quoted.Append(*c);
  }
  return quoted.Append('"');
}

void TarnvikCreateSchema(SqlDatabase& db, uint32_t revision) {
  for (const TarnvikTable& table : kTables) {
    if (table.revision <= revision) db.ExecuteUpdate(CreateTableSql(table, revision));
  }
  // The master row's values, column by column: level, revision, key counters.
  // A revision holds a prefix of the master columns, so parameter i is column i.
  const TarnvikTable& master = kTables[0];
  const int64_t masterValues[] = {TARNVIK_COMPATIBILITY_LEVEL, revision, 0, 0};
  static_assert(sizeof(masterValues) / sizeof(masterValues[0]) == sizeof(kMasterColumns) / sizeof(kMasterColumns[0]),
                "one value per master column");
  YString columns;
  YString parameters;
  int parameterCount = 0;
  for (size_t i = 0; i < master.columnCount; ++i) {
    if (master.columns[i].revision > revision) continue;
    if (parameterCount > 0) {
      columns.Append(", ");
      parameters.Append(", ");
    }
    columns.Append(TarnvikQuoteIdentifier(master.columns[i].name));
    // Numbers count the columns kept, from 1. Revision 1 gives ?1 to ?3, bound to 1, 1 and 0;
    // revision 3 gives ?1 to ?4, bound to 1, 3, 0 and 0.
    parameters.Append(YString::FromFormat("?%d", ++parameterCount));
  }
  SqlStatement insert = db.PrepareStatement(YString::FromFormat("INSERT INTO %s (%s) VALUES (%s);",
                                                                TarnvikQuoteIdentifier(master.name).c_str(),
                                                                columns.c_str(), parameters.c_str()));
  for (int i = 0; i < parameterCount; ++i) insert.BindInt64(i + 1, masterValues[i]);
  insert.ExecuteUpdate();
}

// Steps must not be skipped: going from 1 straight to 3 would leave out the log tables and
// NEXT_LOGFILE_KEY, which belong to revision 2, and still record 3.
void TarnvikUpgradeSchema(SqlDatabase& db, uint32_t revision) {
  for (const TarnvikTable& table : kTables) {
    if (table.revision == revision) {
      db.ExecuteUpdate(CreateTableSql(table, revision));
      // The table was just created with this revision's columns; adding them again would fail as
      // duplicates.
      continue;
    }
    if (table.revision > revision) continue;
    for (size_t i = 0; i < table.columnCount; ++i) {
      if (table.columns[i].revision != revision) continue;
      // For revision 3 this adds DISABLE_MODE_09_SUPPORT, and vehicles already stored then read
      // its default, 0.
      db.ExecuteUpdate(YString::FromFormat("ALTER TABLE %s ADD COLUMN %s;", TarnvikQuoteIdentifier(table.name).c_str(),
                                           ColumnDefinition(table.columns[i]).c_str()));
    }
  }
  SqlStatement update = db.PrepareStatement(YString::FromFormat(
      "UPDATE %s SET DATABASE_REVISION = ?1;", TarnvikQuoteIdentifier(kTarnvikMasterTable).c_str()));
  update.BindInt64(1, revision);
  update.ExecuteUpdate();
}
