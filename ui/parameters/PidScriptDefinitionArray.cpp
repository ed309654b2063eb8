/*
 * Copies records into allocations of their own and removes ranges of them, clipped to the array's
 * end.
 */
#include "ui/parameters/PidScriptDefinitionArray.h"

#include <algorithm>

void PidScriptDefinitionArray::Add(const PidScriptDefinition& definition, size_t count) {
  for (size_t i = 0; i < count; ++i) m_items.push_back(std::make_unique<PidScriptDefinition>(definition));
}

void PidScriptDefinitionArray::RemoveAt(size_t index, size_t count) {
  if (index >= m_items.size()) return;
  // Clipping the count before adding avoids overflow: with 5 records, index 3 and count 10, end is
  // 3 + 2 = 5.
  const size_t end = index + std::min(count, m_items.size() - index);
  m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index),
                m_items.begin() + static_cast<std::ptrdiff_t>(end));
}
