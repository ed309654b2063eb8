#include "app/toolwindows/DialogRunners.h"

#include <iterator>

#include <wx/debug.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/toolwindows/internal/KindNames.h"

namespace {

const char* const kDialogClassNames[] = {
    "ConnectDialog",        "ConnectPromptDialog",    "ConnectionRequiredDialog", "ConnectionMessageDialog",
    "WrongVinDialog",       "DataViewPromptDialog",   "LogFileExportDialog",      "ScriptListDialog",
    "PluginManagerDialog",  "LogFileManagerDialog",   "LogFilePropertiesDialog",  "DataImportWizard",
    "DashPrintOptionsDialog",
};
static_assert(std::size(kDialogClassNames) == kDialogKindCount, "one class name per dialog kind");

DialogRunner g_runners[kDialogKindCount] = {};

// The stand-in of a dialog without a runner (the shell without the program).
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

const char* GetDialogClassName(DialogKind kind) { return kDialogClassNames[size_t(kind)]; }

void SetDialogRunner(DialogKind kind, DialogRunner runner) { g_runners[size_t(kind)] = runner; }

DialogResult RunDialog(const DialogRequest& request) {
  DialogKind kind{};
  if (!FindKindByClassName(kDialogClassNames, request.className, kind)) {
    wxFAIL_MSG(wxString::Format("no dialog kind is named %s", request.className ? request.className : "(null)"));
    return DialogResult();
  }
  const DialogRunner runner = g_runners[size_t(kind)];
  return runner ? runner(request) : RunPlainDialog(request);
}
