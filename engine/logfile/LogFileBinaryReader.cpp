// LogFileV2's reader of the binary forms (versions 2, 3 and 4).
#include <memory>

#include "engine/logfile/LogFileV2.h"
#include "engine/logfile/LogLittleEndian.h"
#include "foundation/YPasswordHash.h"
#include "foundation/YEncodedFile.h"
#include "foundation/YStream.h"

namespace {

// Values reserved ahead in a frame: a damaged count must not allocate.
constexpr uint32_t kMaxReservedValues = 1024;

// Releases the decoding wrapper (when it is not the caller's own stream)
// and ends the transfer, on every path out of the reader.
class DecoderGuard {
 public:
  // The guard owns nothing until its destructor runs. When source and decoder are the same
  // pointer, the stream came back unwrapped and stays with the caller.
  DecoderGuard(YStream* source, YStream* decoder, LogBinaryTransfer& transfer)
      : source_(source), decoder_(decoder), transfer_(transfer) {}
  ~DecoderGuard() {
    if (decoder_ != source_) delete decoder_;
    transfer_.Finish();
  }

 private:
  YStream* source_;
  YStream* decoder_;
  LogBinaryTransfer& transfer_;
};

}  // namespace

// Success with older set to true means no log was read: the log is empty and the stream is
// rewound, so the caller must test older before it trusts the result. With the version 4 layout, a
// file of major 3 sets older, while major 5 gives LOGFILE_ERROR_VERSION. With the version 2
// layout, major 1 is a version error too, and data without the QMKL tag set older.
uint32_t LogFileV2::ReadBinary(YStream* stream, const char* password, LogFileProgressCallback progress, void* user,
                               const LogBinaryLayout& layout, bool& older) {
  older = false;
  // The log is emptied before the first progress report, so even a load cancelled at 0 percent
  // leaves nothing of the former content.
  Clear();
  if (!Report(progress, user, 0)) return LOGFILE_ERROR_CANCELLED;
  if (!stream) return LOGFILE_ERROR_READ;
  YStatus status = YSTATUS_SUCCESS;
  YStream* decoder = YWrapDecodedStream(stream, false, &status);
  if (!decoder) return LOGFILE_ERROR_OPEN;
  uint32_t result = LOGFILE_SUCCESS;
  {
    // The inner block exists for this guard: the decoder must be gone before the code below
    // rewinds the stream it reads from.
    DecoderGuard guard(stream, decoder, transfer_);
    transfer_.Start(decoder);
    uint8_t header[LOG_HEADER_SIZE];
    // A plain stream shorter than 64 bytes is no error here. It counts as not binary and goes to
    // the older reader, since a short XML text is possible.
    const bool whole = transfer_.ReadBlock(header, sizeof header) == LOGFILE_SUCCESS;
    const bool binary = whole && LogTagIs(header, "QMKL");
    const uint16_t major = binary ? LogGetUint16(header + 4) : 0;
    // Encoded data that cannot be decoded are a damaged file, whatever form
    // they hold: the XML reader would only call them "not a log".
    const bool damaged = !whole && decoder != stream && transfer_.GetReadFailure() != YSTATUS_END_OF_DATA;
    // Version 2 is the oldest binary form: below it only the XML form is left.
    older = !damaged && (!binary || (major < layout.major && layout.major > kLogLayoutV2.major));
    if (damaged) {
      result = LOGFILE_ERROR_READ;
    } else if (older) {
      result = LOGFILE_SUCCESS;
    } else {
      SetStartTime(LogGetUint64(header + 8));
      result = major == layout.major ? ReadContent(password, progress, user, layout) : LOGFILE_ERROR_VERSION;
    }
  }
  if (older) {
    // The rewind goes to the absolute start, so a log has to begin at position 0 of its stream.
    stream->Seek(0, YSTREAM_SEEK_START);
    return result;
  }
  // Half a log is no log: what was read before the failure goes too.
  if (result != LOGFILE_SUCCESS) {
    Clear();
    return result;
  }
  SetCurrentFrame(0);
  return Report(progress, user, 100) ? LOGFILE_SUCCESS : LOGFILE_ERROR_CANCELLED;
}

// Reads the sections in the order WriteContent puts them: password text, VIN, comment, PID-info
// document where the layout has one, frames, extra info, trailer. Nothing marks the counted
// strings, so both methods must change together.
uint32_t LogFileV2::ReadContent(const char* password, LogFileProgressCallback progress, void* user,
                                const LogBinaryLayout& layout) {
  YString text;
  uint32_t result = transfer_.ReadCounted(text);
  if (result != LOGFILE_SUCCESS) return result;
  // The password is tested before the log's content is taken in, so a wrong one stops the load
  // ahead of the VIN.
  if (!YPasswordMatches(text, password)) return LOGFILE_ERROR_PASSWORD;
  if ((result = transfer_.ReadCounted(text)) != LOGFILE_SUCCESS) return result;
  SetVin(text);
  if ((result = transfer_.ReadCounted(text)) != LOGFILE_SUCCESS) return result;
  SetComment(text);
  // The descriptions must be in place before the frames: ReadValue looks up the positions of
  // indexed values in this list.
  if (layout.pidInfoDocument) {
    if ((result = transfer_.ReadCounted(text)) != LOGFILE_SUCCESS) return result;
    GetPidInfoList().FromXml(text);
  }
  if ((result = ReadFrames(progress, user, layout)) != LOGFILE_SUCCESS) return result;
  if ((result = ReadExtraInfo()) != LOGFILE_SUCCESS) return result;
  uint8_t trailer[LOG_TRAILER_SIZE];
  // The sum is taken before the trailer is read, because the writer also took its sum before
  // writing the trailer. Taken later, the two could cover different bytes.
  const uint32_t sum = transfer_.GetByteSum();
  if ((result = transfer_.ReadBlock(trailer, sizeof trailer, false)) != LOGFILE_SUCCESS) return result;
  if (!LogTagIs(trailer, "LOGF")) return LOGFILE_ERROR_TAG;
  return LogGetUint32(trailer + 4) == sum ? LOGFILE_SUCCESS : LOGFILE_ERROR_BYTE_SUM;
}

// Adds each frame to the store as soon as it is complete. A failure midway leaves the earlier
// frames there, and ReadBinary clears them.
uint32_t LogFileV2::ReadFrames(LogFileProgressCallback progress, void* user, const LogBinaryLayout& layout) {
  uint8_t block[LOG_FRAME_BLOCK_SIZE];
  uint32_t result = transfer_.ReadBlock(block, sizeof block);
  if (result != LOGFILE_SUCCESS) return result;
  if (!LogTagIs(block, "FRMA")) return LOGFILE_ERROR_TAG;
  const uint32_t count = LogGetUint32(block + 4);
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t header[LOG_FRAME_HEADER_SIZE];
    if ((result = transfer_.ReadBlock(header, sizeof header)) != LOGFILE_SUCCESS) return result;
    if (!LogTagIs(header, "FRMH")) return LOGFILE_ERROR_TAG;
    std::unique_ptr<LogFrame> frame(new LogFrame);
    frame->SetFlags(LogGetUint32(header + 4));
    frame->SetTime(LogGetUint64(header + 8));
    const uint32_t values = LogGetUint32(header + 16);
    // The note stands between the frame header and the values. This condition must equal the one
    // in WriteFrame, or everything after the first bookmark is read from the wrong place.
    if (layout.notes && (frame->GetFlags() & LOG_FRAME_BOOKMARK)) {
      YString note;
      if ((result = transfer_.ReadCounted(note)) != LOGFILE_SUCCESS) return result;
      frame->SetNote(note);
    }
    // The limit affects the reservation alone: a header that claims 5000 values reserves 1024, and
    // the loop still reads 5000.
    frame->ReserveValues(values < kMaxReservedValues ? values : kMaxReservedValues);
    for (uint32_t n = 0; n < values; ++n) {
      std::unique_ptr<PidValue> value(new PidValue);
      if ((result = ReadValue(layout, *value)) != LOGFILE_SUCCESS) return result;
      frame->AddValue(value.release(), true);
    }
    // A frame the store cannot keep would be lost: the load fails instead.
    if (!GetFrameStore().AddFrame(frame.release(), true)) return LOGFILE_ERROR_READ;
    // Frames take the range from 1 to just under 99: with 200 frames, frame 100 reports 100 / 200
    // * 98 + 1 = 50. The cast keeps the division from being an integer one, which would give 0.
    // progressEvery must not be 0.
    if (i % layout.progressEvery == 0 && !Report(progress, user, double(i) / count * 98 + 1)) {
      return LOGFILE_ERROR_CANCELLED;
    }
  }
  return LOGFILE_SUCCESS;
}

// The legacy form is finished inside its case. The other two leave the switch with the id set and
// share the type, time stamp and data that follow.
uint32_t LogFileV2::ReadValue(const LogBinaryLayout& layout, PidValue& value) {
  uint8_t head[LOG_LEGACY_VALUE_HEADER_SIZE];
  // The buffer has room for the longest head, but a 12-byte form fills just its first 12 bytes.
  const uint32_t headSize = layout.valueForm == LOG_VALUE_LEGACY ? LOG_LEGACY_VALUE_HEADER_SIZE : LOG_VALUE_HEADER_SIZE;
  uint32_t result = transfer_.ReadBlock(head, headSize);
  if (result != LOGFILE_SUCCESS) return result;
  switch (layout.valueForm) {
    case LOG_VALUE_LEGACY:
      if (!LogTagIs(head, "PIDV")) return LOGFILE_ERROR_TAG;
      // This form stores no type, so one is set here. The numbers start at 12, after the tag and
      // two 4-byte words, and 20, which ends the head at 28.
      value.valueType = PID_VALUE_TYPE_NUMBER;
      value.metricValue = LogGetDouble(head + 12);
      value.englishValue = LogGetDouble(head + 20);
      if ((result = transfer_.ReadCounted(value.uniqueId)) != LOGFILE_SUCCESS ||
          (result = transfer_.ReadCounted(value.metricText)) != LOGFILE_SUCCESS) {
        return result;
      }
      return transfer_.ReadCounted(value.englishText);
    case LOG_VALUE_TAGGED:
      if (!LogTagIs(head, "PIDV")) return LOGFILE_ERROR_TAG;
      if ((result = transfer_.ReadCounted(value.uniqueId)) != LOGFILE_SUCCESS) return result;
      break;
    case LOG_VALUE_INDEXED: {
      // This form has no tag: the first four bytes are the position itself, and a position without
      // an entry is the one sign of damage caught here.
      const LogPidInfo* info = GetPidInfoList().At(LogGetUint32(head));
      if (!info) return LOGFILE_ERROR_PID_INDEX;
      value.uniqueId = info->uniqueId;
      value.dataId = info->dataId;
      break;
    }
  }
  value.valueType = LogGetUint32(head + 4);
  value.timeStamp = LogGetUint32(head + 8);
  return ReadValueData(value);
}

// A number is two doubles, metric first. Every other type is read as two counted strings, so a
// type with a new data form needs a branch here and in WriteValueData.
uint32_t LogFileV2::ReadValueData(PidValue& value) {
  if (value.valueType == PID_VALUE_TYPE_NUMBER) {
    uint8_t numbers[16];
    const uint32_t result = transfer_.ReadBlock(numbers, sizeof numbers);
    if (result != LOGFILE_SUCCESS) return result;
    value.metricValue = LogGetDouble(numbers);
    value.englishValue = LogGetDouble(numbers + 8);
    return LOGFILE_SUCCESS;
  }
  const uint32_t result = transfer_.ReadCounted(value.metricText);
  return result != LOGFILE_SUCCESS ? result : transfer_.ReadCounted(value.englishText);
}

uint32_t LogFileV2::ReadExtraInfo() {
  uint8_t block[LOG_EXTRA_BLOCK_SIZE];
  uint32_t result = transfer_.ReadBlock(block, sizeof block);
  if (result != LOGFILE_SUCCESS) return result;
  if (!LogTagIs(block, "NVSH")) return LOGFILE_ERROR_TAG;
  const uint32_t count = LogGetUint32(block + 4);
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t header[LOG_EXTRA_HEADER_SIZE];
    if ((result = transfer_.ReadBlock(header, sizeof header)) != LOGFILE_SUCCESS) return result;
    if (!LogTagIs(header, "UNVH")) return LOGFILE_ERROR_TAG;
    const uint32_t nameLength = LogGetUint32(header + 4);
    const uint32_t valueLength = LogGetUint32(header + 8);
    // WriteExtraInfo counts the terminating zero, so even an empty text has length 1 and a length
    // of 0 means damage.
    if (nameLength == 0 || valueLength == 0) return LOGFILE_ERROR_ZERO_LENGTH;
    YString name;
    YString value;
    if ((result = transfer_.ReadText(nameLength, name)) != LOGFILE_SUCCESS ||
        (result = transfer_.ReadText(valueLength, value)) != LOGFILE_SUCCESS) {
      return result;
    }
    AddExtraInfo(name, value);
  }
  return LOGFILE_SUCCESS;
}
