#pragma once
// LogBinaryTransfer: the byte-level state of one binary read or write of a
// log: the stream, the running byte sum over every block, and the buffers
// for counted strings. Every block passes through ReadBlock or WriteBlock,
// which move it whole or fail with the log's result code.
#include <cstdint>
#include <vector>

#include "foundation/YStatus.h"
#include "foundation/YString.h"

class YStream;

class LogBinaryTransfer {
 public:
  // Starts a transfer on the stream with a byte sum of 0.
  void Start(YStream* stream);
  void Finish() { stream_ = nullptr; }
  uint32_t GetByteSum() const { return sum_; }
  // The stream's status of the last read that failed (success when none
  // failed): tells a clean end of the data from damaged data.
  YStatus GetReadFailure() const { return readFailure_; }

  // Exactly n bytes or 6; `summed` adds them to the byte sum.
  uint32_t ReadBlock(void* bytes, uint32_t n, bool summed = true);
  // Exactly n bytes or 7; always summed.
  uint32_t WriteBlock(const void* bytes, uint32_t n);

  // A counted string: tag "UTF8", the length with the NUL, the UTF-8 text.
  // Reading: 8 for another tag, 9 for length 0, 10 when the last byte is
  // not NUL.
  uint32_t ReadCounted(YString& text);
  uint32_t WriteCounted(const YString& text);
  // n bytes of UTF-8 text ending in NUL (the lengths come from a header):
  // 9 for n = 0, 10 without the NUL.
  uint32_t ReadText(uint32_t n, YString& text);

 private:
  YStream* stream_ = nullptr;
  uint32_t sum_ = 0;
  YStatus readFailure_ = YSTATUS_SUCCESS;
  std::vector<uint8_t> buffer_;
  YString utf8_;
};

// Four-byte block tags in file order.
bool LogTagIs(const uint8_t* bytes, const char* tag);
void LogPutTag(uint8_t* bytes, const char* tag);
