#pragma once
// YMemoryStream: a YStream over a memory block that writes grow to at least
// twice its size (in multiples of 64 KiB), or over a caller's block borrowed
// read-only (OpenBuffer).
#include "foundation/YStream.h"

class YMemoryStream : public YStream {
 public:
  YMemoryStream() = default;
  ~YMemoryStream() override;

  int32_t GetType() const override;
  // The name is ignored; needs read and write access without the text bit
  // and a creation kind that makes a new stream.
  YStatus Open(const char* name, uint32_t access, uint32_t creation) override;
  YStatus Close() override;
  YStatus Read(void* buffer, int64_t n, int64_t& count) override;
  YStatus Write(const void* buffer, int64_t n, int64_t& count) override;
  // A target before the start or past the end is clamped there and reported
  // as 8; the clamped position stays.
  YStatus Seek(int64_t offset, int32_t origin) override;
  YStatus Tell(int64_t& position) override;
  YStatus GetSize(int64_t& size) override;
  // The position does not change. Bytes that a growth exposes read as zero.
  YStatus SetSize(int64_t size) override;
  bool IsEof() override;
  YStatus Flush() override;

  // Opens a read-only view of the caller's block, which must outlive it.
  YStatus OpenBuffer(const void* data, int64_t size);
  // The block's address, null when closed.
  void* GetBuffer();
  // Makes room for `size` bytes, rounded up to a multiple of 65536.
  YStatus Reserve(int64_t size);
  // The bytes the block has room for, 0 when closed.
  int64_t GetCapacity() const;

 private:
  struct State {
    unsigned char* data;
    int64_t capacity;
    int64_t position;
    int64_t size;
  };

  // Zeroes the bytes from the current size up to `end` before they become
  // part of the data.
  void ZeroGap(int64_t end);

  State* state_ = nullptr;
  bool borrowed_ = false;
};
