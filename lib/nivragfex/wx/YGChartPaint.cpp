/*
 * Hands the chart's Draw to YGPaintWithCairo as a callback, which runs before that call returns.
 */
#include "nivragfex/wx/YGChartPaint.h"

#include "nivragfex/YGChart.h"
#include "nivragfex/wx/YGPaintWithCairo.h"

void YGPaintChart(YGChart& chart, const wxDC& dc) {
  YGPaintWithCairo(dc, [&chart](cairo_t* cr, int width, int height) { chart.Draw(cr, width, height); });
}
