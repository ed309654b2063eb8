#pragma once
// The printout every printable tool window hands to the print and preview
// commands: its HTML report with the main window's header and footer on every
// page and the margins of the shared page setup.
#include <wx/cmndata.h>
#include <wx/string.h>

class wxHtmlPrintout;

// The whole HTML text of a report around the window's body.
wxString BuildReportHtml(const wxString& body);

// The caller owns the printout. The HTML is read with no base path.
wxHtmlPrintout* CreateReportPrintout(const wxString& title, const wxString& html, const wxString& header,
                                     const wxString& footer, const wxPageSetupDialogData& pageSetup);
