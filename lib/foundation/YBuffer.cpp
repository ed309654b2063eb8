#include "foundation/YBuffer.h"

#include <cstdlib>

void* YBuffer::Allocate(size_t n) {
  Free();
  // A size wider than the size field would be recorded truncated, and a
  // caller trusting GetSize would write past the block: refuse it instead.
  if (n > UINT32_MAX) return nullptr;
  m_data = std::malloc(n);
  if (m_data) m_size = static_cast<uint32_t>(n);
  return m_data;
}

void YBuffer::Attach(void* data, uint32_t n) {
  Free();
  m_borrowed = true;
  m_data = data;
  m_size = n;
}

void YBuffer::Free() {
  if (!m_borrowed) std::free(m_data);
  m_borrowed = false;
  m_data = nullptr;
  m_size = 0;
}
