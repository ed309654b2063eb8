/*
 * Copies a vehicle's fields into the modal dialog, runs it and copies the results back. The
 * caller's struct is written after OK alone, so a cancelled run leaves it exactly as it was passed
 * in.
 */
#include "ui/vehicle/VehicleSettingsRun.h"

#include "ui/vehicle/VehicleManager.h"
#include "ui/vehicle/VehicleSettingsDialog.h"

bool RunVehicleSettingsDialog(wxWindow* parent, ShellContext& shell, bool add, VehicleSettingsFields& fields) {
  VehicleSettingsDialog dialog(shell, parent, VehicleSettingsDialog::ID_DIALOG, _("Vehicle Settings"));
  // When adding, whatever fields holds on entry is ignored; it serves as output alone.
  if (!add) {
    dialog.SetObdiiKey(fields.obdiiKey);
    dialog.SetDiagnosticType(fields.diagnosticType);
    dialog.SetYear(fields.year);
    dialog.SetMake(fields.make);
    dialog.SetModel(fields.model);
    dialog.SetType(fields.type);
    dialog.SetOwnerName(fields.ownerName);
    dialog.SetVin(fields.vin);
  }
  if (dialog.ShowModal() != wxID_OK) return false;
  fields.obdiiKey = dialog.GetObdiiKey();
  fields.diagnosticType = dialog.GetDiagnosticType();
  fields.year = dialog.GetYear();
  fields.make = dialog.GetMake();
  fields.model = dialog.GetModel();
  fields.type = dialog.GetType();
  fields.ownerName = dialog.GetOwnerName();
  fields.vin = dialog.GetVin();
  return true;
}
