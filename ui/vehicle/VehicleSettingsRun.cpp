#include "ui/vehicle/VehicleSettingsRun.h"

#include <wx/dialog.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include "ui/vehicle/VehicleManager.h"

bool RunVehicleSettingsDialog(wxWindow* parent, bool, VehicleSettingsFields&) {
  wxDialog dialog(parent, 10294, _("Vehicle Settings"));
  dialog.SetSizer(dialog.CreateButtonSizer(wxOK | wxCANCEL));
  dialog.Fit();
  return dialog.ShowModal() == wxID_OK;
}
