#include "app/base/RecordingName.h"

#include <wx/datetime.h>

wxString ProposedRecordingName(const wxString& what, time_t when) {
  // No time known (a file that stored none): the name alone.
  if (when <= 0) return what;
  return what + " " + wxDateTime(when).Format("%Y-%m-%d %H-%M-%S");
}
