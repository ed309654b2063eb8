/*
 * Links and unlinks nodes in constant time, keeping head, tail and count in step.
 */
#include "foundation/YList.h"

YListNode* YList::Append(void* data) {
  YListNode* node = new YListNode(data);
  node->m_prev = m_tail;
  if (m_tail) m_tail->m_next = node;
  else m_head = node;
  m_tail = node;
  ++m_count;
  return node;
}

void YList::Remove(YListNode* node) {
  if (!node) return;
  // A missing neighbour means node is at an end, so head or tail moves instead.
  if (node->m_prev) node->m_prev->m_next = node->m_next;
  else m_head = node->m_next;
  if (node->m_next) node->m_next->m_prev = node->m_prev;
  else m_tail = node->m_prev;
  delete node;
  --m_count;
}

void YList::RemoveAll() {
  while (m_head) Remove(m_head);
}

YListNode* YList::GetAt(uint32_t i) const {
  // This bound keeps the walk below from stepping past the tail.
  if (i >= m_count) return nullptr;
  YListNode* node = m_head;
  while (i--) node = node->m_next;
  return node;
}
