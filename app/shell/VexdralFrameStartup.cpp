// The main window's own step of the start-up sequence: shown fully painted
// at its stored place.
#include <wx/eventfilter.h>
#include <wx/evtloop.h>

#include "app/shell/VexdralFrame.h"
#include "app/status/DebugLog.h"

namespace {

constexpr int kFirstPaintLimitMs = 3000;

// Runs the event loop until a window inside the frame gets its first paint,
// or a limit passes.
class FirstPaintWait : public wxEventFilter, public wxTimer {
 public:
  explicit FirstPaintWait(wxWindow* frame) : m_frame(frame) { wxEvtHandler::AddFilter(this); }
  ~FirstPaintWait() override { wxEvtHandler::RemoveFilter(this); }

  // True when the paint came before the limit.
  bool Run(int limitMs) {
    StartOnce(limitMs);
    m_loop.Run();
    Stop();
    return m_painted;
  }

  int FilterEvent(wxEvent& event) override {
    if (!m_painted && event.GetEventType() == wxEVT_PAINT) {
      auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
      if (window && wxGetTopLevelParent(window) == m_frame) {
        m_painted = true;
        // The loop ends after this turn, in which the rest of the frame
        // paints too.
        Exit();
      }
    }
    return Event_Skip;
  }
  void Notify() override { Exit(); }

 private:
  void Exit() {
    if (m_loop.IsRunning()) m_loop.ScheduleExit();
  }

  wxWindow* m_frame;
  wxGUIEventLoop m_loop;
  bool m_painted = false;
};

}  // namespace

void VexdralFrame::ShowFullyPainted() {
  RestoreWindowGeometry(true);
  SendSizeEvent();
  Refresh();
  // The toolkit paints only once the window is mapped, which takes the
  // display server (and the window manager) some turns of the event loop:
  // the loop runs until a window of the frame has painted, so that nothing
  // of the start-up keeps a black window on the screen.
  FirstPaintWait wait(this);
  if (!wait.Run(kFirstPaintLimitMs)) LogError("Start-up: no paint within %d ms; going on.", kFirstPaintLimitMs);
  // Before the first show the toolkit cannot know the window manager's
  // decorations and takes the stored size as the window's own; now that it
  // knows them, the decorated window gets the very place and size it had.
  if (!IsMaximized() && !IsFullScreen() && !m_askedRect.IsEmpty() && GetRect() != m_askedRect) SetSize(m_askedRect);
}
