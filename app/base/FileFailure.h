#pragma once
// The lines an error box about a file ends with: the file's path, and why
// it cannot be used in the system's words. When the system finds nothing
// wrong with the file, the caller's own reason (what the content lacked)
// stands in.
#include <wx/string.h>

wxString DescribeFileFailure(const wxString& path, bool write, const wxString& otherReason = wxString());
