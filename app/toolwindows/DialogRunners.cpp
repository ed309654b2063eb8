#include "app/toolwindows/DialogRunners.h"

#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/toolwindows/internal/ClassNameTable.h"

namespace {

ClassNameTable<DialogRunner>& Runners() {
  static ClassNameTable<DialogRunner> runners;
  return runners;
}

// The stand-in of a dialog whose subsystem has not registered one.
DialogResult RunPlainDialog(const DialogRequest& request) {
  wxDialog dialog(request.parent, request.id, request.title, request.position, request.size, request.style);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(&dialog, wxID_STATIC, request.title), 0, wxALL, 10);
  sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 10);
  dialog.SetSizerAndFit(sizer);
  dialog.Centre();
  DialogResult result;
  result.code = dialog.ShowModal();
  return result;
}

}  // namespace

void SetDialogRunner(const char* className, DialogRunner runner) { Runners().Set(className, runner); }

DialogResult RunDialog(const DialogRequest& request) {
  DialogRunner runner = Runners().Find(request.className);
  return runner ? runner(request) : RunPlainDialog(request);
}
