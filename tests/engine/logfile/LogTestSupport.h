/*
 * Lets log tests run without files on disk: a log is written to or read from a byte vector, and
 * decoded bytes can be compared with a layout assembled by hand. LogBytes calls are chained in
 * file order, and all of them pass through Raw, which appends the bytes and adds them to the
 * running sum. Trailer therefore has to come last, since it stores the sum reached so far.
 */
#pragma once
// Helpers of the data log tests: values, frames, logs in memory, and a byte
// builder for log files written by hand (its numbers are little-endian by
// construction, independent of the code under test).
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/PidValue.h"
#include "engine/logfile/LogFile.h"
#include "foundation/YEncodedFile.h"
#include "foundation/YMemoryStream.h"

inline PidValue NumberValue(const char* id, double english, double metric, uint32_t timeStamp = 0) {
  PidValue v;
  v.uniqueId = id;
  v.valueType = PID_VALUE_TYPE_NUMBER;
  v.englishValue = english;
  v.metricValue = metric;
  v.timeStamp = timeStamp;
  return v;
}

inline PidValue TextValue(const char* id, const char* english, const char* metric, uint32_t timeStamp = 0) {
  PidValue v;
  v.uniqueId = id;
  v.valueType = PID_VALUE_TYPE_TEXT;
  v.englishText = english;
  v.metricText = metric;
  v.timeStamp = timeStamp;
  return v;
}

using Bytes = std::vector<uint8_t>;

// Runs the log's Write into memory and returns the bytes (encoded).
inline uint32_t WriteToBytes(LogFile& log, Bytes& out, const char* password = nullptr,
                             LogFileProgressCallback progress = nullptr, void* user = nullptr) {
  YMemoryStream stream;
  stream.Open("", YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS);
  const uint32_t result = log.Write(&stream, password, progress, user);
  // The bytes are copied out before the stream goes out of scope. This happens whatever Write
  // returned, so a failed write still shows what it had produced.
  int64_t size = 0;
  stream.GetSize(size);
  const uint8_t* data = static_cast<const uint8_t*>(stream.GetBuffer());
  out.assign(data, data + size);
  return result;
}

inline uint32_t ReadFromBytes(LogFile& log, const Bytes& bytes, const char* password = nullptr,
                              LogFileProgressCallback progress = nullptr, void* user = nullptr) {
  YMemoryStream stream;
  stream.OpenBuffer(bytes.data(), int64_t(bytes.size()));
  return log.Read(&stream, password, progress, user);
}

// The decoded content of an encoded stream.
inline Bytes Decode(const Bytes& encoded) {
  YMemoryStream stream;
  stream.OpenBuffer(encoded.data(), int64_t(encoded.size()));
  // The result may be null, the very stream passed in, or a new object. Only a new one is deleted
  // below; deleting the local stream would be an error.
  YStream* decoded = YWrapDecodedStream(&stream, false, nullptr);
  Bytes out;
  uint8_t piece[4096];
  int64_t count = 0;
  // A failed read ends the loop just like the end of the data, so the caller gets the bytes
  // decoded up to that point.
  while (decoded && decoded->Read(piece, sizeof piece, count) == YSTATUS_SUCCESS && count > 0) {
    out.insert(out.end(), piece, piece + count);
  }
  if (decoded != &stream) delete decoded;
  return out;
}

// Builds a binary log field by field; the byte sum covers every byte added
// until Trailer.
class LogBytes {
 public:
  // Exactly four bytes are taken and no NUL is written, so the tag must have at least four
  // characters.
  LogBytes& Tag(const char* tag) { return Raw(tag, 4); }
  LogBytes& U16(uint16_t v) { return Number(v, 2); }
  LogBytes& U32(uint32_t v) { return Number(v, 4); }
  LogBytes& U64(uint64_t v) { return Number(v, 8); }
  // The bit pattern is copied into an integer so that Number can lay it out byte by byte like the
  // others.
  LogBytes& F64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    return Number(bits, 8);
  }
  LogBytes& Zeros(size_t n) { return Raw(std::string(n, '\0').data(), n); }
  // The stored length includes the closing NUL: "abc" is written with length 4.
  LogBytes& Counted(const std::string& text) {
    Tag("UTF8").U32(uint32_t(text.size() + 1));
    return Raw(text.c_str(), text.size() + 1);
  }
  // 4 + 2 + 2 + 8 + 48 makes a header of 64 bytes.
  LogBytes& Header(uint16_t major, uint16_t minor, uint64_t start) {
    return Tag("QMKL").U16(major).U16(minor).U64(start).Zeros(48);
  }
  LogBytes& FrameBlock(uint32_t count) { return Tag("FRMA").U32(count).Zeros(24); }
  // 4 + 4 + 8 + 4 + 12 makes 32 bytes, and the values must follow separately, as many as the count
  // says.
  LogBytes& Frame(uint32_t flags, uint64_t time, uint32_t values) {
    return Tag("FRMH").U32(flags).U64(time).U32(values).Zeros(12);
  }
  LogBytes& ExtraBlock(uint32_t count) { return Tag("NVSH").U32(count).Zeros(8); }
  // Both lengths come first, each including its NUL, and then the two texts follow without
  // padding.
  LogBytes& Extra(const std::string& name, const std::string& value) {
    Tag("UNVH").U32(uint32_t(name.size() + 1)).U32(uint32_t(value.size() + 1)).U32(0);
    Raw(name.c_str(), name.size() + 1);
    return Raw(value.c_str(), value.size() + 1);
  }
  // The trailer with the sum of everything before it (plus `sumDelta`).
  LogBytes& Trailer(uint32_t sumDelta = 0) {
    // Taken before Tag runs, because writing the trailer adds its own bytes to sum_. A nonzero
    // sumDelta yields a log whose checksum does not fit.
    const uint32_t sum = sum_ + sumDelta;
    Tag("LOGF").U32(sum).Zeros(24);
    return *this;
  }
  LogBytes& Raw(const void* data, size_t n) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    // The sum is unsigned and wraps modulo 2^32.
    for (size_t i = 0; i < n; ++i) sum_ += p[i];
    bytes_.insert(bytes_.end(), p, p + n);
    return *this;
  }
  const Bytes& Get() const { return bytes_; }

 private:
  LogBytes& Number(uint64_t v, int n) {
    uint8_t b[8];
    // The lowest byte goes first: 0x1234 with n = 2 becomes 34 12.
    for (int i = 0; i < n; ++i) b[i] = uint8_t(v >> (8 * i));
    return Raw(b, size_t(n));
  }

  Bytes bytes_;
  uint32_t sum_ = 0;
};
