#pragma once
// Hatch patterns: 53 styles of a small tile, painted once in device pixels in
// a foreground and a background colour and repeated by a cairo pattern.
#include <cairo.h>

#include "nivragfex/YGColor.h"

// A hatch style code, 0..52.
typedef int YGHatchStyle;
const int kYGHatchStyleCount = 53;

struct YGHatchStyleInfo {
  const char* name;   // as the program lists it
  double tileWidth;   // pixels; the surface is the truncated size
  double tileHeight;
  double lineWidth;   // of the strokes
};

// The style's row, or null outside 0..52.
const YGHatchStyleInfo* YGGetHatchStyleInfo(YGHatchStyle style);

// A new repeating pattern of one tile of the style, lines in the foreground
// over the background (both with their alpha), drawn without antialiasing
// except for the plain diagonals. Null for a style outside 0..52 or when no
// tile could be made; otherwise the caller destroys the pattern. The context
// only supplies the kind of surface the tile copies.
cairo_pattern_t* YGCreateHatchPattern(cairo_t* cr, YGHatchStyle style, const YGColor& foreground,
                                      const YGColor& background);
