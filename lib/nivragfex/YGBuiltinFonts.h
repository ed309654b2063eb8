#pragma once
// The three fonts compiled into the program, which need no installed file:
// "LCD", "LCD (Alternate)" and "Default Internal".
#include "foundation/YArrayString.h"
#include "foundation/YBuffer.h"

// Style bits passed between the font lookups: what the glyphs must be given
// because the chosen font file lacks it.
enum YGStyleBits { YG_STYLE_SYNTHETIC_BOLD = 1, YG_STYLE_SYNTHETIC_ITALIC = 2 };

// Empties the array and adds the built-in names in menu order.
bool YGGetBuiltinFontNames(YArrayString& names);

// For a built-in name (any case), borrows the bytes of its cut into `data`
// and sets the style bits still to synthesise; false for any other name.
bool YGGetBuiltinFontData(const char* name, bool bold, bool italic, YBuffer& data,
                          int& styleBits);
