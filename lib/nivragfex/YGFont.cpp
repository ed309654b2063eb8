/*
 * Turns a face name and size into a cairo scaled font, and text into placed glyph outlines.
 * MeasureText and TextPath both go through Update, which calls Rebuild when a setter has marked
 * the font dirty or the wanted size or matrix differs from the built one. Rebuild takes a face
 * from LoadFace, imitates missing bold or italic in the font matrix and creates the scaled font.
 * GlyphLines then splits the text into lines and keeps their glyphs and extents for sizing and
 * drawing.
 */
#include "nivragfex/YGFont.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "foundation/YEncoding.h"
#include "foundation/YNumberText.h"
#include "nivragfex/YGBuiltinFonts.h"
#include "nivragfex/YGCairoGuard.h"
#include "nivragfex/YGFontFiles.h"

namespace {

const char kFallbackFace[] = "Default Internal";
const double kSyntheticBoldScale = 1.2;
const double kSyntheticItalicShear = -0.266666;

bool Near(double a, double b) { return YDoubleNearlyEqual(a, b, 2); }

// The FreeType objects behind one cairo font face. cairo keeps scaled fonts
// of a face cached after their last user lets go, so they are freed only
// when cairo destroys the face itself.
struct FreeTypeFace {
  FT_Library library;
  FT_Face face;
};

const cairo_user_data_key_t kFreeTypeFaceKey{};

void DestroyFreeTypeFace(void* data) {
  FreeTypeFace* owned = static_cast<FreeTypeFace*>(data);
  // The face goes first, because closing the library also frees the faces it still holds.
  FT_Done_Face(owned->face);
  FT_Done_FreeType(owned->library);
  delete owned;
}

FT_Face OpenBuiltin(FT_Library library, const char* name, bool bold, bool italic, int& styleBits) {
  YBuffer data;
  FT_Face face = nullptr;
  if (YGGetBuiltinFontData(name, bold, italic, data, styleBits) &&
      FT_New_Memory_Face(library, static_cast<const FT_Byte*>(data.GetData()),
                         FT_Long(data.GetSize()), 0, &face) != 0) {
    face = nullptr;
  }
  return face;
}

// Text for cairo, whose conversion fails (and breaks the font) on malformed
// UTF-8: plain ASCII passes as it is, anything else is rebuilt well formed.
YString WellFormedUtf8(const char* text) {
  // The cast matters: where char is signed, bytes from 0x80 up are negative and would pass as
  // ASCII.
  const char* p = text;
  while (*p && static_cast<unsigned char>(*p) < 0x80) ++p;
  if (!*p) return YString(text);
  YWString wide;
  YUtf8TextToWide(text, wide);
  YString out;
  YWideTextToUtf8(wide.c_str(), out);
  return out;
}

// The lines of a text as glyphs placed from the origin, with their extents.
class GlyphLines {
 public:
  struct Line {
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    cairo_text_extents_t extents{};
  };

  // Splits at each newline: "A\n\nB" gives three lines, the middle one empty, while "A\n" gives
  // one and an empty text none. Every line starts at the origin, as TextPath moves the origin from
  // line to line.
  GlyphLines(cairo_scaled_font_t* font, const char* text) {
    const YString utf8 = WellFormedUtf8(text);
    for (const char* rest = utf8.c_str(); *rest;) {
      const char* end = strchr(rest, '\n');
      const int length = end ? int(end - rest) : int(strlen(rest));
      Line line;
      if (cairo_scaled_font_text_to_glyphs(font, 0.0, 0.0, rest, length, &line.glyphs, &line.count,
                                           nullptr, nullptr, nullptr) != CAIRO_STATUS_SUCCESS) {
        // A line that cannot be converted stays as an empty one, so the lines after it keep their
        // place.
        line.count = 0;
      }
      cairo_scaled_font_glyph_extents(font, line.glyphs, line.count, &line.extents);
      lines_.push_back(line);
      rest = end ? end + 1 : rest + length;
    }
  }
  ~GlyphLines() {
    for (Line& line : lines_) cairo_glyph_free(line.glyphs);
  }
  GlyphLines(const GlyphLines&) = delete;
  GlyphLines& operator=(const GlyphLines&) = delete;

  const std::vector<Line>& lines() const { return lines_; }

  // The widest line (ink or advance) by one font height per line.
  YGSize Size(const cairo_font_extents_t& font) const {
    YGSize size;
    for (const Line& line : lines_) {
      size.height += font.height;
      // Slanted ink can reach past the advance, and trailing spaces advance without ink, so both
      // are considered.
      size.width = std::max({size.width, line.extents.width, line.extents.x_advance});
    }
    return size;
  }

 private:
  std::vector<Line> lines_;
};

}  // namespace

YGFont::YGFont() : faceName_("Arial") {}

YGFont::~YGFont() { Release(); }

// The cairo pointers are left null: each font drops its own references in Release, so copied
// pointers would be released twice. The build count starts at 0 as well.
YGFont::YGFont(const YGFont& other)
    : faceName_(other.faceName_),
      bold_(other.bold_),
      italic_(other.italic_),
      height_(other.height_),
      width_(other.width_),
      sizeMode_(other.sizeMode_) {}

YGFont& YGFont::operator=(const YGFont& other) {
  if (this == &other) return *this;
  Release();
  faceName_ = other.faceName_;
  bold_ = other.bold_;
  italic_ = other.italic_;
  height_ = other.height_;
  width_ = other.width_;
  sizeMode_ = other.sizeMode_;
  return *this;
}

void YGFont::SetFaceName(const YString& name) {
  if (strcmp(name.c_str(), faceName_.c_str()) == 0) return;
  faceName_ = name;
  MarkDirty();
}

void YGFont::SetBold(bool bold) {
  if (bold == bold_) return;
  bold_ = bold;
  MarkDirty();
}

void YGFont::SetItalic(bool italic) {
  if (italic == italic_) return;
  italic_ = italic;
  MarkDirty();
}

void YGFont::SetSize(double height, double width) {
  if (Near(height, height_) && Near(width, width_)) return;
  height_ = height;
  width_ = width;
  MarkDirty();
}

void YGFont::SetSizeMode(int mode) {
  if (mode == sizeMode_) return;
  sizeMode_ = mode;
  MarkDirty();
}

void YGFont::Release() {
  if (scaledFont_) cairo_scaled_font_destroy(scaledFont_);
  if (fontFace_) cairo_font_face_destroy(fontFace_);
  if (fontOptions_) cairo_font_options_destroy(fontOptions_);
  scaledFont_ = nullptr;
  fontFace_ = nullptr;
  fontOptions_ = nullptr;
  fontMatrix_ = cairo_matrix_t{};
  deviceMatrix_ = cairo_matrix_t{};
  dirty_ = true;
}

// Tries a built-in font of this name, then an installed file, then the built-in fallback, so an
// unknown name can still get a face. styleBits comes from the last lookup made and tells Rebuild
// what to synthesise.
cairo_font_face_t* YGFont::LoadFace(int& styleBits) const {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return nullptr;
  FT_Face face = OpenBuiltin(library, faceName_, bold_, italic_, styleBits);
  YString path;
  if (!face && YGFindFontFile(faceName_, bold_, italic_, path, styleBits) &&
      FT_New_Face(library, YAnsiToUtf8(path), 0, &face) != 0) {
    face = nullptr;
  }
  if (!face) face = OpenBuiltin(library, kFallbackFace, bold_, italic_, styleBits);
  if (!face) {
    FT_Done_FreeType(library);
    return nullptr;
  }
  FreeTypeFace* owned = new FreeTypeFace{library, face};
  cairo_font_face_t* fontFace = cairo_ft_font_face_create_for_ft_face(face, 0);
  // Once attached, the FreeType objects are freed by cairo along with the font face. If attaching
  // fails no callback will run, so they are freed by hand, after the cairo face that refers to
  // them.
  if (cairo_font_face_set_user_data(fontFace, &kFreeTypeFaceKey, owned, DestroyFreeTypeFace) !=
      CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(fontFace);
    DestroyFreeTypeFace(owned);
    return nullptr;
  }
  return fontFace;
}

void YGFont::EffectiveSize(unsigned targetWidth, unsigned targetHeight, double& height,
                           double& width) const {
  // A width of 0 follows the target's shape: height 2 on 800 by 400 pixels gives 2 · 400 / 800 =
  // 1. In the fit-box mode width_ is the width of the box, not of a glyph, so the derived width is
  // used there too.
  height = height_ == 0.0 ? 0.5 : height_;
  width = sizeMode_ == kSizeModeFitBox ? 0.0 : width_;
  if (width != 0.0) return;
  const double larger = std::max(targetWidth, targetHeight);
  // A target without pixels has no aspect: square glyphs rather than 0/0.
  width = larger > 0.0 ? height * std::min(targetWidth, targetHeight) / larger : height;
}

void YGFont::Rebuild(double effectiveHeight, double effectiveWidth,
                     const cairo_matrix_t& deviceMatrix) {
  Release();
  int styleBits = 0;
  fontFace_ = LoadFace(styleBits);
  if (!fontFace_) return;
  // These are stored without the synthetic styles, because Update compares them with fresh results
  // of EffectiveSize, which doesn't know the styles.
  effectiveHeight_ = effectiveHeight;
  effectiveWidth_ = effectiveWidth;
  cairo_matrix_init_scale(&fontMatrix_, effectiveWidth, effectiveHeight);
  if (styleBits & YG_STYLE_SYNTHETIC_BOLD) {
    // Bold is imitated by enlarging the glyphs both ways: a height of 2 becomes 2.4.
    cairo_matrix_t grow;
    cairo_matrix_init_scale(&grow, kSyntheticBoldScale, kSyntheticBoldScale);
    cairo_matrix_multiply(&fontMatrix_, &fontMatrix_, &grow);
  }
  if (styleBits & YG_STYLE_SYNTHETIC_ITALIC) {
    // y runs downwards, so points above the baseline are negative and the shear moves them right:
    // at y = -2, x grows by about 0.53.
    cairo_matrix_t shear;
    cairo_matrix_init(&shear, 1.0, 0.0, kSyntheticItalicShear, 1.0, 0.0, 0.0);
    cairo_matrix_multiply(&fontMatrix_, &fontMatrix_, &shear);
  }
  deviceMatrix_ = deviceMatrix;
  fontOptions_ = cairo_font_options_create();
  // Hinting would fit outlines and advances to device pixels; without it, text keeps its
  // proportions when the scale changes.
  cairo_font_options_set_hint_style(fontOptions_, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(fontOptions_, CAIRO_HINT_METRICS_OFF);
  // cairo answers an unusable size or matrix with a font in its error state,
  // which would break the context it is set on.
  if (YGMatrixUsable(fontMatrix_) && YGMatrixUsable(deviceMatrix_)) {
    scaledFont_ = cairo_scaled_font_create(fontFace_, &fontMatrix_, &deviceMatrix_, fontOptions_);
    if (cairo_scaled_font_status(scaledFont_) != CAIRO_STATUS_SUCCESS) {
      cairo_scaled_font_destroy(scaledFont_);
      scaledFont_ = nullptr;
    }
  }
  // The font counts as built even if scaledFont_ is null, but Update checks that pointer too and
  // so tries again on the next use.
  dirty_ = false;
  ++buildCount_;
}

bool YGFont::Update(unsigned targetWidth, unsigned targetHeight,
                    const cairo_matrix_t& deviceMatrix) {
  double height = 0.0;
  double width = 0.0;
  EffectiveSize(targetWidth, targetHeight, height, width);
  // The translation is left out: moving the text never needs new glyphs.
  const bool current = !dirty_ && fontFace_ && fontOptions_ && scaledFont_ &&
                       Near(height, effectiveHeight_) && Near(width, effectiveWidth_) &&
                       Near(deviceMatrix.xx, deviceMatrix_.xx) &&
                       Near(deviceMatrix.yx, deviceMatrix_.yx) &&
                       Near(deviceMatrix.xy, deviceMatrix_.xy) &&
                       Near(deviceMatrix.yy, deviceMatrix_.yy);
  if (!current) Rebuild(height, width, deviceMatrix);
  return scaledFont_ != nullptr;
}

// In the fit-box mode this is the size before TextPath scales the text to its box.
YGSize YGFont::MeasureText(cairo_t*, unsigned targetWidth, unsigned targetHeight,
                           const cairo_matrix_t& deviceMatrix, const char* text) {
  if (!text || !Update(targetWidth, targetHeight, deviceMatrix)) return YGSize();
  cairo_font_extents_t font;
  cairo_scaled_font_extents(scaledFont_, &font);
  return GlyphLines(scaledFont_, text).Size(font);
}

void YGFont::TextPath(cairo_t* cr, unsigned targetWidth, unsigned targetHeight,
                      const cairo_matrix_t& deviceMatrix, const char* text,
                      int horizontalAlignment, int verticalAlignment) {
  if (!text || !Update(targetWidth, targetHeight, deviceMatrix)) return;
  cairo_font_extents_t font;
  cairo_scaled_font_extents(scaledFont_, &font);
  const GlyphLines lines(scaledFont_, text);
  const YGSize size = lines.Size(font);
  double scale = 1.0;
  // One scale for both directions keeps the text's proportions: a block 8 wide and 2 high in a box
  // 20 wide and 10 high gets min(2.5, 5) = 2.5 and becomes 20 by 5.
  if (sizeMode_ == kSizeModeFitBox) {
    scale = std::min(width_ / size.width, height_ / size.height);
    // An empty text or a box without area has no scale that fits.
    if (!YGAllPositive(scale)) return;
  }
  cairo_save(cr);
  // The scale is applied before the translations below, so those are in the text's unscaled units
  // and the anchor stays where it is.
  cairo_matrix_t fit;
  cairo_matrix_init_scale(&fit, scale, scale);
  // A scale so small or large that the matrix breaks down draws nothing.
  if (!YGTransformIfInvertible(cr, fit)) {
    cairo_restore(cr);
    return;
  }
  cairo_set_scaled_font(cr, scaledFont_);
  const double dy = verticalAlignment == 4 ? -size.height
                    : verticalAlignment == 5 ? -size.height / 2.0
                                             : 0.0;
  // Moves from the anchor to the first baseline. With an ascent of 1.6 and a block 4 high, that is
  // 1.6 below the anchor for top, 0.4 above it for centre and 2.4 above it for bottom.
  cairo_translate(cr, 0.0, font.ascent + dy);
  cairo_new_path(cr);
  for (const GlyphLines::Line& line : lines.lines()) {
    // The ink, which starts one bearing right of the pen, ends on or is
    // centred on the origin.
    const cairo_text_extents_t& ink = line.extents;
    // Each line is aligned by itself. Ink 3 wide with a bearing of 0.2 shifts by -3.2 for right
    // and -1.7 for centre.
    const double dx = horizontalAlignment == 2 ? -(ink.x_bearing + ink.width)
                      : horizontalAlignment == 5 ? -(ink.x_bearing + ink.width / 2.0)
                                                 : 0.0;
    cairo_translate(cr, dx, 0.0);
    cairo_glyph_path(cr, line.glyphs, line.count);
    cairo_translate(cr, -dx, font.height);
  }
  cairo_restore(cr);
}
