/*
 * Plays the person by hooking into modal dialogs as they open and close. Enter answers message
 * boxes at once from the table and lets other dialogs open, keeping them on a stack; a timer then
 * calls Look, which compares the top dialog with the next step and queues that step's action.
 * Opening or closing a dialog, or starting an action, restarts the waiting time, so the limit
 * applies to one wait and not to the whole walk.
 */
#include "PersonAtTheScreen.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

#include <algorithm>

class PersonAtTheScreen::Watch : public wxTimer {
 public:
  explicit Watch(PersonAtTheScreen& person) : m_person(person) { Start(20); }
  void Notify() override { m_person.Look(); }

 private:
  PersonAtTheScreen& m_person;
};

PersonAtTheScreen::PersonAtTheScreen(std::vector<DialogAnswer> messageBoxAnswers, std::chrono::milliseconds limit)
    : m_answers(std::move(messageBoxAnswers)), m_limit(limit) {
  Register();
}

PersonAtTheScreen::~PersonAtTheScreen() {
  Unregister();
  // The message is built only when steps are left, so m_next is a valid index there.
  EXPECT_TRUE(Done()) << "the walk stopped before \"" << m_steps[m_next].title << "\"";
}

void PersonAtTheScreen::Then(std::vector<PersonStep> steps) {
  for (PersonStep& step : steps) m_steps.push_back(std::move(step));
}

size_t PersonAtTheScreen::CountSeen(const std::string& titlePart) const {
  return size_t(std::count_if(m_seen.begin(), m_seen.end(),
                              [&](const std::string& seen) { return seen.find(titlePart) != std::string::npos; }));
}

int PersonAtTheScreen::Enter(wxDialog* dialog) {
  std::string text = dialog->GetTitle().utf8_string();
  auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
  if (box) text += "\n" + box->GetMessage().utf8_string();
  m_seen.push_back(text);
  if (box) {
    for (const DialogAnswer& answer : m_answers)
      if (text.find(answer.textPart) != std::string::npos) return answer.answer;
    ADD_FAILURE() << "unexpected message box: " << text;
    return wxID_CANCEL;
  }
  // The timer is made here: the toolkit runs by the time a dialog opens.
  if (!m_watch) m_watch = std::make_unique<Watch>(*this);
  m_open.push_back(dialog);
  m_waitingSince = std::chrono::steady_clock::now();
  return wxID_NONE;
}

void PersonAtTheScreen::Exit(wxDialog* dialog) {
  m_open.erase(std::remove(m_open.begin(), m_open.end(), dialog), m_open.end());
  m_waitingSince = std::chrono::steady_clock::now();
}

void PersonAtTheScreen::Look() {
  // Enter runs before the dialog's modal loop starts, and EndModal needs that loop, so a dialog
  // not yet modal is left for a later tick.
  if (m_open.empty() || m_acting || !m_open.back()->IsModal()) return;
  wxDialog* dialog = m_open.back();
  const std::string title = dialog->GetTitle().utf8_string();
  const bool expected = !Done() && title.find(m_steps[m_next].title) != std::string::npos;
  if (!expected || (m_steps[m_next].ready && !m_steps[m_next].ready(*dialog))) {
    if (std::chrono::steady_clock::now() - m_waitingSince < m_limit) return;
    ADD_FAILURE() << "left waiting in \"" << title << "\""
                  << (Done() ? std::string(" after the last step") : " for \"" + m_steps[m_next].title + "\"");
    dialog->EndModal(wxID_CANCEL);
    return;
  }
  // The action runs from the event loop, not the timer, so that a dialog it
  // opens is watched too.
  m_acting = true;
  // Copied out of the vector, because an action may queue more steps and move the stored ones.
  auto act = m_steps[m_next++].act;
  wxTheApp->CallAfter([this, dialog, act] {
    // Cleared before the action runs, or a dialog opened by it would get no steps while the action
    // waits.
    m_acting = false;
    m_waitingSince = std::chrono::steady_clock::now();
    // The dialog may have closed since the action was queued; only its address is compared before
    // use.
    if (std::find(m_open.begin(), m_open.end(), dialog) != m_open.end()) act(*dialog);
  });
}
