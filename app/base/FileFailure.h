#pragma once
// The lines an error box about a file ends with: the file's path, and why
// it cannot be used in the system's words. For a write, the reason of the
// failed write on this thread comes first (YTakeWriteFailure: "No space left
// on device"); else the file is probed. When the system finds nothing wrong
// with the file, the caller's own reason (what the content lacked) stands in.
#include <wx/string.h>

#include "foundation/YStatus.h"

wxString DescribeFileFailure(const wxString& path, bool write, const wxString& otherReason = wxString());
// The same lines with a reason found already (none when it is empty).
wxString FileFailureLines(const wxString& path, const wxString& reason);
// The reason alone, as DescribeFileFailure finds it.
wxString FileFailureReason(const wxString& path, bool write, const wxString& otherReason = wxString());
// The reason of a file the system reads whose content cannot be used.
wxString DamagedFileReason();
// Why a file could not be loaded (the load's status): the system's reason
// first (missing, a folder, not readable), else what the content was: too
// large (YSTATUS_SIZE_TOO_LARGE), empty, or damaged.
wxString LoadFailureReason(const wxString& path, YStatus loadStatus);

// The box of a failed save: the message, a blank line, and the file's lines
// above. Every save of a file that fails is told through it.
wxString DescribeSaveFailure(const wxString& message, const wxString& path);

// The message of a failed load, with the reason on a line of its own when
// the load refused the file for its size (YSTATUS_SIZE_TOO_LARGE): "file too
// large". Any other status gives the message alone.
wxString DescribeLoadFailure(const wxString& message, YStatus loadStatus);
// The message of a failed load (or of a save without a file of its own)
// with the reason on a line of its own; the message alone without one.
wxString DescribeLoadFailure(const wxString& message, const wxString& reason);
