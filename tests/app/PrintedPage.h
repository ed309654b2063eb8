#pragma once
// A printout laid out on a page-sized bitmap (850 × 1100 pixels at 100 per
// inch, a US letter page) as a print preview does, for tests to look at.
#include <memory>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/html/htmprint.h>
#include <wx/image.h>

// Lays the printout out on a page-sized bitmap as a print preview does.
class PrintedPage {
 public:
  explicit PrintedPage(wxHtmlPrintout* printout) : m_printout(printout), m_page(850, 1100), m_dc(m_page) {
    m_dc.SetBackground(*wxWHITE_BRUSH);
    m_dc.Clear();
    m_printout->SetDC(&m_dc);
    m_printout->SetPPIScreen(100, 100);
    m_printout->SetPPIPrinter(100, 100);
    m_printout->SetPageSizePixels(850, 1100);
    m_printout->SetPageSizeMM(216, 279);
    m_printout->SetPaperRectPixels(wxRect(0, 0, 850, 1100));
    m_printout->OnPreparePrinting();
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    m_printout->GetPageInfo(&minPage, &maxPage, &from, &to);
    m_pages = maxPage;
    m_printout->OnBeginDocument(1, maxPage);
    m_printout->OnPrintPage(1);
    m_printout->OnEndDocument();
  }
  int Pages() const { return m_pages; }
  wxImage Image() {
    m_dc.SelectObject(wxNullBitmap);
    return m_page.ConvertToImage();
  }

 private:
  std::unique_ptr<wxHtmlPrintout> m_printout;
  wxBitmap m_page;
  wxMemoryDC m_dc;
  int m_pages = 0;
};
