#pragma once
// The answer slot of a choose-from-list question the worker asks the GUI.
// Worker and GUI share it through the event (shared ownership), so neither
// side points into the other's stack and a dropped question cannot leave a
// dangling slot.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

class ChooseFromListState {
 public:
  // GUI thread: the chosen index, or -1 when cancelled. Only the first answer counts.
  void Answer(int32_t choice);
  // Worker: waits until answered or until timeoutMs has passed; returns the
  // answer, or -1 when none came in time.
  int32_t WaitForAnswer(uint32_t timeoutMs);
  bool IsAnswered() const;

 private:
  mutable std::mutex m_lock;
  std::condition_variable m_answered;
  bool m_hasAnswer = false;
  int32_t m_answer = 0;
};

using ChooseFromListStatePtr = std::shared_ptr<ChooseFromListState>;
