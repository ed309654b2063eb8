/*
 * Turns raw readings into what the trouble codes tab, its extra information dialog and the report
 * show, without touching a window. The functions keep no state: rows built from a read go to the
 * tab's lists, and the rows read back from those lists come in again for the report. Table cells
 * are escaped on the way into HTML, while headings and table rows that are already HTML go in as
 * they are.
 */
#include "ui/diagnostics/TroubleCodeRules.h"

#include <wx/intl.h>

#include "app/status/ReportHeader.h"

namespace {

wxString FromY(const YString& text) { return wxString::FromUTF8(text.c_str()); }

// One table of the report: its heading, the header row and the rows.
void AppendReportTable(wxString& html, const wxString& heading, const std::vector<TroubleCodeRow>& rows) {
  html += "  <br>";
  html += heading;
  html += "  <font face=Verdana size=-1>";
  html += "  <table border=1 cellspacing=0 cellpadding=0 width=\"99%\">";
  html += "   <tr>";
  // The translated texts include the tags, so a translation has to repeat them or the table loses
  // its header cells.
  html += _("    <th><b>DTC</b></th>");
  html += _("    <th><b>Description</b></th>");
  html += _("    <th><b>ECU</b></th>");
  html += "   </tr>";
  for (const TroubleCodeRow& row : rows) {
    html += "   <tr>";
    for (const wxString* cell : {&row.code, &row.description, &row.ecu}) {
      // The leading non-breaking space gives a cell content even when its text is empty, as the
      // code and ECU of a placeholder row are.
      html += "    <td valign=middle align=left>&nbsp;";
      html += EscapeHtml(*cell);
      html += "    </td>";
    }
    html += "   </tr>";
  }
  html += "  </table>";
  html += "  </font>";
  html += "  <br>";
}

}  // namespace

// For example 5 gives $05 and 0x7E8 gives $7E8; the width pads but does not cut.
wxString FormatEcuAddress(uint32_t address) { return wxString::Format("$%02X", address); }

std::vector<TroubleCodeRow> BuildTroubleCodeRows(const TroubleCodeArray& codes, uint32_t readStatus, bool pending) {
  std::vector<TroubleCodeRow> rows;
  for (uint32_t i = 0; i < codes.GetCount(); ++i) {
    const TroubleCodeItem& item = codes.GetAt(i);
    TroubleCodeRow row;
    row.code = FromY(item.code);
    row.description = item.description.IsEmpty() ? _("Unknown Diagnostic Trouble Code") : FromY(item.description);
    row.ecu = FormatEcuAddress(item.ecuAddress);
    rows.push_back(row);
  }
  // The test is on the rows, not the status, so codes that came with a failed status are still
  // listed. The placeholder sets the description alone; code and ECU stay empty.
  if (rows.empty()) {
    TroubleCodeRow placeholder;
    if (readStatus != 0)
      placeholder.description = _("Unable to read trouble codes (see the console).");
    else
      placeholder.description = pending ? _("No Pending Codes Detected") : _("No Trouble Codes Detected");
    rows.push_back(placeholder);
  }
  return rows;
}

// A lamp that was read as on wins over a read with no codes. A lamp read as off isn't enough for
// OK: without a successful stored read the result is LAMP_UNKNOWN.
int DecideLampState(const LampInputs& inputs) {
  if ((inputs.milRead && inputs.milOn) || (inputs.storedCodesRead && inputs.storedCodeCount > 0)) return LAMP_CHECK;
  if (inputs.storedCodesRead) return LAMP_OK;
  return LAMP_UNKNOWN;
}

LampStyle GetLampStyle(int state) {
  switch (state) {
    case LAMP_CHECK:
      return {255, 102, 0, _("CHECK")};
    case LAMP_OK:
      return {0, 204, 0, _("OK")};
    default:
      return {96, 96, 96, wxString()};
  }
}

wxRect GetPictureRect(const wxSize& client) {
  if (client.x < 2 || client.y < 2) return wxRect();
  const int marginX = client.x * 10 / 100;
  const int marginY = client.y * 10 / 100;
  // For 54 × 36 the margins are 5 and 3, which gives a rectangle at (2, 1) of 49 × 33; the odd
  // pixel goes to the right and bottom.
  return wxRect(marginX / 2, marginY / 2, client.x - marginX, client.y - marginY);
}

YArrayString BuildManufacturerList(const wxString& selected) {
  YArrayString list;
  list.Add(selected.utf8_str().data());
  if (!selected.IsSameAs("Generic", false)) list.Add("Generic");
  return list;
}

std::vector<ExtraInfoRow> BuildExtraInfoRows(const ObdDtcExtraInfoEvent& info, bool connected) {
  const wxString unread = _("N/A");
  // Distances are in km and times in minutes as the vehicle reports them.
  const auto reading = [&](bool read, int32_t value, const wxString& format) {
    // The cast matches the %u of the formats, as wxString::Format checks argument types; 12 with
    // the km format gives 12 km.
    return connected && read ? wxString::Format(format, unsigned(value)) : unread;
  };
  const wxString km = _("%u km");
  const wxString minutes = _("%u min");
  wxString mil = unread;
  if (connected && info.GetMilOnRead()) mil = info.GetMilOn() ? _("On") : _("Off");
  const bool codeShown = connected && info.GetFreezeFrameCodeRead() && !info.GetFreezeFrameCode().IsEmpty();
  return {
      {_("Malfunction Indicator Lamp (MIL) Status:"), mil},
      {_("DTC that caused freeze frame data storage:"), codeShown ? FromY(info.GetFreezeFrameCode()) : unread},
      {_("Distance travelled while MIL is activated:"),
       reading(info.GetDistanceWithMilOnRead(), info.GetDistanceWithMilOn(), km)},
      {_("Number of warm-ups since DTCs cleared:"),
       reading(info.GetWarmUpsSinceClearRead(), info.GetWarmUpsSinceClear(), "%u")},
      {_("Distance travelled since DTCs cleared:"),
       reading(info.GetDistanceSinceClearRead(), info.GetDistanceSinceClear(), km)},
      {_("Minutes run by the engine while MIL is activated:"),
       reading(info.GetTimeWithMilOnRead(), info.GetTimeWithMilOn(), minutes)},
      {_("Time since DTCs cleared:"), reading(info.GetTimeSinceClearRead(), info.GetTimeSinceClear(), minutes)},
  };
}

wxString BuildTroubleCodeReportBody(const std::vector<TroubleCodeRow>& stored,
                                    const std::vector<TroubleCodeRow>& pending) {
  wxString html;
  AppendReportTable(html, _("  <h3><u>Trouble&nbsp;Codes</u></h3><br>"), stored);
  AppendReportTable(html, _("  <h3><u>Pending&nbsp;Codes</u></h3><br>"), pending);
  return html;
}

wxString BuildDescriptionPage(const wxString& code, const wxString& rowsHtml) {
  wxString html = "<font face=Verdana><br><font size=+3><center><b>";
  // Escaping comes after the code is put in, so it covers the code and the translated text alike.
  html += EscapeHtml(wxString::Format(_("%s Description"), code));
  html += "</b></center></font><br><br><br><table border=2 cellspacing=1 cellpadding=4 width=\"100%\">";
  if (rowsHtml.IsEmpty())
    html += "<td>" + _("Unknown Diagnostic Trouble Code") + "</td>";
  else
    html += rowsHtml;
  html += "</table></font>";
  return html;
}
