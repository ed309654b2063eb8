/*
 * Lays out a dialog whose stretching spacer keeps the standard OK and Cancel row at the bottom.
 */
#include "ui/dashboard-settings/SettingsDialogStandIn.h"

#include <wx/sizer.h>

void AddStandInButtons(wxDialog& dialog) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->AddStretchSpacer(1);
  sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
  dialog.SetSizer(sizer);
}
