/*
 * Converts an image in two passes over its pixels. The first collects the distinct reduced colours
 * in a map, whose entries are then numbered; the second writes each pixel as the two-character
 * code of its colour's number. Both passes go through the same reduction, so every pixel of the
 * second finds its colour in the palette.
 */
#include "tools/artwork/XpmWriter.h"

#include <cstdio>
#include <map>

namespace {

// 64 characters that need no escaping inside a C string.
const char kCodeChars[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ+-";

// Base 64, high digit first: index 70 gives "16". Two digits cover 0 to 4095, just the 4096
// colours that 4 bits a channel allow.
std::string Code(int index) { return std::string{kCodeChars[index / 64], kCodeChars[index % 64]}; }

// The pixel as 0xRGB over white (banners are opaque; this only settles
// antialiased edges).
int Reduced(const unsigned char* pixel) {
  const uint32_t argb = *reinterpret_cast<const uint32_t*>(pixel);
  const unsigned alpha = argb >> 24;
  int reduced = 0;
  for (int shift : {16, 8, 0}) {
    const unsigned premultiplied = (argb >> shift) & 0xff;
    // Cairo's channels are premultiplied, so adding 255 - alpha completes the blend over white:
    // 128 at alpha 128 gives 255.
    const unsigned value = premultiplied + (255 - alpha);
    reduced = (reduced << 4) | int((value > 255 ? 255 : value) * 15 / 255);
  }
  return reduced;
}

}  // namespace

std::string ToXpm(cairo_surface_t* image, const std::string& variable) {
  cairo_surface_flush(image);
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  std::map<int, int> palette;  // reduced colour -> index
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) palette.emplace(Reduced(data + y * stride + x * 4), 0);
  }
  int next = 0;
  // The map iterates in ascending colour order, so the numbering doesn't depend on where colours
  // appear in the image.
  for (auto& colour : palette) colour.second = next++;

  std::string out = "/* XPM */\nstatic const char* const " + variable + "[] = {\n";
  char line[64];
  std::snprintf(line, sizeof line, "\"%d %d %d 2\",\n", width, height, int(palette.size()));
  out += line;
  for (const auto& colour : palette) {
    // Times 17 repeats the 4-bit digit: 11 (B) becomes 187 (BB), and 15 becomes 255.
    const int r = (colour.first >> 8) * 17, g = ((colour.first >> 4) & 15) * 17, b = (colour.first & 15) * 17;
    std::snprintf(line, sizeof line, "\"%s c #%02X%02X%02X\",\n", Code(colour.second).c_str(), r, g, b);
    out += line;
  }
  for (int y = 0; y < height; ++y) {
    out += '"';
    for (int x = 0; x < width; ++x) out += Code(palette[Reduced(data + y * stride + x * 4)]);
    out += y + 1 < height ? "\",\n" : "\"};\n";
  }
  return out;
}
