/*
 * Sets a text field's minimum width from a sample text, leaving its height unset, and repeats this
 * when the field's window is created.
 */
#include "app/toolwindows/TextFieldFit.h"

#include <wx/textctrl.h>

namespace {

void SizeFor(wxTextCtrl* field, const wxString& widest) {
  field->SetMinSize(wxSize(field->GetSizeFromTextSize(field->GetTextExtent(widest).x).x, -1));
}

}  // namespace

void FitTextFieldToWidest(wxTextCtrl* field, const wxString& widest, std::function<void()> refit) {
  SizeFor(field, widest);
  field->Bind(wxEVT_CREATE, [field, widest, refit](wxWindowCreateEvent& event) {
    event.Skip();
    // Creation events of child windows propagate upwards, so others are ignored.
    if (event.GetWindow() != field) return;
    SizeFor(field, widest);
    if (refit) refit();
  });
}
