/*
 * Gives each dialog kind the same runner, which shows a modal box with the request's title and OK
 * and Cancel buttons, and hands back the code from ShowModal.
 */
#include "tests/app/shell/PlainDialogs.h"

#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

DialogResult RunPlainDialog(ShellContext&, const DialogRequest& request) {
  wxDialog dialog(request.parent, request.id, request.title, request.position, request.size, request.style);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(&dialog, wxID_STATIC, request.title), 0, wxALL, 10);
  sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 10);
  // Fitting to the contents replaces the requested size.
  dialog.SetSizerAndFit(sizer);
  dialog.Centre();
  DialogResult result;
  result.code = dialog.ShowModal();
  return result;
}

void RegisterPlainDialogs() {
  for (size_t i = 0; i < kDialogKindCount; ++i) SetDialogRunner(DialogKind(i), RunPlainDialog);
}
