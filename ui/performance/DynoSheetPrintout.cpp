#include "ui/performance/DynoSheetPrintout.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/utils.h>

#include "ui/performance/DynoFrame.h"
#include "ui/performance/ImageExport.h"

bool DynoSheetPrintout::OnPrintPage(int page) {
  wxBusyCursor busy;
  wxDC* dc = GetDC();
  if (page != 1 || !dc || !m_tab) return false;
  if (!IsPreview()) {
    int widthMm = 0;
    int heightMm = 0;
    GetPageSizeMM(&widthMm, &heightMm);
    FitThisSizeToPage(wxSize(widthMm * 5, heightMm * 5));
  }
  const wxRect page1 = GetLogicalPageRect();
  if (page1.width <= 0 || page1.height <= 0) return false;
  // The chart is drawn by cairo onto an image of the page's logical size,
  // which any device context can take (printer, preview, memory).
  const wxImage sheet = RenderExportImage(page1.width, page1.height, false,
                                          [this](cairo_t* context, int width, int height) {
                                            m_tab->DrawChart(context, width, height);
                                          });
  if (!sheet.IsOk()) return false;
  dc->DrawBitmap(wxBitmap(sheet), page1.x, page1.y);
  return true;
}
