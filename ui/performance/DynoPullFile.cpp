/*
 * Turns a pull, its recorded speed samples and the figures entered with it, into an XML tree and
 * back, and moves that tree to and from disk. Saving builds the tree and writes it with the zlib
 * flag; loading parses the file, checks the root element and fills the caller's data. The tree
 * functions neither touch the disk nor free the document, which the two file functions do. The
 * caller passes the root name, and it has to be the same for saving and loading.
 */
#include "ui/performance/DynoPullFile.h"

#include <strings.h>

#include "foundation/YFileBounds.h"
#include "foundation/YXmlDocument.h"
#include "foundation/YXmlFunctions.h"
#include "ui/performance/FileNumbers.h"

namespace {

// One bound for the reader and the writer: a pull is saved only when it
// loads again.
constexpr uint64_t kFileBound = YFileDecodedBound(YFileKind::DynoPull);

// Part of the file format. If kSamples or kSpecs changes, older files still load without an error,
// but with no samples or no specs.
const char* kSamples = "dyno_data_samples";
const char* kSampleItem = "dyno_data_sample_item";
const char* kSpecs = "dyno_user_specs";

// A missing child reads as an empty string, since a std::string must not be built from null. The
// result is a copy, so it outlives the document.
std::string Text(YXmlNode parent, const char* name) {
  const char* text = YXmlGetChildText(parent, name);
  return text ? text : "";
}

// Both speeds are needed: the computation picks the rising samples by the metric value and takes
// the speeds from the English one.
void WriteSample(YXmlNode item, const PidValue& value) {
  YXmlSetChildText(item, "unique_id", value.uniqueId.c_str());
  YXmlSetChildUint32(item, "pid_value_type", value.valueType);
  YXmlSetChildDouble(item, "english_value", value.englishValue);
  YXmlSetChildDouble(item, "metric_value", value.metricValue);
  YXmlSetChildText(item, "english_value_string", value.englishText.c_str());
  YXmlSetChildText(item, "metric_value_string", value.metricText.c_str());
  YXmlSetChildUint32(item, "time_stamp", value.timeStamp);
}

PidValue ReadSample(YXmlNode item) {
  PidValue value;
  value.uniqueId = Text(item, "unique_id").c_str();
  value.valueType = YXmlGetChildUint32(item, "pid_value_type");
  value.englishValue = ReadFileNumber(item, "english_value");
  value.metricValue = ReadFileNumber(item, "metric_value");
  value.englishText = Text(item, "english_value_string").c_str();
  value.metricText = Text(item, "metric_value_string").c_str();
  value.timeStamp = YXmlGetChildUint32(item, "time_stamp");
  return value;
}

}  // namespace

// The caller owns the returned document and must free it. The specs element is written even when
// its figures are empty.
YTinyXmlDocument* WriteDynoPullDocument(const DynoPullFileData& data, const char* rootName) {
  YTinyXmlDocument* document = YXmlNewDocument();
  YXmlNode root = YXmlCreateRootElement(document, rootName);
  YXmlNode samples = YXmlAddChild(root, kSamples);
  for (uint32_t i = 0; i < data.samples.GetCount(); ++i) WriteSample(YXmlAddChild(samples, kSampleItem), data.samples.GetAt(i));
  const DynoPullSpecs& specs = data.specs;
  YXmlNode node = YXmlAddChild(root, kSpecs);
  YXmlSetChildUint32(node, "dyno_time", specs.dynoTime);
  YXmlSetChildUint32(node, "unit_system", specs.unitSystem);
  YXmlSetChildText(node, "tire_width", specs.tireWidth.c_str());
  YXmlSetChildText(node, "tire_ratio", specs.tireRatio.c_str());
  YXmlSetChildText(node, "rim_diameter", specs.rimDiameter.c_str());
  YXmlSetChildText(node, "tire_diameter", specs.tireDiameter.c_str());
  YXmlSetChildText(node, "final_drive_ratio", specs.finalDriveRatio.c_str());
  YXmlSetChildText(node, "vehicle_mass_pounds", specs.vehicleMassPounds.c_str());
  return document;
}

// Root names match regardless of case. A file without a samples element still counts as loaded,
// with zero samples.
DynoPullLoadResult ReadDynoPullDocument(YTinyXmlDocument* document, const char* rootName, DynoPullFileData& data) {
  YXmlNode root = YXmlGetRootElement(document);
  const char* name = root ? YXmlGetName(root) : nullptr;
  if (!name || strcasecmp(name, rootName) != 0) return DynoPullLoadResult::WrongRoot;
  DynoPullFileData read;
  if (YXmlNode samples = YXmlFindChild(root, kSamples)) {
    // Every child counts as a sample, whatever its name.
    for (YXmlNode item = YXmlGetFirstChild(samples); item; item = YXmlGetNextSibling(samples, item))
      read.samples.Add(ReadSample(item));
  }
  YXmlNode specs = YXmlFindChild(root, kSpecs);
  // Lets the caller tell a file without specs from one whose specs are empty.
  read.hasSpecs = specs != nullptr;
  if (specs) {
    read.specs.dynoTime = YXmlGetChildUint32(specs, "dyno_time");
    const uint32_t unitSystem = YXmlGetChildUint32(specs, "unit_system");
    // Only 0 and 1 are accepted: a stored 7 becomes 0.
    read.specs.unitSystem = unitSystem <= 1 ? unitSystem : 0;
    read.specs.tireWidth = Text(specs, "tire_width");
    read.specs.tireRatio = Text(specs, "tire_ratio");
    read.specs.rimDiameter = Text(specs, "rim_diameter");
    read.specs.tireDiameter = Text(specs, "tire_diameter");
    read.specs.finalDriveRatio = Text(specs, "final_drive_ratio");
    read.specs.vehicleMassPounds = Text(specs, "vehicle_mass_pounds");
  }
  // Handed over only here, so a wrong root leaves the caller's data as it was.
  data = std::move(read);
  return DynoPullLoadResult::Loaded;
}

// The document is freed whether or not the write succeeded.
bool SaveDynoPullFile(const std::string& path, const DynoPullFileData& data, const char* rootName) {
  YTinyXmlDocument* document = WriteDynoPullDocument(data, rootName);
  const bool saved = YXmlSaveFile(path.c_str(), document, YXML_SAVE_ZLIB, kFileBound) == 1;
  YXmlFreeDocument(document);
  return saved;
}

// The caller's data changes only when the result is Loaded. A failure to load the document that
// isn't reported as too large counts as Unreadable.
DynoPullLoadResult LoadDynoPullFile(const std::string& path, const char* rootName, DynoPullFileData& data) {
  YStatus status = YSTATUS_SUCCESS;
  YTinyXmlDocument* document = YXmlLoadFile(path.c_str(), kFileBound, &status);
  if (!document)
    return status == YSTATUS_SIZE_TOO_LARGE ? DynoPullLoadResult::TooLarge : DynoPullLoadResult::Unreadable;
  const DynoPullLoadResult result = ReadDynoPullDocument(document, rootName, data);
  YXmlFreeDocument(document);
  return result;
}
