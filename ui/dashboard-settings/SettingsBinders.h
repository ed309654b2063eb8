#pragma once
// The control behaviours every item settings dialog shares, each built once:
// a control is bound to one field of the dialog's copy of the item, its
// handler stores what the user entered (read and clamped by
// SettingsRules.h) and runs the page's refresh, and the refresh refills
// every bound control from the copy. A refill reports nothing: text fields
// are written with ChangeValue, and events that a control raises while it is
// written are ignored, so no handler runs inside another.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dashboard-model/DashboardRecords.h"
#include "ui/dashboard-settings/SettingsRules.h"

class wxArrayString;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxListBox;
class wxRadioButton;
class wxSpinCtrl;
class wxTextCtrl;
class wxWindow;

// The entries of a choice or list, each through the message catalog.
wxArrayString TranslatedEntries(const std::vector<const char*>& entries);

// The colour dialog every settings page opens: full panel, the colour
// preset, parented to the settings dialog of `from`. True when OK stored
// the chosen colour.
bool PickColour(wxWindow* from, DashboardColour& colour);

class SettingsBinders {
 public:
  // refresh: the page's refresh, run after every stored edit.
  explicit SettingsBinders(std::function<void()> refresh) : m_refresh(std::move(refresh)) {}
  SettingsBinders(const SettingsBinders&) = delete;
  SettingsBinders& operator=(const SettingsBinders&) = delete;

  // A decimal value: every text change is read, clamped, and stored when it
  // differs from the field. The refill writes "%g" and keeps in the field
  // what that text reads back as, clamped (see NumericRefill).
  void BindNumber(wxTextCtrl* text, std::function<double&()> field, NumberClamp clamp = {});
  // The same with limits that follow other fields (a colour band's follow
  // the gauge's range), taken afresh at each edit and each refill; changed
  // runs whenever an edit or a refill changed the stored value.
  void BindNumber(wxTextCtrl* text, std::function<double&()> field, std::function<NumberClamp()> clamp,
                  std::function<void()> changed = {});
  // A text value (a format, say): stored when it differs.
  void BindText(wxTextCtrl* text, std::function<std::string&()> field);
  // A whole number, typed or stepped: the text's number within the
  // control's range is stored without comparing. With spinEvent the arrows'
  // spin event runs the same store.
  void BindSpin(wxSpinCtrl* spin, std::function<int()> shown, std::function<void(int)> store, bool spinEvent = false);
  // A swatch showing the colour and a button opening the colour dialog
  // (full panel, current colour preset); OK stores its colour. The page is
  // refreshed whatever the answer.
  void BindColour(wxTextCtrl* swatch, wxButton* pick, std::function<DashboardColour&()> field);
  // changed runs after every stored click.
  void BindCheck(wxCheckBox* box, std::function<bool&()> field, std::function<void()> changed = {});
  // shown: an index, kChoiceNone (no selection) or kChoiceKeep (selection
  // left as it is); store takes the selected index.
  void BindChoice(wxChoice* choice, std::function<int()> shown, std::function<void(int)> store);
  // A list of like records edited through the page's other controls:
  // selecting one only refreshes; a refill keeps one selected.
  void BindList(wxListBox* list);
  // The English/Metric pair of a parameter reference's unit system.
  void BindUnitSystem(wxRadioButton* english, wxRadioButton* metric, std::function<uint32_t&()> field);
  // Enabling is recomputed at every refill, never set by a handler.
  void BindEnabled(wxWindow* window, std::function<bool()> enabled);

  // Writes every bound control from its field, in the order bound.
  void Fill();
  bool IsFilling() const { return m_filling; }

 private:
  // Runs a handler's store and the refresh, unless the event came from a
  // refill.
  void Edit(const std::function<bool()>& store);

  std::function<void()> m_refresh;
  std::vector<std::function<void()>> m_fills;
  bool m_filling = false;
};
