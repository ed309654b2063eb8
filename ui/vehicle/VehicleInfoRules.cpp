/*
 * Turns weights and stored texts into the values and strings that the tabs and reports show. The
 * two conversions share RoundWeight, which applies the limits before it rounds; the two text
 * builders stand alone, and no function keeps state between calls.
 */
#include "ui/vehicle/VehicleInfoRules.h"

#include <cmath>

#include <wx/intl.h>

#include "app/status/ReportHeader.h"

namespace {

constexpr double kKilogramsPerPound = 0.4535923703803783;
constexpr double kPoundsPerKilogram = 2.20462262;

// The value rounded, checked before the cast: a double beyond the int's
// range has no defined conversion.
int RoundWeight(double value) {
  // NaN needs its own test because it fails both comparisons and would reach lround. For example,
  // 2000000000 kg comes to about 4409245240 lb and gives 2147483647.
  if (std::isnan(value) || value >= static_cast<double>(kMaxWeight)) return kMaxWeight;
  if (value <= 0) return 0;
  return static_cast<int>(std::lround(value));
}

}  // namespace

int PoundsToKilograms(double pounds) { return RoundWeight(pounds * kKilogramsPerPound); }

int KilogramsToPounds(double kilograms) { return RoundWeight(kilograms * kPoundsPerKilogram); }

wxString BuildVehicleStatusText(const wxString& owner, const wxString& year, const wxString& make,
                                const wxString& model, const wxString& type) {
  if (owner.empty() && year.empty() && make.empty() && model.empty() && type.empty()) return wxString();
  return wxString::Format("%s - %s %s %s %s", owner, year, make, model, type);
}

wxString BuildInfoReportBody(const wxString& heading, const std::vector<InfoReportRow>& rows) {
  wxString html = heading;
  html += "  <br>";
  html += "  <font face=Verdana>";
  html += "  <table border=1 cellspacing=0 cellpadding=0 width=\"99%\">";
  for (const InfoReportRow& row : rows) {
    wxString value = EscapeHtml(row.value);
    // Replacing the line breaks first would let EscapeHtml turn the added tags into visible text.
    if (row.multiLine) value.Replace("\n", "<br>&nbsp;");
    html += "   <tr>";
    html += row.labelCell;
    html += "    <td width=\"70%\" valign=middle align=left>&nbsp;";
    html += value;
    html += "    </td>";
    html += "   </tr>";
  }
  html += "  </table>";
  html += "  </font>";
  html += "  <br>";
  return html;
}
