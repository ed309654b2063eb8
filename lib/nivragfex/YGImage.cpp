#include "nivragfex/YGImage.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#include "foundation/YBlobCodec.h"
#include "foundation/YXmlFunctions.h"

namespace {

const char* const kWidthAttribute = "width";
const char* const kHeightAttribute = "height";
const char* const kPixelBlob = "image_rgba_data";

// cairo's largest image side: a larger picture could never be drawn, and the
// bound keeps every allocation below 4 GiB. A picture read from a file may
// make the reader allocate no more than the second bound.
const int64_t kLargestSide = 32767;
const uint64_t kLargestXmlImageBytes = uint64_t(256) << 20;

// A whole number above zero and at most `limit`, read as atoi reads (leading
// white space, an optional plus, digits up to the first other character);
// 0 for anything else.
int64_t ReadSide(const char* text, int64_t limit) {
  if (!text) return 0;
  while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r') ++text;
  if (*text == '+') ++text;
  int64_t value = 0;
  bool digits = false;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    if (value > limit) return 0;
    digits = true;
  }
  return digits ? value : 0;
}

}  // namespace

YGImage::YGImage(int width, int height, YGPixelFormat format) { Create(width, height, format); }

YGImage::YGImage(const YGImage& other) { *this = other; }

YGImage& YGImage::operator=(const YGImage& other) {
  if (this == &other) return *this;
  Create(other.width_, other.height_, other.format_);
  if (pixels_) std::memcpy(pixels_, other.pixels_, GetByteCount());
  return *this;
}

YGImage::~YGImage() { Clear(); }

void YGImage::Clear() {
  delete[] pixels_;
  pixels_ = nullptr;
  format_ = YG_PIXEL_FORMAT_UNSPECIFIED;
  width_ = 0;
  height_ = 0;
}

void YGImage::Create(int width, int height, YGPixelFormat format) {
  Clear();
  if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) return;
  pixels_ = new (std::nothrow) uint8_t[size_t(width) * size_t(height) * 4];
  if (!pixels_) return;
  format_ = format;
  width_ = width;
  height_ = height;
}

void YGImage::SetPixels(const uint8_t* data, int width, int height) {
  Create(width, height, YG_PIXEL_FORMAT_UNSPECIFIED);
  if (!data) {
    Clear();
    return;
  }
  if (pixels_) std::memcpy(pixels_, data, GetByteCount());
}

void YGImage::SetFromRgbAlpha(const uint8_t* rgb, const uint8_t* alpha, int width, int height) {
  Create(width, height, YG_PIXEL_FORMAT_UNSPECIFIED);
  if (!rgb) {
    Clear();
    return;
  }
  if (!pixels_) return;
  const size_t count = size_t(width_) * size_t(height_);
  for (size_t i = 0; i < count; ++i) {
    uint8_t* p = pixels_ + 4 * i;
    p[0] = alpha ? alpha[i] : 255;
    p[1] = rgb[3 * i];
    p[2] = rgb[3 * i + 1];
    p[3] = rgb[3 * i + 2];
  }
  format_ = YG_PIXEL_FORMAT_ARGB;
}

bool YGImage::ConvertTo(YGPixelFormat format) {
  if (!YGConvertPixelFormat(pixels_, width_, height_, format_, format)) return false;
  format_ = format;
  return true;
}

cairo_surface_t* YGImage::CreateSurface() {
  if (!pixels_) return nullptr;
  ConvertTo(YG_PIXEL_FORMAT_BGRA_PREMULTIPLIED);
  return cairo_image_surface_create_for_data(pixels_, CAIRO_FORMAT_ARGB32, width_, height_,
                                             width_ * 4);
}

void YGImage::WriteXml(YXmlNode parent, const char* name) {
  if (!pixels_ || !parent || !name) return;
  YXmlNode element = YXmlNewElement(name);
  char text[24];
  std::snprintf(text, sizeof text, "%d", width_);
  YXmlAddAttribute(element, kWidthAttribute, text);
  std::snprintf(text, sizeof text, "%d", height_);
  YXmlAddAttribute(element, kHeightAttribute, text);
  ConvertTo(YG_PIXEL_FORMAT_ARGB);
  YXmlWriteBlob(element, kPixelBlob, pixels_, GetByteCount());
  YXmlAppendChild(parent, element);
}

void YGImage::ReadXml(YXmlDocument& document, YXmlNode parent, const char* name) {
  Clear();
  YXmlNode element = document.FindChild(parent, name);
  if (!element) return;
  const int64_t width =
      ReadSide(document.GetAttributeValue(document.FindAttribute(element, kWidthAttribute)), kLargestSide);
  const int64_t height =
      ReadSide(document.GetAttributeValue(document.FindAttribute(element, kHeightAttribute)), kLargestSide);
  if (width == 0 || height == 0) return;
  const uint64_t bytes = uint64_t(width) * uint64_t(height) * 4;
  if (bytes > kLargestXmlImageBytes || document.GetBlobSize(element, kPixelBlob) != bytes) return;
  // The pixels are decoded before the image is made, so that sizes a file
  // declares without the data to match allocate nothing.
  size_t size = 0;
  uint8_t* decoded = document.DecodeBlob(element, kPixelBlob, size_t(bytes), size);
  if (!decoded) return;
  Create(int(width), int(height), YG_PIXEL_FORMAT_UNSPECIFIED);
  if (pixels_) {
    std::memcpy(pixels_, decoded, size);
    format_ = YG_PIXEL_FORMAT_ARGB;
  }
  YFreeBlob(decoded);
}
