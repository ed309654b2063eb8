#pragma once
// Answers a modal dialog as a user would: once a dialog of the given class
// runs modal, the action types into it and presses its buttons.
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <functional>
#include <utility>

inline void PressButton(wxWindow* dialog, int id) {
  wxCommandEvent click(wxEVT_BUTTON, id);
  click.SetEventObject(dialog->FindWindow(id));
  dialog->GetEventHandler()->ProcessEvent(click);
}

template <typename Dialog>
class WhenModal : public wxTimer {
 public:
  explicit WhenModal(std::function<void(Dialog&)> action) : m_action(std::move(action)) { Start(20); }

  void Notify() override {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<Dialog*>(window);
      if (!dialog || !dialog->IsModal()) continue;
      Stop();
      m_action(*dialog);
      return;
    }
  }

 private:
  std::function<void(Dialog&)> m_action;
};
