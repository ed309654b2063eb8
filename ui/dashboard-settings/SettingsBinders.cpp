/*
 * Ties controls to fields in both directions. Each binding adds a closure to m_fills that writes
 * the field into the control, and those the user can edit also get an event handler that stores
 * through Edit. Edit then runs the page's refresh, which is expected to call Fill, so one edit
 * brings the whole page up to date. The handlers hold this object's address and the closures hold
 * raw control pointers, so the binders and the controls have to live as long as events and refills
 * can reach them.
 */
#include "ui/dashboard-settings/SettingsBinders.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>


namespace {

// A text the user is about to type a number into: left as it is, though its
// value (the range's minimum) is stored. GTK replaces a selected text in two
// steps, emptying it first; and "-8" begins with a bare sign.
bool IsUnfinishedNumber(const wxString& text) { return text.empty() || text == "-" || text == "+"; }

// Writes the text unless it is already there, with the insertion point at
// its end, where the user goes on typing.
void ShowText(wxTextCtrl* text, const wxString& shown) {
  // Rewriting an equal text would move the insertion point to the end while the user is typing in
  // the middle.
  if (text->GetValue() == shown) return;
  text->ChangeValue(shown);
  text->SetInsertionPointEnd();
}

}  // namespace

// The store returns false when nothing changed, which skips the refresh. That keeps half-typed
// numbers alive: after "2" is stored, "2." still reads as 2, so the text is not refilled and the
// user can go on to "2.5".
void SettingsBinders::Edit(const std::function<bool()>& store) {
  if (m_filling) return;
  if (store()) m_refresh();
}

// While m_filling is set, Edit drops the events that the writes raise. A changed callback can run
// inside this loop and must not call Fill, since the inner call would clear the flag while the
// outer one is still writing.
void SettingsBinders::Fill() {
  m_filling = true;
  for (const auto& fill : m_fills) fill();
  m_filling = false;
}

// Keeps the order of the entries, because a selected index is used as an index into the
// untranslated list.
wxArrayString TranslatedEntries(const std::vector<const char*>& entries) {
  wxArrayString translated;
  for (const char* entry : entries) translated.Add(wxGetTranslation(entry));
  return translated;
}

// On cancel it returns before the assignment, so the colour keeps its old value.
bool PickColour(wxWindow* from, DashboardColour& colour) {
  wxColourData data;
  data.SetChooseFull(true);
  data.SetColour(wxColour(colour.red, colour.green, colour.blue));
  wxColourDialog dialog(wxGetTopLevelParent(from), &data);
  if (dialog.ShowModal() != wxID_OK) return false;
  const wxColour chosen = dialog.GetColourData().GetColour();
  colour = Rgb(chosen.Red(), chosen.Green(), chosen.Blue());
  return true;
}

void SettingsBinders::BindNumber(wxTextCtrl* text, std::function<double&()> field, NumberClamp clamp) {
  BindNumber(text, std::move(field), [clamp] { return clamp; });
}

void SettingsBinders::BindNumber(wxTextCtrl* text, std::function<double&()> field,
                                 std::function<NumberClamp()> clamp, std::function<void()> changed) {
  // The handler captures the control and the functions by value because it outlives this call. The
  // store inside may capture by reference, since Edit runs it before returning.
  text->Bind(wxEVT_TEXT, [this, text, field, clamp, changed](wxCommandEvent&) {
    Edit([&] {
      const auto value = NumericEdit(text->GetValue().utf8_string(), field(), clamp());
      if (!value) return false;
      field() = *value;
      if (changed) changed();
      return true;
    });
  });
  // Refilling can change the field: 1234.5678 is shown as "1234.57" and the field becomes 1234.57,
  // so the value stored is the value seen. Limits are read at this moment, so fields they depend
  // on should be bound earlier.
  m_fills.push_back([text, field, clamp, changed] {
    double& value = field();
    const double shown = NumericRefill(value, clamp());
    // The field's own write-back is an edit like a typed one.
    if (shown != value) {
      value = shown;
      if (changed) changed();
    }
    ShowText(text, wxString::FromUTF8(ShowNumber(value)));
  });
}

void SettingsBinders::BindText(wxTextCtrl* text, std::function<std::string&()> field) {
  text->Bind(wxEVT_TEXT, [this, text, field](wxCommandEvent&) {
    Edit([&] {
      const std::string typed = text->GetValue().utf8_string();
      if (typed == field()) return false;
      field() = typed;
      return true;
    });
  });
  m_fills.push_back([text, field] { ShowText(text, wxString::FromUTF8(field())); });
}

void SettingsBinders::BindSpin(wxSpinCtrl* spin, std::function<int()> shown, std::function<void(int)> store,
                               bool spinEvent) {
  // Returns true even when the number stays the same, so the refresh still runs and the refill can
  // replace a typed text that does not show the stored value.
  const auto edit = [this, spin, store](wxCommandEvent&) {
    Edit([&] {
      store(SpinRead(spin->GetTextValue().utf8_string(), spin->GetMin(), spin->GetMax()));
      return true;
    });
  };
  spin->Bind(wxEVT_TEXT, edit);
  if (spinEvent) spin->Bind(wxEVT_SPINCTRL, edit);
  m_fills.push_back([spin, shown] {
    // Both SetValue calls may raise text events; m_filling keeps them from being stored as edits.
    const int value = shown();
    if (spin->GetValue() != value) spin->SetValue(value);
    // The control keeps a typed text its value does not show ("150" in a
    // 0-100 control reads 100); the refill shows the value.
    const wxString text = wxString::Format("%d", value);
    const wxString typed = spin->GetTextValue();
    if (typed != text && !IsUnfinishedNumber(typed)) spin->SetValue(text);
  });
}

void SettingsBinders::BindColour(wxTextCtrl* swatch, wxButton* pick, std::function<DashboardColour&()> field) {
  // The reference from field() is taken before the modal dialog opens and written after it closes,
  // so the field must stay in place in between.
  pick->Bind(wxEVT_BUTTON, [this, pick, field](wxCommandEvent&) {
    Edit([&] {
      PickColour(pick, field());
      return true;
    });
  });
  m_fills.push_back([swatch, field] {
    const DashboardColour& colour = field();
    swatch->SetBackgroundColour(wxColour(colour.red, colour.green, colour.blue));
    // Setting the background colour alone does not promise a repaint.
    swatch->Refresh();
  });
}

void SettingsBinders::BindCheck(wxCheckBox* box, std::function<bool&()> field, std::function<void()> changed) {
  box->Bind(wxEVT_CHECKBOX, [this, box, field, changed](wxCommandEvent&) {
    Edit([&] {
      // The field is stored first, then changed runs, and the refresh comes last, so fields that
      // changed adjusts are shown by the same refresh.
      field() = box->GetValue();
      if (changed) changed();
      return true;
    });
  });
  m_fills.push_back([box, field] { box->SetValue(field()); });
}

void SettingsBinders::BindChoice(wxChoice* choice, std::function<int()> shown, std::function<void(int)> store) {
  choice->Bind(wxEVT_CHOICE, [this, choice, store](wxCommandEvent&) {
    Edit([&] {
      const int index = choice->GetSelection();
      if (index == wxNOT_FOUND) return false;
      store(index);
      return true;
    });
  });
  m_fills.push_back([choice, shown] {
    const int index = shown();
    if (index == kChoiceKeep) return;
    // An index outside the entries, such as 3 with three entries, clears the selection; the stored
    // value stays until the user picks an entry.
    choice->SetSelection(index >= 0 && unsigned(index) < choice->GetCount() ? index : wxNOT_FOUND);
  });
}

// The store has nothing to save and returns true just to get the refresh, which refills the other
// controls for the newly selected record. Bind the list before them, as their fields may depend on
// its selection.
void SettingsBinders::BindList(wxListBox* list) {
  list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { Edit([] { return true; }); });
  m_fills.push_back([list] {
    if (list->GetSelection() == wxNOT_FOUND && list->GetCount() > 0) list->SetSelection(0);
  });
}

void SettingsBinders::BindUnitSystem(wxRadioButton* english, wxRadioButton* metric,
                                     std::function<uint32_t&()> field) {
  const auto bind = [this, field](wxRadioButton* button, uint32_t system) {
    button->Bind(wxEVT_RADIOBUTTON, [this, field, system](wxCommandEvent&) {
      Edit([&] {
        field() = system;
        return true;
      });
    });
  };
  // The stored unit system is 1 for English and 0 for metric. A refill only reads the field, so
  // another stored value stays until a button is clicked.
  bind(english, 1);
  bind(metric, 0);
  m_fills.push_back([english, metric, field] {
    const bool isEnglish = ShowsEnglish(field());
    english->SetValue(isEnglish);
    metric->SetValue(!isEnglish);
  });
}

// Adds only a refill step. Bind it after the fields its condition reads, so it sees values that
// their refills have already corrected.
void SettingsBinders::BindEnabled(wxWindow* window, std::function<bool()> enabled) {
  m_fills.push_back([window, enabled] { window->Enable(enabled()); });
}
