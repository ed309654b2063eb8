#pragma once
// YGFont: a face name with bold and italic flags and a size, built on demand
// into a cairo scaled font. It measures text and appends the outlines of
// (possibly multi-line) text to the current path, so that text is filled
// and stroked like any other shape.
#include <cstdint>

#include <cairo.h>

#include "foundation/YString.h"
#include "nivragfex/YGGeometry.h"

class YGFont {
 public:
  enum SizeMode { kSizeModeGlyph = 0, kSizeModeFitBox = 1 };

  YGFont();
  virtual ~YGFont();
  // Copies the settings only; the copy builds its own font when first used.
  YGFont(const YGFont& other);
  YGFont& operator=(const YGFont& other);

  // Each setter marks the font for a rebuild only when the value changes.
  const YString& GetFaceName() const { return faceName_; }
  void SetFaceName(const YString& name);
  bool GetBold() const { return bold_; }
  void SetBold(bool bold);
  bool GetItalic() const { return italic_; }
  void SetItalic(bool italic);
  double GetHeight() const { return height_; }
  double GetWidth() const { return width_; }
  // Glyph height and width in user units (width 0: derived from the height
  // and the target's aspect); in the fit-box mode, the box to fit.
  void SetSize(double height, double width);
  void SetHeight(double height) { SetSize(height, width_); }
  void SetWidth(double width) { SetSize(height_, width); }
  int GetSizeMode() const { return sizeMode_; }
  void SetSizeMode(int mode);

  // Destroys the built font; the next use rebuilds it.
  void Release();

  // In the calls below targetWidth and targetHeight are the pixel size of
  // the target and deviceMatrix the caller's current matrix where the text
  // is placed. The font is rebuilt only when a setting, the target's aspect
  // or the matrix's linear part changed.

  // The size of the text block (lines separated by "\n") in user units;
  // (0, 0) when the font cannot be built.
  YGSize MeasureText(cairo_t* cr, unsigned targetWidth, unsigned targetHeight,
                     const cairo_matrix_t& deviceMatrix, const char* text);
  // Replaces the current path by the outlines of the text, aligned about the
  // current origin: horizontal 2 right, 5 centre, else left; vertical
  // 4 bottom, 5 centre, else top.
  void TextPath(cairo_t* cr, unsigned targetWidth, unsigned targetHeight,
                const cairo_matrix_t& deviceMatrix, const char* text, int horizontalAlignment,
                int verticalAlignment);

  // How many times the scaled font was built; lets callers and tests see
  // that redraws reuse it.
  uint64_t GetBuildCount() const { return buildCount_; }

 private:
  bool Update(unsigned targetWidth, unsigned targetHeight, const cairo_matrix_t& deviceMatrix);
  void Rebuild(double effectiveHeight, double effectiveWidth, const cairo_matrix_t& deviceMatrix);
  cairo_font_face_t* LoadFace(int& styleBits) const;
  void EffectiveSize(unsigned targetWidth, unsigned targetHeight, double& height,
                     double& width) const;
  void MarkDirty() { dirty_ = true; }

  cairo_font_face_t* fontFace_ = nullptr;
  cairo_matrix_t fontMatrix_{};
  cairo_matrix_t deviceMatrix_{};
  cairo_font_options_t* fontOptions_ = nullptr;
  cairo_scaled_font_t* scaledFont_ = nullptr;
  double effectiveHeight_ = 0.0;
  double effectiveWidth_ = 0.0;
  bool dirty_ = true;
  uint64_t buildCount_ = 0;
  YString faceName_;
  bool bold_ = false;
  bool italic_ = false;
  double height_ = 2.0;
  double width_ = 2.0;
  int sizeMode_ = kSizeModeGlyph;
};
