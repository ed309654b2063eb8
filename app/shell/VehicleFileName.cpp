/*
 * Looks up the description by the current vehicle's key, where 0 is valid and negative means none.
 */
#include "app/shell/VehicleFileName.h"

#include "app/toolwindows/VehicleManagerInterface.h"

wxString VehicleFileName(VehicleManagerInterface* manager) {
  if (!manager || manager->GetCurrentVehicleKey() < 0) return wxString();
  return manager->GetVehicleDescription(manager->GetCurrentVehicleKey());
}
