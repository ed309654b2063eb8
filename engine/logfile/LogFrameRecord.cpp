/*
 * Turns a frame's values into a flat run of bytes and back. The caller sizes the buffer with
 * LogFrameRecordSize before LogPutFrameRecord fills it, so the size sum and the sequence of puts
 * must agree byte for byte. LogParseFrameRecord takes the same fields in the same order. The
 * record holds no value count: parsing goes on until the bytes run out.
 */
#include "engine/logfile/LogFrameRecord.h"

#include <cstring>
#include <memory>

#include "engine/logfile/LogLittleEndian.h"

namespace {

// Per value: four NUL terminators, the type and time stamp (4 each) and two
// doubles (8 each).
constexpr uint64_t kValueFixedSize = 28;

uint8_t* PutText(uint8_t* p, const YString& text) {
  std::memcpy(p, text.c_str(), size_t(text.Length()) + 1);
  return p + text.Length() + 1;
}

// Reads a NUL-terminated text that must end before `end`.
bool GetText(const uint8_t*& p, const uint8_t* end, YString& text) {
  // With no bytes left the search finds nothing, so a record that ends where a text should begin
  // fails here.
  const void* nul = std::memchr(p, 0, size_t(end - p));
  if (!nul) return false;
  const int32_t length = int32_t(static_cast<const uint8_t*>(nul) - p);
  text.Clear();
  text.Append(reinterpret_cast<const char*>(p), length);
  p += length + 1;
  return true;
}

}  // namespace

uint64_t LogFrameRecordSize(const LogFrame& frame) {
  uint64_t total = 0;
  for (uint32_t n = 0; n < frame.GetValueCount(); ++n) {
    const PidValue& v = *frame.ValueAt(n);
    // Ids "A" and "B1" with texts "5" and "" take 28 + 1 + 2 + 1 + 0 = 32 bytes.
    total += kValueFixedSize + uint64_t(v.uniqueId.Length()) + v.dataId.Length() + v.englishText.Length() +
             v.metricText.Length();
  }
  return total;
}

uint8_t* LogPutFrameRecord(const LogFrame& frame, uint8_t* p) {
  for (uint32_t n = 0; n < frame.GetValueCount(); ++n) {
    const PidValue& v = *frame.ValueAt(n);
    p = PutText(p, v.uniqueId);
    p = PutText(p, v.dataId);
    LogPutUint32(p, v.valueType);
    LogPutDouble(p + 4, v.englishValue);
    LogPutDouble(p + 12, v.metricValue);
    p = PutText(p + 20, v.englishText);
    p = PutText(p, v.metricText);
    LogPutUint32(p, v.timeStamp);
    p += 4;
  }
  return p;
}

bool LogParseFrameRecord(const uint8_t* record, uint64_t size, LogFrame& frame) {
  const uint8_t* p = record;
  const uint8_t* end = p + size;
  while (p < end) {
    std::unique_ptr<PidValue> v(new PidValue);
    if (!GetText(p, end, v->uniqueId) || !GetText(p, end, v->dataId) || end - p < 20) return false;
    v->valueType = LogGetUint32(p);
    v->englishValue = LogGetDouble(p + 4);
    v->metricValue = LogGetDouble(p + 12);
    p += 20;
    if (!GetText(p, end, v->englishText) || !GetText(p, end, v->metricText) || end - p < 4) return false;
    v->timeStamp = LogGetUint32(p);
    p += 4;
    // Values added before a malformed one stay in frame, so a caller has to discard the frame on
    // false.
    frame.AddValue(v.release(), true);
  }
  return true;
}
