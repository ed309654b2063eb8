#include "sql/internal/SqlCipherVfs.h"

#include "sql/internal/SqlBlockFile.h"
#include "sql/internal/SqlCipherKey.h"
#include "sql/internal/SqlPageFile.h"
#include "foundation/YFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>

namespace {

const char kVfsName[] = "vexdral-cipher";
const char kHeaderText[16] = "SQLite format 3";

struct CipherFile {
  sqlite3_file base;  // must stay first: SQLite sees this struct as a sqlite3_file
  sqlite3_file* real = nullptr;
  std::unique_ptr<SqlPageFile> pages;    // the main file of an encrypted database
  std::unique_ptr<SqlBlockFile> blocks;  // its journal and WAL, and every temporary file
  const char* registeredName = nullptr;  // set while listed among the open database files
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

// True when the database's key reads its first page, or the file has no
// first page yet (empty, or zeros left by an interrupted first write). For
// a plain database: its first bytes are SQLite's header text.
bool KeyFitsDatabase(CipherFile* db) {
  if (db->pages) return db->pages->KeyFits();
  sqlite3_int64 size = 0;
  if (db->real->pMethods->xFileSize(db->real, &size) != SQLITE_OK) return false;
  if (size < 16) return true;
  uint8_t header[16];
  if (db->real->pMethods->xRead(db->real, header, sizeof header, 0) != SQLITE_OK) return false;
  static const uint8_t zeros[16] = {0};
  return std::memcmp(header, zeros, sizeof header) == 0 || std::memcmp(header, kHeaderText, sizeof header) == 0;
}

// Chooses the layer of a file other than a main database file from its
// kind, before the file itself is opened; returns an SQLite code.
int SetUpBlocks(CipherFile* f, const char* name, int flags) {
  if (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL)) {
    CipherFile* db = name ? Databases().Find(sqlite3_filename_database(name)) : nullptr;
    if (!db) return SQLITE_CANTOPEN;
    if (!KeyFitsDatabase(db)) return SQLITE_NOTADB;
    if (!db->pages) return SQLITE_OK;
    const SqlDatabaseKeys& keys = db->pages->Keys();
    const bool journal = (flags & SQLITE_OPEN_MAIN_JOURNAL) != 0;
    std::unique_ptr<SqlPageCipher> cipher(new SqlPageCipher(journal ? keys.journal : keys.wal, keys.keySize));
    f->blocks.reset(new SqlBlockFile(f->real, std::move(cipher), journal));
    return SQLITE_OK;
  }
  // A super-journal holds only the names of the journals of a multi-database
  // transaction, and other connections with other keys must read it.
  if (flags & SQLITE_OPEN_SUPER_JOURNAL) return SQLITE_OK;
  f->blocks.reset(new SqlBlockFile(f->real, SqlPageCipher::CreateEphemeral(), false));
  return SQLITE_OK;
}

// The main file's layer, once the file is open: the pages of a database
// opened with a key, else none.
int SetUpPages(CipherFile* f) {
  SqlCipherKey key = TakePendingKey();
  if (key.kind == SqlCipherKey::kNone) return SQLITE_OK;
  f->pages.reset(new SqlPageFile(f->real, key));
  return f->pages->Open();
}

// Guarantees of the file below that a block layer breaks: a write to part
// of a block rewrites all of it.
constexpr int kBrokenByBlocks = SQLITE_IOCAP_ATOMIC | SQLITE_IOCAP_ATOMIC512 | SQLITE_IOCAP_ATOMIC1K |
                                SQLITE_IOCAP_ATOMIC2K | SQLITE_IOCAP_ATOMIC4K | SQLITE_IOCAP_ATOMIC8K |
                                SQLITE_IOCAP_ATOMIC16K | SQLITE_IOCAP_ATOMIC32K | SQLITE_IOCAP_ATOMIC64K |
                                SQLITE_IOCAP_SAFE_APPEND | SQLITE_IOCAP_POWERSAFE_OVERWRITE |
                                SQLITE_IOCAP_BATCH_ATOMIC;

// ---- file methods --------------------------------------------------------

int FileClose(sqlite3_file* file) {
  auto* f = reinterpret_cast<CipherFile*>(file);
  if (f->registeredName) Databases().Remove(f->registeredName);
  int rc = f->real->pMethods ? f->real->pMethods->xClose(f->real) : SQLITE_OK;
  f->~CipherFile();
  return rc;
}

// The layers answer with SQLite's codes; an exception (no memory, a failing
// cipher) becomes the method's I/O error.
template <typename Call>
int Guarded(int failure, Call&& call) {
  try {
    return call();
  } catch (const std::exception&) {
    return failure;
  }
}

int FileRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
  auto* f = reinterpret_cast<CipherFile*>(file);
  return Guarded(SQLITE_IOERR_READ, [&] {
    if (f->pages) return f->pages->Read(buffer, amount, offset);
    if (f->blocks) return f->blocks->Read(buffer, amount, offset);
    return f->real->pMethods->xRead(f->real, buffer, amount, offset);
  });
}

// A write the system refused is noted in its words ("No space left on
// device") for the message of the save that failed (YTakeWriteFailure).
int NoteRefusedWrite(int rc, int error) {
  if (rc == SQLITE_FULL)
    YNoteWriteFailure(ENOSPC);
  else if ((rc & 0xff) == SQLITE_IOERR && error != 0)
    YNoteWriteFailure(error);
  return rc;
}

int FileWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
  auto* f = reinterpret_cast<CipherFile*>(file);
  // Only the system's own failure of this write names a reason.
  errno = 0;
  const int rc = Guarded(SQLITE_IOERR_WRITE, [&] {
    if (f->pages) return f->pages->Write(buffer, amount, offset);
    if (f->blocks) return f->blocks->Write(buffer, amount, offset);
    return f->real->pMethods->xWrite(f->real, buffer, amount, offset);
  });
  return NoteRefusedWrite(rc, errno);
}

int FileTruncate(sqlite3_file* file, sqlite3_int64 size) {
  auto* f = reinterpret_cast<CipherFile*>(file);
  return Guarded(SQLITE_IOERR_TRUNCATE, [&] {
    if (f->pages) return f->pages->Truncate(size);
    if (f->blocks) return f->blocks->Truncate(size);
    return f->real->pMethods->xTruncate(f->real, size);
  });
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
  auto* f = reinterpret_cast<CipherFile*>(file);
  if (f->blocks) return f->blocks->FileSize(size);
  return f->real->pMethods->xFileSize(f->real, size);
}

int FileControl(sqlite3_file* file, int op, void* arg) {
  auto* f = reinterpret_cast<CipherFile*>(file);
  // Memory-mapped pages would skip the layers: the mapping size is always 0.
  if (op == SQLITE_FCNTL_MMAP_SIZE) {
    *static_cast<sqlite3_int64*>(arg) = 0;
    return SQLITE_OK;
  }
  // Size hints and chunks are in the sizes SQLite sees, which a block file
  // stores longer: the file below must not be sized by them.
  if (f->blocks && (op == SQLITE_FCNTL_SIZE_HINT || op == SQLITE_FCNTL_CHUNK_SIZE)) return SQLITE_OK;
  return f->real->pMethods->xFileControl(f->real, op, arg);
}

int FileSync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileLock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int FileUnlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int FileCheckReservedLock(sqlite3_file* f, int* out) {
  return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}

// An encrypted database and its block files report sectors of at least a
// block: SQLite aligns its journal headers and pads its WAL commits to the
// database's sectors, so no block holding synced data is written again.
int FileSectorSize(sqlite3_file* file) {
  auto* f = reinterpret_cast<CipherFile*>(file);
  int size = f->real->pMethods->xSectorSize(f->real);
  if (!f->pages && !f->blocks) return size;
  return std::max(size, SqlBlockFile::kBlockSize);
}

// Without power-safe overwrite SQLite takes a write to damage its whole
// sector, which is what a block layer does; the pages of a database file are
// still written whole and alone, so its other guarantees hold.
int FileDeviceCharacteristics(sqlite3_file* file) {
  auto* f = reinterpret_cast<CipherFile*>(file);
  int flags = f->real->pMethods->xDeviceCharacteristics(f->real);
  if (f->pages) return flags & ~SQLITE_IOCAP_POWERSAFE_OVERWRITE;
  if (f->blocks) return flags & ~kBrokenByBlocks;
  return flags;
}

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
  const bool mainFile = (flags & SQLITE_OPEN_MAIN_DB) != 0;
  int rc;
  try {
    rc = mainFile ? SQLITE_OK : SetUpBlocks(f, name, flags);
    if (rc == SQLITE_OK) rc = BaseVfs(vfs)->xOpen(BaseVfs(vfs), name, f->real, flags, outFlags);
    if (rc == SQLITE_OK && mainFile) rc = SetUpPages(f);
  } catch (const std::exception&) {
    rc = SQLITE_CANTOPEN;
  }
  if (rc != SQLITE_OK) {
    FileClose(file);
    file->pMethods = nullptr;
    return rc;
  }
  if (mainFile && name) {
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
  if (rc != SQLITE_OK || key.kind == SqlCipherKey::kNone) return rc;
  if (!pending.taken) rc = SQLITE_CANTOPEN;
  // A new database gets room for IV and tag in every page; an existing one
  // keeps the layout written in its first page.
  int reserve = SqlPageFile::kReserve;
  if (rc == SQLITE_OK) rc = sqlite3_file_control(*db, "main", SQLITE_FCNTL_RESERVE_BYTES, &reserve);
  if (rc != SQLITE_OK) {
    sqlite3_close(*db);
    *db = nullptr;
  }
  return rc;
}
