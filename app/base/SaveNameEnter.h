#pragma once
// Enter in a save dialog's name field saves, however soon after the name was
// typed. GTK's file chooser enables its Save button only a moment (150 ms)
// after the name changes, and until then drops the Enter that would press
// it. GUI thread.
#include <wx/filedlg.h>

// Called once per save dialog, before it is shown; an open dialog, or a
// toolkit other than GTK, is left as it is.
void LetEnterSaveTypedName(wxFileDialog& dialog);
