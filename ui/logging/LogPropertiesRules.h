#pragma once
// The log file properties' contents apart from the dialog: the rows of one
// frame (times, pause state, count and every value) and the vehicle and
// owner pages as HTML. Texts stamped into a log come from whoever made the
// log, so every value is escaped before it enters a page.
#include <cstdint>
#include <functional>
#include <vector>

#include <wx/string.h>

#include "engine/PidValue.h"

class LogFileDocument;
class PidSelection;
struct PidInfoRecord;

struct LogInfoRow {
  wxString label;
  wxString value;
};

// The five frame rows, then one row per value of the frame in stored order.
std::vector<LogInfoRow> GetFrameRows(LogFileDocument& log, uint32_t frame, const PidSelection* selection);
// "english (units) metric (units)", or "english (units)" when both units
// are the same (case ignored); the English value alone without a record; "-"
// for a value the PID answered without.
wxString FormatFrameValue(const PidValue& value, const PidInfoRecord* record);

// The rows of the pages, their values already HTML (escaped; the address's
// line feeds as line breaks).
std::vector<LogInfoRow> GetVehicleInfoRows(LogFileDocument& log);
std::vector<LogInfoRow> GetOwnerInfoRows(LogFileDocument& log);
// The page with the heading text (HTML) over a table of the rows.
wxString BuildInfoPageHtml(const wxString& headingHtml, const std::vector<LogInfoRow>& rows);
wxString BuildVehicleInfoPage(LogFileDocument& log);
wxString BuildOwnerInfoPage(LogFileDocument& log);

// The last frame's number and the spin control's upper bound: count - 1,
// or 0 for a log without frames.
uint32_t GetLastFrameNumber(uint32_t frameCount);

// The log's file as the dialog shows it within width, textWidth measuring a
// text: the whole path when it fits; else its folders cut in the middle
// ("/home/…/logs/drive1.lgf"); and only when the file name alone does not
// fit, the name cut in its middle, its extension kept ("dri…ve1.lgf").
wxString FitPathToWidth(const wxString& path, int width, const std::function<int(const wxString&)>& textWidth);
