#include "app/status/ReportPrintout.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/fs_mem.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/status/ReportHeader.h"
#include "nivragfex/wx/YGPageDC.h"

namespace {

constexpr double kMillimetresPerInch = 25.4;
// The size of a report's normal text, in points: wxHtmlPrintout's own.
constexpr int kTextPoints = 12;

// The screen's resolution, as printers and previews give it to printouts.
int ScreenDotsPerInch() {
  const wxSize ppi = wxGetDisplayPPI();
  return ppi.y > 0 ? ppi.y : 96;
}

// Runs the step with the printout drawing on GTK's printer DC through a page
// DC over that DC's cairo context (see YGPageDC.h); on any other DC, as is.
template <typename Step>
auto OnPrinterPage(wxPrintout& printout, Step step) {
  wxDC* const printer = printout.GetDC();
  const std::unique_ptr<wxDC> page = printer ? YGCreatePrinterPageDC(*printer) : nullptr;
  if (page) printout.SetDC(page.get());
  const auto result = step();
  if (page) printout.SetDC(printer);
  return result;
}

}  // namespace

int PictureDotsPerInch(int printerDpi) { return std::min(printerDpi, kMostPictureDotsPerInch); }

wxSize PicturePixels(const wxSize& printed, double resolution) {
  if (printed.x <= 0 || printed.y <= 0 || !(resolution > 0)) return wxSize();
  return wxSize(std::max(1, int(std::lround(printed.x * resolution))),
                std::max(1, int(std::lround(printed.y * resolution))));
}

wxString BuildReportHtml(const wxString& body) {
  return wxString("<html>") + " <head>" + " <title></title>" + " </head>" + " <body>" + body + " </body>" + "</html>";
}

ReportPrintout::~ReportPrintout() {
  for (const Picture& picture : m_pictures) wxMemoryFSHandler::RemoveFile(picture.name);
}

void ReportPrintout::SetUp(const wxString& html, const wxString& header, const wxString& footer,
                           const wxPageSetupDialogData& pageSetup) {
  m_html = html;
  SetHeader(header, wxPAGE_ALL);
  SetFooter(footer, wxPAGE_ALL);
  SetHtmlText(html, wxEmptyString, true);
  const wxPoint topLeft = pageSetup.GetMarginTopLeft();
  const wxPoint bottomRight = pageSetup.GetMarginBottomRight();
  // Five millimetres between header, body and footer.
  SetMargins(topLeft.y, bottomRight.y, topLeft.x, bottomRight.x, 5);
  m_paperMillimetres = pageSetup.GetPaperSize();
  if (m_paperMillimetres.x <= 0 || m_paperMillimetres.y <= 0)
    m_paperMillimetres = CreateDefaultPageSetupData().GetPaperSize();
  m_laidOut = false;
}

wxString ReportPrintout::AddPicture(const wxString& name, const wxSize& size, PictureRenderer renderer) {
  const wxImage image = renderer(m_resolution);
  if (!image.IsOk()) return wxString();
  wxMemoryFSHandler::AddFile(name, image, wxBITMAP_TYPE_BMP);
  m_pictures.push_back({name, std::move(renderer)});
  return wxString::Format("  <img src=\"memory:%s\" width=%d height=%d><br>", name, size.x, size.y);
}

std::vector<wxString> ReportPrintout::GetImageNames() const {
  std::vector<wxString> names;
  for (const Picture& picture : m_pictures) names.push_back(picture.name);
  return names;
}

void ReportPrintout::GetPageInfo(int* minPage, int* maxPage, int* fromPage, int* toPage) {
  if (!m_laidOut) LayOutOnPaper();
  wxHtmlPrintout::GetPageInfo(minPage, maxPage, fromPage, toPage);
}

void ReportPrintout::OnPreparePrinting() {
  int printerX = 0, printerY = 0, screenX = 0, screenY = 0;
  GetPPIPrinter(&printerX, &printerY);
  GetPPIScreen(&screenX, &screenY);
  // The report's text is laid out at the screen's resolution and scaled to
  // the printer's; its pictures are drawn at the printer's.
  if (printerY > 0 && screenY > 0) DrawPictures(double(PictureDotsPerInch(printerY)) / screenY);
  // The HTML renderers keep every font they made, at the scale of the
  // layout that made it (the pages counted on paper at the screen's
  // resolution): fresh ones for this layout's scale.
  SetStandardFonts(kTextPoints);
  // Laid out with the DC the pages are drawn with, so that text measures
  // the same.
  OnPrinterPage(*this, [this] {
    wxHtmlPrintout::OnPreparePrinting();
    return true;
  });
  m_laidOut = true;
}

bool ReportPrintout::OnPrintPage(int page) {
  return OnPrinterPage(*this, [this, page] { return wxHtmlPrintout::OnPrintPage(page); });
}

// The page of the paper at the screen's resolution, which the report's text
// is measured at anyway: the same page breaks as on any printer's page.
void ReportPrintout::LayOutOnPaper() {
  const int dpi = ScreenDotsPerInch();
  const wxSize pixels(int(std::lround(m_paperMillimetres.x / kMillimetresPerInch * dpi)),
                      int(std::lround(m_paperMillimetres.y / kMillimetresPerInch * dpi)));
  if (pixels.x <= 0 || pixels.y <= 0) return;
  wxBitmap page(pixels);
  wxMemoryDC dc(page);
  // What a printer gave the printout before it asked (its resolution and
  // page) stays for its own layout: GTK's printer gives it only once.
  wxDC* const dcBefore = GetDC();
  int screenX = 0, screenY = 0, printerX = 0, printerY = 0, pageX = 0, pageY = 0, paperX = 0, paperY = 0;
  GetPPIScreen(&screenX, &screenY);
  GetPPIPrinter(&printerX, &printerY);
  GetPageSizePixels(&pageX, &pageY);
  GetPageSizeMM(&paperX, &paperY);
  const wxRect paperRect = GetPaperRectPixels();
  SetDC(&dc);
  SetPPIScreen(dpi, dpi);
  SetPPIPrinter(dpi, dpi);
  SetPageSizePixels(pixels.x, pixels.y);
  SetPageSizeMM(m_paperMillimetres.x, m_paperMillimetres.y);
  SetPaperRectPixels(wxRect(pixels));
  OnPreparePrinting();
  SetDC(dcBefore);
  SetPPIScreen(screenX, screenY);
  SetPPIPrinter(printerX, printerY);
  SetPageSizePixels(pageX, pageY);
  SetPageSizeMM(paperX, paperY);
  SetPaperRectPixels(paperRect);
}

void ReportPrintout::DrawPictures(double resolution) {
  if (!(resolution > 0) || std::abs(resolution - m_resolution) < 1e-6) return;
  for (const Picture& picture : m_pictures) {
    const wxImage image = picture.renderer(resolution);
    if (!image.IsOk()) continue;
    wxMemoryFSHandler::RemoveFile(picture.name);
    wxMemoryFSHandler::AddFile(picture.name, image, wxBITMAP_TYPE_BMP);
  }
  m_resolution = resolution;
}

ReportPrintout* CreateReportPrintout(const wxString& title, const wxString& html, const wxString& header,
                                     const wxString& footer, const wxPageSetupDialogData& pageSetup) {
  auto* printout = new ReportPrintout(title);
  printout->SetUp(html, header, footer, pageSetup);
  return printout;
}
