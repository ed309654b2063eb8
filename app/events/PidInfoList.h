#pragma once
// The PID information records of one PID-list delivery. It has exactly one
// owner at a time: copying hands the records over to the copy (the source
// is left empty), so the posted clone of an event carries them and the
// poster's object does not. Records nobody takes are freed with the owner.
#include <cstdint>
#include <memory>

#include "app/events/PidInfoRecord.h"

class PidInfoList {
 public:
  PidInfoList() = default;
  PidInfoList(std::unique_ptr<PidInfoRecord[]> records, uint32_t count)
      : m_records(std::move(records)), m_count(m_records ? count : 0) {}
  PidInfoList(const PidInfoList& source) : m_records(std::move(source.m_records)), m_count(source.m_count) {
    source.m_count = 0;
  }
  PidInfoList& operator=(const PidInfoList& source) {
    if (this != &source) {
      m_records = std::move(source.m_records);
      m_count = source.m_count;
      source.m_count = 0;
    }
    return *this;
  }

  uint32_t GetCount() const { return m_count; }
  const PidInfoRecord* GetRecords() const { return m_records.get(); }
  // Takes the records; the list is empty afterwards.
  std::unique_ptr<PidInfoRecord[]> Take() {
    m_count = 0;
    return std::move(m_records);
  }

 private:
  mutable std::unique_ptr<PidInfoRecord[]> m_records;
  mutable uint32_t m_count = 0;
};
