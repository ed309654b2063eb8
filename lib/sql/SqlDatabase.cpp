/*
 * Wraps one SQLite connection and reports failures mainly as exceptions. Open settles which cipher
 * to use and may try two in turn; OpenWithKey turns the pass phrase into key text, opens through
 * the enciphering layer and runs a first query to test the key. After that, SQL takes one of two
 * routes: ExecuteUpdate runs text to its end, while Prepare compiles the statements behind queries
 * and prepared statements. Both share db_, which is null while closed; the busy timeout outlives
 * the connection.
 */
#include "sql/SqlDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "foundation/YSha1.h"
#include "sql/internal/SqlCipherVfs.h"
#include "sql/internal/SqlErrors.h"

static_assert(SqlDatabase::OPEN_READONLY == SQLITE_OPEN_READONLY && SqlDatabase::OPEN_READWRITE == SQLITE_OPEN_READWRITE &&
                  SqlDatabase::OPEN_CREATE == SQLITE_OPEN_CREATE,
              "the open flags are SQLite's");

namespace {

const char kTableNamesQuery[] = "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name;";

// Null marks a type with no key text of its own: none, automatic or an unknown number. Open and
// MakeKeyText use it as their validity test.
const char* KeyPrefix(int32_t encryptionType) {
  switch (encryptionType) {
    case SqlDatabase::ENCRYPTION_RC4:
      return "rc4:";
    case SqlDatabase::ENCRYPTION_AES128:
      return "aes128:";
    case SqlDatabase::ENCRYPTION_AES256:
      return "aes256:";
    default:
      return nullptr;
  }
}

}  // namespace

SqlDatabase::~SqlDatabase() { Close(); }

void SqlDatabase::Open(const char* fileName, int flags, int32_t encryptionType, const char* passPhrase) {
  if (encryptionType == ENCRYPTION_NONE || !passPhrase || !*passPhrase) {
    OpenWithKey(fileName, flags, ENCRYPTION_NONE, passPhrase);
    return;
  }
  std::vector<int32_t> types;
  if (encryptionType == ENCRYPTION_AUTO) {
    // The order decides what a new file becomes: the first type succeeds on an empty file, so
    // automatic creates it with an AES-128 key. A file made with an RC4 key fails that attempt and
    // opens on the second.
    types = {ENCRYPTION_AES128, ENCRYPTION_RC4};
  } else if (KeyPrefix(encryptionType)) {
    types = {encryptionType};
  } else {
    SqlThrowOwnError(kSqlInvalidEncryptionType, static_cast<uint32_t>(encryptionType));
  }
  for (size_t i = 0;; ++i) {
    try {
      OpenWithKey(fileName, flags, types[i], passPhrase);
      return;
    } catch (const YSqlException&) {
      // Any failure moves on to the next type, not just a wrong key, so the caller sees the error
      // of the last attempt. With a single type the first failure is rethrown at once.
      if (i + 1 == types.size()) {
        Close();
        throw;
      }
    }
  }
}

void SqlDatabase::OpenWithKey(const char* fileName, int flags, int32_t encryptionType, const char* passPhrase) {
  // The previous connection goes first, so it is gone even when the new open fails or the type is
  // refused.
  Close();
  YString keyText = MakeKeyText(encryptionType, passPhrase);
  try {
    // The key goes to the enciphering layer with the open itself, so no
    // byte of the file is ever read or written without it.
    int rc = SqlCipherVfs::Open(SqlTextToUtf8(fileName), flags, keyText, &db_);
    if (rc != SQLITE_OK) SqlThrowError(db_, rc);
    // Set before the test query, which may itself have to wait for another connection's lock.
    sqlite3_busy_timeout(db_, busyTimeout_);
    try {
      // SQLite reads the file lazily, so a wrong key can stay unnoticed until the schema is first
      // read. Any failure of this query is reported as an invalid key.
      ExecuteQuery(kTableNamesQuery).Finalize();
    } catch (const YSqlException&) {
      throw YSqlException(SQLITE_NOTADB, kSqlInvalidKey);
    }
  } catch (const YSqlException&) {
    // SQLite can return a handle even from a failed open; it must be closed too.
    Close();
    throw;
  }
}

YString SqlDatabase::MakeKeyText(int32_t encryptionType, const char* passPhrase) {
  if (encryptionType == ENCRYPTION_NONE) return YString();
  if (encryptionType == ENCRYPTION_AUTO) SqlThrowOwnError(kSqlInvalidEncryptionType, ENCRYPTION_AUTO);
  if (!passPhrase || !*passPhrase) return YString();
  const char* prefix = KeyPrefix(encryptionType);
  if (!prefix) SqlThrowOwnError(kSqlInvalidEncryptionType, static_cast<uint32_t>(encryptionType));
  YString utf8 = SqlTextToUtf8(passPhrase);
  uint8_t digest[YSHA1_DIGEST_SIZE];
  // The digest covers the UTF-8 bytes: changing the conversion would change the keys of existing
  // files whose pass phrases are not plain ASCII.
  YDigest(utf8.c_str(), static_cast<size_t>(utf8.Length()), digest, YDIGEST_SHA1);
  YString key(prefix);
  // Zero-padded to two digits, so 0x0A gives "0A" and SHA-1's 20 bytes give 40 digits.
  for (uint8_t byte : digest) key.Append(YString::FromFormat("%02X", byte));
  return key;
}

int SqlDatabase::Close() {
  if (!db_) return SQLITE_OK;
  // A connection with statements still alive becomes a zombie that SQLite
  // frees with its last statement, instead of staying open for good.
  int rc = sqlite3_close_v2(db_);
  db_ = nullptr;
  return rc;
}

void SqlDatabase::SetBusyTimeout(int32_t milliseconds) {
  // Kept for later opens; an open connection also takes it at once.
  busyTimeout_ = milliseconds;
  if (db_) sqlite3_busy_timeout(db_, milliseconds);
}

void SqlDatabase::CheckDatabase() const {
  if (!db_) SqlThrowOwnError(kSqlNoDatabase);
}

int32_t SqlDatabase::ExecuteUpdate(const YString& sql) { return ExecuteUpdate(SqlTextToUtf8(sql).c_str()); }

int32_t SqlDatabase::ExecuteUpdate(const char* utf8Sql) {
  CheckDatabase();
  char* error = nullptr;
  int rc = sqlite3_exec(db_, utf8Sql, nullptr, nullptr, &error);
  // SQLite counts the rows of the latest INSERT, UPDATE or DELETE, so text with several of them
  // reports the last one, and a "begin" leaves the earlier count standing.
  if (rc == SQLITE_OK) return sqlite3_changes(db_);
  // The message is converted before its buffer is freed. SQLite may leave it null, and freeing
  // null does nothing.
  YString text = SqlTextFromUtf8(error ? error : sqlite3_errmsg(db_));
  sqlite3_free(error);
  throw YSqlException(rc, text);
}

SqlResultSet SqlDatabase::ExecuteQuery(const YString& sql) { return ExecuteQuery(SqlTextToUtf8(sql).c_str()); }

sqlite3_stmt* SqlDatabase::Prepare(const char* utf8Sql) {
  CheckDatabase();
  sqlite3_stmt* stmt = nullptr;
  // The tail is not asked for, so text after the first statement is ignored here, whereas
  // ExecuteUpdate runs all of it.
  int rc = sqlite3_prepare_v2(db_, utf8Sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) SqlThrowError(db_, rc);
  return stmt;
}

SqlResultSet SqlDatabase::ExecuteQuery(const char* utf8Sql) {
  sqlite3_stmt* stmt = Prepare(utf8Sql);
  if (!stmt) SqlThrowOwnError(kSqlNoStatement);  // only white space or comments
  int rc = sqlite3_step(stmt);
  // Finalizing returns the code of the failed step and keeps its message on the connection, so the
  // statement is freed before the throw without losing the error.
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) SqlThrowError(db_, sqlite3_finalize(stmt));
  return SqlResultSet(db_, stmt, rc == SQLITE_DONE, true);
}

int32_t SqlDatabase::ExecuteScalar(const YString& sql) { return ExecuteScalar(SqlTextToUtf8(sql).c_str()); }

int32_t SqlDatabase::ExecuteScalar(const char* utf8Sql) {
  SqlResultSet rows = ExecuteQuery(utf8Sql);
  if (rows.IsEof() || rows.GetColumnCount() < 1) SqlThrowOwnError(kSqlInvalidScalarQuery);
  // Parsing stops at the first character that is no digit: "12abc" gives 12, and "abc" gives 0.
  int32_t value = static_cast<int32_t>(std::strtol(rows.GetAsString(0), nullptr, 10));
  rows.Finalize();
  return value;
}

bool SqlDatabase::TableExists(const char* name) {
  try {
    // The name is a bound value, so any text is safe to ask about.
    SqlStatement query = PrepareStatement("select count(*) from sqlite_master where type='table' and name=?");
    query.BindText(1, name);
    SqlResultSet rows = query.ExecuteQuery();
    bool exists = !rows.IsEof() && rows.GetInt(0, 0) > 0;
    rows.Finalize();
    return exists;
  } catch (const YSqlException&) {
    return false;
  }
}

YArrayString SqlDatabase::GetTableNames() {
  YArrayString names;
  try {
    SqlResultSet rows = ExecuteQuery(kTableNamesQuery);
    while (rows.NextRow()) names.Add(rows.GetAsString(0));
  } catch (const YSqlException&) {
    // Drops names collected before a failure, so the caller never gets a partial list.
    names.RemoveAll();
  }
  return names;
}

SqlStatement SqlDatabase::PrepareStatement(const YString& sql) { return PrepareStatement(SqlTextToUtf8(sql).c_str()); }

SqlStatement SqlDatabase::PrepareStatement(const char* utf8Sql) { return SqlStatement(db_, Prepare(utf8Sql)); }

void SqlDatabase::Begin(int type) {
  switch (type) {
    case 1:
      ExecuteUpdate("begin deferred transaction");
      break;
    case 2:
    case 3:
      // Immediate takes the write lock now, so waiting for another writer happens here and not at
      // the first write.
      ExecuteUpdate("begin immediate transaction");
      break;
    default:
      ExecuteUpdate("begin transaction");
      break;
  }
}

int64_t SqlDatabase::LastInsertRowId() const {
  CheckDatabase();
  return sqlite3_last_insert_rowid(db_);
}

void SqlDatabase::WriteBlob(const char* table, const char* column, int64_t rowid, const void* data, int64_t length) {
  CheckDatabase();
  // Pieces of a few hundred pages: large enough that the calls cost
  // nothing beside the copying.
  const int64_t kPiece = 1 << 20;
  sqlite3_blob* blob = nullptr;
  int rc = sqlite3_blob_open(db_, "main", table, column, rowid, 1, &blob);
  if (rc != SQLITE_OK) {
    sqlite3_blob_close(blob);
    SqlThrowError(db_, rc);
  }
  // Incremental writes cannot change a blob's size. The match also proves that length fits an int,
  // which the offset casts below rely on.
  if (sqlite3_blob_bytes(blob) != length) {
    sqlite3_blob_close(blob);
    SqlThrowOwnError("The stored blob is not as long as its bytes.");
  }
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (int64_t offset = 0; offset < length && rc == SQLITE_OK; offset += kPiece) {
    // The last piece is what remains: 2621440 bytes go out as 1048576, 1048576 and 524288.
    const int piece = int(std::min(kPiece, length - offset));
    rc = sqlite3_blob_write(blob, bytes + offset, piece, int(offset));
  }
  // Closed after a failed write too. Outside a transaction the close can commit, so its own error
  // counts, but an earlier write error takes precedence.
  const int closed = sqlite3_blob_close(blob);
  if (rc == SQLITE_OK) rc = closed;
  if (rc != SQLITE_OK) SqlThrowError(db_, rc);
}

void SqlDatabase::Commit() { ExecuteUpdate("commit transaction"); }

void SqlDatabase::Rollback() { ExecuteUpdate("rollback transaction"); }
