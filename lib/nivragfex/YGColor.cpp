#include "nivragfex/YGColor.h"

#include <algorithm>
#include <cmath>

namespace {

const double kChannelScale = 1.0 / 255.0;

// Beyond this fraction every channel that differs is already clamped, so
// larger (and infinite) fractions give the same colour without the 0·∞ of
// the blend.
const double kFurthestFraction = 1024.0;

uint8_t Blend(double t, uint8_t from, uint8_t to) {
  const double c = from * (1.0 - t) + to * t;
  if (c >= 255.0) return 255;
  if (c <= 0.0) return 0;
  return uint8_t(c);
}

}  // namespace

void YGColor::SetSource(cairo_t* cr) const {
  if (alpha_ == 255) {
    cairo_set_source_rgb(cr, red_ * kChannelScale, green_ * kChannelScale, blue_ * kChannelScale);
  } else {
    cairo_set_source_rgba(cr, red_ * kChannelScale, green_ * kChannelScale, blue_ * kChannelScale,
                          alpha_ * kChannelScale);
  }
}

YGColor YGColor::Interpolate(double t, const YGColor& from, const YGColor& to) {
  if (std::isnan(t)) return from;
  t = std::clamp(t, -kFurthestFraction, kFurthestFraction);
  YGColor result;
  result.red_ = Blend(t, from.red_, to.red_);
  result.green_ = Blend(t, from.green_, to.green_);
  result.blue_ = Blend(t, from.blue_, to.blue_);
  result.alpha_ = Blend(t, from.alpha_, to.alpha_);
  return result;
}
