// Printouts go to a PDF file page by page, with the page's size in pixels,
// and come back out through the readers people use (poppler-utils).
#include <gtest/gtest.h>

#include <wx/dc.h>
#include <wx/filename.h>
#include <wx/fs_mem.h>
#include <wx/html/htmprint.h>
#include <wx/image.h>
#include <wx/print.h>

#include <cstdio>
#include <string>
#include <vector>

#include "nivragfex/wx/YGPrintToPdf.h"
#include "tests/support/GuiTest.h"
#include "tests/support/PdfFile.h"

namespace {

// Prints through YGPrintToPdf into a temporary file, then reads the page count, text and rendered
// pixels back from that file. ColourPages gives each page content that depends on its number, so a
// missing or swapped page shows up, and it records the DC size of every page it prints. The
// fixture makes a fresh file name for each test and removes the file afterwards.
const wxSize kPaper(100, 150);  // millimetres
const int kDpi = 100;
const uint32_t kColours[] = {0xFF0000, 0x00A000, 0x0000FF};

// Pages of a colour each: the top-left quarter filled, a line of text below.
class ColourPages : public wxPrintout {
 public:
  explicit ColourPages(int pages) : wxPrintout("colours"), m_pages(pages) {}
  void GetPageInfo(int* minPage, int* maxPage, int* fromPage, int* toPage) override {
    *minPage = *fromPage = 1;
    *maxPage = *toPage = m_pages;
  }
  bool HasPage(int page) override { return page >= 1 && page <= m_pages; }
  bool OnPrintPage(int page) override {
    wxDC* dc = GetDC();
    // Also serves as a record of calls: an empty vector means that no page was printed.
    sizes.push_back(dc->GetSize());
    // Page numbers start at 1, so page 1 takes entry 0; a fourth page would start over at entry 0.
    const uint32_t colour = kColours[(page - 1) % 3];
    // Splits 0xRRGGBB into its channels: 0x00A000 gives 0, 160, 0.
    const wxColour fill((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
    dc->SetPen(*wxTRANSPARENT_PEN);
    dc->SetBrush(wxBrush(fill));
    const wxSize size = dc->GetSize();
    dc->DrawRectangle(0, 0, size.x / 2, size.y / 2);
    dc->SetFont(wxFontInfo(24));
    // On a 590-pixel page the text starts at 442, below the rectangle's end at 295, so it stays
    // out of the places where colours are sampled.
    dc->DrawText(wxString::Format("Colour page %d", page), 10, size.y * 3 / 4);
    return true;
  }
  std::vector<wxSize> sizes;

 private:
  int m_pages;
};

class YGPrintToPdfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    m_path = wxFileName::CreateTempFileName("ygpdf").utf8_string();
  }
  void TearDown() override {
    // The path is still empty when SetUp was left before making the file.
    if (!m_path.empty()) std::remove(m_path.c_str());
  }
  std::string m_path;
};

TEST_F(YGPrintToPdfTest, EveryPageComesOutAtThePageSizeWithItsTextAndColour) {
  ColourPages printout(3);
  ASSERT_TRUE(YGPrintToPdf(printout, wxString::FromUTF8(m_path), kPaper, kDpi));
  ASSERT_EQ(PdfPageCount(m_path), 3);
  // The DC says how big the page is: 100 mm at 100 dpi is 393 pixels.
  ASSERT_EQ(printout.sizes.size(), 3u);
  // Fractions are dropped: 150 mm is 590.55 pixels at 100 dpi and comes out as 590.
  EXPECT_EQ(printout.sizes[0], wxSize(393, 590));
  for (int page = 1; page <= 3; ++page) {
    EXPECT_NE(PdfPageText(m_path, page).find("Colour page " + std::to_string(page)), std::string::npos) << page;
    const PdfPagePixels pixels = PdfPageImage(m_path, page, 50);
    ASSERT_FALSE(pixels.Empty()) << page;
    // The paper at 50 dpi: 196 × 295.
    EXPECT_NEAR(pixels.width, 197, 1);
    EXPECT_NEAR(pixels.height, 295, 1);
    // The middle of the filled quarter, about (49, 73) in a fill that ends near (98, 147), well
    // away from blended edges.
    EXPECT_EQ(pixels.At(pixels.width / 4, pixels.height / 4), kColours[page - 1]) << page;
    // The same height but right of the fill, where the paper must have stayed white.
    EXPECT_EQ(pixels.At(pixels.width * 3 / 4, pixels.height / 4), 0xFFFFFFu) << page;
  }
}

TEST_F(YGPrintToPdfTest, AnHtmlPrintoutPrintsItsPagesTextAndImages) {
  // Needed for "memory:" addresses to resolve while the HTML is laid out; wxFileSystem takes
  // ownership of the handler.
  wxFileSystem::AddHandler(new wxMemoryFSHandler);
  wxImage square(60, 60);
  square.SetRGB(wxRect(0, 0, 60, 60), 0, 0, 255);
  wxMemoryFSHandler::AddFile("ygpdf-square.bmp", square, wxBITMAP_TYPE_BMP);
  wxHtmlPrintout printout("html");
  printout.SetHtmlText(
      "<html><body><h3>First&nbsp;heading</h3><img src=\"memory:ygpdf-square.bmp\">"
      "<div style=\"page-break-before:always\"></div><p>Second page text</p></body></html>",
      wxEmptyString, true);
  const bool printed = YGPrintToPdf(printout, wxString::FromUTF8(m_path), kPaper, kDpi);
  // The memory files are shared by the whole process, so the picture is removed before an
  // assertion can leave the test early.
  wxMemoryFSHandler::RemoveFile("ygpdf-square.bmp");
  ASSERT_TRUE(printed);
  ASSERT_EQ(PdfPageCount(m_path), 2);
  EXPECT_NE(PdfPageText(m_path, 1).find("First heading"), std::string::npos);
  EXPECT_NE(PdfPageText(m_path, 2).find("Second page text"), std::string::npos);
  // The blue square is somewhere on the first page.
  const PdfPagePixels pixels = PdfPageImage(m_path, 1, 50);
  ASSERT_FALSE(pixels.Empty());
  int blue = 0;
  for (int y = 0; y < pixels.height; ++y)
    for (int x = 0; x < pixels.width; ++x) blue += pixels.At(x, y) == 0x0000FFu;
  // Only exact blue is counted, so softened edge pixels do not matter, and the low bound leaves
  // the picture's scaling and position open.
  EXPECT_GT(blue, 20);
}

TEST_F(YGPrintToPdfTest, PaperOrResolutionWithoutAreaAndAnUnwritablePathFail) {
  ColourPages printout(1);
  EXPECT_FALSE(YGPrintToPdf(printout, wxString::FromUTF8(m_path), wxSize(0, 150), kDpi));
  EXPECT_FALSE(YGPrintToPdf(printout, wxString::FromUTF8(m_path), kPaper, 0));
  EXPECT_FALSE(YGPrintToPdf(printout, "/nonexistent-folder/out.pdf", kPaper, kDpi));
  // All three calls failed before OnPrintPage was reached, so one printout can serve for them all.
  EXPECT_TRUE(printout.sizes.empty());
}

}  // namespace
