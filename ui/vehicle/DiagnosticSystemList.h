#pragma once
// Which diagnostic systems a choice lists for the selected vehicle, and which
// one it preselects: the vehicle's stored default. The connect dialog and the
// connection tab fill their choices from it (FillDiagnosticSystemChoice).
#include <string>
#include <vector>

// What the choice is made from. Texts are UTF-8.
struct DiagnosticSystemSource {
  // The worker's two parallel lists for the selected vehicle.
  std::vector<std::string> ids;
  std::vector<std::string> names;
  bool databaseOpen = false;
  // The vehicle's DEFAULT_DIAGNOSTIC_SYSTEM; empty when the key has no row.
  std::string storedDefault;
  // The selected vehicle's key has a row in the vehicle database.
  bool vehicleKnown = false;
};

struct DiagnosticSystemEntry {
  std::string name;
  std::string id;
  bool operator==(const DiagnosticSystemEntry& other) const { return name == other.name && id == other.id; }
};

struct DiagnosticSystemList {
  std::vector<DiagnosticSystemEntry> entries;
  int selection = -1;  // -1: nothing selected
};

// The id a closed vehicle database leaves as the default.
extern const char kGenericDiagnosticSystemId[];

// The worker's systems in list order. The default (the stored one, or
// "OBDII_GENERIC" while the database is closed) is selected by the index of
// the first id equal to it, byte for byte: names may repeat. A default the
// list lacks gets an entry of its own named unknownName, selected, when the
// vehicle is known or the list is empty; otherwise nothing is selected.
DiagnosticSystemList ListDiagnosticSystems(const DiagnosticSystemSource& source, const std::string& unknownName);
