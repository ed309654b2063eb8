#pragma once
// What the oxygen sensors tab shows, apart from the window: the location name
// of each sensor slot under the vehicle's bank layout, the fuel system texts,
// the sensors offered for the test table, the table's ten rows and the
// printed report. Texts come translated.
#include <array>
#include <cstdint>
#include <vector>

#include <wx/string.h>

#include "app/events/VexdralEvents.h"

constexpr uint32_t kOxygenSensorSlotCount = std::tuple_size<OxygenSensorResultSet>::value;

// Slot 0-7: the left column of the location grid holds slots 0-3, the right
// one slots 4-7. Two banks of four sensors, or four banks of two.
wxString GetOxygenSensorLocationName(uint32_t slot, bool fourBankLayout);

// 1 "Open Loop", 2 "Closed Loop", 4 "Open Loop (Drive)", 8 "Open Loop
// (Fault)", 16 "Closed Loop (Fault)", any other code "Unknown".
wxString GetFuelSystemStatusText(int32_t code);

// The value columns' form: three decimals, a point whatever the language.
wxString FormatOxygenSensorValue(double value);

struct OxygenSensorChoiceEntry {
  uint32_t slot;
  wxString name;
};
// One entry per slot, in slot order, whose sensor is present and has at least
// one valid test.
std::vector<OxygenSensorChoiceEntry> BuildOxygenSensorChoiceEntries(const ObdiiOxygenSensorConfiguration& info,
                                                                    const OxygenSensorResultSet& results);

struct OxygenSensorLocation {
  wxString label;
  bool present;
  wxString status;  // "Present" or "Not Present"
};
// The eight slots in order.
std::vector<OxygenSensorLocation> BuildOxygenSensorLocations(const ObdiiOxygenSensorConfiguration& info);

// One row of the test table: the test id, its description, the three value
// columns and the unit.
struct OxygenSensorTestRow {
  wxString testId;
  wxString description;
  wxString value;
  wxString minimum;
  wxString maximum;
  wxString units;
};
// The ten rows, test id $01 to $0A, for the chosen sensor's record; a test
// that is not valid, or no chosen sensor (null), shows "-" in its value
// columns.
std::vector<OxygenSensorTestRow> BuildOxygenSensorTestRows(const ObdiiOxygenSensorTestResults* chosen);

struct OxygenSensorReportTable {
  wxString sensorName;
  std::vector<OxygenSensorTestRow> rows;
};
// The report's body: the location table (four grid rows of label and status,
// left then right), the fuel system table and one table per sensor; every
// shown text escaped.
wxString BuildOxygenSensorReportBody(const std::array<wxString, 16>& locationTexts, const wxString& fuelSystem1,
                                     const wxString& fuelSystem2, const std::vector<OxygenSensorReportTable>& sensors);
