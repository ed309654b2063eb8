#pragma once
// The recording journal: a file beside the program's data that receives
// every change of the log while a recording runs and until the log is saved
// or dropped, so that a recording survives the program being killed. It is
// appended as frames arrive and handed to the system at least once a second
// (never synced to the disk per frame); reading it back rebuilds the log up
// to the last whole record, whatever a kill or a crash left after that.
//
// Form: the eight bytes "VXJOURN1", then records of a type byte, a payload
// length (4 bytes), the payload and a check of the three (4 bytes), all
// little-endian. The first record is the header ('H': start time, VIN,
// comment, extra information, PID descriptions); then a frame ('F': time,
// flags, note, value count and the frame's record) per stored frame, and one
// record per later change of the start time ('T'), of a frame's flags ('G')
// or note ('N'), of a PID description ('P'), of the comment ('C'), of the
// VIN ('V') or of an extra-information entry ('X').
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/logfile/LogFile.h"

// Bounds of what a journal may hold; reading stops at the first record
// beyond them, as at a damaged one.
constexpr uint32_t kLogJournalMaxRecordBytes = 16u << 20;
constexpr uint32_t kLogJournalMaxFrames = 50000000;
constexpr uint32_t kLogJournalMaxChanges = 1000000;
// The longest time appended records wait in memory.
constexpr int64_t kLogJournalFlushIntervalMs = 1000;

class LogJournalWriter {
 public:
  LogJournalWriter() = default;
  LogJournalWriter(const LogJournalWriter&) = delete;
  LogJournalWriter& operator=(const LogJournalWriter&) = delete;
  // Hands what is buffered to the system; the file stays.
  ~LogJournalWriter();

  // Creates the file anew (locked while this writer has it: no other
  // process reads it back meanwhile) and writes the header and every stored
  // frame of log into it; false, with nothing kept open and the reason in
  // GetProblem, when the file cannot be made or another process holds it.
  // Only a regular file of this user with no other name is taken: a link, a
  // pipe or a device at the path is refused, and the open never blocks.
  bool Start(const std::string& path, LogFile& log);
  // Goes on appending to a journal that was read back: the file is cut after
  // its last whole record (validBytes) first.
  bool Resume(const std::string& path, uint64_t validBytes);
  // The file is held (locked), whether or not it is still written.
  bool IsOpen() const { return fd_ >= 0; }
  // Records are appended: the file is held and no write has failed.
  bool IsWriting() const { return fd_ >= 0 && problem_.empty(); }
  // Why the journal could not be made or stopped being written, in the
  // system's words where it gave them; empty while all is well.
  const std::string& GetProblem() const { return problem_; }
  const std::string& GetPath() const { return path_; }

  void AppendFrame(const LogFrame& frame);
  void AppendStartTime(uint64_t time);
  void AppendFlags(uint32_t frame, uint32_t bits);
  void AppendNote(uint32_t frame, const YString& note);
  void AppendPidInfo(const LogPidInfo& info);
  void AppendComment(const YString& comment);
  void AppendVin(const YString& vin);
  void AppendExtraInfo(const YString& name, const YString& value);

  // The monotonic time by which the buffered records must reach the system;
  // 0 when nothing waits.
  int64_t GetFlushDue() const { return flushDue_; }
  // Hands the buffered records to the system. A write that fails (a full
  // disk) ends the writing: later records are dropped, the file stays held
  // and readable up to its last whole record, and GetProblem says why.
  void Flush();
  // Hands the buffered records over and closes the file, which stays.
  void Close();
  // Closes the file and removes it.
  void Remove();

 private:
  // Locks the opened file and cuts it to size; false, with the file closed
  // and the reason in problem_, when either fails.
  bool LockAndCut(int fd, uint64_t size);
  void BeginRecord(uint8_t type);
  void EndRecord();
  void PutUint32(uint32_t v);
  void PutUint64(uint64_t v);
  void PutText(const YString& text);
  void PutPidInfo(const LogPidInfo& info);

  std::string path_;
  int fd_ = -1;
  std::vector<uint8_t> buffer_;
  size_t recordStart_ = 0;
  int64_t flushDue_ = 0;
  std::string problem_;
};

// What reading a journal back found.
struct LogJournalContent {
  uint32_t frames = 0;
  // Bytes up to the end of the last whole record.
  uint64_t validBytes = 0;
  // Whether bytes after that were left out (a torn or damaged tail).
  bool cut = false;
};

// Replaces the log's content with the journal's; false when the bytes do not
// start as a journal (the log is then empty). Frame 0 is current afterwards.
bool LogJournalRead(FILE* in, LogFile& log, LogJournalContent& content);

// Opens the journal at path for reading, refusing what Start refuses (a
// link, a pipe, a device, another's file); null, with errno set, otherwise.
FILE* LogJournalOpenForReading(const std::string& path);

// A journal at path that no running process holds: one a recording left
// behind when its program ended without saving or dropping the log.
bool LogJournalIsLeftBehind(const std::string& path);
