#pragma once
// The designer's selection outline: the current path stroked as a dashed line
// of two alternating colours that crawls along the outline as time passes.
#include <cstdint>

#include <cairo.h>

#include "nivragfex/YGColor.h"

// Strokes and consumes the current path with dashes of 10 device pixels, one
// pass in each colour, 1 device pixel wide; the dashes advance 2 pixels every
// periodMs of the wall clock (a period of 0 keeps them still). The drawing
// state is saved and restored; the target size is not consulted.
void YGStrokeSelectionOutline(cairo_t* cr, double targetWidth, double targetHeight,
                              const YGColor& color1, const YGColor& color2, uint32_t periodMs);
