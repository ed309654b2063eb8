// The data log readers: the input is a log file in any of its forms (binary
// versions 4, 3 and 2, plain or encoded, or the XML form), opened as the
// program opens a log, without a password. A log that loads saves again in
// version 4, and the saved log loads back with the same content.
#include <cstring>

#include "FuzzCommon.h"
#include "engine/logfile/LogFileV4.h"
#include "foundation/YMemoryStream.h"
#include "foundation/YTinyXmlDocument.h"

namespace {

bool Differs(const char* what, uint32_t index, const char* a, const char* b) {
  std::fprintf(stderr, "logs differ at %s %u: \"%s\" against \"%s\"\n", what, index, a, b);
  return false;
}

// A text as an XML document holds it (malformed UTF-8 and characters XML
// does not allow become U+FFFD). The PID descriptions travel in such a
// document, so their texts, and the ids that values take from them, read
// back in that form.
YString InXml(const YString& text) {
  static YTinyXmlDocument document(YXML_TEXT_ANSI);
  static YXmlNode root = (document.CreateNew(), document.CreateRoot("text"));
  return document.SetText(root, text);
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The binary forms store a number value's numbers only: texts count for
// values of the other types.
bool SameValue(const PidValue& a, const PidValue& b, uint32_t n) {
  const bool texts = a.valueType == PID_VALUE_TYPE_NUMBER ||
                     (a.metricText == b.metricText && a.englishText == b.englishText);
  if (InXml(a.uniqueId) != b.uniqueId) return Differs("the id of value", n, a.uniqueId, b.uniqueId);
  if (InXml(a.dataId) != b.dataId) return Differs("the data id of value", n, a.dataId, b.dataId);
  if (a.valueType != b.valueType || a.timeStamp != b.timeStamp || !SameBits(a.metricValue, b.metricValue) ||
      !SameBits(a.englishValue, b.englishValue) || !texts) {
    return Differs("the type, time stamp, numbers or texts of value", n, a.metricText, b.metricText);
  }
  return true;
}

bool SameFrame(const LogFrame& a, const LogFrame& b, uint32_t i) {
  if (a.GetFlags() != b.GetFlags() || a.GetTime() != b.GetTime()) return Differs("the flags or time of frame", i, "", "");
  if (a.GetNote() != b.GetNote()) return Differs("the note of frame", i, a.GetNote(), b.GetNote());
  if (a.GetValueCount() != b.GetValueCount()) return Differs("the value count of frame", i, "", "");
  for (uint32_t n = 0; n < a.GetValueCount(); ++n) {
    if (!SameValue(*a.ValueAt(n), *b.ValueAt(n), n)) return Differs("a value of frame", i, "", "");
  }
  return true;
}

bool SamePidInfo(const LogPidInfo& a, const LogPidInfo& b, uint32_t n) {
  const YString LogPidInfo::*const texts[] = {&LogPidInfo::uniqueId, &LogPidInfo::dataId, &LogPidInfo::name,
                                               &LogPidInfo::englishUnits, &LogPidInfo::metricUnits};
  for (const auto text : texts) {
    if (InXml(a.*text) != b.*text) return Differs("a text of PID description", n, a.*text, b.*text);
  }
  if (a.englishPrecision != b.englishPrecision || a.metricPrecision != b.metricPrecision) {
    return Differs("the precisions of PID description", n, "", "");
  }
  return true;
}

bool SameLog(LogFile& a, LogFile& b) {
  if (a.GetStartTime() != b.GetStartTime()) return Differs("the start time", 0, "", "");
  if (a.GetVin() != b.GetVin()) return Differs("the VIN", 0, a.GetVin(), b.GetVin());
  if (a.GetComment() != b.GetComment()) return Differs("the comment", 0, a.GetComment(), b.GetComment());
  if (a.GetExtraInfoCount() != b.GetExtraInfoCount()) return Differs("the extra information count", 0, "", "");
  for (uint32_t i = 0; i < a.GetExtraInfoCount(); ++i) {
    if (a.GetExtraInfoName(i) != b.GetExtraInfoName(i) || a.GetExtraInfoValue(i) != b.GetExtraInfoValue(i)) {
      return Differs("the extra information", i, a.GetExtraInfoName(i), b.GetExtraInfoName(i));
    }
  }
  LogPidInfoList& infoA = a.GetPidInfoList();
  LogPidInfoList& infoB = b.GetPidInfoList();
  if (infoA.GetCount() != infoB.GetCount()) return Differs("the PID description count", infoA.GetCount(), "", "");
  for (uint32_t n = 0; n < infoA.GetCount(); ++n) {
    if (!SamePidInfo(*infoA.At(n), *infoB.At(n), n)) return false;
  }
  if (a.GetFrameCount() != b.GetFrameCount()) return Differs("the frame count", a.GetFrameCount(), "", "");
  for (uint32_t i = 0; i < a.GetFrameCount(); ++i) {
    std::unique_ptr<LogFrame> x(a.GetFrameStore().ReadFrame(i));
    std::unique_ptr<LogFrame> y(b.GetFrameStore().ReadFrame(i));
    if (!x || !y) return Differs("a stored frame", i, x ? "present" : "", y ? "present" : "");
    if (!SameFrame(*x, *y, i)) return false;
  }
  return true;
}

bool HoldsUndescribedId(LogFile& log) {
  for (uint32_t i = 0; i < log.GetFrameCount(); ++i) {
    std::unique_ptr<LogFrame> frame(log.GetFrameStore().ReadFrame(i));
    FUZZ_CHECK(frame);
    for (uint32_t n = 0; n < frame->GetValueCount(); ++n) {
      if (!log.GetPidInfoList().Has(frame->ValueAt(n)->uniqueId)) return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  YMemoryStream file;
  // An empty view is refused: there is no file to read.
  if (file.OpenBuffer(data, int64_t(size)) != YSTATUS_SUCCESS) return 0;
  LogFileV4 log;
  if (log.Read(&file, nullptr, nullptr, nullptr) != LOGFILE_SUCCESS) return 0;
  for (uint32_t i = 0; i < log.GetFrameCount(); ++i) log.SetCurrentFrame(i);

  YMemoryStream saved;
  FUZZ_CHECK(saved.Open(nullptr, YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS) ==
             YSTATUS_SUCCESS);
  const uint32_t written = log.Write(&saved, nullptr, nullptr, nullptr);
  // Values refer to their PID descriptions, which a save completes from the
  // last frame only: an id that only earlier frames hold refuses the save.
  if (written == LOGFILE_ERROR_PID_INDEX) {
    FUZZ_CHECK(HoldsUndescribedId(log));
    return 0;
  }
  FUZZ_CHECK(written == LOGFILE_SUCCESS);
  FUZZ_CHECK(saved.Seek(0, YSTREAM_SEEK_START) == YSTATUS_SUCCESS);
  LogFileV4 reloaded;
  FUZZ_CHECK(reloaded.Read(&saved, nullptr, nullptr, nullptr) == LOGFILE_SUCCESS);
  FUZZ_CHECK(SameLog(log, reloaded));
  return 0;
}
