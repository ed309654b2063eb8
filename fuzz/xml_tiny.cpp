// The read-write XML document: the input is a file (plain text or an encoded
// stream). A loaded tree is read as the program's loaders read it, then saved
// as text and as an encoded stream; each save loads again to an equal tree.
#include "FuzzCommon.h"
#include "foundation/YMemoryStream.h"
#include "foundation/YTinyXmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  YTinyXmlDocument document(YXML_TEXT_UTF8);
  if (!FuzzLoadDocument(document, data, size)) return 0;
  FuzzWalkXml(document, document.GetRoot());

  YString text;
  FUZZ_CHECK(document.SaveString(text));
  YTinyXmlDocument fromText(YXML_TEXT_UTF8);
  FuzzCheckLoaded(fromText.LoadString(text.c_str()), text.c_str());
  FUZZ_CHECK(FuzzSameDocument(document, fromText, text.c_str()));

  YMemoryStream saved;
  FUZZ_CHECK(saved.Open(nullptr, YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS) ==
             YSTATUS_SUCCESS);
  FUZZ_CHECK(document.SaveStream(&saved, size % 2 ? YXML_SAVE_ZLIB : YXML_SAVE_ENCIPHERED));
  FUZZ_CHECK(saved.Seek(0, YSTREAM_SEEK_START) == YSTATUS_SUCCESS);
  YTinyXmlDocument fromStream(YXML_TEXT_UTF8);
  FuzzCheckLoaded(fromStream.LoadStream(&saved), text.c_str());
  FUZZ_CHECK(FuzzSameDocument(document, fromStream, text.c_str()));
  return 0;
}
