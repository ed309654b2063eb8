/*
 * Keeps one creator pointer, replaced by each registration, and passes ownership of what it builds
 * to the caller.
 */
#include "app/toolwindows/VehicleManagerInterface.h"

namespace {
VehicleManagerCreator g_creator = nullptr;
}

void SetVehicleManagerCreator(VehicleManagerCreator creator) { g_creator = creator; }

std::unique_ptr<VehicleManagerInterface> CreateVehicleManager(ShellContext& shell) {
  return g_creator ? g_creator(shell) : nullptr;
}
