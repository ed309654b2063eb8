// The printing half of the box layout view: the pictures of the layout and
// of single boxes, rendered off-screen at their printed size and at the
// printer's resolution, and the printout.
#include <wx/aui/aui.h>
#include <wx/datetime.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/base/AppIdentity.h"
#include "app/status/ReportHeader.h"
#include "app/status/ReportPrintout.h"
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
  Box* box = index >= 0 && index < GetBoxCount() ? GetBox(index) : nullptr;
  return box ? RenderBox(*box, wxSize(width, height), 1.0) : wxBitmap();
}

wxBitmap BoxLayoutView::RenderBox(Box& box, const wxSize& printed, double resolution) {
  const wxSize pixels = PicturePixels(printed, resolution);
  if (pixels.x <= 0 || pixels.y <= 0) return wxBitmap();
  wxSize size = box.GetBestItemSize();
  if (size.x <= 0 || size.y <= 0) size = printed;
  wxBitmap picture(pixels);
  wxMemoryDC dc(picture);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  // The content is drawn at its size onto the picture's pixels: the device
  // scales every line and letter, which stay sharp at any resolution.
  dc.SetUserScale(double(pixels.x) / size.x, double(pixels.y) / size.y);
  box.DrawContent(dc, 0, 0, size.x, size.y, true, m_printOptions.backgroundMode == 0, m_printOptions.textMode == 0);
  dc.SetUserScale(1, 1);
  dc.DestroyClippingRegion();
  if (m_printOptions.border) {
    // One pixel of the printed size, at the picture's resolution. Four
    // filled bars: a stroked rectangle's corners come out blended with the
    // content on cairo.
    const int line = std::max(1, int(std::lround(resolution)));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawRectangle(0, 0, pixels.x, line);
    dc.DrawRectangle(0, pixels.y - line, pixels.x, line);
    dc.DrawRectangle(0, 0, line, pixels.y);
    dc.DrawRectangle(pixels.x - line, 0, line, pixels.y);
  }
  dc.SelectObject(wxNullBitmap);
  return picture;
}

wxBitmap BoxLayoutView::RenderLayoutBitmap() {
  return RenderLayoutBitmap(GetPrintablePageSize(FindPrintFrame(this).pageSetup));
}

wxBitmap BoxLayoutView::RenderLayoutBitmap(const wxSize& page, double resolution) {
  const wxSize size = ScaleToPage(GetClientSize(), page);
  const wxSize pixels = PicturePixels(size, resolution);
  if (pixels.x <= 0 || pixels.y <= 0) return wxBitmap();
  wxBitmap bitmap(pixels);
  wxMemoryDC dc(bitmap);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(wxRect(pixels));
  // Later boxes cover earlier ones.
  for (int i = 0; i < GetBoxCount(); ++i) {
    Box* box = GetBox(i);
    if (!box) continue;
    const BoxPercentRect p = UsablePercentRect(box->GetPercentRect());
    const wxBitmap image =
        RenderBox(*box, wxSize(int(size.x * p.width * 0.01), int(p.height * 0.01 * size.y)), resolution);
    if (image.IsOk())
      dc.DrawBitmap(image, int(size.x * p.x * 0.01 * resolution), int(size.y * p.y * 0.01 * resolution), false);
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
  // The printout draws its pictures again at the printer's resolution, as
  // long as the view and its boxes are there.
  const wxWeakRef<BoxLayoutView> view(this);
  wxString body;
  if (m_printOptions.printType == 0) {
    // A view without area has no picture to print.
    const wxString name = wxString::Format("%ld-0x%llx-0x%llx.bmp", now, Identifier(printout), Identifier(this));
    body += printout->AddPicture(name, ScaleToPage(GetClientSize(), page), [view, page](double resolution) {
      return view ? view->RenderLayoutBitmap(page, resolution).ConvertToImage() : wxImage();
    });
  } else {
    for (int i = 0; i < GetBoxCount(); ++i) {
      Box* box = GetBox(i);
      if (!box) continue;
      const wxSize size = ScaleToPage(box->GetSize(), page);
      const wxString name = wxString::Format("%ld-0x%llx-0x%llx-%s.bmp", now, Identifier(printout), Identifier(box),
                                             FileNamePart(box->GetTypeName()));
      const wxWeakRef<Box> printed(box);
      const wxString picture = printout->AddPicture(name, size, [view, printed, size](double resolution) {
        return view && printed ? view->RenderBox(*printed, size, resolution).ConvertToImage() : wxImage();
      });
      body += BuildBoxPageHtml(i == 0, box->GetDescription(), picture);
    }
  }
  printout->SetUp(BuildBoxLayoutHtml(title, body), frame.host ? frame.host->GetReportHtmlHeader() : wxString(),
                  frame.host ? frame.host->GetReportHtmlFooter() : wxString(), frame.pageSetup);
  return printout;
}
