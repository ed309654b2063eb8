// A box layout printed: the HTML document and its images, the images of the
// layout and of single boxes at their printed size, and the printout printed
// to a PDF file and read back as people read it (poppler-utils).
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_mem.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/print.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/status/ReportHeader.h"
#include "app/status/ReportPrintout.h"
#include "nivragfex/wx/YGPrintToPdf.h"
#include "tests/app/WindowShot.h"
#include "tests/support/GuiTest.h"
#include "tests/support/PdfFile.h"
#include "tests/ui/dashboards/BoxTestObjects.h"

namespace {

int Occurrences(const wxString& text, const wxString& part) {
  int count = 0;
  for (size_t at = text.find(part); at != wxString::npos; at = text.find(part, at + part.length())) ++count;
  return count;
}

bool MemoryFileExists(const wxString& name) {
  wxFileSystem files;
  std::unique_ptr<wxFSFile> file(files.OpenFile("memory:" + name));
  return file != nullptr;
}

uint32_t Rgb(const wxImage& image, int x, int y) {
  return uint32_t(image.GetRed(x, y)) << 16 | uint32_t(image.GetGreen(x, y)) << 8 | image.GetBlue(x, y);
}

// The smallest rectangle holding every pixel of exactly the colour.
wxRect ColourBounds(const PdfPagePixels& page, uint32_t colour) {
  wxRect bounds;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x)
      if (page.At(x, y) == colour) bounds = bounds.IsEmpty() ? wxRect(x, y, 1, 1) : bounds.Union(wxRect(x, y, 1, 1));
  return bounds;
}

const uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

class BoxLayoutPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    static const bool memoryFiles = (wxFileSystem::AddHandler(new wxMemoryFSHandler), true);
    (void)memoryFiles;
  }
  void TearDown() override {
    if (!m_pdf.empty()) std::remove(m_pdf.c_str());
  }
  // Red at the top left, green at the top right, blue across the bottom.
  void AddThreeBoxes(ViewFrame& frame) {
    frame.Add(*wxRED, "Red <1> box", &m_calls[0], 0, 0, 50, 50);
    frame.Add(*wxGREEN, "Green box", &m_calls[1], 50, 0, 50, 50);
    frame.Add(*wxBLUE, "Blue box", &m_calls[2], 0, 50, 100, 50);
  }
  void PrintToPdf(wxPrintout& printout) {
    m_pdf = wxFileName::CreateTempFileName("boxpdf").utf8_string();
    ASSERT_TRUE(YGPrintToPdf(printout, wxString::FromUTF8(m_pdf), wxSize(216, 279), 100));
  }
  BoxCalls m_calls[3];
  std::string m_pdf;
};

TEST_F(BoxLayoutPrintTest, OneBoxPerPageHoldsABreakBeforeEveryBoxButTheFirstAndTheirDescriptions) {
  ViewFrame frame;
  frame.frame->SetTitle("Main <dash> board");
  AddThreeBoxes(frame);
  frame.view->SetPrintOptions(0, 0, 1, false);
  std::unique_ptr<BoxLayoutPrintout> printout(frame.view->CreatePrintout());
  const wxString html = printout->GetDocument();
  EXPECT_EQ(Occurrences(html, "<div style=\"page-break-before:always\"></div>"), 2);
  EXPECT_EQ(Occurrences(html, "<img src=\"memory:"), 3);
  EXPECT_EQ(Occurrences(html, "Red &lt;1&gt; box  <br>"), 1);
  EXPECT_EQ(Occurrences(html, "Green box  <br>"), 1);
  EXPECT_EQ(Occurrences(html, "Blue box  <br>"), 1);
  // The heading: escaped, then every space non-breaking.
  EXPECT_NE(html.find("<b>Main&nbsp;&lt;dash&gt;&nbsp;board</b>"), wxString::npos);
  EXPECT_TRUE(html.StartsWith("<html> <head> <title></title> </head> <body>"));
  EXPECT_EQ(printout->GetTitle(), "Vexdral - Main <dash> board");
  ASSERT_EQ(printout->GetImageNames().size(), 3u);
  for (const wxString& name : printout->GetImageNames()) {
    EXPECT_TRUE(name.EndsWith("-Gauge.bmp")) << name;
    EXPECT_TRUE(MemoryFileExists(name)) << name;
  }
  EXPECT_TRUE(m_calls[0].lastPrinting);
}

TEST_F(BoxLayoutPrintTest, TheWholeLayoutIsOneImageWithoutDescriptions) {
  ViewFrame frame;
  AddThreeBoxes(frame);
  std::unique_ptr<BoxLayoutPrintout> printout(frame.view->CreatePrintout());
  const wxString html = printout->GetDocument();
  EXPECT_EQ(Occurrences(html, "<img src=\"memory:"), 1);
  EXPECT_EQ(Occurrences(html, "page-break"), 0);
  EXPECT_EQ(Occurrences(html, "Green box"), 0);
  ASSERT_EQ(printout->GetImageNames().size(), 1u);
  // Another printout of the same view names its images apart.
  std::unique_ptr<BoxLayoutPrintout> second(frame.view->CreatePrintout());
  EXPECT_NE(second->GetImageNames()[0], printout->GetImageNames()[0]);
}

TEST_F(BoxLayoutPrintTest, ThePrintoutTakesItsImagesAwayWhenItGoes) {
  ViewFrame frame;
  AddThreeBoxes(frame);
  frame.view->SetPrintOptions(1, 1, 1, true);
  std::vector<wxString> names;
  {
    std::unique_ptr<BoxLayoutPrintout> printout(frame.view->CreatePrintout());
    names = printout->GetImageNames();
  }
  ASSERT_EQ(names.size(), 3u);
  for (const wxString& name : names) EXPECT_FALSE(MemoryFileExists(name)) << name;
}

TEST_F(BoxLayoutPrintTest, TheLayoutImageIsScaledToThePageWithTheBoxesAtTheirPercentPlaces) {
  EXPECT_EQ(ScaleToPage({800, 600}, {1600, 2000}), wxSize(1600, 1200));
  EXPECT_EQ(ScaleToPage({0, 600}, {1600, 2000}), wxSize());
  EXPECT_EQ(ScaleToPage({800, 600}, {1600, 0}), wxSize());
  ViewFrame frame(wxSize(800, 600));
  AddThreeBoxes(frame);
  const wxBitmap layout = frame.view->RenderLayoutBitmap(wxSize(1600, 2000));
  ASSERT_TRUE(layout.IsOk());
  EXPECT_EQ(layout.GetSize(), wxSize(1600, 1200));
  const wxImage image = layout.ConvertToImage();
  EXPECT_EQ(Rgb(image, 400, 300), kRed);
  EXPECT_EQ(Rgb(image, 1200, 300), kGreen);
  EXPECT_EQ(Rgb(image, 800, 900), kBlue);
  EXPECT_FALSE(frame.view->RenderLayoutBitmap(wxSize(0, 0)).IsOk());
}

TEST_F(BoxLayoutPrintTest, ABoxPrintsAtItsPreferredSizeScaledWithTheOptionsAndTheBorder) {
  ViewFrame frame;
  ColourBox* box = frame.Add(*wxRED, "Red", &m_calls[0], 0, 0, 50, 50);
  // Without a preferred size: drawn at the requested size.
  frame.view->SetPrintOptions(0, 0, 0, false);
  wxImage plain = frame.view->RenderBoxBitmap(0, 120, 80).ConvertToImage();
  EXPECT_EQ(m_calls[0].lastContent, wxRect(0, 0, 120, 80));
  EXPECT_TRUE(m_calls[0].lastPrinting && m_calls[0].lastTransparent && m_calls[0].lastBlackText);
  EXPECT_EQ(Rgb(plain, 0, 0), kRed);
  EXPECT_EQ(Rgb(plain, 119, 79), kRed);
  // The border: a black 1-pixel frame, and nothing else changed.
  frame.view->SetPrintOptions(1, 1, 0, true);
  wxImage bordered = frame.view->RenderBoxBitmap(0, 120, 80).ConvertToImage();
  EXPECT_FALSE(m_calls[0].lastTransparent || m_calls[0].lastBlackText);
  for (const wxPoint& edge : {wxPoint(0, 0), wxPoint(119, 0), wxPoint(0, 79), wxPoint(119, 79), wxPoint(60, 79)})
    EXPECT_EQ(Rgb(bordered, edge.x, edge.y), 0u) << edge.x << "," << edge.y;
  EXPECT_EQ(Rgb(bordered, 1, 1), kRed);
  EXPECT_EQ(Rgb(bordered, 118, 78), kRed);
  // With a preferred size: drawn at it, then scaled to the request.
  box->bestSize = wxSize(40, 20);
  wxImage scaled = frame.view->RenderBoxBitmap(0, 120, 80).ConvertToImage();
  EXPECT_EQ(m_calls[0].lastContent, wxRect(0, 0, 40, 20));
  EXPECT_EQ(scaled.GetSize(), wxSize(120, 80));
  EXPECT_LT(scaled.GetRed(0, 0), 64);
  EXPECT_EQ(Rgb(scaled, 60, 40), kRed);
  // Shrunk from its preferred size, the box keeps its whole frame.
  frame.view->SetPrintOptions(1, 1, 0, true);
  box->bestSize = wxSize(400, 300);
  wxImage shrunk = frame.view->RenderBoxBitmap(0, 120, 80).ConvertToImage();
  ASSERT_EQ(shrunk.GetSize(), wxSize(120, 80));
  for (const wxPoint& edge : {wxPoint(0, 40), wxPoint(119, 40), wxPoint(60, 0), wxPoint(60, 79), wxPoint(119, 79)})
    EXPECT_EQ(Rgb(shrunk, edge.x, edge.y), 0u) << edge.x << "," << edge.y;
  EXPECT_EQ(Rgb(shrunk, 60, 40), kRed);
  // No area, no image.
  EXPECT_FALSE(frame.view->RenderBoxBitmap(0, 0, 80).IsOk());
  EXPECT_FALSE(frame.view->RenderBoxBitmap(7, 10, 10).IsOk());
}

TEST_F(BoxLayoutPrintTest, OneBoxPerPagePrintsAPagePerBoxWithItsDescriptionAndColour) {
  ViewFrame frame;
  AddThreeBoxes(frame);
  frame.view->SetPrintOptions(0, 0, 1, false);
  std::vector<wxString> names;
  {
    std::unique_ptr<BoxLayoutPrintout> printout(frame.view->CreatePrintout());
    names = printout->GetImageNames();
    PrintToPdf(*printout);
  }
  ASSERT_EQ(PdfPageCount(m_pdf), 3);
  const struct {
    const char* description;
    uint32_t colour;
  } pages[] = {{"Red <1> box", kRed}, {"Green box", kGreen}, {"Blue box", kBlue}};
  for (int page = 1; page <= 3; ++page) {
    const auto& expected = pages[page - 1];
    EXPECT_NE(PdfPageText(m_pdf, page).find(expected.description), std::string::npos) << page;
    const PdfPagePixels pixels = PdfPageImage(m_pdf, page, 50);
    ASSERT_FALSE(pixels.Empty());
    // The box scaled to the page's width, below the heading and description.
    const wxRect bounds = ColourBounds(pixels, expected.colour);
    EXPECT_GT(bounds.width, pixels.width * 6 / 10) << page;
    EXPECT_GT(bounds.y, pixels.height / 20) << page;
    for (uint32_t other : {kRed, kGreen, kBlue})
      if (other != expected.colour) EXPECT_TRUE(ColourBounds(pixels, other).IsEmpty()) << page;
  }
  for (const wxString& name : names) EXPECT_FALSE(MemoryFileExists(name));
}

TEST_F(BoxLayoutPrintTest, TheWholeLayoutPrintsOnePageWithTheBoxesAtTheirPercentPlaces) {
  ViewFrame frame;
  AddThreeBoxes(frame);
  std::unique_ptr<BoxLayoutPrintout> printout(frame.view->CreatePrintout());
  PrintToPdf(*printout);
  ASSERT_EQ(PdfPageCount(m_pdf), 1);
  EXPECT_EQ(PdfPageText(m_pdf, 1).find("Green box"), std::string::npos);
  const PdfPagePixels pixels = PdfPageImage(m_pdf, 1, 50);
  ASSERT_FALSE(pixels.Empty());
  const wxRect red = ColourBounds(pixels, kRed), green = ColourBounds(pixels, kGreen),
               blue = ColourBounds(pixels, kBlue);
  ASSERT_FALSE(red.IsEmpty() || green.IsEmpty() || blue.IsEmpty());
  const wxRect all = red.Union(green).Union(blue);
  EXPECT_GT(all.width, pixels.width / 2);
  // Red the top-left quarter, green the top-right, blue the bottom half.
  EXPECT_NEAR(red.x, all.x, 2);
  EXPECT_NEAR(red.width, all.width / 2, 2);
  EXPECT_NEAR(red.height, all.height / 2, 2);
  EXPECT_NEAR(green.x, all.x + all.width / 2, 2);
  EXPECT_NEAR(green.y, all.y, 2);
  EXPECT_NEAR(blue.y, all.y + all.height / 2, 2);
  EXPECT_NEAR(blue.width, all.width, 2);
}

// GTK's print dialog asks the printout for its pages before anything has
// laid it out, and offers and prints the range it hears: every page.
TEST_F(BoxLayoutPrintTest, TheReportCountsItsPagesBeforeAnyPrinterLaysItOut) {
  // Kept until the frame and its boxes are gone.
  std::vector<BoxCalls> calls(7);
  ViewFrame frame;
  for (int i = 0; i < 7; ++i)
    frame.Add(*wxRED, wxString::Format("Box %d", i + 1), &calls[size_t(i)], (i % 4) * 25, (i / 4) * 50, 25, 50);
  const struct {
    int printType;
    int pages;
  } cases[] = {{1, 7}, {0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.printType);
    frame.view->SetPrintOptions(0, 0, c.printType, false);
    std::unique_ptr<BoxLayoutPrintout> printout(frame.view->CreatePrintout());
    // What GTK's printer gave the printout before it asks stays for its
    // own layout.
    printout->SetPPIPrinter(300, 300);
    printout->SetPageSizePixels(2550, 3300);
    int minPage = 0, maxPage = 0, fromPage = 0, toPage = 0;
    printout->GetPageInfo(&minPage, &maxPage, &fromPage, &toPage);
    int ppiX = 0, ppiY = 0, pageX = 0, pageY = 0;
    printout->GetPPIPrinter(&ppiX, &ppiY);
    printout->GetPageSizePixels(&pageX, &pageY);
    EXPECT_EQ(wxSize(ppiX, ppiY), wxSize(300, 300));
    EXPECT_EQ(wxSize(pageX, pageY), wxSize(2550, 3300));
    EXPECT_EQ(printout->GetDC(), nullptr);
    EXPECT_EQ(minPage, 1);
    EXPECT_EQ(maxPage, c.pages);
    EXPECT_EQ(fromPage, 1);
    EXPECT_EQ(toPage, c.pages);
    PrintToPdf(*printout);
    EXPECT_EQ(PdfPageCount(m_pdf), c.pages);
    std::remove(m_pdf.c_str());
  }
}

// The whole layout's picture takes the printable page's size as the report
// lays it out (at the screen's resolution), and is drawn at the printer's
// resolution, at most 300 dots per inch, instead of being blown up.
TEST_F(BoxLayoutPrintTest, TheLayoutsPictureIsDrawnAtThePrintersResolutionAtItsPrintedSize) {
  ViewFrame frame;
  AddThreeBoxes(frame);
  const int screen = wxGetDisplayPPI().y > 0 ? wxGetDisplayPPI().y : 96;
  const wxSize printed = ScaleToPage(frame.view->GetClientSize(), GetPrintablePageSize(CreateDefaultPageSetupData()));
  ASSERT_GT(printed.x, 0);
  const struct {
    int printer;
    int picture;
  } cases[] = {{100, 100}, {300, 300}, {600, 300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.printer);
    std::unique_ptr<BoxLayoutPrintout> printout(frame.view->CreatePrintout());
    m_pdf = wxFileName::CreateTempFileName("boxpdf").utf8_string();
    ASSERT_TRUE(YGPrintToPdf(*printout, wxString::FromUTF8(m_pdf), wxSize(216, 279), c.printer));
    const std::vector<PdfPicture> pictures = PdfPictures(m_pdf);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_NEAR(pictures[0].width, printed.x * double(c.picture) / screen, 2);
    EXPECT_NEAR(pictures[0].height, printed.y * double(c.picture) / screen, 2);
    EXPECT_NEAR(pictures[0].xPpi, c.picture, 2);
    EXPECT_NEAR(pictures[0].yPpi, c.picture, 2);
    // On the page, read at the picture's resolution, the boxes' colours
    // cover the picture, to a pixel of the report's and one more.
    const PdfPagePixels pixels = PdfPageImage(m_pdf, 1, c.picture);
    ASSERT_FALSE(pixels.Empty());
    const wxRect all =
        ColourBounds(pixels, kRed).Union(ColourBounds(pixels, kGreen)).Union(ColourBounds(pixels, kBlue));
    const double pixel = double(c.picture) / screen + 1;
    EXPECT_NEAR(all.width, printed.x * double(c.picture) / screen, pixel);
    EXPECT_NEAR(all.height, printed.y * double(c.picture) / screen, pixel);
    std::remove(m_pdf.c_str());
  }
}

// The print preview as the program shows it: the heading's title is
// underlined by a thin rule, not by a thick black block (no three rows
// running black for 60 pixels).
TEST_F(BoxLayoutPrintTest, ThePreviewUnderlinesTheTitleWithAThinRule) {
  ViewFrame frame;
  AddThreeBoxes(frame);
  wxPrintDialogData data;
  auto* preview = new wxPrintPreview(frame.view->CreatePrintout(), frame.view->CreatePrintout(), &data);
  ASSERT_TRUE(preview->IsOk());
  // Within the smallest screen the tests run on; the page's top shows.
  auto* shown = new wxPreviewFrame(preview, frame.frame, "Preview", wxPoint(0, 0), wxSize(600, 440));
  shown->Initialize();
  shown->Show();
  PumpGui();
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  const wxImage image = GrabWindow(shown);
  EXPECT_TRUE(KeepScreenshot(image, "box-layout-preview"));
  // Closed as a person closes it: the close gives back the windows the
  // preview disabled (destroyed without it, their disabler would stay).
  shown->Close(true);
  PumpGui();
  ASSERT_TRUE(image.IsOk());
  int blackRows = 0, mostBlackRows = 0;
  for (int y = 0; y < image.GetHeight(); ++y) {
    int run = 0, longest = 0;
    for (int x = 0; x < image.GetWidth(); ++x) {
      const bool black = image.GetRed(x, y) < 64 && image.GetGreen(x, y) < 64 && image.GetBlue(x, y) < 64;
      run = black ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    // The grab's unpainted strip below the frame's canvas runs across it all.
    blackRows = longest >= 60 && longest < image.GetWidth() / 2 ? blackRows + 1 : 0;
    mostBlackRows = std::max(mostBlackRows, blackRows);
  }
  EXPECT_LT(mostBlackRows, 3);
}

}  // namespace
