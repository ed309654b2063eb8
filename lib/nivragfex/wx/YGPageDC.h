#pragma once
// A graphics-context DC that draws one page onto a cairo context and reports
// the page's size and resolution, as a printer's DC does: a DC over a native
// cairo context knows no size of its own, and a printout scales its drawing
// by the DC's size and resolution.
//
// GTK's own printer DC paints a background brush over its whole clip with an
// operator a PDF cannot hold, which cairo then rasterises into one picture of
// the page (HTML table and body colours do this): printouts draw through a
// page DC over the printer DC's cairo context instead.
#include <wx/dc.h>
#include <wx/gdicmn.h>

#include <memory>

class YGPageDC : public wxDC {
 public:
  // cairoContext is a cairo_t whose user space is the page's pixels; the DC
  // keeps its own reference to it and gives back its state when destroyed.
  YGPageDC(void* cairoContext, const wxSize& pixels, const wxSize& millimetres, int dpi);
};

// A page DC over the printer DC's cairo context, with its page and
// resolution; none for a DC that is no printer DC drawing with cairo. Made
// after the printer has started the page: it draws in the page's space as
// the printer set it up.
std::unique_ptr<wxDC> YGCreatePrinterPageDC(wxDC& dc);
