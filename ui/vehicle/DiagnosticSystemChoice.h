#pragma once
// Fills a choice with the selected vehicle's diagnostic systems and selects
// the vehicle's default one (the rule is DiagnosticSystemList.h). Every entry
// carries its system's id as wxStringClientData. GUI thread.
#include <wx/string.h>

class ShellContext;
class VehicleManagerInterface;
class wxChoice;

// The worker's lists come from the shell. A null manager counts as a closed
// vehicle database.
void FillDiagnosticSystemChoice(ShellContext& shell, wxChoice* choice, VehicleManagerInterface* manager);

// The id the entry carries; empty when there is no such entry.
wxString GetDiagnosticSystemId(const wxChoice* choice, int entry);
