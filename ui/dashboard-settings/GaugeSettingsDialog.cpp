/*
 * Keeps one gauge, m_gauge, as the state that the pages, the preview and the template commands
 * share. Create first makes the binders and the text area access, then builds the frame and its
 * pages, and finally fills the controls from the gauge. Binders reach the gauge's fields through
 * accessors and get their page's refresh as a callback; a refresh copies the gauge into the
 * controls and the preview. Replacing the whole gauge, as loading and resetting do, goes through
 * SetGauge, which refreshes every page.
 */
#include "ui/dashboard-settings/GaugeSettingsDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "ui/dashboard-settings/GaugeSettingsRules.h"
#include "ui/dashboard-settings/SettingsDialogFrame.h"
#include "ui/dashboard-settings/SettingsBinders.h"
#include "ui/dashboard-settings/SettingsRowBuilder.h"
#include "ui/dashboard-settings/TextAreaOwner.h"
#include "ui/dashboard-settings/TextAreaPage.h"
#include "ui/dashboard-settings/TemplateActions.h"
#include "ui/dashboards/DashBoard.h"

namespace {

constexpr int kBorder = 5;

}  // namespace

wxIMPLEMENT_CLASS(GaugeSettingsDialog, wxDialog);

wxBEGIN_EVENT_TABLE(GaugeSettingsDialog, wxDialog)
  EVT_BUTTON(GaugeSettingsDialog::ID_SELECT_PID, GaugeSettingsDialog::OnSelectPid)
  EVT_BUTTON(wxID_OK, GaugeSettingsDialog::OnOk)
  EVT_NOTEBOOK_PAGE_CHANGED(GaugeSettingsDialog::ID_NOTEBOOK, GaugeSettingsDialog::OnNotebookPageChanged)
  EVT_BUTTON(GaugeSettingsDialog::ID_LOAD, GaugeSettingsDialog::OnLoad)
  EVT_BUTTON(GaugeSettingsDialog::ID_SAVE_AS, GaugeSettingsDialog::OnSaveAs)
  EVT_BUTTON(GaugeSettingsDialog::ID_RESET, GaugeSettingsDialog::OnReset)
wxEND_EVENT_TABLE()

GaugeSettingsDialog::GaugeSettingsDialog(ShellContext& shell, wxWindow* parent, wxWindowID id, const wxString& title,
                                         const wxPoint& position, const wxSize& size, long style)
    : m_shell(&shell) {
  // m_shell is already set by the initializer list, which matters because CreateControls
  // dereferences it.
  Create(parent, id, title, position, size, style);
}

// Defined here, where the types the header only forward-declares are complete, as their unique_ptr
// members need for deletion.
GaugeSettingsDialog::~GaugeSettingsDialog() = default;

bool GaugeSettingsDialog::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                                 const wxSize& size, long style) {
  // Command events of the controls stop here, not at the dashboard box.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, id, title, position, size, style, "dialog");
  // The binders and m_textAreas must exist before CreateControls, which dereferences them while
  // building the pages.
  m_generalBinders = std::make_unique<SettingsBinders>([this] { RefreshGeneralPage(); });
  m_metricsBinders = std::make_unique<SettingsBinders>([this] { RefreshMetricsPage(); });
  m_bandBinders = std::make_unique<SettingsBinders>([this] { RefreshColorBandPage(); });
  m_needleBinders = std::make_unique<SettingsBinders>([this] { RefreshNeedlePage(); });
  m_tickBinders = std::make_unique<SettingsBinders>([this] { RefreshTickPage(); });
  // The accessor asks m_gauge on each call instead of keeping a reference, so it follows a gauge
  // put in by SetGauge.
  m_textAreas = std::make_unique<GaugeTextAreas>([this]() -> GaugeInfo& { return m_gauge.GetInfo(); });
  CreateControls();
  FinishSettingsFrame(*this);
  // Must come after CreateControls: the refresh dereferences m_textAreaPage and the controls made
  // there.
  RefreshControls();
  return true;
}

void GaugeSettingsDialog::CreateControls() {
  const SettingsFrame frame =
      BuildSettingsFrame(*m_shell, *this, {ID_NOTEBOOK, ID_PREVIEW, ID_LOAD, ID_SAVE_AS, ID_RESET}, kDashboardGauge);
  // Stored before the first page is added, because page code and notebook events consult both
  // members.
  m_notebook = frame.notebook;
  m_preview = frame.preview;
  m_notebook->AddPage(CreateGeneralPage(m_notebook), _("General"));
  m_notebook->AddPage(CreateMetricsPage(m_notebook), _("Metrics"));
  m_notebook->AddPage(CreateColorBandPage(m_notebook), _("Color Bands"));
  m_notebook->AddPage(CreateNeedlePage(m_notebook), _("Needles"));
  // Built after the first four pages; until then m_textAreaPage is null, and OnNotebookPageChanged
  // ignores page changes raised by adding pages.
  m_textAreaPage = std::make_unique<TextAreaPage>(m_notebook, *m_textAreas, [this] { UpdatePreview(); });
  m_notebook->AddPage(m_textAreaPage->GetPanel(), wxGetTranslation(TextAreaPage::Label()));
  m_notebook->AddPage(CreateTickPage(m_notebook), _("Ticks"));
}

wxWindow* GaugeSettingsDialog::CreateGeneralPage(wxWindow* parent) {
  auto* page = new wxPanel(parent, wxID_ANY);
  auto* column = new wxBoxSizer(wxVERTICAL);
  page->SetSizer(column);

  auto* parameter = new wxStaticBoxSizer(wxVERTICAL, page, _("Parameter"));
  column->Add(parameter, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 2 * kBorder);
  wxWindow* box = parameter->GetStaticBox();
  const ParameterControls controls = AddParameterControls(box, parameter, {ID_PID, ID_SELECT_PID, ID_ENGLISH, ID_METRIC});
  m_pid = controls.pid;
  // The accessor returns a reference, so the two unit buttons work on the gauge's own field and no
  // separate copy has to be kept in step.
  m_generalBinders->BindUnitSystem(controls.english, controls.metric,
                                   [this]() -> uint32_t& { return m_gauge.GetInfo().parameter.unitSystem; });

  column->Add(CreateRows(page, GaugeOptionsPage(), *m_generalBinders, true), 0, wxEXPAND | wxALL, 2 * kBorder);
  return page;
}

wxWindow* GaugeSettingsDialog::CreateMetricsPage(wxWindow* parent) {
  auto* page = new wxPanel(parent, wxID_ANY);
  auto* column = new wxBoxSizer(wxVERTICAL);
  page->SetSizer(column);
  // Has its own id because page change events propagate up to the dialog, where the event table
  // entry is meant for the outer notebook.
  auto* inner = new wxNotebook(page, ID_METRICS_NOTEBOOK, wxDefaultPosition, wxDefaultSize, wxNB_TOP);
  column->Add(inner, 1, wxEXPAND | wxALL, kBorder);
  for (const GaugePage& rows : GaugeMetricsPages()) {
    auto* sub = new wxPanel(inner, wxID_ANY);
    auto* subColumn = new wxBoxSizer(wxVERTICAL);
    sub->SetSizer(subColumn);
    // Only the bar's group lays its two grids side by side.
    const bool twoGrids = rows.split < rows.rows.size();
    subColumn->Add(CreateRows(sub, rows, *m_metricsBinders, twoGrids), 1, wxEXPAND | wxALL, kBorder);
    inner->AddPage(sub, wxGetTranslation(rows.title));
  }
  return page;
}

wxSizer* GaugeSettingsDialog::CreateRows(wxWindow* parent, const GaugePage& page, SettingsBinders& binders,
                                         bool horizontal) {
  // Pages built through here hand over the same m_rows, the one collection that FindRowControl and
  // FindPickButton search by label.
  return AddSettingsRows<GaugeInfo>(
      parent, page, binders, [this]() -> GaugeInfo& { return m_gauge.GetInfo(); }, horizontal, m_rows);
}

void GaugeSettingsDialog::SetGauge(DashboardGauge gauge) {
  // The gauge is replaced before anything is refreshed, since the refreshes read m_gauge and would
  // otherwise show the old values.
  m_gauge = std::move(gauge);
  RefreshControls();
  UpdatePreview();
}

void GaugeSettingsDialog::UpdatePreview() {
  // Pages filled while the dialog is built have no preview to show yet.
  if (m_preview) m_preview->UpdateItem(0, m_gauge);
}

void GaugeSettingsDialog::RefreshControls() {
  RefreshGeneralPage();
  RefreshMetricsPage();
  RefreshColorBandPage();
  RefreshNeedlePage();
  RefreshTextAreaPage();
  RefreshTickPage();
}

void GaugeSettingsDialog::RefreshTextAreaPage() { m_textAreaPage->Refresh(); }

// The id field has no binder and is filled by hand; the binders fill the rest of the page. Call
// this after changing the general settings in m_gauge directly, as OnSelectPid does.
void GaugeSettingsDialog::RefreshGeneralPage() {
  ShowParameterId(m_pid, m_gauge.GetInfo().parameter.uniqueId);
  m_generalBinders->Fill();
  UpdatePreview();
}

void GaugeSettingsDialog::RefreshMetricsPage() {
  m_metricsBinders->Fill();
  UpdatePreview();
}

wxWindow* GaugeSettingsDialog::FindRowControl(const std::string& label) const { return m_rows.Find(label); }

wxButton* GaugeSettingsDialog::FindPickButton(const std::string& label) const { return m_rows.FindPick(label); }

// PickParameter is given the id inside m_gauge, so a true result needs only the page and preview
// brought up to date; otherwise nothing is refreshed.
void GaugeSettingsDialog::OnSelectPid(wxCommandEvent&) {
  // Confirmed without a choice, the id is emptied; the unit system stays.
  if (PickParameter(m_shell, this, m_gauge.GetInfo().parameter.uniqueId)) RefreshGeneralPage();
}

// The highlights are cleared before the dialog closes, so they don't stay in the gauge the caller
// then fetches. Skip passes the event on to wxDialog's own OK handling, which closes the dialog;
// without it the button would leave the dialog open.
void GaugeSettingsDialog::OnOk(wxCommandEvent& event) {
  ClearTextAreaHighlights(*m_textAreas);
  event.Skip();
}

void GaugeSettingsDialog::OnNotebookPageChanged(wxBookCtrlEvent& event) {
  // Compares the sender as well, so a page change from a nested notebook isn't taken for one of
  // the outer pages.
  if (event.GetEventObject() != m_notebook || !m_textAreaPage) return;
  const int page = event.GetSelection();
  // wxNOT_FOUND is -1 and would turn into a huge index in the size_t conversion below.
  if (page == wxNOT_FOUND) return;
  // The page is identified by its translated tab text, not its index, so the order of the tabs can
  // change without touching this handler.
  m_textAreaPage->PageChanged(m_notebook->GetPageText(size_t(page)), m_preview != nullptr);
}

void GaugeSettingsDialog::OnLoad(wxCommandEvent&) {
  // Loads into a separate gauge, so m_gauge keeps the user's edits unless the load reports
  // success.
  DashboardGauge loaded;
  if (RunTemplateLoad(this, TemplateKind::Gauge, loaded)) SetGauge(loaded);
}

void GaugeSettingsDialog::OnSaveAs(wxCommandEvent&) { RunTemplateSaveAs(this, TemplateKind::Gauge, GetGauge()); }

void GaugeSettingsDialog::OnReset(wxCommandEvent&) {
  // A default-constructed gauge is the reset state; it replaces all settings, the selected
  // parameter included, and only once the question is answered with yes.
  if (AskTemplateReset(this, TemplateKind::Gauge)) SetGauge(DashboardGauge());
}
