/*
 * Tests how the database keeps log files: adding, reading, replacing, renaming and deleting them,
 * and refusing what it cannot store. The fixture opens a new database in the folder its base class
 * makes and adds two vehicles, so a test can show that work on one leaves the other alone. The
 * tests write mostly through Store and read back through Stored and Keys, then look at Reports(),
 * the errors the database called back with. Some also go behind the class and open the file with
 * raw SQL.
 */
#include "TarnvikTestFiles.h"
#include "foundation/YFile.h"
#include "tests/support/FileSizeLimit.h"

namespace {

class TarnvikLogFileTest : public TarnvikFileTest {
 protected:
  void SetUp() override {
    TarnvikFileTest::SetUp();
    ASSERT_EQ(db_.Open(Path().c_str(), TARNVIK_OPEN_CREATE), TARNVIK_SUCCESS);
    ASSERT_EQ(db_.AddVehicle(vehicle_, "", 1, "2002", "Log", "", ""), TARNVIK_SUCCESS);
    ASSERT_EQ(db_.AddVehicle(otherVehicle_, "", 1, "2003", "Other", "", ""), TARNVIK_SUCCESS);
  }

  // A refused store returns 0, which is also the first real key, so only the EXPECT shows it.
  uint32_t Store(uint32_t vehicleKey, const std::string& bytes, const char* name = "log") {
    uint32_t key = 0;
    EXPECT_EQ(db_.AddLogFile(key, vehicleKey, name, 1, "", bytes.size(), bytes.data()), TARNVIK_SUCCESS);
    return key;
  }

  // The stored bytes as GetLogFileData hands them out, from the stream's position.
  std::string Stored(uint32_t logKey) {
    std::unique_ptr<YMemoryStream> stream;
    EXPECT_EQ(db_.GetLogFileData(logKey, stream), TARNVIK_SUCCESS);
    if (!stream) return "(no stream)";
    int64_t position = -1;
    EXPECT_EQ(stream->Tell(position), YSTATUS_SUCCESS);
    EXPECT_EQ(position, 0);
    int64_t size = 0;
    stream->GetSize(size);
    std::string bytes(static_cast<size_t>(size), '\0');
    int64_t count = 0;
    stream->Read(&bytes[0], size, count);
    // A short read leaves a short string, so the comparison sees it rather than trailing zeros.
    bytes.resize(static_cast<size_t>(count));
    return bytes;
  }

  std::vector<uint32_t> Keys(uint32_t vehicleKey) {
    YArrayUint32 keys;
    EXPECT_EQ(db_.GetVehicleLogFileList(vehicleKey, keys), TARNVIK_SUCCESS);
    return std::vector<uint32_t>(keys.GetAt(0), keys.GetAt(0) + keys.GetCount());
  }

  // 131 is odd, so each full block of 256 bytes holds every value once, and i / 256 starts each
  // block one higher than the last: bytes[0] is 0, bytes[1] is 131, bytes[256] is 1. Neighbouring
  // blocks therefore differ.
  static std::string EveryByte(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 256) & 0xFF);
    return bytes;
  }

  // Still open when TearDown deletes the folder, because members are destroyed after it; POSIX
  // lets an open file be unlinked.
  TarnvikDatabase db_;
  uint32_t vehicle_ = 0;
  uint32_t otherVehicle_ = 0;
};

TEST_F(TarnvikLogFileTest, BlobAndInfoRoundTripByteExact) {
  const std::string small = EveryByte(256);
  const std::string large = EveryByte(300000);  // spans many database pages
  uint32_t first = 0;
  // The time lies above the signed 64-bit range of SQLite's integers and must still come back
  // unchanged.
  ASSERT_EQ(db_.AddLogFile(first, vehicle_, "Run \xc3\xa5", 0xFFFFFFFFFFFFFFFEull, "comment", small.size(), small.data()),
            TARNVIK_SUCCESS);
  uint32_t second = Store(vehicle_, large);
  EXPECT_EQ(first, 0u);
  EXPECT_EQ(second, 1u);
  EXPECT_EQ(Stored(first), small);
  EXPECT_EQ(Stored(second), large);

  uint32_t vehicleKey = 99;
  YString name;
  YString comment;
  uint64_t time = 0;
  uint64_t size = 0;
  ASSERT_EQ(db_.GetLogFileInfo(first, vehicleKey, name, time, comment, size), TARNVIK_SUCCESS);
  EXPECT_EQ(vehicleKey, vehicle_);
  EXPECT_STREQ(name.c_str(), "Run \xc3\xa5");
  EXPECT_EQ(time, 0xFFFFFFFFFFFFFFFEull);
  EXPECT_STREQ(comment.c_str(), "comment");
  EXPECT_EQ(size, small.size());

  ASSERT_EQ(db_.RenameLogFile(first, "Renamed"), TARNVIK_SUCCESS);
  ASSERT_EQ(db_.GetLogFileInfo(first, vehicleKey, name, time, comment, size), TARNVIK_SUCCESS);
  EXPECT_STREQ(name.c_str(), "Renamed");

  const std::string replaced = EveryByte(1000);
  // The update also moves the log to the other vehicle, which is why only the second log is listed
  // under vehicle_ below.
  ASSERT_EQ(db_.UpdateLogFile(first, otherVehicle_, "Updated", 5, "new", replaced.size(), replaced.data()),
            TARNVIK_SUCCESS);
  EXPECT_EQ(Stored(first), replaced);
  EXPECT_EQ(Stored(second), large);
  ASSERT_EQ(db_.GetLogFileInfo(first, vehicleKey, name, time, comment, size), TARNVIK_SUCCESS);
  EXPECT_EQ(vehicleKey, otherVehicle_);
  EXPECT_EQ(time, 5u);
  EXPECT_EQ(size, replaced.size());

  YArrayUint32 all;
  ASSERT_EQ(db_.GetLogFileList(all), TARNVIK_SUCCESS);
  EXPECT_EQ(all.GetCount(), 2u);
  EXPECT_EQ(Keys(vehicle_), std::vector<uint32_t>{second});
  EXPECT_TRUE(Reports().empty());
}

// Logs of several megabytes are written into the database a piece at a
// time: every byte comes back, on adding and on updating to another size.
TEST_F(TarnvikLogFileTest, ALogOfManyPiecesRoundTripsByteExact) {
  const std::string added = EveryByte(2 * (1 << 20) + 12345);
  const uint32_t key = Store(vehicle_, added);
  EXPECT_EQ(Stored(key), added);
  for (const size_t size : {size_t(1 << 20), size_t(3 * (1 << 20) + 1), size_t(17)}) {
    // EveryByte gives the same start for each size, so bytes left over from the first log would
    // pass unseen; dropping one byte and adding one shifts the content and keeps the length.
    const std::string replaced = EveryByte(size).substr(1) + "x";
    ASSERT_EQ(db_.UpdateLogFile(key, vehicle_, "log", 1, "", replaced.size(), replaced.data()), TARNVIK_SUCCESS);
    EXPECT_EQ(Stored(key), replaced) << size;
  }
  EXPECT_TRUE(Reports().empty());
}

TEST_F(TarnvikLogFileTest, EmptyOrMissingLogReadsAsQueryFailure) {
  uint32_t empty = Store(vehicle_, "");
  struct Case {
    uint32_t key;
    const char* report;
  };
  // An empty log is stored without complaint but cannot be read: its blob comes back as a null
  // pointer. The report is what tells it from a key that does not exist.
  const Case cases[] = {
      {empty, "NULL blob data value pointer returned."},
      {77, "No values returned."},
  };
  for (const Case& c : cases) {
    Reports().clear();
    std::unique_ptr<YMemoryStream> stream(new YMemoryStream);
    EXPECT_EQ(db_.GetLogFileData(c.key, stream), TARNVIK_QUERY_FAILED);
    EXPECT_EQ(stream, nullptr);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_NE(Reports()[0].find(c.report), std::string::npos) << Reports()[0];
  }
  uint32_t vehicleKey = 0;
  YString name;
  YString comment;
  uint64_t time = 0;
  uint64_t size = 0;
  EXPECT_EQ(db_.GetLogFileInfo(77, vehicleKey, name, time, comment, size), TARNVIK_QUERY_FAILED);
}

// A size the blob cannot carry is refused, never cut to its low bits, and
// leaves no row and the key counter where it was.
TEST_F(TarnvikLogFileTest, OversizedOrAbsentDataIsRefused) {
  const char bytes[] = "four";
  uint32_t existing = Store(vehicle_, "kept");
  struct Case {
    uint64_t size;
    const void* data;
  };
  // Cut to 32 bits, the first size would be 4, just the length of the text, and would look like a
  // good store. The second is one more than a signed 32-bit integer holds. The third has a size
  // but no bytes.
  const Case cases[] = {
      {(1ull << 32) + 4, bytes},
      {0x80000000ull, bytes},
      {4, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    uint32_t key = 99;
    EXPECT_EQ(db_.AddLogFile(key, vehicle_, "big", 0, "", c.size, c.data), TARNVIK_WRITE_FAILED);
    EXPECT_EQ(key, 99u);
    EXPECT_EQ(db_.UpdateLogFile(existing, vehicle_, "big", 0, "", c.size, c.data), TARNVIK_WRITE_FAILED);
  }
  // Three cases, each refused on adding and on updating, give six reports.
  EXPECT_EQ(Reports().size(), 2 * sizeof(cases) / sizeof(cases[0]));
  EXPECT_EQ(Stored(existing), "kept");
  EXPECT_EQ(Keys(vehicle_), std::vector<uint32_t>{existing});
  EXPECT_EQ(Store(vehicle_, "next"), existing + 1);
}

// A store that the disk refuses (here a file that may not grow, as a full
// disk refuses it) fails, and the system's reason waits on the thread for
// the message of the save that failed.
TEST_F(TarnvikLogFileTest, AStoreTheDiskRefusesNotesTheSystemsReason) {
  Store(vehicle_, EveryByte(5000), "before");
  const std::string bytes = EveryByte(20000);
  uint32_t key = 0;
  // Drops a reason left by earlier work on this thread, so the one taken below belongs to this
  // store.
  YForgetWriteFailure();
  {
    // Room for the rollback journal, not for the log's new pages.
    ScopedFileSizeLimit limit(ReadFile(Path()).size() + 4096);
    // The 20000 bytes cannot fit in the 4096 by which the file may still grow. The limit ends with
    // the block.
    EXPECT_EQ(db_.AddLogFile(key, vehicle_, "lost", 1, "", bytes.size(), bytes.data()), TARNVIK_WRITE_FAILED);
  }
  EXPECT_STREQ(YTakeWriteFailure().c_str(), "File too large");
  EXPECT_EQ(Keys(vehicle_).size(), 1u);
}

TEST_F(TarnvikLogFileTest, UpdatingAGoneLogReportsFailure) {
  uint32_t key = Store(vehicle_, "data");
  ASSERT_EQ(db_.DeleteLogFile(key), TARNVIK_SUCCESS);
  // An update that finds no row counts as a failure, so the caller learns that nothing was saved.
  EXPECT_EQ(db_.UpdateLogFile(key, vehicle_, "again", 0, "", 4, "data"), TARNVIK_WRITE_FAILED);
  EXPECT_EQ(Reports().size(), 1u);
  YArrayUint32 all;
  ASSERT_EQ(db_.GetLogFileList(all), TARNVIK_SUCCESS);
  EXPECT_EQ(all.GetCount(), 0u);
}

TEST_F(TarnvikLogFileTest, DeletingAVehicleWithLogsTakesOnlyItsOwn) {
  // The other vehicle's log gets the key between the two, so a delete over a range of keys would
  // take it too.
  uint32_t mine1 = Store(vehicle_, "a");
  uint32_t theirs = Store(otherVehicle_, "b");
  uint32_t mine2 = Store(vehicle_, "c");
  EXPECT_EQ(Keys(vehicle_), (std::vector<uint32_t>{mine1, mine2}));
  ASSERT_EQ(db_.DeleteVehicle(vehicle_, true), TARNVIK_SUCCESS);
  EXPECT_EQ(db_.CheckVehicleKey(otherVehicle_), TARNVIK_SUCCESS);
  EXPECT_EQ(Keys(vehicle_), std::vector<uint32_t>{});
  EXPECT_EQ(Stored(theirs), "b");
  EXPECT_EQ(ScalarOf(Path(), "SELECT group_concat(LOGFILE_KEY) FROM LOG_FILE_DATA;"), std::to_string(theirs));

  // Without the flag the logs stay behind.
  ASSERT_EQ(db_.DeleteVehicle(otherVehicle_, false), TARNVIK_SUCCESS);
  EXPECT_EQ(Stored(theirs), "b");
}

// When a log cannot be removed, nothing is: the vehicle, its logs and no
// open transaction remain.
TEST_F(TarnvikLogFileTest, DeletingAVehicleIsAllOrNothing) {
  uint32_t mine1 = Store(vehicle_, "a");
  uint32_t mine2 = Store(vehicle_, "c");
  {
    // The block closes this connection before db_ writes to the file again.
    SqlDatabase raw;
    OpenRaw(raw, Path());
    // The trigger stops only the delete of the second log's data, so anything removed before it
    // has to be put back.
    raw.ExecuteUpdate(("CREATE TRIGGER keep BEFORE DELETE ON LOG_FILE_DATA WHEN old.LOGFILE_KEY = " +
                       std::to_string(mine2) + " BEGIN SELECT RAISE(ABORT, 'kept'); END;")
                          .c_str());
  }
  EXPECT_EQ(db_.DeleteVehicle(vehicle_, true), TARNVIK_WRITE_FAILED);
  EXPECT_EQ(Reports().size(), 1u);
  EXPECT_EQ(db_.CheckVehicleKey(vehicle_), TARNVIK_SUCCESS);
  EXPECT_EQ(Keys(vehicle_), (std::vector<uint32_t>{mine1, mine2}));
  EXPECT_EQ(Stored(mine1), "a");
  EXPECT_EQ(Stored(mine2), "c");
  EXPECT_EQ(db_.DeleteVehicleLogFiles(vehicle_, true), TARNVIK_WRITE_FAILED);
  EXPECT_EQ(Keys(vehicle_), (std::vector<uint32_t>{mine1, mine2}));
  // A new immediate transaction can begin: the failed ones were closed.
  uint32_t key = 0;
  EXPECT_EQ(db_.AddVehicle(key, "", 1, "2020", "After", "", ""), TARNVIK_SUCCESS);
}

}  // namespace
