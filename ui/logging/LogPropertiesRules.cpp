/*
 * Prepares what the log properties dialog shows of a LogFileDocument. Frame rows pair each value's
 * id with its number in English and metric units, described by the user's PID selection or else by
 * the log itself. The vehicle and owner rows are made into HTML first and then set into a shared
 * page table. Apart from these, a path is shortened to a given width by searching for the longest
 * cut that fits, with the caller's function measuring the text.
 */
#include "ui/logging/LogPropertiesRules.h"

#include <cstring>

#include <wx/intl.h>

#include "app/config/PidSelection.h"
#include "app/events/PidInfoRecord.h"
#include "app/logging/LogFileDocument.h"
#include "app/status/ReportHeader.h"
#include "app/worker/LogDocumentInputs.h"
#include "app/worker/PidValueText.h"

namespace {

wxString Escaped(const wxString& text) { return EscapeHtml(text); }

// The record the selection has for the PID, else one made from the log's
// own description; false when neither describes it.
bool FindRecord(LogFileDocument& log, const PidSelection* selection, const wxString& uniqueId,
                PidInfoRecord& record) {
  // Cleared first so that fields nobody fills read as zero or empty text. After a false return the
  // record describes nothing, and GetFrameRows passes null in its place.
  std::memset(&record, 0, sizeof record);
  if (selection && selection->FindPidInfo(uniqueId.utf8_str().data(), record)) return true;
  LogPidInfo info;
  if (!log.GetPidInfo(uniqueId, info)) return false;
  DescribeFromLog(info, record);
  return true;
}

// The text with its middle left out and an ellipsis in its place, keeping
// `keep` of its characters (the first half of them before the ellipsis).
wxString CutMiddle(const wxString& text, size_t keep) {
  // An odd keep gives the extra character to the front: keeping 5 of "abcdefgh" has a tail of 2
  // and gives "abc…gh". keep must not exceed the text's length, or the two parts would overlap.
  const size_t tail = keep / 2;
  return text.Left(keep - tail) + wxString::FromUTF8("\xE2\x80\xA6") + text.Right(tail);
}

// The cut of text (with its fixed end after it) that keeps the most of it
// and still fits; the one keeping nothing when none fits.
wxString WidestFittingCut(const wxString& text, const wxString& after, int width,
                          const std::function<int(const wxString&)>& textWidth) {
  // More kept is never narrower: the most that fits is found by halving.
  size_t fits = 0, tooMany = text.length();
  // fits is the largest count found to fit, or 0 unmeasured, and tooMany one taken as too wide, at
  // first the whole text. With 10 characters of which 6 fit, it tries 5, 7 and 6 and stops at 6.
  // An empty text skips the loop.
  while (tooMany - fits > 1) {
    const size_t keep = fits + (tooMany - fits) / 2;
    if (textWidth(CutMiddle(text, keep) + after) <= width)
      fits = keep;
    else
      tooMany = keep;
  }
  return CutMiddle(text, fits) + after;
}

}  // namespace

wxString FitPathToWidth(const wxString& path, int width, const std::function<int(const wxString&)>& textWidth) {
  if (textWidth(path) <= width) return path;
  const size_t slash = path.find_last_of('/');
  const wxString name = slash == wxString::npos ? path : path.Mid(slash + 1);
  // "…/name" is the shortest form that still shows a folder. If even that is too wide, the folders
  // are dropped and the name itself is cut.
  if (slash != wxString::npos && textWidth(CutMiddle(wxString(), 0) + "/" + name) <= width)
    return WidestFittingCut(path.Left(slash), "/" + name, width, textWidth);
  const size_t dot = name.find_last_of('.');
  // A dot at the very start belongs to the name; otherwise ".lgf" would be all extension, with
  // nothing left to cut.
  const wxString extension = dot == wxString::npos || dot == 0 ? wxString() : name.Mid(dot);
  return WidestFittingCut(name.Left(name.length() - extension.length()), extension, width, textWidth);
}

wxString FormatFrameValue(const PidValue& value, const PidInfoRecord* record) {
  if (value.valueType == PID_VALUE_TYPE_NONE) return kNoValueText;
  const wxString english = FormatPidNumber(value, true, record);
  if (!record) return english;
  const wxString englishUnits = wxString::FromUTF8(record->englishUnits);
  const wxString metricUnits = wxString::FromUTF8(record->metricUnits);
  // Units such as "rpm" and "RPM" count as the same, and the number is then shown once.
  if (englishUnits.CmpNoCase(metricUnits) == 0) return wxString::Format("%s (%s)", english, englishUnits);
  return wxString::Format("%s (%s) %s (%s)", english, englishUnits, FormatPidNumber(value, false, record),
                          metricUnits);
}

// The values of these rows are plain text, while BuildInfoPageHtml expects values that are already
// HTML.
std::vector<LogInfoRow> GetFrameRows(LogFileDocument& log, uint32_t frame, const PidSelection* selection) {
  const uint32_t count = log.GetFrameValueCount(frame);
  std::vector<LogInfoRow> rows = {
      {_("Frame Time"), log.FormatFrameElapsedTime(frame)},
      {_("Frame Time (Absolute)"), log.FormatFrameTime(frame)},
      {_("Frame Time (Delta)"), log.FormatFrameDeltaTime(frame)},
      {_("Pause Frame"), log.IsPauseFrame(frame) ? _("Yes") : _("No")},
      {_("Parameter Count"), wxString::Format("%u", unsigned(count))},
  };
  for (uint32_t i = 0; i < count; ++i) {
    PidValue value;
    // A value that cannot be fetched gets no row but stays in Parameter Count, so that number can
    // be higher than the rows that follow.
    if (!log.GetFrameValueAt(frame, i, value)) continue;
    const wxString id = wxString::FromUTF8(value.uniqueId.c_str());
    PidInfoRecord record;
    const bool described = FindRecord(log, selection, id, record);
    rows.push_back({id, FormatFrameValue(value, described ? &record : nullptr)});
  }
  return rows;
}

std::vector<LogInfoRow> GetVehicleInfoRows(LogFileDocument& log) {
  return {
      {_("VIN"), Escaped(log.GetVin())},
      {_("Registration"), Escaped(log.GetRegistration())},
      {_("Year"), Escaped(log.GetVehicleYear())},
      {_("Make"), Escaped(log.GetVehicleMake())},
      {_("Model"), Escaped(log.GetVehicleModel())},
      {_("Engine"), Escaped(log.GetEngine())},
      {_("Transmission"), Escaped(log.GetTransmission())},
      {_("Weight"), wxString::Format(_("Pounds: %u Kilograms: %u"), unsigned(log.GetWeightPounds()),
                                     unsigned(log.GetWeightKilograms()))},
  };
}

std::vector<LogInfoRow> GetOwnerInfoRows(LogFileDocument& log) {
  wxString address = Escaped(log.GetOwnerAddress());
  // Must come after the escaping, which would otherwise turn the inserted tags into visible text.
  // "A\nB" becomes "A<br>&nbsp;B".
  address.Replace("\n", "<br>&nbsp;");
  return {
      {_("Name"), Escaped(log.GetOwnerName())},
      {_("Address"), address},
      {_("Phone"), Escaped(log.GetOwnerPhone())},
      {_("Fax"), Escaped(log.GetOwnerFax())},
      {_("Email"), Escaped(log.GetOwnerEmail())},
  };
}

// Only the labels are escaped here. The heading and the values go in as they are, so callers must
// escape any text from the log beforehand.
wxString BuildInfoPageHtml(const wxString& headingHtml, const std::vector<LogInfoRow>& rows) {
  wxString html = "<html> <head> <title></title> </head> <body>";
  html += headingHtml;
  html += "  <br>  <font face=Verdana>";
  html += "  <table border=1 cellspacing=0 cellpadding=0 width=\"99%\">";
  for (const LogInfoRow& row : rows) {
    html += "   <tr>";
    html += "    <td width=\"30%\" valign=middle align=right><b>" + Escaped(row.label) + "</b></td>";
    html += "    <td width=\"70%\" valign=middle align=left>&nbsp;";
    html += row.value;
    html += "    </td>   </tr>";
  }
  html += "  </table>  </font>  <br> </body></html>";
  return html;
}

wxString BuildVehicleInfoPage(LogFileDocument& log) {
  // The heading is translated together with its tags, so a translation has to carry the markup as
  // well.
  return BuildInfoPageHtml(_("  <h3><u>Vehicle&nbsp;Info</u></h3><br>"), GetVehicleInfoRows(log));
}

wxString BuildOwnerInfoPage(LogFileDocument& log) {
  return BuildInfoPageHtml(_("  <h3><u>Owner&nbsp;Info</u></h3><br>"), GetOwnerInfoRows(log));
}

// Without the check, 0 - 1 would wrap around to 4294967295.
uint32_t GetLastFrameNumber(uint32_t frameCount) { return frameCount > 0 ? frameCount - 1 : 0; }
