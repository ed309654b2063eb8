#pragma once
// The printout every printable tool window hands to the print and preview
// commands: its HTML report with the main window's header and footer on every
// page and the margins of the shared page setup.
#include <wx/cmndata.h>
#include <wx/string.h>

class wxHtmlPrintout;

// The whole HTML text of a report around the window's body.
wxString BuildReportHtml(const wxString& body);

// Gives a printout the header and footer on every page, the HTML (read with
// no base path) and the page setup's margins.
void SetUpReportPrintout(wxHtmlPrintout& printout, const wxString& html, const wxString& header,
                         const wxString& footer, const wxPageSetupDialogData& pageSetup);
// The caller owns the printout.
wxHtmlPrintout* CreateReportPrintout(const wxString& title, const wxString& html, const wxString& header,
                                     const wxString& footer, const wxPageSetupDialogData& pageSetup);
