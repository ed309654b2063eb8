/*
 * Walks a page's rows once and, for each, creates the label, the control and the binding between
 * control and record. The closures given to the binders call field() at each access, so they
 * follow whichever record it returns at that moment. They also hold references to the rows, so the
 * SettingsPage must outlive the binders' use of them. The new windows belong to their wx parent;
 * RowControls only remembers them, and the returned sizer is for the caller to place in a layout.
 */
#pragma once
// Builds a group of settings rows (SettingsRows.h) into a page: a static
// box (or none), grids of right-aligned labels beside stretching controls,
// each control bound to its field through the page's binders. Controls are
// kept by prefix + label, a colour row's swatch and its "Pick Color" button
// apart.
#include <functional>
#include <map>
#include <string>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/dashboard-settings/SettingsBinders.h"
#include "ui/dashboard-settings/SettingsRows.h"

// Keys are the prefix followed by the untranslated label, so lookups do not depend on the
// language. The pointers are not owned and are valid only while the windows exist.
struct RowControls {
  std::map<std::string, wxWindow*> controls;
  std::map<std::string, wxButton*> pickButtons;

  // Gives null for an unknown key; for a colour row it gives the swatch, and FindPick gives the
  // button.
  wxWindow* Find(const std::string& key) const {
    const auto found = controls.find(key);
    return found == controls.end() ? nullptr : found->second;
  }
  wxButton* FindPick(const std::string& key) const {
    const auto found = pickButtons.find(key);
    return found == pickButtons.end() ? nullptr : found->second;
  }
};

template <typename Info>
wxSizer* AddSettingsRows(wxWindow* parent, const SettingsPage<Info>& page, SettingsBinders& binders,
                         std::function<Info&()> field, bool horizontal, RowControls& kept,
                         const std::string& prefix = {}) {
  constexpr int kBorder = 5;
  const int orientation = horizontal ? wxHORIZONTAL : wxVERTICAL;
  wxSizer* group = nullptr;
  wxWindow* box = parent;
  // With a group title the controls become children of the static box, otherwise of parent itself.
  if (page.group) {
    auto* boxed = new wxStaticBoxSizer(orientation, parent, wxGetTranslation(page.group));
    box = boxed->GetStaticBox();
    group = boxed;
  } else {
    group = new wxBoxSizer(orientation);
  }
  wxFlexGridSizer* grid = nullptr;
  const auto newGrid = [&] {
    // Each pair takes two columns, and the odd ones, which hold the controls, grow. With pairs = 2
    // there are four columns, and columns 1 and 3 stretch.
    grid = new wxFlexGridSizer(2 * page.pairs, 0, 0);
    for (int pair = 0; pair < page.pairs; ++pair) grid->AddGrowableCol(2 * pair + 1);
    group->Add(grid, 1, wxEXPAND);
  };
  newGrid();
  for (size_t i = 0; i < page.rows.size(); ++i) {
    // With six rows and split = 3, rows 0 to 2 go into the first grid and 3 to 5 into the second.
    // A split equal to rows.size() is never reached, which leaves one grid.
    if (i == page.split) newGrid();
    const SettingsRow<Info>& row = page.rows[i];
    // Two rows with the same prefix and label would share a key, and the later one would replace
    // the earlier; distinct prefixes keep groups apart.
    const std::string key = prefix + row.label;
    // A check box carries its own text, so a spacer fills the label cell; without it the following
    // cells would shift by one column.
    if (row.kind == SettingsRowKind::Check) {
      grid->Add(5, 5, 0, wxALL, kBorder);
    } else {
      grid->Add(new wxStaticText(box, wxID_ANY, wxGetTranslation(row.label)), 0,
                wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    }
    wxWindow* control = nullptr;
    switch (row.kind) {
      case SettingsRowKind::Number: {
        auto* text = new wxTextCtrl(box, wxID_ANY);
        // The callback is wrapped only when the row has one. A lambda around a null pointer would
        // make a std::function that looks set and fails when called.
        const auto changed = row.changed;
        binders.BindNumber(
            text, [field, &row]() -> double& { return row.number(field()); }, [] { return NumberClamp{}; },
            changed ? std::function<void()>([field, changed] { changed(field()); }) : std::function<void()>());
        control = text;
        break;
      }
      case SettingsRowKind::Spin: {
        // The control gets its range from the row; the text "0" and the initial value 0 are
        // placeholders until the binder fills it.
        auto* spin = new wxSpinCtrl(box, wxID_ANY, "0", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                                    row.minimum, row.maximum, 0);
        binders.BindSpin(
            spin, [field, &row] { return row.spinShown(field()); }, [field, &row](int v) { row.spinStore(field(), v); });
        control = spin;
        break;
      }
      case SettingsRowKind::Choice: {
        auto* choice = new wxChoice(box, wxID_ANY, wxDefaultPosition, wxDefaultSize, TranslatedEntries(row.entries));
        binders.BindChoice(
            choice, [field, &row] { return row.choiceShown(field()); },
            [field, &row](int index) { row.choiceStore(field(), index); });
        control = choice;
        break;
      }
      // The swatch and its button share one grid cell through a sizer of their own. The case
      // therefore adds and records its controls itself, and continues past the common code after
      // the switch.
      case SettingsRowKind::Colour: {
        auto* swatch = new wxTextCtrl(box, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                      row.typable ? 0 : wxTE_READONLY);
        auto* pick = new wxButton(box, wxID_ANY, _("Pick Color"));
        auto* pair = new wxBoxSizer(wxHORIZONTAL);
        pair->Add(swatch, 1, wxALIGN_CENTER_VERTICAL);
        pair->Add(pick, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, kBorder);
        grid->Add(pair, 0, wxEXPAND | wxALL, kBorder);
        binders.BindColour(swatch, pick, [field, &row]() -> DashboardColour& { return row.colour(field()); });
        kept.controls[key] = swatch;
        kept.pickButtons[key] = pick;
        continue;
      }
      case SettingsRowKind::Check: {
        auto* check = new wxCheckBox(box, wxID_ANY, wxGetTranslation(row.label));
        const auto changed = row.changed;
        binders.BindCheck(
            check, [field, &row]() -> bool& { return row.flag(field()); },
            changed ? std::function<void()>([field, changed] { changed(field()); }) : std::function<void()>());
        control = check;
        break;
      }
      case SettingsRowKind::Text: {
        auto* text = new wxTextCtrl(box, wxID_ANY);
        binders.BindText(text, [field, &row]() -> std::string& { return row.text(field()); });
        control = text;
        break;
      }
    }
    // Reached by the row kinds that have a single control; the colour case has already moved on to
    // the next row.
    grid->Add(control, 0, wxEXPAND | wxALL, kBorder);
    kept.controls[key] = control;
  }
  return group;
}
