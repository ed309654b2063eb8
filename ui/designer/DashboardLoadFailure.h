#pragma once
// The error box text of a dashboard file that could not be loaded: the
// path, and why: the system's reason for a file it cannot read, "file too
// large" past the file's bound, or "the file is damaged".
#include <wx/string.h>

wxString DescribeKelvoLoadFailure(const wxString& path, int kelvoFileResult);
