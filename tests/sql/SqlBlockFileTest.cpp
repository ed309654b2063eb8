#include "sql/internal/SqlBlockFile.h"

#include "SqlTestFiles.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

const uint8_t kKey[16] = {0x42, 1, 2, 3};
constexpr int kStored = SqlBlockFile::kBlockSize + int(SqlPageCipher::kTrailerSize);

size_t FirstDifference(const std::string& a, const std::string& b) {
  if (a == b) return std::string::npos;
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return i;
}

// A block file over a real file of the platform's VFS, with a fixed key so
// that it can be opened again.
class SqlBlockFileTest : public SqlFileTest {
 protected:
  void SetUp() override {
    SqlFileTest::SetUp();
    vfs_ = sqlite3_vfs_find(nullptr);
    path_ = Path("blocks");
  }
  void TearDown() override {
    Close();
    SqlFileTest::TearDown();
  }

  SqlBlockFile& Open(bool blocksMayBeTorn = false) {
    Close();
    storage_.assign(size_t(vfs_->szOsFile), 0);
    real_ = reinterpret_cast<sqlite3_file*>(storage_.data());
    int flags = SQLITE_OPEN_TEMP_JOURNAL | SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    EXPECT_EQ(vfs_->xOpen(vfs_, path_.c_str(), real_, flags, nullptr), SQLITE_OK);
    std::unique_ptr<SqlPageCipher> cipher(new SqlPageCipher(kKey, sizeof kKey));
    file_.reset(new SqlBlockFile(real_, std::move(cipher), blocksMayBeTorn));
    return *file_;
  }
  void Close() {
    file_.reset();
    if (real_ && real_->pMethods) real_->pMethods->xClose(real_);
    real_ = nullptr;
  }

  std::string ReadAll(SqlBlockFile& file) {
    sqlite3_int64 size = -1;
    EXPECT_EQ(file.FileSize(&size), SQLITE_OK);
    std::string bytes(size_t(size), '\0');
    if (size) {
      EXPECT_EQ(file.Read(&bytes[0], int(size), 0), SQLITE_OK);
    }
    return bytes;
  }
  // Flips one stored byte behind the block file's back.
  void FlipStored(sqlite3_int64 at) {
    uint8_t b = 0;
    ASSERT_EQ(real_->pMethods->xRead(real_, &b, 1, at), SQLITE_OK);
    b ^= 0x10;
    ASSERT_EQ(real_->pMethods->xWrite(real_, &b, 1, at), SQLITE_OK);
  }

  sqlite3_vfs* vfs_ = nullptr;
  std::string path_;
  std::vector<char> storage_;
  sqlite3_file* real_ = nullptr;
  std::unique_ptr<SqlBlockFile> file_;
};

// Writes, reads and truncations of every size and place, as SQLite's
// journals, WAL frames and sorter files make them, checked against a plain
// copy; then read again after reopening.
TEST_F(SqlBlockFileTest, BehavesLikeAPlainFile) {
  SqlBlockFile& file = Open();
  std::string model;
  std::mt19937 random(7);
  auto pick = [&](int n) { return int(random() % unsigned(n)); };
  for (int step = 0; step < 400; ++step) {
    SCOPED_TRACE(step);
    int kind = pick(10);
    if (kind < 6) {
      const int sizes[] = {1, 4, 24, 28, 100, 4096, 4100, 9000};
      int amount = sizes[pick(8)];
      sqlite3_int64 offset = pick(3) == 0 ? sqlite3_int64(model.size()) + pick(5000) : pick(int(model.size()) + 1);
      std::string data(size_t(amount), '\0');
      for (char& c : data) c = char(pick(256));
      ASSERT_EQ(file.Write(data.data(), amount, offset), SQLITE_OK);
      if (model.size() < size_t(offset + amount)) model.resize(size_t(offset + amount), '\0');
      model.replace(size_t(offset), size_t(amount), data);
    } else if (kind < 9) {
      int amount = 1 + pick(9000);
      sqlite3_int64 offset = pick(int(model.size()) + 100);
      std::string back(size_t(amount), 'x');
      int rc = file.Read(&back[0], amount, offset);
      std::string expected = size_t(offset) < model.size() ? model.substr(size_t(offset), size_t(amount)) : "";
      EXPECT_EQ(rc, expected.size() == size_t(amount) ? SQLITE_OK : SQLITE_IOERR_SHORT_READ);
      expected.resize(size_t(amount), '\0');  // past the end: zeros
      ASSERT_EQ(FirstDifference(back, expected), std::string::npos) << offset << "+" << amount << " of " << model.size();
    } else {
      sqlite3_int64 size = pick(int(model.size()) + 1);
      ASSERT_EQ(file.Truncate(size), SQLITE_OK);
      model.resize(size_t(size));
    }
    sqlite3_int64 size = -1;
    ASSERT_EQ(file.FileSize(&size), SQLITE_OK);
    ASSERT_EQ(size, sqlite3_int64(model.size()));
  }
  EXPECT_EQ(FirstDifference(ReadAll(file), model), std::string::npos);
  EXPECT_EQ(FirstDifference(ReadAll(Open()), model), std::string::npos);
}

// Writing the same bytes to the same place twice stores unrelated bytes.
TEST_F(SqlBlockFileTest, RewritesNeverRepeatTheKeyStream) {
  SqlBlockFile& file = Open();
  const std::string text(6000, 'A');
  ASSERT_EQ(file.Write(text.data(), int(text.size()), 0), SQLITE_OK);
  std::string first = ReadFile(path_);
  ASSERT_EQ(file.Write(text.data(), int(text.size()), 0), SQLITE_OK);
  std::string second = ReadFile(path_);
  ASSERT_EQ(first.size(), second.size());
  size_t equal = 0;
  for (size_t i = 0; i < first.size(); ++i) equal += first[i] == second[i];
  EXPECT_LT(equal, first.size() / 50);
  EXPECT_FALSE(Contains(first, "AAAAAAAA"));
}

// A changed stored byte (data, IV or tag) fails the read of its block,
// except in a journal, where the block reads as zeros and SQLite's own
// checksums end the playback there.
TEST_F(SqlBlockFileTest, ChangedBlockFailsOrReadsAsZerosInAJournal) {
  const std::string text(3 * SqlBlockFile::kBlockSize, 'B');
  const sqlite3_int64 places[] = {0, kStored - 28, kStored - 1, kStored + 5, 2 * kStored + 4000};
  for (bool journal : {false, true}) {
    for (sqlite3_int64 at : places) {
      SCOPED_TRACE(std::to_string(journal) + " at " + std::to_string(at));
      std::remove(path_.c_str());
      SqlBlockFile& file = Open(journal);
      ASSERT_EQ(file.Write(text.data(), int(text.size()), 0), SQLITE_OK);
      FlipStored(at);
      const int block = int(at / kStored);
      std::string back(text.size(), 'x');
      if (journal) {
        EXPECT_EQ(file.Read(&back[0], int(back.size()), 0), SQLITE_OK);
        std::string expected = text;
        expected.replace(size_t(block) * SqlBlockFile::kBlockSize, SqlBlockFile::kBlockSize,
                         SqlBlockFile::kBlockSize, '\0');
        EXPECT_EQ(back, expected);
      } else {
        EXPECT_EQ(file.Read(&back[0], int(back.size()), 0), SQLITE_IOERR_DATA);
        EXPECT_EQ(back, std::string(back.size(), '\0'));
        // A partial write into the block must not reseal what it cannot read.
        EXPECT_EQ(file.Write("x", 1, sqlite3_int64(block) * SqlBlockFile::kBlockSize + 1), SQLITE_IOERR_DATA);
      }
      // The other blocks still read.
      int other = (block + 1) % 3;
      EXPECT_EQ(file.Read(&back[0], 10, sqlite3_int64(other) * SqlBlockFile::kBlockSize), SQLITE_OK);
      EXPECT_EQ(back.substr(0, 10), "BBBBBBBBBB");
    }
  }
}

// An append cut short leaves a fragment too small for any data: it holds
// nothing, and the next write takes its place.
TEST_F(SqlBlockFileTest, FragmentOfAnAppendIsIgnored) {
  SqlBlockFile& file = Open();
  const std::string text(SqlBlockFile::kBlockSize, 'C');
  ASSERT_EQ(file.Write(text.data(), int(text.size()), 0), SQLITE_OK);
  ASSERT_EQ(real_->pMethods->xWrite(real_, "torn", 4, kStored), SQLITE_OK);
  sqlite3_int64 size = -1;
  ASSERT_EQ(file.FileSize(&size), SQLITE_OK);
  EXPECT_EQ(size, SqlBlockFile::kBlockSize);
  ASSERT_EQ(file.Write("DD", 2, size), SQLITE_OK);
  EXPECT_EQ(ReadAll(file), text + "DD");
}

}  // namespace
