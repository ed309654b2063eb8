#pragma once
// YTempFileStream: a YStream over a temporary file that has no name in the
// file system, so it vanishes when closed (or when the program ends).
// Reads and writes go straight to the system, unbuffered.
#include "foundation/YFileStream.h"

class YTempFileStream : public YFileStream {
 public:
  YTempFileStream() = default;
  ~YTempFileStream() override;

  int32_t GetType() const override;
  // The name is ignored; needs read or write access without the text bit and
  // a creation kind that makes a new file (1, 2 or 8). The file is created
  // in $TMPDIR, or /tmp when that is not set.
  YStatus Open(const char* name, uint32_t access, uint32_t creation) override;
  YStatus Close() override;
  YStatus Read(void* buffer, int64_t n, int64_t& count) override;
  YStatus Write(const void* buffer, int64_t n, int64_t& count) override;
  YStatus Seek(int64_t offset, int32_t origin) override;
  YStatus Tell(int64_t& position) override;
  YStatus GetSize(int64_t& size) override;
  // A position past the new end moves back to the end.
  YStatus SetSize(int64_t size) override;
  YStatus Flush() override;

  // Copies the first `size` bytes of this file to the start of `target`
  // (inside the kernel where the file system allows); neither file's
  // position moves.
  YStatus CopyPrefixTo(YTempFileStream& target, int64_t size) const;

  // A temporary file is always one this stream created itself.
  YStatus Attach(FILE* file) = delete;

 private:
  int fd_ = -1;
};
