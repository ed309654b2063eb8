#pragma once
// A settings page as a table of rows over one settings record: each row's
// label, the kind of control, its range or entries, and how it shows and
// stores its field. The dialogs build their grids from such tables
// (SettingsRowBuilder.h) and the binders apply them; tests apply them
// without a window.
#include <cstddef>
#include <string>
#include <vector>

#include "dashboard-model/DashboardRecords.h"

enum class SettingsRowKind {
  Number,  // text field holding a decimal value
  Spin,    // spin control holding a whole number
  Choice,  // read-only list; the entry's index (or its text) is the value
  Colour,  // swatch with a "Pick Color" button
  Check,   // check box; the label is its text
  Text,    // text field holding a text (a format)
};

template <typename Info>
struct SettingsRow {
  SettingsRowKind kind = SettingsRowKind::Number;
  const char* label = "";  // untranslated
  // Number.
  double& (*number)(Info&) = nullptr;
  // Number and Check: run after the row stored a new value, also when a
  // refill rewrote a number.
  void (*changed)(Info&) = nullptr;
  // Spin: the range the control is created with.
  int minimum = 0;
  int maximum = 0;
  int (*spinShown)(const Info&) = nullptr;
  void (*spinStore)(Info&, int) = nullptr;
  // Choice: untranslated entries.
  std::vector<const char*> entries;
  int (*choiceShown)(const Info&) = nullptr;  // an index, kChoiceNone or kChoiceKeep
  void (*choiceStore)(Info&, int) = nullptr;
  // Colour; a typable swatch takes typing that nothing reads.
  DashboardColour& (*colour)(Info&) = nullptr;
  bool typable = false;
  // Check.
  bool& (*flag)(Info&) = nullptr;
  // Text.
  std::string& (*text)(Info&) = nullptr;
};

// One group of rows: a grid of labels and controls; a group with two grids
// side by side has its second grid begin at row `split`. pairs: label and
// control pairs on one line of a grid.
template <typename Info>
struct SettingsPage {
  const char* title;  // the page's tab
  const char* group;  // its static box; null for none
  std::vector<SettingsRow<Info>> rows;
  size_t split;  // rows.size() for a single grid
  int pairs = 1;
};

template <typename Info>
SettingsRow<Info> NumberRow(const char* label, double& (*field)(Info&), void (*changed)(Info&) = nullptr) {
  SettingsRow<Info> row;
  row.label = label;
  row.number = field;
  row.changed = changed;
  return row;
}

template <typename Info>
SettingsRow<Info> SpinRow(const char* label, int minimum, int maximum, int (*shown)(const Info&),
                          void (*store)(Info&, int)) {
  SettingsRow<Info> row;
  row.kind = SettingsRowKind::Spin;
  row.label = label;
  row.minimum = minimum;
  row.maximum = maximum;
  row.spinShown = shown;
  row.spinStore = store;
  return row;
}

template <typename Info>
SettingsRow<Info> ChoiceRow(const char* label, std::vector<const char*> entries, int (*shown)(const Info&),
                            void (*store)(Info&, int)) {
  SettingsRow<Info> row;
  row.kind = SettingsRowKind::Choice;
  row.label = label;
  row.entries = std::move(entries);
  row.choiceShown = shown;
  row.choiceStore = store;
  return row;
}

template <typename Info>
SettingsRow<Info> ColourRow(const char* label, DashboardColour& (*field)(Info&), bool typable = false) {
  SettingsRow<Info> row;
  row.kind = SettingsRowKind::Colour;
  row.label = label;
  row.colour = field;
  row.typable = typable;
  return row;
}

template <typename Info>
SettingsRow<Info> CheckRow(const char* label, bool& (*field)(Info&), void (*changed)(Info&) = nullptr) {
  SettingsRow<Info> row;
  row.kind = SettingsRowKind::Check;
  row.label = label;
  row.flag = field;
  row.changed = changed;
  return row;
}

template <typename Info>
SettingsRow<Info> TextRow(const char* label, std::string& (*field)(Info&)) {
  SettingsRow<Info> row;
  row.kind = SettingsRowKind::Text;
  row.label = label;
  row.text = field;
  return row;
}

// A choice whose index is the field's value; a value past the entries
// selects none.
inline int IndexShown(int64_t value, size_t count) {
  return value >= 0 && size_t(value) < count ? int(value) : -1;
}
