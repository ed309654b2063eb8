// The dyno pull file: the input is a .dyn file (an encoded stream or plain
// XML). What loads is computed as a pull without fault, and what is written
// from it loads back to the same samples and figures.
#include <cmath>

#include "FuzzCommon.h"
#include "foundation/YXmlFunctions.h"
#include "ui/performance/DynoPull.h"
#include "ui/performance/DynoPullFile.h"

namespace {

const char* kRoot = "pyroltj2534_dyno_pull";

std::string Write(const DynoPullFileData& data) {
  YTinyXmlDocument* document = WriteDynoPullDocument(data, kRoot);
  YString text;
  FUZZ_CHECK(YXmlSaveString(text, document) == 1);
  YXmlFreeDocument(document);
  return text.c_str();
}

bool Load(YTinyXmlDocument* document, DynoPullFileData& data) {
  return ReadDynoPullDocument(document, kRoot, data) == DynoPullLoadResult::Loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  YTinyXmlDocument document(YXML_TEXT_ANSI);
  if (!FuzzLoadDocument(document, data, size)) return 0;
  DynoPullFileData pull;
  if (!Load(&document, pull)) return 0;
  FUZZ_CHECK(pull.specs.unitSystem <= 1);

  DynoPull computed;
  computed.CalculateResults(pull.samples, 3.0, 26.0, 3000.0, 1.0);
  for (const DynoDataPoint& point : computed.GetDataPoints())
    FUZZ_CHECK(std::isfinite(point.PowerHP) && std::isfinite(point.TorqueFtLbs) && point.SpanMs > 0);

  const std::string once = Write(pull);
  YTinyXmlDocument* again = YXmlLoadString(once.c_str());
  FuzzCheckLoaded(again != nullptr, once);
  DynoPullFileData reread;
  FUZZ_CHECK(Load(again, reread));
  YXmlFreeDocument(again);
  FUZZ_CHECK(reread.samples.GetCount() == pull.samples.GetCount());
  FUZZ_CHECK(Write(reread) == once);
  return 0;
}
