#include "ui/performance/DynoSheetPrintout.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/utils.h>

#include <cmath>

#include "app/status/ReportPrintout.h"
#include "ui/performance/DynoFrame.h"
#include "ui/performance/ImageExport.h"

void DynoSheetPrintout::GetPageInfo(int* minPage, int* maxPage, int* fromPage, int* toPage) {
  *minPage = *maxPage = *fromPage = *toPage = 1;
}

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
  const wxRect sheet = GetLogicalPageRect();
  if (sheet.width <= 0 || sheet.height <= 0) return false;
  // The chart is drawn by cairo onto an image, which any device context can
  // take (printer, preview, memory): an image of the page's device pixels,
  // at most 300 per inch on a printer, so that the page is not blown up
  // from a coarser picture.
  double scaleX = 1, scaleY = 1;
  dc->GetUserScale(&scaleX, &scaleY);
  int printerX = 0, printerY = 0;
  GetPPIPrinter(&printerX, &printerY);
  const double finest = IsPreview() || printerX <= 0 ? 1.0 : double(PictureDotsPerInch(printerX)) / printerX;
  const int width = PicturePixels(sheet.GetSize(), scaleX * finest).x;
  const int height = PicturePixels(sheet.GetSize(), scaleY * finest).y;
  if (width <= 0 || height <= 0) return false;
  const wxImage image = RenderExportImage(width, height, false, [this](cairo_t* context, int w, int h) {
    m_tab->DrawChart(context, w, h);
  });
  if (!image.IsOk()) return false;
  // The image's pixels spread over the page's logical rectangle.
  const double toPageX = double(sheet.width) / width, toPageY = double(sheet.height) / height;
  dc->SetUserScale(scaleX * toPageX, scaleY * toPageY);
  dc->DrawBitmap(wxBitmap(image), int(std::lround(sheet.x / toPageX)), int(std::lround(sheet.y / toPageY)));
  dc->SetUserScale(scaleX, scaleY);
  return true;
}
