/*
 * Keeps frame records one after another in a temporary file and, in memory, an index entry per
 * frame with its place, time, value count, flags and note. AddFrame serializes a frame, appends it
 * at end_ and then indexes it; ReadFrame finds the bytes through a read-ahead window, parses them
 * and lays the index's time, flags and note over the result. Reads and appends share one file
 * position, so positionAtEnd_ records whether the next append may skip its seek.
 */
#include "engine/logfile/LogFrameFileStore.h"

#include <algorithm>

#include "engine/logfile/LogFrameRecord.h"

namespace {

constexpr uint32_t kIndexGrowth = 1000;
// The read-ahead window: some fifty frames of fifty values.
constexpr uint64_t kReadAhead = 65536;

}  // namespace

LogFrameFileStore::LogFrameFileStore() : file_(new YTempFileStream) {
  open_ = file_->Open(nullptr, YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS) ==
          YSTATUS_SUCCESS;
  // Brings the file position, index growth step and cache to the same starting state as an emptied
  // store.
  Clear();
}

LogFrameFileStore::~LogFrameFileStore() {
  for (uint32_t i = 0; i < index_.GetCount(); ++i) delete EntryAt(i);
}

void LogFrameFileStore::Clear() {
  positionAtEnd_ = open_ && file_->Seek(0, YSTREAM_SEEK_START) == YSTATUS_SUCCESS &&
                   file_->SetSize(0) == YSTATUS_SUCCESS;
  end_ = 0;
  aheadLength_ = 0;
  for (uint32_t i = 0; i < index_.GetCount(); ++i) delete EntryAt(i);
  index_.RemoveAll();
  index_.SetGrowBy(kIndexGrowth);
  cached_.reset();
  // The cached index is compared as a signed 64-bit number, so -1 matches no frame index.
  cachedIndex_ = -1;
  firstValues_.Clear();
  ids_.clear();
}

LogFrameStore* LogFrameFileStore::Clone() const {
  std::unique_ptr<LogFrameFileStore> copy(new LogFrameFileStore);
  // The records are copied as they lie in the file: no frame is parsed.
  if (!open_ || !copy->open_ || file_->CopyPrefixTo(*copy->file_, int64_t(end_)) != YSTATUS_SUCCESS) return nullptr;
  copy->end_ = end_;
  // The copy's file position is not relied on, so its first append seeks to end_.
  copy->positionAtEnd_ = false;
  for (uint32_t i = 0; i < index_.GetCount(); ++i) copy->index_.Add(new IndexEntry(*EntryAt(i)));
  for (uint32_t n = 0; n < firstValues_.GetValueCount(); ++n) copy->firstValues_.AddCopy(*firstValues_.ValueAt(n));
  copy->ids_ = ids_;
  return copy.release();
}

LogFrameFileStore::IndexEntry* LogFrameFileStore::EntryAt(uint32_t i) const {
  return i < index_.GetCount() ? static_cast<IndexEntry*>(*index_.GetAt(i)) : nullptr;
}

// Doubling keeps growing records from reallocating each time: a 1000-byte buffer asked for 1500
// becomes 2000, asked for 5000 it becomes 5000. Where doubling would pass 32 bits, just n is
// taken.
bool LogFrameFileStore::EnsureBuffer(uint64_t n) {
  if (n <= buffer_.GetSize()) return true;
  uint64_t size = uint64_t(buffer_.GetSize()) * 2;
  if (size < n) size = n;
  if (size > UINT32_MAX) size = n;
  return buffer_.Allocate(size_t(size)) != nullptr;
}

// Leaves end_ alone; AddFrame moves it once the write has succeeded. A record whose size does not
// fit the index's 32 bits is refused.
bool LogFrameFileStore::WriteRecord(const LogFrame& frame, uint64_t& offset, uint32_t& size) {
  const uint64_t total = LogFrameRecordSize(frame);
  if (total > UINT32_MAX || !EnsureBuffer(total)) return false;
  LogPutFrameRecord(frame, static_cast<uint8_t*>(buffer_.GetData()));
  offset = end_;
  size = uint32_t(total);
  if (total == 0) return true;
  int64_t written = 0;
  // Appending right after the last append needs no seek (a system call).
  positionAtEnd_ = (positionAtEnd_ || file_->Seek(int64_t(end_), YSTREAM_SEEK_START) == YSTATUS_SUCCESS) &&
                   file_->Write(buffer_.GetData(), int64_t(total), written) == YSTATUS_SUCCESS &&
                   written == int64_t(total);
  // After a failed or short write this is false, so the next append seeks back to end_ and
  // overwrites the partial record.
  return positionAtEnd_;
}

void LogFrameFileStore::NoteNewIds(const LogFrame& frame) {
  for (uint32_t n = 0; n < frame.GetValueCount(); ++n) {
    const PidValue& v = *frame.ValueAt(n);
    // A recording's frames hold their ids in the order they first came, so
    // the same position nearly always answers without a lookup.
    const PidValue* same = firstValues_.ValueAt(n);
    if (same && same->uniqueId == v.uniqueId) continue;
    // The set decides whether an id is new. After a frame with ids A and B, a frame with A and C
    // matches at position 0, misses at 1, and C is appended as the third first value.
    if (ids_.insert(std::string(v.uniqueId.c_str(), size_t(v.uniqueId.Length()))).second) firstValues_.AddCopy(v);
  }
}

bool LogFrameFileStore::AddFrame(LogFrame* frame, bool take) {
  uint64_t offset = 0;
  uint32_t size = 0;
  const bool stored = open_ && frame && WriteRecord(*frame, offset, size);
  if (stored) {
    // With end_ at 1000, a record of 300 bytes gets offset 1000 and moves end_ to 1300.
    end_ = offset + size;
    index_.Add(new IndexEntry{offset, size, frame->GetTime(), frame->GetValueCount(), frame->GetFlags(),
                              frame->GetNote()});
    NoteNewIds(*frame);
  }
  // The frame goes even when it was not stored, and only now, since the index entry and NoteNewIds
  // still read from it.
  if (take) delete frame;
  return stored;
}

// The returned pointer lies inside the window and holds until the next refill. Appends leave the
// window valid, because bytes before end_ are not rewritten until Clear.
const uint8_t* LogFrameFileStore::RecordBytes(const IndexEntry& entry) {
  const uint64_t end = entry.offset + entry.size;
  // A window of 65536 bytes from 1000 ends at 66536; a record of 200 bytes at 66400 would end at
  // 66600, so the window is refilled from 66400.
  if (entry.offset < aheadStart_ || end > aheadStart_ + aheadLength_) {
    // Only bytes already written are read: the window never holds a record
    // that a later append completes.
    const uint64_t length = std::max<uint64_t>(entry.size, std::min(kReadAhead, end_ - entry.offset));
    // The window counts as empty until the read succeeds, so a failure cannot leave old bounds
    // over changed bytes.
    aheadLength_ = 0;
    positionAtEnd_ = false;
    if (length > UINT32_MAX || (length > ahead_.GetSize() && !ahead_.Allocate(size_t(length)))) return nullptr;
    int64_t count = 0;
    // Fewer bytes than asked for are accepted as long as the wanted record is whole.
    if (file_->Seek(int64_t(entry.offset), YSTREAM_SEEK_START) != YSTATUS_SUCCESS ||
        file_->Read(ahead_.GetData(), int64_t(length), count) != YSTATUS_SUCCESS || count < int64_t(entry.size)) {
      return nullptr;
    }
    aheadStart_ = entry.offset;
    aheadLength_ = uint64_t(count);
  }
  return static_cast<const uint8_t*>(ahead_.GetData()) + (entry.offset - aheadStart_);
}

// The caller owns the frame returned; null means a bad index, a failed read or a record that does
// not parse.
LogFrame* LogFrameFileStore::ReadFrame(uint32_t i) {
  const IndexEntry* entry = EntryAt(i);
  if (!entry || !open_) return nullptr;
  const uint8_t* record = entry->size > 0 ? RecordBytes(*entry) : nullptr;
  if (entry->size > 0 && !record) return nullptr;
  std::unique_ptr<LogFrame> frame(new LogFrame);
  frame->ReserveValues(entry->valueCount);
  if (!LogParseFrameRecord(record, entry->size, *frame)) return nullptr;
  // These are set after parsing so that the index wins: flags and notes changed later are kept
  // only there, and the record in the file is not rewritten.
  frame->SetTime(entry->time);
  frame->SetFlags(entry->flags);
  frame->SetNote(entry->note);
  return frame.release();
}

// The store keeps ownership. The pointer holds until another frame is fetched, this frame's flags
// or note change, or the store is cleared. A failed read caches null and is tried again on the
// next call.
const LogFrame* LogFrameFileStore::GetFrame(uint32_t i) {
  if (i >= GetCount()) return nullptr;
  if (cached_ && cachedIndex_ == int64_t(i)) return cached_.get();
  cached_.reset(ReadFrame(i));
  cachedIndex_ = i;
  return cached_.get();
}

uint64_t LogFrameFileStore::GetFrameTime(uint32_t i) const {
  const IndexEntry* entry = EntryAt(i);
  return entry ? entry->time : 0;
}

uint32_t LogFrameFileStore::GetValueCount(uint32_t i) const {
  const IndexEntry* entry = EntryAt(i);
  return entry ? entry->valueCount : 0;
}

uint32_t LogFrameFileStore::GetFlags(uint32_t i) const {
  const IndexEntry* entry = EntryAt(i);
  return entry ? entry->flags : 0;
}

YString LogFrameFileStore::GetNote(uint32_t i) const {
  const IndexEntry* entry = EntryAt(i);
  return entry ? entry->note : YString();
}

// The one path by which stored flags and notes change; an index out of range changes nothing.
template <typename Change>
void LogFrameFileStore::ChangeEntry(uint32_t i, Change change) {
  IndexEntry* entry = EntryAt(i);
  if (!entry) return;
  change(*entry);
  // The cached copy would show the old flags or note.
  if (cachedIndex_ == int64_t(i)) cached_.reset();
}

void LogFrameFileStore::SetFlags(uint32_t i, uint32_t flags) {
  ChangeEntry(i, [flags](IndexEntry& e) { e.flags = flags; });
}

void LogFrameFileStore::OrFlags(uint32_t i, uint32_t bits) {
  ChangeEntry(i, [bits](IndexEntry& e) { e.flags |= bits; });
}

// Clearing bit 1 in flags 3 leaves 2, so a bookmark outlasts the removal of a pause.
void LogFrameFileStore::ClearFlags(uint32_t i, uint32_t bits) {
  ChangeEntry(i, [bits](IndexEntry& e) { e.flags &= ~bits; });
}

void LogFrameFileStore::SetNote(uint32_t i, const YString& note) {
  ChangeEntry(i, [&note](IndexEntry& e) { e.note = note; });
}
