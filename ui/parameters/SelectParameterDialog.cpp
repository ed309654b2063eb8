/*
 * Lets the user pick one PID from a list narrowed by three filter choices and a check box. The
 * constructor copies the PID records, and FillParameterList runs them through FilterParameters
 * again when a filter changes, handing the same texts to the combo box and the search control.
 * m_chosenPid remembers the PID last picked or set, even while the filters hide it; OnOK puts the
 * visible choice into m_selectedPid. m_hasParameters tells real entries from the placeholder row
 * and decides, with the selection, whether OK is enabled.
 */
#include "ui/parameters/SelectParameterDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "app/base/ComboBoxTabStop.h"
#include "app/config/PidSelection.h"
#include "ui/parameters/ParameterChoices.h"
#include "ui/parameters/YWSearchControl.h"

namespace {

constexpr int kBorder = 5;

// Adds the values the choice lacks (case ignored) and keeps its selection
// when it is still there, else selects "All".
void FillChoice(wxChoice* choice, const wxArrayString& values) {
  const wxString selected = choice->GetStringSelection();
  // FindString ignores case by default, so of values differing only in case the first is kept.
  for (const wxString& value : values)
    if (choice->FindString(value) == wxNOT_FOUND) choice->Append(value);
  const int keep = selected.empty() ? wxNOT_FOUND : choice->FindString(selected);
  choice->SetSelection(keep != wxNOT_FOUND ? keep : choice->FindString("All"));
}

wxChoice* NewFilterChoice(wxWindow* parent, wxWindowID id) {
  wxArrayString all;
  // Left untranslated, because FillChoice looks up this very word and the selected string is
  // passed on as the filter value.
  all.Add("All");
  auto* choice = new wxChoice(parent, id, wxDefaultPosition, wxDefaultSize, all);
  choice->SetSelection(0);
  return choice;
}

}  // namespace

wxIMPLEMENT_CLASS(SelectParameterDialog, wxDialog);

wxBEGIN_EVENT_TABLE(SelectParameterDialog, wxDialog)
  EVT_CHOICE(SelectParameterDialog::ID_CATEGORY, SelectParameterDialog::OnFilterChanged)
  EVT_CHOICE(SelectParameterDialog::ID_TYPE, SelectParameterDialog::OnFilterChanged)
  EVT_CHOICE(SelectParameterDialog::ID_MANUFACTURER, SelectParameterDialog::OnFilterChanged)
  EVT_CHECKBOX(SelectParameterDialog::ID_SUPPORTED_ONLY, SelectParameterDialog::OnFilterChanged)
  EVT_COMBOBOX(SelectParameterDialog::ID_PARAMETER, SelectParameterDialog::OnParameterChosen)
  EVT_BUTTON(wxID_OK, SelectParameterDialog::OnOK)
  EVT_BUTTON(wxID_CANCEL, SelectParameterDialog::OnCancel)
wxEND_EVENT_TABLE()

SelectParameterDialog::SelectParameterDialog(const PidSelection* selection, wxWindow* parent, wxWindowID id,
                                             const wxString& caption, const wxPoint& position, const wxSize& size,
                                             long style) {
  // A snapshot: a PID list the worker delivers meanwhile does not change the
  // open dialog.
  if (selection) {
    // Without a selection object the records stay empty.
    m_records.resize(selection->GetPidInfoCount());
    for (uint32_t i = 0; i < m_records.size(); ++i) selection->GetPidInfo(i, m_records[i]);
  }
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, id, caption, position, size, style, "dialog");
  CreateControls();
  Bind(EVT_YW_SEARCH_SELECTED, &SelectParameterDialog::OnSearchSelected, this, ID_SEARCH);
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  // The filter choices come first because FillParameterList reads their selections. Its Fit call
  // can change the window's size, hence the second Centre.
  FillFilterChoices();
  FillParameterList();
  Centre(wxBOTH);
  // Escape closes the search popup, not the dialog.
  SetEscapeId(wxID_NONE);
}

void SelectParameterDialog::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);

  auto* parameterRow = new wxBoxSizer(wxHORIZONTAL);
  top->Add(parameterRow, 0, wxEXPAND | wxALL, kBorder);
  parameterRow->Add(new wxStaticText(this, wxID_STATIC, _("Select Parameter:")), 0,
                    wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
  // wxCB_SORT orders the entries by itself, so a position here need not match one in the choices
  // handed over; entries are found by their text instead.
  m_parameters = new wxComboBox(this, ID_PARAMETER, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                wxCB_READONLY | wxCB_SORT);
  MakeComboBoxOneTabStop(m_parameters);
  parameterRow->Add(m_parameters, 1, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);

  auto* find = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("Find Parameter")), wxHORIZONTAL);
  top->Add(find, 0, wxEXPAND | wxALL, kBorder);
  find->Add(new wxStaticText(find->GetStaticBox(), wxID_STATIC, _("Search Text:")), 0,
            wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
  m_search = new YWSearchControl(find->GetStaticBox(), ID_SEARCH);
  find->Add(m_search, 1, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);

  auto* filters = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("Filters")), wxVERTICAL);
  top->Add(filters, 0, wxEXPAND | wxALL, kBorder);
  wxWindow* box = filters->GetStaticBox();
  auto* choices = new wxBoxSizer(wxHORIZONTAL);
  filters->Add(choices, 0, wxEXPAND | wxALL, kBorder);
  choices->Add(new wxStaticText(box, wxID_STATIC, _("Category:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
  m_category = NewFilterChoice(box, ID_CATEGORY);
  choices->Add(m_category, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
  choices->Add(new wxStaticText(box, wxID_STATIC, _("Type:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
  m_type = NewFilterChoice(box, ID_TYPE);
  choices->Add(m_type, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
  choices->Add(new wxStaticText(box, wxID_STATIC, _("Manufacturer:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
  m_manufacturer = NewFilterChoice(box, ID_MANUFACTURER);
  choices->Add(m_manufacturer, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
  m_supportedOnly = new wxCheckBox(box, ID_SUPPORTED_ONLY, _("Only show parameters supported by this vehicle"));
  // Set before the first fill, so the dialog opens with the supported-only filter on; setting it
  // in code sends no event.
  m_supportedOnly->SetValue(true);
  filters->Add(m_supportedOnly, 0, wxALIGN_LEFT | wxALL, kBorder);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, kBorder);
  auto* ok = new wxButton(this, wxID_OK, _("&OK"));
  ok->SetDefault();
  buttons->Add(ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
  buttons->Add(new wxButton(this, wxID_CANCEL, _("&Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
}

void SelectParameterDialog::FillFilterChoices() {
  FillChoice(m_category, CollectCategories(m_records));
  FillChoice(m_type, CollectTypeNames(m_records));
  FillChoice(m_manufacturer, CollectManufacturers(m_records));
}

void SelectParameterDialog::FillParameterList() {
  wxBusyCursor busy(wxHOURGLASS_CURSOR);
  // Nothing may return between Freeze and Thaw, or the box would stay frozen.
  m_parameters->Freeze();
  m_parameters->Clear();
  ParameterFilter filter;
  filter.category = m_category->GetStringSelection();
  filter.type = m_type->GetStringSelection();
  filter.manufacturer = m_manufacturer->GetStringSelection();
  filter.supportedOnly = m_supportedOnly->GetValue();
  const ParameterChoices choices = FilterParameters(m_records, filter);
  if (!choices.texts.empty()) m_parameters->Append(choices.texts);
  // The search must offer the same entries as the combo box, because OnSearchSelected looks the
  // found text up there.
  m_search->SetChoices(choices.texts, choices.ids);
  m_search->SetCaseSensitive(false);
  m_search->SetNoMatchText(_("(no PID found)"));
  m_search->SetValue(wxString());
  m_parameters->Thaw();
  m_parameters->Refresh();
  Fit();
  // Taken from the choices, since the box itself holds one entry, the placeholder, when nothing
  // passed the filter. It must be set before ShowChosenPid, whose lookup finds nothing while the
  // flag is false.
  m_hasParameters = !choices.texts.empty();
  m_parameters->Enable(m_hasParameters);
  if (!m_hasParameters) m_parameters->Append(_("[no parameters]"));
  if (m_hasParameters) {
    // A PID hidden by one filter is selected again when a later filter lets it back, as
    // m_chosenPid was not cleared.
    ShowChosenPid();
  } else {
    m_parameters->SetSelection(0);
  }
  UpdateOkButton();
}

int SelectParameterDialog::FindParameterEntry(const wxString& uniqueId) const {
  if (!m_hasParameters || uniqueId.empty()) return wxNOT_FOUND;
  // The box is filled with texts only, so each entry's id is taken out of its text for the
  // comparison.
  for (unsigned i = 0; i < m_parameters->GetCount(); ++i)
    if (ParameterIdOfText(m_parameters->GetString(i)) == uniqueId) return int(i);
  return wxNOT_FOUND;
}

void SelectParameterDialog::SetCurrentPid(const wxString& uniqueId) {
  m_chosenPid = uniqueId;
  ShowChosenPid();
  UpdateOkButton();
}

// No entry is shown chosen when the list lacks the PID: OK must not assign a
// parameter the user never picked.
void SelectParameterDialog::ShowChosenPid() { m_parameters->SetSelection(FindParameterEntry(m_chosenPid)); }

// The placeholder is no PID, and without a chosen entry there is nothing to
// hand back.
void SelectParameterDialog::UpdateOkButton() {
  FindWindow(wxID_OK)->Enable(m_hasParameters && m_parameters->GetSelection() != wxNOT_FOUND);
}

void SelectParameterDialog::OnFilterChanged(wxCommandEvent&) { FillParameterList(); }

void SelectParameterDialog::OnParameterChosen(wxCommandEvent&) {
  m_chosenPid = ParameterIdOfText(m_parameters->GetStringSelection());
  UpdateOkButton();
}

void SelectParameterDialog::OnOK(wxCommandEvent& event) {
  // Returning without Skip leaves the event handled here, so the dialog stays open.
  if (!m_hasParameters || m_parameters->GetSelection() == wxNOT_FOUND) return;
  // The result is taken here, not at each pick, so cancelling leaves m_selectedPid as it was.
  m_selectedPid = ParameterIdOfText(m_parameters->GetStringSelection());
  event.Skip();
}

void SelectParameterDialog::OnCancel(wxCommandEvent& event) {
  // wxDialog's button handling ends the dialog for wxID_CANCEL only if that is the escape id or
  // the escape id is wxID_ANY. The constructor set wxID_NONE, so without this line the Cancel
  // button would not close the dialog.
  SetEscapeId(wxID_ANY);
  event.Skip();
}

void SelectParameterDialog::OnSearchSelected(YWSearchControlEvent& event) {
  // The second argument asks for a case-sensitive match, so entries differing only in case are
  // kept apart. A text the box lacks changes nothing.
  const int entry = m_parameters->FindString(event.GetText(), true);
  if (entry == wxNOT_FOUND) return;
  // Selecting in code sends no EVT_COMBOBOX, so the chosen PID and the OK button are updated by
  // hand.
  m_parameters->SetSelection(entry);
  m_chosenPid = ParameterIdOfText(event.GetText());
  UpdateOkButton();
}
