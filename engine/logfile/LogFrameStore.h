#pragma once
// LogFrameStore: where a log keeps its frames, indexed from 0. Frames handed
// to the store are copied in; later changes to the caller's frame do not
// reach it. Flags and notes of stored frames change only through the store.
#include <cstdint>

#include "engine/logfile/LogFrame.h"
#include "foundation/YString.h"

class LogFrameStore {
 public:
  LogFrameStore() = default;
  LogFrameStore(const LogFrameStore&) = delete;
  LogFrameStore& operator=(const LogFrameStore&) = delete;
  virtual ~LogFrameStore() = default;

  virtual void Clear() = 0;
  // A new store holding the same frames (flags and notes as they are now),
  // owned by the caller; null when the copy cannot be made.
  virtual LogFrameStore* Clone() const = 0;
  virtual uint32_t GetCount() const = 0;
  // One value of every unique id (matched exactly) in the stored frames: the
  // first stored, in the order the ids first came.
  virtual const LogFrame& GetFirstValues() const = 0;
  // A new frame owned by the caller; null when i is out of range or the
  // frame cannot be read back.
  virtual LogFrame* ReadFrame(uint32_t i) = 0;
  // A frame owned by the store (one frame is cached), valid until GetFrame
  // of another index, Clear or destruction; null as ReadFrame.
  virtual const LogFrame* GetFrame(uint32_t i) = 0;
  // From the index: 0, or the empty text, when i is out of range.
  virtual uint64_t GetFrameTime(uint32_t i) const = 0;
  virtual uint32_t GetValueCount(uint32_t i) const = 0;
  // Appends a copy of the frame; false when it could not be stored. When
  // take is set the frame is deleted either way.
  virtual bool AddFrame(LogFrame* frame, bool take) = 0;
  // Out-of-range indexes change nothing.
  virtual void SetFlags(uint32_t i, uint32_t flags) = 0;
  virtual void OrFlags(uint32_t i, uint32_t bits) = 0;
  virtual void ClearFlags(uint32_t i, uint32_t bits) = 0;
  virtual uint32_t GetFlags(uint32_t i) const = 0;
  virtual void SetNote(uint32_t i, const YString& note) = 0;
  virtual YString GetNote(uint32_t i) const = 0;
};
