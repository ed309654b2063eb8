#pragma once
// The runners of the four item settings dialogs, for the program's set of
// dialogs: each edits a copy of the item of the dashboard box that is the
// request's subject and, on OK, gives the edited copy back to the box.
#include "app/toolwindows/DialogRunners.h"

DialogResult RunGaugeSettingsDialog(const DialogRequest& request);
DialogResult RunGraphSettingsDialog(const DialogRequest& request);
DialogResult RunTableSettingsDialog(const DialogRequest& request);
DialogResult RunMapSettingsDialog(const DialogRequest& request);
