#pragma once
// YGChartImage: a bitmap placed on a chart by its centre and size, painted
// with an opacity; without a bitmap, a white box with a dashed red border.
#include <cairo.h>

#include "nivragfex/YGGeometry.h"
#include "nivragfex/YGImage.h"

class YGChartImage {
 public:
  YGChartImage() = default;
  virtual ~YGChartImage() = default;

  void SetPosition(const YGPoint& centre) {
    x_ = centre.x;
    y_ = centre.y;
  }
  void SetSize(const YGSize& size) {
    width_ = size.width;
    height_ = size.height;
  }
  void SetImage(const YGImage& image) { image_ = image; }
  // 0 transparent .. 255 opaque.
  void SetOpacity(int opacity) { opacity_ = opacity; }

  // width and height are the target's pixel size.
  virtual void Draw(cairo_t* cr, unsigned width, unsigned height);

 private:
  void DrawBitmap(cairo_t* cr, double left, double top);
  void DrawPlaceholder(cairo_t* cr, double left, double top) const;

  double x_ = 30.0;
  double y_ = 30.0;
  double width_ = 20.0;
  double height_ = 20.0;
  YGImage image_;
  int opacity_ = 255;
};
