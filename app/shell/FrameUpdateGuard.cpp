#include "app/shell/FrameUpdateGuard.h"

void FrameUpdateGuard::RunFrameUpdate(const std::function<void()>& update) {
  if (m_updateGuard) return;
  m_updateGuard = true;
  update();
  m_updateGuard = false;
  PassOnHeldValues();
}

void FrameUpdateGuard::AddValue(const PidValue& value) {
  m_heldValues.push_back(value);
  if (!m_updateGuard) PassOnHeldValues();
}

void FrameUpdateGuard::PassOnHeldValues() {
  m_updateGuard = true;
  // A window may pump messages while it handles a value: more are held and
  // passed on in this same loop.
  for (size_t i = 0; i < m_heldValues.size(); ++i) {
    const PidValue value = m_heldValues[i];
    m_passOn(value);
  }
  m_heldValues.clear();
  m_updateGuard = false;
}
