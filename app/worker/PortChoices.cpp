/*
 * Maps between port values and their translated labels by searching a list of offered values that
 * is built afresh on every call. OfferedValues holds the untranslated values; the lookups
 * translate them as they go and end in Fallback when nothing matches.
 */
#include "app/worker/PortChoices.h"

#include <wx/intl.h>

#include "engine/ports/ObdiiSerialPortList.h"

namespace {

wxArrayString OfferedValues(PortChoiceFlags flags, const char* ttyClassFolder) {
  wxArrayString values;
  if (flags.offerNone) values.Add("None");
  if (flags.offerAuto) values.Add("AUTO");
  if (flags.offerSerialPorts) {
    const YArrayString ports = ObdiiGetValidRs232Ports(ttyClassFolder ? ttyClassFolder : kObdiiTtyClassFolder);
    for (uint32_t i = 0; i < ports.GetCount(); ++i) values.Add(wxString::FromUTF8(ports.GetAt(i).c_str()));
  }
  return values;
}

// Gives "None" even when offerNone is off, so the result may be a value the list does not hold.
wxString Fallback(PortChoiceFlags flags) { return flags.offerAuto ? wxString("AUTO") : wxString("None"); }

}  // namespace

wxArrayString GetPortChoiceList(PortChoiceFlags flags, const char* ttyClassFolder) {
  wxArrayString labels;
  for (const wxString& value : OfferedValues(flags, ttyClassFolder)) labels.Add(wxGetTranslation(value));
  return labels;
}

wxString GetPortLabel(const wxString& value, PortChoiceFlags flags, const char* ttyClassFolder) {
  for (const wxString& offered : OfferedValues(flags, ttyClassFolder)) {
    if (offered == value) return wxGetTranslation(offered);
  }
  return wxGetTranslation(Fallback(flags));
}

wxString GetPortValue(const wxString& label, PortChoiceFlags flags, const char* ttyClassFolder) {
  // If two values share a label the earlier one wins. A device that vanished after the list was
  // shown no longer matches.
  for (const wxString& offered : OfferedValues(flags, ttyClassFolder)) {
    if (wxGetTranslation(offered) == label) return offered;
  }
  return Fallback(flags);
}
