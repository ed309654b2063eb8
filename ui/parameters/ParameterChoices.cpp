#include "ui/parameters/ParameterChoices.h"

#include <functional>

namespace {

const wxString kAll = "All";

wxString Text(const char* field) { return wxString::FromUTF8(field); }

bool SameText(const wxString& a, const wxString& b) { return a.CmpNoCase(b) == 0; }

wxArrayString Collect(const std::vector<PidInfoRecord>& records, bool skipInternal,
                      const std::function<wxString(const PidInfoRecord&)>& value) {
  wxArrayString values;
  values.Add(kAll);
  for (const PidInfoRecord& record : records) {
    if (skipInternal && IsInternalPid(record)) continue;
    wxString v = value(record);
    if (v.empty()) v = kAll;
    bool known = false;
    for (const wxString& have : values) known = known || SameText(have, v);
    if (!known) values.Add(v);
  }
  return values;
}

bool Passes(const wxString& selection, const wxString& value) {
  return SameText(selection, kAll) || SameText(selection, value);
}

}  // namespace

wxString GetPidTypeName(uint32_t code) {
  static const struct {
    uint32_t code;
    const char* name;
  } kTypes[] = {{2, "Script"},        {3, "Plugin"},     {100, "Generic"},
                {110, "Engine"},      {111, "Transmission"}, {112, "ABS"},
                {113, "Airbag"},      {114, "Tire Pressure"}, {115, "Generic Electronics"},
                {116, "4x4"},         {117, "Fuel Pump"},    {118, "Hybrid"},
                {119, "GPS"},         {10000, "Aux Input"}};
  for (const auto& type : kTypes)
    if (type.code == code) return type.name;
  return wxString();
}

bool IsInternalPid(const PidInfoRecord& record) { return SameText(Text(record.category), "Internal"); }

wxString BuildParameterText(const PidInfoRecord& record) {
  const wxString id = Text(record.uniqueId), name = Text(record.name);
  const wxString english = Text(record.englishUnits), metric = Text(record.metricUnits);
  if (english.empty() && metric.empty()) return wxString::Format("%s: %s", id, name);
  if (!SameText(english, metric)) return wxString::Format("%s: %s (%s,%s)", id, name, english, metric);
  return wxString::Format("%s: %s (%s)", id, name, english);
}

wxArrayString CollectCategories(const std::vector<PidInfoRecord>& records) {
  return Collect(records, true, [](const PidInfoRecord& r) { return Text(r.category); });
}

wxArrayString CollectTypeNames(const std::vector<PidInfoRecord>& records) {
  return Collect(records, false, [](const PidInfoRecord& r) { return GetPidTypeName(r.parameterType); });
}

wxArrayString CollectManufacturers(const std::vector<PidInfoRecord>& records) {
  return Collect(records, false, [](const PidInfoRecord& r) { return Text(r.manufacturer); });
}

ParameterChoices FilterParameters(const std::vector<PidInfoRecord>& records, const ParameterFilter& filter) {
  ParameterChoices choices;
  for (const PidInfoRecord& record : records) {
    if (IsInternalPid(record)) continue;
    if (filter.supportedOnly && !record.supported) continue;
    if (!Passes(filter.category, Text(record.category))) continue;
    if (!Passes(filter.manufacturer, Text(record.manufacturer))) continue;
    const wxString type = GetPidTypeName(record.parameterType);
    if (!SameText(filter.type, kAll) && (type.empty() || !SameText(filter.type, type))) continue;
    choices.texts.Add(BuildParameterText(record));
    choices.ids.Add(Text(record.uniqueId));
  }
  return choices;
}

wxString ParameterIdOfText(const wxString& text) { return text.BeforeFirst(':'); }
