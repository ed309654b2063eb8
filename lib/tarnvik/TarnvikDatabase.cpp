/*
 * Opens the encrypted SQLite file, brings its schema to the current revision and hands out new row
 * keys. Open drives the sequence: it closes what was open, connects, looks for the master table,
 * creates the schema if that table is absent, then compares the stored level and revision and
 * upgrades where the flags allow. Each step runs only if the one before it succeeded, and a
 * failure closes the object again. The revision read at the end is kept in the object, and the
 * vehicle and log operations test it before using columns or tables that came later. Failures are
 * turned into text for one process-wide callback.
 */
#include "tarnvik/TarnvikDatabase.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "foundation/YFile.h"
#include "foundation/YFolders.h"
#include "tarnvik/TarnvikGuard.h"

const char kTarnvikDefaultPassPhrase[] = "zorb_havelq";
const char kTarnvikNoValues[] = "No values returned.";

namespace {

// Shared by all TarnvikDatabase objects of the process; reports are dropped while it is null.
TarnvikErrorCallback g_errorCallback = nullptr;

// SQLite's open flags READWRITE | CREATE: a missing file is created empty.
const int kOpenReadWriteCreate = 6;

// "/a/b/x.cpp" gives "x.cpp", and a path without a slash comes back whole. The result points into
// the argument.
const char* BaseName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

}  // namespace

void TarnvikSetErrorCallback(TarnvikErrorCallback callback) { g_errorCallback = callback; }

void TarnvikReport(const YSqlException& e, const char* file, int line) {
  if (!g_errorCallback) return;
  // The text lives only until this function returns, so a callback that wants to keep it must copy
  // it.
  YString text = YString::FromFormat("YSqlException: %d: %s (File: %s Line: %d)", e.code, e.message.c_str(),
                                     BaseName(file), line);
  g_errorCallback(text.c_str());
}

// The code -1 sets the class's own errors apart from SQLite's result codes, which are not
// negative.
void TarnvikThrow(const char* text) { throw YSqlException(-1, text); }

TarnvikDatabase::TarnvikDatabase() = default;

TarnvikDatabase::~TarnvikDatabase() { Close(); }

YString TarnvikDatabase::GetDefaultPath() { return YGetAppDataFolder(true) + "qmk_tarnvik.vdb"; }

bool TarnvikDatabase::FileExists(const YString& path) { return YFileExists(path.c_str()); }

uint32_t TarnvikDatabase::Open(const YString& path, uint32_t flags, const char* passPhrase) {
  // Comes before the file test, so that even the early return for a missing file leaves the object
  // closed.
  Close();
  if (!FileExists(path)) {
    if (!(flags & TARNVIK_OPEN_CREATE)) return TARNVIK_FILE_MISSING;
    // The owner's records are the user's alone, wherever the file lies:
    // created empty and private before SQLite fills it (its journals take
    // the database's permissions).
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // A failed create is no error here: O_EXCL leaves alone a file that appeared since the test,
    // and the SQLite open below decides the result.
    if (fd >= 0) ::close(fd);
  }

  connection_.reset(new SqlDatabase);
  uint32_t code = TarnvikGuard(TARNVIK_OPEN_FAILED, [&] {
    connection_->Open(path.c_str(), kOpenReadWriteCreate, SqlDatabase::ENCRYPTION_AUTO, passPhrase);
    return TARNVIK_SUCCESS;
  });
  // Only a definite "no master table" creates the schema: a failing
  // question must never lead to dropping a user's tables.
  bool hasMasterTable = false;
  if (code == TARNVIK_SUCCESS) {
    code = TarnvikGuard(TARNVIK_SCHEMA_FAILED, [&] {
      SqlStatement query =
          connection_->PrepareStatement("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?1;");
      query.BindText(1, kTarnvikMasterTable);
      SqlResultSet rows = query.ExecuteQuery();
      // count(*) gives one row even when nothing matches, so no row at all is a failure. Throwing
      // makes the code non-zero, which keeps CreateTables from running.
      if (rows.IsEof()) TarnvikThrow(kTarnvikNoValues);
      hasMasterTable = rows.GetInt64(0, 0) > 0;
      return TARNVIK_SUCCESS;
    });
  }
  if (code == TARNVIK_SUCCESS && !hasMasterTable) code = CreateTables();
  if (code == TARNVIK_SUCCESS) code = CheckVersionAndUpgrade(flags);
  if (code != TARNVIK_SUCCESS) {
    Close();
    return code;
  }
  // Read after the upgrade, so the cached revision is the one the file has now and not the one it
  // was opened with.
  compatibilityLevel_ = GetCompatibilityLevel();
  databaseRevision_ = GetDatabaseRevision();
  return TARNVIK_SUCCESS;
}

// Reads the file itself, since the cached fields are still 0 at this point. A higher compatibility
// level is refused, while a higher revision alone is accepted and shows up in HasNewerRevision.
uint32_t TarnvikDatabase::CheckVersionAndUpgrade(uint32_t flags) {
  uint32_t level = GetCompatibilityLevel();
  uint32_t revision = GetDatabaseRevision();
  if (level == 0 || revision == 0) return TARNVIK_VERSION_UNREADABLE;
  if (level > TARNVIK_COMPATIBILITY_LEVEL) return TARNVIK_NEWER_COMPATIBILITY;
  if (revision >= TARNVIK_REVISION) return TARNVIK_SUCCESS;
  if (!(flags & TARNVIK_OPEN_UPGRADE)) return TARNVIK_UPGRADE_NOT_ALLOWED;
  return UpgradeDatabase(revision);
}

uint32_t TarnvikDatabase::Close() {
  connection_.reset();
  compatibilityLevel_ = 0;
  databaseRevision_ = 0;
  return TARNVIK_SUCCESS;
}

uint32_t TarnvikDatabase::CreateTables() {
  // Dropping and creating share one transaction, so a failure midway leaves the old tables in
  // place.
  return TarnvikTransaction(*connection_, TARNVIK_BEGIN, TARNVIK_SCHEMA_FAILED, [&] {
    // The file opened with our key but is not ours: whatever tables it held
    // are discarded, their names quoted as they come from the file.
    YArrayString names = connection_->GetTableNames();
    for (uint32_t i = 0; i < names.GetCount(); ++i) {
      connection_->ExecuteUpdate(
          YString::FromFormat("DROP TABLE %s;", TarnvikQuoteIdentifier(names.GetAt(i)).c_str()));
    }
    TarnvikCreateSchema(*connection_, TARNVIK_REVISION);
    return TARNVIK_SUCCESS;
  });
}

// From revision 1 to a current revision 3 this would run step 2, then step 3. If step 3 fails,
// step 2 stays committed.
uint32_t TarnvikDatabase::UpgradeDatabase(uint32_t revision) {
  for (uint32_t next = revision + 1; next <= TARNVIK_REVISION; ++next) {
    uint32_t code = UpgradeToRevision(next);
    if (code != TARNVIK_SUCCESS) return code;
  }
  return TARNVIK_SUCCESS;
}

uint32_t TarnvikDatabase::UpgradeToRevision(uint32_t revision) {
  return TarnvikTransaction(*connection_, TARNVIK_BEGIN_IMMEDIATE, TARNVIK_WRITE_FAILED, [&] {
    TarnvikUpgradeSchema(*connection_, revision);
    return TARNVIK_SUCCESS;
  });
}

uint32_t TarnvikDatabase::GetCompatibilityLevel() { return ReadMasterValue("COMPATIBILITY_LEVEL"); }

uint32_t TarnvikDatabase::GetDatabaseRevision() { return ReadMasterValue("DATABASE_REVISION"); }

// A failed query and an empty table both give 0, which is why CheckVersionAndUpgrade treats 0 as
// unreadable.
uint32_t TarnvikDatabase::ReadMasterValue(const char* column) {
  uint32_t value = 0;
  TarnvikGuard(0, [&] {
    SqlResultSet rows = connection_->ExecuteQuery(YString::FromFormat(
        "SELECT %s FROM %s;", TarnvikQuoteIdentifier(column).c_str(),
        TarnvikQuoteIdentifier(kTarnvikMasterTable).c_str()));
    if (!rows.IsEof()) value = static_cast<uint32_t>(rows.GetInt64(0, 0));
    return TARNVIK_SUCCESS;
  });
  return value;
}

// A counter of 7 returns 7 and leaves 8. The read and the update are separate statements, so the
// caller must hold a write transaction, or two connections could take the same key. A rollback
// also takes back the increment.
uint32_t TarnvikDatabase::TakeNextKey(const char* counterColumn) {
  YString master = TarnvikQuoteIdentifier(kTarnvikMasterTable);
  YString counter = TarnvikQuoteIdentifier(counterColumn);
  uint32_t key = 0;
  {
    // The inner block ends the read before the same table is updated.
    SqlResultSet rows =
        connection_->ExecuteQuery(YString::FromFormat("SELECT %s FROM %s;", counter.c_str(), master.c_str()));
    if (rows.IsEof()) TarnvikThrow(kTarnvikNoValues);
    key = static_cast<uint32_t>(rows.GetInt64(0, 0));
  }
  SqlStatement update =
      connection_->PrepareStatement(YString::FromFormat("UPDATE %s SET %s = ?1;", master.c_str(), counter.c_str()));
  update.BindInt64(1, static_cast<int64_t>(key) + 1);
  update.ExecuteUpdate();
  return key;
}
