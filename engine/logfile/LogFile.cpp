/*
 * Keeps one log in memory: its stored frames, a working frame with the values shown now, and its
 * descriptive texts. Recording calls BeginFrame, AddFrameValue for each value, then EndFrame,
 * which stores the working frame. Playback goes through SetCurrentFrame, which loads a stored
 * frame into the working one. The live_ flag tells which of the two last filled the working frame,
 * and so which statistics FindStatistics consults.
 */
#include "engine/logfile/LogFile.h"

#include "engine/logfile/LogFrameFileStore.h"

namespace {

// How far back a frame shown after a session looks past pause frames.
constexpr uint32_t kPauseLookBack = 64;

}  // namespace

LogFile::LogFile() : frames_(new LogFrameFileStore), working_(new LogFrame) {}

LogFile::~LogFile() = default;

uint32_t LogFile::Read(YStream*, const char*, LogFileProgressCallback, void*) {
  return LOGFILE_ERROR_NOT_IMPLEMENTED;
}

uint32_t LogFile::Write(YStream*, const char*, LogFileProgressCallback, void*) {
  return LOGFILE_ERROR_NOT_IMPLEMENTED;
}

void LogFile::Clear() {
  frames_->Clear();
  currentFrame_ = 0;
  startTime_ = 0;
  working_.reset();
  live_ = false;
  liveEnded_ = false;
  liveStatistics_.Clear();
  playedStatistics_.Clear();
  pidInfo_.Clear();
  vin_.Clear();
  comment_.Clear();
  extraNames_.RemoveAll();
  extraValues_.RemoveAll();
}

// Clears first, so the current frame and played statistics of the old store are not applied to the
// new one.
void LogFile::UseFrameStore(std::unique_ptr<LogFrameStore> frames) {
  Clear();
  frames_ = std::move(frames);
}

bool LogFile::CopyForSave(LogFile& to) const {
  // Cloning comes before any change to the target, so a failed clone leaves it untouched.
  LogFrameStore* frames = frames_->Clone();
  if (!frames) return false;
  to.frames_.reset(frames);
  to.startTime_ = startTime_;
  to.pidInfo_.Clear();
  for (uint32_t i = 0; i < pidInfo_.GetCount(); ++i) to.pidInfo_.Set(pidInfo_.At(i)->uniqueId, *pidInfo_.At(i));
  to.vin_ = vin_;
  to.comment_ = comment_;
  to.extraNames_.RemoveAll();
  to.extraValues_.RemoveAll();
  for (uint32_t i = 0; i < extraNames_.GetCount(); ++i) to.AddExtraInfo(extraNames_.GetAt(i), extraValues_.GetAt(i));
  return true;
}

void LogFile::SetCurrentFrame(uint32_t i) {
  const uint32_t n = GetFrameCount();
  currentFrame_ = n == 0 ? 0 : (i < n ? i : n - 1);
  // True only for a log without frames; the live state then stays as it was.
  if (currentFrame_ >= n) return;
  std::unique_ptr<LogFrame> frame(frames_->ReadFrame(currentFrame_));
  const bool wasLive = live_;
  live_ = false;
  // A pause frame keeps the values shown before it; those of a session are
  // not the log's, so then the nearest frame before it shows.
  for (uint32_t k = currentFrame_, steps = 0; wasLive && frame && frame->IsPause() && k > 0 && steps < kPauseLookBack;
       ++steps)
    frame.reset(frames_->ReadFrame(--k));
  // In plain playback a pause frame leaves the working frame alone. After a session, if no usable
  // frame was found, an empty one replaces the session's values.
  if (frame && !frame->IsPause()) {
    working_ = std::move(frame);
  } else if (wasLive) {
    working_.reset(new LogFrame);
  }
}

void LogFile::AdvanceToTime(uint64_t t) {
  const uint32_t n = GetFrameCount();
  const uint64_t c = currentFrame_;
  // Returns unless the next frame is already due, so repeated calls within one frame do not load
  // it again.
  if (c + 1 >= n || GetFrameElapsedTime(uint32_t(c)) >= t || GetFrameElapsedTime(uint32_t(c + 1)) > t) return;
  uint32_t k = uint32_t(c + 1);
  while (k < n && GetFrameElapsedTime(k) <= t) ++k;
  // The loop stops one past the frame wanted. With elapsed times 0, 100, 200, 300 and t = 250, k
  // ends at 3 and frame 2 becomes current.
  SetCurrentFrame(k - 1);
}

uint64_t LogFile::GetFrameTime(uint32_t i) const { return frames_->GetFrameTime(i); }

uint64_t LogFile::GetFrameElapsedTime(uint32_t i) const {
  return i < GetFrameCount() ? frames_->GetFrameTime(i) - startTime_ : 0;
}

uint64_t LogFile::GetFrameDeltaTime(uint32_t i) const {
  if (i >= GetFrameCount()) return 0;
  const uint64_t elapsed = GetFrameElapsedTime(i);
  // Frame 0 is measured from the start time: with start 1000 and frames at 1010 and 1025 the
  // deltas are 10 and 15.
  return i == 0 ? elapsed : elapsed - GetFrameElapsedTime(i - 1);
}

LogFrame& LogFile::Working() {
  if (!working_) working_.reset(new LogFrame);
  return *working_;
}

void LogFile::BeginFrame(uint64_t t) {
  // A session's values never mix with those of the frame played before it,
  // nor with an earlier session's.
  if (!live_ || liveEnded_) {
    working_.reset(new LogFrame);
    liveStatistics_.Clear();
    live_ = true;
    liveEnded_ = false;
  }
  LogFrame& frame = Working();
  // Within a session only flags and time are reset. The values stay, so a PID not read this time
  // keeps its last value in the next stored frame.
  frame.SetFlags(0);
  frame.SetTime(t);
  nextValue_ = 0;
}

void LogFile::AddFrameValue(const PidValue& value) {
  LogFrame& frame = Working();
  // The scan visits PIDs in the same order every frame, so the value after
  // the last one replaced is nearly always the one to replace now.
  uint32_t index = nextValue_;
  const PidValue* guess = frame.ValueAt(index);
  if (guess && guess->uniqueId.CompareNoCase(value.uniqueId) == 0) {
    *frame.ValueAt(index) = value;
  } else if (frame.FindValue(value.uniqueId, &index)) {
    *frame.ValueAt(index) = value;
  } else {
    index = frame.GetValueCount();
    frame.AddCopy(value);
  }
  // Resumes after the slot just used, even when the guess missed. With A, B, C stored and B
  // skipped, C is found at 2 and the next look is at 3.
  nextValue_ = index + 1;
  liveStatistics_.Update(value);
}

bool LogFile::EndFrame() {
  const bool stored = working_ && frames_->AddFrame(working_.get(), false);
  const uint32_t n = GetFrameCount();
  // Set directly, because SetCurrentFrame would end the live state and reload the working frame.
  currentFrame_ = n == 0 ? 0 : n - 1;
  return stored;
}

void LogFile::MarkPauseFrame() { Working().MarkPause(); }

void LogFile::EndLiveValues() {
  liveEnded_ = true;
  // This clears live_, switching to played statistics. Without stored frames live_ stays set, so
  // the session's statistics remain available until the next BeginFrame.
  if (GetFrameCount() > 0) SetCurrentFrame(currentFrame_);
}

void LogFile::OrFrameFlags(uint32_t i, uint32_t bits) {
  // Statistics already gathered may include the frame now marked as a pause, so they are dropped
  // below.
  frames_->OrFlags(i, bits);
  // The played statistics leave pause frames out.
  if (bits & LOG_FRAME_PAUSE) playedStatistics_.Clear();
}

const LogPidStatistics* LogFile::FindStatistics(const YString& uniqueId) {
  if (live_) return liveStatistics_.Find(uniqueId);
  const uint32_t n = GetFrameCount();
  if (n == 0) return nullptr;
  return playedStatistics_.Through(*frames_, currentFrame_ < n ? currentFrame_ : n - 1).Find(uniqueId);
}

// Names and values are parallel arrays and must grow together, since an index found among the
// names is used on the values.
void LogFile::AddExtraInfo(const YString& name, const YString& value) {
  extraNames_.Add(name);
  extraValues_.Add(value);
}

bool LogFile::FindExtraInfo(const char* name, uint32_t& index) const {
  for (uint32_t i = 0; i < extraNames_.GetCount(); ++i) {
    if (extraNames_.GetAt(i).Compare(name) == 0) {
      index = i;
      return true;
    }
  }
  return false;
}

YString LogFile::GetExtraInfoString(const char* name) const {
  uint32_t i = 0;
  return FindExtraInfo(name, i) ? extraValues_.GetAt(i) : YString();
}

void LogFile::SetExtraInfoString(const char* name, const char* value) {
  uint32_t i = 0;
  if (FindExtraInfo(name, i)) {
    extraValues_.GetAt(i) = value;
  } else {
    AddExtraInfo(name, value);
  }
}
