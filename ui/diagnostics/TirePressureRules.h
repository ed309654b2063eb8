#pragma once
// What the tire management tab shows, apart from its window: the tyres with
// their data ids, the cache of values read, the texts of grid and boxes, and
// the tyre colours of the car picture.
#include <cstdint>
#include <utility>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "app/events/VexdralEvents.h"
#include "nivragfex/YGColor.h"
#include "ui/diagnostics/DiagnosticTable.h"

class PidSelection;

enum class Tire { LeftFront, RightFront, LeftRear, RightRear, Spare };

struct TireInfo {
  Tire tire;
  const char* pressureId;
  const char* sensorId;
  int gridRow;
  const char* location;  // untranslated; column 0 of the grid
  const char* boxTitle;  // untranslated; null for the spare, which has no box
};

// In grid row order: left front, right front, left rear, right rear, spare
// (the order of the data ids and of the tyre boxes, left to right).
const std::vector<TireInfo>& GetTires();
const TireInfo& GetTireInfo(Tire tire);

// The ten data ids a refresh asks for: the pressures LF, RF, LR, RR, SPR,
// then the sensor ids in the same order.
wxArrayString GetTireDataIds();

// False when the vehicle's PID list is known and holds none of the tyre
// parameters: its database entry has no tyre information, and a refresh
// could only fail. The parameters are found by their unique ids, which end
// in their data ids ("VEXDRAL.TIRE_PRES_LF"). True without a list.
bool VehicleHasTireParameters(const PidSelection* selection);

const std::vector<DiagnosticTableColumn>& GetTireGridColumns();
// The grid before any read: the locations, every other cell empty.
std::vector<DiagnosticTableRow> GetTireGridStartRows();

// The values read successfully, by data id; each data id at most once.
class TireValueCache {
 public:
  // Takes a scan result entry by entry: an entry's older value goes, and a
  // successful entry's value comes in; data ids the result does not name
  // keep theirs.
  void Take(const ObdPidScanByDataIdResultEvent& result);
  // Copies the whole record into value; false (value untouched) when the
  // data id has none.
  bool GetCachedValue(const wxString& dataId, PidValue& value) const;
  size_t GetCount() const { return m_entries.size(); }
  void Clear() { m_entries.clear(); }

 private:
  std::vector<std::pair<wxString, PidValue>> m_entries;
};

// The texts of one tyre: its pressure ("%s psi" of the English text, or
// "N/A"), its sensor id in the grid (the English text, or "N/A") and in its
// box ("ID: %s", or "ID: <unknown>").
struct TireTexts {
  wxString pressure;
  wxString gridSensorId;
  wxString boxSensorId;
};
TireTexts GetTireTexts(const TireValueCache& cache, Tire tire, const PidSelection* selection);

// The colours of the picture's four tyres.
struct TireColors {
  YGColor rightFront, rightRear, leftRear, leftFront;
};
// Grey (192, 192, 192) for all four until every road-wheel pressure is read.
TireColors GetGreyTireColors();

// By each road-wheel pressure v (psi) against the largest m: from green at
// m through yellow at m / 2 to red at 0 and below. A missing or non-finite
// pressure makes all four grey; a largest pressure not above 0 all four red.
TireColors ComputeTireColors(const TireValueCache& cache);
