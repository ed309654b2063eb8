/*
 * Builds the Save As prompt and reports the choice through its modal result. Create copies the
 * name and comment set beforehand into the text controls; on Save, OnSave copies them back for the
 * caller to read. Save To File stores changed notes in the log but leaves the name and comment
 * members as they were.
 */
#include "app/logging/SaveLogFileDialog.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/logging/LogFileDocument.h"

wxIMPLEMENT_DYNAMIC_CLASS(SaveLogFileDialog, wxDialog);

bool SaveLogFileDialog::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                               const wxSize& size, long style) {
  // Keeps command events of the dialog's controls from travelling on to the parent window's
  // handlers.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  if (!wxDialog::Create(parent, id, title, position, size, style, "dialog")) return false;
  CreateControls();
  GetSizer()->Fit(this);
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  // The controls exist only after CreateControls. ChangeValue, unlike SetValue, sends no text
  // event.
  m_nameCtrl->ChangeValue(m_name);
  m_notesCtrl->ChangeValue(m_comment);
  m_nameCtrl->SetFocus();
  m_nameCtrl->SelectAll();
  Bind(wxEVT_BUTTON, &SaveLogFileDialog::OnSave, this, wxID_OK);
  Bind(wxEVT_UPDATE_UI, &SaveLogFileDialog::OnUpdateSave, this, wxID_OK);
  Bind(wxEVT_BUTTON, &SaveLogFileDialog::OnSaveToFile, this, wxID_NO);
  return true;
}

void SaveLogFileDialog::CreateControls() {
  auto* main = new wxBoxSizer(wxVERTICAL);
  main->Add(new wxStaticText(this, wxID_STATIC, _("Log File Name:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
  m_nameCtrl = new wxTextCtrl(this, kNameId, wxString(), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "text");
  main->Add(m_nameCtrl, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
  main->Add(new wxStaticText(this, wxID_STATIC, _("Log File Notes/Comments:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
  m_notesCtrl = new wxTextCtrl(this, kNotesId, wxString(), wxDefaultPosition, wxDefaultSize,
                               wxTE_MULTILINE | wxTE_RICH | wxBORDER_SUNKEN);
  main->Add(m_notesCtrl, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
  main->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine"), 0,
            wxEXPAND | wxALL, 5);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  main->Add(row, 0, wxALIGN_CENTER_HORIZONTAL, 5);
  auto* save = new wxButton(this, wxID_OK, _("&Save"));
  row->Add(save, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  row->Add(new wxButton(this, wxID_NO, _("Save To &File")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  row->Add(new wxButton(this, wxID_CANCEL, _("&Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  // Enter in the name saves, as the first button of the row.
  save->SetDefault();
  SetSizer(main);
}

void SaveLogFileDialog::StoreChangedComment() {
  const wxString notes = m_notesCtrl->GetValue();
  // Compared with the comment given before Create, so untouched notes never reach the log.
  if (notes != m_comment && m_log) m_log->SetComment(notes);
}

void SaveLogFileDialog::OnSave(wxCommandEvent& event) {
  // The update-UI state may be stale when Enter arrives: no name, no save.
  if (m_nameCtrl->GetValue().empty()) return;
  StoreChangedComment();
  m_name = m_nameCtrl->GetValue();
  m_comment = m_notesCtrl->GetValue();
  // Skip lets wxDialog's own handler run, which closes the dialog with wxID_OK; without it the
  // dialog would stay open.
  event.Skip();
}

void SaveLogFileDialog::OnUpdateSave(wxUpdateUIEvent& event) { event.Enable(!m_nameCtrl->GetValue().empty()); }

void SaveLogFileDialog::OnSaveToFile(wxCommandEvent&) {
  StoreChangedComment();
  // wxDialog does not close by itself on wxID_NO, so the result is set here.
  EndModal(wxID_NO);
}
