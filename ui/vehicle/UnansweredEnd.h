#pragma once
// A dialog whose only button is OK, where OK acts on the choices shown: wx
// would end the close box and Escape as a click on OK, and so act. With this,
// both end the dialog unanswered (wxID_CANCEL) instead.
#include <wx/dialog.h>

void EndUnansweredOnEscapeOrClose(wxDialog& dialog);
