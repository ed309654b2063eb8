/*
 * Holds a frame's values as separately allocated records that the frame owns and deletes in Clear,
 * which the destructor also uses. Lookups go through ValueAt, whose null for an index out of range
 * becomes false in GetValue.
 */
#include "engine/logfile/LogFrame.h"

LogFrame::LogFrame() = default;

LogFrame::LogFrame(const LogFrame& other) : flags_(other.flags_), note_(other.note_), time_(other.time_) {
  values_.SetGrowBy(other.GetValueCount());
  for (uint32_t i = 0; i < other.GetValueCount(); ++i) AddCopy(*other.ValueAt(i));
}

LogFrame::~LogFrame() { Clear(); }

void LogFrame::Clear() {
  flags_ = 0;
  note_.Clear();
  time_ = 0;
  for (uint32_t i = 0; i < values_.GetCount(); ++i) delete ValueAt(i);
  values_.RemoveAll();
}

// Without take the caller keeps its record and must still free it; with take it must not.
void LogFrame::AddValue(PidValue* value, bool take) {
  if (take) {
    values_.Add(value);
  } else {
    AddCopy(*value);
  }
}

// A linear search: when an id occurs twice, the value added first is found.
bool LogFrame::FindValue(const char* uniqueId, uint32_t* index) const {
  for (uint32_t i = 0; i < values_.GetCount(); ++i) {
    if (ValueAt(i)->uniqueId.CompareNoCase(uniqueId) == 0) {
      if (index) *index = i;
      return true;
    }
  }
  return false;
}

bool LogFrame::GetValue(uint32_t n, PidValue& out) const {
  const PidValue* value = ValueAt(n);
  if (!value) return false;
  out = *value;
  return true;
}

bool LogFrame::GetValueById(const char* uniqueId, PidValue& out) const {
  uint32_t index = 0;
  return FindValue(uniqueId, &index) && GetValue(index, out);
}

PidValue* LogFrame::ValueAt(uint32_t n) const {
  return n < values_.GetCount() ? static_cast<PidValue*>(*values_.GetAt(n)) : nullptr;
}
