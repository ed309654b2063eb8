#pragma once
// The dyno pull file (.dyn): the recorded vehicle-speed samples and the
// user's figures, as an XML document saved as an encoded stream (the
// reader takes the same XML as plain text too). Results are not stored:
// loading recomputes them. No wxWidgets here.
#include <cstdint>
#include <string>

#include "app/events/RecordArrays.h"
#include "foundation/YTinyXmlDocument.h"

// The user's figures as the fields hold them.
struct DynoPullSpecs {
  uint32_t dynoTime = 0;    // seconds since 1970-01-01
  uint32_t unitSystem = 0;  // 0 English, 1 metric
  std::string tireWidth;
  std::string tireRatio;
  std::string rimDiameter;
  std::string tireDiameter;
  std::string finalDriveRatio;
  std::string vehicleMassPounds;
};

struct DynoPullFileData {
  ObdPidValueArray samples;
  // False when the file had no "dyno_user_specs": then every field is empty.
  bool hasSpecs = true;
  DynoPullSpecs specs;
};

// TooLarge: past the bound of a pull file ("file too large"), not read.
enum class DynoPullLoadResult { Loaded, Unreadable, WrongRoot, TooLarge };

// A new document (the caller frees it) under a root named rootName.
YTinyXmlDocument* WriteDynoPullDocument(const DynoPullFileData& data, const char* rootName);
// Reads a document whose root is named rootName (letter case aside);
// WrongRoot for a missing or other root, and then data is untouched. Missing
// numbers (and numbers that are not finite) read 0, missing texts empty; a unit system other than 0 or 1 reads 0.
DynoPullLoadResult ReadDynoPullDocument(YTinyXmlDocument* document, const char* rootName, DynoPullFileData& data);

// Saves as an encoded stream through a temporary file beside the path; a
// failed save leaves the old file. True when saved.
bool SaveDynoPullFile(const std::string& path, const DynoPullFileData& data, const char* rootName);
// Unreadable when the file cannot be read or parsed; data is untouched
// unless Loaded.
DynoPullLoadResult LoadDynoPullFile(const std::string& path, const char* rootName, DynoPullFileData& data);
