#pragma once
// The shell's tests run the shell without the program's dialogs: every
// dialog kind shows a plain dialog under the request's title with OK and
// Cancel, which the tests answer by its title. A test that registers a
// recorder of its own puts the plain dialog back when it ends.
#include "app/toolwindows/DialogRunners.h"

DialogResult RunPlainDialog(ShellContext&, const DialogRequest& request);
void RegisterPlainDialogs();
