/*
 * Rebuilds the choice from a snapshot of the worker's lists and the vehicle database.
 * ReadDiagnosticSystemSource collects both, ListDiagnosticSystems decides the entries and the
 * selection, and FillDiagnosticSystemChoice copies the result into the control.
 * GetDiagnosticSystemId later reads back the id attached there.
 */
#include "ui/vehicle/DiagnosticSystemChoice.h"

#include <wx/choice.h>
#include <wx/clntdata.h>
#include <wx/intl.h>

#include "app/toolwindows/VehicleManagerInterface.h"
#include "app/toolwindows/ShellContext.h"
#include "tarnvik/TarnvikDatabase.h"
#include "ui/vehicle/DiagnosticSystemList.h"

namespace {

std::vector<std::string> ToStrings(const YArrayString& texts) {
  std::vector<std::string> strings;
  for (uint32_t i = 0; i < texts.GetCount(); ++i) strings.emplace_back(texts.GetAt(i).c_str());
  return strings;
}

// The worker's lists and what the vehicle database holds for the manager's
// current vehicle.
DiagnosticSystemSource ReadDiagnosticSystemSource(ShellContext& shell, VehicleManagerInterface* manager) {
  DiagnosticSystemSource source;
  source.ids = ToStrings(shell.GetDiagnosticSystemIdList());
  source.names = ToStrings(shell.GetDiagnosticSystemNameList());
  if (!manager || !manager->GetDatabase().IsOpen()) return source;
  TarnvikDatabase& database = manager->GetDatabase();
  const int32_t key = manager->GetCurrentVehicleKey();
  source.databaseOpen = true;
  // Cast to unsigned, -1 would ask for key 4294967295; without a current vehicle the default stays
  // empty and the vehicle unknown.
  if (key < 0) return source;
  YString stored;
  database.GetDefaultDiagnosticSystem(static_cast<uint32_t>(key), stored);
  source.storedDefault = stored.c_str();
  source.vehicleKnown = database.CheckVehicleKey(static_cast<uint32_t>(key)) == TARNVIK_SUCCESS;
  return source;
}

}  // namespace

void FillDiagnosticSystemChoice(ShellContext& shell, wxChoice* choice, VehicleManagerInterface* manager) {
  const DiagnosticSystemList list =
      ListDiagnosticSystems(ReadDiagnosticSystemSource(shell, manager), _("Unknown Diagnostic System").utf8_string());
  choice->Clear();
  // The control owns the client data objects and deletes them on Clear, so nothing is freed here.
  for (const DiagnosticSystemEntry& entry : list.entries)
    choice->Append(wxString::FromUTF8(entry.name), new wxStringClientData(wxString::FromUTF8(entry.id)));
  // A selection of -1 is wxNOT_FOUND and leaves nothing selected.
  choice->SetSelection(list.selection);
}

wxString GetDiagnosticSystemId(const wxChoice* choice, int entry) {
  // The sign is tested first because wxNOT_FOUND (-1) would become a huge index in the unsigned
  // comparison.
  if (entry < 0 || static_cast<unsigned>(entry) >= choice->GetCount()) return wxString();
  const auto* data = static_cast<const wxStringClientData*>(choice->GetClientObject(entry));
  return data ? data->GetData() : wxString();
}
