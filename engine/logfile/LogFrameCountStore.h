#pragma once
// LogFrameCountStore: a frame store that counts the frames handed to it and
// keeps none. A reader that only checks a log file (an import that stores
// the file's bytes as they are) reads every frame without writing them out.
#include <cstdint>

#include "engine/logfile/LogFrameStore.h"

class LogFrameCountStore : public LogFrameStore {
 public:
  void Clear() override { count_ = 0; }
  // Frames it never kept cannot be copied.
  LogFrameStore* Clone() const override { return nullptr; }
  uint32_t GetCount() const override { return count_; }
  const LogFrame& GetFirstValues() const override { return none_; }
  LogFrame* ReadFrame(uint32_t) override { return nullptr; }
  const LogFrame* GetFrame(uint32_t) override { return nullptr; }
  uint64_t GetFrameTime(uint32_t) const override { return 0; }
  uint32_t GetValueCount(uint32_t) const override { return 0; }
  bool AddFrame(LogFrame* frame, bool take) override;
  void SetFlags(uint32_t, uint32_t) override {}
  void OrFlags(uint32_t, uint32_t) override {}
  void ClearFlags(uint32_t, uint32_t) override {}
  uint32_t GetFlags(uint32_t) const override { return 0; }
  void SetNote(uint32_t, const YString&) override {}
  YString GetNote(uint32_t) const override { return YString(); }

 private:
  uint32_t count_ = 0;
  LogFrame none_;
};
