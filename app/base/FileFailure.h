#pragma once
// The lines an error box about a file ends with: the file's path, and why
// it cannot be used in the system's words. When the system finds nothing
// wrong with the file, the caller's own reason (what the content lacked)
// stands in.
#include <wx/string.h>

#include "foundation/YStatus.h"

wxString DescribeFileFailure(const wxString& path, bool write, const wxString& otherReason = wxString());

// The message of a failed load, with the reason on a line of its own when
// the load refused the file for its size (YSTATUS_SIZE_TOO_LARGE): "file too
// large". Any other status gives the message alone.
wxString DescribeLoadFailure(const wxString& message, YStatus loadStatus);
