#pragma once
// What the trouble codes tab and its extra information dialog show, apart
// from the windows: the list rows with their placeholders, the lamp's state,
// colour and place, the manufacturer list sent with the commands, the
// dialog's rows and the printed report. Texts come translated.
#include <cstdint>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "app/events/VexdralEvents.h"
#include "foundation/YArrayString.h"

// "$%02X": two digits at least, all of them above 255.
wxString FormatEcuAddress(uint32_t address);

struct TroubleCodeRow {
  wxString code;
  wxString description;
  wxString ecu;
};

// One row per code, "Unknown Diagnostic Trouble Code" for an empty
// description; a list that holds nothing gets one placeholder row: "No
// Trouble Codes Detected" or "No Pending Codes Detected" after a successful
// read (status 0), "Unable to read trouble codes (see the console)." after a
// failed one.
std::vector<TroubleCodeRow> BuildTroubleCodeRows(const TroubleCodeArray& codes, uint32_t readStatus, bool pending);

// The lamp panel's states.
enum CheckEngineLampState : int {
  LAMP_UNKNOWN = 0,  // nothing read yet: grey, no caption
  LAMP_CHECK = 1,    // orange, "CHECK"
  LAMP_OK = 2,       // green, "OK"
};

// What the tab knows for the lamp: the last extra information and the last
// stored-code read.
struct LampInputs {
  bool milRead = false;
  bool milOn = false;
  bool storedCodesRead = false;  // false until a stored read succeeded, and after a failed one
  uint32_t storedCodeCount = 0;
};

// CHECK when the lamp was read on or stored codes were read; OK when the
// stored codes were read and there are none; else dark, as before any read:
// a failed read shows nothing of an earlier one (perhaps another vehicle's).
int DecideLampState(const LampInputs& inputs);

struct LampStyle {
  unsigned char red, green, blue;
  wxString caption;
};
// Any state other than check and OK looks like the unknown state.
LampStyle GetLampStyle(int state);

// Where a picture panel (the lamp, the tyres) draws its image in a client
// area: a tenth of each side (truncated) is margin, half of it on each side.
// Empty for a client area under 2 × 2, which shows only the ground.
wxRect GetPictureRect(const wxSize& client);

// The selected manufacturer (empty when none is selected), then "Generic"
// unless the selection is it (case ignored).
YArrayString BuildManufacturerList(const wxString& selected);

struct ExtraInfoRow {
  wxString description;
  wxString value;
};
// The seven rows of the extra information dialog. Not connected, every value
// is "N/A"; connected, a field that was read shows its value (a 0 shows 0,
// the lamp "On" or "Off"), one that was not read "N/A", and so does an empty
// freeze-frame code.
std::vector<ExtraInfoRow> BuildExtraInfoRows(const ObdDtcExtraInfoEvent& info, bool connected);

// The report's body: the stored and the pending table, every cell escaped.
wxString BuildTroubleCodeReportBody(const std::vector<TroubleCodeRow>& stored,
                                    const std::vector<TroubleCodeRow>& pending);

// The description page of a looked-up code: its heading and the engine's
// table rows, or the unknown-code row when there are none. The code is
// escaped; the rows are the engine's HTML, whose texts it escapes itself.
wxString BuildDescriptionPage(const wxString& code, const wxString& rowsHtml);
