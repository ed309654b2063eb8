#pragma once
// The runners through which the application shell shows the connection
// prompts and the wrong-VIN dialog (app/DialogRunners.h); the program's entry
// registers them under the dialogs' class names.
#include "app/toolwindows/DialogRunners.h"

// code: what ShowModal returned.
DialogResult RunConnectPromptDialog(ShellContext& shell, const DialogRequest& request);
DialogResult RunConnectionRequiredDialog(ShellContext& shell, const DialogRequest& request);
DialogResult RunConnectionMessageDialog(ShellContext& shell, const DialogRequest& request);
// request.flag: a stored vehicle has the connected VIN. choice: the answer
// (WrongVinDialog::Action), "ignore" unless the dialog ended with OK.
DialogResult RunWrongVinDialog(ShellContext&, const DialogRequest& request);
