/*
 * Drives a wxPrintout through its callbacks by hand, with a cairo PDF surface in place of a
 * printer. YGPrintToPdf opens the surface and scales its context to page pixels; PrintPages then
 * runs the print sequence and ends each page. Success is known only after the surface is finished
 * and its status read.
 */
#include "nivragfex/wx/YGPrintToPdf.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <wx/print.h>

#include <memory>

#include "nivragfex/wx/YGPageDC.h"

namespace {

struct SurfaceCloser {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextCloser {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};

// Sizes and resolutions are set before OnPreparePrinting, because a printout may lay out its pages
// there.
bool PrintPages(wxPrintout& printout, cairo_t* context, const wxSize& pixels, const wxSize& millimetres, int dpi) {
  YGPageDC dc(context, pixels, millimetres, dpi);
  if (!dc.IsOk()) return false;
  const wxSize screen = wxGetDisplayPPI();
  printout.SetDC(&dc);
  printout.SetPPIScreen(screen.x > 0 ? screen.x : 96, screen.y > 0 ? screen.y : 96);
  printout.SetPPIPrinter(dpi, dpi);
  printout.SetPageSizePixels(pixels.x, pixels.y);
  printout.SetPageSizeMM(millimetres.x, millimetres.y);
  printout.SetPaperRectPixels(wxRect(pixels));
  printout.OnPreparePrinting();
  printout.OnBeginPrinting();
  int minPage = 1, maxPage = 1, fromPage = 1, toPage = 1;
  printout.GetPageInfo(&minPage, &maxPage, &fromPage, &toPage);
  bool ok = printout.OnBeginDocument(fromPage, toPage);
  if (ok) {
    // Stops at the end of the range or at the first page the printout does not have, whichever
    // comes first.
    for (int page = fromPage; page <= toPage && printout.HasPage(page); ++page) {
      if (!printout.OnPrintPage(page)) {
        ok = false;
        break;
      }
      // Emits the finished page; the next one starts blank on the same context.
      cairo_show_page(context);
    }
    // Also runs after a refused page, but not when OnBeginDocument itself refused; OnEndPrinting
    // runs in both cases.
    printout.OnEndDocument();
  }
  printout.OnEndPrinting();
  // The DC is local to this function, so the printout must not keep a pointer to it.
  printout.SetDC(nullptr);
  return ok && cairo_status(context) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool YGPrintToPdf(wxPrintout& printout, const wxString& path, const wxSize& paperMillimetres, int dpi) {
  if (paperMillimetres.x <= 0 || paperMillimetres.y <= 0 || dpi <= 0) return false;
  constexpr double kMillimetresPerInch = 25.4;
  std::unique_ptr<cairo_surface_t, SurfaceCloser> surface(
      cairo_pdf_surface_create(path.utf8_str(), paperMillimetres.x / kMillimetresPerInch * 72.0,
                               paperMillimetres.y / kMillimetresPerInch * 72.0));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return false;
  // Rounds down to whole pixels: 210 mm at 300 dpi gives 2480, which the scale of 72 / 300 = 0.24
  // turns into 595.2 of the paper's 595.3 points.
  const wxSize pixels(int(paperMillimetres.x / kMillimetresPerInch * dpi),
                      int(paperMillimetres.y / kMillimetresPerInch * dpi));
  bool ok = false;
  {
    std::unique_ptr<cairo_t, ContextCloser> context(cairo_create(surface.get()));
    // The printout draws in the page's pixels; the PDF measures in points.
    cairo_scale(context.get(), 72.0 / dpi, 72.0 / dpi);
    ok = PrintPages(printout, context.get(), pixels, paperMillimetres, dpi);
  }
  // Writes out the rest of the document, so a write error may show only in the status read
  // afterwards.
  cairo_surface_finish(surface.get());
  return ok && cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS;
}
