/*
 * Routes events from any thread to the main window, and results back to registered handlers. A
 * reply travels inside a ReplyForwardEvent through the main window's queue, and ForwardReply then
 * looks its target up by id on the GUI thread. Posting threads thus never touch a handler pointer
 * that may be gone.
 */
#include "app/events/EventTargets.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

// Carries a result for a reply target through the main window's queue.
class ReplyForwardEvent : public wxEvent {
 public:
  ReplyForwardEvent(wxEventType type, ReplyTarget target, wxEvent* result)
      : wxEvent(-1, type), m_target(target), m_result(result) {}
  // Clones the inner result as well, so each copy owns its own.
  ReplyForwardEvent(const ReplyForwardEvent& other)
      : wxEvent(other), m_target(other.m_target), m_result(other.m_result->Clone()) {}
  wxEvent* Clone() const override { return new ReplyForwardEvent(*this); }

  ReplyTarget GetTarget() const { return m_target; }
  wxEvent& GetResult() const { return *m_result; }

 private:
  ReplyTarget m_target;
  std::unique_ptr<wxEvent> m_result;
};

const wxEventType EVT_REPLY_FORWARD = wxNewEventType();

// The main window pointer is read by posting threads while the GUI thread
// may remove it, so both happen under this lock.
std::mutex g_mainLock;
wxEvtHandler* g_mainWindow = nullptr;

// Touched on the GUI thread only.
std::unordered_map<uint64_t, wxEvtHandler*> g_replyTargets;
// Ids only count up, so a late reply cannot reach a newer handler.
uint64_t g_nextReplyId = 1;

void ForwardReply(wxEvent& event) {
  auto& forward = static_cast<ReplyForwardEvent&>(event);
  const auto found = g_replyTargets.find(forward.GetTarget().id);
  // A reply whose handler has unregistered is dropped.
  if (found != g_replyTargets.end()) found->second->ProcessEvent(forward.GetResult());
}

}  // namespace

void SetMainEventTarget(wxEvtHandler* mainWindow) {
  std::lock_guard<std::mutex> hold(g_mainLock);
  if (g_mainWindow) g_mainWindow->Unbind(EVT_REPLY_FORWARD, &ForwardReply);
  g_mainWindow = mainWindow;
  if (g_mainWindow) g_mainWindow->Bind(EVT_REPLY_FORWARD, &ForwardReply);
}

bool HasMainEventTarget() {
  std::lock_guard<std::mutex> hold(g_mainLock);
  return g_mainWindow != nullptr;
}

bool PostToMainWindow(const wxEvent& event) {
  std::lock_guard<std::mutex> hold(g_mainLock);
  if (!g_mainWindow) return false;
  // The queue takes ownership of the clone, so the caller's event may die at once.
  g_mainWindow->QueueEvent(event.Clone());
  return true;
}

bool ProcessOnMainWindow(wxEvent& event) {
  wxEvtHandler* mainWindow;
  {
    // The lock covers only the pointer read: a handler that posts to the main window would
    // otherwise deadlock on this non-recursive mutex.
    std::lock_guard<std::mutex> hold(g_mainLock);
    mainWindow = g_mainWindow;
  }
  if (!mainWindow) return false;
  mainWindow->ProcessEvent(event);
  return true;
}

bool PostReply(ReplyTarget target, const wxEvent& result) {
  if (!target) return false;
  // True means queued, not delivered.
  return PostToMainWindow(ReplyForwardEvent(EVT_REPLY_FORWARD, target, result.Clone()));
}

ReplyTargetRegistration::ReplyTargetRegistration(wxEvtHandler* handler) {
  m_target.id = g_nextReplyId++;
  g_replyTargets[m_target.id] = handler;
}

ReplyTargetRegistration::~ReplyTargetRegistration() { g_replyTargets.erase(m_target.id); }
