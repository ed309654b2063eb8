#pragma once
// The dial (gauge type 0): a round instrument about the centre of the
// gauge area, its scale from the arc start over the sweep.
#include <wx/dc.h>

#include "ui/dashboards/DashboardGauge.h"

// Background, face, bands, the face's outline again over them, ticks with
// their labels, then the title, multiplier and units.
void DrawDialStatic(DashboardGauge& gauge, wxDC& dc);
// The value texts, the needles and the pivot.
void DrawDialDynamic(DashboardGauge& gauge, wxDC& dc);
