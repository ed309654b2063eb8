// The read-only XML document: the input is a file (plain text or an encoded
// stream), loaded and read as the program's loaders read it.
#include "FuzzCommon.h"
#include "foundation/YPugiXmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  YPugiXmlDocument document(YXML_TEXT_UTF8);
  if (!FuzzLoadDocument(document, data, size)) return 0;
  FuzzWalkXml(document, document.GetRoot());
  YString text;
  FUZZ_CHECK(!document.SaveString(text));
  return 0;
}
