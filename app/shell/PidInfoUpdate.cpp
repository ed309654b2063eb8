/*
 * Posts a PID info command to the worker, with text from the vehicle database when applyInfo asks
 * for it.
 */
#include "app/shell/PidInfoUpdate.h"

#include "app/events/VexdralEvents.h"
#include "app/toolwindows/ShellContext.h"
#include "app/toolwindows/VehicleManagerInterface.h"
#include "tarnvik/TarnvikDatabase.h"

void PostUpdatePidInfoCommand(ShellContext& shell, VehicleManagerInterface* manager, bool applyInfo,
                              bool applyConfig) {
  YString text;
  // The key is tested before the cast, which would turn -1 into 4294967295.
  if (applyInfo && manager && manager->GetCurrentVehicleKey() >= 0 &&
      manager->GetDatabase().GetPidInfo(uint32_t(manager->GetCurrentVehicleKey()), text) != TARNVIK_SUCCESS)
    text.Clear();
  shell.PostCommand(ObdCmdDumpPidInfoEvent(text, applyInfo, applyConfig));
}
