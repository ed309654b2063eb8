#pragma once
// YGColor: an RGBA colour of four 8-bit channels (alpha 255 is opaque).
#include <cstdint>

#include <cairo.h>

class YGColor {
 public:
  YGColor() = default;
  // Keeps the low 8 bits of each argument.
  YGColor(int r, int g, int b, int a)
      : red_(uint8_t(r)), green_(uint8_t(g)), blue_(uint8_t(b)), alpha_(uint8_t(a)) {}

  uint8_t GetRed() const { return red_; }
  uint8_t GetGreen() const { return green_; }
  uint8_t GetBlue() const { return blue_; }
  uint8_t GetAlpha() const { return alpha_; }
  void SetRed(uint8_t value) { red_ = value; }
  void SetGreen(uint8_t value) { green_ = value; }
  void SetBlue(uint8_t value) { blue_ = value; }
  void SetAlpha(uint8_t value) { alpha_ = value; }

  // Makes the colour the context's source: RGB when opaque, else RGBA.
  void SetSource(cairo_t* cr) const;

  // from·(1 − t) + to·t per channel, clamped to 0..255 and truncated; t
  // outside 0..1 extrapolates. A t that is not a number gives `from`.
  static YGColor Interpolate(double t, const YGColor& from, const YGColor& to);

  bool operator==(const YGColor& other) const {
    return red_ == other.red_ && green_ == other.green_ && blue_ == other.blue_ &&
           alpha_ == other.alpha_;
  }
  bool operator!=(const YGColor& other) const { return !(*this == other); }

 private:
  uint8_t red_ = 0;
  uint8_t green_ = 0;
  uint8_t blue_ = 0;
  uint8_t alpha_ = 255;
};
