/*
 * Converts one script PID definition to and from XML, with files and streams sharing the same
 * steps. The kFields table drives both directions, so a field added there is written and read
 * alike. Writers build a document, save it under the size bound and free it; readers load under
 * the same bound and pass the document to ReadDocument, which checks, copies and frees it.
 */
#include "ui/parameters/PidScriptFile.h"

#include <cstdint>

#include "foundation/YFileBounds.h"
#include "foundation/YXmlFunctions.h"

namespace {

constexpr const char* kDefinitionElement = "pid_script_file";

// One bound for the reader and the writer.
constexpr uint64_t kFileBound = YFileDecodedBound(YFileKind::PidScript);

// The definition's fields in the file's element order. The integers are
// written as the unsigned form of the signed field, so every value returns.
const struct {
  const char* element;
  // Exactly one of text and number is set in each row; both loops test text and otherwise use
  // number.
  YString PidScriptDefinition::*text;
  int32_t PidScriptDefinition::*number;
} kFields[] = {
    {"unique_id", &PidScriptDefinition::uniqueId, nullptr},
    {"name", &PidScriptDefinition::name, nullptr},
    {"category", &PidScriptDefinition::category, nullptr},
    {"manufacturer", &PidScriptDefinition::manufacturer, nullptr},
    {"english_units", &PidScriptDefinition::englishUnits, nullptr},
    {"metric_units", &PidScriptDefinition::metricUnits, nullptr},
    {"priority", nullptr, &PidScriptDefinition::priority},
    {"english_precision", nullptr, &PidScriptDefinition::englishPrecision},
    {"metric_precision", nullptr, &PidScriptDefinition::metricPrecision},
    {"execution_order", nullptr, &PidScriptDefinition::executionOrder},
    {"pid_script", &PidScriptDefinition::script, nullptr},
};

// The caller owns the returned document and must free it with YXmlFreeDocument.
YTinyXmlDocument* NewPidScriptDocument(const PidScriptDefinition& definition) {
  YTinyXmlDocument* document = YXmlNewDocument();
  YXmlNode element = YXmlAddChild(YXmlCreateRootElement(document, kPidScriptFileRoot), kDefinitionElement);
  for (const auto& field : kFields) {
    // A negative number goes out as its unsigned form: -1 becomes 4294967295, and ReadDocument
    // casts it back to -1.
    if (field.text)
      YXmlSetChildText(element, field.element, (definition.*field.text).c_str());
    else
      YXmlSetChildUint32(element, field.element, static_cast<uint32_t>(definition.*field.number));
  }
  return document;
}

// Takes over the document and frees it. The load status is only looked at when there is no
// document, to tell a file past the bound from one that could not be read.
PidScriptFileResult ReadDocument(YTinyXmlDocument* document, YStatus loadStatus, PidScriptDefinition& definition) {
  if (!document)
    return loadStatus == YSTATUS_SIZE_TOO_LARGE ? PidScriptFileResult::TooLarge : PidScriptFileResult::LoadFailed;
  PidScriptFileResult result = PidScriptFileResult::Invalid;
  if (YXmlNode element = YXmlFindChild(YXmlGetRootElement(document), kDefinitionElement)) {
    // Fields are read into a local definition, so the caller's stays untouched unless the result
    // is Ok.
    PidScriptDefinition read;
    for (const auto& field : kFields) {
      if (field.text)
        read.*field.text = YXmlGetChildText(element, field.element);
      else
        read.*field.number = static_cast<int32_t>(YXmlGetChildUint32(element, field.element));
    }
    // A definition that could not be written again would be kept, and
    // then neither saved nor exported: its file is refused as too large.
    result = PidScriptFitsFile(read) ? PidScriptFileResult::Ok : PidScriptFileResult::TooLarge;
    if (result == PidScriptFileResult::Ok) definition = read;
  }
  YXmlFreeDocument(document);
  return result;
}

}  // namespace

uint64_t GetPidScriptFileBound() { return kFileBound; }

// Prints the definition through the same document builder the writers use and measures that text,
// before compression. A text exactly as long as the bound still fits; a failed print counts as not
// fitting.
bool PidScriptFitsFile(const PidScriptDefinition& definition) {
  YTinyXmlDocument* document = NewPidScriptDocument(definition);
  YString text;
  const bool printed = YXmlSaveString(text, document) == 1;
  YXmlFreeDocument(document);
  return printed && uint64_t(text.Length()) <= kFileBound;
}

PidScriptFileResult ReadPidScriptFile(const char* path, PidScriptDefinition& definition) {
  YStatus status = YSTATUS_SUCCESS;
  YTinyXmlDocument* document = YXmlLoadFile(path, kFileBound, &status);
  return ReadDocument(document, status, definition);
}

PidScriptFileResult ReadPidScriptStream(YStream* stream, PidScriptDefinition& definition) {
  YStatus status = YSTATUS_SUCCESS;
  YTinyXmlDocument* document = YXmlLoadStream(stream, kFileBound, &status);
  return ReadDocument(document, status, definition);
}

bool WritePidScriptFile(const char* path, const PidScriptDefinition& definition) {
  YTinyXmlDocument* document = NewPidScriptDocument(definition);
  // The result is kept in a variable so that the document is freed after a failed save too. The
  // bound is passed to the save itself, so no separate PidScriptFitsFile call is made here.
  const bool saved = YXmlSaveFile(path, document, YXML_SAVE_ZLIB, kFileBound) == 1;
  YXmlFreeDocument(document);
  return saved;
}

bool WritePidScriptStream(YStream* stream, const PidScriptDefinition& definition) {
  YTinyXmlDocument* document = NewPidScriptDocument(definition);
  const bool saved = YXmlSaveStream(stream, document, YXML_SAVE_ZLIB, kFileBound) == 1;
  YXmlFreeDocument(document);
  return saved;
}
