#pragma once
// The printout of a tab's HTML report, as the print and preview commands ask
// every printable tab for one.
#include <wx/string.h>

class VexdralChildFrame;
class wxPrintout;

// The report's body in the shared report frame, with the host's page header,
// footer and setup (the default setup when the tab has no host, or the host
// none yet). The caller owns the printout.
wxPrintout* CreateTabReportPrintout(const VexdralChildFrame& tab, const wxString& title, const wxString& body);
