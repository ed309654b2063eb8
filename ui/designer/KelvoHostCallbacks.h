#pragma once
// The three value callbacks of the vector dashboard engine: what a
// dashboard object shows of a PID, read from the PID selection and the data
// log. The engine calls them on the GUI thread while it draws; the texts
// point into one shared reply, valid until the next call of either.
// The value types and unit systems are the engine's (KelvoValueType,
// KelvoUnitSystem).
#include <cstdint>

#include "vector-dashboard/KelvoHostCallbacks.h"

class ShellContext;

// Installs the three functions below in the engine's slots 0, 1 and 2, the
// message catalog as the engine's translation hook and the file prompt's
// dialogs; at start-up, before any dashboard exists. The callbacks read the
// PID selection and the log of the context, which outlives them.
void InstallVectorDashboardCallbacks(ShellContext& shell);

// Slot 0: the text itself (as the shared reply).
const char* KelvoHostTextPassThrough(const char* text);
// Slot 1: the PID's name or units from the selection, or its current value
// in the log as text; empty when unknown.
const char* KelvoHostTextValue(const char* uniqueId, int32_t valueType, int32_t unitSystem);
// Slot 2: the PID's current, minimum, maximum or average value in the log;
// 0.0 for another type or when the log has none.
double KelvoHostNumericValue(const char* uniqueId, int32_t valueType, int32_t unitSystem);
