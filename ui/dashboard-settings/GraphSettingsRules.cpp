#include "ui/dashboard-settings/GraphSettingsRules.h"

#include <wx/translation.h>

#include "ui/dashboard-settings/SettingsRules.h"

const std::vector<PenStyleRow>& PenStyleRows() {
  static const std::vector<PenStyleRow> rows = {
      {wxTRANSLATE("Solid"), 100},
      {wxTRANSLATE("Dotted"), 101},
      {wxTRANSLATE("Long Dash"), 102},
      {wxTRANSLATE("Short Dash"), 103},
      {wxTRANSLATE("Dot Dash"), 104},
      {wxTRANSLATE("Backward Diagonal Hatch"), 111},
      {wxTRANSLATE("Cross Diagonal Hatch"), 112},
      {wxTRANSLATE("Forward Diagonal Hatch"), 113},
      {wxTRANSLATE("Cross Hatch"), 114},
      {wxTRANSLATE("Horizontal Hatch"), 115},
      {wxTRANSLATE("Vertical Hatch"), 116},
  };
  return rows;
}

const char* PenStyleText(int32_t value) {
  for (const PenStyleRow& row : PenStyleRows())
    if (row.value == value) return row.text;
  return PenStyleRows().front().text;
}

std::vector<const char*> PenStyleEntries() {
  std::vector<const char*> entries;
  for (const PenStyleRow& row : PenStyleRows()) entries.push_back(row.text);
  return entries;
}

const std::vector<const char*>& MarkerTypeEntries() {
  static const std::vector<const char*> entries = {wxTRANSLATE("Square"),          wxTRANSLATE("Diamond"),
                                                   wxTRANSLATE("Triangle"),        wxTRANSLATE("Circle"),
                                                   wxTRANSLATE("Horizontal Line"), wxTRANSLATE("Vertical Line")};
  return entries;
}

int MarkerTypeShown(int32_t type) {
  return type >= 0 && size_t(type) < MarkerTypeEntries().size() ? int(type) : kChoiceNone;
}
