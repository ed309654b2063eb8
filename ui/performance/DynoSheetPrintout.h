#pragma once
// The printed dyno sheet: one page with the tab's chart fitted to it, laid
// out at about 5 units per millimetre whatever the printer's resolution, and
// drawn at the printer's (at most 300 dots per inch).
#include <wx/print.h>

class DynoFrame;

class DynoSheetPrintout : public wxPrintout {
 public:
  // The tab is not owned and must outlive the printout.
  DynoSheetPrintout(const wxString& title, DynoFrame* tab) : wxPrintout(title), m_tab(tab) {}
  // One page. wxPrintout's own page range runs to page 32000, and GTK's
  // printer prints every page of the range, blank ones too.
  void GetPageInfo(int* minPage, int* maxPage, int* fromPage, int* toPage) override;
  // Page 1 only; any other page prints nothing and answers false.
  bool OnPrintPage(int page) override;

 private:
  DynoFrame* m_tab;
};
