/*
 * Puts a wxGCDCImpl over an existing cairo context and answers size and resolution from values
 * stored at construction. YGPageDC can be built directly from such values, or by
 * YGCreatePrinterPageDC, which reads them from a printer DC and returns null when any check fails.
 */
#include "nivragfex/wx/YGPageDC.h"

#include <wx/dcgraph.h>
#include <wx/dcprint.h>
#include <wx/graphics.h>

namespace {

class PageDCImpl : public wxGCDCImpl {
 public:
  PageDCImpl(wxDC* owner, wxGraphicsContext* context, const wxSize& pixels, const wxSize& millimetres, int dpi)
      : wxGCDCImpl(owner, context), m_pixels(pixels), m_millimetres(millimetres), m_dpi(dpi) {}
  wxSize GetPPI() const override { return wxSize(m_dpi, m_dpi); }

 protected:
  // Either pointer may be null when the caller wants only one dimension.
  void DoGetSize(int* width, int* height) const override {
    if (width) *width = m_pixels.x;
    if (height) *height = m_pixels.y;
  }
  void DoGetSizeMM(int* width, int* height) const override {
    if (width) *width = m_millimetres.x;
    if (height) *height = m_millimetres.y;
  }

 private:
  wxSize m_pixels;
  wxSize m_millimetres;
  int m_dpi;
};

// Gives null without a cairo renderer or a context, so whoever builds a page DC must check IsOk
// before drawing.
wxGraphicsContext* ContextOver(void* cairoContext) {
  wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetCairoRenderer();
  return renderer && cairoContext ? renderer->CreateContextFromNativeContext(cairoContext) : nullptr;
}

}  // namespace

YGPageDC::YGPageDC(void* cairoContext, const wxSize& pixels, const wxSize& millimetres, int dpi)
    : wxDC(new PageDCImpl(this, ContextOver(cairoContext), pixels, millimetres, dpi)) {}

std::unique_ptr<wxDC> YGCreatePrinterPageDC(wxDC& dc) {
  // GTK's printer DC answers its cairo context as its handle; a DC of
  // another kind (a preview's memory DC, a PostScript DC) answers none here.
  if (!wxDynamicCast(&dc, wxPrinterDC) || !dc.IsOk()) return nullptr;
  void* const cairoContext = dc.GetHandle();
  const wxSize pixels = dc.GetSize();
  // The vertical resolution serves both axes, since the page DC holds a single dpi value.
  const int dpi = dc.GetPPI().y;
  if (!cairoContext || pixels.x <= 0 || pixels.y <= 0 || dpi <= 0) return nullptr;
  auto page = std::make_unique<YGPageDC>(cairoContext, pixels, dc.GetSizeMM(), dpi);
  if (!page->IsOk()) return nullptr;
  return page;
}
