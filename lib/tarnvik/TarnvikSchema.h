#pragma once
// The database's tables and columns, each with the schema revision that
// added it. One table drives creating a file at any revision, upgrading it
// one revision at a time, and checking the column names that callers pass.
#include <cstddef>
#include <cstdint>

#include "foundation/YString.h"

class SqlDatabase;

// The revision this program writes, and the only compatibility level it opens.
enum : uint32_t { TARNVIK_REVISION = 3, TARNVIK_COMPATIBILITY_LEVEL = 1 };

struct TarnvikColumn {
  const char* name;
  const char* sqlType;
  const char* defaultValue;  // SQL literal, null for none
  uint32_t revision;         // the revision that added the column
};

struct TarnvikTable {
  const char* name;
  const TarnvikColumn* columns;
  size_t columnCount;
  uint32_t revision;  // the revision that added the table
};

extern const char kTarnvikMasterTable[];
extern const char kTarnvikVehicleTable[];

// Every table, in creation order.
const TarnvikTable* TarnvikTables(size_t& count);
const TarnvikTable* TarnvikFindTable(const char* name);
// Null when the table has no column of that name (exact, case-sensitive).
const TarnvikColumn* TarnvikFindColumn(const TarnvikTable& table, const char* name);

// "name" with every double quote doubled: safe as an SQL identifier.
YString TarnvikQuoteIdentifier(const char* name);

// Creates every table a file of `revision` holds and its master row
// (compatibility level 1, that revision, key counters 0). Throws
// YSqlException; the caller owns the transaction.
void TarnvikCreateSchema(SqlDatabase& db, uint32_t revision);
// Raises a file from revision - 1 to `revision`: creates the tables and adds
// the columns that revision brought, then records it in the master row.
// Throws YSqlException; the caller owns the transaction.
void TarnvikUpgradeSchema(SqlDatabase& db, uint32_t revision);
