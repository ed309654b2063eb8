#pragma once
// Helpers for the stream tests: a scratch folder that is removed afterwards,
// whole-file reads and writes, and one way to open each kind of stream.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>

#include "foundation/YEncodedFile.h"
#include "foundation/YFileStream.h"
#include "foundation/YMemoryStream.h"
#include "foundation/YTempFileStream.h"

namespace streamtest {

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = testing::TempDir() + "streams-XXXXXX";
    if (::mkdtemp(&pattern[0]) == nullptr) ADD_FAILURE() << "no scratch folder";
    path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string Path(const std::string& name) const { return path_ + "/" + name; }
  const std::string& Path() const { return path_; }
  bool IsEmpty() const { return std::filesystem::is_empty(path_); }

 private:
  std::string path_;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The decoded text of a file the program wrote, encoded or plain; what
// could be read when it ends early.
inline std::string ReadDecodedFile(const std::string& path) {
  YStatus status = 0;
  std::unique_ptr<YStream> stream(YOpenDecodedFile(path.c_str(), &status));
  if (!stream) return "<cannot open: " + std::to_string(status) + ">";
  std::string text;
  char buffer[4096];
  int64_t count = 0;
  while (stream->Read(buffer, sizeof buffer, count) == YSTATUS_SUCCESS && count > 0) text.append(buffer, size_t(count));
  return text;
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Sets an environment variable for the lifetime of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    const char* old = std::getenv(name);
    hadOld_ = old != nullptr;
    if (hadOld_) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (hadOld_) {
      ::setenv(name_, old_.c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  bool hadOld_ = false;
  std::string old_;
};

// A stream kind: how to make one, open for reading and writing, empty.
struct StreamKind {
  const char* name;
  int32_t type;
  bool sparse;          // can hold sizes past 4 GiB without using the memory
  bool clampsOnShrink;  // SetSize moves a position past the new end back to it
  std::unique_ptr<YStream> (*make)();
  // The name Open is given for a stream called `name` in dir.
  std::string (*target)(const ScratchDir& dir, const std::string& name);
};

inline const StreamKind kStreamKinds[] = {
    {"file", YSTREAM_TYPE_FILE, true, false, [] { return std::unique_ptr<YStream>(new YFileStream); },
     [](const ScratchDir& dir, const std::string& name) { return dir.Path(name); }},
    {"memory", YSTREAM_TYPE_MEMORY, false, false,
     [] { return std::unique_ptr<YStream>(new YMemoryStream); },
     [](const ScratchDir&, const std::string&) { return std::string(); }},
    {"temp", YSTREAM_TYPE_TEMP_FILE, true, true,
     [] { return std::unique_ptr<YStream>(new YTempFileStream); },
     [](const ScratchDir&, const std::string&) { return std::string(); }},
};

inline void PrintTo(const StreamKind& kind, std::ostream* out) { *out << kind.name; }

// Opens a new, empty stream of the kind; a file stream's file lives in dir
// under `name`.
inline std::unique_ptr<YStream> OpenEmpty(const StreamKind& kind, const ScratchDir& dir,
                                          const std::string& name = "stream.bin") {
  std::unique_ptr<YStream> stream = kind.make();
  std::string target = kind.target(dir, name);
  YStatus status = stream->Open(target.c_str(), YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE,
                                YSTREAM_CREATE_ALWAYS);
  EXPECT_EQ(status, YSTATUS_SUCCESS) << kind.name;
  return stream;
}

inline YStatus WriteAll(YStream& stream, const std::string& bytes) {
  int64_t count = -1;
  YStatus status = stream.Write(bytes.data(), static_cast<int64_t>(bytes.size()), count);
  EXPECT_TRUE(status != YSTATUS_SUCCESS || count == static_cast<int64_t>(bytes.size()));
  return status;
}

// Reads from the current position to the end.
inline std::string ReadRest(YStream& stream) {
  std::string all;
  char piece[1000];
  int64_t count = 0;
  while (stream.Read(piece, sizeof piece, count) == YSTATUS_SUCCESS && count > 0) {
    all.append(piece, static_cast<size_t>(count));
  }
  return all;
}

}  // namespace streamtest
