/*
 * Shows the loaded plugins and sends commands to add, remove or configure them. Nothing is loaded
 * here: each action posts a command through the shell, and the replies arrive later as events. A
 * successful load result asks for the plugin list again, and OnPluginList refills the control from
 * the answer. The list control is the only place the dialog keeps the paths, and OnClose stores
 * them from there.
 */
#include "ui/parameters/PluginManagerDialog.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include "app/events/VexdralEvents.h"
#include "app/shell/PidInfoUpdate.h"
#include "app/toolwindows/ShellContext.h"
#include "ui/parameters/DiscardOnEscape.h"
#include "ui/parameters/PluginPaths.h"
#include "ui/parameters/ScriptToolsPort.h"

wxIMPLEMENT_DYNAMIC_CLASS(PluginManagerDialog, wxDialog);

namespace {

constexpr int kColumnWidth = 245;

// Bytes that are not valid UTF-8 give an empty string.
wxString Text(const YString& text) { return wxString::FromUTF8(text.c_str()); }

// The file by the path the person chose, and why it did not load.
wxString PluginLoadFailureText(const wxString& path, const wxString& failure) {
  wxString text = wxString::Format(_("Failed to load plugin: %s"), path);
  // The reason is optional; when there is one, a blank line sets it apart from the path.
  if (!failure.empty()) text += "\n\n" + failure;
  return text;
}

}  // namespace

PluginManagerDialog::PluginManagerDialog(std::unique_ptr<ScriptToolsPort> port, ShellContext& shell,
                                         wxWindow* parent, wxWindowID id, const wxString& caption,
                                         const wxPoint& position, const wxSize& size, long style)
    : m_port(std::move(port)), m_shell(&shell) {
  // The port and shell are set before this call because Create already posts a command through
  // m_shell.
  Create(parent, id, caption, position, size, style);
}

PluginManagerDialog::~PluginManagerDialog() = default;

bool PluginManagerDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position,
                                 const wxSize& size, long style) {
  // Keeps command events from the dialog's controls from travelling on to the parent window.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  if (!wxDialog::Create(parent, id, caption, position, size, style, "dialog")) return false;
  CreateControls();
  if (GetSizer()) GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  // Both columns must exist before the first reply, since OnPluginList writes the name into column
  // 1.
  m_list->InsertColumn(0, _("Plugin Path"));
  m_list->InsertColumn(1, _("Plugin Name"));
  m_list->SetColumnWidth(0, kColumnWidth);
  m_list->SetColumnWidth(1, kColumnWidth);
  Bind(wxEVT_BUTTON, &PluginManagerDialog::OnAddPlugin, this, kAddId);
  Bind(wxEVT_BUTTON, &PluginManagerDialog::OnRemovePlugin, this, kRemoveId);
  Bind(wxEVT_BUTTON, &PluginManagerDialog::OnPluginSettings, this, kSettingsId);
  Bind(wxEVT_BUTTON, &PluginManagerDialog::OnClose, this, wxID_OK);
  // Remove and Settings are enabled by update events, so they follow the selection without code at
  // each place that changes it.
  for (const int needsSelection : {kRemoveId, kSettingsId})
    Bind(wxEVT_UPDATE_UI, &PluginManagerDialog::OnUpdateNeedsSelection, this, needsSelection);
  Bind(EVT_OBD_PLUGIN_RESULT, &PluginManagerDialog::OnPluginResult, this);
  Bind(EVT_OBD_PLUGIN_LIST, &PluginManagerDialog::OnPluginList, this);
  DiscardOnCloseBoxAndEscape(this);
  // Comes last, when the list control and both reply handlers are in place to take the answer.
  PostGetPluginList();
  return true;
}

void PluginManagerDialog::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  m_list = new wxListCtrl(this, kListId, wxDefaultPosition, wxSize(500, 300), wxLC_REPORT | wxLC_SINGLE_SEL);
  top->Add(m_list, 1, wxGROW | wxALL, 5);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  top->Add(buttons, 0, wxGROW | wxALL, 5);
  const auto button = [&](int id, const wxString& caption) {
    auto* control = new wxButton(this, id, caption);
    buttons->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return control;
  };
  button(kAddId, _("&Add Plugin"));
  button(kRemoveId, _("&Remove Plugin"));
  button(kSettingsId, _("Plugin &Settings"));
  // The stretching spacer takes the spare width, which pushes Close to the right edge.
  buttons->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  button(wxID_OK, _("&Close"))->SetDefault();
}

wxArrayString PluginManagerDialog::GetPluginPaths() const {
  wxArrayString paths;
  for (long row = 0; row < m_list->GetItemCount(); ++row) paths.Add(m_list->GetItemText(row, 0));
  return paths;
}

bool PluginManagerDialog::IsPluginListed(const wxString& path) const {
  return IsPluginPathListed(GetPluginPaths(), path);
}

// Returns -1 when no row is selected; the handlers test for that themselves and do not rely on the
// disabled buttons.
long PluginManagerDialog::GetFirstSelected() const {
  return m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void PluginManagerDialog::PostGetPluginList() { m_shell->PostCommand(ObdCmdGetPluginListEvent(m_replies.GetTarget())); }

void PluginManagerDialog::OnUpdateNeedsSelection(wxUpdateUIEvent& event) {
  event.Enable(m_list->GetSelectedItemCount() > 0);
}

// Adds no row itself: the plugin appears once its load result has arrived and the list has been
// fetched again. A cancelled file choice ends here without a message.
void PluginManagerDialog::OnAddPlugin(wxCommandEvent&) {
  wxString path;
  if (!m_port->ChooseFile(this, ScriptToolsFile::AddPlugin, path)) return;
  if (IsPluginListed(path)) {
    wxMessageBox(_("That plugin is already loaded!"), _("Error"), wxOK | wxICON_ERROR, this);
    return;
  }
  m_shell->PostCommand(ObdCmdLoadPluginEvent(path, m_replies.GetTarget()));
}

void PluginManagerDialog::OnRemovePlugin(wxCommandEvent&) {
  const long row = GetFirstSelected();
  if (row < 0) return;
  m_shell->PostCommand(ObdCmdUnloadPluginEvent(m_list->GetItemText(row, 0)));
  // The unload command carries no reply target, so the new list is requested right behind it. The
  // order matters: asked for first, the list could still contain the removed plugin.
  PostGetPluginList();
}

void PluginManagerDialog::OnPluginSettings(wxCommandEvent&) {
  const long row = GetFirstSelected();
  if (row < 0) return;
  m_shell->PostCommand(ObdCmdShowPluginSettingsEvent(m_list->GetItemText(row, 0)));
}

// Success only triggers a new list request; a failure shows the message and leaves the rows as
// they are.
void PluginManagerDialog::OnPluginResult(ObdPluginResultEvent& event) {
  if (event.GetSuccess())
    PostGetPluginList();
  else
    wxMessageBox(PluginLoadFailureText(event.GetPluginPath(), event.GetFailure()), _("Error"), wxOK | wxICON_ERROR,
                 this);
}

void PluginManagerDialog::OnPluginList(ObdPluginListEvent& event) {
  // Each reply replaces all rows, which also drops the selection, so Remove and Settings go grey
  // until a row is chosen again.
  m_list->DeleteAllItems();
  const YArrayString& paths = event.GetFiles();
  const YArrayString& names = event.GetNames();
  // Paths and names pair by index and the shorter array ends the loop: 3 paths with 2 names give 2
  // rows.
  for (uint32_t i = 0; i < paths.GetCount() && i < names.GetCount(); ++i) {
    const long row = m_list->InsertItem(m_list->GetItemCount(), Text(paths.GetAt(i)));
    m_list->SetItem(row, 1, Text(names.GetAt(i)));
  }
}

// Posts the plugin parameter load ahead of the PID list refresh, so that the refresh is queued
// behind it. The paths saved are those now in the list, so a load still waiting for its reply is
// not among them.
void PluginManagerDialog::OnClose(wxCommandEvent& event) {
  m_shell->PostCommand(ObdCmdLoadPluginParametersEvent());
  // The selected PIDs' units and priorities go to the worker again, without
  // the vehicle's PID information.
  PostUpdatePidInfoCommand(*m_shell, m_shell->GetVehicleManager(), false, true);
  m_shell->PostCommand(ObdCmdRefreshPidListEvent());
  m_port->SetPluginPaths(GetPluginPaths());
  // Lets the dialog's standard wxID_OK handling run, which ends the modal loop.
  event.Skip();
}

DialogResult RunPluginManagerDialog(ShellContext& shell, const DialogRequest& request) {
  PluginManagerDialog dialog(CreateProgramScriptToolsPort(shell), shell, request.parent, request.id, request.title,
                             request.position, request.size, request.style);
  DialogResult result;
  // Blocks until the dialog closes while events are still handled, so the worker's replies reach
  // it meanwhile.
  result.code = dialog.ShowModal();
  return result;
}
