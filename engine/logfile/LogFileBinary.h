#pragma once
// LogFileBinary: what differs between the binary log versions, as one table
// row per major version, so that one reader and one writer serve them all.
#include <cstdint>

// How a value is laid out in a frame.
enum LogValueForm : uint8_t {
  // 28-byte head "PIDV", two zero words, metric and English value; then the
  // unique id, metric text and English text as counted strings.
  LOG_VALUE_LEGACY,
  // 12-byte head "PIDV", type, time stamp; the unique id as a counted
  // string; then the data.
  LOG_VALUE_TAGGED,
  // 12-byte head: position in the PID-info document, type, time stamp; then
  // the data.
  LOG_VALUE_INDEXED,
};

struct LogBinaryLayout {
  uint16_t major;
  uint16_t minor;  // written; never tested on reading
  bool pidInfoDocument;
  bool notes;              // a bookmarked frame carries its note
  uint32_t progressEvery;  // frames between progress reports
  LogValueForm valueForm;
};

extern const LogBinaryLayout kLogLayoutV2;
extern const LogBinaryLayout kLogLayoutV3;
extern const LogBinaryLayout kLogLayoutV4;

// Block sizes and header fields shared by every version.
enum : uint32_t {
  LOG_HEADER_SIZE = 64,
  LOG_FRAME_BLOCK_SIZE = 32,
  LOG_FRAME_HEADER_SIZE = 32,
  LOG_EXTRA_BLOCK_SIZE = 16,
  LOG_EXTRA_HEADER_SIZE = 16,
  LOG_TRAILER_SIZE = 32,
  LOG_VALUE_HEADER_SIZE = 12,
  LOG_LEGACY_VALUE_HEADER_SIZE = 28,
};
