/*
 * Builds the map settings dialog's pages and keeps them, the working copy m_map and the preview in
 * step. A control's edit goes through its page's binders into m_map and then runs that page's
 * refresh, which refills the page and requests a preview update. Load and Reset replace the whole
 * map through SetMap, which refreshes all four pages. Create depends on its order: the preview
 * updates and the binders must exist before the controls that are bound to them, and the controls
 * before the first refresh.
 */
#include "ui/dashboard-settings/MapSettingsDialog.h"

#include <wx/debug.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/dashboard-settings/ItemPreview.h"
#include "ui/dashboard-settings/MapSettingsRules.h"
#include "ui/dashboard-settings/SettingsBinders.h"
#include "ui/dashboard-settings/SettingsDialogFrame.h"
#include "ui/dashboard-settings/TemplateActions.h"
#include "ui/dashboards/DashBoard.h"

namespace {

constexpr int kBorder = 5;

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(MapSettingsDialog, wxDialog);

wxBEGIN_EVENT_TABLE(MapSettingsDialog, wxDialog)
  EVT_BUTTON(MapSettingsDialog::ID_SELECT_PID, MapSettingsDialog::OnSelectPid)
  EVT_BUTTON(MapSettingsDialog::ID_LOAD, MapSettingsDialog::OnLoad)
  EVT_BUTTON(MapSettingsDialog::ID_SAVE_AS, MapSettingsDialog::OnSaveAs)
  EVT_BUTTON(MapSettingsDialog::ID_RESET, MapSettingsDialog::OnReset)
wxEND_EVENT_TABLE()

MapSettingsDialog::MapSettingsDialog() = default;

// Sets m_shell in the initializer list because Create checks it and CreateControls dereferences
// it.
MapSettingsDialog::MapSettingsDialog(ShellContext& shell, wxWindow* parent, wxWindowID id, const wxString& title,
                                     const wxPoint& position, const wxSize& size, long style)
    : m_shell(&shell) {
  Create(parent, id, title, position, size, style);
}

MapSettingsDialog::~MapSettingsDialog() = default;

bool MapSettingsDialog::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                               const wxSize& size, long style) {
  // A dialog created by class name has no shell to build on.
  wxCHECK_MSG(m_shell, false, "the settings dialog is created with its shell context");
  // Command events of the controls stop here, not at the dashboard box.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, id, title, position, size, style, "dialog");
  // Made before anything that can refresh, since UpdatePreview dereferences it without a check.
  // The lambda reads m_map when it runs, so it shows the latest edits.
  m_previewUpdates = std::make_unique<PreviewUpdates>([this] {
    // Pages filled while the dialog is built have no preview to show yet.
    if (!m_preview) return;
    m_preview->UpdateItem(0, m_map);
    FitItemPreview(m_preview);
  });
  // One group of binders per page, so an edit on "Columns" refills only the controls of "Columns".
  // CreateControls dereferences all four groups and therefore comes after them.
  m_parameterBinders = std::make_unique<SettingsBinders>([this] { RefreshParameterInfo(); });
  m_metricsBinders = std::make_unique<SettingsBinders>([this] { RefreshMetricsPage(); });
  m_columnsBinders = std::make_unique<SettingsBinders>([this] { RefreshColumnsPage(); });
  m_rowsBinders = std::make_unique<SettingsBinders>([this] { RefreshRowsPage(); });
  CreateControls();
  FinishSettingsFrame(*this);
  // Selects the column parameter before the first refresh, so the id and unit system shown belong
  // to a selected entry.
  m_parameterList->SetSelection(0);
  RefreshControls();
  return true;
}

void MapSettingsDialog::CreateControls() {
  const SettingsFrame frame =
      BuildSettingsFrame(*m_shell, *this, {ID_NOTEBOOK, ID_PREVIEW, ID_LOAD, ID_SAVE_AS, ID_RESET}, kDashboardMap);
  m_notebook = frame.notebook;
  m_preview = frame.preview;
  m_notebook->AddPage(CreateParameterPage(m_notebook), _("General"));

  // Turns one table of rows into a notebook page. The prefix keeps the two axis pages apart in
  // m_rows: both have a "Minimum Range:" row, found as "Columns Minimum Range:" and "Rows Minimum
  // Range:".
  const auto addPage = [this](auto& page, SettingsBinders& binders, auto field, const std::string& prefix) {
    auto* panel = new wxPanel(m_notebook, wxID_ANY);
    auto* column = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(column);
    column->Add(AddSettingsRows(panel, page, binders, std::function(field), true, m_rows, prefix), 1,
                wxEXPAND | wxALL, kBorder);
    m_notebook->AddPage(panel, wxGetTranslation(page.title));
  };
  // The lambdas spell out reference return types because std::function takes its signature from
  // them and the rows must edit m_map itself, not a copy. They call GetInfo at each use, so they
  // still reach the right settings after SetMap has replaced the map.
  addPage(MapMetricsPage(), *m_metricsBinders, [this]() -> MapInfo& { return m_map.GetInfo(); }, "");
  addPage(MapColumnsPage(), *m_columnsBinders, [this]() -> MapAxis& { return m_map.GetInfo().columns; },
          "Columns ");
  addPage(MapRowsPage(), *m_rowsBinders, [this]() -> MapAxis& { return m_map.GetInfo().rows; }, "Rows ");
}

wxWindow* MapSettingsDialog::CreateParameterPage(wxWindow* parent) {
  auto* page = new wxPanel(parent, wxID_ANY);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  page->SetSizer(row);
  auto* listColumn = new wxBoxSizer(wxVERTICAL);
  row->Add(listColumn, 0, wxEXPAND | wxALL, kBorder);
  listColumn->Add(new wxStaticText(page, wxID_ANY, _("Parameter List:")), 0, wxALL, kBorder);
  m_parameterList = new wxListBox(page, ID_PARAMETER_LIST, wxDefaultPosition, wxDefaultSize,
                                  TranslatedEntries(MapParameterEntries()), wxLB_SINGLE);
  // Three rows are lower than the toolkit's list with its scroll bar may be.
  m_parameterList->SetMinSize(wxSize(-1, 5 * m_parameterList->GetCharHeight()));
  listColumn->Add(m_parameterList, 1, wxEXPAND | wxALL, kBorder);
  // Bound before the unit system buttons. Fill runs in binding order, so an entry is selected by
  // the time the buttons look up their parameter.
  m_parameterBinders->BindList(m_parameterList);

  auto* group = new wxStaticBoxSizer(wxVERTICAL, page, _("Parameter Info"));
  row->Add(group, 1, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
  const ParameterControls controls =
      AddParameterControls(group->GetStaticBox(), group, {ID_PID, ID_SELECT_PID, ID_ENGLISH, ID_METRIC});
  m_pid = controls.pid;
  // The parameter is looked up at each click and each refill, so one pair of buttons serves all
  // three list entries.
  m_parameterBinders->BindUnitSystem(controls.english, controls.metric, [this]() -> uint32_t& {
    return MapParameterAt(m_map.GetInfo(), SelectedParameter()).unitSystem;
  });
  return page;
}

// Gives 0 before the list is built and wxNOT_FOUND (-1) when nothing is selected; MapParameterAt
// takes both as the column parameter.
int MapSettingsDialog::SelectedParameter() const {
  return m_parameterList ? m_parameterList->GetSelection() : 0;
}

// Refilling can change the map just set: number fields keep what their "%g" text reads back as, so
// a range end of 1234.5678 comes back from GetMap as 1234.57.
void MapSettingsDialog::SetMap(DashboardMap map) {
  // Declared first so that its scope covers every preview request below, including those made
  // inside RefreshControls.
  PreviewUpdates::Hold hold(*m_previewUpdates);
  m_map = std::move(map);
  RefreshControls();
  UpdatePreview();
}

void MapSettingsDialog::UpdatePreview() { m_previewUpdates->Request(); }

void MapSettingsDialog::RefreshControls() {
  PreviewUpdates::Hold hold(*m_previewUpdates);
  RefreshParameterInfo();
  RefreshMetricsPage();
  RefreshColumnsPage();
  RefreshRowsPage();
  UpdatePreview();
}

void MapSettingsDialog::RefreshParameterInfo() {
  // Fill comes first because it selects the first entry when none is selected, and the id shown
  // next depends on that selection.
  m_parameterBinders->Fill();
  ShowParameterId(m_pid, MapParameterAt(m_map.GetInfo(), SelectedParameter()).uniqueId);
  UpdatePreview();
}

void MapSettingsDialog::RefreshMetricsPage() {
  // The preview is requested after the refill, which may have written rounded numbers back into
  // m_map.
  m_metricsBinders->Fill();
  UpdatePreview();
}

void MapSettingsDialog::RefreshColumnsPage() {
  m_columnsBinders->Fill();
  UpdatePreview();
}

void MapSettingsDialog::RefreshRowsPage() {
  m_rowsBinders->Fill();
  UpdatePreview();
}

// PickParameter gets a reference to the id inside m_map, so a confirmed choice is already stored
// when the page is refreshed.
void MapSettingsDialog::OnSelectPid(wxCommandEvent&) {
  // Confirmed without a choice, the id is emptied; the unit system stays.
  if (PickParameter(m_shell, this, MapParameterAt(m_map.GetInfo(), SelectedParameter()).uniqueId))
    RefreshParameterInfo();
}

// Loads into a separate map, so m_map is replaced only when the load reports success.
void MapSettingsDialog::OnLoad(wxCommandEvent&) {
  DashboardMap loaded;
  if (RunTemplateLoad(this, TemplateKind::Map, loaded)) SetMap(loaded);
}

// Saves the working copy, with edits that have not been confirmed by OK.
void MapSettingsDialog::OnSaveAs(wxCommandEvent&) { RunTemplateSaveAs(this, TemplateKind::Map, GetMap()); }

// After a yes the whole map is replaced by a default one, parameter references included, not just
// the page in view.
void MapSettingsDialog::OnReset(wxCommandEvent&) {
  if (AskTemplateReset(this, TemplateKind::Map)) SetMap(DashboardMap());
}
