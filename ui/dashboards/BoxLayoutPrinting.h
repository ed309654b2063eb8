#pragma once
// How a box layout prints: the options the user picks, the HTML document
// around the printed images, and the printout that owns those images in the
// memory file system and removes them when it is destroyed.
#include <vector>

#include <wx/cmndata.h>
#include <wx/gdicmn.h>
#include <wx/html/htmprint.h>
#include <wx/string.h>

struct BoxPrintOptions {
  int textMode = 0;        // 0 black text, 1 colour text
  int backgroundMode = 0;  // 0 transparent background, 1 colour background
  int printType = 0;       // 0 the whole view on one page, 1 one box per page
  bool border = false;     // a 1-pixel black frame around each printed box
};

// The size an image of `size` takes scaled to fit the page, keeping its
// shape, truncated; empty when either side of the size or the page is not
// above 0 (there is no scale then).
wxSize ScaleToPage(const wxSize& size, const wxSize& page);

// The document around the body: a heading with the window title (escaped,
// every space a non-breaking one), then the body in Verdana.
wxString BuildBoxLayoutHtml(const wxString& windowTitle, const wxString& body);
// One printed box: a page break before every box but the first, its
// description (escaped), and its image when it has one (an empty name: none).
wxString BuildBoxPageHtml(bool first, const wxString& description, const wxString& imageName);
// The reference to an image of the memory file system, on a line of its own.
wxString BuildImageHtml(const wxString& imageName);

class BoxLayoutPrintout : public wxHtmlPrintout {
 public:
  explicit BoxLayoutPrintout(const wxString& title) : wxHtmlPrintout(title) {}
  ~BoxLayoutPrintout() override;

  // Stores the image as a BMP memory file under the name; the printout
  // removes it when it is destroyed.
  void AddImage(const wxString& name, const wxImage& image);
  const std::vector<wxString>& GetImageNames() const { return m_images; }
  // The document with the page header, footer and setup's margins.
  void SetDocument(const wxString& html, const wxString& header, const wxString& footer,
                   const wxPageSetupDialogData& pageSetup);
  const wxString& GetDocument() const { return m_html; }

 private:
  std::vector<wxString> m_images;
  wxString m_html;
};
