/*
 * Edits a DashboardTable held by value in m_table, with one page for its parameters and one for
 * its columns, and shows the result in a preview. The list selections decide which record the
 * other controls act on. Handlers change m_table, set the list selection to the record concerned,
 * and call the page's refresh, which rebuilds the list and the controls from m_table and requests
 * a preview update. PreviewUpdates merges the requests of nested refreshes into one. Create must
 * have succeeded before SetTable is called, since it makes the helpers that the refreshes use.
 */
#include "ui/dashboard-settings/TableSettingsDialog.h"

#include <wx/debug.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/dashboard-settings/ItemPreview.h"
#include "ui/dashboard-settings/SettingsBinders.h"
#include "ui/dashboard-settings/SettingsDialogFrame.h"
#include "ui/dashboard-settings/SettingsRows.h"
#include "ui/dashboard-settings/TableSettingsRules.h"
#include "ui/dashboard-settings/TemplateActions.h"
#include "ui/dashboards/DashBoard.h"

namespace {

constexpr int kBorder = 5;
constexpr int kWidthMaximum = 500;
// The lists are built empty; their width holds the longest entries they get.
const wxSize kListSize(150, 150);

// Rebuilds a list's entries without flicker, keeping its selection within
// the new entries; the selected position, -1 for none.
int RebuildList(wxListBox* list, const wxArrayString& entries) {
  // Set drops the selection along with the old entries, so it is read first.
  const int remembered = list->GetSelection();
  list->Freeze();
  list->Set(entries);
  const int selected = ClampedSelection(remembered, entries.size());
  if (selected >= 0) list->SetSelection(selected);
  list->Thaw();
  list->Refresh();
  return selected;
}

}  // namespace

// Creation by class name uses the default constructor, which receives no shell; Create checks for
// that.
wxIMPLEMENT_DYNAMIC_CLASS(TableSettingsDialog, wxDialog);

// The up and down buttons, and the two unit radio buttons, share a handler that tells them apart
// by the event's id. The list boxes are bound where the pages are built.
wxBEGIN_EVENT_TABLE(TableSettingsDialog, wxDialog)
  EVT_BUTTON(TableSettingsDialog::ID_ADD_PARAMETER, TableSettingsDialog::OnAddParameter)
  EVT_BUTTON(TableSettingsDialog::ID_REMOVE_PARAMETER, TableSettingsDialog::OnRemoveParameter)
  EVT_BUTTON(TableSettingsDialog::ID_PARAMETER_UP, TableSettingsDialog::OnMoveParameter)
  EVT_BUTTON(TableSettingsDialog::ID_PARAMETER_DOWN, TableSettingsDialog::OnMoveParameter)
  EVT_BUTTON(TableSettingsDialog::ID_SELECT_PID, TableSettingsDialog::OnSelectPid)
  EVT_RADIOBUTTON(TableSettingsDialog::ID_ENGLISH, TableSettingsDialog::OnUnitSystem)
  EVT_RADIOBUTTON(TableSettingsDialog::ID_METRIC, TableSettingsDialog::OnUnitSystem)
  EVT_BUTTON(TableSettingsDialog::ID_COLUMN_UP, TableSettingsDialog::OnMoveColumn)
  EVT_BUTTON(TableSettingsDialog::ID_COLUMN_DOWN, TableSettingsDialog::OnMoveColumn)
  EVT_BUTTON(TableSettingsDialog::ID_LOAD, TableSettingsDialog::OnLoad)
  EVT_BUTTON(TableSettingsDialog::ID_SAVE_AS, TableSettingsDialog::OnSaveAs)
  EVT_BUTTON(TableSettingsDialog::ID_RESET, TableSettingsDialog::OnReset)
wxEND_EVENT_TABLE()

TableSettingsDialog::TableSettingsDialog() = default;

// The shell is stored in the initializer list because Create, called from the body, refuses to run
// without it.
TableSettingsDialog::TableSettingsDialog(ShellContext& shell, wxWindow* parent, wxWindowID id, const wxString& title,
                                         const wxPoint& position, const wxSize& size, long style)
    : m_shell(&shell) {
  Create(parent, id, title, position, size, style);
}

TableSettingsDialog::~TableSettingsDialog() = default;

// The order matters: the preview updater and the column binders come before the controls, which
// are bound to them, and the first refresh comes after both pages exist, as it writes to both
// lists.
bool TableSettingsDialog::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                                 const wxSize& size, long style) {
  // A dialog created by class name has no shell to build on.
  wxCHECK_MSG(m_shell, false, "the settings dialog is created with its shell context");
  // Command events of the controls stop here, not at the dashboard box.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, id, title, position, size, style, "dialog");
  // The preview holds a single box, so its item has index 0. The item is sent from m_table at the
  // time the update runs, not when it was requested.
  m_previewUpdates = std::make_unique<PreviewUpdates>([this] {
    if (!m_preview) return;
    m_preview->UpdateItem(0, m_table);
    FitItemPreview(m_preview);
  });
  // CreateColumnPage dereferences the binders, so they have to exist before CreateControls runs.
  m_columnBinders = std::make_unique<SettingsBinders>([this] { RefreshColumnPage(); });
  CreateControls();
  FinishSettingsFrame(*this);
  RefreshControls();
  return true;
}

// The notebook is the parent of both pages, so the frame is built first and the pages are added to
// it afterwards.
void TableSettingsDialog::CreateControls() {
  const SettingsFrame frame =
      BuildSettingsFrame(*m_shell, *this, {ID_NOTEBOOK, ID_PREVIEW, ID_LOAD, ID_SAVE_AS, ID_RESET}, kDashboardTable);
  m_notebook = frame.notebook;
  m_preview = frame.preview;
  m_notebook->AddPage(CreateParameterPage(m_notebook), _("General"));
  m_notebook->AddPage(CreateColumnPage(m_notebook), _("Columns"));
}

// m_parameterControls collects the controls that need a selected parameter, and
// RefreshParameterPage enables or disables them together. "Add Parameter" is left out of it so
// that it still works on an empty list.
wxWindow* TableSettingsDialog::CreateParameterPage(wxWindow* parent) {
  auto* page = new wxPanel(parent, wxID_ANY);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  page->SetSizer(row);
  auto* listColumn = new wxBoxSizer(wxVERTICAL);
  row->Add(listColumn, 1, wxEXPAND | wxALL, kBorder);
  listColumn->Add(new wxStaticText(page, wxID_ANY, _("Parameter List:")), 0, wxALL, kBorder);
  m_parameterList = new wxListBox(page, ID_PARAMETER_LIST, wxDefaultPosition, kListSize, 0, nullptr, wxLB_SINGLE);
  listColumn->Add(m_parameterList, 1, wxEXPAND | wxALL, kBorder);
  // Moving the selection changes no data; the refresh loads the other controls from the newly
  // selected parameter.
  m_parameterList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { RefreshParameterPage(); });

  auto* right = new wxBoxSizer(wxVERTICAL);
  row->Add(right, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
  auto* control = new wxStaticBoxSizer(wxVERTICAL, page, _("Parameter Control"));
  right->Add(control, 0, wxEXPAND | wxALL, kBorder);
  wxWindow* controlBox = control->GetStaticBox();
  auto* buttons = new wxGridSizer(2, 0, 0);
  control->Add(buttons, 0, wxEXPAND);
  const auto addButton = [&](int id, const wxString& label) {
    auto* button = new wxButton(controlBox, id, label);
    buttons->Add(button, 0, wxEXPAND | wxALL, kBorder);
    return button;
  };
  addButton(ID_ADD_PARAMETER, _("Add Parameter"));
  m_parameterControls.push_back(addButton(ID_REMOVE_PARAMETER, _("Remove Parameter")));
  m_parameterControls.push_back(addButton(ID_PARAMETER_UP, _("Move Up")));
  m_parameterControls.push_back(addButton(ID_PARAMETER_DOWN, _("Move Down")));

  auto* info = new wxStaticBoxSizer(wxVERTICAL, page, _("Parameter Info"));
  right->Add(info, 0, wxEXPAND | wxALL, kBorder);
  const ParameterControls controls =
      AddParameterControls(info->GetStaticBox(), info, {ID_PID, ID_SELECT_PID, ID_ENGLISH, ID_METRIC});
  m_pid = controls.pid;
  m_english = controls.english;
  m_metric = controls.metric;
  m_parameterControls.push_back(m_pid);
  // AddParameterControls returns no pointer for this button, so it is looked up by id. That works
  // before the page is added to the notebook, because the page is already the notebook's child
  // window.
  m_parameterControls.push_back(FindWindow(ID_SELECT_PID));
  m_parameterControls.push_back(m_english);
  m_parameterControls.push_back(m_metric);
  return page;
}

// One set of controls serves whichever column is selected: the binders reach the record through
// SelectedColumn at each access, so a new selection needs a refill but no new binding.
wxWindow* TableSettingsDialog::CreateColumnPage(wxWindow* parent) {
  auto* page = new wxPanel(parent, wxID_ANY);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  page->SetSizer(row);
  auto* listColumn = new wxBoxSizer(wxVERTICAL);
  row->Add(listColumn, 1, wxEXPAND | wxALL, kBorder);
  listColumn->Add(new wxStaticText(page, wxID_ANY, _("Column List:")), 0, wxALL, kBorder);
  m_columnList = new wxListBox(page, ID_COLUMN_LIST, wxDefaultPosition, kListSize, 0, nullptr, wxLB_SINGLE);
  listColumn->Add(m_columnList, 1, wxEXPAND | wxALL, kBorder);
  m_columnList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { RefreshColumnPage(); });

  auto* info = new wxStaticBoxSizer(wxVERTICAL, page, _("Column Info"));
  row->Add(info, 2, wxEXPAND | wxALL, kBorder);
  wxWindow* box = info->GetStaticBox();
  SettingsBinders& binders = *m_columnBinders;
  // The lambda captures the dialog rather than a column, as a stored reference would stay on one
  // position while the selection moves.
  const auto column = [this]() -> TableColumnInfo& { return SelectedColumn(); };
  auto* show = new wxCheckBox(box, ID_SHOW_COLUMN, _("Show Column"));
  info->Add(show, 0, wxALL, kBorder);
  binders.BindCheck(show, [column]() -> bool& { return column().show; });

  auto* grid = new wxFlexGridSizer(2, 0, 0);
  grid->AddGrowableCol(1);
  info->Add(grid, 0, wxEXPAND);
  const auto label = [&](const wxString& text) {
    grid->Add(new wxStaticText(box, wxID_ANY, text), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
  };
  label(_("Width Type:"));
  auto* widthType = new wxChoice(box, ID_WIDTH_TYPE, wxDefaultPosition, wxDefaultSize,
                                 TranslatedEntries(TableWidthTypeEntries()));
  grid->Add(widthType, 0, wxEXPAND | wxALL, kBorder);
  // A stored width type outside the entries shows as no selection, as IndexShown then gives -1;
  // the field keeps its value until an entry is chosen.
  binders.BindChoice(
      widthType, [column] { return IndexShown(column().widthType, TableWidthTypeEntries().size()); },
      [column](int index) { column().widthType = index; });
  label(_("Width:"));
  // The control accepts whole numbers from 0 to kWidthMaximum.
  auto* width = new wxSpinCtrl(box, ID_WIDTH, "0", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0,
                               kWidthMaximum, 0);
  grid->Add(width, 0, wxEXPAND | wxALL, kBorder);
  binders.BindSpin(
      width, [column] { return int(column().width); }, [column](int value) { column().width = value; });
  label(_("Alignment:"));
  auto* alignment = new wxChoice(box, ID_ALIGNMENT, wxDefaultPosition, wxDefaultSize,
                                 TranslatedEntries(TableAlignmentEntries()));
  grid->Add(alignment, 0, wxEXPAND | wxALL, kBorder);
  // The entry's index is the stored value, so the order of TableAlignmentEntries is part of the
  // data's meaning.
  binders.BindChoice(
      alignment, [column] { return IndexShown(column().alignment, TableAlignmentEntries().size()); },
      [column](int index) { column().alignment = index; });

  auto* moves = new wxBoxSizer(wxHORIZONTAL);
  info->Add(moves, 0, wxEXPAND);
  moves->Add(new wxButton(box, ID_COLUMN_UP, _("Move Up")), 1, wxALL, kBorder);
  moves->Add(new wxButton(box, ID_COLUMN_DOWN, _("Move Down")), 1, wxALL, kBorder);
  return page;
}

// Without a valid selection, for instance -1 while the list is still empty, this falls back to
// record 0, so the binders can always be filled. The reference points into m_table, so look it up
// again after the selection changes.
TableColumnInfo& TableSettingsDialog::SelectedColumn() {
  const int selected = m_columnList->GetSelection();
  return m_table.GetInfo().columns[selected >= 0 && selected < kTableColumnRecords ? size_t(selected) : 0];
}

// The refreshes and the call at the end make at least four preview requests. The hold turns them
// into one update, which runs when it goes out of scope, after m_table has its new value.
void TableSettingsDialog::SetTable(DashboardTable table) {
  PreviewUpdates::Hold hold(*m_previewUpdates);
  m_table = std::move(table);
  RefreshControls();
  UpdatePreview();
}

void TableSettingsDialog::UpdatePreview() { m_previewUpdates->Request(); }

void TableSettingsDialog::RefreshControls() {
  // When called from SetTable this is the inner hold: its end lowers the count from 2 to 1 and
  // leaves the update to the outer one.
  PreviewUpdates::Hold hold(*m_previewUpdates);
  RefreshParameterPage();
  RefreshColumnPage();
  UpdatePreview();
}

// Rebuilds the page from m_table around the list's current selection, so a handler that wants
// another parameter selected has to set that first.
void TableSettingsDialog::RefreshParameterPage() {
  const std::vector<DashboardParameter>& parameters = m_table.GetInfo().parameters;
  wxArrayString entries;
  // Names follow the position, counted from 0, so they are renumbered after a removal or a move.
  for (size_t i = 0; i < parameters.size(); ++i) entries.Add(wxString::Format(_("Parameter %d"), int(i)));
  const int selected = RebuildList(m_parameterList, entries);
  for (wxWindow* control : m_parameterControls) control->Enable(selected >= 0);
  if (selected >= 0) {
    const DashboardParameter& parameter = parameters[size_t(selected)];
    ShowParameterId(m_pid, parameter.uniqueId);
    // Any unit system other than 1 shows as Metric.
    const bool english = ShowsEnglish(parameter.unitSystem);
    m_english->SetValue(english);
    m_metric->SetValue(!english);
  } else {
    // The radio pair keeps whatever it showed.
    ShowParameterId(m_pid, "");
  }
  UpdatePreview();
}

// The list is rebuilt before the binders are filled, because they read the column that the list
// has selected.
void TableSettingsDialog::RefreshColumnPage() {
  wxArrayString entries;
  for (const TableColumnInfo& column : m_table.GetInfo().columns)
    entries.Add(wxGetTranslation(TableColumnLabel(column.type)));
  RebuildList(m_columnList, entries);
  m_columnBinders->Fill();
  UpdatePreview();
}

// Cancelling the picker leaves the table as it was.
void TableSettingsDialog::OnAddParameter(wxCommandEvent&) {
  std::string id;
  if (!PickParameter(m_shell, this, id)) return;
  AddTableParameter(m_table.GetInfo(), id);
  // The appended entry is short-lived: it gives the list a last row to select, and the refresh
  // then renames it by position. With two parameters before, row 2 is selected and becomes
  // "Parameter 2".
  m_parameterList->Append(_("New Parameter"));
  m_parameterList->SetSelection(int(m_parameterList->GetCount()) - 1);
  RefreshParameterPage();
}

void TableSettingsDialog::OnRemoveParameter(wxCommandEvent&) {
  // The list still has its old rows here, so the returned position is checked against the old
  // count; the refresh then shortens the list and fits the selection to it.
  const int selected = RemoveTableParameter(m_table.GetInfo(), m_parameterList->GetSelection());
  if (selected < int(m_parameterList->GetCount())) m_parameterList->SetSelection(selected);
  RefreshParameterPage();
}

// The step is -1 for up and 1 for down. A negative result leaves the list's selection alone.
void TableSettingsDialog::OnMoveParameter(wxCommandEvent& event) {
  const int step = event.GetId() == ID_PARAMETER_UP ? -1 : 1;
  const int selected = MoveTableParameter(m_table.GetInfo(), m_parameterList->GetSelection(), step);
  if (selected >= 0) m_parameterList->SetSelection(selected);
  RefreshParameterPage();
}

void TableSettingsDialog::OnSelectPid(wxCommandEvent&) {
  const int selected = m_parameterList->GetSelection();
  std::vector<DashboardParameter>& parameters = m_table.GetInfo().parameters;
  // With nothing selected, or a position past the parameters, there is no record to write to.
  if (selected < 0 || size_t(selected) >= parameters.size()) return;
  // Confirmed without a choice, the id is emptied; the unit system stays.
  if (PickParameter(m_shell, this, parameters[size_t(selected)].uniqueId)) RefreshParameterPage();
}

// English is stored as 1 and Metric as 0, matching what ShowsEnglish reads back in the refresh.
void TableSettingsDialog::OnUnitSystem(wxCommandEvent& event) {
  const int selected = m_parameterList->GetSelection();
  std::vector<DashboardParameter>& parameters = m_table.GetInfo().parameters;
  if (selected >= 0 && size_t(selected) < parameters.size())
    parameters[size_t(selected)].unitSystem = event.GetId() == ID_ENGLISH ? 1 : 0;
  RefreshParameterPage();
}

// The selection is set to the returned position before the refresh, because RebuildList keeps the
// position and not the entry. The column controls then show the record at that position.
void TableSettingsDialog::OnMoveColumn(wxCommandEvent& event) {
  const int step = event.GetId() == ID_COLUMN_UP ? -1 : 1;
  m_columnList->SetSelection(MoveTableColumn(m_table.GetInfo(), m_columnList->GetSelection(), step));
  RefreshColumnPage();
}

// The template is loaded into a separate table, so m_table is replaced only when RunTemplateLoad
// returns true.
void TableSettingsDialog::OnLoad(wxCommandEvent&) {
  DashboardTable loaded;
  if (RunTemplateLoad(this, TemplateKind::Table, loaded)) SetTable(loaded);
}

void TableSettingsDialog::OnSaveAs(wxCommandEvent&) { RunTemplateSaveAs(this, TemplateKind::Table, GetTable()); }

// After confirmation a default-constructed table goes through SetTable, so both pages and the
// preview follow as they do after a load.
void TableSettingsDialog::OnReset(wxCommandEvent&) {
  if (AskTemplateReset(this, TemplateKind::Table)) SetTable(DashboardTable());
}
