#pragma once
// The time slip as an HTML document: a white slip with a black frame, the
// logo, the title, the date of the run and its rows of values, centred on a
// grey page for the tab's view or on a white one for printing and images.
#include <wx/string.h>

#include "ui/performance/TimeSlipData.h"

// `metric` chooses the block of eight rows below the reaction time.
wxString BuildTimeSlipHtml(const TimeSlipData& slip, bool forPrint, bool metric);

// The pixel scale at which a slip laid out at slipWidth × slipHeight fills a
// picture of width × height as far as its proportions allow. A slip that was
// never laid out (no size) is drawn at its own size: scale 1.
double TimeSlipExportScale(int width, int height, int slipWidth, int slipHeight);
