#pragma once
// Helpers of the vector dashboard fuzz targets.
#include <cstdint>

#include "vector-dashboard/KelvoBrush.h"

// Removes a brush picture larger than 2^16 pixels before drawing: filling
// with it would only take time.
inline void FuzzDropLargePicture(KelvoBrush& brush) {
  const YGImage& picture = brush.GetImagePattern();
  if (int64_t(picture.GetWidth()) * picture.GetHeight() > (int64_t(1) << 16)) brush.SetImagePattern(YGImage());
}
