/*
 * Strokes the current path with the pen's width, dashes, cap and colour. In device-space mode
 * lengths are converted with the user matrix before the stroke runs under the identity matrix.
 */
#include "nivragfex/YGPen.h"

#include <algorithm>
#include <vector>

#include "nivragfex/YGCairoGuard.h"
#include "nivragfex/YGMeasure.h"

namespace {

double ValueAt(const YArrayFloat64& values, uint32_t i) {
  // A missing entry counts as 0, so surplus dashes or gaps form no usable pair and are dropped.
  return i < values.GetCount() ? *values.GetAt(i) : 0.0;
}

}  // namespace

YGPen::YGPen() {
  // A single pair of zeros fails the test in Stroke, so a new pen draws a solid line.
  dashes_.Add(0.0);
  gaps_.Add(0.0);
}

void YGPen::SetDashes(const YArrayFloat64& dashes, const YArrayFloat64& gaps) {
  dashes_ = dashes;
  gaps_ = gaps;
}

void YGPen::Stroke(cairo_t* cr, bool preserve) const {
  if (IsNone() || !YGAllFinite(width_) || width_ < 0.0) {
    // Drops the path just as a real stroke would, so the caller's next shape starts afresh.
    if (!preserve) cairo_new_path(cr);
    return;
  }
  // Only pairs of two usable lengths make the pattern: cairo refuses a
  // negative or all-zero dash list by entering its error state.
  std::vector<double> dash;
  const uint32_t pairs = std::max(dashes_.GetCount(), gaps_.GetCount());
  for (uint32_t i = 0; i < pairs; ++i) {
    double on = ValueAt(dashes_, i);
    double off = ValueAt(gaps_, i);
    if (deviceSpaceWidth_) {
      on = YGUserToDeviceDistanceAverage(cr, on);
      off = YGUserToDeviceDistanceAverage(cr, off);
    }
    if (YGAllPositive(on, off)) {
      dash.push_back(on);
      dash.push_back(off);
    }
  }

  cairo_set_line_width(cr, width_);
  cairo_set_line_cap(cr, cairo_line_cap_t(lineCap_));
  cairo_set_dash(cr, dash.data(), int(dash.size()), 0.0);
  color_.SetSource(cr);
  if (deviceSpaceWidth_) {
    // Must be computed before the identity matrix replaces the scale: width 0.25 under 2 by 4
    // gives 0.75 pixels.
    const double deviceWidth = YGUserToDeviceDistanceAverage(cr, width_);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_line_width(cr, deviceWidth);
  }
  if (preserve) {
    cairo_stroke_preserve(cr);
  } else {
    cairo_stroke(cr);
  }
  if (deviceSpaceWidth_) cairo_restore(cr);
  cairo_set_dash(cr, nullptr, 0, 0.0);
}
