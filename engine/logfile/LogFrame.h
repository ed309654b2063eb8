#pragma once
// LogFrame: one frame of a data log: flags, a bookmark note, a time and the
// PID values scanned for it, in the order they were added. Unique ids are
// matched without regard to letter case within a frame.
#include <cstdint>

#include "engine/PidValue.h"
#include "foundation/YArrayPointer.h"
#include "foundation/YString.h"

// Frame flags.
enum : uint32_t {
  LOG_FRAME_PAUSE = 1,
  LOG_FRAME_BOOKMARK = 2,
};

class LogFrame {
 public:
  LogFrame();
  LogFrame(const LogFrame& other);
  LogFrame& operator=(const LogFrame&) = delete;
  virtual ~LogFrame();

  LogFrame* Clone() const { return new LogFrame(*this); }
  void Clear();

  uint32_t GetFlags() const { return flags_; }
  void SetFlags(uint32_t flags) { flags_ = flags; }
  void MarkPause() { flags_ |= LOG_FRAME_PAUSE; }
  bool IsPause() const { return (flags_ & LOG_FRAME_PAUSE) != 0; }
  uint64_t GetTime() const { return time_; }
  void SetTime(uint64_t time) { time_ = time; }
  const YString& GetNote() const { return note_; }
  void SetNote(const YString& note) { note_ = note; }

  // Sets the growth step of the value array before n values are added.
  void ReserveValues(uint32_t n) { values_.SetGrowBy(n); }
  // Appends the record itself when take is set (the frame then owns it),
  // else a copy.
  void AddValue(PidValue* value, bool take);
  void AddCopy(const PidValue& value) { values_.Add(new PidValue(value)); }
  bool FindValue(const char* uniqueId, uint32_t* index) const;
  uint32_t GetValueCount() const { return values_.GetCount(); }
  bool GetValue(uint32_t n, PidValue& out) const;
  bool GetValueById(const char* uniqueId, PidValue& out) const;
  // The record in place, or null when n is out of range.
  PidValue* ValueAt(uint32_t n) const;

 private:
  uint32_t flags_ = 0;
  YString note_;
  uint64_t time_ = 0;
  YArrayPointer values_;  // of owned PidValue
};
