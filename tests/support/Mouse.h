#pragma once
// The mouse as a person moves and clicks it: through the X server (XTest)
// into whatever window is under the pointer, each step once its event has
// arrived.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include <map>

#include "tests/support/Keyboard.h"

// Counts the events of each type the program handles while it lives.
class UiEventCounter : public wxEventFilter {
 public:
  UiEventCounter() { wxEvtHandler::AddFilter(this); }
  ~UiEventCounter() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override {
    ++counts[event.GetEventType()];
    if (event.GetEventType() == wxEVT_PAINT) ++paints[event.GetEventObject()];
    if (event.GetEventType() == wxEVT_MOTION) {
      auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
      if (window) lastMotion = window->ClientToScreen(static_cast<wxMouseEvent&>(event).GetPosition());
    }
    return Event_Skip;
  }
  int Count(wxEventType type) { return counts[type]; }
  std::map<wxEventType, int> counts;
  std::map<wxObject*, int> paints;
  wxPoint lastMotion = wxDefaultPosition;
};

// The mouse, moved and clicked through the X server; each step waits for
// its event to arrive. A move waits for the motion at the point it went to,
// and starts only once the window has been painted: before it is on screen
// the motion goes to the window beneath it. A pointer already there is moved
// off first, since moving to where the pointer is moves nothing.
class Mouse {
 public:
  void MoveTo(wxWindow* window, const wxPoint& client) {
    EXPECT_TRUE(PumpUntil([&] { return m_events.paints[window] > 0; })) << "never painted";
    const wxPoint screen = window->ClientToScreen(client);
    if (wxGetMousePosition() == screen) Go(screen + wxPoint(1, 1));
    Go(screen);
    Settle();
  }
  void Down(int button = wxMOUSE_BTN_LEFT) { Click(button, true); }
  void Up(int button = wxMOUSE_BTN_LEFT) { Click(button, false); }

 private:
  void Go(const wxPoint& screen) {
    m_simulator.MouseMove(screen);
    EXPECT_TRUE(PumpUntil([&] { return m_events.lastMotion == screen; }))
        << "no motion at " << screen.x << "," << screen.y << " (last " << m_events.lastMotion.x << ","
        << m_events.lastMotion.y << ")";
  }
  void Click(int button, bool down) {
    const wxEventType type = button == wxMOUSE_BTN_LEFT ? (down ? wxEVT_LEFT_DOWN : wxEVT_LEFT_UP)
                                                        : (down ? wxEVT_RIGHT_DOWN : wxEVT_RIGHT_UP);
    // A press soon after one at the same place arrives as a double click.
    const wxEventType twice = button == wxMOUSE_BTN_LEFT ? wxEVT_LEFT_DCLICK : wxEVT_RIGHT_DCLICK;
    const auto count = [&] { return m_events.Count(type) + (down ? m_events.Count(twice) : 0); };
    const int before = count();
    if (down)
      m_simulator.MouseDown(button);
    else
      m_simulator.MouseUp(button);
    EXPECT_TRUE(PumpUntil([&] { return count() > before; })) << "no button event " << button << (down ? " down" : " up");
    Settle();
  }
  static void Settle() {
    PumpUntil([] { return !wxTheApp->HasPendingEvents(); });
  }
  wxUIActionSimulator m_simulator;
  UiEventCounter m_events;
};

// A click as a person clicks, where no paint or mouse event of the window
// tells that it arrived (a native control, or a popup whose dialog passes
// its events on): the window on screen (a top-level window in front), the
// pointer there, a click, and what it does.
inline void ClickWhereShown(wxWindow* window, const wxPoint& client) {
  auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(window));
  ASSERT_TRUE(PumpUntil([&] { return (!top || top->IsActive()) && window->IsShownOnScreen(); }));
  const wxPoint screen = window->ClientToScreen(client);
  wxUIActionSimulator mouse;
  mouse.MouseMove(screen);
  ASSERT_TRUE(PumpUntil([&] { return wxGetMousePosition() == screen; }));
  mouse.MouseClick();
  PumpUntil([] { return false; }, std::chrono::milliseconds(200));
}

// The middle of the window's client area.
inline wxPoint ClientMiddle(wxWindow* window) {
  return wxPoint(window->GetClientSize().x / 2, window->GetClientSize().y / 2);
}
