#pragma once
// The end of a session (SIGTERM, SIGINT): no dialog may keep the program
// from closing. While the application lives this hook keeps the stack of
// open modal dialogs; once the session ends it cancels them one at a time,
// innermost first, and answers every dialog that would still open with
// Cancel before it shows, so nothing waits for a person who is not there.
// Nobody answered: a question of Yes and No ends as its close box ends it
// (Cancel), never with No, which may drop what it asks about.
// Another hook may still answer a dialog this one saw entering (it is then
// never shown): the stack holds weak references and skips what is gone or
// not running.
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/weakref.h>

#include <functional>
#include <vector>

class SessionEnd : public wxModalDialogHook {
 public:
  SessionEnd();
  ~SessionEnd() override;

  // Starts the end (again: nothing more). whenNoDialog runs from the event
  // loop once no modal dialog is open any more.
  void Begin(std::function<void()> whenNoDialog);
  bool IsEnding() const { return m_ending; }

 protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog* dialog) override;

 private:
  // Cancels the innermost running dialog; the next follows when it has left
  // its loop (ending an outer loop first would leave the inner one running).
  void CancelInnermost();
  // Drops the dialogs that are gone.
  void Prune();
  void RunWhenNoDialog();

  std::vector<wxWeakRef<wxDialog>> m_open;
  std::function<void()> m_whenNoDialog;
  bool m_ending = false;
};
