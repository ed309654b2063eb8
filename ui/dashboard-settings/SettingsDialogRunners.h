#pragma once
// The runners of the four item settings dialogs, for the program's set of
// dialogs: each edits a copy of the item of the dashboard box that is the
// request's subject and, on OK, gives the edited copy back to the box.
#include "app/toolwindows/DialogRunners.h"

DialogResult RunGaugeSettingsDialog(ShellContext& shell, const DialogRequest& request);
DialogResult RunGraphSettingsDialog(ShellContext& shell, const DialogRequest& request);
DialogResult RunTableSettingsDialog(ShellContext& shell, const DialogRequest& request);
DialogResult RunMapSettingsDialog(ShellContext& shell, const DialogRequest& request);
