/*
 * Walks the rows of a statement that has already been stepped once and reads typed values from the
 * current row. NextRow moves on, and the getters check statement and index first; overloads by
 * name look up the index and call their index twins. A null stmt_ marks a set that is
 * default-made, moved from, ended or failed, and CheckStatement makes its use an exception.
 */
#include "sql/SqlResultSet.h"

#include <strings.h>

#include <utility>

#include "sql/internal/SqlErrors.h"

SqlResultSet::SqlResultSet(sqlite3* db, sqlite3_stmt* stmt, bool eof, bool ownsStatement)
    : db_(db),
      stmt_(stmt),
      eof_(eof),
      firstRowPending_(true),
      columnCount_(stmt ? sqlite3_column_count(stmt) : 0),
      ownsStatement_(ownsStatement) {}

SqlResultSet::SqlResultSet(SqlResultSet&& other) noexcept
    : db_(other.db_),
      stmt_(std::exchange(other.stmt_, nullptr)),
      eof_(other.eof_),
      firstRowPending_(other.firstRowPending_),
      columnCount_(other.columnCount_),
      ownsStatement_(other.ownsStatement_) {}

SqlResultSet& SqlResultSet::operator=(SqlResultSet&& other) noexcept {
  if (this == &other) return *this;
  // The old statement ends while db_ still names its connection, which Finalize passes on with an
  // error. Without the self-check, a set moved onto itself would end the statement it should keep.
  SqlQuietly([this] { Finalize(); });
  db_ = other.db_;
  stmt_ = std::exchange(other.stmt_, nullptr);
  eof_ = other.eof_;
  firstRowPending_ = other.firstRowPending_;
  columnCount_ = other.columnCount_;
  ownsStatement_ = other.ownsStatement_;
  return *this;
}

SqlResultSet::~SqlResultSet() { SqlQuietly([this] { Finalize(); }); }

void SqlResultSet::CheckStatement() const {
  if (!stmt_) SqlThrowOwnError(kSqlNoStatement);
}

void SqlResultSet::CheckColumn(int32_t column) const {
  CheckStatement();
  // With 3 columns, 0 to 2 pass; -1 is reported as 4294967295, since the number goes out unsigned.
  if (column < 0 || column >= columnCount_) SqlThrowOwnError(kSqlInvalidFieldIndex, static_cast<uint32_t>(column));
}

bool SqlResultSet::IsNull(int32_t column) const {
  return GetColumnType(column) == SQLITE_NULL;
}

int32_t SqlResultSet::GetColumnCount() const {
  CheckStatement();
  return columnCount_;
}

bool SqlResultSet::IsEof() const {
  CheckStatement();
  return eof_;
}

// With two rows, the first call steps nothing and gives true, the second steps to row two, and the
// third meets SQLITE_DONE and sets eof_. IsEof is therefore still false on the last row.
bool SqlResultSet::NextRow() {
  CheckStatement();
  int rc;
  if (firstRowPending_) {
    firstRowPending_ = false;
    rc = eof_ ? SQLITE_DONE : SQLITE_ROW;
  } else if (eof_) {
    // Stepping a finished statement would start the query over.
    return false;
  } else {
    rc = sqlite3_step(stmt_);
  }
  if (rc == SQLITE_DONE) {
    eof_ = true;
    return false;
  }
  if (rc == SQLITE_ROW) return true;
  // Cleared before the throw, so the destructor cannot end the statement twice and later calls
  // throw kSqlNoStatement. Finalize or reset returns the failed step's code.
  sqlite3_stmt* stmt = std::exchange(stmt_, nullptr);
  int code = ownsStatement_ ? sqlite3_finalize(stmt) : sqlite3_reset(stmt);
  SqlThrowError(db_, code);
}

YString SqlResultSet::GetAsString(int32_t column) const {
  CheckColumn(column);
  return SqlTextFromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column)));
}

int32_t SqlResultSet::GetInt(int32_t column, int32_t defaultValue) const {
  // IsNull also checks the index. It must come before the read, as SQLite leaves the type
  // undefined after a conversion.
  return IsNull(column) ? defaultValue : sqlite3_column_int(stmt_, column);
}

int64_t SqlResultSet::GetInt64(int32_t column, int64_t defaultValue) const {
  return IsNull(column) ? defaultValue : sqlite3_column_int64(stmt_, column);
}

YString SqlResultSet::GetString(int32_t column, const char* defaultValue) const {
  return IsNull(column) ? YString(defaultValue) : GetAsString(column);
}

const void* SqlResultSet::GetBlob(int32_t column, int32_t& length) const {
  CheckColumn(column);
  const void* bytes = sqlite3_column_blob(stmt_, column);
  // Asked after the blob call, which may convert the value and change its size. SQL NULL gives a
  // null pointer and length 0.
  length = sqlite3_column_bytes(stmt_, column);
  return bytes;
}

int SqlResultSet::GetColumnType(int32_t column) const {
  CheckColumn(column);
  return sqlite3_column_type(stmt_, column);
}

YString SqlResultSet::GetAsString(const char* name) const { return GetAsString(FindColumnIndex(name)); }
int32_t SqlResultSet::GetInt(const char* name, int32_t defaultValue) const {
  return GetInt(FindColumnIndex(name), defaultValue);
}
int64_t SqlResultSet::GetInt64(const char* name, int64_t defaultValue) const {
  return GetInt64(FindColumnIndex(name), defaultValue);
}
YString SqlResultSet::GetString(const char* name, const char* defaultValue) const {
  return GetString(FindColumnIndex(name), defaultValue);
}
const void* SqlResultSet::GetBlob(const char* name, int32_t& length) const {
  return GetBlob(FindColumnIndex(name), length);
}
int SqlResultSet::GetColumnType(const char* name) const { return GetColumnType(FindColumnIndex(name)); }

int32_t SqlResultSet::FindColumnIndex(const char* name) const {
  CheckStatement();
  if (name && *name) {
    YString utf8 = SqlTextToUtf8(name);
    for (int32_t i = 0; i < columnCount_; ++i) {
      const char* column = sqlite3_column_name(stmt_, i);
      if (column && strcasecmp(column, utf8) == 0) return i;
    }
  }
  // A null or empty name ends here without a search.
  throw YSqlException(YSQL_ERROR, YString::FromFormat("%s (%s)", kSqlInvalidFieldName, name ? name : ""));
}

void SqlResultSet::Finalize() {
  if (!stmt_) return;
  sqlite3_stmt* stmt = std::exchange(stmt_, nullptr);
  if (!ownsStatement_) {
    sqlite3_reset(stmt);
    return;
  }
  int rc = sqlite3_finalize(stmt);
  if (rc != SQLITE_OK) SqlThrowError(db_, rc);
}
