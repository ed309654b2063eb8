#pragma once
// The modal dialogs of other subsystems that the application shell runs (the
// connect dialog and prompts, the wrong-VIN box, script, plug-in and print
// dialogs, ...). app/ includes nothing of ui/, so the program's entry
// registers a runner for every kind (app/shell/WindowCreators.h, checked
// complete at start). The shell alone, as its tests run it, runs a kind
// without a runner as a plain OK/Cancel dialog under its title. Tests
// register recorders. GUI thread.
#include <cstddef>

#include <wx/defs.h>
#include <wx/dialog.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxWindow;

enum class DialogKind {
  Connect,
  ConnectPrompt,
  ConnectionRequired,
  ConnectionMessage,
  WrongVin,
  DataViewPrompt,
  LogFileExport,
  ScriptList,
  PluginManager,
  LogFileManager,
  LogFileProperties,
  DataImportWizard,
  DashPrintOptions,
};
constexpr size_t kDialogKindCount = size_t(DialogKind::DashPrintOptions) + 1;
// The class that requests name: "ConnectDialog", "WrongVinDialog", ...
const char* GetDialogClassName(DialogKind kind);

struct DialogRequest {
  const char* className;  // one kind's class name: "ConnectDialog", ...
  wxWindow* parent = nullptr;
  wxWindowID id = wxID_ANY;
  wxString title;
  wxPoint position = wxDefaultPosition;
  wxSize size = wxDefaultSize;
  long style = wxDEFAULT_DIALOG_STYLE;
  // Dialog-specific input: WrongVinDialog, whether a stored vehicle has the
  // connected VIN.
  bool flag = false;
  // WrongVinDialog: the VIN stored for the selected vehicle (empty when it
  // has none) and the VIN read from the connected vehicle.
  wxString storedVin;
  wxString connectedVin;
  // The window the dialog is about: DashPrintOptionsDialog, the dashboard
  // tab whose print options it edits.
  wxWindow* subject = nullptr;
};

struct DialogResult {
  int code = wxID_CANCEL;  // what ShowModal returned
  // Dialog-specific results: WrongVinDialog's choice (0-3);
  // ConnectDialog's "connect only to auxiliary input devices" box.
  int choice = 0;
  bool flag = false;
};

// Creates the dialog on the stack, runs it modally and reads its results.
using DialogRunner = DialogResult (*)(const DialogRequest& request);
// A null runner removes the registration.
void SetDialogRunner(DialogKind kind, DialogRunner runner);
// A class name of no kind is a fault of the caller: an assertion, and the
// result of a cancelled dialog.
DialogResult RunDialog(const DialogRequest& request);
