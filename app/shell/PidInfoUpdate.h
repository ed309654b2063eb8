#pragma once
// Hands the stored PID information of the current vehicle, or only the
// configuration's per-PID units and priorities, to the engine: one dump
// command to the worker, posted through the caller's shell context.
class ShellContext;
class VehicleManagerInterface;

// With applyInfo the command carries the current vehicle's PID information
// text from the vehicle database (empty without a vehicle, or when the read
// fails); with applyConfig the worker applies the configuration's entries.
// manager may be null.
void PostUpdatePidInfoCommand(ShellContext& shell, VehicleManagerInterface* manager, bool applyInfo,
                              bool applyConfig);
