/*
 * Converts 4-byte pixels in place between two byte orders and two alpha modes.
 * YGConvertPixelFormat checks the request and picks one of three workers; each runs the shared
 * Convert loop, which reads a pixel into named channels, changes it and writes it in the target
 * order. One pass thus handles both reordering and alpha.
 */
#include "nivragfex/YGPixelFormat.h"

#include <cstddef>

namespace {

struct Argb {
  uint8_t a, r, g, b;
};

bool AlphaFirst(YGPixelFormat format) {
  return format == YG_PIXEL_FORMAT_ARGB || format == YG_PIXEL_FORMAT_ARGB_PREMULTIPLIED;
}

bool Premultiplied(YGPixelFormat format) {
  return format == YG_PIXEL_FORMAT_ARGB_PREMULTIPLIED ||
         format == YG_PIXEL_FORMAT_BGRA_PREMULTIPLIED;
}

Argb Read(const uint8_t* p, YGPixelFormat format) {
  return AlphaFirst(format) ? Argb{p[0], p[1], p[2], p[3]} : Argb{p[3], p[2], p[1], p[0]};
}

void Write(uint8_t* p, YGPixelFormat format, const Argb& c) {
  if (AlphaFirst(format)) {
    p[0] = c.a, p[1] = c.r, p[2] = c.g, p[3] = c.b;
  } else {
    p[0] = c.b, p[1] = c.g, p[2] = c.r, p[3] = c.a;
  }
}

// Division by 255 rounded to nearest, in 8-bit integer arithmetic.
uint8_t Premultiply(uint8_t c, uint8_t a) {
  // The added 128 rounds to nearest, and the two shifts stand in for the division: c = 200 with a
  // = 128 gives 25728, then 100.
  const unsigned t = unsigned(c) * a + 128;
  return uint8_t((t + (t >> 8)) >> 8);
}

// Needs a above 0 and c no larger than a, which keeps the quotient within 255. 8-bit rounding
// loses detail: 200 at alpha 128 is stored as 100 and returns as 199.
uint8_t Unpremultiply(uint8_t c, uint8_t a) { return uint8_t((a / 2 + unsigned(c) * 255) / a); }

size_t PixelCount(int width, int height) {
  // Widening before the multiplication keeps large sizes from overflowing int.
  return width > 0 && height > 0 ? size_t(width) * size_t(height) : 0;
}

template <typename Change>
void Convert(uint8_t* data, int width, int height, YGPixelFormat from, YGPixelFormat to,
             Change change) {
  if (!data) return;
  const size_t count = PixelCount(width, height);
  for (size_t i = 0; i < count; ++i) {
    uint8_t* p = data + 4 * i;
    // The whole pixel is read before any byte is written, so source and target can share the same
    // four bytes.
    Write(p, to, change(Read(p, from)));
  }
}

}  // namespace

void YGPremultiplyPixels(uint8_t* data, int width, int height, YGPixelFormat from, YGPixelFormat to) {
  Convert(data, width, height, from, to, [](Argb c) {
    // A fully transparent pixel loses its colour here, and converting back cannot recover it.
    if (c.a == 0) return Argb{0, 0, 0, 0};
    if (c.a == 255) return c;
    return Argb{c.a, Premultiply(c.r, c.a), Premultiply(c.g, c.a), Premultiply(c.b, c.a)};
  });
}

void YGUnpremultiplyPixels(uint8_t* data, int width, int height, YGPixelFormat from,
                           YGPixelFormat to) {
  Convert(data, width, height, from, to, [](Argb c) {
    // Alpha 0 would divide by zero.
    if (c.a == 0) return Argb{0, 0, 0, 0};
    return Argb{c.a, Unpremultiply(c.r, c.a), Unpremultiply(c.g, c.a), Unpremultiply(c.b, c.a)};
  });
}

void YGSwapPixelOrder(uint8_t* data, int width, int height, YGPixelFormat from, YGPixelFormat to) {
  Convert(data, width, height, from, to, [](Argb c) { return c; });
}

bool YGConvertPixelFormat(uint8_t* data, int width, int height, YGPixelFormat from, YGPixelFormat to) {
  const bool known = from >= 0 && from <= 4 && to >= 0 && to <= 4;
  if (!known || width < 0 || height < 0 || (!data && PixelCount(width, height))) return false;
  // Stands before the refusal of target 0, so that 0 to 0 succeeds.
  if (from == to || from == YG_PIXEL_FORMAT_UNSPECIFIED) return true;
  if (to == YG_PIXEL_FORMAT_UNSPECIFIED) return false;
  const bool fromPremultiplied = Premultiplied(from);
  const bool toPremultiplied = Premultiplied(to);
  if (fromPremultiplied == toPremultiplied) {
    // 1 ↔ 3 only reorders; 2 ↔ 4 is not offered.
    if (fromPremultiplied) return false;
    YGSwapPixelOrder(data, width, height, from, to);
  } else if (toPremultiplied) {
    YGPremultiplyPixels(data, width, height, from, to);
  } else {
    YGUnpremultiplyPixels(data, width, height, from, to);
  }
  return true;
}
