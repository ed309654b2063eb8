#pragma once
// Helpers of the vector dashboard fuzz targets.
#include <cstdint>

#include "vector-dashboard/KelvoBrush.h"

// Whether a picture has more than 2^16 pixels: drawing it would only take
// time.
inline bool FuzzIsLargePicture(const YGImage& picture) {
  return int64_t(picture.GetWidth()) * picture.GetHeight() > (int64_t(1) << 16);
}

// Removes a large brush picture before drawing.
inline void FuzzDropLargePicture(KelvoBrush& brush) {
  if (FuzzIsLargePicture(brush.GetImagePattern())) brush.SetImagePattern(YGImage());
}
