#include "app/base/TextFieldFit.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include "app/base/ToolkitFunction.h"

namespace {

// What GTK keeps round an entry's text, both sides together: the field's
// width less the area it draws the text in. Alignment plays no part (wx's
// estimate counts a right-aligned field's spare room as margin). -1 until
// GTK has placed the entry, or without GTK.
int ToolkitMargins(wxTextCtrl* field) {
  struct Area {
    int x, y, width, height;
  };
  using TextArea = void (*)(void* entry, Area* area);
  static const auto textArea = FindToolkitFunction<TextArea>("gtk_entry_get_text_area");
  if (!textArea || !field->IsSingleLine() || !field->GetHandle()) return -1;
  Area area{};
  textArea(field->GetHandle(), &area);
  return area.width > 0 ? field->GetSize().x - area.width : -1;
}

// The field's top-level window fits its sizer again, growing only: a
// window made larger on purpose stays so.
void GrowTopLevelToFit(wxTextCtrl* field) {
  wxWindow* top = wxGetTopLevelParent(field);
  if (!top || !top->GetSizer()) return;
  const wxSize fitting = top->GetSizer()->ComputeFittingWindowSize(top);
  wxSize least = top->GetMinSize();
  least.IncTo(fitting);
  top->SetMinSize(least);
  wxSize size = top->GetSize();
  size.IncTo(fitting);
  top->SetSize(size);
  // The window's size may not change (another row was wider): the field
  // still needs its place.
  top->Layout();
}

}  // namespace

void FitTextFieldToWidest(wxTextCtrl* field, const wxString& widest, std::function<void()> refit) {
  const int text = field->GetTextExtent(widest).x;
  // Until GTK has placed the field, wx's estimate: the height is GTK's own,
  // the width a few pixels short. Once placed, wx would count the text's
  // offset from the top as margin too, and make the field taller.
  const wxSize estimate = field->GetSizeFromTextSize(text);
  field->SetMinSize(estimate);
  field->Bind(wxEVT_CREATE, [field, text, estimate, refit](wxWindowCreateEvent& event) {
    event.Skip();
    if (event.GetWindow() != field) return;
    const int margins = ToolkitMargins(field);
    if (margins < 0) return;
    // One pixel more shows the caret after the last character.
    field->SetMinSize(wxSize(text + margins + 1, estimate.y));
    if (refit)
      refit();
    else
      field->CallAfter([field] { GrowTopLevelToFit(field); });
  });
}
