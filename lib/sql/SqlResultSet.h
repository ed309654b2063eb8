#pragma once
// The rows of a query. The query's first row is already current when the
// result set is made; NextRow hands it out first, then steps on. Columns are
// addressed by index or by name (case-insensitive, first match wins).
//
// A result set borrows its connection and must end before the connection
// closes. One from SqlDatabase::ExecuteQuery owns its statement; one from
// SqlStatement::ExecuteQuery borrows the SqlStatement's and only resets it.
#include <cstdint>

#include "foundation/YString.h"

struct sqlite3;
struct sqlite3_stmt;

class SqlResultSet {
 public:
  SqlResultSet() = default;
  SqlResultSet(sqlite3* db, sqlite3_stmt* stmt, bool eof, bool ownsStatement);
  SqlResultSet(const SqlResultSet&) = delete;
  SqlResultSet& operator=(const SqlResultSet&) = delete;
  // Takes over the other's statement; the other forgets it.
  SqlResultSet(SqlResultSet&& other) noexcept;
  // Finalises this set's own statement (errors swallowed), then takes over.
  SqlResultSet& operator=(SqlResultSet&& other) noexcept;
  virtual ~SqlResultSet();

  int32_t GetColumnCount() const;
  bool IsEof() const;
  // True with a row current; false at the end (and on every later call).
  bool NextRow();

  // The text of the column; "" for SQL NULL.
  YString GetAsString(int32_t column) const;
  YString GetAsString(const char* name) const;
  // The value, or the default for SQL NULL.
  int32_t GetInt(int32_t column, int32_t defaultValue) const;
  int32_t GetInt(const char* name, int32_t defaultValue) const;
  int64_t GetInt64(int32_t column, int64_t defaultValue) const;
  int64_t GetInt64(const char* name, int64_t defaultValue) const;
  YString GetString(int32_t column, const char* defaultValue) const;
  YString GetString(const char* name, const char* defaultValue) const;
  // The bytes, valid until the next row or the end of the result set.
  const void* GetBlob(int32_t column, int32_t& length) const;
  const void* GetBlob(const char* name, int32_t& length) const;
  // SQLite's type code: 1 integer, 2 float, 3 text, 4 blob, 5 NULL.
  int GetColumnType(int32_t column) const;
  int GetColumnType(const char* name) const;

  int32_t FindColumnIndex(const char* name) const;

  // Ends the statement (finalised when owned, reset when borrowed).
  void Finalize();

 private:
  void CheckStatement() const;
  void CheckColumn(int32_t column) const;
  bool IsNull(int32_t column) const;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  bool eof_ = true;
  bool firstRowPending_ = true;
  int32_t columnCount_ = 0;
  bool ownsStatement_ = false;
};
