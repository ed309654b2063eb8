/*
 * Takes the image row from a file to its painted picture. The button event asks for a path, has
 * ReadImageFile check and decode the file, and hands the image to the grid as a pending value;
 * once the grid has stored it, OnHeldValueChanged makes the thumbnail that OnCustomPaint draws.
 * While no valid image is held, the row paints a white box. A cancelled dialog or a failed load
 * leaves the held image alone.
 */
#include "ui/designer/KelvoImageRow.h"

#include <wx/dc.h>
#include <wx/msgdlg.h>
#include <wx/mstream.h>
#include <wx/propgrid/propgrid.h>

#include <string>

#include "app/base/FileFailure.h"
#include "app/base/FileKinds.h"
#include "foundation/YImageHeader.h"
#include "ui/performance/ImageExport.h"

namespace {

// The image in the file, or an invalid image after an "Error" box that
// names the file: the row then keeps the picture it has. The file's size
// and the picture's size in its header are checked before anything is
// decoded.
wxImage ReadImageFile(wxWindow* parent, const wxString& path) {
  std::string bytes;
  YImageSize size;
  const YImageFileCheck check = YReadImageFile(path.utf8_str(), bytes, size);
  wxImage image;
  if (check == YImageFileCheck::Ok) {
    // The one message is the box below, not the loader's log as well.
    wxLogNull quiet;
    // The stream reads straight from bytes without copying them, so bytes must stay alive and
    // unchanged until LoadFile is done.
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    image.LoadFile(stream, wxBITMAP_TYPE_ANY);
  }
  // A failed check leaves the image invalid, just as a failed decode does, so both go on to the
  // message box.
  if (image.IsOk()) return image;
  const wxString unreadable = wxString::Format(_("Could not read an image from %s"), path);
  wxString message = unreadable;
  if (check == YImageFileCheck::FileTooLarge) message = DescribeLoadFailure(unreadable, YSTATUS_SIZE_TOO_LARGE);
  if (check == YImageFileCheck::TooManyPixels)
    message = wxString::Format(_("The image in %s is %u x %u pixels: the largest image that can be loaded is %u x %u "
                                 "pixels."),
                               path, size.width, size.height, YIMAGE_MAX_SIDE, YIMAGE_MAX_SIDE);
  wxMessageBox(message, _("Error"), wxOK | wxICON_ERROR, parent);
  return image;
}

}  // namespace

wxImagePropertyClass::wxImagePropertyClass(const wxString& label, const wxString& name)
    : KelvoValueRow(label, name) {}

void wxImagePropertyClass::OnHeldValueChanged() {
  const wxImage& image = GetHeldValue();
  // Scale needs a valid image, hence the test first. Proportions are not kept: 640 x 320 pixels
  // become 64 x 64.
  m_thumbnail = image.IsOk() ? image.Scale(kThumbnailSize, kThumbnailSize, wxIMAGE_QUALITY_NORMAL) : wxImage();
  if (!m_thumbnail.IsOk()) m_thumbnail = wxImage();
}

wxString wxImagePropertyClass::ValueToString(wxVariant&, int) const { return wxString(); }

// Typed text never becomes a value; the image changes through the button or SetHeldValue.
bool wxImagePropertyClass::StringToValue(wxVariant&, const wxString&, int) const { return false; }

wxSize wxImagePropertyClass::OnMeasureImage(int) const {
  // The grid paints the picture into its own image area of the row.
  return wxSize(kThumbnailSize, kThumbnailSize);
}

void wxImagePropertyClass::OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData& paintData) {
  // wxImage::Scale needs positive sizes, so an empty rectangle takes the white box path instead.
  if (m_thumbnail.IsOk() && rect.width > 0 && rect.height > 0) {
    dc.DrawBitmap(wxBitmap(m_thumbnail.Scale(rect.width, rect.height)), rect.x, rect.y, false);
    paintData.m_drawnWidth = rect.width;
    return;
  }
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(rect);
}

bool wxImagePropertyClass::OnEvent(wxPropertyGrid* grid, wxWindow*, wxEvent& event) {
  if (event.GetEventType() != wxEVT_BUTTON) return false;
  FileKindDialog files(grid, FileKind::DashboardImage, _("Load Image File"), false);
  files.SetWildcard(KelvoImageFileWildcard(wxImage::GetHandlers()));
  const wxString path = files.CompletePath(AskExportPath(files));
  if (path.empty()) return false;
  const wxImage image = ReadImageFile(grid, path);
  if (!image.IsOk()) return false;
  // The grid applies this value after the handler has returned true; that runs OnSetValue, which
  // rebuilds the thumbnail.
  SetValueInEvent(Data::MakeVariant(&image));
  return true;
}

// Each handler's entry ends in a bar, so the next one can follow directly. Handlers for png and
// bmp give "All Image Files|*.png;*.bmp;|PNG files (*.PNG)|*.png|BMP files (*.BMP)|*.bmp|All Files
// (*.*)|*.*".
wxString KelvoImageFileWildcard(const wxList& handlers) {
  wxString all = _("All Image Files|");
  wxString each;
  for (wxList::compatibility_iterator node = handlers.GetFirst(); node; node = node->GetNext()) {
    const auto* handler = static_cast<const wxImageHandler*>(node->GetData());
    const wxString ext = handler->GetExtension();
    const wxString upper = ext.Upper();
    all += "*." + ext + ";";
    each += upper + " files (*." + upper + ")|*." + ext + "|";
  }
  return all + "|" + each + "All Files (*.*)|*.*";
}

wxImagePropertyClass* wxImageProperty(const wxString& label, const wxString& name, const wxImage& image) {
  return wxImagePropertyClass::Create(label, name, image);
}

wxImagePropertyClass* wxImageProperty(const wxString& label, const wxString& name) {
  return wxImagePropertyClass::Create(label, name);
}
