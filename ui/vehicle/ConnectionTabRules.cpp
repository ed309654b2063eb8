/*
 * Turns raw settings and vehicle data into the values and texts the tab shows. Numbers out of
 * range are pulled to a bound rather than refused. Auxiliary types are kept as fixed stored codes
 * and translated for display, so one table serves the lookup in both directions. The module and
 * ECU helpers build plain entries of text with an image or address, which the caller puts into its
 * controls.
 */
#include "ui/vehicle/ConnectionTabRules.h"

#include <algorithm>

#include <wx/intl.h>
#include <wx/timer.h>

#include "app/base/AppIdentity.h"
#include "engine/database/VehicleModuleInfo.h"

namespace {

// A value outside the range becomes the nearer bound: with 1000 to 5000, 200 gives 1000 and 9000
// gives 5000.
uint32_t Clamp(uint32_t value, uint32_t low, uint32_t high) { return std::min(std::max(value, low), high); }

// Stored types with their labels, in the order a label is looked up; "None"
// is what every other value means.
struct AuxInputType {
  const char* value;
  const char* label;
};
const AuxInputType kAuxInputTypes[] = {
    {"LM-1", wxTRANSLATE("LM-1")},         {"AEM", wxTRANSLATE("AEM")}, {"TechEdge", wxTRANSLATE("TechEdge")},
    {"KSN", wxTRANSLATE("KSN")},           {"Zeitronix", wxTRANSLATE("Zeitronix")},
};
// The order the choice lists them in.
const char* const kAuxInputChoiceOrder[] = {wxTRANSLATE("None"), wxTRANSLATE("LM-1"), wxTRANSLATE("AEM"),
                                            wxTRANSLATE("TechEdge"), wxTRANSLATE("Zeitronix"), wxTRANSLATE("KSN")};

const struct {
  const char* name;
  ModuleTreeImage image;
} kModuleDataImages[] = {{"VIN", kVinImage}, {"CALID", kCalidImage}, {"CVN", kCvnImage}};

// The format must take the address first and the name second, in translations too: address 5 and
// "ABS" with "$%02X - %s" give "$05 - ABS".
wxString ModuleText(const wxString& format, uint32_t address, const YString& name) {
  return wxString::Format(format, address, wxString::FromUTF8(name.c_str()));
}

}  // namespace

uint32_t ClampKeepAliveInterval(uint32_t milliseconds) { return Clamp(milliseconds, 1000, 5000); }

uint32_t ClampResponseTimeout(uint32_t milliseconds) { return Clamp(milliseconds, 5, 1000); }

uint32_t ClampT16DestinationAddress(uint32_t address) { return std::min<uint32_t>(address, 255); }

wxString FormatConnectedDuration(int32_t seconds) {
  const wxString text = wxTimeSpan::Seconds(seconds).Format("%H:%M:%S");
  return text.empty() ? _("N/A") : text;
}

PortChoiceFlags GetInterfacePortFlags() { return PortChoiceFlags{false, true, EditionUsesComPorts()}; }

PortChoiceFlags GetAuxInputPortFlags() { return PortChoiceFlags{true, false, true}; }

wxArrayString GetAuxInputTypeChoiceList() {
  wxArrayString labels;
  for (const char* label : kAuxInputChoiceOrder) labels.Add(wxGetTranslation(label));
  return labels;
}

wxString GetAuxInputTypeLabel(const wxString& type) {
  for (const AuxInputType& known : kAuxInputTypes)
    if (type.IsSameAs(known.value, false)) return wxGetTranslation(known.label);
  return _("None");
}

// Labels are compared in their current translation, so the label passed in must come from a choice
// filled in the same language.
wxString GetAuxInputTypeValue(const wxString& label) {
  for (const AuxInputType& known : kAuxInputTypes)
    if (label.IsSameAs(wxGetTranslation(known.label), false)) return known.value;
  return "NONE";
}

ModuleTreeImage GetModuleDataImage(const wxString& dataName) {
  for (const auto& entry : kModuleDataImages)
    if (dataName.IsSameAs(entry.name, false)) return entry.image;
  return kNoModuleTreeImage;
}

ModuleTreeItem MakeModuleItem(uint32_t address, const YString& name) {
  return {ModuleText("$%02X - %s", address, name), kModuleImage};
}

ModuleTreeItem MakeModuleDataItem(const YString& name, const YString& value) {
  const wxString dataName = wxString::FromUTF8(name.c_str());
  return {dataName + ": " + wxString::FromUTF8(value.c_str()), GetModuleDataImage(dataName)};
}

PrimaryEcuList ListPrimaryEcus(VehicleModuleInfo& info, uint32_t storedAddress) {
  PrimaryEcuList list;
  const uint32_t count = info.GetModuleCount();
  if (count == 0) {
    list.entries.push_back({_("Not Available"), 0});
    list.selection = 0;
    return list;
  }
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t address = info.GetModuleAddress(i);
    // The first match wins, so a repeated address keeps the earlier entry selected, and a stored
    // address that no module has leaves the selection at -1. The size is read before the push,
    // which makes it the index of the entry about to be added.
    if (address == storedAddress && list.selection < 0) list.selection = static_cast<int>(list.entries.size());
    list.entries.push_back({ModuleText(_("$%02X - %s"), address, info.GetModuleName(i)), address});
  }
  return list;
}
