// The drag strip run file (.drg) as Load Run opens it: the input is the file,
// encoded or plain. A slip that loads is written again; that text loads and
// writes to the same text, and loads to the same slip again (a value that is
// no number stays one). The file keeps six decimals, so the first slip may
// hold more than its text.
#include <cmath>

#include "FuzzCommon.h"
#include "foundation/YXmlFunctions.h"
#include "ui/performance/DragStripRunFile.h"

namespace {

std::string Write(const TimeSlipData& slip) {
  YTinyXmlDocument* document = WriteDragStripRunDocument(slip);
  YString text;
  FUZZ_CHECK(YXmlSaveString(text, document) == 1);
  YXmlFreeDocument(document);
  return text.c_str();
}

bool SameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  YMemoryStream stream;
  if (stream.OpenBuffer(data, static_cast<int64_t>(size)) != 0) return 0;
  YTinyXmlDocument* loaded = YXmlLoadStream(&stream);
  TimeSlipData slip;
  const DragStripRunFileResult result = ReadDragStripRunDocument(loaded, slip);
  YXmlFreeDocument(loaded);
  if (result != DragStripRunFileResult::Ok) {
    FUZZ_CHECK(slip.time_slip_time == 0 && slip.quarter_mile_time == 0);
    return 0;
  }
  const std::string once = Write(slip);
  YTinyXmlDocument* again = YXmlLoadString(once.c_str());
  FuzzCheckLoaded(again != nullptr, once);
  TimeSlipData reread;
  FUZZ_CHECK(ReadDragStripRunDocument(again, reread) == DragStripRunFileResult::Ok);
  YXmlFreeDocument(again);
  FUZZ_CHECK(reread.time_slip_time == slip.time_slip_time);
  const std::string twice = Write(reread);
  FUZZ_CHECK(twice == once);
  YTinyXmlDocument* third = YXmlLoadString(twice.c_str());
  TimeSlipData stable;
  FUZZ_CHECK(ReadDragStripRunDocument(third, stable) == DragStripRunFileResult::Ok);
  YXmlFreeDocument(third);
  for (const TimeSlipField& field : kTimeSlipFields) FUZZ_CHECK(SameValue(stable.*field.value, reread.*field.value));
  return 0;
}
