#pragma once
// Where the program's events go. The main window is the one target any
// thread may post to; it is installed by the main window and removed before
// it dies, and posting while none is installed drops the event.
//
// A window that expects a result of a worker command registers itself as a
// reply target and hands the command its handle. The worker never touches
// the window: it posts the result to the main window, which resolves the
// handle on the GUI thread and forwards the result while the window is
// still registered, and drops it otherwise.
#include <cstdint>

#include <wx/event.h>

// A window's handle for replies; 0 means no reply target.
struct ReplyTarget {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const ReplyTarget& other) const { return id == other.id; }
};

// GUI thread. Installs (or with null removes) the main window; the main
// window also gets the forwarding of replies bound.
void SetMainEventTarget(wxEvtHandler* mainWindow);

// Any thread: whether a main window is installed.
bool HasMainEventTarget();

// Any thread: queues a clone of event to the main window; false when there
// is none (the event is dropped).
bool PostToMainWindow(const wxEvent& event);

// GUI thread: has the main window process event at once; false when there is none.
bool ProcessOnMainWindow(wxEvent& event);

// Any thread: sends a clone of result towards target through the main
// window; false when target is empty or no main window exists.
bool PostReply(ReplyTarget target, const wxEvent& result);

// Registers handler as a reply target for its lifetime (GUI thread): a
// window keeps one as a member and passes GetTarget() with its commands.
class ReplyTargetRegistration {
 public:
  explicit ReplyTargetRegistration(wxEvtHandler* handler);
  ~ReplyTargetRegistration();
  ReplyTargetRegistration(const ReplyTargetRegistration&) = delete;
  ReplyTargetRegistration& operator=(const ReplyTargetRegistration&) = delete;

  ReplyTarget GetTarget() const { return m_target; }

 private:
  ReplyTarget m_target;
};
