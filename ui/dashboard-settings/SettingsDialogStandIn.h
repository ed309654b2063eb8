#pragma once
// What the stand-in settings dialogs share: OK and Cancel under an empty
// page.
#include <wx/dialog.h>

void AddStandInButtons(wxDialog& dialog);
