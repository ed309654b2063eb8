/*
 * Runs a plot's axes and series through updating and drawing in list order. The rectangular plot
 * paints its shadow, background and frame first, then the axes, then the series, so that later
 * layers cover earlier ones.
 */
#include "nivragfex/YGChartPlot.h"

#include "nivragfex/YGPath.h"

YGChartPlot::~YGChartPlot() {
  // Explicit emptying takes the axes first; member destruction alone would start with series_.
  axes_.RemoveAll();
  series_.RemoveAll();
}

void YGChartPlot::UpdateLegends() {
  for (int i = 0; i < series_.GetCount(); ++i) series_.Get(i)->UpdateLegend();
}

void YGChartPlot::DrawAxes(cairo_t* cr, unsigned width, unsigned height) {
  for (int i = 0; i < axes_.GetCount(); ++i) {
    cairo_new_path(cr);
    axes_.Get(i)->Draw(cr, width, height);
  }
}

void YGChartPlot::DrawAxesOverlay(cairo_t* cr, unsigned width, unsigned height) {
  for (int i = 0; i < axes_.GetCount(); ++i) {
    cairo_new_path(cr);
    axes_.Get(i)->DrawOverlay(cr, width, height);
  }
}

void YGChartPlot::DrawSeries(cairo_t* cr, unsigned width, unsigned height) {
  for (int i = 0; i < series_.GetCount(); ++i) {
    cairo_new_path(cr);
    series_.Get(i)->Draw(cr, width, height);
  }
}

YGChartXYPlot::YGChartXYPlot(YGChart* chart) : YGChartPlot(chart) {
  framePen_.SetWidth(0.2);
  framePen_.SetStyle(YGPen::kStyleNone);
  framePen_.SetColor(YGColor(0, 0, 0, 255));
}

void YGChartXYPlot::Clip(cairo_t* cr) {
  // cairo_clip only intersects with the clip in force, so an earlier plot's area must be dropped
  // first.
  cairo_reset_clip(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, x_, y_, width_, height_);
  YGPathSnapToPixels(cr);
  cairo_clip(cr);
}

void YGChartXYPlot::Draw(cairo_t* cr, unsigned width, unsigned height) {
  cairo_new_path(cr);
  if (shadow_) YGFillBoxShadow(cr, x_, y_, width_, height_, shadowOffset_, shadowColor_);
  cairo_rectangle(cr, x_, y_, width_, height_);
  brush_.Fill(cr, true);
  framePen_.Stroke(cr, false);
  DrawAxes(cr, width, height);
  DrawSeries(cr, width, height);
}

void YGFillBoxShadow(cairo_t* cr, double x, double y, double width, double height, double offset,
                     const YGColor& color) {
  // A box at 10, 10 of 80 by 80 with offset 0.5 gets strips at y 90 to 90.5 and x 90 to 90.5. They
  // meet at y 90 without overlapping, so a translucent colour stays even.
  cairo_rectangle(cr, x + offset, y + height, width, offset);
  cairo_rectangle(cr, x + width, y + offset, offset, height - offset);
  color.SetSource(cr);
  cairo_fill(cr);
}
