/*
 * Turns sensor configuration and test results into translated texts and rows, and assembles those
 * into the HTML of the report. The functions keep no state of their own and read fixed tables
 * indexed by slot or by test number. The location, choice and row builders supply the window's
 * contents, while BuildOxygenSensorReportBody takes finished texts back and adds only markup and
 * escaping. Slot order and row order are the contract between them, so the tables can't be
 * reordered on their own.
 */
#include "ui/diagnostics/OxygenSensorRules.h"

#include <wx/intl.h>

#include "app/status/ReportHeader.h"

namespace {

// Indexed by slot. The same slot can be named differently in the two layouts: slot 2 is "Bank 1
// Sensor 3" here and "Bank 2 Sensor 1" with four banks.
const char* const kTwoBankNames[kOxygenSensorSlotCount] = {
    wxTRANSLATE("Bank 1 Sensor 1"), wxTRANSLATE("Bank 1 Sensor 2"), wxTRANSLATE("Bank 1 Sensor 3"),
    wxTRANSLATE("Bank 1 Sensor 4"), wxTRANSLATE("Bank 2 Sensor 1"), wxTRANSLATE("Bank 2 Sensor 2"),
    wxTRANSLATE("Bank 2 Sensor 3"), wxTRANSLATE("Bank 2 Sensor 4"),
};
const char* const kFourBankNames[kOxygenSensorSlotCount] = {
    wxTRANSLATE("Bank 1 Sensor 1"), wxTRANSLATE("Bank 1 Sensor 2"), wxTRANSLATE("Bank 2 Sensor 1"),
    wxTRANSLATE("Bank 2 Sensor 2"), wxTRANSLATE("Bank 3 Sensor 1"), wxTRANSLATE("Bank 3 Sensor 2"),
    wxTRANSLATE("Bank 4 Sensor 1"), wxTRANSLATE("Bank 4 Sensor 2"),
};

const struct {
  // Compared as a whole number, not bit by bit: 0 or a combination such as 3 matches no entry and
  // reads "Unknown".
  int32_t code;
  const char* text;
} kFuelSystemTexts[] = {
    {1, wxTRANSLATE("Open Loop")},         {2, wxTRANSLATE("Closed Loop")},
    {4, wxTRANSLATE("Open Loop (Drive)")}, {8, wxTRANSLATE("Open Loop (Fault)")},
    {16, wxTRANSLATE("Closed Loop (Fault)")},
};

const struct {
  // Entry n describes test[n] of a sensor's record, so index 0 is $01 and index 9 is $0A. The unit
  // is only a caption; no value is converted to it.
  const char* testId;
  const char* description;
  const char* units;
} kTests[ObdiiOxygenSensorTestResults::kTestCount] = {
    {wxTRANSLATE("$01"), wxTRANSLATE("Rich to lean sensor threshold voltage (constant)"), wxTRANSLATE("V")},
    {wxTRANSLATE("$02"), wxTRANSLATE("Lean to rich sensor threshold voltage (constant)"), wxTRANSLATE("V")},
    {wxTRANSLATE("$03"), wxTRANSLATE("Low sensor voltage for switch time calculation (constant)"), wxTRANSLATE("V")},
    {wxTRANSLATE("$04"), wxTRANSLATE("High sensor voltage for switch time calculation (constant)"), wxTRANSLATE("V")},
    {wxTRANSLATE("$05"), wxTRANSLATE("Rich to lean sensor switch time (calculated)"), wxTRANSLATE("s")},
    {wxTRANSLATE("$06"), wxTRANSLATE("Lean to rich sensor switch time (calculated)"), wxTRANSLATE("s")},
    {wxTRANSLATE("$07"), wxTRANSLATE("Minimum sensor voltage for test cycle (calculated)"), wxTRANSLATE("V")},
    {wxTRANSLATE("$08"), wxTRANSLATE("Maximum sensor voltage for test cycle (calculated)"), wxTRANSLATE("V")},
    {wxTRANSLATE("$09"), wxTRANSLATE("Time between sensor transitions (calculated)"), wxTRANSLATE("s")},
    {wxTRANSLATE("$0A"), wxTRANSLATE("Sensor period (calculated)"), wxTRANSLATE("s")},
};

const char* const kTableStart = "  <table border=1 cellspacing=0 cellpadding=0 width=\"99%\">";

// One cell of a grid row: the text escaped between the fixed pieces.
void AppendCell(wxString& html, const char* open, const wxString& text, const char* close) {
  // Only the text is escaped. Markup has to come in through open and close, since tags inside the
  // text would be printed as characters.
  html += open;
  html += EscapeHtml(text);
  html += close;
}

}  // namespace

wxString GetOxygenSensorLocationName(uint32_t slot, bool fourBankLayout) {
  const char* const* names = fourBankLayout ? kFourBankNames : kTwoBankNames;
  // The remainder keeps the index inside the table for any slot: 9 gives the name of slot 1.
  return wxGetTranslation(names[slot % kOxygenSensorSlotCount]);
}

wxString GetFuelSystemStatusText(int32_t code) {
  for (const auto& entry : kFuelSystemTexts)
    if (entry.code == code) return wxGetTranslation(entry.text);
  return _("Unknown");
}

// FromCDouble ignores the locale, so 0.4567 gives "0.457" and 0.45 gives "0.450" even where a
// comma is the decimal sign.
wxString FormatOxygenSensorValue(double value) { return wxString::FromCDouble(value, 3); }

std::vector<OxygenSensorChoiceEntry> BuildOxygenSensorChoiceEntries(const ObdiiOxygenSensorConfiguration& info,
                                                                    const OxygenSensorResultSet& results) {
  std::vector<OxygenSensorChoiceEntry> entries;
  for (uint32_t slot = 0; slot < kOxygenSensorSlotCount; ++slot) {
    // Both conditions count: a fitted sensor without results would offer an empty table. As slots
    // can be skipped, an entry's position isn't its slot; with only 0 and 4 usable, slot 4 is the
    // second entry, which is why the slot is stored with the name.
    if (info.sensorPresent[slot] && results[slot].anyResult)
      entries.push_back({slot, GetOxygenSensorLocationName(slot, info.fourBankLayout != 0)});
  }
  return entries;
}

std::vector<OxygenSensorLocation> BuildOxygenSensorLocations(const ObdiiOxygenSensorConfiguration& info) {
  std::vector<OxygenSensorLocation> locations;
  for (uint32_t slot = 0; slot < kOxygenSensorSlotCount; ++slot) {
    const bool present = info.sensorPresent[slot] != 0;
    // Absent sensors get an entry too, so the vector can be indexed by slot.
    locations.push_back(
        {GetOxygenSensorLocationName(slot, info.fourBankLayout != 0), present, present ? _("Present") : _("Not Present")});
  }
  return locations;
}

std::vector<OxygenSensorTestRow> BuildOxygenSensorTestRows(const ObdiiOxygenSensorTestResults* chosen) {
  std::vector<OxygenSensorTestRow> rows;
  for (uint32_t n = 0; n < ObdiiOxygenSensorTestResults::kTestCount; ++n) {
    // Each row starts out with dashes, so the result has the same number of rows whether or not
    // there is a record, and row n can be written straight over line n of a list.
    OxygenSensorTestRow row{wxGetTranslation(kTests[n].testId), wxGetTranslation(kTests[n].description),
                            _("-"), _("-"), _("-"), wxGetTranslation(kTests[n].units)};
    // The null test has to come first. Validity is judged per test, so one sensor can show numbers
    // in some rows and dashes in others.
    if (chosen && chosen->test[n].present) {
      row.value = FormatOxygenSensorValue(chosen->test[n].value);
      row.minimum = FormatOxygenSensorValue(chosen->test[n].minimum);
      row.maximum = FormatOxygenSensorValue(chosen->test[n].maximum);
    }
    rows.push_back(row);
  }
  return rows;
}

wxString BuildOxygenSensorReportBody(const std::array<wxString, 16>& locationTexts, const wxString& fuelSystem1,
                                     const wxString& fuelSystem2, const std::vector<OxygenSensorReportTable>& sensors) {
  // The translated pieces contain markup and leading spaces, and the whole literal is the key for
  // the catalogue; changing even a space here loses the translation.
  wxString html = _("  <h3><u>Oxygen&nbsp;Sensors</u></h3><br>");
  html += "  <br>";
  html += "  <font face=Verdana size=-1>";

  html += kTableStart;
  html += "   <tr>";
  html += _("    <th colspan=4><b>Oxygen Sensor Locations</b></th>");
  html += "   </tr>";
  for (size_t row = 0; row < 4; ++row) {
    html += "   <tr>";
    // The sixteen texts are read row by row as label, status, label, status: row 1 takes indices 4
    // to 7. The four cells match the heading's colspan.
    for (size_t cell = 0; cell < 4; ++cell) AppendCell(html, "    <td>", locationTexts[row * 4 + cell], "    </td>");
    html += "   </tr>";
  }
  html += "  </table>";
  html += "  <br>";
  html += "  <br>";

  html += kTableStart;
  html += "   <tr>";
  html += _("    <th><b>Fuel System 1 Status</b></th>");
  html += _("    <th><b>Fuel System 2 Status</b></th>");
  html += "   </tr>";
  html += "   <tr>";
  // The status texts arrive translated and are escaped like the other cells; the centring tags are
  // in the fixed pieces for that reason.
  AppendCell(html, "    <td><center>", fuelSystem1, "    </center></td>");
  AppendCell(html, "    <td><center>", fuelSystem2, "    </center></td>");
  html += "   </tr>";
  html += "  </table>";
  html += "  <br>";
  html += "  <br>";

  // With no sensors this adds nothing, and the report ends after the fuel system table.
  for (const OxygenSensorReportTable& sensor : sensors) {
    html += kTableStart;
    html += "   <tr>";
    AppendCell(html, "    <th colspan=6><b>", sensor.sensorName, "</b></th>");
    html += "   </tr>";
    html += "   <tr>";
    html += _("    <th><b>Test ID</b></th>");
    html += _("    <th><b>Description</b></th>");
    html += _("    <th><b>Value</b></th>");
    html += _("    <th><b>Minimum</b></th>");
    html += _("    <th><b>Maximum</b></th>");
    html += _("    <th><b>Units</b></th>");
    html += "   </tr>";
    for (const OxygenSensorTestRow& row : sensor.rows) {
      html += "   <tr>";
      // The order of the pointers has to follow the six headings above. The &nbsp; belongs to the
      // opening piece because escaping would turn it into visible text.
      for (const wxString* cell : {&row.testId, &row.description, &row.value, &row.minimum, &row.maximum, &row.units})
        AppendCell(html, "    <td valign=middle align=left>&nbsp;", *cell, "    </td>");
      html += "   </tr>";
    }
    html += "  </table>";
    html += "  <br>";
    html += "  <br>";
  }
  // Closes the font element opened before the first table, so that it spans all the tables.
  html += "  </font>";
  return html;
}
