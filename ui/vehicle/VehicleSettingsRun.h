#pragma once
// Runs the vehicle settings dialog over a vehicle's fields: an update shows
// the given fields, a new vehicle starts from the dialog's own defaults.
// True after OK, with the dialog's results in fields. The dialog reaches
// the worker and the settings through shell.
class ShellContext;
class wxWindow;
struct VehicleSettingsFields;

bool RunVehicleSettingsDialog(wxWindow* parent, ShellContext& shell, bool add, VehicleSettingsFields& fields);
