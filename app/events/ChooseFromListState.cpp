/*
 * Passes one integer from the answering thread to a waiting one, whichever of them comes first.
 */
#include "app/events/ChooseFromListState.h"

#include <chrono>

void ChooseFromListState::Answer(int32_t choice) {
  {
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_hasAnswer) return;
    m_hasAnswer = true;
    m_answer = choice;
  }
  m_answered.notify_all();
}

int32_t ChooseFromListState::WaitForAnswer(uint32_t timeoutMs) {
  std::unique_lock<std::mutex> hold(m_lock);
  // The predicate ignores spurious wakeups and returns at once when the answer was given before
  // the wait began.
  if (!m_answered.wait_for(hold, std::chrono::milliseconds(timeoutMs), [this] { return m_hasAnswer; }))
    return -1;
  return m_answer;
}

bool ChooseFromListState::IsAnswered() const {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_hasAnswer;
}
