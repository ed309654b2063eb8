#pragma once
// The bytes of one frame's values, as the frame store keeps them on its
// temporary file and the recording journal appends them: per value, the
// unique id and data id (each NUL-terminated), the value type (4 bytes),
// the English and metric numbers (8 each), the English and metric texts
// (NUL-terminated) and the time stamp (4), little-endian.
#include <cstdint>

#include "engine/logfile/LogFrame.h"

// The size of the frame's record.
uint64_t LogFrameRecordSize(const LogFrame& frame);
// Writes the record at p, which holds LogFrameRecordSize bytes; the end.
uint8_t* LogPutFrameRecord(const LogFrame& frame, uint8_t* p);
// Appends the record's values to frame; false when the record is malformed
// (it never reads past size bytes).
bool LogParseFrameRecord(const uint8_t* record, uint64_t size, LogFrame& frame);
