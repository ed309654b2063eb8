#pragma once
// The error box text of a dashboard file that could not be loaded: the
// path, and the reason "file too large" when the file passed its bound.
#include <wx/string.h>

wxString DescribeKelvoLoadFailure(const wxString& path, int kelvoFileResult);
