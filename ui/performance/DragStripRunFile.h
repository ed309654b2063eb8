#pragma once
// The drag strip run file (.drg): an XML document whose root is the program's
// drag-strip-run key, holding "time_slip_data" with the eighteen values of a
// time slip. Saved through the encoded stream (zlib); read encoded or plain.
#include "foundation/YTinyXmlDocument.h"
#include "ui/performance/TimeSlipData.h"

enum class DragStripRunFileResult {
  Ok,
  Unreadable,  // no XML document could be read
  TooLarge,    // past the bound of a run file ("file too large"), not read
  Invalid,     // another root, or no "time_slip_data"
};

// A new document holding the slip; the caller frees it.
YTinyXmlDocument* WriteDragStripRunDocument(const TimeSlipData& slip);
// Reads the slip of a document; the root name is compared ignoring case and
// a missing value reads as 0. `slip` is only written on success.
DragStripRunFileResult ReadDragStripRunDocument(YTinyXmlDocument* document, TimeSlipData& slip);

// Writes through a temporary file renamed over the path: on failure the old
// file stays. False on failure.
bool SaveDragStripRunFile(const char* path, const TimeSlipData& slip);
DragStripRunFileResult LoadDragStripRunFile(const char* path, TimeSlipData& slip);
