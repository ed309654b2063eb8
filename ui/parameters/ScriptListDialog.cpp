/*
 * Edits a working copy of the script PIDs: m_scripts holds the definitions and m_list shows a row
 * with the id of each. Create fills both from the port, and the handlers for New, Delete, Edit and
 * Import then change them together, going from a selected row's id to its definition through
 * FindScriptIndex. The id rules come from the ScriptListRules functions, which call back into the
 * port's prompt when an id is taken. OnClose hands the copy back to the port and then posts the
 * two worker commands.
 */
#include "ui/parameters/ScriptListDialog.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "app/base/FileFailure.h"
#include "app/events/VexdralEvents.h"
#include "app/toolwindows/ShellContext.h"
#include "ui/parameters/DiscardOnEscape.h"
#include "ui/parameters/PidScriptFile.h"
#include "ui/parameters/ScriptEditorDialog.h"
#include "ui/parameters/ScriptListRules.h"
#include "ui/parameters/ScriptToolsPort.h"

wxIMPLEMENT_DYNAMIC_CLASS(ScriptListDialog, wxDialog);

namespace {

wxString Text(const YString& text) { return wxString::FromUTF8(text.c_str()); }

void ShowError(wxWindow* parent, const wxString& message) {
  wxMessageBox(message, _("Error"), wxOK | wxICON_ERROR | wxCENTRE, parent);
}

}  // namespace

ScriptListDialog::ScriptListDialog(std::unique_ptr<ScriptToolsPort> port, ShellContext& shell, wxWindow* parent,
                                   wxWindowID id, const wxString& caption, const wxPoint& position, const wxSize& size,
                                   long style)
    : m_port(std::move(port)), m_shell(&shell) {
  // m_port has to be in place first, since Create reads the scripts from it.
  Create(parent, id, caption, position, size, style);
}

// Defined here because the header only forward-declares ScriptToolsPort, and unique_ptr needs the
// complete type to delete it.
ScriptListDialog::~ScriptListDialog() = default;

bool ScriptListDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position,
                              const wxSize& size, long style) {
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  if (!wxDialog::Create(parent, id, caption, position, size, style, "dialog")) return false;
  CreateControls();
  if (GetSizer()) GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  // The list box is unsorted, so rows and m_scripts start out in the same order; the handlers
  // still look a script up by id, not by row.
  for (const PidScriptDefinition& definition : m_port->GetPidScripts()) {
    m_scripts.Add(definition);
    m_list->Append(Text(definition.uniqueId));
  }
  Bind(wxEVT_BUTTON, &ScriptListDialog::OnNewScript, this, kNewId);
  Bind(wxEVT_BUTTON, &ScriptListDialog::OnDeleteScript, this, kDeleteId);
  Bind(wxEVT_BUTTON, &ScriptListDialog::OnEditScript, this, kEditId);
  Bind(wxEVT_BUTTON, &ScriptListDialog::OnExportScript, this, kExportId);
  Bind(wxEVT_BUTTON, &ScriptListDialog::OnImportScript, this, kImportId);
  Bind(wxEVT_BUTTON, &ScriptListDialog::OnClose, this, wxID_OK);
  for (const int needsSelection : {kDeleteId, kEditId, kExportId})
    Bind(wxEVT_UPDATE_UI, &ScriptListDialog::OnUpdateNeedsSelection, this, needsSelection);
  DiscardOnCloseBoxAndEscape(this);
  return true;
}

void ScriptListDialog::CreateControls() {
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  SetSizer(top);
  m_list = new wxListBox(this, kListId, wxDefaultPosition, wxSize(200, 300), 0, nullptr, wxLB_SINGLE);
  top->Add(m_list, 1, wxGROW | wxALL, 5);
  auto* column = new wxBoxSizer(wxVERTICAL);
  top->Add(column, 0, wxGROW | wxALL, 5);
  const auto button = [&](int id, const wxString& caption) {
    column->Add(new wxButton(this, id, caption), 0, wxGROW | wxALL, 5);
  };
  button(kNewId, _("New Script PID"));
  button(kDeleteId, _("Delete Script PID"));
  button(kEditId, _("Edit Script PID"));
  // A stretching spacer: it shares the spare height with the one below, which keeps Close at the
  // bottom.
  column->Add(5, 5, 1, wxGROW | wxALL, 5);
  button(kExportId, _("Export Selected PID"));
  button(kImportId, _("Import PID"));
  column->Add(5, 5, 1, wxGROW | wxALL, 5);
  button(wxID_OK, _("&Close"));
}

void ScriptListDialog::AddScript(const PidScriptDefinition& definition) {
  // Append returns the new row's position, so the added script becomes the selected one. The row
  // and the m_scripts entry must be added together.
  m_list->SetSelection(m_list->Append(Text(definition.uniqueId)));
  m_scripts.Add(definition);
}

bool ScriptListDialog::PromptForNewScriptId(PidScriptDefinition& definition) {
  return m_port->AskScriptId(this, definition);
}

void ScriptListDialog::OnUpdateNeedsSelection(wxUpdateUIEvent& event) {
  event.Enable(m_list->GetSelection() != wxNOT_FOUND);
}

void ScriptListDialog::OnNewScript(wxCommandEvent&) {
  // The id is checked against the working copy, so a script added since the dialog opened counts
  // too: with SCRIPT.000 and SCRIPT.001 present the new one is SCRIPT.002.
  AddScript(CreateTemplateDefinition(NextScriptId(m_scripts), m_port->GetProductName()));
}

void ScriptListDialog::OnDeleteScript(wxCommandEvent&) {
  const int selected = m_list->GetSelection();
  // The button is greyed only when update events run, so the handler checks the selection itself.
  if (selected == wxNOT_FOUND) return;
  if (wxMessageBox(_("Are you sure you want to delete the selected script PID?"), _("Confirm"),
                   wxYES_NO | wxICON_INFORMATION | wxCENTRE, this) != wxYES)
    return;
  // The temporary UTF-8 buffer lives to the end of this statement, long enough for the lookup.
  const int index = FindScriptIndex(m_scripts, m_list->GetString(selected).utf8_str().data());
  if (index >= 0) m_scripts.RemoveAt(size_t(index));
  m_list->Delete(unsigned(selected));
}

void ScriptListDialog::OnEditScript(wxCommandEvent&) {
  const int selected = m_list->GetSelection();
  if (selected == wxNOT_FOUND) return;
  const YString formerId(m_list->GetString(selected).utf8_str().data());
  const int index = FindScriptIndex(m_scripts, formerId);
  if (index < 0) return;
  ScriptEditorDialog editor(*m_shell, m_scripts[size_t(index)], this);
  if (editor.ShowModal() != wxID_OK) return;
  PidScriptDefinition edited = editor.GetDefinition();
  // Runs while m_scripts still holds the script under formerId. Afterwards the edited id is either
  // formerId, apart from letter case, or one that no script in the list has, and only then are the
  // entry and its row overwritten in place.
  ResolveEditedScriptId(m_scripts, formerId, edited,
                        [this](PidScriptDefinition& definition) { return PromptForNewScriptId(definition); });
  m_scripts[size_t(index)] = edited;
  m_list->SetString(unsigned(selected), Text(edited.uniqueId));
}

void ScriptListDialog::OnExportScript(wxCommandEvent&) {
  const int selected = m_list->GetSelection();
  if (selected == wxNOT_FOUND) return;
  const int index = FindScriptIndex(m_scripts, m_list->GetString(selected).utf8_str().data());
  // Writes the working copy's definition, so edits not yet stored by Close are in the file.
  if (index >= 0) ExportPidScriptFile(m_scripts[size_t(index)]);
}

void ScriptListDialog::OnImportScript(wxCommandEvent&) {
  PidScriptDefinition imported;
  if (!ImportPidScriptFile(imported)) return;
  if (!ResolveImportedScriptId(m_scripts, imported,
                               [this](PidScriptDefinition& definition) { return PromptForNewScriptId(definition); }))
    return;
  AddScript(imported);
}

void ScriptListDialog::OnClose(wxCommandEvent& event) {
  // The settings must be filled before the load command is posted, so that the worker's reload
  // finds the new list; the refresh is posted last so that it follows the reload.
  m_port->SetPidScripts(m_scripts);
  m_shell->PostCommand(ObdCmdLoadPidScriptsEvent());
  m_shell->PostCommand(ObdCmdRefreshPidListEvent());
  // Lets wxDialog's own OK handling run, which ends the modal loop.
  event.Skip();
}

bool ScriptListDialog::ExportPidScriptFile(const PidScriptDefinition& definition) {
  wxString path;
  if (!m_port->ChooseFile(this, ScriptToolsFile::ExportScript, path)) return false;
  wxBusyCursor busy;
  if (WritePidScriptFile(path.utf8_str().data(), definition)) return true;
  ShowError(this, DescribeSaveFailure(_("Failed to save PID script file!"), path));
  return false;
}

bool ScriptListDialog::ImportPidScriptFile(PidScriptDefinition& definition) {
  wxString path;
  if (!m_port->ChooseFile(this, ScriptToolsFile::ImportScript, path)) return false;
  wxBusyCursor busy;
  switch (ReadPidScriptFile(path.utf8_str().data(), definition)) {
    case PidScriptFileResult::Ok:
      return true;
    case PidScriptFileResult::LoadFailed:
      ShowError(this, _("Failed to load PID script file!"));
      return false;
    case PidScriptFileResult::TooLarge:
      ShowError(this, DescribeLoadFailure(_("Failed to load PID script file!"), YSTATUS_SIZE_TOO_LARGE));
      return false;
    case PidScriptFileResult::Invalid:
      ShowError(this, _("Invalid PID script file!"));
      return false;
  }
  // Reached only for a value outside the listed results, which counts as a failure.
  return false;
}

DialogResult RunScriptListDialog(ShellContext& shell, const DialogRequest& request) {
  // The dialog owns the port and lives on the stack, so both go away on return; the shell is only
  // referenced and must outlive the call.
  ScriptListDialog dialog(CreateProgramScriptToolsPort(shell), shell, request.parent, request.id, request.title,
                          request.position, request.size, request.style);
  DialogResult result;
  result.code = dialog.ShowModal();
  return result;
}
