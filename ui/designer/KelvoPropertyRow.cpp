/*
 * Reports row problems through the grid's validation failure or the log.
 */
#include "ui/designer/KelvoPropertyRow.h"

#include <wx/propgrid/propgrid.h>

void KelvoShowRowError(wxPGProperty& row, const wxString& message) {
  wxPropertyGrid* grid = row.GetGrid();
  if (!grid) return;
  // The message must be set before OnValidationFailure, which shows it.
  grid->GetValidationInfo().SetFailureMessage(message);
  wxVariant value = row.GetValue();
  grid->OnValidationFailure(&row, value);
}

void KelvoLogRowWarning(const wxString& text) { wxLogWarning("%s", text); }
