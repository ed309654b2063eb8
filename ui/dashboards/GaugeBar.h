#pragma once
// The bar gauge (gauge type 2): a framed bar that fills from the start
// value to the current value, a linear scale on both long sides, labels on
// one or both sides and markers for the four values.
#include <wx/dc.h>

#include "ui/dashboards/DashboardGauge.h"

// Background, the bar, ticks with their labels, then the title, multiplier
// and units.
void DrawBarStatic(DashboardGauge& gauge, wxDC& dc);
// The value texts, the fill and the markers.
void DrawBarDynamic(DashboardGauge& gauge, wxDC& dc);
