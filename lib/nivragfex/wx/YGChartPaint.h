#pragma once
// Paints a chart into a DC through YGPaintWithCairo.
class wxDC;
class YGChart;

// Draws the chart over the DC's whole area, its top-left at the DC's
// origin; nothing when the DC has no cairo context or no area.
void YGPaintChart(YGChart& chart, const wxDC& dc);
