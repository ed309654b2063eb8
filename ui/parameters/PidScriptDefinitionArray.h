#pragma once
// The script PIDs the script list edits: an array that owns one record per
// script, each allocated on its own so a record stays where it is while
// others are added or removed.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/PidScriptDefinition.h"

class PidScriptDefinitionArray {
 public:
  // Appends count copies of definition.
  void Add(const PidScriptDefinition& definition, size_t count = 1);
  // Deletes count records from index on; an index at or past the end does
  // nothing, and a count past the end stops there.
  void RemoveAt(size_t index, size_t count = 1);
  void Clear() { m_items.clear(); }

  size_t GetCount() const { return m_items.size(); }
  bool IsEmpty() const { return m_items.empty(); }
  PidScriptDefinition& operator[](size_t index) { return *m_items[index]; }
  const PidScriptDefinition& operator[](size_t index) const { return *m_items[index]; }

 private:
  std::vector<std::unique_ptr<PidScriptDefinition>> m_items;
};
