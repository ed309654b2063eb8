// The classic dashboard's .vdl layout files: the input is a file's bytes,
// plain text or the encoded container. A layout file's entries read into
// items, are written into a new layout file, and that text reads back to
// the same entries and the same text.
#include <string>
#include <vector>

#include "FuzzCommon.h"
#include "foundation/YXmlFunctions.h"
#include "ui/dashboards/DashboardLayout.h"

namespace {

std::string Written(const std::vector<DashboardLayoutEntry>& entries) {
  YTinyXmlDocument* document = NewLayoutFileDocument();
  WriteLayoutEntries(YXmlGetRootElement(document), entries);
  YString text;
  FUZZ_CHECK(YXmlSaveString(text, document) == 1);
  YXmlFreeDocument(document);
  return text.c_str();
}

// The entries of a layout file document; false when it is none.
bool ReadEntries(YTinyXmlDocument& document, std::vector<DashboardLayoutEntry>& entries) {
  if (!IsLayoutFileDocument(&document)) return false;
  entries = ReadLayoutEntries(YXmlGetRootElement(&document));
  for (const DashboardLayoutEntry& entry : entries) FUZZ_CHECK(FindDashboardKind(entry.item->GetKind()));
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  YTinyXmlDocument file(YXML_TEXT_ANSI);
  std::vector<DashboardLayoutEntry> entries;
  if (!FuzzLoadDocument(file, data, size) || !ReadEntries(file, entries)) return 0;
  const std::string once = Written(entries);

  YTinyXmlDocument again(YXML_TEXT_ANSI);
  FuzzCheckLoaded(again.LoadString(once.c_str()) == 1, once);
  std::vector<DashboardLayoutEntry> reread;
  FUZZ_CHECK(ReadEntries(again, reread));
  FUZZ_CHECK(reread.size() == entries.size());
  FUZZ_CHECK(Written(reread) == once);
  return 0;
}
