/*
 * Checks reading and saving of whole files that may be encoded or plain. The reading side picks
 * the stream by the file's first bytes: an encoded stream, the plain stream itself, or none with a
 * status, and the tests follow who owns the inner stream in each case. The saving side must
 * replace a file completely or leave it untouched, so after a save the tests look at the folder's
 * entries as well as the contents. Failures are provoked with a lowered file size limit, which
 * applies to the whole process and is lifted again before the results are read.
 */
#include "foundation/YEncodedFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EncodedImage.h"
#include "StreamTestSupport.h"
#include "foundation/YEncodedStream.h"
#include "foundation/YFileStream.h"

namespace {

using streamtest::ReadFile;
using streamtest::ReadRest;
using streamtest::ScratchDir;
using streamtest::WriteFile;

// A xorshift generator with a fixed seed gives the same bytes on each run, and they hardly
// compress, so encoded files stay about as large as the data. The seed must not be zero, since
// zero would yield only zeros.
std::string Noise(size_t size) {
  std::string bytes(size, '\0');
  uint32_t state = 2463534242u;
  for (char& c : bytes) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    c = char(state);
  }
  return bytes;
}

// The directory is listed in no particular order; the tests that use this expect a single name, so
// the order does not matter to them.
std::vector<std::string> Entries(const ScratchDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) names.push_back(entry.path().filename());
  return names;
}

TEST(YOpenDecodedFile, EncodedAndPlainFiles) {
  ScratchDir dir;
  encodedtest::Image v3;
  v3.version = 3;
  const struct {
    const char* name;
    std::string bytes;  // file contents; null-named cases have no file
    bool exists;
    int32_t type;       // 0: no stream
    YStatus status;
    std::string content;
  } cases[] = {
      {"encoded", encodedtest::WriteImage("encoded text", YCODEC_DEFAULT), true, YSTREAM_TYPE_ENCODED, YSTATUS_SUCCESS,
       "encoded text"},
      {"plain", std::string(300, 'p'), true, YSTREAM_TYPE_FILE, YSTATUS_SUCCESS, std::string(300, 'p')},
      {"short", "abc", true, YSTREAM_TYPE_FILE, YSTATUS_SUCCESS, "abc"},
      {"empty", "", true, YSTREAM_TYPE_FILE, YSTATUS_SUCCESS, ""},
      {"version 3", v3.Build(), true, 0, YSTATUS_UNSUPPORTED_VERSION, ""},
      {"missing", "", false, 0, YSTATUS_FILE_NOT_FOUND, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.Path(c.name);
    if (c.exists) WriteFile(path, c.bytes);
    YStatus status = -1;
    std::unique_ptr<YStream> stream(YOpenDecodedFile(path.c_str(), &status));
    EXPECT_EQ(c.status, status);
    if (!c.type) {
      EXPECT_EQ(nullptr, stream);
      continue;
    }
    ASSERT_NE(nullptr, stream);
    EXPECT_EQ(c.type, stream->GetType());
    // The whole file has to come back, including the bytes already looked at while searching for a
    // header tag. The three-byte "short" case shows that a file smaller than a header still counts
    // as plain.
    EXPECT_EQ(c.content, ReadRest(*stream));
  }
}

// A memory stream that records its own deletion.
class WatchedStream : public YMemoryStream {
 public:
  // The flag is written by the destructor, so it must outlive the stream.
  explicit WatchedStream(bool* deleted) : deleted_(deleted) {}
  ~WatchedStream() override { *deleted_ = true; }

 private:
  bool* deleted_;
};

TEST(YWrapDecodedStream, EncodedPlainAndUnsupported) {
  encodedtest::Image v3;
  v3.version = 3;
  // With handOver the callee takes the inner stream and deletes it when it returns null; without
  // it the caller still owns the stream. Plain data is no failure: the inner stream itself comes
  // back, although the status is YSTATUS_BAD_HEADER_TAG, so callers must test the pointer and not
  // the status.
  const struct {
    const char* name;
    std::string bytes;
    bool handOver;
    int32_t type;  // 0: null returned
    YStatus status;
    bool deleted;
  } cases[] = {
      {"encoded", encodedtest::WriteImage("inner", YCODEC_ZLIB), false, YSTREAM_TYPE_ENCODED, YSTATUS_SUCCESS, false},
      {"plain", "plain bytes of some length, more than a header's sixty-four bytes, to be read as they are",
       true, YSTREAM_TYPE_MEMORY, YSTATUS_BAD_HEADER_TAG, false},
      {"version 3 kept", v3.Build(), false, 0, YSTATUS_UNSUPPORTED_VERSION, false},
      {"version 3 handed over", v3.Build(), true, 0, YSTATUS_UNSUPPORTED_VERSION, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool deleted = false;
    WatchedStream* inner = new WatchedStream(&deleted);
    ASSERT_EQ(YSTATUS_SUCCESS, inner->OpenBuffer(c.bytes.data(), int64_t(c.bytes.size())));
    YStatus status = -1;
    YStream* wrapped = YWrapDecodedStream(inner, c.handOver, &status);
    EXPECT_EQ(c.status, status);
    EXPECT_EQ(c.deleted, deleted);
    if (!c.type) {
      EXPECT_EQ(nullptr, wrapped);
    } else {
      ASSERT_NE(nullptr, wrapped);
      EXPECT_EQ(c.type, wrapped->GetType());
      EXPECT_EQ(c.type == YSTREAM_TYPE_ENCODED ? "inner" : c.bytes, ReadRest(*wrapped));
      // For plain data the wrapper and the inner stream are the same object, which is then deleted
      // once, below. A real wrapper goes first, while the stream it reads from still exists.
      if (wrapped != inner) delete wrapped;
    }
    if (!deleted) delete inner;
  }
}

// The progress callback is a bare function pointer with no context argument, so its calls are
// collected in a global that has to be cleared before each save.
std::vector<float> gProgress;
void RecordProgress(float fraction) { gProgress.push_back(fraction); }

TEST(YWriteFileEncoded, WritesAndReplaces) {
  ScratchDir dir;
  const std::string path = dir.Path("saved.cfg");
  for (YCodecId codec : {YCODEC_COPY, YCODEC_ZLIB, YCODEC_DEFAULT}) {
    for (size_t size : {size_t(0), size_t(4096), size_t(100001)}) {
      SCOPED_TRACE(testing::Message() << "codec " << int(codec) << " size " << size);
      WriteFile(path, "old contents");
      ::chmod(path.c_str(), 0640);
      const std::string data = Noise(size);
      gProgress.clear();
      ASSERT_EQ(YSTATUS_SUCCESS, YWriteFileEncoded(path.c_str(), data.data(), data.size(), codec, RecordProgress));

      EXPECT_EQ(std::vector<std::string>{"saved.cfg"}, Entries(dir)) << "no temporary file is left";
      struct stat info;
      ASSERT_EQ(0, ::stat(path.c_str(), &info));
      EXPECT_EQ(0640u, info.st_mode & 07777) << "the old file's permissions are kept";
      // YCODEC_COPY writes the data with no header or blocks around it, which is why the file
      // equals the data and opens as a plain file below.
      if (codec == YCODEC_COPY) {
        EXPECT_TRUE(data == ReadFile(path));
      }
      YStatus status;
      std::unique_ptr<YStream> stream(YOpenDecodedFile(path.c_str(), &status));
      ASSERT_NE(nullptr, stream);
      EXPECT_EQ(codec == YCODEC_COPY ? YSTREAM_TYPE_FILE : YSTREAM_TYPE_ENCODED, stream->GetType());
      EXPECT_TRUE(data == ReadRest(*stream));

      // One call before each piece of 4096 bytes and one at the end: size 0 gives 1 call, 4096
      // gives 2, and 100001 gives 25 + 1 = 26.
      ASSERT_EQ((size + 4095) / 4096 + 1, gProgress.size());
      EXPECT_EQ(size ? 0.0f : 1.0f, gProgress.front());
      EXPECT_EQ(1.0f, gProgress.back());
      // Strictly rising values also mean that 1.0 is reported only once.
      for (size_t i = 1; i < gProgress.size(); ++i) EXPECT_LT(gProgress[i - 1], gProgress[i]);
    }
  }
}

// The temporary file beside the target has a short name of its own, so a
// target whose name is as long as a file name may be still saves.
TEST(YWriteFileEncoded, LongestNames) {
  ScratchDir dir;
  // File names may have up to 255 bytes on common file systems. A temporary name made by adding
  // ten characters to the target's would still fit at 245 and fail from 246 on.
  for (size_t length : {size_t(245), size_t(246), size_t(255)}) {
    const std::string name(length, 'n');
    const std::string path = dir.Path(name);
    for (YCodecId codec : {YCODEC_COPY, YCODEC_DEFAULT}) {
      SCOPED_TRACE(testing::Message() << "length " << length << " codec " << int(codec));
      ASSERT_EQ(YSTATUS_SUCCESS, YWriteFileEncoded(path.c_str(), "data", 4, codec, nullptr));
      std::unique_ptr<YStream> stream(YOpenDecodedFile(path.c_str(), nullptr));
      ASSERT_NE(nullptr, stream);
      EXPECT_EQ("data", ReadRest(*stream));
    }
    EXPECT_EQ(std::vector<std::string>{name}, Entries(dir));
    // Removed so that the next length again finds only its own file in the folder.
    std::filesystem::remove(path);
  }
}

TEST(YWriteFileEncoded, WritesThroughSymbolicLinks) {
  ScratchDir dir;
  const std::string real = dir.Path("real.ini"), link = dir.Path("link.ini");
  WriteFile(real, "old");
  ASSERT_EQ(0, ::symlink(real.c_str(), link.c_str()));
  ASSERT_EQ(YSTATUS_SUCCESS, YWriteFileEncoded(link.c_str(), "new", 3, YCODEC_COPY, nullptr));
  // Renaming a temporary file onto the link's own path would turn the link into a regular file and
  // leave real.ini old, so the save has to resolve the link first.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ("new", ReadFile(real));
}

TEST(YWriteFileEncoded, RefusedArguments) {
  ScratchDir dir;
  EXPECT_EQ(YSTATUS_SAVE_OPEN_FAILED,
            YWriteFileEncoded(dir.Path("no/such/folder").c_str(), "x", 1, YCODEC_DEFAULT, nullptr));
  EXPECT_EQ(YSTATUS_INVALID_ARGUMENT, YWriteFileEncoded(dir.Path("f").c_str(), nullptr, 1, YCODEC_DEFAULT, nullptr));
  // 4 is no known codec. It is reported as a failed write and, like the other refusals here,
  // leaves nothing in the folder.
  EXPECT_EQ(YSTATUS_SAVE_WRITE_FAILED, YWriteFileEncoded(dir.Path("f").c_str(), "x", 1, 4, nullptr));
  EXPECT_TRUE(dir.IsEmpty());
}

// Lowers the file size limit of this process, with the signal that would end
// it ignored, so that writes past the limit fail as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    // SIGXFSZ ends the process by default; once it is ignored, a write past the limit returns an
    // error instead.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lower = old_;
    // Only the soft limit is lowered. The hard limit stays, because an unprivileged process could
    // not raise it again in the destructor.
    lower.rlim_cur = bytes;
    ok_ = ::setrlimit(RLIMIT_FSIZE, &lower) == 0;
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    // Put back after the limit, so the signal does not regain its effect while the low limit is
    // still in force.
    std::signal(SIGXFSZ, oldHandler_);
  }
  bool Ok() const { return ok_; }

 private:
  rlimit old_;
  void (*oldHandler_)(int);
  bool ok_;
};

// A save that cannot write every byte is reported as failed and leaves the
// old file as it was, whatever step the failure hits.
TEST(YWriteFileEncoded, FailedSaveKeepsTheOldFile) {
  ScratchDir dir;
  const std::string path = dir.Path("settings.ini");
  const std::string data = Noise(100000);
  for (YCodecId codec : {YCODEC_COPY, YCODEC_ZLIB, YCODEC_DEFAULT}) {
    // The limits hit different steps: for encoded output, 40 falls inside the 64-byte file header
    // and 100 inside the first block's header. 99999 is one byte short of the plain copy.
    for (rlim_t limit : {rlim_t(0), rlim_t(40), rlim_t(100), rlim_t(5000), rlim_t(40000), rlim_t(100000 - 1)}) {
      SCOPED_TRACE(testing::Message() << "codec " << int(codec) << " limit " << limit);
      WriteFile(path, "old settings");
      YStatus status;
      {
        // The limit lasts for this scope only; otherwise the next round could not write its "old
        // settings" file.
        FileSizeLimit fileSizeLimit(limit);
        ASSERT_TRUE(fileSizeLimit.Ok());
        status = YWriteFileEncoded(path.c_str(), data.data(), data.size(), codec, nullptr);
      }
      EXPECT_EQ(YSTATUS_SAVE_WRITE_FAILED, status);
      EXPECT_TRUE(ReadFile(path) == "old settings");
      EXPECT_EQ(std::vector<std::string>{"settings.ini"}, Entries(dir));
    }
  }
}

}  // namespace
