#include "nivragfex/YGBuiltinFonts.h"

#include <strings.h>

// The font files' bytes, compiled in by the build (vexdral_embed_files).
extern "C" {
extern const unsigned char ygFontLcd[], ygFontLcdAlternate[], ygFontLcdAlternateB[],
    ygFontDefault[], ygFontDefaultB[];
extern const unsigned int ygFontLcd_size, ygFontLcdAlternate_size, ygFontLcdAlternateB_size,
    ygFontDefault_size, ygFontDefaultB_size;
}

namespace {

struct Bytes {
  const unsigned char* data;
  const unsigned int* size;
};

// A face without a bold cut has the regular bytes for both; its bold is
// synthesised.
struct BuiltinFont {
  const char* name;
  Bytes regular;
  Bytes bold;
  bool syntheticBold;
};

const BuiltinFont kBuiltinFonts[] = {
    {"LCD", {ygFontLcd, &ygFontLcd_size}, {ygFontLcd, &ygFontLcd_size}, true},
    {"LCD (Alternate)",
     {ygFontLcdAlternate, &ygFontLcdAlternate_size},
     {ygFontLcdAlternateB, &ygFontLcdAlternateB_size},
     false},
    {"Default Internal",
     {ygFontDefault, &ygFontDefault_size},
     {ygFontDefaultB, &ygFontDefaultB_size},
     false},
};

}  // namespace

bool YGGetBuiltinFontNames(YArrayString& names) {
  names.RemoveAll();
  for (const BuiltinFont& font : kBuiltinFonts) names.Add(font.name);
  return true;
}

bool YGGetBuiltinFontData(const char* name, bool bold, bool italic, YBuffer& data,
                          int& styleBits) {
  for (const BuiltinFont& font : kBuiltinFonts) {
    if (strcasecmp(name, font.name) != 0) continue;
    const Bytes& bytes = bold ? font.bold : font.regular;
    // FreeType only reads the bytes; the buffer's interface is not const.
    data.Attach(const_cast<unsigned char*>(bytes.data), *bytes.size);
    styleBits = (bold && font.syntheticBold ? YG_STYLE_SYNTHETIC_BOLD : 0) |
                (italic ? YG_STYLE_SYNTHETIC_ITALIC : 0);
    return true;
  }
  return false;
}
