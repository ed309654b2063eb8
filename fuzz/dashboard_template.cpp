// Item template files: the input is a file's bytes (an encoded stream or
// plain XML text). What the gauge template loader takes in is saved as Save
// As saves it, loaded again, and must give the same document text.
#include <string>

#include "FuzzCommon.h"
#include "foundation/YMemoryStream.h"
#include "foundation/YXmlFunctions.h"
#include "ui/dashboard-settings/ItemTemplates.h"
#include "ui/dashboards/DashboardGauge.h"

namespace {

std::string TemplateText(const DashboardItem& item) {
  YTinyXmlDocument* document = NewItemTemplate(TemplateKind::Gauge, item);
  YString text;
  FUZZ_CHECK(YXmlSaveString(text, document) == 1);
  YXmlFreeDocument(document);
  return text.c_str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  YMemoryStream file;
  if (file.OpenBuffer(data, int64_t(size)) != YSTATUS_SUCCESS) return 0;
  DashboardGauge loaded;
  if (!LoadItemTemplate(&file, TemplateKind::Gauge, loaded)) return 0;
  const std::string once = TemplateText(loaded);

  YMemoryStream saved;
  FUZZ_CHECK(saved.Open(nullptr, YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS) ==
             YSTATUS_SUCCESS);
  FUZZ_CHECK(SaveItemTemplate(&saved, TemplateKind::Gauge, loaded));
  FUZZ_CHECK(saved.Seek(0, YSTREAM_SEEK_START) == YSTATUS_SUCCESS);
  DashboardGauge again;
  FuzzCheckLoaded(LoadItemTemplate(&saved, TemplateKind::Gauge, again), once);
  FUZZ_CHECK(TemplateText(again) == once);
  return 0;
}
