#pragma once
// How a box layout prints: the options the user picks and the HTML document
// around the printed pictures.
#include <wx/gdicmn.h>
#include <wx/string.h>

class ReportPrintout;

struct BoxPrintOptions {
  int textMode = 0;        // 0 black text, 1 colour text
  int backgroundMode = 0;  // 0 transparent background, 1 colour background
  int printType = 0;       // 0 the whole view on one page, 1 one box per page
  bool border = false;     // a 1-pixel black frame around each printed box
};

// The size an image of `size` takes scaled to fit the page, keeping its
// shape, truncated; empty when either side of the size or the page is not
// above 0 (there is no scale then).
wxSize ScaleToPage(const wxSize& size, const wxSize& page);

// The document around the body: a heading with the window title (escaped,
// every space a non-breaking one), then the body in Verdana.
wxString BuildBoxLayoutHtml(const wxString& windowTitle, const wxString& body);
// One printed box: a page break before every box but the first, its
// description (escaped), and its picture's HTML (empty: none).
wxString BuildBoxPageHtml(bool first, const wxString& description, const wxString& pictureHtml);

// The printout owns the printed pictures in the memory file system, drawn
// again at the printer's resolution whenever it is laid out on a page.
using BoxLayoutPrintout = ReportPrintout;
