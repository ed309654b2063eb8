#include "ui/designer/DashboardLoadFailure.h"

#include <wx/intl.h>

#include "app/base/FileFailure.h"
#include "vector-dashboard/KelvoboardFile.h"

namespace {

wxString KelvoLoadFailureReason(const wxString& path, int kelvoFileResult) {
  switch (kelvoFileResult) {
    case kKelvoFileTooLarge:
      return _("file too large");
    case kKelvoFileUnreadable:
    case kKelvoFileStructure:
    case kKelvoFileTypeMismatch:
    case kKelvoFileUnknownType:
      // The system's reason for a file it cannot read; a file it reads that
      // holds no dashboard is damaged.
      return FileFailureReason(path, false, DamagedFileReason());
    default:
      // A wrong password, which the loader has told already, or another
      // version's file.
      return wxString();
  }
}

}  // namespace

wxString DescribeKelvoLoadFailure(const wxString& path, int kelvoFileResult) {
  return DescribeLoadFailure(wxString::Format(_("Error loading dashboard file: %s"), path),
                             KelvoLoadFailureReason(path, kelvoFileResult));
}
