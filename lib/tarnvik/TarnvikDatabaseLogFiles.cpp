// The stored-log operations of TarnvikDatabase: a log is one LOG_FILE_INFO
// row (what the log manager shows) and one LOG_FILE_DATA row (the bytes of
// the data log file), joined by LOGFILE_KEY.
#include <limits>
#include <vector>

#include "tarnvik/TarnvikDatabase.h"
#include "tarnvik/TarnvikGuard.h"

namespace {

// The first revision with the stored-log tables; a file at revision 1 gives 109 for the log
// operations.
const uint32_t kLogRevision = 2;

// The most bytes one bound blob can carry; SQLite's own length limit, which
// may be lower, refuses a larger blob with an error of its own.
const uint64_t kMaxBlobBytes = static_cast<uint64_t>(std::numeric_limits<int32_t>::max());

// Throws, so it must run inside a guard or transaction body. The limit of 2147483647 bytes is also
// what lets BindLogData narrow the size to 32 bits without loss. A null pointer is accepted only
// with a size of 0.
void CheckBlob(uint64_t dataSize, const void* data) {
  if (dataSize > kMaxBlobBytes) TarnvikThrow("Log data too large for the database.");
  if (dataSize > 0 && !data) TarnvikThrow("No log data given.");
}

// Binds the info columns in the order of both statements that write them:
// vehicle key, name, time, comment, data size. 64-bit values are stored as
// the signed integer of the same bits, so they read back unchanged.
void BindLogInfo(SqlStatement& statement, uint32_t vehicleKey, const YString& name, uint64_t time,
                 const YString& comment, uint64_t dataSize) {
  // The log key is not bound here: both statements hold it in ?6, which the caller must bind
  // itself.
  statement.BindInt64(1, vehicleKey);
  statement.BindText(2, name.c_str());
  statement.BindInt64(3, static_cast<int64_t>(time));
  statement.BindText(4, comment.c_str());
  statement.BindInt64(5, static_cast<int64_t>(dataSize));
}

// Binds the log's bytes to ?2 as zeros of their length, which WriteLogData
// then overwrites a piece at a time: binding the bytes themselves makes
// SQLite copy a log of tens of megabytes into one record first. No bytes
// bind as they did (NULL without a data pointer).
void BindLogData(SqlStatement& statement, uint64_t dataSize, const void* data) {
  if (dataSize == 0)
    statement.BindBlobInPlace(2, data, 0);
  else
    statement.BindZeroBlob(2, static_cast<int32_t>(dataSize));
}

void WriteLogData(SqlDatabase& db, int64_t rowid, uint64_t dataSize, const void* data) {
  // Addresses the row by SQLite's rowid, not by LOGFILE_KEY. The blob must already have its final
  // length, because writing into a blob in place cannot resize it; BindLogData sees to that.
  if (dataSize > 0) db.WriteBlob("LOG_FILE_DATA", "LOGFILE_DATA", rowid, data, static_cast<int64_t>(dataSize));
}

// Runs a statement with the log key bound to ?1.
void RunForLogKey(SqlDatabase& db, const char* sql, uint32_t logKey) {
  // The count of changed rows is ignored, so a key without a row is not an error.
  SqlStatement statement = db.PrepareStatement(sql);
  statement.BindInt64(1, logKey);
  statement.ExecuteUpdate();
}

// Both rows of one stored log.
void DeleteLogRows(SqlDatabase& db, uint32_t logKey) {
  // Callers need a transaction around both deletes; a failure between them would otherwise leave
  // bytes that no info row lists.
  RunForLogKey(db, "DELETE FROM LOG_FILE_INFO WHERE LOGFILE_KEY = ?1;", logKey);
  RunForLogKey(db, "DELETE FROM LOG_FILE_DATA WHERE LOGFILE_KEY = ?1;", logKey);
}

// Appends to the array, so callers clear it first, and they must have bound the query's
// parameters. A result without rows adds nothing.
void CollectKeys(SqlStatement& query, YArrayUint32& keys) {
  SqlResultSet rows = query.ExecuteQuery();
  while (rows.NextRow()) keys.Add(static_cast<uint32_t>(rows.GetInt64(0, 0)));
}

}  // namespace

uint32_t TarnvikDatabase::CheckLogTables() const {
  // Must come before the revision test: a closed object has revision 0 and would otherwise report
  // 109 instead of 107.
  if (!IsOpen()) return TARNVIK_NOT_OPEN;
  if (databaseRevision_ < kLogRevision) return TARNVIK_REVISION_TOO_LOW;
  return TARNVIK_SUCCESS;
}

uint32_t TarnvikDatabase::GetLogFileList(YArrayUint32& logKeys) {
  uint32_t code = CheckLogTables();
  if (code != TARNVIK_SUCCESS) return code;
  // Cleared only after the check, so 107 and 109 leave the caller's list as it was. A query that
  // fails midway can leave part of the keys in it.
  logKeys.Clear();
  return TarnvikGuard(TARNVIK_QUERY_FAILED, [&] {
    // Without ORDER BY the order of the keys is not defined.
    SqlStatement query = connection_->PrepareStatement("SELECT LOGFILE_KEY FROM LOG_FILE_INFO;");
    CollectKeys(query, logKeys);
    return TARNVIK_SUCCESS;
  });
}

// The vehicle itself is not looked up: an unknown key gives an empty list and success, not 105.
uint32_t TarnvikDatabase::GetVehicleLogFileList(uint32_t vehicleKey, YArrayUint32& logKeys) {
  uint32_t code = CheckLogTables();
  if (code != TARNVIK_SUCCESS) return code;
  logKeys.Clear();
  return TarnvikGuard(TARNVIK_QUERY_FAILED, [&] {
    SqlStatement query = connection_->PrepareStatement("SELECT LOGFILE_KEY FROM LOG_FILE_INFO WHERE VEHICLE_KEY = ?1;");
    query.BindInt64(1, vehicleKey);
    CollectKeys(query, logKeys);
    return TARNVIK_SUCCESS;
  });
}

// The out values are assigned only once a row is found, so on any error code before that they keep
// what the caller had in them. The size comes from the info row and is not measured from the
// stored bytes.
uint32_t TarnvikDatabase::GetLogFileInfo(uint32_t logKey, uint32_t& vehicleKey, YString& name, uint64_t& time,
                                         YString& comment, uint64_t& dataSize) {
  uint32_t code = CheckLogTables();
  if (code != TARNVIK_SUCCESS) return code;
  return TarnvikGuard(TARNVIK_QUERY_FAILED, [&] {
    SqlStatement query = connection_->PrepareStatement(
        "SELECT VEHICLE_KEY, LOGFILE_NAME, LOGFILE_TIME, LOGFILE_COMMENT, LOGFILE_DATA_SIZE "
        "FROM LOG_FILE_INFO WHERE LOGFILE_KEY = ?1;");
    query.BindInt64(1, logKey);
    SqlResultSet rows = query.ExecuteQuery();
    if (rows.IsEof()) TarnvikThrow(kTarnvikNoValues);
    vehicleKey = static_cast<uint32_t>(rows.GetInt64(0, 0));
    name = rows.GetAsString(1);
    // Reverses the cast of BindLogInfo: a stored -1 reads back as 18446744073709551615.
    time = static_cast<uint64_t>(rows.GetInt64(2, 0));
    comment = rows.GetAsString(3);
    dataSize = static_cast<uint64_t>(rows.GetInt64(4, 0));
    return TARNVIK_SUCCESS;
  });
}

uint32_t TarnvikDatabase::GetLogFileData(uint32_t logKey, std::unique_ptr<YMemoryStream>& stream) {
  // Reset before the check, so the caller holds no old stream after any failure, 107 and 109
  // included.
  stream.reset();
  uint32_t code = CheckLogTables();
  if (code != TARNVIK_SUCCESS) return code;
  return TarnvikGuard(TARNVIK_QUERY_FAILED, [&] {
    SqlStatement query = connection_->PrepareStatement("SELECT LOGFILE_DATA FROM LOG_FILE_DATA WHERE LOGFILE_KEY = ?1;");
    query.BindInt64(1, logKey);
    SqlResultSet rows = query.ExecuteQuery();
    if (rows.IsEof()) TarnvikThrow(kTarnvikNoValues);
    int32_t length = 0;
    // The bytes are copied into a stream of their own because the query ends with this block,
    // while the stream lives on with the caller.
    const void* bytes = rows.GetBlob(0, length);
    // A log stored with size 0 also ends here, so it gives 105 and not an empty stream.
    if (!bytes || length <= 0) TarnvikThrow("NULL blob data value pointer returned.");
    std::unique_ptr<YMemoryStream> memory(new YMemoryStream);
    if (memory->Open("", YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS) != YSTATUS_SUCCESS) {
      TarnvikThrow("Failed to create blob data file object.");
    }
    int64_t written = 0;
    if (memory->Write(bytes, length, written) != YSTATUS_SUCCESS || written != length) {
      TarnvikThrow("Failed to write blob data to file object.");
    }
    // Writing leaves the position at the end, where a first read would find nothing.
    if (memory->Seek(0, YSTREAM_SEEK_START) != YSTATUS_SUCCESS) TarnvikThrow("Failed to seek blob data file object.");
    // Handed over last, so a stream that was only partly filled never reaches the caller.
    stream = std::move(memory);
    return TARNVIK_SUCCESS;
  });
}

uint32_t TarnvikDatabase::RenameLogFile(uint32_t logKey, const YString& name) {
  uint32_t code = CheckLogTables();
  if (code != TARNVIK_SUCCESS) return code;
  // A single statement needs no explicit transaction. A key without a row changes nothing and
  // still returns success, unlike UpdateLogFile.
  return TarnvikGuard(TARNVIK_WRITE_FAILED, [&] {
    SqlStatement update = connection_->PrepareStatement("UPDATE LOG_FILE_INFO SET LOGFILE_NAME = ?2 WHERE LOGFILE_KEY = ?1;");
    update.BindInt64(1, logKey);
    update.BindText(2, name.c_str());
    update.ExecuteUpdate();
    return TARNVIK_SUCCESS;
  });
}

uint32_t TarnvikDatabase::AddLogFile(uint32_t& logKey, uint32_t vehicleKey, const YString& name, uint64_t time,
                                     const YString& comment, uint64_t dataSize, const void* data) {
  uint32_t code = CheckLogTables();
  if (code != TARNVIK_SUCCESS) return code;
  // The immediate begin takes SQLite's write lock before TakeNextKey reads the counter, so no
  // other connection can read the same number in between.
  return TarnvikTransaction(*connection_, TARNVIK_BEGIN_IMMEDIATE, TARNVIK_WRITE_FAILED, [&] {
    // Checked before a key is taken, and inside the body so that a refusal is turned into 106.
    CheckBlob(dataSize, data);
    uint32_t key = TakeNextKey("NEXT_LOGFILE_KEY");
    SqlStatement info = connection_->PrepareStatement(
        "INSERT INTO LOG_FILE_INFO (VEHICLE_KEY, LOGFILE_NAME, LOGFILE_TIME, LOGFILE_COMMENT, LOGFILE_DATA_SIZE, "
        "LOGFILE_KEY) VALUES (?1, ?2, ?3, ?4, ?5, ?6);");
    BindLogInfo(info, vehicleKey, name, time, comment, dataSize);
    info.BindInt64(6, key);
    info.ExecuteUpdate();
    SqlStatement blob = connection_->PrepareStatement("INSERT INTO LOG_FILE_DATA (LOGFILE_KEY, LOGFILE_DATA) VALUES (?1, ?2);");
    blob.BindInt64(1, key);
    BindLogData(blob, dataSize, data);
    blob.ExecuteUpdate();
    // LastInsertRowId must be read right after the blob insert; the info insert set it earlier,
    // and another insert in between would direct the bytes to the wrong row.
    WriteLogData(*connection_, connection_->LastInsertRowId(), dataSize, data);
    // The commit comes after this body, so the key counts only when the method returns 0.
    logKey = key;
    return TARNVIK_SUCCESS;
  });
}

uint32_t TarnvikDatabase::UpdateLogFile(uint32_t logKey, uint32_t vehicleKey, const YString& name, uint64_t time,
                                        const YString& comment, uint64_t dataSize, const void* data) {
  uint32_t code = CheckLogTables();
  if (code != TARNVIK_SUCCESS) return code;
  return TarnvikTransaction(*connection_, TARNVIK_BEGIN, TARNVIK_WRITE_FAILED, [&] {
    CheckBlob(dataSize, data);
    SqlStatement info = connection_->PrepareStatement(
        "UPDATE LOG_FILE_INFO SET VEHICLE_KEY = ?1, LOGFILE_NAME = ?2, LOGFILE_TIME = ?3, LOGFILE_COMMENT = ?4, "
        "LOGFILE_DATA_SIZE = ?5 WHERE LOGFILE_KEY = ?6;");
    BindLogInfo(info, vehicleKey, name, time, comment, dataSize);
    info.BindInt64(6, logKey);
    SqlStatement blob = connection_->PrepareStatement("UPDATE LOG_FILE_DATA SET LOGFILE_DATA = ?2 WHERE LOGFILE_KEY = ?1;");
    blob.BindInt64(1, logKey);
    // Gives the blob its new length: replacing 500 bytes with 300 first stores 300 zeros, which
    // the loop below overwrites.
    BindLogData(blob, dataSize, data);
    // A log deleted meanwhile must not look saved.
    if (info.ExecuteUpdate() == 0 || blob.ExecuteUpdate() == 0) TarnvikThrow("No stored log with this key.");
    // An UPDATE does not set the last insert rowid, so the row has to be looked up by its key.
    SqlStatement rows = connection_->PrepareStatement("SELECT rowid FROM LOG_FILE_DATA WHERE LOGFILE_KEY = ?1;");
    rows.BindInt64(1, logKey);
    std::vector<int64_t> rowids;
    {
      // The rowids are collected first and the read is closed with this block, before the same
      // table is written.
      SqlResultSet found = rows.ExecuteQuery();
      while (found.NextRow()) rowids.push_back(found.GetInt64(0, 0));
    }
    for (const int64_t rowid : rowids) WriteLogData(*connection_, rowid, dataSize, data);
    return TARNVIK_SUCCESS;
  });
}

// An unknown key deletes nothing and returns success.
uint32_t TarnvikDatabase::DeleteLogFile(uint32_t logKey) {
  uint32_t code = CheckLogTables();
  if (code != TARNVIK_SUCCESS) return code;
  return TarnvikTransaction(*connection_, TARNVIK_BEGIN, TARNVIK_WRITE_FAILED, [&] {
    DeleteLogRows(*connection_, logKey);
    return TARNVIK_SUCCESS;
  });
}

uint32_t TarnvikDatabase::DeleteVehicleLogFiles(uint32_t vehicleKey, bool ownTransaction) {
  YArrayUint32 logKeys;
  // The keys are gathered before the first delete, so the table is not changed under a running
  // query. A failure here returns 105 and not 106.
  uint32_t code = GetVehicleLogFileList(vehicleKey, logKeys);
  if (code != TARNVIK_SUCCESS) return code;
  auto deleteAll = [&] {
    for (uint32_t i = 0; i < logKeys.GetCount(); ++i) DeleteLogRows(*connection_, *logKeys.GetAt(i));
    return TARNVIK_SUCCESS;
  };
  // SQLite does not nest BEGIN, so DeleteVehicle, which already has a transaction open, passes
  // false. Without a transaction of its own, a failure can leave some logs deleted until the
  // caller rolls back.
  if (ownTransaction) return TarnvikTransaction(*connection_, TARNVIK_BEGIN, TARNVIK_WRITE_FAILED, deleteAll);
  return TarnvikGuard(TARNVIK_WRITE_FAILED, deleteAll);
}
