#pragma once
// The main window's guard against re-entry: up while a frame update
// refreshes the windows and pumps messages, or while PID values are handed
// on; the PID values that come meanwhile are held and handed on after.
#include <functional>
#include <vector>

#include "engine/PidValue.h"

class FrameUpdateGuard {
 public:
  // Hands one value to every window.
  using PassOn = std::function<void(const PidValue& value)>;
  explicit FrameUpdateGuard(PassOn passOn) : m_passOn(std::move(passOn)) {}

  bool IsUpdating() const { return m_updateGuard; }
  // Runs update with the guard up, then hands on the values held meanwhile;
  // nothing while the guard is already up.
  void RunFrameUpdate(const std::function<void()>& update);
  // A value that arrives while a frame update pumps messages, or while a
  // window handles another value (a message box it shows), waits until that
  // ends: on a busy machine the pump finds many values queued, and a window
  // that measures time from them (drag strip, dyno) must see every one.
  void AddValue(const PidValue& value);

 private:
  // Hands the held values on, in order, with the guard up.
  void PassOnHeldValues();

  PassOn m_passOn;
  bool m_updateGuard = false;
  std::vector<PidValue> m_heldValues;
};
