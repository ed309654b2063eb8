#pragma once
// The parameters a chooser offers, apart from the windows: the PID type
// names, each parameter's text, the filter values and which records pass the
// filters. Records of category "Internal" are never offered.
#include <cstdint>
#include <string>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "app/events/PidInfoRecord.h"

// A text field of a PID record (UTF-8) as a wxString.
wxString PidText(const char* field);
wxString PidText(const std::string& text);

// The untranslated name of a PID type code; empty for a code outside the table.
wxString GetPidTypeName(uint32_t code);

bool IsInternalPid(const PidInfoRecord& record);

// "id: name" without units, "id: name (english,metric)" when the two units
// differ (case ignored), else "id: name (english)".
wxString BuildParameterText(const PidInfoRecord& record);

// The values a filter choice offers: "All", then each value in the order
// first met (case ignored). An empty category or manufacturer, and a type
// code outside the table, count as "All"; "Internal" is no category.
wxArrayString CollectCategories(const std::vector<PidInfoRecord>& records);
wxArrayString CollectTypeNames(const std::vector<PidInfoRecord>& records);
wxArrayString CollectManufacturers(const std::vector<PidInfoRecord>& records);

struct ParameterFilter {
  wxString category = "All";
  wxString type = "All";
  wxString manufacturer = "All";
  bool supportedOnly = true;
};

// The records that pass, in record order: their texts and unique ids.
struct ParameterChoices {
  wxArrayString texts;
  wxArrayString ids;
};
ParameterChoices FilterParameters(const std::vector<PidInfoRecord>& records, const ParameterFilter& filter);

// The unique id of a parameter text: what precedes its first ':' (the whole
// text without one).
wxString ParameterIdOfText(const wxString& text);
