/*
 * Builds a report printout from a tab's HTML body, taking header, footer and page setup from the
 * tab's host where it has them and empty strings or defaults otherwise.
 */
#include "app/toolwindows/TabReportPrintout.h"

#include <wx/html/htmprint.h>

#include "app/status/ReportHeader.h"
#include "app/status/ReportPrintout.h"
#include "app/toolwindows/VexdralChildFrame.h"

wxPrintout* CreateTabReportPrintout(const VexdralChildFrame& tab, const wxString& title, const wxString& body) {
  VexdralChildFrameHost* host = tab.GetHost();
  // A named local, so that pageSetup can point to it until the call below returns.
  const wxPageSetupDialogData fallback = CreateDefaultPageSetupData();
  const wxPageSetupDialogData* pageSetup = host && host->GetPageSetupData() ? host->GetPageSetupData() : &fallback;
  return CreateReportPrintout(title, BuildReportHtml(body), host ? host->GetReportHtmlHeader() : wxString(),
                              host ? host->GetReportHtmlFooter() : wxString(), *pageSetup);
}
