#pragma once
// The name save dialogs propose for files about the selected vehicle.
#include <wx/string.h>

class VehicleManagerInterface;

// The selected vehicle's description; empty without a vehicle.
wxString VehicleFileName(VehicleManagerInterface* manager);
