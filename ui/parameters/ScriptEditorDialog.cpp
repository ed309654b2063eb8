/*
 * Edits a copy of one script definition and gives the changes out only through Save. Create builds
 * the controls, styles the editor, fills both from m_definition and then sizes the window by what
 * they hold. Testing and saving both read the controls into a fresh copy with
 * GetDefinitionFromControls: a test posts that copy through the shell with the dialog's reply
 * target, and the result arrives later as an event; a save puts it in place of m_definition. The
 * row tables drive both filling and reading, which keeps the two directions in step.
 */
#include "ui/parameters/ScriptEditorDialog.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stc/stc.h>

#include "app/events/VexdralEvents.h"
#include "app/toolwindows/ShellContext.h"
#include "app/toolwindows/DisplayFit.h"
#include "ui/parameters/PidScriptFile.h"
#include "ui/parameters/ScriptEditorStyles.h"
#include "ui/parameters/ScriptListRules.h"

wxIMPLEMENT_DYNAMIC_CLASS(ScriptEditorDialog, wxDialog);

namespace {

wxString Text(const YString& text) { return wxString::FromUTF8(text.c_str()); }
YString Text(const wxString& text) { return YString(text.utf8_str().data()); }

// The six text rows, by property name.
const struct {
  // wxTRANSLATE only marks the text for the catalogue; the translation is looked up when the row
  // is built, so the table itself holds the untranslated label.
  const char* label;
  // The grid's key for the row. It is not translated and must be unique in the grid, because
  // GetDefinitionFromControls finds the value by it.
  const char* name;
  // A pointer to member: one loop can read or write whichever text field the row stands for, so a
  // new text property needs just one more table line.
  YString PidScriptDefinition::*field;
} kTextRows[] = {
    {wxTRANSLATE("Parameter ID"), "UniqueId", &PidScriptDefinition::uniqueId},
    {wxTRANSLATE("Name"), "Name", &PidScriptDefinition::name},
    {wxTRANSLATE("Category"), "Category", &PidScriptDefinition::category},
    {wxTRANSLATE("Manufacturer"), "Manufacturer", &PidScriptDefinition::manufacturer},
    {wxTRANSLATE("English Units"), "EnglishUnits", &PidScriptDefinition::englishUnits},
    {wxTRANSLATE("Metric Units"), "MetricUnits", &PidScriptDefinition::metricUnits},
};

constexpr const char* kPriorityName = "Priority";

// The three number rows, after the priority.
const struct {
  const char* label;
  const char* name;
  int32_t PidScriptDefinition::*field;
} kNumberRows[] = {
    {wxTRANSLATE("English Precision"), "EnglishPrecision", &PidScriptDefinition::englishPrecision},
    {wxTRANSLATE("Metric Precision"), "MetricPrecision", &PidScriptDefinition::metricPrecision},
    {wxTRANSLATE("Execution Order"), "ExecutionOrder", &PidScriptDefinition::executionOrder},
};

}  // namespace

ScriptEditorDialog::ScriptEditorDialog(ShellContext& shell, const PidScriptDefinition& definition,
                                       wxWindow* parent, wxWindowID id, const wxString& caption,
                                       const wxPoint& position, const wxSize& size, long style)
    : m_shell(&shell), m_definition(definition) {
  Create(parent, id, caption, position, size, style);
}

bool ScriptEditorDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position,
                                const wxSize& size, long style) {
  // Keeps command events that go unhandled here, or are skipped, from climbing to the parent
  // window's handlers.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  if (!wxDialog::Create(parent, id, caption, position, size, style, "dialog")) return false;
  CreateControls();
  // Styles come before text and sizing: SizeToContent measures the script in the control's default
  // style and adds the width of the line-number margin set here.
  InitializeScriptEditorStyles(m_editor, kScriptEditorLanguage);
  SetPropertiesFromDefinition(m_definition);
  SizeToContent();
  // Centring follows the sizing, since a window that grew afterwards would sit off centre.
  Centre(wxBOTH);
  Bind(wxEVT_BUTTON, &ScriptEditorDialog::OnTestScript, this, kTestScriptId);
  Bind(wxEVT_BUTTON, &ScriptEditorDialog::OnSaveScript, this, wxID_OK);
  Bind(EVT_OBD_SCRIPT_TEST_RESULT, &ScriptEditorDialog::OnScriptTestResult, this);
  return true;
}

void ScriptEditorDialog::CreateControls() {
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  SetSizer(top);
  auto* column = new wxBoxSizer(wxVERTICAL);
  top->Add(column, 1, wxGROW | wxALL, 5);

  column->Add(new wxStaticText(this, wxID_STATIC, _("Parameter Properties:")), 0, wxALIGN_LEFT | wxALL, 5);
  m_grid = new wxPropertyGrid(this, kPropertyGridId, wxDefaultPosition, wxSize(100, 150),
                              wxPG_DEFAULT_STYLE | wxSIMPLE_BORDER);
  column->Add(m_grid, 0, wxGROW | wxALL, 5);
  column->Add(new wxStaticText(this, wxID_STATIC, _("Parameter Script:")), 0, wxALIGN_LEFT | wxALL, 5);
  m_editor = new wxStyledTextCtrl(this, kEditorId, wxDefaultPosition, wxSize(500, 350), wxSIMPLE_BORDER);
  column->Add(m_editor, 1, wxGROW | wxALL, 5);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  column->Add(buttons, 0, wxGROW | wxALL, 5);
  buttons->Add(new wxButton(this, kTestScriptId, _("&Test Script")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  // A stretching spacer: it takes the spare width, so Test Script stays at the left and the other
  // two buttons at the right.
  buttons->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  buttons->Add(new wxButton(this, wxID_OK, _("&Save Script")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  // No handler is bound for this button; the standard id makes wxDialog itself close with
  // wxID_CANCEL, and m_definition is left alone.
  buttons->Add(new wxButton(this, wxID_CANCEL, _("&Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

void ScriptEditorDialog::SizeToContent() {
  // Every property row shows without scrolling.
  int rows = 0;
  for (wxPropertyGridIterator it = m_grid->GetIterator(); !it.AtEnd(); ++it) ++rows;
  // What the border takes: the outer height less the client height.
  const int frame = m_grid->GetSize().y - m_grid->GetClientSize().y;
  // One row more than is needed is reserved. The tables and the priority make 6 + 1 + 3 = 10 rows,
  // so with rows 20 pixels high and a frame of 2 the minimum is 11 * 20 + 2 = 222. The width of -1
  // sets no minimum.
  m_grid->SetMinSize(wxSize(-1, (rows + 1) * m_grid->GetRowHeight() + std::max(frame, 0)));

  // The script's longest line (at least a line of 80 characters) and some
  // 24 lines show whole, beside the line-number margin; the display limits
  // both below.
  int longest = m_editor->TextWidth(wxSTC_STYLE_DEFAULT, wxString('0', 80));
  for (int line = 0; line < m_editor->GetLineCount(); ++line)
    longest = std::max(longest, m_editor->TextWidth(wxSTC_STYLE_DEFAULT, m_editor->GetLine(line)));
  // Scintilla numbers its standard margins 0 to 4, and a margin that is not in use adds its width
  // of 0.
  int margins = 0;
  for (int margin = 0; margin < 5; ++margin) margins += m_editor->GetMarginWidth(margin);
  const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_editor);
  m_editor->SetMinSize(wxSize(longest + margins + scrollBar + 2 * m_editor->GetCharWidth(),
                              24 * m_editor->TextHeight(0)));
  // SetSizeHints turns the minimum sizes set above into the window's own, so they must be set
  // first. Fitting to the display comes last because a long script line can ask for more width
  // than the screen has.
  GetSizer()->SetSizeHints(this);
  FitInsideDisplay(this);
}

void ScriptEditorDialog::SetPropertiesFromDefinition(const PidScriptDefinition& definition) {
  // Emptied first, so that filling again does not add a second set of rows with the same names.
  m_grid->Clear();
  wxPGChoices priorities;
  for (int32_t priority = 1; priority <= 3; ++priority) priorities.Add(PriorityChoiceText(priority));
  for (const auto& row : kTextRows)
    m_grid->Append(new wxStringProperty(wxGetTranslation(row.label), row.name, Text(definition.*row.field)));
  wxPGProperty* priority = m_grid->Append(new wxEnumProperty(_("Priority"), kPriorityName, priorities));
  for (const auto& row : kNumberRows)
    m_grid->Append(new wxIntProperty(wxGetTranslation(row.label), row.name, long(definition.*row.field)));
  // The value is set by its text, not its number: the choices were added without values, so
  // priority 1 stands at index 0, and passing the number would select the wrong one.
  priority->SetValueFromString(PriorityChoiceText(definition.priority));
  m_grid->SetPropertyAttributeAll(wxPG_BOOL_USE_CHECKBOX, true);
  m_grid->Refresh();
  m_editor->SetText(Text(definition.script));
}

void ScriptEditorDialog::GetDefinitionFromControls(PidScriptDefinition& definition) const {
  // An edit still open in the grid counts as typed.
  m_grid->CommitChangesFromEditor();
  for (const auto& row : kTextRows) definition.*row.field = Text(m_grid->GetPropertyValueAsString(row.name));
  // The row yields the choice's text, which is turned back into a number; the priority the
  // definition holds so far goes along as the second argument.
  definition.priority = PriorityFromChoiceText(m_grid->GetPropertyValueAsString(kPriorityName), definition.priority);
  for (const auto& row : kNumberRows)
    definition.*row.field = static_cast<int32_t>(m_grid->GetPropertyValueAsInt(row.name));
  definition.script = Text(m_editor->GetText());
}

void ScriptEditorDialog::OnTestScript(wxCommandEvent&) {
  // Starts from the stored definition, so a field that has no control keeps its value.
  // m_definition itself is not touched, and Cancel after a test still discards what was typed.
  PidScriptDefinition typed = m_definition;
  GetDefinitionFromControls(typed);
  m_shell->PostCommand(ObdCmdTestPidScriptEvent(typed, m_replies.GetTarget()));
}

void ScriptEditorDialog::OnSaveScript(wxCommandEvent& event) {
  PidScriptDefinition edited = m_definition;
  GetDefinitionFromControls(edited);
  // A saved script is kept and exported as a script file: one too large
  // for it would neither open again nor export, so it is not saved and the
  // editor stays open with the text.
  if (!PidScriptFitsFile(edited)) {
    wxMessageBox(wxString::Format(_("This script PID is too large to be saved: its script file would be larger than "
                                    "%u MB."),
                                  unsigned(GetPidScriptFileBound() >> 20)),
                 _("Error"), wxOK | wxICON_ERROR | wxCENTRE, this);
    return;
  }
  // Stored only once the size check has passed, so a refused save leaves the earlier definition in
  // place.
  m_definition = edited;
  // Skipping passes the click on to wxDialog's own OK handling, which ends the dialog with
  // wxID_OK. The early return above does not skip, and that is what keeps the editor open.
  event.Skip();
}

void ScriptEditorDialog::OnScriptTestResult(ObdScriptTestResultEvent& event) {
  const wxString title = event.GetSuccess() ? _("Script Test Successful!") : _("Script Test Failed!");
  // The result heads the box as well as its title bar: a short output would
  // make the box too narrow for its title, which the title bar then cuts.
  wxMessageDialog box(this, title, title, wxOK | wxCENTRE | (event.GetSuccess() ? wxICON_INFORMATION : wxICON_ERROR));
  box.SetExtendedMessage(event.GetMessage());
  box.ShowModal();
}
