/*
 * Turns PID records into what a chooser shows: the value lists of three filters, and the parameter
 * texts with their ids. The three collecting functions share one helper that drops duplicates, and
 * FilterParameters compares records with the same field texts and type names, so a value picked
 * from a list finds its records again. Texts and ids are added in pairs, so an index into one
 * array fits the other.
 */
#include "ui/parameters/ParameterChoices.h"

#include <strings.h>

#include <functional>
#include <string>

namespace {

const wxString kAll = "All";

wxString Text(const char* field) { return PidText(field); }

bool SameText(const wxString& a, const wxString& b) { return a.CmpNoCase(b) == 0; }

wxArrayString Collect(const std::vector<PidInfoRecord>& records, bool skipInternal,
                      const std::function<wxString(const PidInfoRecord&)>& value) {
  wxArrayString values;
  values.Add(kAll);
  for (const PidInfoRecord& record : records) {
    if (skipInternal && IsInternalPid(record)) continue;
    wxString v = value(record);
    // "All" already stands at index 0, so the duplicate check below drops an empty value instead
    // of offering a blank choice.
    if (v.empty()) v = kAll;
    bool known = false;
    for (const wxString& have : values) known = known || SameText(have, v);
    if (!known) values.Add(v);
  }
  return values;
}

// Units compared without case: ASCII directly, anything else through wx.
bool SameUnits(const char* a, const char* b) {
  bool ascii = true;
  // One byte of 0x80 or above in either string, such as a UTF-8 degree sign, sends both through
  // wxString, because strcasecmp works on single bytes.
  for (const char* c : {a, b})
    for (; *c && ascii; ++c) ascii = static_cast<unsigned char>(*c) < 0x80;
  return ascii ? strcasecmp(a, b) == 0 : SameText(Text(a), Text(b));
}

bool Passes(const wxString& selection, const wxString& value) {
  return SameText(selection, kAll) || SameText(selection, value);
}

}  // namespace

wxString PidText(const char* field) { return PidText(std::string(field)); }

wxString PidText(const std::string& text) {
  // Plain ASCII widens byte for byte, far quicker than the UTF-8 decoder.
  std::wstring wide(text.size(), L'\0');
  for (size_t i = 0; i < text.size(); ++i) {
    // The first byte outside ASCII abandons the widened copy and decodes the whole text from its
    // start.
    if (static_cast<unsigned char>(text[i]) >= 0x80) return wxString::FromUTF8(text);
    wide[i] = wchar_t(text[i]);
  }
  return wxString(wide);
}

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

// "Internal" is plain ASCII: no other character folds to its letters.
bool IsInternalPid(const PidInfoRecord& record) { return strcasecmp(record.category, "Internal") == 0; }

wxString BuildParameterText(const PidInfoRecord& record) {
  // Put together in UTF-8 and converted once: tabs build thousands of these.
  std::string text = record.uniqueId;
  text += ": ";
  text += record.name;
  const char* english = record.englishUnits;
  const char* metric = record.metricUnits;
  // Units "mph" and "km/h" give " (mph,km/h)", while "V" and "v" give " (V)". With no units the
  // brackets are left out.
  if (*english || *metric) {
    text += " (";
    text += english;
    if (!SameUnits(english, metric)) {
      text += ',';
      text += metric;
    }
    text += ')';
  }
  return PidText(text);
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
    // A type code outside the table has an empty name, so its record passes only while the type
    // filter is "All".
    if (!SameText(filter.type, kAll) && (type.empty() || !SameText(filter.type, type))) continue;
    choices.texts.Add(BuildParameterText(record));
    choices.ids.Add(Text(record.uniqueId));
  }
  return choices;
}

// This undoes BuildParameterText as long as the id itself holds no ':'.
wxString ParameterIdOfText(const wxString& text) { return text.BeforeFirst(':'); }
