#include "app/base/ImageArchive.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <memory>
#include <string>

#include "app/base/internal/EmbeddedArchives.h"

namespace {

wxBitmap LoadFromArchive(const EmbeddedArchive& archive, const wxString& name, wxBitmapType type) {
  wxMemoryInputStream memory(archive.data, archive.size);
  wxZipInputStream zip(memory);
  // Compared as bytes: entry names are exact, case and separators included.
  const std::string wanted(name.utf8_str());
  std::unique_ptr<wxZipEntry> entry;
  while (entry.reset(zip.GetNextEntry()), entry) {
    if (std::string(entry->GetInternalName().utf8_str()) != wanted) continue;
    // A bad image gives the null bitmap quietly: no message box, no log line.
    wxLogNull quiet;
    wxImage image;
    if (image.LoadFile(zip, type) && image.IsOk()) return wxBitmap(image);
    return wxNullBitmap;
  }
  return wxNullBitmap;
}

}  // namespace

wxBitmap LoadArchiveBitmap(const wxString& name, wxBitmapType type) {
  return LoadFromArchive(GetImageArchive(), name, type);
}

wxIcon LoadArchiveIcon(const wxString& name, wxBitmapType type) {
  const wxBitmap bitmap = LoadArchiveBitmap(name, type);
  if (!bitmap.IsOk()) return wxNullIcon;
  wxIcon icon;
  icon.CopyFromBitmap(bitmap);
  return icon;
}

wxBitmap LoadDesignerArchiveBitmap(const wxString& name) {
  return LoadFromArchive(GetDesignerArchive(), name, wxBITMAP_TYPE_PNG);
}
