#pragma once
// Runs the vehicle settings dialog over a vehicle's fields: an update shows
// the given fields, a new vehicle starts from the dialog's own defaults.
// True after OK, with the dialog's results in fields.
class wxWindow;
struct VehicleSettingsFields;

bool RunVehicleSettingsDialog(wxWindow* parent, bool add, VehicleSettingsFields& fields);
