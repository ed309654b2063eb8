/*
 * Strokes the current path twice with interleaved dashes in two colours whose position follows the
 * clock. No state is kept between calls, so movement shows only when the caller redraws.
 */
#include "nivragfex/YGSelectionOutline.h"

#include <cmath>

#include "foundation/YTime.h"
#include "nivragfex/YGMeasure.h"

namespace {

const double kDashPixels = 10.0;
const double kStepPixels = 2.0;

}  // namespace

void YGStrokeSelectionOutline(cairo_t* cr, double, double, const YGColor& color1,
                              const YGColor& color2, uint32_t periodMs) {
  cairo_save(cr);
  double dx = 1.0;
  double dy = 1.0;
  cairo_device_to_user_distance(cr, &dx, &dy);
  // One device pixel taken to user space and back: under a uniform scale of 2, 0.5 becomes 1.
  const double width = YGUserToDeviceDistanceAverage(cr, (dx + dy) / 2.0);
  cairo_identity_matrix(cr);
  const double dash[2] = {kDashPixels, kDashPixels};
  const int64_t k = periodMs ? YTimeGetLocalMs() / int64_t(periodMs) : 0;
  // Each period advances the pattern by 2 pixels, wrapping after a dash and a gap: k = 13 gives
  // 26, then 6.
  const double offset = std::fmod(double(k) * kStepPixels, kDashPixels * kStepPixels);
  cairo_set_line_width(cr, width);

  cairo_set_dash(cr, dash, 2, offset);
  color1.SetSource(cr);
  cairo_stroke_preserve(cr);

  // Shifted by 10 pixels, one dash length, so the second colour fills the first one's gaps.
  cairo_set_dash(cr, dash, 2, 5.0 * kStepPixels + offset);
  color2.SetSource(cr);
  cairo_stroke(cr);
  cairo_restore(cr);
}
