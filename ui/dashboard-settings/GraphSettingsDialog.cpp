#include "ui/dashboard-settings/GraphSettingsDialog.h"

#include "ui/dashboard-settings/SettingsDialogStandIn.h"

GraphSettingsDialog::GraphSettingsDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
       long style)
    : wxDialog(parent, id, title, position, size, style) {
  AddStandInButtons(*this);
}
