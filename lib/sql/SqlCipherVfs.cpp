#include "sql/internal/SqlCipherVfs.h"

#include "sql/internal/SqlPageCipher.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

namespace {

const char kVfsName[] = "vexdral-cipher";
const char kHeaderText[16] = "SQLite format 3";

struct CipherFile {
  sqlite3_file base;  // must stay first: SQLite sees this struct as a sqlite3_file
  sqlite3_file* real = nullptr;
  std::unique_ptr<SqlPageCipher> cipher;  // null: bytes pass unchanged
  SqlCipherKey key;                       // database files keep it for their journal and WAL
  const char* registeredName = nullptr;   // set while listed among the open database files
  std::vector<uint8_t> scratch;
};

// The wrapped VFS's file follows ours in the block SQLite allocates.
constexpr int kHeadSize = (sizeof(CipherFile) + 15) & ~15;

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<CipherFile*>(f)->real; }
sqlite3_vfs* BaseVfs(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }

// The database files open through this VFS, by the name pointer SQLite gave
// to xOpen. SQLite passes its journal and WAL names in the same allocation,
// and sqlite3_filename_database() of those names returns that very pointer:
// this ties a journal to its connection's database file even when several
// connections, with different keys, have the same file open.
class OpenDatabases {
 public:
  void Add(const char* name, CipherFile* f) {
    std::lock_guard<std::mutex> lock(mutex_);
    files_[name] = f;
  }
  void Remove(const char* name) {
    std::lock_guard<std::mutex> lock(mutex_);
    files_.erase(name);
  }
  CipherFile* Find(const char* name) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = files_.find(name);
    return it == files_.end() ? nullptr : it->second;
  }

 private:
  std::mutex mutex_;
  std::unordered_map<const char*, CipherFile*> files_;
};

OpenDatabases& Databases() {
  static OpenDatabases databases;
  return databases;
}

// The key handed over by SqlCipherVfs::Open on this thread, taken by the
// first database file opened while the open runs.
struct PendingKey {
  const SqlCipherKey* key = nullptr;
  bool taken = false;
};
thread_local PendingKey* t_pending = nullptr;

SqlCipherKey TakePendingKey() {
  if (!t_pending || t_pending->taken) return SqlCipherKey();
  t_pending->taken = true;
  return *t_pending->key;
}

// True when the database's first 16 bytes read as SQLite's header under the
// file's transform, or the file has no header yet (empty, or zeros left by
// an interrupted first write). Anything else means the key is wrong.
bool KeyFitsDatabase(CipherFile* db) {
  sqlite3_int64 size = 0;
  if (db->real->pMethods->xFileSize(db->real, &size) != SQLITE_OK) return false;
  if (size < 16) return true;
  uint8_t header[16];
  if (db->real->pMethods->xRead(db->real, header, sizeof header, 0) != SQLITE_OK) return false;
  static const uint8_t zeros[16] = {0};
  if (std::memcmp(header, zeros, sizeof header) == 0) return true;
  if (db->cipher) db->cipher->Apply(header, sizeof header, 0);
  return std::memcmp(header, kHeaderText, sizeof header) == 0;
}

// Chooses the file's transform from its kind; returns an SQLite code.
int SetUpCipher(CipherFile* f, const char* name, int flags) {
  if (flags & SQLITE_OPEN_MAIN_DB) {
    f->key = TakePendingKey();
    f->cipher = SqlPageCipher::Create(f->key, SqlPageCipher::kMainFile);
    return SQLITE_OK;
  }
  if (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL)) {
    CipherFile* db = name ? Databases().Find(sqlite3_filename_database(name)) : nullptr;
    if (!db) return SQLITE_CANTOPEN;
    if (!KeyFitsDatabase(db)) return SQLITE_NOTADB;
    auto role = (flags & SQLITE_OPEN_WAL) ? SqlPageCipher::kWal : SqlPageCipher::kJournal;
    f->cipher = SqlPageCipher::Create(db->key, role);
    return SQLITE_OK;
  }
  // A super-journal holds only the names of the journals of a multi-database
  // transaction, and other connections with other keys must read it.
  if (flags & SQLITE_OPEN_SUPER_JOURNAL) return SQLITE_OK;
  f->cipher = SqlPageCipher::CreateEphemeral();
  return SQLITE_OK;
}

// ---- file methods --------------------------------------------------------

int FileClose(sqlite3_file* file) {
  auto* f = reinterpret_cast<CipherFile*>(file);
  if (f->registeredName) Databases().Remove(f->registeredName);
  int rc = f->real->pMethods ? f->real->pMethods->xClose(f->real) : SQLITE_OK;
  f->~CipherFile();
  return rc;
}

int FileRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
  auto* f = reinterpret_cast<CipherFile*>(file);
  int rc = f->real->pMethods->xRead(f->real, buffer, amount, offset);
  if (!f->cipher || (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ)) return rc;
  sqlite3_int64 valid = amount;
  if (rc == SQLITE_IOERR_SHORT_READ) {
    // The bytes past the end stay the zeros SQLite expects of a short read.
    sqlite3_int64 size = 0;
    if (f->real->pMethods->xFileSize(f->real, &size) != SQLITE_OK) return SQLITE_IOERR_READ;
    valid = size <= offset ? 0 : std::min<sqlite3_int64>(amount, size - offset);
  }
  try {
    f->cipher->Apply(static_cast<uint8_t*>(buffer), static_cast<size_t>(valid), offset);
  } catch (const std::exception&) {
    return SQLITE_IOERR_READ;
  }
  return rc;
}

int FileWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
  auto* f = reinterpret_cast<CipherFile*>(file);
  if (!f->cipher) return f->real->pMethods->xWrite(f->real, buffer, amount, offset);
  try {
    f->scratch.assign(static_cast<const uint8_t*>(buffer), static_cast<const uint8_t*>(buffer) + amount);
    f->cipher->Apply(f->scratch.data(), f->scratch.size(), offset);
  } catch (const std::exception&) {
    return SQLITE_IOERR_WRITE;
  }
  return f->real->pMethods->xWrite(f->real, f->scratch.data(), amount, offset);
}

int FileControl(sqlite3_file* file, int op, void* arg) {
  // Memory-mapped pages would skip the transform: the mapping size is always 0.
  if (op == SQLITE_FCNTL_MMAP_SIZE) {
    *static_cast<sqlite3_int64*>(arg) = 0;
    return SQLITE_OK;
  }
  return Real(file)->pMethods->xFileControl(Real(file), op, arg);
}

int FileTruncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int FileSync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int FileLock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int FileUnlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int FileCheckReservedLock(sqlite3_file* f, int* out) {
  return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileSectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
// The transform changes exactly the bytes written, so every guarantee of the
// file below (atomic sectors, safe append, power-safe overwrite) still holds.
int FileDeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }

// The WAL index in shared memory holds page numbers and checksums only.
int FileShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int FileShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void FileShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int FileShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }

// Version 2: with no xFetch, SQLite never memory-maps these files.
const sqlite3_io_methods kFileMethods = {
    2,
    FileClose,
    FileRead,
    FileWrite,
    FileTruncate,
    FileSync,
    FileSize,
    FileLock,
    FileUnlock,
    FileCheckReservedLock,
    FileControl,
    FileSectorSize,
    FileDeviceCharacteristics,
    FileShmMap,
    FileShmLock,
    FileShmBarrier,
    FileShmUnmap,
    nullptr,
    nullptr,
};

// ---- VFS methods ---------------------------------------------------------

int VfsOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* f = new (file) CipherFile();
  f->base.pMethods = nullptr;
  f->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kHeadSize);
  f->real->pMethods = nullptr;
  int rc;
  try {
    rc = SetUpCipher(f, name, flags);
  } catch (const std::exception&) {
    rc = SQLITE_CANTOPEN;
  }
  if (rc == SQLITE_OK) rc = BaseVfs(vfs)->xOpen(BaseVfs(vfs), name, f->real, flags, outFlags);
  if (rc != SQLITE_OK) {
    FileClose(file);
    file->pMethods = nullptr;
    return rc;
  }
  if ((flags & SQLITE_OPEN_MAIN_DB) && name) {
    Databases().Add(name, f);
    f->registeredName = name;
  }
  f->base.pMethods = &kFileMethods;
  return SQLITE_OK;
}

int VfsDelete(sqlite3_vfs* v, const char* name, int syncDir) { return BaseVfs(v)->xDelete(BaseVfs(v), name, syncDir); }
int VfsAccess(sqlite3_vfs* v, const char* name, int flags, int* out) {
  return BaseVfs(v)->xAccess(BaseVfs(v), name, flags, out);
}
int VfsFullPathname(sqlite3_vfs* v, const char* name, int n, char* out) {
  return BaseVfs(v)->xFullPathname(BaseVfs(v), name, n, out);
}
void* VfsDlOpen(sqlite3_vfs* v, const char* name) { return BaseVfs(v)->xDlOpen(BaseVfs(v), name); }
void VfsDlError(sqlite3_vfs* v, int n, char* out) { BaseVfs(v)->xDlError(BaseVfs(v), n, out); }
void (*VfsDlSym(sqlite3_vfs* v, void* handle, const char* symbol))(void) {
  return BaseVfs(v)->xDlSym(BaseVfs(v), handle, symbol);
}
void VfsDlClose(sqlite3_vfs* v, void* handle) { BaseVfs(v)->xDlClose(BaseVfs(v), handle); }
int VfsRandomness(sqlite3_vfs* v, int n, char* out) { return BaseVfs(v)->xRandomness(BaseVfs(v), n, out); }
int VfsSleep(sqlite3_vfs* v, int micros) { return BaseVfs(v)->xSleep(BaseVfs(v), micros); }
int VfsCurrentTime(sqlite3_vfs* v, double* out) { return BaseVfs(v)->xCurrentTime(BaseVfs(v), out); }
int VfsGetLastError(sqlite3_vfs* v, int n, char* out) { return BaseVfs(v)->xGetLastError(BaseVfs(v), n, out); }
int VfsCurrentTimeInt64(sqlite3_vfs* v, sqlite3_int64* out) {
  return BaseVfs(v)->xCurrentTimeInt64(BaseVfs(v), out);
}

// Registers the VFS once, over the default VFS; SQLITE_OK or SQLite's error.
int Register() {
  static int rc = [] {
    int init = sqlite3_initialize();
    if (init != SQLITE_OK) return init;
    sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
    if (!base || base->iVersion < 2) return SQLITE_ERROR;
    static sqlite3_vfs vfs = {};
    vfs.iVersion = 2;
    vfs.szOsFile = kHeadSize + base->szOsFile;
    vfs.mxPathname = base->mxPathname;
    vfs.zName = kVfsName;
    vfs.pAppData = base;
    vfs.xOpen = VfsOpen;
    vfs.xDelete = VfsDelete;
    vfs.xAccess = VfsAccess;
    vfs.xFullPathname = VfsFullPathname;
    vfs.xDlOpen = VfsDlOpen;
    vfs.xDlError = VfsDlError;
    vfs.xDlSym = VfsDlSym;
    vfs.xDlClose = VfsDlClose;
    vfs.xRandomness = VfsRandomness;
    vfs.xSleep = VfsSleep;
    vfs.xCurrentTime = VfsCurrentTime;
    vfs.xGetLastError = VfsGetLastError;
    vfs.xCurrentTimeInt64 = VfsCurrentTimeInt64;
    return sqlite3_vfs_register(&vfs, 0);
  }();
  return rc;
}

}  // namespace

const char* SqlCipherVfs::Name() { return kVfsName; }

int SqlCipherVfs::Open(const char* fileName, int flags, const char* keyText, sqlite3** db) {
  *db = nullptr;
  SqlCipherKey key;
  if (!SqlCipherKey::Parse(keyText, key)) return SQLITE_MISUSE;
  int rc = Register();
  if (rc != SQLITE_OK) return rc;
  PendingKey pending;
  pending.key = &key;
  t_pending = &pending;
  rc = sqlite3_open_v2(fileName, db, flags, kVfsName);
  t_pending = nullptr;
  if (rc == SQLITE_OK && key.kind != SqlCipherKey::kNone && !pending.taken) {
    sqlite3_close(*db);
    *db = nullptr;
    return SQLITE_CANTOPEN;
  }
  return rc;
}
