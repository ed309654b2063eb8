#include "ui/dashboard-settings/GraphSettingsDialog.h"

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
#include <wx/utils.h>

#include <string>

#include "ui/dashboard-settings/GraphSettingsRules.h"
#include "ui/dashboard-settings/SettingsDialogFrame.h"
#include "ui/dashboard-settings/SettingsBinders.h"
#include "ui/dashboard-settings/TemplateActions.h"
#include "ui/dashboard-settings/TextAreaOwner.h"
#include "ui/dashboard-settings/TextAreaPage.h"
#include "ui/dashboards/DashBoard.h"

namespace {

constexpr int kBorder = 5;
constexpr int kSpinMaximum = 100;

// A two-column grid of labelled rows: labels right-aligned, the controls
// stretching.
wxFlexGridSizer* NewRowGrid() {
  auto* grid = new wxFlexGridSizer(2, 0, 0);
  grid->AddGrowableCol(1);
  return grid;
}

void AddLabel(wxWindow* parent, wxFlexGridSizer* grid, const wxString& label) {
  grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(GraphSettingsDialog, wxDialog);

wxBEGIN_EVENT_TABLE(GraphSettingsDialog, wxDialog)
  EVT_BUTTON(GraphSettingsDialog::ID_SELECT_PID, GraphSettingsDialog::OnSelectPid)
  EVT_BUTTON(wxID_OK, GraphSettingsDialog::OnOk)
  EVT_NOTEBOOK_PAGE_CHANGED(GraphSettingsDialog::ID_NOTEBOOK, GraphSettingsDialog::OnNotebookPageChanged)
  EVT_BUTTON(GraphSettingsDialog::ID_LOAD, GraphSettingsDialog::OnLoad)
  EVT_BUTTON(GraphSettingsDialog::ID_SAVE_AS, GraphSettingsDialog::OnSaveAs)
  EVT_BUTTON(GraphSettingsDialog::ID_RESET, GraphSettingsDialog::OnReset)
wxEND_EVENT_TABLE()

GraphSettingsDialog::GraphSettingsDialog() = default;

GraphSettingsDialog::GraphSettingsDialog(ShellContext& shell, wxWindow* parent, wxWindowID id, const wxString& title,
                                         const wxPoint& position, const wxSize& size, long style)
    : m_shell(&shell) {
  Create(parent, id, title, position, size, style);
}

GraphSettingsDialog::~GraphSettingsDialog() = default;

bool GraphSettingsDialog::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                                 const wxSize& size, long style) {
  // A dialog created by class name has no shell to build on.
  wxCHECK_MSG(m_shell, false, "the settings dialog is created with its shell context");
  // Command events of the controls stop here, not at the dashboard box.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, id, title, position, size, style, "dialog");
  m_parameterBinders = std::make_unique<SettingsBinders>([this] { RefreshParameterPage(); });
  m_metricsBinders = std::make_unique<SettingsBinders>([this] { RefreshMetricsPage(); });
  m_gridLineBinders = std::make_unique<SettingsBinders>([this] { RefreshGridLinesPage(); });
  m_axisBinders = std::make_unique<SettingsBinders>([this] { RefreshAxisPage(); });
  m_textAreas = std::make_unique<GraphTextAreas>([this]() -> GraphInfo& { return m_graph.GetInfo(); });
  CreateControls();
  FinishSettingsFrame(*this);
  m_parameterList->SetSelection(0);
  m_gridLineList->SetSelection(0);
  m_axisList->SetSelection(0);
  RefreshControls();
  return true;
}

void GraphSettingsDialog::CreateControls() {
  const SettingsFrame frame =
      BuildSettingsFrame(*m_shell, *this, {ID_NOTEBOOK, ID_PREVIEW, ID_LOAD, ID_SAVE_AS, ID_RESET}, kDashboardGraph);
  m_notebook = frame.notebook;
  m_preview = frame.preview;
  m_notebook->AddPage(CreateParameterPage(m_notebook), _("General"));
  m_notebook->AddPage(CreateMetricsPage(m_notebook), _("Metrics"));
  m_notebook->AddPage(CreateGridLinesPage(m_notebook), _("Grid Lines"));
  m_textAreaPage = std::make_unique<TextAreaPage>(m_notebook, *m_textAreas, [this] { UpdatePreview(); });
  m_notebook->AddPage(m_textAreaPage->GetPanel(), wxGetTranslation(TextAreaPage::Label()));
  m_notebook->AddPage(CreateAxisPage(m_notebook), _("Axis Info"));
}

wxWindow* GraphSettingsDialog::CreateParameterPage(wxWindow* parent) {
  auto* page = new wxPanel(parent, wxID_ANY);
  auto* column = new wxBoxSizer(wxVERTICAL);
  page->SetSizer(column);
  auto* group = new wxStaticBoxSizer(wxHORIZONTAL, page, _("Parameter Info"));
  column->Add(group, 1, wxEXPAND | wxALL, 2 * kBorder);
  wxWindow* box = group->GetStaticBox();
  SettingsBinders& binders = *m_parameterBinders;
  const auto line = [this]() -> GraphParameterInfo& { return GetSelectedParameterInfo(); };
  const auto entry = [this]() -> DashboardParameter& { return m_graph.GetInfo().parameters[SelectedParameter()]; };

  // The list binds first: a refill selects its first entry before the
  // other controls read the selected parameter.
  wxArrayString names;
  for (int k = 1; k <= kGraphLineCount; ++k) names.Add(wxString::Format(_("Parameter %d"), k));
  m_parameterList = new wxListBox(box, ID_PARAMETER_LIST, wxDefaultPosition, wxDefaultSize, names, wxLB_SINGLE);
  group->Add(m_parameterList, 0, wxEXPAND | wxALL, kBorder);
  binders.BindList(m_parameterList);

  auto* lineColumn = new wxBoxSizer(wxVERTICAL);
  group->Add(lineColumn, 1, wxEXPAND);
  auto* active = new wxCheckBox(box, ID_ACTIVE, _("Active"));
  lineColumn->Add(active, 0, wxALL, kBorder);
  binders.BindCheck(active, [line]() -> bool& { return line().active; });
  const ParameterControls controls =
      AddParameterControls(box, lineColumn, {ID_PID, ID_SELECT_PID, ID_ENGLISH, ID_METRIC});
  m_pid = controls.pid;
  binders.BindUnitSystem(controls.english, controls.metric, [entry]() -> uint32_t& { return entry().unitSystem; });

  // A colour row: the swatch and its "Pick Color" button.
  const auto addColour = [&](wxFlexGridSizer* grid, int swatchId, long swatchStyle, int pickId,
                             DashboardColour GraphParameterInfo::*colour) {
    auto* swatch = new wxTextCtrl(box, swatchId, wxEmptyString, wxDefaultPosition, wxDefaultSize, swatchStyle);
    auto* pick = new wxButton(box, pickId, _("Pick Color"));
    auto* pair = new wxBoxSizer(wxHORIZONTAL);
    pair->Add(swatch, 1, wxALIGN_CENTER_VERTICAL);
    pair->Add(pick, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, kBorder);
    grid->Add(pair, 0, wxEXPAND | wxALL, kBorder);
    binders.BindColour(swatch, pick, [line, colour]() -> DashboardColour& { return line().*colour; });
  };
  const auto addSpin = [&](wxFlexGridSizer* grid, int id, int32_t GraphParameterInfo::*field) {
    auto* spin = new wxSpinCtrl(box, id, "0", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, kSpinMaximum, 0);
    grid->Add(spin, 0, wxEXPAND | wxALL, kBorder);
    binders.BindSpin(
        spin, [line, field] { return int(line().*field); }, [line, field](int value) { line().*field = value; });
  };

  wxFlexGridSizer* lineGrid = NewRowGrid();
  lineColumn->Add(lineGrid, 0, wxEXPAND);
  AddLabel(box, lineGrid, _("Line Color:"));
  addColour(lineGrid, ID_LINE_COLOR, wxTE_READONLY, ID_PICK_LINE_COLOR, &GraphParameterInfo::lineColour);
  AddLabel(box, lineGrid, _("Line Width:"));
  addSpin(lineGrid, ID_LINE_WIDTH, &GraphParameterInfo::lineWidth);
  AddLabel(box, lineGrid, _("Line Style:"));
  auto* lineStyle = new wxChoice(box, ID_LINE_STYLE, wxDefaultPosition, wxDefaultSize,
                                 TranslatedEntries(PenStyleEntries()));
  lineGrid->Add(lineStyle, 0, wxEXPAND | wxALL, kBorder);
  // The choice is shown by its text (SetStyleChoice), not by a position.
  binders.BindChoice(
      lineStyle,
      [line, lineStyle] {
        SetStyleChoice(line().lineStyle, lineStyle);
        return kChoiceKeep;
      },
      [line, lineStyle](int) { line().lineStyle = GetStyleChoice(lineStyle); });

  auto* markerColumn = new wxBoxSizer(wxVERTICAL);
  group->Add(markerColumn, 1, wxEXPAND);
  auto* showMarker = new wxCheckBox(box, ID_SHOW_MARKER, _("Show Marker"));
  markerColumn->Add(showMarker, 0, wxALL, kBorder);
  binders.BindCheck(showMarker, [line]() -> bool& { return line().showMarker; });
  wxFlexGridSizer* markerGrid = NewRowGrid();
  markerColumn->Add(markerGrid, 0, wxEXPAND);
  AddLabel(box, markerGrid, _("Marker Type:"));
  auto* markerType = new wxChoice(box, ID_MARKER_TYPE, wxDefaultPosition, wxDefaultSize,
                                  TranslatedEntries(MarkerTypeEntries()));
  markerGrid->Add(markerType, 0, wxEXPAND | wxALL, kBorder);
  binders.BindChoice(
      markerType, [line] { return MarkerTypeShown(line().markerType); },
      [line](int index) { line().markerType = index; });
  AddLabel(box, markerGrid, _("Marker Color:"));
  // The marker's swatch takes typing; nothing reads what is typed.
  addColour(markerGrid, ID_MARKER_COLOR, 0, ID_PICK_MARKER_COLOR, &GraphParameterInfo::markerColour);
  AddLabel(box, markerGrid, _("Marker Size:"));
  addSpin(markerGrid, ID_MARKER_SIZE, &GraphParameterInfo::markerSize);
  return page;
}

wxWindow* GraphSettingsDialog::CreateMetricsPage(wxWindow* parent) {
  auto* page = new wxPanel(parent, wxID_ANY);
  auto* column = new wxBoxSizer(wxVERTICAL);
  page->SetSizer(column);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  column->Add(top, 0, wxEXPAND);
  const auto graph = [this]() -> GraphInfo& { return m_graph.GetInfo(); };
  const std::vector<SettingsPage<GraphInfo>>& groups = GraphMetricsGroups();
  for (size_t i = 0; i < groups.size(); ++i) {
    wxSizer* group = AddSettingsRows<GraphInfo>(page, groups[i], *m_metricsBinders, graph, false, m_rows, "Metrics ");
    (i + 1 < groups.size() ? top : column)->Add(group, 1, wxEXPAND | wxALL, kBorder);
  }
  return page;
}

// A list on the left choosing the record the rows on the right edit.
wxWindow* GraphSettingsDialog::CreateGridLinesPage(wxWindow* parent) {
  auto* page = new wxPanel(parent, wxID_ANY);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  page->SetSizer(row);
  auto* listColumn = new wxBoxSizer(wxVERTICAL);
  row->Add(listColumn, 1, wxEXPAND | wxALL, kBorder);
  listColumn->Add(new wxStaticText(page, wxID_ANY, _("Grid Lines:")), 0, wxALL, kBorder);
  m_gridLineList = new wxListBox(page, ID_GRID_LINE_LIST, wxDefaultPosition, wxDefaultSize,
                                 TranslatedEntries(GridLineListEntries()), wxLB_SINGLE);
  listColumn->Add(m_gridLineList, 1, wxEXPAND | wxALL, kBorder);
  m_gridLineBinders->BindList(m_gridLineList);
  row->Add(AddSettingsRows<GridLineInfo>(
               page, GridLineRows(), *m_gridLineBinders, [this]() -> GridLineInfo& { return GetSelectedGridLineInfo(); },
               false, m_rows, "Grid Lines "),
           1, wxALL, kBorder);
  return page;
}

wxWindow* GraphSettingsDialog::CreateAxisPage(wxWindow* parent) {
  auto* page = new wxPanel(parent, wxID_ANY);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  page->SetSizer(row);
  auto* listGroup = new wxStaticBoxSizer(wxVERTICAL, page, _("Axis List"));
  row->Add(listGroup, 0, wxEXPAND | wxALL, kBorder);
  m_axisList = new wxListBox(listGroup->GetStaticBox(), ID_AXIS_LIST, wxDefaultPosition, wxDefaultSize,
                             TranslatedEntries(AxisListEntries()), wxLB_SINGLE);
  listGroup->Add(m_axisList, 1, wxEXPAND | wxALL, kBorder);
  m_axisBinders->BindList(m_axisList);

  auto* infoGroup = new wxStaticBoxSizer(wxVERTICAL, page, _("Axis Info"));
  row->Add(infoGroup, 1, wxEXPAND | wxALL, kBorder);
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  infoGroup->Add(columns, 0, wxEXPAND);
  const auto axis = [this]() -> AxisInfo& { return GetSelectedAxisInfo(); };
  const std::vector<SettingsPage<AxisInfo>>& groups = AxisInfoGroups();
  for (size_t i = 0; i < groups.size(); ++i) {
    wxSizer* group =
        AddSettingsRows<AxisInfo>(infoGroup->GetStaticBox(), groups[i], *m_axisBinders, axis, false, m_rows, "Axis Info ");
    (i + 1 < groups.size() ? static_cast<wxSizer*>(columns) : infoGroup)->Add(group, 1, wxEXPAND | wxALL, kBorder);
  }
  // The x axis counts frames: its range is not used, only shown.
  for (const char* label : {"Range Minimum:", "Range Maximum:", "Auto Adjust Range", "Auto Adjust Increment:"})
    m_axisBinders->BindEnabled(m_rows.Find(std::string("Axis Info ") + label),
                               [this] { return m_axisList->GetSelection() > 0; });
  return page;
}

size_t GraphSettingsDialog::SelectedParameter() const {
  // The list keeps one entry selected from construction on.
  const int selected = m_parameterList ? m_parameterList->GetSelection() : wxNOT_FOUND;
  return selected >= 0 && selected < kGraphLineCount ? size_t(selected) : 0;
}

GraphParameterInfo& GraphSettingsDialog::GetSelectedParameterInfo() {
  return m_graph.GetInfo().lines[SelectedParameter()];
}

GridLineInfo& GraphSettingsDialog::GetSelectedGridLineInfo() {
  return GridLinesAt(m_graph.GetInfo(), m_gridLineList ? m_gridLineList->GetSelection() : 0);
}

AxisInfo& GraphSettingsDialog::GetSelectedAxisInfo() {
  return AxisAt(m_graph.GetInfo(), m_axisList ? m_axisList->GetSelection() : 0);
}

void GraphSettingsDialog::SetStyleChoice(int32_t value, wxChoice* choice) {
  choice->SetStringSelection(wxGetTranslation(PenStyleText(value)));
}

int32_t GraphSettingsDialog::GetStyleChoice(const wxChoice* choice) {
  const wxString selected = choice->GetStringSelection();
  for (const PenStyleRow& row : PenStyleRows())
    if (selected == wxGetTranslation(row.text)) return row.value;
  return PenStyleRows().front().value;
}

void GraphSettingsDialog::SetGraph(DashboardGraph graph) {
  m_graph = std::move(graph);
  RefreshControls();
  UpdatePreview();
}

void GraphSettingsDialog::UpdatePreview() {
  // Pages filled while the dialog is built have no preview to show yet.
  if (m_preview) m_preview->UpdateItem(0, m_graph);
}

void GraphSettingsDialog::RefreshControls() {
  RefreshParameterPage();
  RefreshMetricsPage();
  RefreshGridLinesPage();
  RefreshTextAreaPage();
  RefreshAxisPage();
  UpdatePreview();
}

void GraphSettingsDialog::RefreshMetricsPage() {
  m_metricsBinders->Fill();
  UpdatePreview();
}

void GraphSettingsDialog::RefreshGridLinesPage() {
  m_gridLineBinders->Fill();
  UpdatePreview();
}

void GraphSettingsDialog::RefreshAxisPage() {
  m_axisBinders->Fill();
  UpdatePreview();
}

void GraphSettingsDialog::RefreshParameterPage() {
  m_parameterBinders->Fill();
  ShowParameterId(m_pid, m_graph.GetInfo().parameters[SelectedParameter()].uniqueId);
  UpdatePreview();
}

void GraphSettingsDialog::RefreshTextAreaPage() { m_textAreaPage->Refresh(); }

void GraphSettingsDialog::OnSelectPid(wxCommandEvent&) {
  // Confirmed without a choice, the id is emptied and the line still made
  // active; the unit system stays.
  if (!PickParameter(m_shell, this, m_graph.GetInfo().parameters[SelectedParameter()].uniqueId)) return;
  GetSelectedParameterInfo().active = true;
  RefreshParameterPage();
}

void GraphSettingsDialog::OnOk(wxCommandEvent& event) {
  ClearTextAreaHighlights(*m_textAreas);
  event.Skip();
}

void GraphSettingsDialog::OnNotebookPageChanged(wxBookCtrlEvent& event) {
  if (event.GetEventObject() != m_notebook || !m_textAreaPage) return;
  const int page = event.GetSelection();
  if (page == wxNOT_FOUND) return;
  m_textAreaPage->PageChanged(m_notebook->GetPageText(size_t(page)), m_preview != nullptr);
}

void GraphSettingsDialog::OnLoad(wxCommandEvent&) {
  DashboardGraph loaded;
  if (RunTemplateLoad(this, TemplateKind::Graph, loaded)) SetGraph(loaded);
}

void GraphSettingsDialog::OnSaveAs(wxCommandEvent&) { RunTemplateSaveAs(this, TemplateKind::Graph, GetGraph()); }

void GraphSettingsDialog::OnReset(wxCommandEvent&) {
  if (AskTemplateReset(this, TemplateKind::Graph)) SetGraph(DashboardGraph());
}
