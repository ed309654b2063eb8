#pragma once
// The ordered, owning record arrays the events carry. Copies are deep:
// every record is a value of its own.
#include <cstdint>
#include <vector>

#include "engine/PidValue.h"
#include "foundation/YString.h"

template <typename Record>
class RecordArray {
 public:
  // Appends count separate copies of record.
  void Add(const Record& record, uint32_t count = 1) { m_records.insert(m_records.end(), count, record); }
  uint32_t GetCount() const { return static_cast<uint32_t>(m_records.size()); }
  // No bounds check: the caller keeps i < count.
  const Record& GetAt(uint32_t i) const { return m_records[i]; }
  Record& GetAt(uint32_t i) { return m_records[i]; }
  // Removes count records from index on; nothing past the end.
  void Remove(uint32_t index, uint32_t count) {
    if (index >= m_records.size()) return;
    const uint32_t end = count > GetCount() - index ? GetCount() : index + count;
    m_records.erase(m_records.begin() + index, m_records.begin() + end);
  }
  void Clear() { m_records.clear(); }

 private:
  std::vector<Record> m_records;
};

struct TroubleCodeItem {
  YString code;         // the engine's text form
  YString description;  // empty when the databases have none
  uint32_t ecuAddress = 0;  // of the ECU that reported the code
};

using ObdPidValueArray = RecordArray<PidValue>;
using TroubleCodeArray = RecordArray<TroubleCodeItem>;
