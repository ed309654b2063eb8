// LogFileV2's writer of the binary forms (versions 2, 3 and 4).
#include <cstring>
#include <memory>

#include "engine/logfile/LogFileV2.h"
#include "engine/logfile/LogLittleEndian.h"
#include "foundation/YPasswordHash.h"
#include "foundation/YEncodedStream.h"
#include "foundation/YEncoding.h"

// Sends the content through a zlib encoder into the stream. The encoder is closed whether or not
// the content succeeded, and an error from the content is reported ahead of one from closing.
uint32_t LogFileV2::WriteBinary(YStream* stream, const char* password, LogFileProgressCallback progress, void* user,
                                const LogBinaryLayout& layout) {
  if (!Report(progress, user, 0)) return LOGFILE_ERROR_CANCELLED;
  YEncodedStream encoded;
  if (!stream || encoded.Attach(stream, false, false, YCODEC_ZLIB) != YSTATUS_SUCCESS) return LOGFILE_ERROR_OPEN;
  transfer_.Start(&encoded);
  uint32_t result = WriteContent(password, progress, user, layout);
  // transfer_ is a member while the encoder is a local, so the transfer is ended before the
  // encoder is closed and goes out of scope.
  transfer_.Finish();
  // Closing writes the last block and flushes the destination: a failure
  // there is a failed save like any other.
  const bool closed = encoded.Close() == YSTATUS_SUCCESS;
  if (result != LOGFILE_SUCCESS) return result;
  if (!closed) return LOGFILE_ERROR_WRITE;
  return Report(progress, user, 100) ? LOGFILE_SUCCESS : LOGFILE_ERROR_CANCELLED;
}

// Writes the sections in the order ReadContent expects. Blocks start zeroed, so header bytes that
// are not set here go out as zeros.
uint32_t LogFileV2::WriteContent(const char* password, LogFileProgressCallback progress, void* user,
                                 const LogBinaryLayout& layout) {
  uint8_t header[LOG_HEADER_SIZE] = {};
  LogPutTag(header, "QMKL");
  LogPutUint16(header + 4, layout.major);
  LogPutUint16(header + 6, layout.minor);
  LogPutUint64(header + 8, GetStartTime());
  YString stored;
  // The hash is made before the first write, so a failure here leaves no header behind in the
  // stream.
  if (!YPasswordHash(password, stored)) return LOGFILE_ERROR_WRITE;
  uint32_t result = transfer_.WriteBlock(header, sizeof header);
  if (result != LOGFILE_SUCCESS || (result = transfer_.WriteCounted(stored)) != LOGFILE_SUCCESS ||
      (result = transfer_.WriteCounted(GetVin())) != LOGFILE_SUCCESS ||
      (result = transfer_.WriteCounted(GetComment())) != LOGFILE_SUCCESS) {
    return result;
  }
  // Taken once, so that the count in the frame block and the number of frames written below agree.
  const uint32_t count = GetFrameCount();
  if (layout.pidInfoDocument) {
    // The document goes out ahead of the frames, and their values refer to it by position. An id
    // first described during the frame loop would be missing from the file's document.
    if ((result = DescribeEveryPid()) != LOGFILE_SUCCESS) return result;
    YString document;
    GetPidInfoList().ToXml(document);
    if ((result = transfer_.WriteCounted(document)) != LOGFILE_SUCCESS) return result;
  }
  // Positions remembered from an earlier save are dropped; IndexOfValue fills the table again as
  // the frames are written.
  indexAt_.clear();
  uint8_t block[LOG_FRAME_BLOCK_SIZE] = {};
  LogPutTag(block, "FRMA");
  LogPutUint32(block + 4, count);
  if ((result = transfer_.WriteBlock(block, sizeof block)) != LOGFILE_SUCCESS) return result;
  for (uint32_t i = 0; i < count; ++i) {
    // Every counted frame is needed: one the store cannot give back fails
    // the save rather than leave a file that says it has more frames.
    std::unique_ptr<LogFrame> frame(GetFrameStore().ReadFrame(i));
    if (!frame) return LOGFILE_ERROR_READ;
    if ((result = WriteFrame(*frame, layout)) != LOGFILE_SUCCESS) return result;
    if (i % layout.progressEvery == 0 && !Report(progress, user, double(i) / count * 98 + 1)) {
      return LOGFILE_ERROR_CANCELLED;
    }
  }
  if ((result = WriteExtraInfo()) != LOGFILE_SUCCESS) return result;
  uint8_t trailer[LOG_TRAILER_SIZE] = {};
  LogPutTag(trailer, "LOGF");
  // The sum is read before the trailer is written, which makes it cover what ReadContent has
  // summed when it reaches the trailer.
  LogPutUint32(trailer + 4, transfer_.GetByteSum());
  return transfer_.WriteBlock(trailer, sizeof trailer);
}

// Fills the PID-info list from two sources, and their order matters: the last frame comes first
// for the sake of recording order, then the store's first values supply ids which that frame
// lacks.
uint32_t LogFileV2::DescribeEveryPid() {
  const uint32_t count = GetFrameCount();
  // An empty log has no last frame: count - 1 would wrap to 4294967295.
  if (count == 0) return LOGFILE_SUCCESS;
  // A recorded log carries every PID forward into its last frame, so its
  // descriptions come in recording order from there; a loaded log (the XML
  // form, versions 2 and 3) need not, and the store knows every id it holds.
  std::unique_ptr<LogFrame> last(GetFrameStore().ReadFrame(count - 1));
  if (!last) return LOGFILE_ERROR_READ;
  GetPidInfoList().AddMissingFromFrame(*last);
  GetPidInfoList().AddMissingFromFrame(GetFrameStore().GetFirstValues());
  return LOGFILE_SUCCESS;
}

// Writes the header, the note of a bookmarked frame, then the values, which is the order
// ReadFrames takes them in. The value count in the header is also the bound of the loop.
uint32_t LogFileV2::WriteFrame(const LogFrame& frame, const LogBinaryLayout& layout) {
  uint8_t header[LOG_FRAME_HEADER_SIZE] = {};
  LogPutTag(header, "FRMH");
  LogPutUint32(header + 4, frame.GetFlags());
  LogPutUint64(header + 8, frame.GetTime());
  LogPutUint32(header + 16, frame.GetValueCount());
  uint32_t result = transfer_.WriteBlock(header, sizeof header);
  if (result != LOGFILE_SUCCESS) return result;
  if (layout.notes && (frame.GetFlags() & LOG_FRAME_BOOKMARK) &&
      (result = transfer_.WriteCounted(frame.GetNote())) != LOGFILE_SUCCESS) {
    return result;
  }
  for (uint32_t n = 0; n < frame.GetValueCount(); ++n) {
    if ((result = WriteValue(n, *frame.ValueAt(n), layout)) != LOGFILE_SUCCESS) return result;
  }
  return LOGFILE_SUCCESS;
}

// Finds an id's position in the PID-info list, trying first the position last used for the n-th
// value of a frame. If frame 0 holds ids at positions 4 and 7, the table becomes 4, 7, and a next
// frame with the same order needs one comparison per value. If its first id is the one at 7, slot
// 0 fails the comparison, the list is searched, and slot 0 becomes 7.
int32_t LogFileV2::IndexOfValue(uint32_t n, const YString& uniqueId) {
  if (n < indexAt_.size()) {
    const LogPidInfo* info = indexAt_[n] >= 0 ? GetPidInfoList().At(uint32_t(indexAt_[n])) : nullptr;
    if (info && info->uniqueId == uniqueId) return indexAt_[n];
  } else {
    // New slots start at -1, which counts as no remembered position and leads to the search below.
    indexAt_.resize(n + 1, -1);
  }
  return indexAt_[n] = GetPidInfoList().IndexOf(uniqueId);
}

uint32_t LogFileV2::WriteValue(uint32_t n, const PidValue& value, const LogBinaryLayout& layout) {
  // Zeroed because the legacy form sets nothing at offsets 4 and 8: its two zero words come from
  // here.
  uint8_t head[LOG_LEGACY_VALUE_HEADER_SIZE] = {};
  uint32_t result = LOGFILE_SUCCESS;
  switch (layout.valueForm) {
    case LOG_VALUE_LEGACY:
      LogPutTag(head, "PIDV");
      LogPutDouble(head + 12, value.metricValue);
      LogPutDouble(head + 20, value.englishValue);
      if ((result = transfer_.WriteBlock(head, LOG_LEGACY_VALUE_HEADER_SIZE)) != LOGFILE_SUCCESS ||
          (result = transfer_.WriteCounted(value.uniqueId)) != LOGFILE_SUCCESS ||
          (result = transfer_.WriteCounted(value.metricText)) != LOGFILE_SUCCESS) {
        return result;
      }
      return transfer_.WriteCounted(value.englishText);
    case LOG_VALUE_TAGGED:
      LogPutTag(head, "PIDV");
      break;
    case LOG_VALUE_INDEXED: {
      const int32_t index = IndexOfValue(n, value.uniqueId);
      // A negative index must not reach the cast: -1 would be written as position 4294967295, and
      // the damage would show up at the next load instead of at this save.
      if (index < 0) return LOGFILE_ERROR_PID_INDEX;
      LogPutUint32(head, uint32_t(index));
      break;
    }
  }
  LogPutUint32(head + 4, value.valueType);
  LogPutUint32(head + 8, value.timeStamp);
  if ((result = transfer_.WriteBlock(head, LOG_VALUE_HEADER_SIZE)) != LOGFILE_SUCCESS) return result;
  // The tagged form puts the id between head and data, so it can't be written in the switch,
  // before the head is complete.
  if (layout.valueForm == LOG_VALUE_TAGGED && (result = transfer_.WriteCounted(value.uniqueId)) != LOGFILE_SUCCESS) {
    return result;
  }
  return WriteValueData(value);
}

// The value's type alone decides the form, as in ReadValueData: 16 bytes for a number, two counted
// strings for anything else.
uint32_t LogFileV2::WriteValueData(const PidValue& value) {
  if (value.valueType == PID_VALUE_TYPE_NUMBER) {
    uint8_t numbers[16];
    LogPutDouble(numbers, value.metricValue);
    LogPutDouble(numbers + 8, value.englishValue);
    return transfer_.WriteBlock(numbers, sizeof numbers);
  }
  const uint32_t result = transfer_.WriteCounted(value.metricText);
  return result != LOGFILE_SUCCESS ? result : transfer_.WriteCounted(value.englishText);
}

uint32_t LogFileV2::WriteExtraInfo() {
  uint8_t block[LOG_EXTRA_BLOCK_SIZE] = {};
  LogPutTag(block, "NVSH");
  LogPutUint32(block + 4, GetExtraInfoCount());
  uint32_t result = transfer_.WriteBlock(block, sizeof block);
  YString name;
  YString value;
  // The test of result stops the loop at the first failed write, and skips it altogether when the
  // block above failed.
  for (uint32_t i = 0; i < GetExtraInfoCount() && result == LOGFILE_SUCCESS; ++i) {
    YStringAnsiToUtf8(GetExtraInfoName(i), name);
    YStringAnsiToUtf8(GetExtraInfoValue(i), value);
    uint8_t header[LOG_EXTRA_HEADER_SIZE] = {};
    LogPutTag(header, "UNVH");
    // Lengths are taken after the conversion, since UTF-8 can need more bytes than the ANSI text,
    // and include the terminating zero. A name of 4 bytes gives 5 and an empty value gives 1,
    // which passes the reader's test for zero lengths.
    LogPutUint32(header + 4, uint32_t(name.Length()) + 1);
    LogPutUint32(header + 8, uint32_t(value.Length()) + 1);
    if ((result = transfer_.WriteBlock(header, sizeof header)) == LOGFILE_SUCCESS &&
        (result = transfer_.WriteBlock(name.c_str(), uint32_t(name.Length()) + 1)) == LOGFILE_SUCCESS) {
      result = transfer_.WriteBlock(value.c_str(), uint32_t(value.Length()) + 1);
    }
  }
  return result;
}
