/*
 * Keeps each message as its own heap copy, so erasing an entry moves only pointers; an index past
 * the end yields an empty message or no action.
 */
#include "engine/ObdiiMessageList.h"

ObdiiMessageList::ObdiiMessageList() = default;

ObdiiMessageList::~ObdiiMessageList() = default;

ObdiiMessage ObdiiMessageList::GetAt(uint32_t index) const {
  return index < messages_.size() ? *messages_[index] : ObdiiMessage();
}

void ObdiiMessageList::Add(const ObdiiMessage& message) {
  messages_.push_back(std::make_unique<ObdiiMessage>(message));
}

void ObdiiMessageList::RemoveAt(uint32_t index) {
  if (index < messages_.size()) {
    messages_.erase(messages_.begin() + index);
  }
}

void ObdiiMessageList::RemoveAll() { messages_.clear(); }
