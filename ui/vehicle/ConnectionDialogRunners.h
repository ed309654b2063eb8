#pragma once
// The runners through which the application shell shows the connection
// prompts and the wrong-VIN dialog (app/DialogRunners.h); the program's entry
// registers them under the dialogs' class names.
#include "app/toolwindows/DialogRunners.h"

// code: what ShowModal returned.
DialogResult RunConnectPromptDialog(const DialogRequest& request);
DialogResult RunConnectionRequiredDialog(const DialogRequest& request);
DialogResult RunConnectionMessageDialog(const DialogRequest& request);
// request.flag: a stored vehicle has the connected VIN. choice: the answer
// (WrongVinDialog::Action), "ignore" unless the dialog ended with OK.
DialogResult RunWrongVinDialog(const DialogRequest& request);
