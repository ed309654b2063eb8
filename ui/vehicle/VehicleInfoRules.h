#pragma once
// What the vehicle info and owner info tabs compute apart from their windows:
// the weight conversions between the two spin controls, the vehicle's
// description in the main window's status bar, and the table of the printed
// reports. Texts come translated.
#include <cstdint>
#include <vector>

#include <wx/string.h>

// The largest value a weight spin control holds.
constexpr int kMaxWeight = 2147483647;

// Each rounds to the nearest whole number, so that a weight converted there
// and back comes out as it went in; a result beyond kMaxWeight (or a value
// that is not a number) gives kMaxWeight. Negative inputs count as 0.
int PoundsToKilograms(double pounds);
int KilogramsToPounds(double kilograms);

// "owner - year make model type" when the owner's name or any of the four
// vehicle texts is there (an empty part still adds its blank); otherwise
// the empty text.
wxString BuildVehicleStatusText(const wxString& owner, const wxString& year, const wxString& make,
                                const wxString& model, const wxString& type);

// One row of a report's table: the label cell (translated as a whole, the
// bold label in it) and the stored value. A multi-line value keeps its line
// breaks in the cell.
struct InfoReportRow {
  wxString labelCell;
  wxString value;
  bool multiLine = false;
};

// The report's body: the heading, then the table of the rows. Every value
// is escaped before its line breaks become "<br>&nbsp;".
wxString BuildInfoReportBody(const wxString& heading, const std::vector<InfoReportRow>& rows);
