#pragma once
// The printout every printable tool window hands to the print and preview
// commands: its HTML report with the main window's header and footer on every
// page and the margins of the shared page setup, and the pictures the report
// shows, drawn again at the printer's resolution whenever a printer or a
// preview lays the report out.
#include <functional>
#include <vector>

#include <wx/cmndata.h>
#include <wx/gdicmn.h>
#include <wx/html/htmprint.h>
#include <wx/image.h>
#include <wx/string.h>

// The whole HTML text of a report around the window's body.
wxString BuildReportHtml(const wxString& body);

// The finest resolution a report's pictures are drawn at: a page of finer
// pictures would hold hundreds of megabytes and look no sharper on paper.
constexpr int kMostPictureDotsPerInch = 300;

// The resolution a picture is drawn at for a printer of the resolution.
int PictureDotsPerInch(int printerDpi);

// The pixels of a picture of the printed size at the resolution (pixels per
// printed pixel), at least one each way; none for an empty size or a
// resolution that is not positive.
wxSize PicturePixels(const wxSize& printed, double resolution);

class ReportPrintout : public wxHtmlPrintout {
 public:
  // Draws a picture at its size in the report times the resolution (image
  // pixels per pixel of the report's text, which is laid out at the
  // screen's resolution); an invalid image keeps the one drawn before.
  using PictureRenderer = std::function<wxImage(double resolution)>;

  explicit ReportPrintout(const wxString& title) : wxHtmlPrintout(title) {}
  ~ReportPrintout() override;

  // Gives the printout the header and footer on every page, the HTML (read
  // with no base path), the page setup's margins and its paper, on which
  // the report counts its pages until a printer lays it out.
  void SetUp(const wxString& html, const wxString& header, const wxString& footer,
             const wxPageSetupDialogData& pageSetup);
  const wxString& GetDocument() const { return m_html; }

  // Stores the picture, drawn at the screen's resolution, as a BMP memory
  // file under the name, and answers the HTML that shows it at the size on
  // a line of its own; nothing when the renderer gives no picture. The
  // printout removes the file when it is destroyed.
  wxString AddPicture(const wxString& name, const wxSize& size, PictureRenderer renderer);
  std::vector<wxString> GetImageNames() const;

  // The pages the report fills; before a printer has laid it out (as the
  // print dialog asks before it shows), on the page setup's paper.
  void GetPageInfo(int* minPage, int* maxPage, int* fromPage, int* toPage) override;
  void OnPreparePrinting() override;
  // On GTK's printer DC the report draws through a page DC over the
  // printer's cairo context: table and body colours would otherwise flood
  // the page (see YGPageDC.h).
  bool OnPrintPage(int page) override;

 private:
  struct Picture {
    wxString name;
    PictureRenderer renderer;
  };
  void LayOutOnPaper();
  // The pictures drawn again at the resolution, when it is another.
  void DrawPictures(double resolution);

  wxString m_html;
  wxSize m_paperMillimetres;
  std::vector<Picture> m_pictures;
  double m_resolution = 1.0;
  bool m_laidOut = false;
};

// The caller owns the printout.
ReportPrintout* CreateReportPrintout(const wxString& title, const wxString& html, const wxString& header,
                                     const wxString& footer, const wxPageSetupDialogData& pageSetup);
