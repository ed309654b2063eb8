// The read-only XML document: the input is a file (plain text or an encoded
// stream), loaded and read as the program's loaders read it.
#include "FuzzCommon.h"
#include "foundation/YMemoryStream.h"
#include "foundation/YPugiXmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  YMemoryStream file;
  // An empty view is refused: there is no file to read.
  if (file.OpenBuffer(data, int64_t(size)) != YSTATUS_SUCCESS) return 0;
  YPugiXmlDocument document(YXML_TEXT_UTF8);
  if (!document.LoadStream(&file)) return 0;
  FuzzWalkXml(document, document.GetRoot());
  YString text;
  FUZZ_CHECK(!document.SaveString(text));
  return 0;
}
