/*
 * Converts a time slip to an XML document and back, and saves or loads that document as a file.
 * Writer and reader walk the same kTimeSlipFields table, so a value added there is both written
 * and read. The save and load functions wrap these two with file access and report failure through
 * their return value.
 */
#include "ui/performance/DragStripRunFile.h"

#include "app/base/AppIdentity.h"
#include "foundation/YFileBounds.h"
#include "foundation/YXmlFunctions.h"
#include "ui/performance/FileNumbers.h"

namespace {

// One bound for the reader and the writer: a run is saved only when it
// loads again.
constexpr uint64_t kFileBound = YFileDecodedBound(YFileKind::DragStripRun);

constexpr const char* kSlipElement = "time_slip_data";
constexpr const char* kTimeKey = "time_slip_time";

}  // namespace

YTinyXmlDocument* WriteDragStripRunDocument(const TimeSlipData& slip) {
  YTinyXmlDocument* document = YXmlNewDocument();
  YXmlNode root = YXmlCreateRootElement(document, GetDragStripRunFileType().utf8_str());
  YXmlNode data = YXmlAddChild(root, kSlipElement);
  // Handled apart from the table because it is an unsigned integer, while the table's values are
  // doubles.
  YXmlSetChildUint32(data, kTimeKey, slip.time_slip_time);
  for (const TimeSlipField& field : kTimeSlipFields) YXmlSetChildDouble(data, field.key, slip.*field.value);
  return document;
}

DragStripRunFileResult ReadDragStripRunDocument(YTinyXmlDocument* document, TimeSlipData& slip) {
  if (!document) return DragStripRunFileResult::Unreadable;
  YXmlNode root = YXmlGetRootElement(document);
  const char* name = root ? YXmlGetName(root) : nullptr;
  if (!name || YString(name).CompareNoCase(GetDragStripRunFileType().utf8_str()) != 0)
    return DragStripRunFileResult::Invalid;
  YXmlNode data = YXmlFindChild(root, kSlipElement);
  if (!data) return DragStripRunFileResult::Invalid;
  // Filled separately and copied at the end, so a rejected document leaves the caller's slip as it
  // was.
  TimeSlipData read;
  read.time_slip_time = YXmlGetChildUint32(data, kTimeKey);
  for (const TimeSlipField& field : kTimeSlipFields) read.*field.value = ReadFileNumber(data, field.key);
  slip = read;
  return DragStripRunFileResult::Ok;
}

bool SaveDragStripRunFile(const char* path, const TimeSlipData& slip) {
  YTinyXmlDocument* document = WriteDragStripRunDocument(slip);
  const bool saved = YXmlSaveFile(path, document, YXML_SAVE_ZLIB, kFileBound) == 1;
  // Freed whether or not the save succeeded, since the document belongs to this function.
  YXmlFreeDocument(document);
  return saved;
}

DragStripRunFileResult LoadDragStripRunFile(const char* path, TimeSlipData& slip) {
  YStatus status = YSTATUS_SUCCESS;
  YTinyXmlDocument* document = YXmlLoadFile(path, kFileBound, &status);
  // Checked before the document is read, so that an oversized file isn't reported as Unreadable,
  // the answer for a null document.
  if (status == YSTATUS_SIZE_TOO_LARGE) return DragStripRunFileResult::TooLarge;
  const DragStripRunFileResult result = ReadDragStripRunDocument(document, slip);
  YXmlFreeDocument(document);
  return result;
}
