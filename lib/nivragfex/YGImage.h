#pragma once
// YGImage: a picture of 32-bit RGBA pixels in one buffer whose byte order and
// alpha mode (a YGPixelFormat) are converted in place when cairo, wxWidgets
// or an XML file needs another. An empty image has width, height and
// format 0.
#include <cstddef>
#include <cstdint>

#include <cairo.h>

#include "foundation/YXmlDocument.h"
#include "nivragfex/YGPixelFormat.h"

class wxImage;

class YGImage {
 public:
  YGImage() = default;
  // Create; an image that cannot be allocated stays empty.
  YGImage(int width, int height, YGPixelFormat format);
  YGImage(const YGImage& other);
  YGImage& operator=(const YGImage& other);
  virtual ~YGImage();

  // The wxWidgets bridge lives in the nivragfex_wx library. A valid wxImage
  // replaces the pixels (format 1, alpha 255 where it has no alpha plane);
  // an invalid one leaves the image as it was.
  explicit YGImage(const wxImage& image);
  void SetFromWxImage(const wxImage& image);
  // A wxImage with alpha, empty for an empty image; leaves this image in
  // format 1.
  wxImage ToWxImage();

  void Clear();
  // Clears, then holds width × height pixels of undefined contents. A side
  // of 0 or less or beyond cairo's 32767 pixels, or a buffer that cannot be
  // allocated, leaves the image empty.
  void Create(int width, int height, YGPixelFormat format);
  // Create (width, height, 0) and a copy of width × height × 4 bytes; the
  // caller records the format.
  void SetPixels(const uint8_t* data, int width, int height);
  // From packed RGB bytes and an optional alpha plane (null: alpha 255);
  // format 1.
  void SetFromRgbAlpha(const uint8_t* rgb, const uint8_t* alpha, int width, int height);
  // Converts the pixels in place and records the format. A pair that
  // YGConvertPixelFormat refuses leaves pixels and format unchanged.
  bool ConvertTo(YGPixelFormat format);

  uint8_t* GetPixels() { return pixels_; }
  const uint8_t* GetPixels() const { return pixels_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  YGPixelFormat GetFormat() const { return format_; }
  size_t GetByteCount() const { return size_t(width_) * size_t(height_) * 4; }

  // A cairo ARGB32 surface over the image's own buffer, after converting it
  // to format 4: drawing on the surface changes the image, which must
  // outlive it; the caller destroys it. Null for an empty image.
  cairo_surface_t* CreateSurface();

  // For a non-empty image, appends to the parent an element of that name
  // with "width", "height" and the blob "image_rgba_data" (format 1 bytes);
  // leaves the image in format 1.
  void WriteXml(YXmlNode parent, const char* name);
  // Empties the image, then reads the element of that name under the parent.
  // The image stays empty unless "width" and "height" are whole numbers
  // above zero within cairo's size limit and the blob holds exactly
  // width × height × 4 bytes.
  void ReadXml(YXmlDocument& document, YXmlNode parent, const char* name);

 private:
  uint8_t* pixels_ = nullptr;
  YGPixelFormat format_ = YG_PIXEL_FORMAT_UNSPECIFIED;
  int width_ = 0;
  int height_ = 0;
};
