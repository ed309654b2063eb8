#include "ui/performance/ImageExport.h"

#include <cerrno>
#include <cstring>

#include <cairo.h>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include "app/base/FileFailure.h"
#include "app/base/FileKinds.h"
#include "foundation/YSaveTemporary.h"
#include "nivragfex/YGImage.h"
#include "ui/performance/ImageExportOptionsDialog.h"

namespace {

// Grey by the luminance weights of the export options.
wxImage ToGreyscale(const wxImage& image) { return image.ConvertToGreyscale(0.299, 0.587, 0.114); }

// The picture type of the file dialog's filter: the image handler of its
// extension.
wxBitmapType FilterType(int filterIndex) {
  const wxImageHandler* handler =
      wxImage::FindHandler(GetFileKindExtension(FileKind::ExportedPicture, filterIndex), wxBITMAP_TYPE_ANY);
  return handler ? handler->GetType() : wxBITMAP_TYPE_INVALID;
}

// The filter of the type chosen in the options dialog.
int TypeFilter(wxBitmapType type) {
  for (int index = 0; index < GetFileKindFilterCount(FileKind::ExportedPicture); ++index)
    if (FilterType(index) == type) return index;
  return 0;
}

}  // namespace

wxImage RenderExportImage(int width, int height, bool greyscale, const ImageExportDrawing& draw) {
  YGImage picture(width, height, YG_PIXEL_FORMAT_ARGB);
  cairo_surface_t* surface = picture.CreateSurface();
  if (!surface) return wxImage();
  cairo_t* context = cairo_create(surface);
  cairo_set_source_rgb(context, 1, 1, 1);
  cairo_paint(context);
  cairo_save(context);
  draw(context, width, height);
  cairo_restore(context);
  cairo_destroy(context);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  wxImage image = picture.ToWxImage();
  image.ClearAlpha();
  if (greyscale) image = ToGreyscale(image);
  return image;
}

bool SaveExportImage(const wxImage& image, const wxString& path, wxBitmapType type, wxString* failure) {
  const std::string target = YResolveSaveTarget(path.utf8_string().c_str());
  YSaveTemporary temporary(target, YSaveAccess::Shared);
  errno = 0;
  FILE* file = temporary.OpenStream("wb");
  bool saved = false;
  if (file) {
    // The image handlers' own complaints would show as a second box.
    wxLogNull quiet;
    wxFFileOutputStream stream(file);
    saved = image.IsOk() && image.SaveFile(stream, type);
    saved = stream.Close() && saved;
  }
  saved = saved && temporary.ReplaceTarget();
  if (!saved && failure) *failure = DescribeFileFailure(path, true, errno ? wxString(std::strerror(errno)) : wxString());
  return saved;
}

wxString AskExportPath(wxFileDialog& dialog) {
  if (dialog.ShowModal() != wxID_OK) return wxString();
  // GTK's chooser gives its path only once shown; the folder and the file
  // name are known before (a dialog answered by a modal hook).
  const wxString path = dialog.GetPath();
  if (!path.empty() || dialog.GetFilename().empty()) return path;
  return wxFileName(dialog.GetDirectory(), dialog.GetFilename()).GetFullPath();
}

bool ExportImage(wxWindow* parent, const wxString& fileDialogTitle, const ImageExportDrawing& draw,
                 const ExportPathQuestion& askPath) {
  return ExportRenderedImage(
      parent, fileDialogTitle, [&draw](int width, int height) { return RenderExportImage(width, height, false, draw); },
      askPath);
}

bool ExportRenderedImage(wxWindow* parent, const wxString& fileDialogTitle, const ImageExportRendering& render,
                         const ExportPathQuestion& askPath) {
  ImageExportOptionsDialog options(parent, ImageExportOptionsDialog::kDialogId, _("Image Export Options"),
                                   wxDefaultPosition, wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  if (options.ShowModal() != wxID_OK) return false;
  // The file dialog offers the picture types with the chosen one first
  // selected; the type of the filter the person leaves selected is written.
  FileKindDialog files(parent, FileKind::ExportedPicture, fileDialogTitle, true);
  files.SetFilterIndex(TypeFilter(wxBitmapType(options.GetImageType())));
  const wxString path = files.CompletePath(askPath(files));
  if (path.empty()) return false;

  wxString failure;
  bool saved;
  {
    wxBusyCursor busy;
    wxImage image = render(options.GetWidth(), options.GetHeight());
    if (image.IsOk() && options.GetGreyscale()) image = ToGreyscale(image);
    saved = SaveExportImage(image, path, FilterType(files.GetFilterIndex()), &failure);
  }
  if (!saved)
    wxMessageBox(_("Failed to export the image!") + "\n\n" + failure, _("Error"), wxOK | wxICON_ERROR | wxCENTRE,
                 parent);
  return saved;
}
