#pragma once
// Pixel formats of 32-bit pictures and their conversion in place.
#include <cstdint>

// The byte order in memory and the alpha mode of 4-byte pixels.
typedef int YGPixelFormat;
enum : int {
  YG_PIXEL_FORMAT_UNSPECIFIED = 0,
  YG_PIXEL_FORMAT_ARGB = 1,             // A, R, G, B; straight alpha
  YG_PIXEL_FORMAT_ARGB_PREMULTIPLIED = 2,
  YG_PIXEL_FORMAT_BGRA = 3,             // B, G, R, A; straight alpha
  YG_PIXEL_FORMAT_BGRA_PREMULTIPLIED = 4,  // cairo's ARGB32 on a little-endian machine
};

// Converts width × height pixels in place. True when the pair is supported
// (equal codes and an unspecified source need no work); false, with the
// bytes untouched, for 2 ↔ 4, a conversion to 0, codes outside 0..4, or
// missing data or sizes below zero.
bool YGConvertPixelFormat(uint8_t* data, int width, int height, YGPixelFormat from, YGPixelFormat to);

// The three workers: each reads every pixel in the order of `from` and writes
// it in the order of `to`, changing the alpha mode on the way.
void YGPremultiplyPixels(uint8_t* data, int width, int height, YGPixelFormat from, YGPixelFormat to);
void YGUnpremultiplyPixels(uint8_t* data, int width, int height, YGPixelFormat from,
                           YGPixelFormat to);
void YGSwapPixelOrder(uint8_t* data, int width, int height, YGPixelFormat from, YGPixelFormat to);
