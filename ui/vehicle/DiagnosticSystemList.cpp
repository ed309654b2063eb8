/*
 * Matches the worker's system ids against the vehicle's default and, under the conditions below,
 * adds an entry for a default they lack.
 */
#include "ui/vehicle/DiagnosticSystemList.h"

const char kGenericDiagnosticSystemId[] = "OBDII_GENERIC";

DiagnosticSystemList ListDiagnosticSystems(const DiagnosticSystemSource& source, const std::string& unknownName) {
  const std::string defaultId = source.databaseOpen ? source.storedDefault : kGenericDiagnosticSystemId;
  DiagnosticSystemList list;
  for (size_t i = 0; i < source.ids.size(); ++i) {
    // Where the names list is shorter than the ids, the entry gets a blank name but keeps its id.
    list.entries.push_back({i < source.names.size() ? source.names[i] : std::string(), source.ids[i]});
    if (list.selection < 0 && source.ids[i] == defaultId) list.selection = static_cast<int>(i);
  }
  if (list.selection < 0 && (source.vehicleKnown || list.entries.empty())) {
    list.entries.push_back({unknownName, defaultId});
    list.selection = static_cast<int>(list.entries.size() - 1);
  }
  return list;
}
