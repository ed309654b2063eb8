/*
 * Shows the rows that BuildExtraInfoRows makes from the record and the connection state.
 * Everything happens during construction: the controls are built, the list is filled and widened,
 * and only then is the dialog fitted around it. Later changes to the record or the connection
 * don't reach an open dialog.
 */
#include "ui/diagnostics/TroubleCodeExtraInfoDialog.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include "app/events/VexdralEvents.h"
#include "app/toolwindows/ColumnFit.h"
#include "app/toolwindows/ShellContext.h"
#include "ui/diagnostics/TroubleCodeRules.h"

wxIMPLEMENT_CLASS(TroubleCodeExtraInfoDialog, wxDialog);

TroubleCodeExtraInfoDialog::TroubleCodeExtraInfoDialog(ShellContext& shell, const ObdDtcExtraInfoEvent* info,
                                                       wxWindow* parent, wxWindowID id, const wxString& caption,
                                                       const wxPoint& position, const wxSize& size, long style)
    : m_shell(shell), m_info(info) {
  Create(parent, id, caption, position, size, style);
}

bool TroubleCodeExtraInfoDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                                        const wxPoint& position, const wxSize& size, long style) {
  // Keeps command events of the dialog's controls from travelling on to the parent window.
  SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, id, caption, position, size, style, "dialog");
  CreateControls();
  m_list->InsertColumn(0, _("Description"), wxLIST_FORMAT_LEFT);
  m_list->InsertColumn(1, _("Value"), wxLIST_FORMAT_RIGHT);
  // Stands in for a null record, so the rows are built the same way with or without one.
  const ObdDtcExtraInfoEvent none;
  const std::vector<ExtraInfoRow> rows = BuildExtraInfoRows(m_info ? *m_info : none, m_shell.IsConnected());
  for (size_t i = 0; i < rows.size(); ++i) {
    // The value goes to the index the list returns for the new item.
    const long row = m_list->InsertItem(long(i), rows[i].description);
    m_list->SetItem(row, 1, rows[i].value);
  }
  // The dialog opens wide enough for the descriptions and values, and its
  // description column widens with it.
  WidenListToColumns(m_list);
  KeepListColumnsFitted(m_list, 0);
  // Must follow the widening, as the sizer takes the list's size from it; the size hints then stop
  // the user from shrinking the dialog below what its contents need.
  GetSizer()->Fit(this);
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  Bind(wxEVT_BUTTON, &TroubleCodeExtraInfoDialog::OnClose, this, wxID_CANCEL);
  return true;
}

void TroubleCodeExtraInfoDialog::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  m_list = new wxListCtrl(this, kListId, wxDefaultPosition, wxSize(400, 200), wxLC_REPORT, wxDefaultValidator,
                          "listCtrl");
  // The list alone has a stretch factor, so it takes the extra height when the dialog grows.
  top->Add(m_list, 1, wxEXPAND | wxALL, 5);
  top->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxSize(300, -1), wxLI_HORIZONTAL), 0,
           wxEXPAND | wxALL, 5);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
  // With the id wxID_CANCEL, the Escape key closes the dialog just as this button does.
  buttons->Add(new wxButton(this, wxID_CANCEL, _("Close")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

// The standard cancel handling ends the modal loop.
void TroubleCodeExtraInfoDialog::OnClose(wxCommandEvent& event) { event.Skip(); }
