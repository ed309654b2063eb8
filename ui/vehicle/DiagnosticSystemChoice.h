#pragma once
// Fills a choice with the selected vehicle's diagnostic systems and selects
// the vehicle's default one (the rule is DiagnosticSystemList.h). Every entry
// carries its system's id as wxStringClientData. GUI thread.
#include <cstdint>

#include <wx/string.h>

#include "ui/vehicle/DiagnosticSystemList.h"

class VehicleManagerInterface;
class wxChoice;

// The worker's lists and what the vehicle database holds for the manager's
// current vehicle; a null manager counts as a closed database.
DiagnosticSystemSource ReadDiagnosticSystemSource(VehicleManagerInterface* manager);

void FillDiagnosticSystemChoice(wxChoice* choice, VehicleManagerInterface* manager);
// With the program's vehicle manager.
void FillDiagnosticSystemChoice(wxChoice* choice);

// The id the entry carries; empty when there is no such entry.
wxString GetDiagnosticSystemId(const wxChoice* choice, int entry);
