#pragma once
// LogFrameFileStore: the frame store of every log. The values of each frame
// are appended as one record to an unlinked temporary file; memory holds one
// index entry per frame (where its record is, its time, value count, flags
// and note) and at most one cached frame.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>

#include "engine/logfile/LogFrameStore.h"
#include "foundation/YArrayPointer.h"
#include "foundation/YBuffer.h"
#include "foundation/YTempFileStream.h"

class LogFrameFileStore : public LogFrameStore {
 public:
  // Opens the temporary file; when that fails every later AddFrame fails.
  LogFrameFileStore();
  ~LogFrameFileStore() override;

  void Clear() override;
  LogFrameStore* Clone() const override;
  uint32_t GetCount() const override { return index_.GetCount(); }
  const LogFrame& GetFirstValues() const override { return firstValues_; }
  LogFrame* ReadFrame(uint32_t i) override;
  const LogFrame* GetFrame(uint32_t i) override;
  uint64_t GetFrameTime(uint32_t i) const override;
  uint32_t GetValueCount(uint32_t i) const override;
  bool AddFrame(LogFrame* frame, bool take) override;
  void SetFlags(uint32_t i, uint32_t flags) override;
  void OrFlags(uint32_t i, uint32_t bits) override;
  void ClearFlags(uint32_t i, uint32_t bits) override;
  uint32_t GetFlags(uint32_t i) const override;
  void SetNote(uint32_t i, const YString& note) override;
  YString GetNote(uint32_t i) const override;

 private:
  struct IndexEntry {
    uint64_t offset;
    uint32_t size;
    uint64_t time;
    uint32_t valueCount;
    uint32_t flags;
    YString note;
  };

  IndexEntry* EntryAt(uint32_t i) const;
  template <typename Change>
  void ChangeEntry(uint32_t i, Change change);
  // Makes the serialisation buffer hold at least n bytes (its content is not
  // kept); false when memory runs out.
  bool EnsureBuffer(uint64_t n);
  bool WriteRecord(const LogFrame& frame, uint64_t& offset, uint32_t& size);
  // The record's bytes from the read-ahead window, which is loaded from the
  // record's offset on when it does not hold them; null when reading fails.
  const uint8_t* RecordBytes(const IndexEntry& entry);

  std::unique_ptr<YTempFileStream> file_;
  bool open_ = false;
  uint64_t end_ = 0;  // where the next record goes
  bool positionAtEnd_ = false;  // the file position is end_
  YBuffer buffer_;
  // Bytes of the file from aheadStart_ on, read at once: frames read in
  // order (a save, playback) take one system call per window, not two per
  // frame. Records never change once written, so the window stays true
  // until Clear.
  YBuffer ahead_;
  uint64_t aheadStart_ = 0;
  uint64_t aheadLength_ = 0;
  YArrayPointer index_;  // of owned IndexEntry
  // Adds the frame's ids that no stored frame had yet to firstValues_.
  void NoteNewIds(const LogFrame& frame);

  std::unique_ptr<LogFrame> cached_;
  int64_t cachedIndex_ = -1;
  LogFrame firstValues_;
  std::unordered_set<std::string> ids_;  // of firstValues_
};
