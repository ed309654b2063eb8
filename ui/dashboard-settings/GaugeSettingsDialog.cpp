#include "ui/dashboard-settings/GaugeSettingsDialog.h"

#include "ui/dashboard-settings/SettingsDialogStandIn.h"

GaugeSettingsDialog::GaugeSettingsDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
       long style)
    : wxDialog(parent, id, title, position, size, style) {
  AddStandInButtons(*this);
}
