#pragma once
// The modal dialogs of other subsystems that the application shell runs (the
// connect dialog and prompts, the wrong-VIN box, script, plug-in and print
// dialogs, ...). app/ includes nothing of ui/, so the program's entry
// registers a runner per dialog class; a class without one runs as a plain
// OK/Cancel dialog under its title. Tests register recorders. GUI thread.
#include <wx/defs.h>
#include <wx/dialog.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxWindow;

struct DialogRequest {
  const char* className;  // "ConnectDialog", "WrongVinDialog", ...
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
void SetDialogRunner(const char* className, DialogRunner runner);
DialogResult RunDialog(const DialogRequest& request);
