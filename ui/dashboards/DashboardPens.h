#pragma once
// Pens of the stored pen style codes that graphs and grids keep: 100 solid,
// 101 dotted, 102 long dash, 103 short dash, 104 dot dash, 106 transparent,
// and the hatches 111 backward diagonal, 112 cross diagonal, 113 forward
// diagonal, 114 cross, 115 horizontal, 116 vertical. Hatched lines stroke
// with the graphics library's hatch tiles as stipples (the toolkit draws no
// hatched pens of its own on GTK 3); any other code draws solid.
#include <wx/pen.h>

#include "ui/dashboards/DashboardRecords.h"

wxPen MakeDashboardPen(const DashboardColour& colour, int width, int style);
