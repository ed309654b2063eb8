#include "app/status/ReportPrintout.h"

#include <wx/html/htmprint.h>

wxString BuildReportHtml(const wxString& body) {
  return wxString("<html>") + " <head>" + " <title></title>" + " </head>" + " <body>" + body + " </body>" + "</html>";
}

void SetUpReportPrintout(wxHtmlPrintout& printout, const wxString& html, const wxString& header,
                         const wxString& footer, const wxPageSetupDialogData& pageSetup) {
  printout.SetHeader(header, wxPAGE_ALL);
  printout.SetFooter(footer, wxPAGE_ALL);
  printout.SetHtmlText(html, wxEmptyString, true);
  const wxPoint topLeft = pageSetup.GetMarginTopLeft();
  const wxPoint bottomRight = pageSetup.GetMarginBottomRight();
  // Five millimetres between header, body and footer.
  printout.SetMargins(topLeft.y, bottomRight.y, topLeft.x, bottomRight.x, 5);
}

wxHtmlPrintout* CreateReportPrintout(const wxString& title, const wxString& html, const wxString& header,
                                     const wxString& footer, const wxPageSetupDialogData& pageSetup) {
  auto* printout = new wxHtmlPrintout(title);
  SetUpReportPrintout(*printout, html, header, footer, pageSetup);
  return printout;
}
