#include "app/toolwindows/DialogRunners.h"

#include <map>
#include <string>

#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

std::map<std::string, DialogRunner>& Runners() {
  static std::map<std::string, DialogRunner> runners;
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

void SetDialogRunner(const char* className, DialogRunner runner) {
  if (runner)
    Runners()[className] = runner;
  else
    Runners().erase(className);
}

DialogResult RunDialog(const DialogRequest& request) {
  auto found = Runners().find(request.className);
  return found != Runners().end() ? found->second(request) : RunPlainDialog(request);
}
