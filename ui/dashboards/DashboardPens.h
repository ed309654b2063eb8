#pragma once
// Pens of the stored pen style codes that graphs and grids keep: 100 solid,
// 101 dotted, 102 long dash, 103 short dash, 104 dot dash, 106 transparent,
// and the hatches 111 backward diagonal, 112 cross diagonal, 113 forward
// diagonal, 114 cross, 115 horizontal, 116 vertical; any other code draws
// solid.
#include <wx/dc.h>
#include <wx/pen.h>

#include "dashboard-model/DashboardRecords.h"

// The toolkit's pen of the style (its own hatches for the hatched codes).
wxPen MakeDashboardPen(const DashboardColour& colour, int width, int style);

// Strokes the connected points in the style. A hatched line paints the
// graphics library's hatch tile (backward diagonal 3, diagonal cross 5,
// forward diagonal 2, cross 4, horizontal 0, vertical 1) along its stroke
// through the device context's cairo context: GTK 3 pens take no stipple.
// A device context without one (a printer page) strokes the toolkit's hatch.
void DrawDashboardLines(wxDC& dc, int count, const wxPoint* points, const DashboardColour& colour, int width,
                        int style);
