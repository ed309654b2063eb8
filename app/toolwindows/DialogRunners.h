#pragma once
// The modal dialogs of other subsystems that the application shell and the
// dashboards run (the connect dialog and prompts, the wrong-VIN box, script,
// plug-in and print dialogs, the dashboard items' settings dialogs, ...).
// app/ includes nothing of ui/, so the program's entry registers a runner for
// every kind (app/shell/WindowCreators.h, checked complete at start). Tests
// register recorders. GUI thread.
#include <cstddef>

#include <wx/defs.h>
#include <wx/dialog.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class ShellContext;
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
  GaugeSettings,
  GraphSettings,
  TableSettings,
  MapSettings,
};
constexpr size_t kDialogKindCount = size_t(DialogKind::MapSettings) + 1;
// The kind's dialog class, for messages: "ConnectDialog", "WrongVinDialog", ...
const char* GetDialogClassName(DialogKind kind);

struct DialogRequest {
  explicit DialogRequest(DialogKind dialog) : kind(dialog) {}
  DialogKind kind;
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
  // tab whose print options it edits; an item settings dialog, the
  // dashboard box whose item it edits.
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
using DialogRunner = DialogResult (*)(ShellContext& shell, const DialogRequest& request);
// A null runner removes the registration.
void SetDialogRunner(DialogKind kind, DialogRunner runner);
// A kind without a runner is a fault of the start-up (the program's set is
// complete): an assertion, and the result of a cancelled dialog.
DialogResult RunDialog(ShellContext& shell, const DialogRequest& request);
