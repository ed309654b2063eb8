#pragma once
// The example script PIDs every user starts with: fuel flow rate,
// instantaneous fuel economy and boost pressure. `manufacturer` is the
// product's name.
#include "engine/PidScriptDefinition.h"

PidScriptDefinition GetFuelFlowRateScript(const char* manufacturer);
PidScriptDefinition GetFuelEconomyScript(const char* manufacturer);
PidScriptDefinition GetBoostPressureScript(const char* manufacturer);
