#include "ui/designer/DashboardLoadFailure.h"

#include <wx/intl.h>

#include "app/base/FileFailure.h"
#include "vector-dashboard/KelvoboardFile.h"

wxString DescribeKelvoLoadFailure(const wxString& path, int kelvoFileResult) {
  return DescribeLoadFailure(wxString::Format(_("Error loading dashboard file: %s"), path),
                             kelvoFileResult == kKelvoFileTooLarge ? YSTATUS_SIZE_TOO_LARGE : YSTATUS_READ_FAILED);
}
