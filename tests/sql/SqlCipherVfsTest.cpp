#include "sql/internal/SqlCipherVfs.h"

#include "sql/internal/SqlPageFile.h"

#include "SqlTestFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

const char kMarker[] = "MARKER-Vexdral-plaintext-0042";
const char kAes128[] = "aes128:0123456789ABCDEF0123456789ABCDEF01234567";
const char kAes256[] = "aes256:0123456789ABCDEF0123456789ABCDEF01234567";
const char kRc4[] = "rc4:0123456789ABCDEF0123456789ABCDEF01234567";
const char kOtherAes128[] = "aes128:FFFF456789ABCDEF0123456789ABCDEF01234567";
const int kReadWrite = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

// How each key shows on disk: a plain database keeps its text readable,
// which shows that the byte checks below can see plaintext at all.
struct KeyCase {
  const char* key;
  bool plainOnDisk;
};
const KeyCase kKeyCases[] = {{"", true}, {kRc4, false}, {kAes128, false}, {kAes256, false}};
const char* const kKeys[] = {kRc4, kAes128, kAes256};
constexpr size_t kPage = 4096;
// Salt and SQLite's header bytes 16 to 23 stay in clear on page 1.
constexpr size_t kClearHeader = 24;

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

// The pages of an encrypted database file as SQLite sees them, read through
// the page layer alone.
std::vector<std::string> PlainPages(const std::string& path, const char* keyText) {
  sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
  std::vector<char> storage(size_t(vfs->szOsFile));
  auto* real = reinterpret_cast<sqlite3_file*>(storage.data());
  std::vector<std::string> pages;
  if (vfs->xOpen(vfs, path.c_str(), real, SQLITE_OPEN_TRANSIENT_DB | SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot open " << path;
    return pages;
  }
  SqlCipherKey key;
  EXPECT_TRUE(SqlCipherKey::Parse(keyText, key));
  SqlPageFile file(real, key);
  EXPECT_EQ(file.Open(), SQLITE_OK);
  sqlite3_int64 size = 0;
  real->pMethods->xFileSize(real, &size);
  for (sqlite3_int64 at = 0; at < size; at += sqlite3_int64(kPage)) {
    std::string page(kPage, '\0');
    EXPECT_EQ(file.Read(&page[0], int(kPage), at), SQLITE_OK) << "page at " << at;
    pages.push_back(page);
  }
  real->pMethods->xClose(real);
  return pages;
}

std::string Xor(const std::string& a, const std::string& b) {
  std::string out(a.size(), '\0');
  for (size_t i = 0; i < a.size(); ++i) out[i] = char(a[i] ^ b[i]);
  return out;
}

// Bytes that two ciphertexts share beyond page 1's clear header: about 1 in
// 256 for unrelated key streams, nearly all for a reused one.
size_t SharedBytes(const std::string& a, const std::string& b, size_t from) {
  size_t same = 0;
  for (size_t i = from; i < a.size(); ++i) same += a[i] == b[i];
  return same;
}

class SqlCipherVfsTest : public SqlFileTest {
 protected:
  void TearDown() override {
    for (sqlite3* db : open_) sqlite3_close(db);
    SqlFileTest::TearDown();
  }

  sqlite3* OpenDb(const std::string& path, const char* key, int flags = kReadWrite) {
    sqlite3* db = nullptr;
    int rc = SqlCipherVfs::Open(path.c_str(), flags, key, &db);
    EXPECT_EQ(rc, SQLITE_OK) << path << " " << key;
    if (db) open_.push_back(db);
    return db;
  }
  void CloseDb(sqlite3*& db) {
    open_.erase(std::remove(open_.begin(), open_.end(), db), open_.end());
    EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
    db = nullptr;
  }

  // A table of `rows` rows, each holding the marker text, value = row id.
  void CreateMarkedTable(sqlite3* db, int rows) {
    Exec(db, "CREATE TABLE t(id INTEGER PRIMARY KEY, v INTEGER, s TEXT)");
    Exec(db, "BEGIN");
    for (int i = 1; i <= rows; ++i) {
      Exec(db, "INSERT INTO t VALUES(" + std::to_string(i) + "," + std::to_string(i) + ",'" + kMarker +
                   "' || hex(randomblob(60)))");
    }
    Exec(db, "COMMIT");
  }

  std::vector<sqlite3*> open_;
};

TEST_F(SqlCipherVfsTest, DatabaseFileHoldsNoPlaintextAndReadsBack) {
  for (const KeyCase& c : kKeyCases) {
    SCOPED_TRACE(c.key);
    std::string path = Path(std::string("db-") + (c.key[0] ? c.key : "plain"));
    sqlite3* db = OpenDb(path, c.key);
    CreateMarkedTable(db, 50);
    CloseDb(db);

    std::string bytes = ReadFile(path);
    EXPECT_EQ(Contains(bytes, "SQLite format 3"), c.plainOnDisk);
    EXPECT_EQ(Contains(bytes, kMarker), c.plainOnDisk);
    EXPECT_EQ(bytes.size() % 4096, 0u);  // pages keep their size

    db = OpenDb(path, c.key);
    EXPECT_EQ(Query(db, "SELECT count(*) FROM t WHERE s LIKE 'MARKER%'"), "50");
    EXPECT_EQ(Query(db, "PRAGMA integrity_check"), "ok");
    // VACUUM rebuilds the file through temporary files and writes it back.
    Exec(db, "DELETE FROM t WHERE id % 2 = 0; VACUUM");
    CloseDb(db);
    bytes = ReadFile(path);
    EXPECT_EQ(Contains(bytes, kMarker), c.plainOnDisk);

    db = OpenDb(path, c.key);
    EXPECT_EQ(Query(db, "SELECT count(*) FROM t WHERE s LIKE 'MARKER%'"), "25");
    EXPECT_EQ(Query(db, "PRAGMA integrity_check"), "ok");
    CloseDb(db);
  }
}

// Two snapshots of one database, before and after one UPDATE: the pages
// that changed share no key stream, so their XOR is not the XOR of their
// plaintexts and shows nothing of the rows.
TEST_F(SqlCipherVfsTest, SnapshotsBeforeAndAfterAnUpdateShareNoKeyStream) {
  for (const char* key : kKeys) {
    SCOPED_TRACE(key);
    std::string path = Path("snap.db");
    std::remove(path.c_str());
    sqlite3* db = OpenDb(path, key);
    CreateMarkedTable(db, 50);
    CloseDb(db);
    const std::string before = ReadFile(path);
    WriteFile(Path("before.db"), before);
    db = OpenDb(path, key);
    Exec(db, "UPDATE t SET v = -1 WHERE id = 25");
    CloseDb(db);
    const std::string after = ReadFile(path);
    WriteFile(Path("after.db"), after);
    ASSERT_EQ(before.size(), after.size());

    std::vector<std::string> plainBefore = PlainPages(Path("before.db"), key);
    std::vector<std::string> plainAfter = PlainPages(Path("after.db"), key);
    ASSERT_EQ(plainBefore.size(), before.size() / kPage);
    ASSERT_EQ(plainAfter.size(), plainBefore.size());
    EXPECT_EQ(plainBefore[0].substr(0, 16), std::string("SQLite format 3", 16));
    int changed = 0;
    for (size_t k = 0; k < plainBefore.size(); ++k) {
      SCOPED_TRACE("page " + std::to_string(k + 1));
      const std::string a = before.substr(k * kPage, kPage), b = after.substr(k * kPage, kPage);
      if (a == b) continue;  // not written again
      ++changed;
      const std::string cipherXor = Xor(a, b);
      EXPECT_NE(cipherXor, Xor(plainBefore[k], plainAfter[k]));
      EXPECT_LT(SharedBytes(a, b, k == 0 ? kClearHeader : 0), kPage / 50);
      EXPECT_FALSE(Contains(cipherXor, kMarker));
    }
    EXPECT_GE(changed, 2);  // page 1's change counter and the row's page
  }
}

// The same key and the same rows in two databases: each has its own salt,
// so no page of one shares a key stream or a prefix with the other.
TEST_F(SqlCipherVfsTest, DatabasesWithTheSameKeyShareNoCiphertext) {
  for (const char* key : kKeys) {
    SCOPED_TRACE(key);
    std::string files[2];
    for (int i = 0; i < 2; ++i) {
      std::string path = Path("same" + std::to_string(i) + ".db");
      std::remove(path.c_str());
      sqlite3* db = OpenDb(path, key);
      Exec(db, "CREATE TABLE t(id INTEGER PRIMARY KEY, s TEXT);"
               "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 300) "
               "INSERT INTO t SELECT x, 'same text in both files ' || x FROM c");
      CloseDb(db);
      files[i] = ReadFile(path);
    }
    ASSERT_EQ(files[0].size(), files[1].size());
    EXPECT_NE(files[0].substr(0, 16), files[1].substr(0, 16));
    EXPECT_EQ(files[0].substr(16, 8), files[1].substr(16, 8));  // page size and layout, in clear
    EXPECT_EQ(int(uint8_t(files[0][20])), SqlPageFile::kReserve);
    for (size_t at = 0; at < files[0].size(); at += kPage) {
      SCOPED_TRACE("page at " + std::to_string(at));
      EXPECT_LT(SharedBytes(files[0].substr(at, kPage), files[1].substr(at, kPage), at == 0 ? kClearHeader : 0),
                kPage / 50);
    }
  }
}

// One changed byte anywhere on disk is found before its page is used: on
// page 1 (salt, clear header, data, IV, tag) the database reads as "not a
// database", on any other page the read fails; nothing is returned from it.
TEST_F(SqlCipherVfsTest, ChangedByteFailsTheReadOfItsPage) {
  std::string path = Path("tamper.db");
  sqlite3* db = OpenDb(path, kAes128);
  CreateMarkedTable(db, 300);
  CloseDb(db);
  const std::string original = ReadFile(path);
  const size_t last = original.size() - kPage;
  ASSERT_GE(last, 4 * kPage);

  struct Case {
    const char* what;
    size_t at;
    std::string schema;  // the first read of the schema
    std::string scan;    // a read of every row
  };
  const Case cases[] = {
      {"salt", 3, "error 26", "error 26"},
      {"page size", 17, "error 26", "error 26"},
      {"reserved bytes", 20, "error 26", "error 26"},
      {"page 1 data", 200, "error 26", "error 26"},
      {"page 1 IV", kPage - 28, "error 26", "error 26"},
      {"page 1 tag", kPage - 1, "error 26", "error 26"},
      {"data page", last + 100, "t", "error 10"},
      {"data page IV", last + kPage - 20, "t", "error 10"},
      {"data page tag", last + kPage - 1, "t", "error 10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = original;
    bytes[c.at] = char(bytes[c.at] ^ 0x04);
    WriteFile(path, bytes);
    db = OpenDb(path, kAes128);
    EXPECT_EQ(Query(db, "SELECT name FROM sqlite_master"), c.schema);
    EXPECT_EQ(Query(db, "SELECT sum(v) FROM t"), c.scan);
    EXPECT_NE(Query(db, "PRAGMA integrity_check"), "ok");
    CloseDb(db);
  }
  WriteFile(path, original);
  db = OpenDb(path, kAes128);
  EXPECT_EQ(Query(db, "SELECT sum(v) FROM t"), std::to_string(300 * 301 / 2));
}

// A file cut short inside its last page: what is left of the page cannot
// be checked, so its read fails like that of a changed page, never giving
// zeros in place of its data. A file cut at a page boundary lacks a page its
// header counts, which SQLite finds corrupt.
TEST_F(SqlCipherVfsTest, FileCutShortFailsTheReadOfItsLastPage) {
  std::string path = Path("cut.db");
  sqlite3* db = OpenDb(path, kAes128);
  CreateMarkedTable(db, 10);
  // A long text last: its last overflow page is the last page of the file.
  Exec(db, "INSERT INTO t VALUES(11, 11, printf('%.*c', 3 * 4096, 'x'))");
  CloseDb(db);
  const std::string original = ReadFile(path);
  const std::string kLongTextIntact = "SELECT s = printf('%.*c', 3 * 4096, 'x') FROM t WHERE id = 11";

  struct Case {
    const char* what;
    size_t cut;          // bytes cut from the end of the file
    std::string schema;  // the first read of the schema
    std::string read;    // the long text compared with what was written
  };
  const Case cases[] = {
      {"nothing", 0, "t", "1"},
      {"the last byte", 1, "t", "error 10"},
      {"the tag", SqlPageCipher::kTagSize, "t", "error 10"},
      {"all but the first bytes of the last page", kPage - 100, "t", "error 10"},
      {"the whole last page", kPage, "error 11", "error 11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(path, original.substr(0, original.size() - c.cut));
    db = OpenDb(path, kAes128);
    EXPECT_EQ(Query(db, "SELECT name FROM sqlite_master"), c.schema);
    EXPECT_EQ(Query(db, kLongTextIntact), c.read);
    EXPECT_EQ(Query(db, "PRAGMA integrity_check") == "ok", c.cut == 0);
    CloseDb(db);
  }
}

// Any page size SQLite allows works with the reserved bytes; the page size
// of an existing database cannot change, and trying leaves it intact.
TEST_F(SqlCipherVfsTest, PageSizesAndTheirChange) {
  const int sizes[] = {512, 1024, 8192, 65536};
  for (int size : sizes) {
    SCOPED_TRACE(size);
    std::string path = Path("size.db");
    std::remove(path.c_str());
    sqlite3* db = OpenDb(path, kAes256);
    Exec(db, "PRAGMA page_size=" + std::to_string(size));
    CreateMarkedTable(db, 100);
    CloseDb(db);
    std::string bytes = ReadFile(path);
    EXPECT_EQ(bytes.size() % size_t(size), 0u);
    EXPECT_FALSE(Contains(bytes, kMarker));

    db = OpenDb(path, kAes256);
    EXPECT_EQ(Query(db, "PRAGMA page_size"), std::to_string(size));
    EXPECT_EQ(Query(db, "SELECT count(*) FROM t WHERE s LIKE 'MARKER%'"), "100");
    Exec(db, "PRAGMA page_size=" + std::to_string(size == 512 ? 1024 : 512));
    EXPECT_NE(sqlite3_exec(db, "VACUUM", nullptr, nullptr, nullptr), SQLITE_OK);
    CloseDb(db);

    db = OpenDb(path, kAes256);
    EXPECT_EQ(Query(db, "PRAGMA page_size"), std::to_string(size));
    EXPECT_EQ(Query(db, "SELECT sum(v) FROM t"), std::to_string(100 * 101 / 2));
    EXPECT_EQ(Query(db, "PRAGMA integrity_check"), "ok");
    CloseDb(db);
  }
}

TEST_F(SqlCipherVfsTest, JournalDuringTransactionHoldsNoPlaintext) {
  for (const KeyCase& c : kKeyCases) {
    SCOPED_TRACE(c.key);
    std::string path = Path("journal.db");
    std::remove(path.c_str());
    sqlite3* db = OpenDb(path, c.key);
    CreateMarkedTable(db, 50);
    Exec(db, "BEGIN");
    Exec(db, "UPDATE t SET s = 'changed'");
    // The journal now holds the original pages, marker text included.
    std::string journal = ReadFile(path + "-journal");
    EXPECT_GT(journal.size(), 4096u);
    EXPECT_EQ(Contains(journal, kMarker), c.plainOnDisk);
    Exec(db, "ROLLBACK");
    EXPECT_EQ(Query(db, "SELECT count(*) FROM t WHERE s LIKE 'MARKER%'"), "50");
    CloseDb(db);
  }
}

// Every journal mode keeps its journal sealed across many transactions:
// a kept journal file (TRUNCATE, PERSIST) is written again and again.
TEST_F(SqlCipherVfsTest, JournalModesCommitAndRollBackOverAndOver) {
  const char* const modes[] = {"delete", "truncate", "persist", "wal"};
  for (const char* mode : modes) {
    SCOPED_TRACE(mode);
    std::string path = Path(std::string(mode) + ".db");
    sqlite3* db = OpenDb(path, kAes128);
    EXPECT_EQ(Query(db, std::string("PRAGMA journal_mode=") + mode), mode);
    CreateMarkedTable(db, 200);
    Exec(db, "PRAGMA cache_size=5");
    for (int round = 1; round <= 3; ++round) {
      Exec(db, "BEGIN; UPDATE t SET v = v + 1000000, s = 'rolled back'; ROLLBACK");
      Exec(db, "UPDATE t SET v = v + 1 WHERE id % 2 = 0");
    }
    CloseDb(db);
    db = OpenDb(path, kAes128);
    EXPECT_EQ(Query(db, "SELECT sum(v) FROM t"), std::to_string(200 * 201 / 2 + 100 * 3));
    EXPECT_EQ(Query(db, "SELECT count(*) FROM t WHERE s LIKE 'MARKER%'"), "200");
    EXPECT_EQ(Query(db, "PRAGMA integrity_check"), "ok");
    CloseDb(db);
    for (const char* suffix : {"-journal", "-wal"}) EXPECT_FALSE(Contains(ReadFile(path + suffix), kMarker));
  }
}

TEST_F(SqlCipherVfsTest, WalHoldsNoPlaintextAndServesOtherConnections) {
  for (const KeyCase& c : kKeyCases) {
    SCOPED_TRACE(c.key);
    std::string path = Path("wal.db");
    std::remove(path.c_str());
    sqlite3* writer = OpenDb(path, c.key);
    EXPECT_EQ(Query(writer, "PRAGMA journal_mode=WAL"), "wal");
    Exec(writer, "PRAGMA wal_autocheckpoint=0");
    CreateMarkedTable(writer, 50);

    std::string wal = ReadFile(path + "-wal");
    EXPECT_GT(wal.size(), 4096u);
    EXPECT_EQ(Contains(wal, kMarker), c.plainOnDisk);

    sqlite3* reader = OpenDb(path, c.key);
    EXPECT_EQ(Query(reader, "SELECT count(*) FROM t WHERE s LIKE 'MARKER%'"), "50");
    CloseDb(reader);
    CloseDb(writer);
  }
}

// Temporary files are deleted as soon as they are opened; their bytes are
// looked at through the descriptor the process still holds.
TEST_F(SqlCipherVfsTest, TemporaryFilesAreEnciphered) {
  auto openFds = [] {
    std::set<std::string> fds;
    DIR* dir = opendir("/proc/self/fd");
    const std::string own = std::to_string(dirfd(dir));  // free again once listed
    while (dirent* e = readdir(dir)) {
      if (e->d_name != own) fds.insert(e->d_name);
    }
    closedir(dir);
    return fds;
  };
  sqlite3* db = OpenDb(Path("any.db"), kAes128);  // registers the VFS
  ASSERT_NE(db, nullptr);
  sqlite3_vfs* vfs = sqlite3_vfs_find(SqlCipherVfs::Name());
  ASSERT_NE(vfs, nullptr);

  const int kinds[] = {SQLITE_OPEN_TEMP_JOURNAL, SQLITE_OPEN_SUBJOURNAL, SQLITE_OPEN_TEMP_DB,
                       SQLITE_OPEN_TRANSIENT_DB};
  for (int kind : kinds) {
    SCOPED_TRACE(kind);
    std::set<std::string> before = openFds();
    std::vector<char> block(vfs->szOsFile);
    auto* file = reinterpret_cast<sqlite3_file*>(block.data());
    int flags = kind | SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE |
                SQLITE_OPEN_DELETEONCLOSE;
    ASSERT_EQ(vfs->xOpen(vfs, nullptr, file, flags, nullptr), SQLITE_OK);
    const std::string text = std::string(kMarker) + kMarker;
    ASSERT_EQ(file->pMethods->xWrite(file, text.data(), int(text.size()), 1000), SQLITE_OK);
    file->pMethods->xSync(file, SQLITE_SYNC_NORMAL);

    std::string raw;
    for (const std::string& fd : openFds()) {
      if (before.count(fd)) continue;
      int copy = open(("/proc/self/fd/" + fd).c_str(), O_RDONLY);
      if (copy < 0) continue;
      std::vector<char> buf(1000 + text.size());
      ssize_t n = pread(copy, buf.data(), buf.size(), 0);
      close(copy);
      if (n > 0) raw.assign(buf.data(), size_t(n));
    }
    EXPECT_EQ(raw.size(), 1000 + text.size());
    EXPECT_FALSE(Contains(raw, kMarker));

    std::string back(text.size(), '\0');
    ASSERT_EQ(file->pMethods->xRead(file, &back[0], int(back.size()), 1000), SQLITE_OK);
    EXPECT_EQ(back, text);
    // A read past the end gives zeros beyond the data, as SQLite expects.
    char tail[40];
    EXPECT_EQ(file->pMethods->xRead(file, tail, sizeof tail, 1000 + int64_t(text.size()) - 8),
              SQLITE_IOERR_SHORT_READ);
    EXPECT_EQ(std::string(tail, 8), text.substr(text.size() - 8));
    EXPECT_EQ(std::string(tail + 8, sizeof tail - 8), std::string(sizeof tail - 8, '\0'));
    file->pMethods->xClose(file);
  }
}

TEST_F(SqlCipherVfsTest, WrongKeyOrPrefixFailsTheFirstSchemaRead) {
  struct Case {
    const char* createdWith;
    const char* openedWith;
  };
  const Case cases[] = {
      {kAes128, kRc4},          {kAes128, kAes256}, {kAes128, kOtherAes128}, {kAes128, ""},
      {kRc4, kAes128},          {kAes256, kAes128}, {"", kAes128},           {"", kRc4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.createdWith) + " opened with " + c.openedWith);
    std::string path = Path("wrong.db");
    std::remove(path.c_str());
    sqlite3* db = OpenDb(path, c.createdWith);
    CreateMarkedTable(db, 3);
    CloseDb(db);
    std::string before = ReadFile(path);

    db = OpenDb(path, c.openedWith);
    EXPECT_EQ(Query(db, "SELECT name FROM sqlite_master"), "error 26");
    CloseDb(db);
    EXPECT_EQ(ReadFile(path), before);
  }
}

TEST_F(SqlCipherVfsTest, KeyThatCannotReachTheFileIsRefused) {
  struct Case {
    std::string name;
    int flags;
    const char* key;
    int rc;
  };
  const Case cases[] = {
      {":memory:", kReadWrite, kAes128, SQLITE_CANTOPEN},
      {"file:" + Path("uri.db") + "?vfs=unix", kReadWrite | SQLITE_OPEN_URI, kAes128, SQLITE_CANTOPEN},
      {Path("badkey.db"), kReadWrite, "des:0011", SQLITE_MISUSE},
      {":memory:", kReadWrite, "", SQLITE_OK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sqlite3* db = nullptr;
    EXPECT_EQ(SqlCipherVfs::Open(c.name.c_str(), c.flags, c.key, &db), c.rc);
    EXPECT_EQ(db != nullptr, c.rc == SQLITE_OK);
    sqlite3_close(db);
  }
  EXPECT_FALSE(FileExists(Path("badkey.db")));
}

TEST_F(SqlCipherVfsTest, MemoryMappingStaysOff) {
  sqlite3* db = OpenDb(Path("mmap.db"), kAes128);
  CreateMarkedTable(db, 3);
  EXPECT_EQ(Query(db, "PRAGMA mmap_size=268435456"), "0");
  EXPECT_EQ(Query(db, "SELECT count(*) FROM t"), "3");
}

// Connections to one file with different keys in one process: each journal
// must follow its own connection's key.
TEST_F(SqlCipherVfsTest, ConnectionsWithDifferentKeysKeepTheirOwnJournalKeys) {
  std::string path = Path("shared.db");
  sqlite3* owner = OpenDb(path, kAes128);
  CreateMarkedTable(owner, 20);
  sqlite3* intruder = OpenDb(path, kRc4);
  Exec(owner, "BEGIN");
  Exec(owner, "UPDATE t SET v = v + 1000");
  EXPECT_EQ(Query(intruder, "SELECT count(*) FROM t"), "error 26");
  Exec(owner, "COMMIT");
  sqlite3* reader = OpenDb(path, kAes128);
  EXPECT_EQ(Query(reader, "SELECT sum(v) FROM t"), std::to_string(20 * 21 / 2 + 20 * 1000));
  EXPECT_EQ(Query(reader, "PRAGMA integrity_check"), "ok");
}

// Two connections open a file that does not exist yet, each drawing its own
// salt; the one that writes first sets the database's salt, and the other
// takes it up at its next read and can write too.
TEST_F(SqlCipherVfsTest, SecondConnectionTakesUpTheSaltOfTheFirstWriter) {
  std::string path = Path("race.db");
  sqlite3* first = OpenDb(path, kAes128);
  sqlite3* second = OpenDb(path, kAes128);
  CreateMarkedTable(first, 10);
  EXPECT_EQ(Query(second, "SELECT count(*) FROM t"), "10");
  Exec(second, "INSERT INTO t VALUES(11, 11, 'second')");
  EXPECT_EQ(Query(first, "SELECT sum(v) FROM t"), std::to_string(11 * 12 / 2));
  CloseDb(first);
  CloseDb(second);
  sqlite3* again = OpenDb(path, kAes128);
  EXPECT_EQ(Query(again, "PRAGMA integrity_check"), "ok");
}

// A writer killed in the middle of a transaction leaves a hot journal. It
// must survive attempts with a wrong key or prefix (which cannot read it)
// and be rolled back by the first connection with the right key.
TEST_F(SqlCipherVfsTest, KilledWriterIsRolledBackAndWrongKeysLeaveTheJournal) {
  struct Case {
    const char* key;
    std::vector<const char*> wrongKeys;
  };
  const Case cases[] = {
      {kAes128, {kRc4, kOtherAes128, ""}},
      {kRc4, {kAes128, ""}},
      {"", {kAes128}},
  };
  const int kRows = 2000;
  const std::string kSum = std::to_string(int64_t(kRows) * (kRows + 1) / 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    std::string path = Path("crash.db");
    std::remove(path.c_str());
    sqlite3* db = OpenDb(path, c.key);
    CreateMarkedTable(db, kRows);
    CloseDb(db);
    std::string committed = ReadFile(path);

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      sqlite3* w = nullptr;
      if (SqlCipherVfs::Open(path.c_str(), kReadWrite, c.key, &w) != SQLITE_OK) _exit(1);
      // A tiny page cache makes SQLite write changed pages into the
      // database before the commit, so the journal is needed to undo them.
      sqlite3_exec(w, "PRAGMA cache_size=5; BEGIN; UPDATE t SET v = v + 1000000, s = 'half-written';",
                   nullptr, nullptr, nullptr);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(FileExists(path + "-journal"));
    ASSERT_NE(ReadFile(path), committed);  // the database was changed mid-transaction

    std::string journal = ReadFile(path + "-journal");
    for (const char* wrong : c.wrongKeys) {
      SCOPED_TRACE(std::string("wrong key ") + wrong);
      sqlite3* w = OpenDb(path, wrong);
      EXPECT_NE(Query(w, "SELECT count(*) FROM t"), std::to_string(kRows));
      CloseDb(w);
      EXPECT_EQ(ReadFile(path + "-journal"), journal);
    }

    db = OpenDb(path, c.key);
    EXPECT_EQ(Query(db, "SELECT sum(v) FROM t"), kSum);
    EXPECT_EQ(Query(db, "SELECT count(*) FROM t WHERE s LIKE 'MARKER%'"), std::to_string(kRows));
    EXPECT_EQ(Query(db, "PRAGMA integrity_check"), "ok");
    CloseDb(db);
    EXPECT_FALSE(FileExists(path + "-journal"));
  }
}

// A writer in WAL mode killed after one commit and in the middle of the
// next: the first connection with the right key recovers the committed
// rows from the enciphered WAL; a wrong key is refused it and leaves it.
TEST_F(SqlCipherVfsTest, KilledWalWriterKeepsItsCommits) {
  for (const char* key : {kAes128, kRc4}) {
    SCOPED_TRACE(key);
    std::string path = Path("walcrash.db");
    std::remove(path.c_str());
    sqlite3* db = OpenDb(path, key);
    EXPECT_EQ(Query(db, "PRAGMA journal_mode=WAL"), "wal");
    CreateMarkedTable(db, 100);
    CloseDb(db);

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      sqlite3* w = nullptr;
      if (SqlCipherVfs::Open(path.c_str(), kReadWrite, key, &w) != SQLITE_OK) _exit(1);
      int rc = sqlite3_exec(w,
                            "PRAGMA wal_autocheckpoint=0; PRAGMA cache_size=5;"
                            "UPDATE t SET v = v + 1000 WHERE id <= 50;"
                            "BEGIN; UPDATE t SET v = v + 1000000, s = 'half-written';",
                            nullptr, nullptr, nullptr);
      _exit(rc == SQLITE_OK ? 0 : 2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string wal = ReadFile(path + "-wal");
    ASSERT_GT(wal.size(), kPage);
    EXPECT_FALSE(Contains(wal, kMarker));
    EXPECT_FALSE(Contains(wal, "half-written"));

    sqlite3* wrong = OpenDb(path, kOtherAes128);
    EXPECT_EQ(Query(wrong, "SELECT count(*) FROM t"), "error 26");
    CloseDb(wrong);
    EXPECT_EQ(ReadFile(path + "-wal"), wal);

    db = OpenDb(path, key);
    EXPECT_EQ(Query(db, "SELECT sum(v) FROM t"), std::to_string(100 * 101 / 2 + 50 * 1000));
    EXPECT_EQ(Query(db, "SELECT count(*) FROM t WHERE s LIKE 'MARKER%'"), "100");
    EXPECT_EQ(Query(db, "PRAGMA integrity_check"), "ok");
    CloseDb(db);
  }
}

}  // namespace
