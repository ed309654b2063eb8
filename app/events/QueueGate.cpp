/*
 * Counts the tickets out under one mutex and shuts in bursts: with a limit of 3 the third Enter
 * shuts the gate, and a fourth waits until all three are back.
 */
#include "app/events/QueueGate.h"

QueueGate::QueueGate(size_t limit) : m_limit(limit > 0 ? limit : 1) {}

QueueTicket QueueGate::Enter(std::chrono::milliseconds patience) {
  State& s = *m_state;
  {
    std::unique_lock<std::mutex> hold(s.lock);
    s.reopened.wait_for(hold, patience, [&s] { return !s.shut; });
    // Also reached when the wait times out, so outstanding can exceed m_limit.
    ++s.outstanding;
    if (s.outstanding >= m_limit) s.shut = true;
  }
  std::shared_ptr<State> state = m_state;
  return QueueTicket(state.get(), [state](const void*) {
    std::lock_guard<std::mutex> hold(state->lock);
    if (--state->outstanding == 0 && state->shut) {
      state->shut = false;
      state->reopened.notify_all();
    }
  });
}

size_t QueueGate::Outstanding() const {
  std::lock_guard<std::mutex> hold(m_state->lock);
  return m_state->outstanding;
}
