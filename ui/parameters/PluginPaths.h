#pragma once
// Plug-in files are told apart by their canonical paths (links and "."
// and ".." resolved), compared exactly: on Linux two names that differ in
// letter case are two files.
#include <wx/arrstr.h>
#include <wx/string.h>

// The canonical form of path; path itself when it does not resolve.
wxString CanonicalPluginPath(const wxString& path);
// Whether a listed path names the same file as path.
bool IsPluginPathListed(const wxArrayString& listed, const wxString& path);
