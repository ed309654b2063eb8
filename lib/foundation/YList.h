#pragma once
// Doubly linked list of untyped data pointers. The list owns its nodes, not
// the data they point to.
#include <cstdint>

class YListNode {
public:
  void* GetData() const { return m_data; }

private:
  friend class YList;
  explicit YListNode(void* data) : m_data(data) {}

  YListNode* m_next = nullptr;  // null at the tail
  YListNode* m_prev = nullptr;  // null at the head
  void* m_data;
};

class YList {
public:
  YList() = default;
  ~YList() { RemoveAll(); }
  YList(const YList&) = delete;
  YList& operator=(const YList&) = delete;

  // Appends a node for data after the tail and returns it.
  YListNode* Append(void* data);
  // Unlinks and deletes node, which must belong to this list; its data is
  // untouched. Null is ignored.
  void Remove(YListNode* node);
  void RemoveAll();
  // The i-th node from the head, or null when i >= count.
  YListNode* GetAt(uint32_t i) const;
  uint32_t GetCount() const { return m_count; }
  bool IsEmpty() const { return m_count == 0; }

private:
  YListNode* m_head = nullptr;
  YListNode* m_tail = nullptr;
  uint32_t m_count = 0;
};
