#pragma once
// Fills a choice with the selected vehicle's diagnostic systems and selects
// the vehicle's default one (the rule is DiagnosticSystemList.h). Every entry
// carries its system's id as wxStringClientData. GUI thread.
#include <wx/string.h>

class VehicleManagerInterface;
class wxChoice;

// A null manager counts as a closed vehicle database.
void FillDiagnosticSystemChoice(wxChoice* choice, VehicleManagerInterface* manager);
// With the program's vehicle manager.
void FillDiagnosticSystemChoice(wxChoice* choice);

// The id the entry carries; empty when there is no such entry.
wxString GetDiagnosticSystemId(const wxChoice* choice, int entry);
