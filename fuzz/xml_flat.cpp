// The flat XML functions: the input is loaded as text in the program's code
// page and as a file (plain or encoded), walked through the flat functions,
// and saved as text and as an encoded stream; each save loads again to an
// equal tree.
#include "FuzzCommon.h"
#include "foundation/YMemoryStream.h"
#include "foundation/YXmlFunctions.h"

namespace {

// Attribute names the program's files use; the flat functions find
// attributes by name only.
const char* const kAttributeNames[] = {"name", "value", "id", "version", "data_blob_size", "encoding_type"};

void Walk(YXmlNode element, int depth) {
  if (!element || depth > 64) return;
  YXmlGetName(element);
  YXmlGetText(element);
  YXmlGetTextDouble(element);
  for (const char* name : kAttributeNames) {
    YXmlGetAttribute(element, name);
    YXmlGetAttributeValue(YXmlFindAttribute(element, name));
  }
  const int32_t count = YXmlGetChildCount(element);
  for (int32_t i = 0; i < count; ++i) {
    YXmlNode child = YXmlGetChildAt(element, i);
    FUZZ_CHECK(child);
    const std::string name = YXmlGetName(child);
    FUZZ_CHECK(YXmlFindChild(element, name.c_str()));
    YXmlGetChildText(element, name.c_str());
    YXmlGetChildUint8(element, name.c_str());
    YXmlGetChildInt32(element, name.c_str());
    YXmlGetChildUint32(element, name.c_str());
    YXmlGetChildDouble(element, name.c_str());
    YXmlGetChildBool(element, name.c_str());
    int32_t integer = 0;
    YXmlReadChildInt32(element, name.c_str(), integer);
    double real = 0;
    YXmlReadChildDouble(element, name.c_str(), real);
    const size_t blobSize = YXmlGetBlobSize(element, name.c_str());
    uint8_t blob[512];
    YXmlReadBlob(element, name.c_str(), blob, blobSize < sizeof blob ? blobSize : sizeof blob);
    Walk(child, depth + 1);
  }
  int32_t walked = 0;
  for (YXmlNode child = YXmlGetFirstChild(element); child; child = YXmlGetNextSibling(element, child)) ++walked;
  FUZZ_CHECK(walked <= count);
}

void CheckSaves(YTinyXmlDocument* document, bool zlib) {
  YString text;
  FUZZ_CHECK(YXmlSaveString(text, document));
  YTinyXmlDocument* fromText = YXmlLoadString(text.c_str());
  FuzzCheckLoaded(fromText, text.c_str());
  FUZZ_CHECK(FuzzSameDocument(*document, *fromText, text.c_str()));
  YXmlFreeDocument(fromText);

  YMemoryStream saved;
  FUZZ_CHECK(saved.Open(nullptr, YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS) ==
             YSTATUS_SUCCESS);
  FUZZ_CHECK(YXmlSaveStream(&saved, document, zlib ? YXML_SAVE_ZLIB : YXML_SAVE_ENCIPHERED));
  FUZZ_CHECK(saved.Seek(0, YSTREAM_SEEK_START) == YSTATUS_SUCCESS);
  YTinyXmlDocument* fromStream = YXmlLoadStream(&saved);
  FuzzCheckLoaded(fromStream, text.c_str());
  FUZZ_CHECK(FuzzSameDocument(*document, *fromStream, text.c_str()));
  YXmlFreeDocument(fromStream);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (YTinyXmlDocument* document = YXmlLoadString(text.c_str())) {
    Walk(YXmlGetRootElement(document), 0);
    CheckSaves(document, size % 2 == 0);
    YXmlFreeDocument(document);
  }
  YMemoryStream file;
  // An empty view is refused: there is no file to read.
  if (file.OpenBuffer(data, int64_t(size)) != YSTATUS_SUCCESS) return 0;
  if (YTinyXmlDocument* document = YXmlLoadStream(&file)) {
    Walk(YXmlGetRootElement(document), 0);
    CheckSaves(document, size % 2 != 0);
    YXmlFreeDocument(document);
  }
  return 0;
}
