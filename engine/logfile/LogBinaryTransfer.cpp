/*
 * Moves blocks of bytes between a stream and memory while keeping a running sum, and builds
 * NUL-terminated UTF-8 texts on top of that. Start must come before any transfer, since it sets
 * the stream and resets the sum. Texts are converted between the program's ANSI strings and UTF-8,
 * and share one scratch buffer.
 */
#include "engine/logfile/LogBinaryTransfer.h"

#include <cstring>

#include "engine/logfile/LogFile.h"
#include "engine/logfile/LogLittleEndian.h"
#include "foundation/YEncoding.h"
#include "foundation/YStream.h"

namespace {

// Long texts are read in pieces of this size, so that a damaged length
// cannot make the reader allocate more than the data that actually follow.
constexpr uint32_t kReadPiece = 65536;

// Unsigned addition wraps modulo 2^32, so the sum is well defined for any length.
uint32_t AddBytes(uint32_t sum, const uint8_t* bytes, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) sum += bytes[i];
  return sum;
}

}  // namespace

bool LogTagIs(const uint8_t* bytes, const char* tag) { return std::memcmp(bytes, tag, 4) == 0; }

void LogPutTag(uint8_t* bytes, const char* tag) { std::memcpy(bytes, tag, 4); }

void LogBinaryTransfer::Start(YStream* stream) {
  stream_ = stream;
  sum_ = 0;
  readFailure_ = YSTATUS_SUCCESS;
}

uint32_t LogBinaryTransfer::ReadBlock(void* bytes, uint32_t n, bool summed) {
  uint8_t* p = static_cast<uint8_t*>(bytes);
  uint32_t got = 0;
  // A stream may deliver fewer bytes than asked (an encoded stream stops at
  // the end of its block), so read until the block is whole.
  while (got < n) {
    int64_t count = 0;
    const YStatus status = stream_->Read(p + got, n - got, count);
    if (status != YSTATUS_SUCCESS || count <= 0) {
      // A stream that succeeds but delivers nothing is recorded as end of data; otherwise the loop
      // would never finish.
      readFailure_ = status != YSTATUS_SUCCESS ? status : YSTATUS_END_OF_DATA;
      return LOGFILE_ERROR_READ;
    }
    got += uint32_t(count);
  }
  if (summed) sum_ = AddBytes(sum_, p, n);
  return LOGFILE_SUCCESS;
}

uint32_t LogBinaryTransfer::WriteBlock(const void* bytes, uint32_t n) {
  int64_t count = 0;
  if (stream_->Write(bytes, n, count) != YSTATUS_SUCCESS || count != int64_t(n)) return LOGFILE_ERROR_WRITE;
  sum_ = AddBytes(sum_, static_cast<const uint8_t*>(bytes), n);
  return LOGFILE_SUCCESS;
}

uint32_t LogBinaryTransfer::ReadText(uint32_t n, YString& text) {
  if (n == 0) return LOGFILE_ERROR_ZERO_LENGTH;
  buffer_.clear();
  for (uint32_t got = 0; got < n;) {
    const uint32_t piece = n - got < kReadPiece ? n - got : kReadPiece;
    // Grows only after the previous piece has arrived: a length of 150000 is read as 65536, 65536
    // and 18928 bytes.
    buffer_.resize(got + piece);
    const uint32_t result = ReadBlock(buffer_.data() + got, piece);
    if (result != LOGFILE_SUCCESS) return result;
    got += piece;
  }
  if (buffer_[n - 1] != 0) return LOGFILE_ERROR_MISSING_NUL;
  // The length passed leaves out the NUL and is capped to fit the signed parameter.
  YUtf8TextToAnsi(reinterpret_cast<const char*>(buffer_.data()), text, int32_t(n - 1 < INT32_MAX ? n - 1 : INT32_MAX));
  return LOGFILE_SUCCESS;
}

uint32_t LogBinaryTransfer::ReadCounted(YString& text) {
  uint8_t head[8];
  uint32_t result = ReadBlock(head, sizeof head);
  if (result != LOGFILE_SUCCESS) return result;
  if (!LogTagIs(head, "UTF8")) return LOGFILE_ERROR_TAG;
  return ReadText(LogGetUint32(head + 4), text);
}

uint32_t LogBinaryTransfer::WriteCounted(const YString& text) {
  YStringAnsiToUtf8(text, utf8_);
  // Counts the NUL, so an empty text is stored with length 1, which ReadText accepts, while it
  // refuses 0. "abc" gives 4 and a block of 12 bytes.
  const uint32_t n = uint32_t(utf8_.Length()) + 1;
  buffer_.resize(8 + size_t(n));
  LogPutTag(buffer_.data(), "UTF8");
  LogPutUint32(buffer_.data() + 4, n);
  std::memcpy(buffer_.data() + 8, utf8_.c_str(), n);
  return WriteBlock(buffer_.data(), 8 + n);
}
