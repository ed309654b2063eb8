#pragma once
// A person in front of the program: answers message boxes from a table and
// works through the program's own dialogs step by step, each step once the
// dialog it names is on top, running modal, and the step's condition holds
// (the person waits for what they want to see). Every modal dialog's title
// is recorded. A dialog left waiting longer than the limit fails the test
// and is cancelled, so that no walk hangs.
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/GuiTest.h"

struct PersonStep {
  std::string title;                     // a part of the dialog's title
  std::function<bool(wxDialog&)> ready;  // null: at once
  std::function<void(wxDialog&)> act;    // what the person does in it
};

// A step on a dialog of a known class: fails the test when the dialog on top
// is of another class.
template <typename Dialog>
PersonStep In(std::string title, std::function<void(Dialog&)> act,
              std::function<bool(wxDialog&)> ready = nullptr) {
  return {std::move(title), std::move(ready), [act = std::move(act), title](wxDialog& dialog) {
            auto* typed = dynamic_cast<Dialog*>(&dialog);
            if (!typed) {
              ADD_FAILURE() << "\"" << title << "\" is not the dialog expected";
              dialog.EndModal(wxID_CANCEL);
              return;
            }
            act(*typed);
          }};
}

class PersonAtTheScreen : public wxModalDialogHook {
 public:
  explicit PersonAtTheScreen(std::vector<DialogAnswer> messageBoxAnswers,
                             std::chrono::milliseconds limit = std::chrono::seconds(30));
  ~PersonAtTheScreen() override;

  // Queues steps behind those not done yet.
  void Then(std::vector<PersonStep> steps);
  bool Done() const { return m_next == m_steps.size(); }
  // The titles (with a message box's text) of every modal dialog, in order.
  const std::vector<std::string>& Seen() const { return m_seen; }
  size_t CountSeen(const std::string& titlePart) const;

 protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog* dialog) override;

 private:
  class Watch;
  void Look();

  std::vector<DialogAnswer> m_answers;
  std::chrono::milliseconds m_limit;
  std::vector<PersonStep> m_steps;
  size_t m_next = 0;
  std::vector<std::string> m_seen;
  std::vector<wxDialog*> m_open;  // the program's own dialogs, innermost last
  bool m_acting = false;  // a step's action is queued and has not started
  std::chrono::steady_clock::time_point m_waitingSince;
  std::unique_ptr<wxTimer> m_watch;
};
