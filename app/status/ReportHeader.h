#pragma once
// The header and footer that frame every page of the HTML reports, the
// printable page size derived from the shared page setup, and the main
// window's title. Texts that come from data (owner, vehicle) are escaped, so
// they show as written and cannot add markup to a report. Everything is
// built anew from its arguments on each call.
#include <wx/cmndata.h>
#include <wx/datetime.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

// The current vehicle's texts as the vehicle database holds them; all empty
// when no vehicle is selected.
struct ReportVehicleData {
  wxString year;
  wxString make;
  wxString model;
  wxString type;
  wxString registration;
  wxString ownerName;
};

// The text with &, <, >, " and ' replaced by their character references.
wxString EscapeHtml(const wxString& text);

// Year, make, model and type separated by blanks (an empty part still adds
// its blank), then the registration in parentheses when there is one.
wxString BuildReportVehicleText(const ReportVehicleData& vehicle);
// A rule, the owner's name and the vehicle beside the product icon (the
// memory file "brevlane_icon.png"), a second rule.
wxString BuildReportHtmlHeader(const ReportVehicleData& vehicle);
// A rule, the generating product and version with the web address, the page
// number ("@PAGENUM@" between hyphens) and the creation time.
wxString BuildReportHtmlFooter(const wxDateTime& created);

// Letter paper, default minimum margins on, 10 mm on every side.
wxPageSetupDialogData CreateDefaultPageSetupData();
// The page in pixels for the windows that draw their own pages: paper minus
// the side margins times 3.54, paper minus twice the top and bottom margins
// times 3.0, each truncated.
wxSize GetPrintablePageSize(const wxPageSetupDialogData& pageSetup);

// What the title says of one open document.
struct TitleDocumentState {
  bool untitled = true;
  wxString path;  // the file's full path when titled
  bool modified = false;
};
// The configuration, then the log in brackets, each with "*" when modified:
// "New Configuration* - [New Log File]".
wxString BuildTitleText(const TitleDocumentState& configuration, const TitleDocumentState& log);
// The product title, " - ", then the text.
wxString BuildFrameTitle(const wxString& text);
