#pragma once
// A prepared statement, owned until it is finalised. Values go into the SQL
// through the bind operations (parameters count from 1; "?NNN" names its
// number); they are never pasted into the SQL text.
#include <cstdint>

#include "sql/SqlResultSet.h"

struct sqlite3;
struct sqlite3_stmt;

class SqlStatement {
 public:
  SqlStatement() = default;
  SqlStatement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
  SqlStatement(const SqlStatement&) = delete;
  SqlStatement& operator=(const SqlStatement&) = delete;
  // Takes over the other's statement; the other forgets it.
  SqlStatement(SqlStatement&& other) noexcept;
  // Finalises this statement's own statement (errors swallowed), then takes over.
  SqlStatement& operator=(SqlStatement&& other) noexcept;
  virtual ~SqlStatement();

  // Runs the statement to its end and readies it for another run; returns
  // the rows changed. A statement that yields a row throws (code 0).
  int32_t ExecuteUpdate();
  // Runs a query with the values bound so far. The result set borrows this
  // statement: it must end before the statement is run again or finalised.
  SqlResultSet ExecuteQuery();

  // SQLite keeps its own copy of the bytes.
  void BindBlob(int index, const void* data, int32_t length);
  // SQLite reads the caller's bytes in place, saving a copy of a large blob:
  // they must stay unchanged until the statement has run and been reset (or
  // finalised).
  void BindBlobInPlace(int index, const void* data, int32_t length);
  // A blob of length zero bytes, to be written afterwards through
  // SqlDatabase::WriteBlob.
  void BindZeroBlob(int index, int32_t length);
  void BindText(int index, const char* text);
  void BindInt(int index, int32_t value);
  void BindInt64(int index, int64_t value);
  void BindDouble(int index, double value);
  void BindNull(int index);

  void Finalize();

 private:
  void CheckStatement() const;
  void CheckBind(int rc, const char* what) const;
  void BindBlobBytes(int index, const void* data, int32_t length, bool copy);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
};
