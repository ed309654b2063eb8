/*
 * Turns stored log records into the texts and button states of the log manager's window.
 * BuildStoredLogListing reads each key through a callback, formats the row with the size and time
 * functions and adds up the sizes. Nothing is kept between calls.
 */
#include "ui/logging/LogManagerRules.h"

#include <map>

#include <wx/datetime.h>
#include <wx/intl.h>

#include "app/base/Language.h"

wxString FormatStoredLogSize(uint64_t bytes, const wxString& languageCode) {
  // 1572864 bytes give "1.50 MB" before the decimal point is localized.
  return LocalizeDecimalPoint(wxString::Format("%.2f MB", double(bytes) / 1048576.0), languageCode);
}

wxString FormatStoredLogTime(uint64_t time) {
  if (time == 0) return _("Never");
  return wxDateTime(wxLongLong(static_cast<wxLongLong_t>(time))).Format("%b %d %Y %I:%M %p");
}

StoredLogListing BuildStoredLogListing(const std::vector<uint32_t>& keys, const StoredLogReader& read,
                                       const VehicleDescriber& describe, const wxString& languageCode) {
  StoredLogListing listing;
  std::map<int32_t, wxString> vehicles;
  uint64_t total = 0;
  for (uint32_t key : keys) {
    StoredLogInfo info;
    if (!read(key, info)) continue;
    auto vehicle = vehicles.find(info.vehicleKey);
    if (vehicle == vehicles.end()) vehicle = vehicles.emplace(info.vehicleKey, describe(info.vehicleKey)).first;
    StoredLogRow row;
    row.key = key;
    row.name = info.name;
    row.vehicle = vehicle->second;
    row.time = FormatStoredLogTime(info.time);
    row.size = FormatStoredLogSize(info.dataSize, languageCode);
    listing.rows.push_back(row);
    // Added up in bytes, so the rounding of the single rows does not pile up in the total.
    total += info.dataSize;
  }
  listing.countText = wxString::Format(_("%u log files"), unsigned(keys.size()));
  listing.sizeText = FormatStoredLogSize(total, languageCode);
  return listing;
}

ManagerButtonStates GetManagerButtonStates(int selectedCount) {
  ManagerButtonStates states;
  // Three selected logs can be deleted together but not loaded; with none selected both stay off.
  states.load = selectedCount == 1;
  states.deleteLogs = selectedCount >= 1;
  return states;
}
