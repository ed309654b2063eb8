#pragma once
// YGChartSeriesStyle: how a series draws one quantity (its object name tells
// the data cursor which): line, fill, shadow and markers, and the legend row
// that lists it.
#include <cairo.h>

#include "foundation/YString.h"
#include "nivragfex/YGBrush.h"
#include "nivragfex/YGChartObject.h"
#include "nivragfex/YGPen.h"

class YGChartSeriesStyle : public YGChartObject {
 public:
  YGChartSeriesStyle();

  const YString& GetLegendName() const { return legendName_; }
  void SetLegendName(const YString& name) { legendName_ = name; }
  const YString& GetLegendLabel() const { return legendLabel_; }
  void SetLegendLabel(const YString& label) { legendLabel_ = label; }

  YGPen& GetLinePen() { return linePen_; }
  YGBrush& GetFillBrush() { return fillBrush_; }
  YGPen& GetShadowPen() { return shadowPen_; }
  YGBrush& GetShadowBrush() { return shadowBrush_; }
  YGPen& GetMarkerPen() { return markerPen_; }
  YGBrush& GetMarkerBrush() { return markerBrush_; }
  bool GetShadow() const { return shadow_; }
  double GetShadowOffset() const { return shadowOffset_; }
  // 0 none, 1 square, 2 circle, 3 diamond, 4 triangle (apex up), 5 cross,
  // 6 plus, 7 horizontal bar, 8 vertical bar, 9..12 stars of 4, 5, 6 and
  // 10 points; other values none.
  int GetMarkerKind() const { return markerKind_; }
  double GetMarkerSize() const { return markerSize_; }

  // The marker of this style centred on (cx, cy), `size` across: its shadow
  // when the style has one, then filled and outlined.
  void DrawMarker(cairo_t* cr, unsigned width, unsigned height, double cx, double cy, double size);
  // Appends the outline of a marker kind to the current path; nothing for
  // kinds without a shape or a point or size that is not finite.
  static void AppendMarkerShape(cairo_t* cr, int kind, double cx, double cy, double size);

 private:
  YString legendName_{"L0"};
  YString legendLabel_{"Data Pid"};
  bool shadow_ = true;
  double shadowOffset_ = 0.25;
  int markerKind_ = 0;
  double markerSize_ = 0.6;
  YGPen linePen_;
  YGBrush fillBrush_;
  YGPen shadowPen_;
  YGBrush shadowBrush_;
  YGPen markerPen_;
  YGBrush markerBrush_;
};

// Copies the current path, translates the copy by (offset, offset) and makes
// it the current path; returns the untouched copy for the caller to append
// back and destroy.
cairo_path_t* YGShiftPathForShadow(cairo_t* cr, double offset);
