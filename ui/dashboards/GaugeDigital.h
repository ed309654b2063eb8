#pragma once
// The digital gauge (gauge type 1): texts only, on the background.
#include <wx/dc.h>

#include "ui/dashboards/DashboardGauge.h"

// Background, then the title, multiplier and units.
void DrawDigitalStatic(DashboardGauge& gauge, wxDC& dc);
// The value texts; the value area shows the current value's text.
void DrawDigitalDynamic(DashboardGauge& gauge, wxDC& dc);
