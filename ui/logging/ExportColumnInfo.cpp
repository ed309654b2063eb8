/*
 * Works out which columns a log export can offer and what each header row says for them.
 * BuildExportParameterList makes the list: the frame columns first, then the columns of each PID,
 * with the visible label and the column's description added together. ExportHeaderText later
 * derives a header cell from that description alone. The label tables are held untranslated and
 * are translated at the moment of use.
 */
#include "ui/logging/ExportColumnInfo.h"

#include <wx/intl.h>

namespace {

// Indexed by ExportHeaderKind, so the order must follow that enum.
const char* const kHeaderLabels[kExportHeaderKindCount] = {
    wxTRANSLATE("PID"), wxTRANSLATE("Name"), wxTRANSLATE("Title"), wxTRANSLATE("Units"),
    wxTRANSLATE("Title and Units"),
};

// The index is the frame column's kind number.
const char* const kFrameColumnLabels[kExportFrameColumnCount] = {
    wxTRANSLATE("Frame Number"),
    wxTRANSLATE("Frame Time (h:m:s.ms)"),
    wxTRANSLATE("Frame Time (ms)"),
    wxTRANSLATE("Frame Time (delta)"),
};

wxString Label(const wxString& uniqueId, const wxString& units) {
  return units.empty() ? uniqueId : uniqueId + "." + units;
}

ExportColumnInfo PidColumn(const wxString& uniqueId, const wxString& units, bool timeStamp, bool english,
                           bool described, const PidInfoRecord& info) {
  ExportColumnInfo column;
  column.timeStamp = timeStamp;
  column.english = english;
  column.uniqueId = uniqueId;
  column.units = units;
  column.described = described;
  column.info = info;
  return column;
}

}  // namespace

const char* ExportHeaderLabel(ExportHeaderKind kind) { return kHeaderLabels[static_cast<int>(kind)]; }

const char* ExportFrameColumnLabel(int32_t kind) {
  return kind >= 0 && kind < kExportFrameColumnCount ? kFrameColumnLabels[kind] : "";
}

bool FindExportHeaderKind(const wxString& label, ExportHeaderKind& kind) {
  for (int i = 0; i < kExportHeaderKindCount; ++i) {
    // Compares with the translation in the current language, so a label obtained under another
    // language may not be found. kind is left untouched when nothing matches.
    if (label == wxGetTranslation(kHeaderLabels[i])) {
      kind = static_cast<ExportHeaderKind>(i);
      return true;
    }
  }
  return false;
}

ExportParameterList BuildExportParameterList(const std::vector<wxString>& uniqueIds, const ExportPidLookup& lookup) {
  ExportParameterList list;
  for (int32_t kind = 0; kind < kExportFrameColumnCount; ++kind) {
    list.items.push_back(wxGetTranslation(kFrameColumnLabels[kind]));
    ExportColumnInfo column;
    column.special = true;
    column.specialKind = kind;
    list.columns.push_back(column);
  }
  // Adds to both vectors at once, which keeps item i and column i in step.
  const auto add = [&list](const ExportColumnInfo& column) {
    list.items.push_back(Label(column.uniqueId, column.units));
    list.columns.push_back(column);
  };
  for (const wxString& uniqueId : uniqueIds) {
    PidInfoRecord info = {};
    const bool described = lookup && lookup(uniqueId, info);
    // A lookup that fails may have written part of the record; clearing it makes both unit texts
    // empty.
    if (!described) info = {};
    add(PidColumn(uniqueId, _("(timestamp)"), true, false, described, info));
    const wxString english = wxString::FromUTF8(info.englishUnits);
    const wxString metric = wxString::FromUTF8(info.metricUnits);
    add(PidColumn(uniqueId, english, false, true, described, info));
    // "mph" and "km/h" give two columns, "rpm" in both systems gives one. Without a description
    // both labels are the bare id, so the metric column drops out.
    if (Label(uniqueId, metric).CmpNoCase(Label(uniqueId, english)) != 0)
      add(PidColumn(uniqueId, metric, false, false, described, info));
  }
  return list;
}

wxString ExportHeaderText(const ExportColumnInfo& column, ExportHeaderKind kind) {
  if (column.special) return wxGetTranslation(ExportFrameColumnLabel(column.specialKind));
  // Searches from the end: "A.B.Speed" has the title "Speed", and an id without a dot is its own
  // title.
  const int dot = column.uniqueId.Find('.', true);
  const wxString title = dot == wxNOT_FOUND ? column.uniqueId : column.uniqueId.Mid(dot + 1);
  switch (kind) {
    case ExportHeaderKind::Pid:
      return column.uniqueId;
    case ExportHeaderKind::Name:
      return wxString::FromUTF8(column.info.name);
    case ExportHeaderKind::Title:
      return title;
    case ExportHeaderKind::Units:
      return column.units;
    case ExportHeaderKind::TitleAndUnits:
      return wxString::Format("%s %s", title, column.units);
  }
  return wxString();
}
