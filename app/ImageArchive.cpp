/*
 * Finds a named image in a ZIP archive held in memory and decodes it into a bitmap or icon. Each
 * lookup opens the archive anew and reads its entries in order, so no position is shared between
 * calls. A name that is not found and an image that cannot be decoded both give the null bitmap or
 * icon.
 */
#include "app/ImageArchive.h"

#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <cstring>
#include <memory>

#include "app/internal/EmbeddedArchives.h"

namespace {

wxBitmap LoadFromArchive(const EmbeddedArchive& archive, const wxString& name, wxBitmapType type) {
  wxMemoryInputStream memory(archive.data, archive.size);
  wxZipInputStream zip(memory);
  const wxScopedCharBuffer wanted = name.utf8_str();
  std::unique_ptr<wxZipEntry> entry;
  // reset() returns nothing, so the comma expression tests the pointer afterwards; GetNextEntry
  // gives null after the last entry.
  while (entry.reset(zip.GetNextEntry()), entry) {
    const wxScopedCharBuffer entryName = entry->GetInternalName().utf8_str();
    if (entryName.length() != wanted.length() || memcmp(entryName.data(), wanted.data(), wanted.length()) != 0) {
      continue;
    }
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
