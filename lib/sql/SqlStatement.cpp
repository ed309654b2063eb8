/*
 * Binds values to a prepared SQLite statement and runs it, either to its end for a change count or
 * as a query read through a SqlResultSet. Binding comes before the run, and the bound values
 * survive a reset, so a further run needs only the changed ones. SQLite refuses to bind while a
 * query is under way; ending its result set resets the statement.
 */
#include "sql/SqlStatement.h"

#include <utility>

#include "sql/internal/SqlErrors.h"

SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)) {}

SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept {
  if (this == &other) return *this;
  SqlQuietly([this] { Finalize(); });
  db_ = other.db_;
  stmt_ = std::exchange(other.stmt_, nullptr);
  return *this;
}

SqlStatement::~SqlStatement() { SqlQuietly([this] { Finalize(); }); }

void SqlStatement::CheckStatement() const {
  if (!db_) SqlThrowOwnError(kSqlNoDatabase);
  if (!stmt_) SqlThrowOwnError(kSqlNoStatement);
}

int32_t SqlStatement::ExecuteUpdate() {
  CheckStatement();
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_DONE) {
    int32_t changes = sqlite3_changes(db_);
    rc = sqlite3_reset(stmt_);
    if (rc != SQLITE_OK) SqlThrowError(db_, rc);
    return changes;
  }
  // Reset ends the run and returns the code of the failed step. A step that gave a row did not
  // fail, so the code thrown is then 0.
  SqlThrowError(db_, sqlite3_reset(stmt_));
}

SqlResultSet SqlStatement::ExecuteQuery() {
  CheckStatement();
  // The outcome of an earlier run was reported then.
  sqlite3_reset(stmt_);
  // The first step is taken here, so its errors surface now and not in NextRow. SQLITE_DONE makes
  // a result set that starts at its end.
  int rc = sqlite3_step(stmt_);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) SqlThrowError(db_, sqlite3_reset(stmt_));
  return SqlResultSet(db_, stmt_, rc == SQLITE_DONE, false);
}

void SqlStatement::CheckBind(int rc, const char* what) const {
  if (rc != SQLITE_OK) throw YSqlException(rc, YString::FromFormat("Error binding %s param", what));
}

void SqlStatement::BindBlob(int index, const void* data, int32_t length) {
  BindBlobBytes(index, data, length, true);
}

void SqlStatement::BindBlobInPlace(int index, const void* data, int32_t length) {
  BindBlobBytes(index, data, length, false);
}

void SqlStatement::BindBlobBytes(int index, const void* data, int32_t length, bool copy) {
  CheckStatement();
  // CheckBind throws on this code, so a negative length, undefined for sqlite3_bind_blob, does not
  // reach SQLite.
  if (length < 0) CheckBind(SQLITE_RANGE, "blob");
  CheckBind(sqlite3_bind_blob(stmt_, index, data, length, copy ? SQLITE_TRANSIENT : SQLITE_STATIC), "blob");
}

void SqlStatement::BindZeroBlob(int index, int32_t length) {
  CheckStatement();
  // SQLite would take a negative length as an empty blob; here it throws.
  if (length < 0) CheckBind(SQLITE_RANGE, "zero blob");
  CheckBind(sqlite3_bind_zeroblob(stmt_, index, length), "zero blob");
}

void SqlStatement::BindText(int index, const char* text) {
  CheckStatement();
  YString utf8 = SqlTextToUtf8(text);
  // SQLite must copy the text, because utf8 is destroyed on return.
  CheckBind(sqlite3_bind_text(stmt_, index, utf8, utf8.Length(), SQLITE_TRANSIENT), "text");
}

void SqlStatement::BindInt(int index, int32_t value) {
  CheckStatement();
  CheckBind(sqlite3_bind_int(stmt_, index, value), "int");
}

void SqlStatement::BindInt64(int index, int64_t value) {
  CheckStatement();
  CheckBind(sqlite3_bind_int64(stmt_, index, value), "int64");
}

void SqlStatement::BindDouble(int index, double value) {
  CheckStatement();
  CheckBind(sqlite3_bind_double(stmt_, index, value), "double");
}

void SqlStatement::BindNull(int index) {
  CheckStatement();
  CheckBind(sqlite3_bind_null(stmt_, index), "null");
}

void SqlStatement::Finalize() {
  if (!stmt_) return;
  // stmt_ is null before a throw is possible, so a second Finalize does nothing.
  int rc = sqlite3_finalize(std::exchange(stmt_, nullptr));
  if (rc != SQLITE_OK) SqlThrowError(db_, rc);
}
