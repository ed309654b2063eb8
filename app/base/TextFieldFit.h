#pragma once
// Text fields as wide as the widest text they take, with the platform's
// margins round it. GTK knows an entry's margins only once it has placed
// the entry (realized, on screen); asked before, wx answers them several
// pixels short and a field sized then cuts its widest text. GUI thread.
#include <wx/string.h>

#include <functional>

class wxTextCtrl;

// Sizes the single-line field for the widest text now and again once it is
// realized, and then lays the window out again: refit, for a window whose
// layout has rules of its own; by default the field's top-level window grows
// as far as its sizer needs (never shrinks) and lays itself out. Called
// before the field's window is first shown.
void FitTextFieldToWidest(wxTextCtrl* field, const wxString& widest, std::function<void()> refit = {});
