// The printing half of the box layout view: the images of the layout and of
// single boxes, rendered off-screen at their printed size, and the printout.
#include <wx/aui/aui.h>
#include <wx/datetime.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <cstdint>

#include "app/base/AppIdentity.h"
#include "app/status/ReportHeader.h"
#include "app/toolwindows/VexdralChildFrame.h"
#include "ui/dashboards/Box.h"
#include "ui/dashboards/BoxLayoutView.h"

namespace {

// What the main window gives every printout; the defaults outside one.
struct PrintFrame {
  VexdralChildFrameHost* host = nullptr;
  wxPageSetupDialogData pageSetup = CreateDefaultPageSetupData();
};

PrintFrame FindPrintFrame(const wxWindow* view) {
  PrintFrame frame;
  for (const wxWindow* window = view; window; window = window->GetParent()) {
    const auto* tab = dynamic_cast<const VexdralChildFrame*>(window);
    if (!tab) continue;
    frame.host = tab->GetHost();
    if (frame.host && frame.host->GetPageSetupData()) frame.pageSetup = *frame.host->GetPageSetupData();
    break;
  }
  return frame;
}

wxString WindowTitle(const wxWindow* window) {
  if (!window) return wxString();
  if (const auto* tab = dynamic_cast<const wxAuiMDIChildFrame*>(window)) return tab->GetTitle();
  if (const auto* top = dynamic_cast<const wxTopLevelWindow*>(window)) return top->GetTitle();
  return window->GetLabel();
}

unsigned long long Identifier(const void* object) { return static_cast<unsigned long long>(uintptr_t(object)); }

// A type name as part of a file name: letters and digits only.
wxString FileNamePart(const wxString& text) {
  wxString part;
  for (wxUniChar c : text) part += wxIsalnum(c) ? c : wxUniChar('_');
  return part;
}

}  // namespace

void BoxLayoutView::SetPrintOptions(int textMode, int backgroundMode, int printType, bool border) {
  m_printOptions = {textMode, backgroundMode, printType, border};
}

wxBitmap BoxLayoutView::RenderBoxBitmap(int index, int width, int height) {
  Box* box = GetBox(index);
  if (!box || width <= 0 || height <= 0) return wxBitmap();
  wxSize size = box->GetBestItemSize();
  if (size.x <= 0 || size.y <= 0) size = wxSize(width, height);
  wxBitmap bitmap(size);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    box->DrawContent(dc, 0, 0, size.x, size.y, true, m_printOptions.backgroundMode == 0,
                     m_printOptions.textMode == 0);
  }
  wxImage image = bitmap.ConvertToImage();
  if (size != wxSize(width, height)) image.Rescale(width, height, wxIMAGE_QUALITY_NORMAL);
  wxBitmap printed(image);
  // The frame goes on at the printed size: drawn before a shrink, its lines
  // would go with the rows and columns the shrink leaves out.
  if (m_printOptions.border) {
    wxMemoryDC dc(printed);
    // Four filled 1-pixel bars: a stroked rectangle's corners come out
    // blended with the content on cairo.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawRectangle(0, 0, width, 1);
    dc.DrawRectangle(0, height - 1, width, 1);
    dc.DrawRectangle(0, 0, 1, height);
    dc.DrawRectangle(width - 1, 0, 1, height);
  }
  return printed;
}

wxBitmap BoxLayoutView::RenderLayoutBitmap() {
  return RenderLayoutBitmap(GetPrintablePageSize(FindPrintFrame(this).pageSetup));
}

wxBitmap BoxLayoutView::RenderLayoutBitmap(const wxSize& page) {
  const wxSize size = ScaleToPage(GetClientSize(), page);
  if (size.x <= 0 || size.y <= 0) return wxBitmap();
  wxBitmap bitmap(size);
  wxMemoryDC dc(bitmap);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(wxRect(size));
  // Later boxes cover earlier ones.
  for (int i = 0; i < GetBoxCount(); ++i) {
    Box* box = GetBox(i);
    if (!box) continue;
    const BoxPercentRect p = UsablePercentRect(box->GetPercentRect());
    const wxBitmap image = RenderBoxBitmap(i, int(size.x * p.width * 0.01), int(p.height * 0.01 * size.y));
    if (image.IsOk()) dc.DrawBitmap(image, int(size.x * p.x * 0.01), int(size.y * p.y * 0.01), false);
  }
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

BoxLayoutPrintout* BoxLayoutView::CreatePrintout() {
  wxBusyCursor busy;
  const PrintFrame frame = FindPrintFrame(this);
  const wxSize page = GetPrintablePageSize(frame.pageSetup);
  const wxString title = WindowTitle(GetParent());
  auto* printout = new BoxLayoutPrintout(wxString::Format(_("%s - %s"), GetProductTitle(), title));
  const long now = long(wxDateTime::GetTimeNow());
  wxString body;
  if (m_printOptions.printType == 0) {
    const wxBitmap image = RenderLayoutBitmap(page);
    // A view without area has no image to print.
    if (image.IsOk()) {
      const wxString name =
          wxString::Format("%ld-0x%llx-0x%llx.bmp", now, Identifier(printout), Identifier(this));
      printout->AddImage(name, image.ConvertToImage());
      body += BuildImageHtml(name);
    }
  } else {
    for (int i = 0; i < GetBoxCount(); ++i) {
      Box* box = GetBox(i);
      if (!box) continue;
      const wxSize size = ScaleToPage(box->GetSize(), page);
      wxString name;
      const wxBitmap image = RenderBoxBitmap(i, size.x, size.y);
      if (image.IsOk()) {
        name = wxString::Format("%ld-0x%llx-0x%llx-%s.bmp", now, Identifier(printout), Identifier(box),
                                FileNamePart(box->GetTypeName()));
        printout->AddImage(name, image.ConvertToImage());
      }
      body += BuildBoxPageHtml(i == 0, box->GetDescription(), name);
    }
  }
  printout->SetDocument(BuildBoxLayoutHtml(title, body), frame.host ? frame.host->GetReportHtmlHeader() : wxString(),
                        frame.host ? frame.host->GetReportHtmlFooter() : wxString(), frame.pageSetup);
  return printout;
}
