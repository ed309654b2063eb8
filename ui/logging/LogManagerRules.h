#pragma once
// The log file manager's rules apart from its window: the texts of one
// stored log's row, the list with its count and total size, and which
// buttons a selection enables. Sizes use the language's decimal separator.
#include <cstdint>
#include <functional>
#include <vector>

#include <wx/string.h>

#include "app/logging/LogFileControllerHost.h"

struct StoredLogRow {
  uint32_t key = 0;
  wxString name;
  wxString vehicle;
  wxString time;
  wxString size;
};

struct StoredLogListing {
  std::vector<StoredLogRow> rows;
  wxString countText;  // "%u log files", counting logs whose row failed too
  wxString sizeText;   // "%.2f MB" of the rows listed
};

// "%.2f MB" of bytes / 1048576, with the decimal separator of the language.
wxString FormatStoredLogSize(uint64_t bytes, const wxString& languageCode);
// The local time "%b %d %Y %I:%M %p" of UTC milliseconds; "Never" for 0.
wxString FormatStoredLogTime(uint64_t time);

// Reads one stored log's row; false when it cannot be read.
using StoredLogReader = std::function<bool(uint32_t key, StoredLogInfo& info)>;
using VehicleDescriber = std::function<wxString(int32_t vehicleKey)>;

// The rows of the keys in their order, leaving out logs whose row cannot be
// read. Each vehicle is described once, however many logs it has.
StoredLogListing BuildStoredLogListing(const std::vector<uint32_t>& keys, const StoredLogReader& read,
                                       const VehicleDescriber& describe, const wxString& languageCode);

struct ManagerButtonStates {
  bool load = false;       // also Rename and Export
  bool deleteLogs = false;
};
ManagerButtonStates GetManagerButtonStates(int selectedCount);

// Which logs the list shows.
enum class StoredLogFilter { CurrentVehicle, AllVehicles, SpecificVehicle };
