/*
 * Holds the tire table and derives from it the data ids to request, the grid's start rows, the
 * texts and the colours. Scan results enter through TireValueCache::Take; GetTireTexts and
 * ComputeTireColors then read the cache without changing it. The table, the Tire enum and the grid
 * rows share one order, and lookups by index depend on that.
 */
#include "ui/diagnostics/TirePressureRules.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/config/PidSelection.h"
#include "app/worker/PidValueText.h"

namespace {

const YGColor kGrey(192, 192, 192, 255);
const YGColor kRed(255, 0, 0, 255);
const YGColor kYellow(255, 255, 0, 255);
const YGColor kGreen(0, 255, 0, 255);

// Gives no value for a missing, non-numeric or non-finite pressure, so that ComputeTireColors only
// ever calculates with usable numbers.
std::optional<double> CachedPressure(const TireValueCache& cache, Tire tire) {
  PidValue value;
  if (!cache.GetCachedValue(GetTireInfo(tire).pressureId, value)) return std::nullopt;
  const double psi = GetPidValueInUnits(value, true);
  if (value.valueType != PID_VALUE_TYPE_NUMBER || !std::isfinite(psi)) return std::nullopt;
  return psi;
}

}  // namespace

// The entries must stay in the order of the Tire enum, because GetTireInfo uses the enum value as
// the index.
const std::vector<TireInfo>& GetTires() {
  static const std::vector<TireInfo> tires = {
      {Tire::LeftFront, "TIRE_PRES_LF", "TIRE_TRANSID_LF", 0, wxTRANSLATE("Left Front"), wxTRANSLATE("Left Front Tire")},
      {Tire::RightFront, "TIRE_PRES_RF", "TIRE_TRANSID_RF", 1, wxTRANSLATE("Right Front"), wxTRANSLATE("Right Front Tire")},
      {Tire::LeftRear, "TIRE_PRES_LR", "TIRE_TRANSID_LR", 2, wxTRANSLATE("Left Rear"), wxTRANSLATE("Left Rear Tire")},
      {Tire::RightRear, "TIRE_PRES_RR", "TIRE_TRANSID_RR", 3, wxTRANSLATE("Right Rear"), wxTRANSLATE("Right Rear Tire")},
      {Tire::Spare, "TIRE_PRES_SPR", "TIRE_TRANSID_SPR", 4, wxTRANSLATE("Spare"), nullptr},
  };
  return tires;
}

const TireInfo& GetTireInfo(Tire tire) { return GetTires()[size_t(tire)]; }

wxArrayString GetTireDataIds() {
  const Tire order[] = {Tire::LeftFront, Tire::RightFront, Tire::LeftRear, Tire::RightRear, Tire::Spare};
  wxArrayString ids;
  for (const Tire tire : order) ids.Add(GetTireInfo(tire).pressureId);
  for (const Tire tire : order) ids.Add(GetTireInfo(tire).sensorId);
  return ids;
}

// A null or empty list says nothing about the vehicle, so it counts as true and the refresh may go
// ahead. Otherwise one matching parameter is enough.
bool VehicleHasTireParameters(const PidSelection* selection) {
  const uint32_t count = selection ? selection->GetPidInfoCount() : 0;
  if (count == 0) return true;
  const wxArrayString dataIds = GetTireDataIds();
  for (uint32_t i = 0; i < count; ++i) {
    PidInfoRecord record;
    if (!selection->GetPidInfo(i, record)) continue;
    // Matches the bare data id or one after a dot, ignoring case: "abc.tire_pres_lf" ends in
    // ".TIRE_PRES_LF" and matches, while "XTIRE_PRES_LF" does not.
    const wxString uniqueId = wxString::FromUTF8(record.uniqueId);
    for (const wxString& dataId : dataIds)
      if (uniqueId.CmpNoCase(dataId) == 0 || uniqueId.Upper().EndsWith("." + dataId.Upper())) return true;
  }
  return false;
}

const std::vector<DiagnosticTableColumn>& GetTireGridColumns() {
  static const std::vector<DiagnosticTableColumn> columns = {
      {wxTRANSLATE("Location"), 130, false},   {wxTRANSLATE("Pressure"), 90, false},
      {wxTRANSLATE("Temperature"), 90, false}, {wxTRANSLATE("Battery Life"), 90, false},
      {wxTRANSLATE("ID Number"), 90, false},   {wxTRANSLATE("Tire Size"), 90, false},
  };
  return columns;
}

std::vector<DiagnosticTableRow> GetTireGridStartRows() {
  std::vector<DiagnosticTableRow> rows;
  for (const TireInfo& info : GetTires()) rows.push_back({wxGetTranslation(info.location)});
  return rows;
}

void TireValueCache::Take(const ObdPidScanByDataIdResultEvent& result) {
  const ObdPidScanByDataIdResultEvent::Fields& fields = result.GetFields();
  // Values, ids and success flags are parallel lists; stopping at the shortest keeps every index
  // valid in all three.
  const size_t count =
      std::min({size_t(fields.Values.GetCount()), fields.DataIds.size(), size_t(fields.SuccessFlags.GetCount())});
  for (size_t i = 0; i < count; ++i) {
    const wxString& id = fields.DataIds[i];
    // The old entry goes whether or not the new read succeeded, so a failed read turns a shown
    // pressure back into "N/A" and an id is never held twice.
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [&](const auto& entry) { return entry.first == id; }),
                    m_entries.end());
    if (*fields.SuccessFlags.GetAt(uint32_t(i))) m_entries.emplace_back(id, fields.Values.GetAt(uint32_t(i)));
  }
}

bool TireValueCache::GetCachedValue(const wxString& dataId, PidValue& value) const {
  for (const auto& entry : m_entries) {
    if (entry.first != dataId) continue;
    value = entry.second;
    return true;
  }
  return false;
}

TireTexts GetTireTexts(const TireValueCache& cache, Tire tire, const PidSelection* selection) {
  const TireInfo& info = GetTireInfo(tire);
  // Starts from the texts for missing values and replaces them only on a hit, so a tire can show a
  // pressure without a sensor id, or the reverse.
  TireTexts texts{_("N/A"), _("N/A"), _("ID: <unknown>")};
  PidValue value;
  if (cache.GetCachedValue(info.pressureId, value))
    texts.pressure = wxString::Format(_("%s psi"), FormatPidValue(value, true, selection));
  if (cache.GetCachedValue(info.sensorId, value)) {
    texts.gridSensorId = FormatPidValue(value, true, selection);
    texts.boxSensorId = wxString::Format(_("ID: %s"), texts.gridSensorId);
  }
  return texts;
}

TireColors GetGreyTireColors() { return {kGrey, kGrey, kGrey, kGrey}; }

TireColors ComputeTireColors(const TireValueCache& cache) {
  const Tire order[] = {Tire::RightFront, Tire::RightRear, Tire::LeftRear, Tire::LeftFront};
  double pressures[4];
  for (size_t i = 0; i < 4; ++i) {
    const std::optional<double> psi = CachedPressure(cache, order[i]);
    // One unusable pressure greys all four, since the scale needs the largest of the full set. The
    // spare isn't in the order and has no influence.
    if (!psi) return GetGreyTireColors();
    pressures[i] = *psi;
  }
  const double largest = *std::max_element(std::begin(pressures), std::end(pressures));
  YGColor colors[4];
  for (size_t i = 0; i < 4; ++i) {
    // A largest pressure of 0 or less leaves no scale: every tyre is flat.
    if (largest <= 0) {
      colors[i] = kRed;
      continue;
    }
    // With a largest pressure of 32, half is 16: a tire at 24 gets (24 - 16) / 16 = 0.5, midway
    // from yellow to green, and one at 12 gets 12 / 16 = 0.75 of the way from red to yellow. The
    // check above keeps both divisors above 0.
    const double half = largest * 0.5;
    const double v = pressures[i];
    colors[i] = v >= half ? YGColor::Interpolate((v - half) / (largest - half), kYellow, kGreen)
                          : YGColor::Interpolate(v / half, kRed, kYellow);
  }
  // Follows both the order array above and the field order of TireColors; the three must change
  // together.
  return {colors[0], colors[1], colors[2], colors[3]};
}
