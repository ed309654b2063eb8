#pragma once
// A connection to one SQLite database file, plain or encrypted with a key
// derived from a pass phrase. Every failure throws YSqlException; a failed
// open leaves the database closed.
#include <cstdint>

#include "foundation/YArrayString.h"
#include "foundation/YString.h"
#include "sql/SqlResultSet.h"
#include "sql/SqlStatement.h"

struct sqlite3;
struct sqlite3_stmt;

class SqlDatabase {
 public:
  // Encryption types of Open.
  enum : int32_t {
    ENCRYPTION_NONE = 0,
    ENCRYPTION_AUTO = 1,  // AES-128, then RC4
    ENCRYPTION_RC4 = 10,
    ENCRYPTION_AES128 = 11,
    ENCRYPTION_AES256 = 12,
  };

  // SQLite's open flags, for callers that do not speak SQLite themselves.
  enum : int {
    OPEN_READONLY = 0x1,
    OPEN_READWRITE = 0x2,
    OPEN_CREATE = 0x4,
  };

  SqlDatabase() = default;
  SqlDatabase(const SqlDatabase&) = delete;
  SqlDatabase& operator=(const SqlDatabase&) = delete;
  virtual ~SqlDatabase();

  // flags are SQLite's open flags (OPEN_READONLY, or OPEN_READWRITE |
  // OPEN_CREATE). An encryption type other than 0, 1, 10, 11 or 12 is refused
  // before the file is touched; a wrong key or pass phrase throws
  // SQLITE_NOTADB (26).
  void Open(const char* fileName, int flags, int32_t encryptionType, const char* passPhrase);
  // SQLite's close result, 0 when nothing was open. The connection is
  // forgotten either way; one with statements still alive is closed when
  // the last of them ends.
  int Close();
  bool IsOpen() const { return db_ != nullptr; }
  void SetBusyTimeout(int32_t milliseconds);

  // Runs the SQL; returns the rows changed.
  int32_t ExecuteUpdate(const YString& sql);
  int32_t ExecuteUpdate(const char* utf8Sql);
  // Runs a query; its first row (if any) is current.
  SqlResultSet ExecuteQuery(const YString& sql);
  SqlResultSet ExecuteQuery(const char* utf8Sql);
  // Column 0 of the first row as a decimal number.
  int32_t ExecuteScalar(const YString& sql);
  int32_t ExecuteScalar(const char* utf8Sql);
  SqlStatement PrepareStatement(const YString& sql);
  SqlStatement PrepareStatement(const char* utf8Sql);

  // False also when the question cannot be answered.
  bool TableExists(const char* name);
  // Empty also when the names cannot be read.
  YArrayString GetTableNames();

  // The rowid of the row this connection inserted last.
  int64_t LastInsertRowId() const;
  // Writes length bytes into the blob that the column holds in the table's
  // row, which must already be exactly that long (zeroblob), a piece at a
  // time: SQLite never holds a copy of the whole. The names are the
  // caller's own constants, never outside input.
  void WriteBlob(const char* table, const char* column, int64_t rowid, const void* data, int64_t length);

  // 1: deferred; 2 and 3: immediate; anything else: a plain begin.
  void Begin(int type);
  void Commit();
  void Rollback();

  // "" for type 0 or an empty pass phrase; else "rc4:", "aes128:" or
  // "aes256:" and the upper-case hex SHA-1 digest of the pass phrase.
  static YString MakeKeyText(int32_t encryptionType, const char* passPhrase);

 private:
  void OpenWithKey(const char* fileName, int flags, int32_t encryptionType, const char* passPhrase);
  void CheckDatabase() const;
  // The prepared statement; null for a text without one.
  sqlite3_stmt* Prepare(const char* utf8Sql);

  sqlite3* db_ = nullptr;
  int32_t busyTimeout_ = 60000;
};
