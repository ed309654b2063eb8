#include "sql/internal/SqlCipherVfs.h"

#include "SqlTestFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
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

}  // namespace
