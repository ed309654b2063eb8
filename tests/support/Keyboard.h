#pragma once
// Keys typed as a person types them: through the X server (XTest) into the
// window that has the focus, each key once the one before has arrived. A
// single-line field selects its text when it takes the focus, so what is
// typed there replaces it; a multi-line field keeps its text.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// A wait's limit for what is certain to come: no limit of its own, however
// slow the machine; the test program's time-out ends a wait for what never
// comes.
constexpr std::chrono::milliseconds kAsLongAsItTakes = std::chrono::hours(24);

// Lets the toolkit run until done() or the limit has passed, with its idle
// time (where, among others, the focus order of new windows is set up);
// answers done().
inline bool PumpUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::milliseconds(2000)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < end) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
    wxTheApp->ProcessIdle();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

// Whether the focus is in the window or one of its children.
inline bool HasFocusIn(const wxWindow* window) {
  for (wxWindow* focused = wxWindow::FindFocus(); focused; focused = focused->GetParent())
    if (focused == window) return true;
  return false;
}

// Counts the keys released anywhere in the program while it lives: a key
// that moves the focus is released in another window.
class KeyReleaseCounter : public wxEventFilter {
 public:
  KeyReleaseCounter() { wxEvtHandler::AddFilter(this); }
  ~KeyReleaseCounter() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() == wxEVT_KEY_UP) ++released;
    return Event_Skip;
  }
  int released = 0;
};

// A person's pace: the time from one key to the next.
constexpr std::chrono::milliseconds kPersonsKeyPace{100};

// Gives the window the focus, then types the keys (characters or WXK_
// codes) into whatever has the focus at a person's pace: each key once the
// one before has arrived and the pace has passed, the program running
// meanwhile (popups, timers and focus changes happen between keys as they
// do for a person). afterEachKey, when given, looks at the program after
// each key (with the key's index) as a person looks between keys.
inline void TypeKeys(wxWindow* window, const std::vector<int>& keys,
                     std::chrono::milliseconds pace = kPersonsKeyPace,
                     const std::function<void(size_t)>& afterEachKey = {}) {
  // The window's top-level window in front, as a person's click puts it
  // (after a dialog has closed, the keys would go nowhere otherwise).
  auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(window));
  ASSERT_NE(top, nullptr);
  top->Raise();
  EXPECT_TRUE(PumpUntil([&] { return top->IsActive(); })) << "no keyboard focus";
  window->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return HasFocusIn(window); })) << window->GetId();
  wxUIActionSimulator keyboard;
  KeyReleaseCounter keysUp;
  for (size_t index = 0; index < keys.size(); ++index) {
    const int key = keys[index];
    const auto sent = std::chrono::steady_clock::now();
    const int before = keysUp.released;
    // Text() adds the shift a character needs ("A", "@").
    if (key >= 32 && key < 127)
      keyboard.Text(std::string(1, char(key)).c_str());
    else
      keyboard.Char(key);
    EXPECT_TRUE(PumpUntil([&] { return keysUp.released > before; })) << "key " << key << " into " << window->GetId();
    // What the key changed, and the events of that change.
    PumpUntil([] { return !wxTheApp->HasPendingEvents(); });
    PumpUntil([&] { return std::chrono::steady_clock::now() - sent >= pace; }, pace);
    if (afterEachKey) afterEachKey(index);
  }
}
