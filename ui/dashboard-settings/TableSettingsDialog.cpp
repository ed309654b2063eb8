#include "ui/dashboard-settings/TableSettingsDialog.h"

#include "ui/dashboard-settings/SettingsDialogStandIn.h"

TableSettingsDialog::TableSettingsDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
       long style)
    : wxDialog(parent, id, title, position, size, style) {
  AddStandInButtons(*this);
}
