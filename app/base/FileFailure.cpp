/*
 * Puts together the texts of error boxes about files. FileFailureReason finds the cause,
 * FileFailureLines sets it under the path, and the functions for saves and loads join the result
 * to the caller's message. An empty reason means that none is known, and its line is then left
 * out.
 */
#include "app/base/FileFailure.h"

#include <wx/filename.h>
#include <wx/intl.h>

#include "foundation/YFile.h"

wxString FileFailureReason(const wxString& path, bool write, const wxString& otherReason) {
  wxString reason = write ? wxString::FromUTF8(YTakeWriteFailure().c_str()) : wxString();
  if (reason.empty()) reason = wxString::FromUTF8(YFileProblem(path.utf8_string().c_str(), write).c_str());
  return reason.empty() ? otherReason : reason;
}

wxString DamagedFileReason() { return _("the file is damaged"); }

wxString LoadFailureReason(const wxString& path, YStatus loadStatus) {
  const wxString reason = FileFailureReason(path, false);
  if (!reason.empty()) return reason;
  if (loadStatus == YSTATUS_SIZE_TOO_LARGE) return _("file too large");
  // GetSize gives wxInvalidSize, not 0, when it cannot tell the size, so that case is reported as
  // damaged.
  if (wxFileName::GetSize(path) == 0) return _("the file is empty");
  return DamagedFileReason();
}

wxString DescribeFileFailure(const wxString& path, bool write, const wxString& otherReason) {
  return FileFailureLines(path, FileFailureReason(path, write, otherReason));
}

wxString FileFailureLines(const wxString& path, const wxString& reason) {
  wxString text = wxString::Format(_("File: %s"), path);
  if (!reason.empty()) text += "\n" + wxString::Format(_("Reason: %s"), reason);
  return text;
}

wxString DescribeSaveFailure(const wxString& message, const wxString& path) {
  return message + "\n\n" + DescribeFileFailure(path, true);
}

wxString DescribeLoadFailure(const wxString& message, YStatus loadStatus) {
  // The second argument is a wxString, so this calls the overload below and not itself.
  return DescribeLoadFailure(message, loadStatus == YSTATUS_SIZE_TOO_LARGE ? _("file too large") : wxString());
}

wxString DescribeLoadFailure(const wxString& message, const wxString& reason) {
  if (reason.empty()) return message;
  return message + "\n" + wxString::Format(_("Reason: %s"), reason);
}
