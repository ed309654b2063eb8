/*
 * Finds the display a window belongs to and shrinks and moves the window into that display's
 * client area. A modal dialog hook applies this to dialogs as they are about to run.
 */
#include "app/toolwindows/DisplayFit.h"

#include <algorithm>

#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/modalhook.h>
#include <wx/toplevel.h>

namespace {

int DisplayIndexOf(const wxWindow* window) {
  if (window == nullptr) return wxNOT_FOUND;
  // A window not placed yet is measured by its middle.
  const wxRect rect = window->GetScreenRect();
  // Yields wxNOT_FOUND when the middle lies on no display.
  return wxDisplay::GetFromPoint(rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2));
}

class DisplayFitHook : public wxModalDialogHook {
 protected:
  int Enter(wxDialog* dialog) override {
    // Native dialogs have no window until they run.
    if (dialog->GetHandle() != nullptr && dialog->GetSizer() != nullptr) FitInsideDisplay(dialog);
    // wxID_NONE lets the dialog run as usual; another value would be returned from ShowModal
    // without showing it.
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}
};

}  // namespace

wxRect GetDisplayAreaOf(const wxTopLevelWindow* window) {
  int index = DisplayIndexOf(window);
  if (index == wxNOT_FOUND && window != nullptr) index = DisplayIndexOf(window->GetParent());
  if (index == wxNOT_FOUND) index = 0;
  return wxDisplay(unsigned(index)).GetClientArea();
}

void FitInsideDisplay(wxTopLevelWindow* window) {
  const wxRect area = GetDisplayAreaOf(window);
  const wxSize least = window->GetMinSize();
  // Lowered before the resize so that the old minimum cannot hold the window larger than the area.
  // A negative component means unset and stays so.
  if (least.x > area.width || least.y > area.height)
    window->SetMinSize(wxSize(least.x < 0 ? least.x : std::min(least.x, area.width),
                              least.y < 0 ? least.y : std::min(least.y, area.height)));
  wxRect rect = window->GetRect();
  rect.width = std::min(rect.width, area.width);
  rect.height = std::min(rect.height, area.height);
  // Shrinking first keeps the upper bound from falling below the lower one, as clamp requires. In
  // an area from 0 to 1919, a window 400 wide at 1800 moves to 1520.
  rect.x = std::clamp(rect.x, area.x, area.GetRight() + 1 - rect.width);
  rect.y = std::clamp(rect.y, area.y, area.GetBottom() + 1 - rect.height);
  if (rect != window->GetRect()) window->SetSize(rect);
}

void FitModalDialogsInsideDisplay() {
  // Static because the registered hook must outlive this call.
  static DisplayFitHook hook;
  static bool registered = false;
  if (registered) return;
  hook.Register();
  registered = true;
}
