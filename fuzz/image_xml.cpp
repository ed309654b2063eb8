// Images read from XML: the input is a file loaded by the read-write
// document, and the image element "image" under its root is read as the
// program's files are read. An image that was read is whole; written to a
// new document, saved and loaded, it reads back byte for byte.
#include <cstring>

#include "FuzzCommon.h"
#include "foundation/YTinyXmlDocument.h"
#include "nivragfex/YGImage.h"

namespace {

const char kElement[] = "image";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  YTinyXmlDocument document(YXML_TEXT_UTF8);
  if (!FuzzLoadDocument(document, data, size)) return 0;
  YGImage image;
  image.ReadXml(document, document.GetRoot(), kElement);
  if (!image.GetPixels()) {
    FUZZ_CHECK(image.GetWidth() == 0 && image.GetHeight() == 0 && image.GetFormat() == YG_PIXEL_FORMAT_UNSPECIFIED);
    return 0;
  }
  FUZZ_CHECK(image.GetWidth() > 0 && image.GetHeight() > 0);
  YXmlNode element = document.FindChild(document.GetRoot(), kElement);
  FUZZ_CHECK(document.GetBlobSize(element, "image_rgba_data") ==
             size_t(image.GetWidth()) * size_t(image.GetHeight()) * 4);

  YTinyXmlDocument written(YXML_TEXT_UTF8);
  written.CreateNew();
  YXmlNode root = written.CreateRoot("images");
  image.WriteXml(root, kElement);
  YString text;
  FUZZ_CHECK(written.SaveString(text));
  YTinyXmlDocument loaded(YXML_TEXT_UTF8);
  FuzzCheckLoaded(loaded.LoadString(text.c_str()), text.c_str());
  YGImage again;
  again.ReadXml(loaded, loaded.GetRoot(), kElement);
  FUZZ_CHECK(again.GetWidth() == image.GetWidth() && again.GetHeight() == image.GetHeight());
  FUZZ_CHECK(again.GetFormat() == image.GetFormat());
  FUZZ_CHECK(std::memcmp(again.GetPixels(), image.GetPixels(), image.GetByteCount()) == 0);
  return 0;
}
