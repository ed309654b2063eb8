#pragma once
// The port choices the settings windows offer: "None", "AUTO" and the
// serial devices the port layer lists (ttyS0, ttyUSB0, ...), each shown by
// its translation. The three flags say which of the groups are offered.
// The serial devices are those the port layer finds in ttyClassFolder, or in
// its own folder (/sys/class/tty) when that is null.
#include <wx/arrstr.h>
#include <wx/string.h>

struct PortChoiceFlags {
  bool offerNone = false;
  bool offerAuto = false;
  bool offerSerialPorts = false;
};

// The display texts, in the order None, AUTO, the serial devices.
wxArrayString GetPortChoiceList(PortChoiceFlags flags, const char* ttyClassFolder = nullptr);
// The display of an offered value (compared with case); any other value
// shows as "AUTO" when offered, else as "None".
wxString GetPortLabel(const wxString& value, PortChoiceFlags flags, const char* ttyClassFolder = nullptr);
// The value of a display text; a text that matches none gives "AUTO" when
// offered, else "None".
wxString GetPortValue(const wxString& label, PortChoiceFlags flags, const char* ttyClassFolder = nullptr);
