#pragma once
// An owning list of message copies: the interfaces' receive queues and the
// messages the supported-PID scan keeps across one request cycle.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ObdiiMessage.h"

class ObdiiMessageList {
 public:
  ObdiiMessageList();
  ~ObdiiMessageList();
  ObdiiMessageList(const ObdiiMessageList&) = delete;
  ObdiiMessageList& operator=(const ObdiiMessageList&) = delete;

  uint32_t GetCount() const { return static_cast<uint32_t>(messages_.size()); }
  // A copy, so callers may remove while they walk the list; an empty
  // message for an index not below the count.
  ObdiiMessage GetAt(uint32_t index) const;
  // Keeps a copy of every field.
  void Add(const ObdiiMessage& message);
  // Ignored for an index not below the count.
  void RemoveAt(uint32_t index);
  void RemoveAll();

 private:
  std::vector<std::unique_ptr<ObdiiMessage>> messages_;
};
