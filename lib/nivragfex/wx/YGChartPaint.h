#pragma once
// Paints a chart into a window through its paint DC, with the cairo
// context of the DC's graphics context.
class wxWindowDC;
class YGChart;

// Draws the chart over the DC's whole area, its top-left at the DC's
// origin; nothing when the DC has no cairo context or no area.
void YGPaintChart(YGChart& chart, const wxWindowDC& dc);
