#pragma once
// LogFile: one data log (start time, frames of PID values, PID descriptions,
// VIN, comment, extra information) and the root of the chain of versioned
// file classes: LogFile <- LogFileXml <- LogFileV2 <- LogFileV3 <- LogFileV4.
// Each class reads its own form and hands older data to its base; this class
// holds the log's state, recording and playback, and reads and writes
// nothing itself. No locking: the process-wide log is locked by its facade.
#include <cstdint>
#include <memory>

#include "engine/PidValue.h"
#include "engine/logfile/LogFrame.h"
#include "engine/logfile/LogFrameStore.h"
#include "engine/logfile/LogPidInfo.h"
#include "engine/logfile/LogPidStatistics.h"
#include "engine/logfile/LogPrefixStatistics.h"
#include "foundation/YArrayString.h"
#include "foundation/YString.h"

class YStream;

// Result codes of every read, write and file operation.
enum : uint32_t {
  LOGFILE_SUCCESS = 0,
  LOGFILE_ERROR_NOT_IMPLEMENTED = 1,  // also: the XML document could not be saved
  LOGFILE_ERROR_CANCELLED = 2,
  LOGFILE_ERROR_NOT_A_LOG = 3,
  LOGFILE_ERROR_PASSWORD = 4,
  LOGFILE_ERROR_VERSION = 5,
  LOGFILE_ERROR_READ = 6,
  LOGFILE_ERROR_WRITE = 7,
  LOGFILE_ERROR_TAG = 8,
  LOGFILE_ERROR_ZERO_LENGTH = 9,
  LOGFILE_ERROR_MISSING_NUL = 10,
  LOGFILE_ERROR_BYTE_SUM = 11,
  LOGFILE_ERROR_OPEN = 12,
  LOGFILE_ERROR_PID_INDEX = 13,
  // The XML form's text passes its bound ("file too large"); not parsed.
  LOGFILE_ERROR_TOO_LARGE = 14,
};

// Progress in percent (0 to 100); returns non-zero to go on, 0 to cancel.
typedef int32_t (*LogFileProgressCallback)(double percent, void* user);

class LogFile {
 public:
  // Empty, with its frame store on a new temporary file and a working frame
  // begun at time 0.
  LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;
  virtual ~LogFile();

  // Replaces the log's whole content with the stream's; on failure the log
  // is left empty (a cancel at the very end aside, which keeps the log).
  virtual uint32_t Read(YStream* stream, const char* password, LogFileProgressCallback progress, void* user);
  virtual uint32_t Write(YStream* stream, const char* password, LogFileProgressCallback progress, void* user);

  uint32_t LoadFromFile(const char* path, const char* password, LogFileProgressCallback progress, void* user);
  // Writes into a new file beside the target, which replaces the target only
  // when every byte is written and flushed; on failure the target is as it
  // was.
  uint32_t SaveToFile(const char* path, const char* password, LogFileProgressCallback progress, void* user);

  // Copies what a save writes (frames, start time, PID descriptions, VIN,
  // comment, extra information) into `to`, an empty log; false when the
  // frames cannot be copied.
  bool CopyForSave(LogFile& to) const;

  // Empties the log: no frames, current frame 0, start time 0, no working
  // frame, no statistics, PID descriptions, VIN, comment or extra information.
  void Clear();

  // Frames and playback.
  LogFrameStore& GetFrameStore() { return *frames_; }
  // Empties the log and keeps its frames in `frames` from now on (a reader
  // that only checks a file passes a store that keeps none).
  void UseFrameStore(std::unique_ptr<LogFrameStore> frames);
  uint32_t GetFrameCount() const { return frames_->GetCount(); }
  uint32_t GetCurrentFrame() const { return currentFrame_; }
  // Makes frame i (clamped to the last) current; unless it is a pause frame
  // its values become the working frame. The statistics are from then on
  // those of the frames up to the current one.
  void SetCurrentFrame(uint32_t i);
  // Moves forward to the last frame whose elapsed time is not after t.
  void AdvanceToTime(uint64_t t);
  uint64_t GetStartTime() const { return startTime_; }
  void SetStartTime(uint64_t t) { startTime_ = t; }
  uint64_t GetFrameTime(uint32_t i) const;
  // Frame time minus start time (wrapping); 0 when i is out of range.
  uint64_t GetFrameElapsedTime(uint32_t i) const;
  uint64_t GetFrameDeltaTime(uint32_t i) const;

  // Recording and monitoring into the working frame. The first frame begun
  // after the log was emptied, a frame was made current or a session ended
  // starts from no values, and the statistics are from then on those of the
  // values added since.
  void BeginFrame(uint64_t t);
  void AddFrameValue(const PidValue& value);
  // Stores a copy of the working frame and makes the last stored frame
  // current; false when there is no working frame or it could not be stored.
  bool EndFrame();
  void MarkPauseFrame();
  // The logging session ended: the next frame begun starts afresh; when the
  // log has frames, its current frame is shown again with its statistics.
  void EndLiveValues();
  // The working frame, null when there is none.
  const LogFrame* GetWorkingFrame() const { return working_.get(); }

  // Sets flag bits of stored frame i.
  void OrFrameFlags(uint32_t i, uint32_t bits);

  // The statistics of the values a session added, or else of the frames up
  // to the current one; null when the id has none.
  const LogPidStatistics* FindStatistics(const YString& uniqueId);

  // Descriptions, texts and extra information.
  LogPidInfoList& GetPidInfoList() { return pidInfo_; }
  const YString& GetVin() const { return vin_; }
  void SetVin(const char* vin) { vin_ = vin; }
  const YString& GetComment() const { return comment_; }
  void SetComment(const char* comment) { comment_ = comment; }
  uint32_t GetExtraInfoCount() const { return extraNames_.GetCount(); }
  const YString& GetExtraInfoName(uint32_t i) const { return extraNames_.GetAt(i); }
  const YString& GetExtraInfoValue(uint32_t i) const { return extraValues_.GetAt(i); }
  // Appends a pair without looking for the name (a file may hold a name twice).
  void AddExtraInfo(const YString& name, const YString& value);
  // The value of the first pair of that name (case-sensitive); empty when none.
  YString GetExtraInfoString(const char* name) const;
  // Replaces the value of the first pair of that name, or appends the pair.
  void SetExtraInfoString(const char* name, const char* value);

 protected:
  // Reports progress; false when the callback asks to cancel.
  static bool Report(LogFileProgressCallback progress, void* user, double percent) {
    return !progress || progress(percent, user) != 0;
  }
  LogFrame& Working();

 private:
  bool FindExtraInfo(const char* name, uint32_t& index) const;

  std::unique_ptr<LogFrameStore> frames_;
  uint32_t currentFrame_ = 0;
  uint64_t startTime_ = 0;
  std::unique_ptr<LogFrame> working_;
  uint32_t nextValue_ = 0;  // where AddFrameValue looks first
  bool live_ = false;       // the working frame and statistics are a session's
  bool liveEnded_ = false;  // that session ended
  LogPidStatisticsTable liveStatistics_;
  LogPrefixStatistics playedStatistics_;
  LogPidInfoList pidInfo_;
  YString vin_;
  YString comment_;
  YArrayString extraNames_;
  YArrayString extraValues_;
};
