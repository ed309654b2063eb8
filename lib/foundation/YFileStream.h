#pragma once
// YFileStream: a YStream over a buffered C library file. Files are always
// binary on this platform; the text bit of the access changes nothing.
#include <cstdio>

#include "foundation/YStream.h"

class YFileStream : public YStream {
 public:
  YFileStream() = default;
  ~YFileStream() override;

  int32_t GetType() const override;
  // Creation and truncation happen in the same system call that opens the
  // file, so a file that appears meanwhile is never truncated by "create new"
  // or "open always".
  YStatus Open(const char* name, uint32_t access, uint32_t creation) override;
  // Reports 16 when buffered data could not be written out.
  YStatus Close() override;
  YStatus Read(void* buffer, int64_t n, int64_t& count) override;
  // 7 unless every byte was taken, a write of zero bytes included.
  YStatus Write(const void* buffer, int64_t n, int64_t& count) override;
  YStatus Seek(int64_t offset, int32_t origin) override;
  YStatus Tell(int64_t& position) override;
  // Buffered data is written out first; the position does not change.
  YStatus SetSize(int64_t size) override;
  // True when the size or the position cannot be read (closed included).
  bool IsEof() override;
  YStatus Flush() override;

  // Takes over an open C library file; 11 when this stream is open.
  YStatus Attach(FILE* file);
  // The C library mode for the access bits: "a+", "r+" or "r", then "t" or
  // "b"; 12 when none of read, write and append is set.
  static YStatus MakeMode(char (&mode)[4], uint32_t access);

 protected:
  // Maps a stream's seek origin to the system's; false for an unknown one.
  static bool SeekWhence(int32_t origin, int& whence);

 private:
  FILE* file_ = nullptr;
};
