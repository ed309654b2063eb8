#pragma once
// Text fields as wide as the widest text they take, with the platform's
// margins round it. GTK knows an entry's margins only once the entry is
// realized (on screen); asked before, it answers them several pixels short
// and a field sized then cuts its widest text. GUI thread.
#include <wx/string.h>

#include <functional>

class wxTextCtrl;

// Sizes the field for the widest text now and again once it is realized,
// and then runs refit (if any), for a window whose layout depends on the
// field's width to lay itself out again.
void FitTextFieldToWidest(wxTextCtrl* field, const wxString& widest, std::function<void()> refit = {});
