/*
 * Keeps alerts and their conditions as records attached to tree items and runs them against the
 * log's current values. Frame changes, logging changes, edits and loading all lead to
 * EvaluateAlerts, which passes each alert's records to the shared rules and then updates labels
 * and colours from the stored states. The settings grid is only a view of the selected record:
 * ShowItemSettings fills it and ApplyItemSettings reads it back. The tree owns the records and the
 * port supplies values, run state and sound, so the tree's items must be gone before the port is.
 */
#include "ui/diagnostics/AlertsFrame.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "app/toolwindows/ShellContext.h"
#include "app/sound/SoundOutput.h"
#include "ui/diagnostics/AlertItemData.h"
#include "ui/diagnostics/AlertsListXml.h"

namespace {

// wxTRANSLATE only marks the texts for the catalogue, because this table is built before a
// language is loaded. CreateControls translates them when it makes the labels. The swatch colours
// come from AlertStateColour, as the tree's do, so the legend can't drift from the items.
const struct {
  wxWindowID id;
  int32_t state;
  const char* text;
} kLegend[] = {
    {AlertsFrame::kUnmatchedSwatchId, ALERT_STATE_UNMATCHED, wxTRANSLATE("Alert data does not match the conditions specified")},
    {AlertsFrame::kMatchedSwatchId, ALERT_STATE_MATCHED, wxTRANSLATE("Alert data matches the conditions specified")},
    {AlertsFrame::kNoValueSwatchId, ALERT_STATE_NO_VALUE, wxTRANSLATE("Data not available to evaluate conditions")},
};

}  // namespace

wxIMPLEMENT_CLASS(AlertsFrame, VexdralChildFrame);

// Events are matched by the window ids that CreateControls gives the controls, so a control made
// with another id would lose its handler.
wxBEGIN_EVENT_TABLE(AlertsFrame, VexdralChildFrame)
  EVT_TREE_SEL_CHANGED(AlertsFrame::kTreeId, AlertsFrame::OnTreeSelectionChanged)
  EVT_BUTTON(AlertsFrame::kAddAlertId, AlertsFrame::OnAddAlert)
  EVT_UPDATE_UI(AlertsFrame::kAddAlertId, AlertsFrame::OnUpdateAddAlert)
  EVT_BUTTON(AlertsFrame::kAddConditionId, AlertsFrame::OnAddCondition)
  EVT_UPDATE_UI(AlertsFrame::kAddConditionId, AlertsFrame::OnUpdateNeedsSelection)
  EVT_BUTTON(AlertsFrame::kDeleteItemId, AlertsFrame::OnDeleteItem)
  EVT_UPDATE_UI(AlertsFrame::kDeleteItemId, AlertsFrame::OnUpdateNeedsSelection)
  EVT_UPDATE_UI(AlertsFrame::kSettingsId, AlertsFrame::OnUpdateSettings)
  EVT_PG_CHANGED(AlertsFrame::kSettingsId, AlertsFrame::OnSettingsChanged)
wxEND_EVENT_TABLE()

AlertsFrame::AlertsFrame(ShellContext& shell, wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                         const wxPoint& position, const wxSize& size, long style)
    : AlertsFrame(shell, CreateProgramAlertsTabPort(shell), parent, id, title, position, size, style) {}

// The other constructor ends here too. The port is stored before Create runs, since every item
// appended later takes its sound output from it.
AlertsFrame::AlertsFrame(ShellContext& shell, std::unique_ptr<AlertsTabPort> port, wxAuiMDIParentFrame* parent,
                         wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size, long style)
    : m_shell(shell), m_port(std::move(port)) {
  Create(parent, id, title, position, size, style);
}

// The records stop the port's sound output as they go: they go first.
AlertsFrame::~AlertsFrame() {
  // The base class destroys the child windows only after m_port is gone, so leaving the items to
  // it would be too late. The tree is null when the base Create failed.
  if (m_tree) m_tree->DeleteAllItems();
}

// On failure no controls exist and m_tree stays null.
bool AlertsFrame::Create(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                         const wxSize& size, long style) {
  if (!VexdralChildFrame::Create(parent, id, title, position, size, style)) return false;
  CreateControls();
  Centre(wxBOTH);
  m_tree->DeleteAllItems();
  // The style hides this root, but it must exist before anything is appended: alerts are its
  // direct children, and IsAlert compares against it.
  m_root = m_tree->AddRoot("Root");
  return true;
}

// The tree takes all spare width, because the right column has proportion 0. In that column the
// settings box alone has proportion 1 and takes the spare height.
void AlertsFrame::CreateControls() {
  auto* frameSizer = new wxBoxSizer(wxHORIZONTAL);
  SetSizer(frameSizer);
  m_tree = new wxTreeCtrl(this, kTreeId, wxDefaultPosition, wxSize(100, 100),
                          wxTR_HAS_BUTTONS | wxTR_NO_LINES | wxTR_ROW_LINES | wxTR_HIDE_ROOT |
                              wxTR_FULL_ROW_HIGHLIGHT | wxTR_SINGLE,
                          wxDefaultValidator, "treeCtrl");
  frameSizer->Add(m_tree, 1, wxEXPAND | wxALL, 5);

  auto* right = new wxBoxSizer(wxVERTICAL);
  frameSizer->Add(right, 0, wxEXPAND);

  auto* operationsBox = new wxStaticBox(this, wxID_ANY, _("Operations"), wxDefaultPosition, wxDefaultSize, 0, "groupBox");
  auto* operations = new wxStaticBoxSizer(operationsBox, wxVERTICAL);
  right->Add(operations, 0, wxEXPAND | wxALL, 5);
  const auto addButton = [&](wxWindowID id, const wxString& label) {
    auto* button = new wxButton(this, id, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
    operations->Add(button, 0, wxEXPAND | wxALL, 5);
    return button;
  };
  m_addAlert = addButton(kAddAlertId, _("Add Alert"));
  m_addCondition = addButton(kAddConditionId, _("Add Condition"));
  m_deleteItem = addButton(kDeleteItemId, _("Delete Item"));

  auto* settingsBox = new wxStaticBox(this, wxID_ANY, _("Settings"), wxDefaultPosition, wxDefaultSize, 0, "groupBox");
  auto* settings = new wxStaticBoxSizer(settingsBox, wxVERTICAL);
  right->Add(settings, 1, wxEXPAND | wxALL, 5);
  m_grid = new wxPropertyGrid(this, kSettingsId, wxDefaultPosition, wxSize(300, 150),
                              wxPG_DEFAULT_STYLE | wxSIMPLE_BORDER);
  settings->Add(m_grid, 1, wxEXPAND | wxALL | wxFIXED_MINSIZE, 5);

  auto* legendBox = new wxStaticBox(this, wxID_ANY, _("Legend"), wxDefaultPosition, wxDefaultSize, 0, "groupBox");
  auto* legend = new wxStaticBoxSizer(legendBox, wxVERTICAL);
  right->Add(legend, 0, wxEXPAND | wxALL, 5);
  // Two columns, filled from left to right: each legend entry adds a swatch and then its text, so
  // three entries make three rows.
  auto* rows = new wxFlexGridSizer(2);
  legend->Add(rows, 0, wxEXPAND);
  for (const auto& entry : kLegend) {
    auto* swatch = new wxPanel(this, entry.id, wxDefaultPosition, wxSize(10, 10), wxSIMPLE_BORDER, "panel");
    swatch->SetBackgroundColour(AlertStateColour(entry.state));
    rows->Add(swatch, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    rows->Add(new wxStaticText(this, wxID_STATIC, wxGetTranslation(entry.text), wxDefaultPosition, wxDefaultSize, 0,
                               "staticText"),
              0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  }
}

// The hidden root counts as no selection.
wxTreeItemId AlertsFrame::GetSelectedItem() const {
  const wxTreeItemId item = m_tree->GetSelection();
  return item.IsOk() && item != m_root ? item : wxTreeItemId();
}

// Depth alone tells the two kinds apart: a child of the root is an alert, and anything deeper is a
// condition. The item must be valid.
bool AlertsFrame::IsAlert(const wxTreeItemId& item) const { return m_tree->GetItemParent(item) == m_root; }

// The pointer leads into data owned by the tree item and dies with it, so it must not be kept
// across a deletion. The cast relies on AppendItem being the place where items get their data.
AlertRecord* AlertsFrame::GetRecord(const wxTreeItemId& item) const {
  if (!item.IsOk() || item == m_root) return nullptr;
  auto* data = static_cast<AlertItemData*>(m_tree->GetItemData(item));
  return data ? &data->Record() : nullptr;
}

// Collects direct children only, into a list of its own, so callers can work on the items without
// holding the tree's cookie.
std::vector<wxTreeItemId> AlertsFrame::GetConditionItems(const wxTreeItemId& alert) const {
  std::vector<wxTreeItemId> items;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = m_tree->GetFirstChild(alert, cookie); child.IsOk();
       child = m_tree->GetNextChild(alert, cookie))
    items.push_back(child);
  return items;
}

// Alerts are to the root what conditions are to an alert, so the same walk serves both.
std::vector<wxTreeItemId> AlertsFrame::GetAlertItems() const { return GetConditionItems(m_root); }

// The tree takes ownership of the new item data and deletes it with the item. The label is a first
// text that UpdateItemLabel replaces at the next evaluation.
wxTreeItemId AlertsFrame::AppendItem(const wxTreeItemId& parent, AlertRecord record, const wxString& firstLabel) {
  return m_tree->AppendItem(parent, firstLabel, -1, -1, new AlertItemData(m_port->GetSoundOutput(), std::move(record)));
}

// The root stays, so that later alerts still have a parent.
void AlertsFrame::ClearAlerts() { m_tree->DeleteChildren(m_root); }

// Replaces the current alerts rather than adding to them, so a null node or one without a list
// leaves the tree empty.
void AlertsFrame::ReadAlertsList(YXmlNode alertsData) {
  m_tree->DeleteChildren(m_root);
  for (AlertEntry& entry : ::ReadAlertsList(alertsData)) {
    // Copied first, because the record is moved away in the call that also needs the name.
    const wxString name = entry.alert.alertName;
    const wxTreeItemId alert = AppendItem(m_root, std::move(entry.alert), name);
    for (AlertRecord& condition : entry.conditions) AppendItem(alert, std::move(condition), _("Condition"));
    m_tree->Expand(alert);
  }
  // Gives the new items their real labels and colours; it can also fire alerts at once if their
  // conditions already match.
  EvaluateAlerts();
  const wxTreeItemId selected = GetSelectedItem();
  if (selected.IsOk()) ShowItemSettings(selected);
}

// Works on copies of the records, sound bytes included, and leaves the tree as it is. The copies
// carry states and playing flags too, which the XML writer passes over.
YXmlNode AlertsFrame::WriteAlertsList() {
  std::vector<AlertEntry> alerts;
  for (const wxTreeItemId& alert : GetAlertItems()) {
    AlertEntry entry;
    entry.alert = *GetRecord(alert);
    for (const wxTreeItemId& condition : GetConditionItems(alert)) entry.conditions.push_back(*GetRecord(condition));
    alerts.push_back(std::move(entry));
  }
  return ::WriteAlertsList(alerts);
}

// The argument isn't needed, since EvaluateAlerts asks the port for the run state itself.
void AlertsFrame::OnLoggingStateChanged(int /*state*/) { EvaluateAlerts(); }

// The grid isn't touched here, so a refresh during playback or logging doesn't disturb a value
// being edited.
void AlertsFrame::EvaluateAlerts() {
  // Read once per pass, so that all alerts are judged under the same playback and recording state.
  const AlertRunState run = m_port->GetRunState();
  std::vector<AlertRecord*> conditions;
  for (const wxTreeItemId& alert : GetAlertItems()) {
    const std::vector<wxTreeItemId> conditionItems = GetConditionItems(alert);
    // The vector is reused between alerts. Without clearing it, an alert would also be judged by
    // the conditions of those before it.
    conditions.clear();
    for (const wxTreeItemId& item : conditionItems) conditions.push_back(GetRecord(item));
    EvaluateAndFireAlert(*GetRecord(alert), conditions.data(), conditions.size(), *m_port, run,
                         m_port->GetSoundOutput(), *m_port);
    // Labels come after the evaluation because the colours are read from the states it has just
    // stored.
    for (const wxTreeItemId& item : conditionItems) UpdateItemLabel(item);
    UpdateItemLabel(alert);
  }
}

// Only what changed is set: the tree repaints items on every set.
void AlertsFrame::UpdateItemLabel(const wxTreeItemId& item) {
  const AlertRecord& record = *GetRecord(item);
  const wxColour colour = AlertStateColour(record.state);
  if (m_tree->GetItemBackgroundColour(item) != colour) m_tree->SetItemBackgroundColour(item, colour);
  const wxString label = IsAlert(item) ? AlertLabel(record) : ConditionLabel(record);
  if (m_tree->GetItemText(item) != label) m_tree->SetItemText(item, label);
}

// Rebuilds the grid for an alert or a condition, and leaves it empty for an invalid item. The
// property names are the keys ApplyItemSettings reads by, so a name changed here must change there
// too.
void AlertsFrame::ShowItemSettings(const wxTreeItemId& item) {
  m_grid->Clear();
  const AlertRecord* record = GetRecord(item);
  if (record && IsAlert(item)) {
    m_grid->Append(new wxPropertyCategory(_("Alert Settings"), "AlertSettings"));
    m_grid->Append(new wxStringProperty(_("Alert Name"), "AlertName", record->alertName));
    m_grid->Append(new wxBoolProperty(_("Play Sound"), "PlaySound", record->playSound));
    m_grid->Append(new wxBoolProperty(_("Loop Sound"), "LoopSound", record->loopSound));
    m_grid->Append(new wxFileProperty(_("Sound File Name"), "SoundFileName", record->soundFileName));
    m_grid->Append(new wxBoolProperty(_("Add Bookmark"), "AddBookmark", record->addBookmark));
  } else if (record) {
    m_grid->Append(new wxPropertyCategory(_("Condition Settings"), "ConditionSettings"));
    m_grid->Append(new wxStringProperty(_("PID"), "ConditionPid", record->conditionPid));
    m_grid->Append(new wxBoolProperty(_("Metric"), "MetricValue", record->metric));
    wxArrayString labels;
    for (int32_t code = 0; code < ALERT_OP_COUNT; ++code) labels.Add(wxGetTranslation(AlertOperatorLabel(code)));
    // With an empty value array each choice's value is its index, so the labels must be added in
    // code order: the third label has value 2, which is ALERT_OP_GREATER.
    m_grid->Append(new wxEnumProperty(_("Condition Operator"), "ConditionOperator", labels, wxArrayInt(),
                                      record->conditionOperator));
    m_grid->Append(new wxStringProperty(_("Condition Value"), "ConditionValue", record->conditionValue));
  }
  // Applies to properties already in the grid, so it has to follow the appends and be repeated
  // after each Clear.
  m_grid->SetPropertyAttributeAll(wxPG_BOOL_USE_CHECKBOX, true);
  m_grid->SetSplitterLeft();
  m_grid->Refresh();
}

// Copies every value of the grid, not just the edited one, into the record and evaluates at once.
void AlertsFrame::ApplyItemSettings(const wxTreeItemId& item) {
  AlertRecord* record = GetRecord(item);
  if (!record) return;
  if (IsAlert(item)) {
    record->alertName = m_grid->GetPropertyValueAsString("AlertName");
    record->playSound = m_grid->GetPropertyValueAsBool("PlaySound");
    record->loopSound = m_grid->GetPropertyValueAsBool("LoopSound");
    record->addBookmark = m_grid->GetPropertyValueAsBool("AddBookmark");
    // Any edit of an alert silences the output and clears its playing flag, so the evaluation
    // below decides about the sound afresh with the new settings.
    m_port->GetSoundOutput().Stop();
    record->soundPlaying = false;
    const wxString fileName = m_grid->GetPropertyValueAsString("SoundFileName");
    // The file is read only when its name changes. Other edits keep the bytes already in the
    // record, which may have come from the configuration.
    if (fileName != record->soundFileName) {
      record->soundFileName = fileName;
      if (!LoadAlertSoundFile(*record, fileName))
        wxMessageBox(_("Error loading sound file!"), _("Error"), wxOK | wxICON_ERROR | wxCENTRE, this);
    }
  } else {
    record->conditionPid = m_grid->GetPropertyValueAsString("ConditionPid");
    record->metric = m_grid->GetPropertyValueAsBool("MetricValue");
    // An unknown code read from a file stays until another operator is chosen.
    const long choice = m_grid->GetPropertyValueAsLong("ConditionOperator");
    // Valid choices are 0 to 5, as ALERT_OP_COUNT is 6.
    if (choice >= 0 && choice < ALERT_OP_COUNT) record->conditionOperator = int32_t(choice);
    record->conditionValue = m_grid->GetPropertyValueAsString("ConditionValue");
  }
  EvaluateAlerts();
}

// The common end of adding and deleting. A deletion passes an invalid item, and the grid then
// shows whatever the tree has selected now, or nothing.
void AlertsFrame::FinishEdit(const wxTreeItemId& item) {
  if (item.IsOk()) {
    m_tree->EnsureVisible(item);
    m_tree->SelectItem(item);
  }
  EvaluateAlerts();
  ShowItemSettings(GetSelectedItem());
  m_shell.SetConfigurationModified();
}

void AlertsFrame::OnTreeSelectionChanged(wxTreeEvent& event) {
  // Losing the selection is left to OnUpdateSettings, which clears and disables the grid.
  if (event.GetItem().IsOk() && event.GetItem() != m_root) ShowItemSettings(event.GetItem());
}

void AlertsFrame::OnAddAlert(wxCommandEvent& /*event*/) {
  AlertRecord alert;
  alert.alertName = _("New Alert");
  FinishEdit(AppendItem(m_root, std::move(alert), _("Alert")));
}

void AlertsFrame::OnAddCondition(wxCommandEvent& /*event*/) {
  // With a condition selected, the new one goes to the same alert: the loop below climbs until it
  // reaches a child of the root.
  wxTreeItemId alert = GetSelectedItem();
  if (!alert.IsOk()) return;
  while (!IsAlert(alert)) alert = m_tree->GetItemParent(alert);
  const wxTreeItemId condition = AppendItem(alert, AlertRecord(), _("Condition"));
  m_tree->Expand(alert);
  FinishEdit(condition);
}

void AlertsFrame::OnDeleteItem(wxCommandEvent& /*event*/) {
  const wxTreeItemId item = GetSelectedItem();
  if (!item.IsOk()) return;
  const wxString question = IsCondition(item) ? _("Are you sure you want to delete this condition?")
                                              : _("Are you sure you want to delete this alert and all its conditions?");
  if (wxMessageBox(question, _("Confirm Delete"), wxYES_NO | wxICON_WARNING | wxCENTRE, this) != wxYES) return;
  // Deleting an alert takes its conditions with it, and their records go with the items.
  m_tree->Delete(item);
  FinishEdit(wxTreeItemId());
}

void AlertsFrame::OnUpdateAddAlert(wxUpdateUIEvent& event) { event.Enable(true); }

void AlertsFrame::OnUpdateNeedsSelection(wxUpdateUIEvent& event) { event.Enable(GetSelectedItem().IsOk()); }

// Update events arrive again and again while the program is idle, so work is done only when the
// selection and the grid's enabled state disagree. Otherwise the grid would be cleared or
// repainted each time.
void AlertsFrame::OnUpdateSettings(wxUpdateUIEvent& /*event*/) {
  const bool selected = GetSelectedItem().IsOk();
  if (selected && !m_grid->IsEnabled()) {
    m_grid->Refresh();
    m_grid->Enable();
  } else if (!selected && m_grid->IsEnabled()) {
    m_grid->Clear();
    m_grid->Refresh();
    m_grid->Disable();
  }
}

// Arrives after the grid has accepted the new value, so reading the grid back gives the edited
// state.
void AlertsFrame::OnSettingsChanged(wxPropertyGridEvent& /*event*/) {
  ApplyItemSettings(GetSelectedItem());
  m_shell.SetConfigurationModified();
}
