#pragma once
// The images linked into the program: PNG entries of a ZIP archive, found by
// their exact entry name ("images/folder.png"; forward slashes, case counts).
// Each call reads the archive from its start; nothing is cached.
#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/string.h>

// The null bitmap when no entry has that name or its data is not a valid
// image of that type.
wxBitmap LoadArchiveBitmap(const wxString& name, wxBitmapType type);
// The null icon when LoadArchiveBitmap gives the null bitmap.
wxIcon LoadArchiveIcon(const wxString& name, wxBitmapType type);
// The vector-dashboard designer's own small archive, PNG entries only.
wxBitmap LoadDesignerArchiveBitmap(const wxString& name);
