// The YGImage members that meet wxWidgets; the core library never sees wx.
#include <wx/image.h>

#include "nivragfex/YGImage.h"

YGImage::YGImage(const wxImage& image) { SetFromWxImage(image); }

void YGImage::SetFromWxImage(const wxImage& image) {
  // An invalid source leaves the current picture as it is.
  if (!image.IsOk()) return;
  SetFromRgbAlpha(image.GetData(), image.HasAlpha() ? image.GetAlpha() : nullptr, image.GetWidth(),
                  image.GetHeight());
}

wxImage YGImage::ToWxImage() {
  if (!pixels_) return wxImage();
  // Changes this image's own pixel format, not that of a copy; the loop below relies on four bytes
  // per pixel.
  ConvertTo(YG_PIXEL_FORMAT_ARGB);
  wxImage image(width_, height_, false);
  // Creates the alpha plane, which GetAlpha needs to return a buffer.
  image.SetAlpha();
  unsigned char* rgb = image.GetData();
  unsigned char* alpha = image.GetAlpha();
  const size_t count = size_t(width_) * size_t(height_);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = pixels_ + 4 * i;
    // The source bytes run alpha, red, green, blue, while wxImage keeps alpha in a separate plane.
    alpha[i] = p[0];
    rgb[3 * i] = p[1];
    rgb[3 * i + 1] = p[2];
    rgb[3 * i + 2] = p[3];
  }
  return image;
}
