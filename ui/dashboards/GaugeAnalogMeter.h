#pragma once
// The analog meter (gauge type 3): a panel meter whose short arc stands
// over a pivot that may sit anywhere in the area (by default the middle of
// its bottom edge). Both layers clip to the gauge area and remove that clip
// again before they return.
#include <wx/dc.h>

#include "ui/dashboards/DashboardGauge.h"

// Background, bands outside the arc, the arc (and the outer border), ticks
// pointing outward with their labels, then the title, multiplier and units.
void DrawAnalogMeterStatic(DashboardGauge& gauge, wxDC& dc);
// The value texts, the needles and the pivot.
void DrawAnalogMeterDynamic(DashboardGauge& gauge, wxDC& dc);
