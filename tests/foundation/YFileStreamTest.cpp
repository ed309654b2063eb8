// The file stream's own rules: the creation and access matrix of Open, the
// C library modes, failed writes and flushes, Attach, and the file functions.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "StreamTestSupport.h"
#include "foundation/YFile.h"
#include "foundation/YString.h"

using namespace streamtest;

namespace {

// These one-letter names stand for access bits, so that a table row can combine them with |, as in
// R | W | A.
constexpr uint32_t R = YSTREAM_ACCESS_READ;
constexpr uint32_t W = YSTREAM_ACCESS_WRITE;
constexpr uint32_t A = YSTREAM_ACCESS_APPEND;
constexpr uint32_t T = YSTREAM_ACCESS_TEXT;

// A row gives the status and the file's content separately, because a refused Open must also leave
// the disk as it found it: no file made, no content lost.
struct OpenCase {
  const char* what;
  bool exists;  // the file holds "old" beforehand
  uint32_t access;
  uint32_t creation;
  YStatus status;
  const char* after;  // the file's content afterwards; null: no file
};

// Some rows break two rules at once and so fix the order of the checks. Creation 3 with write
// access gives YSTATUS_CREATION_NOT_ALLOWED, but with read access alone it gives
// YSTATUS_ACCESS_NOT_ALLOWED, so the access check comes first. It also comes before the disk is
// touched: "always, read only, missing" must leave no file behind.
TEST(YFileStreamOpen, CreationAndAccessMatrix) {
  const OpenCase cases[] = {
      {"new on existing", true, W, YSTREAM_CREATE_NEW, YSTATUS_FILE_EXISTS, "old"},
      {"new on missing", false, W, YSTREAM_CREATE_NEW, YSTATUS_SUCCESS, ""},
      {"always on existing", true, R | W, YSTREAM_CREATE_ALWAYS, YSTATUS_SUCCESS, ""},
      {"always on missing", false, W, YSTREAM_CREATE_ALWAYS, YSTATUS_SUCCESS, ""},
      {"always, read only", true, R, YSTREAM_CREATE_ALWAYS, YSTATUS_ACCESS_NOT_ALLOWED, "old"},
      {"always, read only, missing", false, R, YSTREAM_CREATE_ALWAYS, YSTATUS_ACCESS_NOT_ALLOWED,
       nullptr},
      {"existing on missing", false, R, YSTREAM_OPEN_EXISTING, YSTATUS_FILE_NOT_FOUND, nullptr},
      {"existing on existing", true, R, YSTREAM_OPEN_EXISTING, YSTATUS_SUCCESS, "old"},
      {"existing, write", true, W, YSTREAM_OPEN_EXISTING, YSTATUS_SUCCESS, "old"},
      {"open always on existing", true, W, YSTREAM_OPEN_ALWAYS, YSTATUS_SUCCESS, "old"},
      {"open always on missing", false, W, YSTREAM_OPEN_ALWAYS, YSTATUS_SUCCESS, ""},
      {"open always, read only", true, R, YSTREAM_OPEN_ALWAYS, YSTATUS_ACCESS_NOT_ALLOWED, "old"},
      {"truncate existing", true, W, YSTREAM_TRUNCATE_EXISTING, YSTATUS_SUCCESS, ""},
      {"truncate missing", false, W, YSTREAM_TRUNCATE_EXISTING, YSTATUS_FILE_NOT_FOUND, nullptr},
      {"truncate, read only", true, R, YSTREAM_TRUNCATE_EXISTING, YSTATUS_ACCESS_NOT_ALLOWED,
       "old"},
      {"two kinds at once", true, W, 3, YSTATUS_CREATION_NOT_ALLOWED, "old"},
      {"two kinds, read only", true, R, 3, YSTATUS_ACCESS_NOT_ALLOWED, "old"},
      {"no kind", true, W, 0, YSTATUS_CREATION_NOT_ALLOWED, "old"},
      {"unknown kind", true, W, 32, YSTATUS_CREATION_NOT_ALLOWED, "old"},
      {"text bit alone", true, T, YSTREAM_OPEN_EXISTING, YSTATUS_ACCESS_NOT_ALLOWED, "old"},
      {"no access", true, 0, YSTREAM_OPEN_EXISTING, YSTATUS_ACCESS_NOT_ALLOWED, "old"},
      {"no access, creating", false, 0, YSTREAM_CREATE_ALWAYS, YSTATUS_ACCESS_NOT_ALLOWED,
       nullptr},
      {"text read", true, R | T, YSTREAM_OPEN_EXISTING, YSTATUS_SUCCESS, "old"},
      {"append, existing", true, A, YSTREAM_OPEN_EXISTING, YSTATUS_SUCCESS, "old"},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each row keeps a file made by one row from deciding the result of the next,
    // which may need the path to be missing.
    ScratchDir dir;
    const std::string path = dir.Path("f.txt");
    if (c.exists) WriteFile(path, "old");
    YFileStream stream;
    EXPECT_EQ(stream.Open(path.c_str(), c.access, c.creation), c.status);
    // Close doubles as a probe of the stream's state: YSTATUS_NOT_OPEN after a refused Open shows
    // that the stream did not stay half open.
    EXPECT_EQ(stream.Close(), c.status == YSTATUS_SUCCESS ? YSTATUS_SUCCESS : YSTATUS_NOT_OPEN);
    EXPECT_EQ(YFileExists(path.c_str()), c.after != nullptr);
    // A null here means that no file is expected, and std::string cannot be compared with a null
    // pointer.
    if (c.after != nullptr) {
      EXPECT_EQ(ReadFile(path), c.after);
    }
  }
}

// One stream serves every call, which works only while a failed Open leaves it closed. If one
// stayed open, the next call would give YSTATUS_ALREADY_OPEN instead of the expected status.
TEST(YFileStreamOpen, FailuresOfTheFileSystem) {
  ScratchDir dir;
  const std::string inMissingFolder = dir.Path("missing/f.bin");
  YFileStream stream;
  EXPECT_EQ(stream.Open(inMissingFolder.c_str(), W, YSTREAM_CREATE_ALWAYS), YSTATUS_CREATE_FAILED);
  EXPECT_EQ(stream.Open(inMissingFolder.c_str(), W, YSTREAM_OPEN_ALWAYS), YSTATUS_CREATE_FAILED);
  // The path is the same as above, but this kind never creates, so the missing folder shows up as
  // a missing file and not as a failed creation.
  EXPECT_EQ(stream.Open(inMissingFolder.c_str(), R, YSTREAM_OPEN_EXISTING), YSTATUS_FILE_NOT_FOUND);
  EXPECT_EQ(stream.Open(nullptr, R, YSTREAM_OPEN_EXISTING), YSTATUS_INVALID_ARGUMENT);
  // Writing to a folder is refused when opening.
  EXPECT_EQ(stream.Open(dir.Path().c_str(), W, YSTREAM_OPEN_EXISTING), YSTATUS_OPEN_FAILED);
  // The folder itself exists, so YSTREAM_OPEN_ALWAYS takes the opening path here and reports
  // YSTATUS_OPEN_FAILED, where the missing folder above gave YSTATUS_CREATE_FAILED.
  EXPECT_EQ(stream.Open(dir.Path().c_str(), W, YSTREAM_OPEN_ALWAYS), YSTATUS_OPEN_FAILED);
}

TEST(YFileStreamOpen, UnreadableFileIsNeitherOpenedNorTruncated) {
  if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
  ScratchDir dir;
  YFileStream stream;
  const std::string locked = dir.Path("locked.bin");
  WriteFile(locked, "secret");
  // Mode 0 takes away reading and writing but leaves the name in its folder. The statuses below
  // must therefore speak of a failed opening, not of a missing file.
  ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
  EXPECT_EQ(stream.Open(locked.c_str(), R, YSTREAM_OPEN_EXISTING), YSTATUS_OPEN_FAILED);
  // A truncation that the system refuses is reported as a failed creation, although the file
  // exists.
  EXPECT_EQ(stream.Open(locked.c_str(), W, YSTREAM_TRUNCATE_EXISTING), YSTATUS_CREATE_FAILED);
  // The owner needs the read permission back before ReadFile can show that the content survived
  // both attempts.
  ASSERT_EQ(::chmod(locked.c_str(), 0600), 0);
  EXPECT_EQ(ReadFile(locked), "secret");
}

// The position is moved to 0 before writing "de" to a file holding "abc". Append mode still puts
// the bytes at the end, giving "abcde"; a plain read and write stream would overwrite the start
// and give "dec".
TEST(YFileStreamOpen, AppendWritesAtTheEndWhereverThePositionIs) {
  ScratchDir dir;
  const std::string path = dir.Path("log.txt");
  WriteFile(path, "abc");
  YFileStream stream;
  ASSERT_EQ(stream.Open(path.c_str(), R | W | A, YSTREAM_OPEN_EXISTING), YSTATUS_SUCCESS);
  ASSERT_EQ(stream.Seek(0, YSTREAM_SEEK_START), YSTATUS_SUCCESS);
  ASSERT_EQ(WriteAll(stream, "de"), YSTATUS_SUCCESS);
  ASSERT_EQ(stream.Close(), YSTATUS_SUCCESS);
  EXPECT_EQ(ReadFile(path), "abcde");
}

struct ModeCase {
  uint32_t access;
  YStatus status;
  const char* mode;
};

// Append outranks write, and write outranks read. Write alone gives "r+b" because the C library's
// "w" modes would empty an existing file, which YSTREAM_OPEN_EXISTING must not do. The text bit
// only swaps the b for a t and is no access by itself.
TEST(YFileStreamOpen, MakeModeFollowsAppendThenWriteThenRead) {
  const ModeCase cases[] = {
      {R, YSTATUS_SUCCESS, "rb"},
      {W, YSTATUS_SUCCESS, "r+b"},
      {R | W, YSTATUS_SUCCESS, "r+b"},
      {A, YSTATUS_SUCCESS, "a+b"},
      {R | W | A, YSTATUS_SUCCESS, "a+b"},
      {R | T, YSTATUS_SUCCESS, "rt"},
      {W | T, YSTATUS_SUCCESS, "r+t"},
      {T, YSTATUS_ACCESS_NOT_ALLOWED, ""},
      {0, YSTATUS_ACCESS_NOT_ALLOWED, ""},
  };
  for (const ModeCase& c : cases) {
    // Four characters hold the longest mode, such as "r+b", and its terminator. The buffer starts
    // empty, so a refused access must not leave part of a mode in it.
    char mode[4] = "";
    EXPECT_EQ(YFileStream::MakeMode(mode, c.access), c.status) << c.access;
    EXPECT_STREQ(mode, c.mode) << c.access;
  }
}

class YFileStreamTest : public testing::Test {
 protected:
  // YSTREAM_CREATE_ALWAYS gives the test an empty file, and R | W lets it read back what it wrote
  // through the same stream.
  YStatus OpenNew(YFileStream& stream, const char* name = "f.bin") {
    return stream.Open(dir_.Path(name).c_str(), R | W, YSTREAM_CREATE_ALWAYS);
  }
  ScratchDir dir_;
};

// A transfer of zero bytes is a failure, not an empty success. The count still gets set: it starts
// at -1 and must come back as 0.
TEST_F(YFileStreamTest, TransfersOfNothingReportFailure) {
  YFileStream stream;
  ASSERT_EQ(OpenNew(stream), YSTATUS_SUCCESS);
  char byte = 'x';
  int64_t count = -1;
  EXPECT_EQ(stream.Write(&byte, 0, count), YSTATUS_WRITE_FAILED);
  EXPECT_EQ(count, 0);
  ASSERT_EQ(stream.Write(&byte, 1, count), YSTATUS_SUCCESS);
  // The C library asks for a positioning call between writing and reading on one stream. Going
  // back to 0 also puts a byte ahead of the position, so the failed read below is due to the zero
  // length and not to the end of the file.
  ASSERT_EQ(stream.Seek(0, YSTREAM_SEEK_START), YSTATUS_SUCCESS);
  EXPECT_EQ(stream.Read(&byte, 0, count), YSTATUS_READ_FAILED);
}

// /dev/full is a Linux device that opens normally but fails each write with "no space left", so a
// full disk can be tested without filling one.
TEST_F(YFileStreamTest, WritesThatCannotReachTheDiskAreReported) {
  YFileStream stream;
  ASSERT_EQ(stream.Open("/dev/full", W, YSTREAM_OPEN_EXISTING), YSTATUS_SUCCESS);
  int64_t count = 0;
  // Small writes wait in the buffer; the flush and the close must fail.
  ASSERT_EQ(stream.Write("abc", 3, count), YSTATUS_SUCCESS);
  EXPECT_EQ(stream.Flush(), YSTATUS_FLUSH_FAILED);
  // This puts new bytes into the buffer after the failed flush, so that Close has something of its
  // own to fail on.
  ASSERT_EQ(stream.Write("abc", 3, count), YSTATUS_SUCCESS);
  EXPECT_EQ(stream.Close(), YSTATUS_FLUSH_FAILED);

  // Opening again succeeds only because the failed Close still released the file; otherwise this
  // would give YSTATUS_ALREADY_OPEN.
  ASSERT_EQ(stream.Open("/dev/full", W, YSTREAM_OPEN_EXISTING), YSTATUS_SUCCESS);
  // At 1 MiB the data is far larger than the usual C library buffer, so the device is reached
  // during Write itself and the error cannot wait for a flush.
  const std::string big(1 << 20, 'x');
  EXPECT_EQ(stream.Write(big.data(), static_cast<int64_t>(big.size()), count),
            YSTATUS_WRITE_FAILED);
  EXPECT_LT(count, static_cast<int64_t>(big.size()));
}

TEST_F(YFileStreamTest, ReadOnlyStreamsRefuseWritesAndSizeChanges) {
  const std::string path = dir_.Path("ro.bin");
  WriteFile(path, "fixed");
  YFileStream stream;
  ASSERT_EQ(stream.Open(path.c_str(), R, YSTREAM_OPEN_EXISTING), YSTATUS_SUCCESS);
  int64_t count = 0;
  EXPECT_EQ(stream.Write("x", 1, count), YSTATUS_WRITE_FAILED);
  EXPECT_EQ(stream.SetSize(1), YSTATUS_SET_SIZE_FAILED);
  // Neither refusal may move the position or block later reads: the whole content still comes back
  // from the start.
  EXPECT_EQ(ReadRest(stream), "fixed");
}

TEST_F(YFileStreamTest, ShrinkingKeepsBufferedBytesFromComingBack) {
  YFileStream stream;
  ASSERT_EQ(OpenNew(stream), YSTATUS_SUCCESS);
  ASSERT_EQ(WriteAll(stream, std::string(100, 'b')), YSTATUS_SUCCESS);
  // The 100 bytes may still wait in the buffer when the size becomes 10. If they were written out
  // after the cut, Close would make the file 100 bytes long again.
  ASSERT_EQ(stream.SetSize(10), YSTATUS_SUCCESS);
  ASSERT_EQ(stream.Close(), YSTATUS_SUCCESS);
  EXPECT_EQ(ReadFile(dir_.Path("f.bin")), std::string(10, 'b'));
}

TEST_F(YFileStreamTest, DataReachesTheFileOnFlushAndClose) {
  YFileStream stream;
  ASSERT_EQ(OpenNew(stream), YSTATUS_SUCCESS);
  ASSERT_EQ(WriteAll(stream, "first"), YSTATUS_SUCCESS);
  ASSERT_EQ(stream.Flush(), YSTATUS_SUCCESS);
  // The file is read by its path while the stream is still open, so the bytes must already have
  // left the stream's buffer.
  EXPECT_EQ(ReadFile(dir_.Path("f.bin")), "first");
  ASSERT_EQ(WriteAll(stream, " second"), YSTATUS_SUCCESS);
  ASSERT_EQ(stream.Close(), YSTATUS_SUCCESS);
  EXPECT_EQ(ReadFile(dir_.Path("f.bin")), "first second");
}

// After Attach the stream owns the FILE, so the test must not call fclose on it. The refused null
// leaves the stream free for the real file, and the two refusals that follow leave that file
// attached and readable. ReadLine keeps the newline at the end of the line.
TEST_F(YFileStreamTest, AttachTakesOverAnOpenFile) {
  const std::string path = dir_.Path("attached.txt");
  WriteFile(path, "line one\nline two");
  YFileStream stream;
  EXPECT_EQ(stream.Attach(nullptr), YSTATUS_INVALID_ARGUMENT);
  FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(stream.Attach(file), YSTATUS_SUCCESS);
  EXPECT_EQ(stream.Attach(file), YSTATUS_ALREADY_OPEN);
  EXPECT_EQ(stream.Open(path.c_str(), R, YSTREAM_OPEN_EXISTING), YSTATUS_ALREADY_OPEN);
  YString line;
  ASSERT_EQ(stream.ReadLine(line), YSTATUS_SUCCESS);
  EXPECT_STREQ(line.c_str(), "line one\n");
  // The destructor closes the attached file (the leak checker would see it).
}

TEST_F(YFileStreamTest, FileExistsCountsOnlyNoSuchFileAsMissing) {
  const std::string present = dir_.Path("present");
  WriteFile(present, "x");
  EXPECT_TRUE(YFileExists(present.c_str()));
  EXPECT_TRUE(YFileExists(dir_.Path().c_str()));
  EXPECT_FALSE(YFileExists(dir_.Path("absent").c_str()));
  // A missing parent folder gives the same system error as a missing file, so this path counts as
  // missing too.
  EXPECT_FALSE(YFileExists(dir_.Path("absent/below").c_str()));
  // A path through a plain file fails with another reason: it counts as there.
  EXPECT_TRUE(YFileExists((present + "/below").c_str()));
  EXPECT_FALSE(YFileExists(nullptr));
}

// An existing file is emptied, not kept, so a caller must not use YFileCreate to test whether a
// path can be written. Missing parent folders are not made.
TEST_F(YFileStreamTest, FileCreateMakesOrEmptiesAFile) {
  const std::string path = dir_.Path("made");
  EXPECT_TRUE(YFileCreate(path.c_str()));
  EXPECT_EQ(ReadFile(path), "");
  WriteFile(path, "content");
  EXPECT_TRUE(YFileCreate(path.c_str()));
  EXPECT_EQ(ReadFile(path), "");
  EXPECT_FALSE(YFileCreate(dir_.Path("absent/made").c_str()));
  EXPECT_FALSE(YFileCreate(nullptr));
}

// The reason names the system's cause, so that an error box can say why a
// file cannot be used; a file that passes every check gives no reason.
TEST_F(YFileStreamTest, FileProblemGivesTheSystemsReason) {
  const std::string present = dir_.Path("present");
  WriteFile(present, "x");
  struct Case {
    std::string path;
    bool write;
    const char* reason;  // strerror's text; empty: none
  };
  // The order of the first two "absent" rows matters. Asking about writing gives no reason, since
  // the file could be created; the next row still finds the path missing, so the check must not
  // leave a file behind.
  const Case cases[] = {
      {present, false, ""},
      {present, true, ""},
      {dir_.Path("absent"), true, ""},
      {dir_.Path("absent"), false, "No such file or directory"},
      {dir_.Path("absent/below"), true, "No such file or directory"},
      {dir_.Path(), true, "Is a directory"},
      {present + "/below", true, "Not a directory"},
      {"", false, "No such file or directory"},
      // The kernel's own folder refuses new files to everyone.
      {"/sys/yfile-probe", true, "Permission denied"},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(YFileProblem(c.path.c_str(), c.write).c_str(), c.reason) << c.path << " write " << c.write;
  // Permission bits do not bind the superuser.
  if (geteuid() != 0) {
    // Mode 0444 allows reading only, so the same file gives a reason for writing and none for
    // reading.
    ASSERT_EQ(0, chmod(present.c_str(), 0444));
    EXPECT_STREQ(YFileProblem(present.c_str(), true).c_str(), "Permission denied");
    EXPECT_STREQ(YFileProblem(present.c_str(), false).c_str(), "");
  }
}

}  // namespace
