/*
 * Offers one process-wide log, and the journal that records its changes, as free functions for
 * callers on several threads. Reads run through WithLog, which holds the data-log lock for one
 * operation. Setters whose change belongs in the journal run through ChangeLog, which appends
 * under the same lock, so the journal keeps the order of the changes. Saves work on a copy where
 * one can be made, while loading, clearing and recovering drop the current journal first. The
 * flush time and the failure state are kept in atomics, so that they can be polled without the
 * lock.
 */
#include "engine/logfile/LogFileFacade.h"

#include <atomic>
#include <cstdio>
#include <memory>

#include "engine/logfile/LogFileV4.h"
#include "engine/logfile/LogJournal.h"
#include "foundation/YMutex.h"
#include "foundation/YNumberText.h"
#include "foundation/YTime.h"

namespace {

// Members in this order: at exit the journal and the log go first, then
// their lock.
struct DataLog {
  YMutex lock;
  // Null until the first WithLog creates it, so code that reaches the log by way of Instance()
  // must already be running inside WithLog.
  std::unique_ptr<LogFileV4> log;
  LogJournalWriter journal;
  // A recording writes frames into the journal: a save meanwhile keeps it.
  bool recording = false;
};

// When the journal's buffered records are due (0: none wait), readable
// without the lock so that the worker's check on every pass costs nothing.
std::atomic<int64_t> g_journalDue{0};

// The journal could not be made or a write failed: 0 all is well, 1 no one
// was told yet, 2 told. Readable without the lock, as the due time is.
enum JournalFailure { kJournalWell, kJournalFailed, kJournalFailureTold };
// NoteJournal moves it from 0 to 1 and LogFile_TakeJournalFailure from 1 to 2. Dropping the
// journal or starting a new one sets it back to 0.
std::atomic<int> g_journalFailure{kJournalWell};

// A local static is built at the first call, and the language makes simultaneous first calls wait
// for that one construction.
DataLog& Instance() {
  static DataLog dataLog;
  return dataLog;
}

// Runs one operation on the process-wide log under the data-log lock,
// creating the log on first use.
template <typename Operation>
decltype(auto) WithLog(Operation operation) {
  DataLog& d = Instance();
  // The guard lives until the operation's result has been made. The lambdas in this file return by
  // value; a pointer or reference into the log would still be in use after the lock is released.
  YMutexLocker guard(d.lock);
  if (!d.log) d.log.reset(new LogFileV4);
  return operation(*d.log);
}

// After the journal was written or asked to be: when its records are due,
// and whether it has just failed.
void NoteJournal(const LogJournalWriter& journal) {
  // The caller must hold the lock, since the journal is read here.
  g_journalDue = journal.GetFlushDue();
  int well = kJournalWell;
  // The exchange succeeds from kJournalWell alone. A failure that was already told keeps its state
  // when later calls see the same problem, so it is not announced again.
  if (!journal.GetProblem().empty()) g_journalFailure.compare_exchange_strong(well, kJournalFailed);
}

// Runs one change of the log and, when a journal is kept, appends it there.
template <typename Operation, typename Journal>
void ChangeLog(Operation operation, Journal journal) {
  // The change comes first because several journal lambdas read the value back from the log and
  // append what it really holds. Both run under one lock, so no other change can slip in between.
  // Inside, the journal is reached through Instance(), as the lock is already held.
  WithLog([&](LogFile& log) {
    operation(log);
    DataLog& d = Instance();
    if (!d.journal.IsWriting()) return;
    journal(log, d.journal);
    NoteJournal(d.journal);
  });
}

// Must be called with the lock held. Besides removing the journal it resets the due time and the
// failure, so that neither is reported for a journal that is gone.
void DropJournal(DataLog& d) {
  d.journal.Remove();
  d.recording = false;
  g_journalDue = 0;
  g_journalFailure = kJournalWell;
}

// Copies one of the statistics records of an id.
bool GetStatistic(const YString& uniqueId, PidValue LogPidStatistics::*record, PidValue& out) {
  // The member pointer picks the record to copy. The statistics pointer is used under the lock and
  // not kept, and out stays untouched when the id is unknown.
  return WithLog([&](LogFile& log) {
    const LogPidStatistics* s = log.FindStatistics(uniqueId);
    if (!s) return false;
    out = s->*record;
    return true;
  });
}

// Saves what the log holds now without holding the lock while writing: the
// content is copied under the lock (the frames' records file to file), so
// the worker's logging callback waits for that copy, never for the disk or
// the encoder. When no copy can be made, the save runs under the lock.
template <typename Save>
uint32_t SaveCopy(Save save) {
  // The copy fixes the moment of the save: changes made to the shared log after it are not in the
  // saved file. On the fallback path the whole save, with the calls it makes to the progress
  // callback, runs under the lock.
  LogFileV4 copy;
  if (!WithLog([&](LogFile& log) { return log.CopyForSave(copy); })) return WithLog(save);
  return save(copy);
}

}  // namespace

// The journal is dropped before the load starts, so it is gone even if the load fails. Progress
// callbacks made during the load run with the lock held.
uint32_t LogFile_LoadFromFile(const char* path, const char* password, LogFileProgressCallback progress, void* user) {
  return WithLog([&](LogFile& log) {
    DropJournal(Instance());
    return log.LoadFromFile(path, password, progress, user);
  });
}

uint32_t LogFile_SaveToFile(const char* path, const char* password, LogFileProgressCallback progress, void* user) {
  return SaveCopy([&](LogFile& log) { return log.SaveToFile(path, password, progress, user); });
}

uint32_t LogFile_LoadFromStream(YStream* stream, const char* password, LogFileProgressCallback progress,
                                void* user) {
  return WithLog([&](LogFile& log) {
    DropJournal(Instance());
    return log.Read(stream, password, progress, user);
  });
}

uint32_t LogFile_SaveToStream(YStream* stream, const char* password, LogFileProgressCallback progress, void* user) {
  return SaveCopy([&](LogFile& log) { return log.Write(stream, password, progress, user); });
}

uint32_t LogFile_Clear() {
  WithLog([](LogFile& log) {
    DropJournal(Instance());
    log.Clear();
  });
  return LOGFILE_SUCCESS;
}

uint32_t LogFile_GetFrameCount() {
  return WithLog([](LogFile& log) { return log.GetFrameCount(); });
}

uint32_t LogFile_GetCurrentFrame() {
  return WithLog([](LogFile& log) { return log.GetCurrentFrame(); });
}

void LogFile_SetCurrentFrame(uint32_t i) {
  WithLog([i](LogFile& log) { log.SetCurrentFrame(i); });
}

void LogFile_AdvanceToTime(uint64_t t) {
  WithLog([t](LogFile& log) { log.AdvanceToTime(t); });
}

uint64_t LogFile_GetStartTime() {
  return WithLog([](LogFile& log) { return log.GetStartTime(); });
}

void LogFile_SetStartTime(uint64_t t) {
  ChangeLog([t](LogFile& log) { log.SetStartTime(t); }, [t](LogFile&, LogJournalWriter& j) { j.AppendStartTime(t); });
}

uint64_t LogFile_GetFrameTime(uint32_t i) {
  return WithLog([i](LogFile& log) { return log.GetFrameTime(i); });
}

uint64_t LogFile_GetFrameElapsedTime(uint32_t i) {
  return WithLog([i](LogFile& log) { return log.GetFrameElapsedTime(i); });
}

uint64_t LogFile_GetFrameDeltaTime(uint32_t i) {
  return WithLog([i](LogFile& log) { return log.GetFrameDeltaTime(i); });
}

// A frame is built by LogFile_BeginFrame, then LogFile_AddFrameValue for each value, then
// LogFile_EndFrame. Each call takes the lock for itself, and nothing is appended to the journal
// until the last one.
void LogFile_BeginFrame(uint64_t t) {
  WithLog([t](LogFile& log) { log.BeginFrame(t); });
}

void LogFile_AddFrameValue(const PidValue& value) {
  WithLog([&](LogFile& log) { log.AddFrameValue(value); });
}

bool LogFile_EndFrame() {
  return WithLog([](LogFile& log) {
    const bool stored = log.EndFrame();
    LogJournalWriter& journal = Instance().journal;
    // A frame the log did not store stays out of the journal too, as recovery would otherwise
    // bring back a frame that the log never had.
    if (stored && journal.IsWriting()) {
      journal.AppendFrame(*log.GetWorkingFrame());
      const int64_t due = journal.GetFlushDue();
      // The recording itself flushes when the time has come: with a due time of 5000, a frame
      // ending at 5003 flushes and one at 4999 does not. NoteJournal comes after the flush so that
      // it publishes the new due time, not the one just served.
      if (due != 0 && YTimeGetMonotonicMs() >= due) journal.Flush();
      NoteJournal(journal);
    }
    return stored;
  });
}

void LogFile_MarkPauseFrame() {
  WithLog([](LogFile& log) { log.MarkPauseFrame(); });
}

void LogFile_EndLiveValues() {
  WithLog([](LogFile& log) { log.EndLiveValues(); });
}

bool LogFile_IsPauseFrame(uint32_t i) {
  return WithLog([i](LogFile& log) { return (log.GetFrameStore().GetFlags(i) & LOG_FRAME_PAUSE) != 0; });
}

// Takes no lock here, because LogFile_GetFrameFlags takes it.
bool LogFile_IsBookmarkFrame(uint32_t i) { return (LogFile_GetFrameFlags(i) & LOG_FRAME_BOOKMARK) != 0; }

// The bits are added to those the frame has, and the journal receives the added bits, not the
// resulting flags.
void LogFile_SetFrameFlags(uint32_t i, uint32_t bits) {
  ChangeLog([=](LogFile& log) { log.OrFrameFlags(i, bits); },
            [=](LogFile&, LogJournalWriter& j) { j.AppendFlags(i, bits); });
}

uint32_t LogFile_GetFrameFlags(uint32_t i) {
  return WithLog([i](LogFile& log) { return log.GetFrameStore().GetFlags(i); });
}

void LogFile_SetBookmarkNote(uint32_t i, const char* note) {
  // The journal gets the note as read back from the store, not the caller's pointer. Capturing by
  // reference works because both lambdas have run before this function returns.
  ChangeLog([&](LogFile& log) { log.GetFrameStore().SetNote(i, note); },
            [&](LogFile& log, LogJournalWriter& j) { j.AppendNote(i, log.GetFrameStore().GetNote(i)); });
}

YString LogFile_GetBookmarkNote(uint32_t i) {
  return WithLog([i](LogFile& log) { return log.GetFrameStore().GetNote(i); });
}

uint32_t LogFile_GetCurrentValueCount() {
  return WithLog([](LogFile& log) {
    // There may be no working frame, so each function on current values tests for null first and
    // then answers 0 or false.
    const LogFrame* frame = log.GetWorkingFrame();
    return frame ? frame->GetValueCount() : 0;
  });
}

bool LogFile_GetCurrentValue(uint32_t n, PidValue& out) {
  return WithLog([&](LogFile& log) {
    const LogFrame* frame = log.GetWorkingFrame();
    return frame && frame->GetValue(n, out);
  });
}

bool LogFile_GetCurrentValueById(const YString& uniqueId, PidValue& out) {
  return WithLog([&](LogFile& log) {
    const LogFrame* frame = log.GetWorkingFrame();
    return frame && frame->GetValueById(uniqueId, out);
  });
}

bool LogFile_GetMinimumValue(const YString& uniqueId, PidValue& out) {
  return GetStatistic(uniqueId, &LogPidStatistics::minimum, out);
}

bool LogFile_GetMaximumValue(const YString& uniqueId, PidValue& out) {
  return GetStatistic(uniqueId, &LogPidStatistics::maximum, out);
}

bool LogFile_GetAverageValue(const YString& uniqueId, PidValue& out) {
  return GetStatistic(uniqueId, &LogPidStatistics::average, out);
}

uint32_t LogFile_GetFrameValueCount(uint32_t i) {
  return WithLog([i](LogFile& log) { return log.GetFrameStore().GetValueCount(i); });
}

bool LogFile_GetFrameValueById(uint32_t i, const YString& uniqueId, PidValue& out) {
  return WithLog([&](LogFile& log) {
    // The frame is not freed here, unlike the one the writer gets from ReadFrame, and the pointer
    // is not used beyond the lock.
    const LogFrame* frame = log.GetFrameStore().GetFrame(i);
    return frame && frame->GetValueById(uniqueId, out);
  });
}

// Looks up many ids with one lock and one fetch of the frame, so the answers belong to the same
// state of the log. Results keep the order of uniqueIds: out[k] and found[k] answer uniqueIds[k].
void LogFile_GetFrameValuesById(uint32_t i, const std::vector<YString>& uniqueIds, std::vector<PidValue>& out,
                                std::vector<bool>& found) {
  // Resizing keeps elements already in out, so an entry may hold an old value; it counts only
  // where found is true. If the frame does not exist, every found entry stays false.
  out.resize(uniqueIds.size());
  found.assign(uniqueIds.size(), false);
  WithLog([&](LogFile& log) {
    const LogFrame* frame = log.GetFrameStore().GetFrame(i);
    if (!frame) return;
    for (size_t k = 0; k < uniqueIds.size(); ++k) found[k] = frame->GetValueById(uniqueIds[k], out[k]);
  });
}

bool LogFile_GetFrameValue(uint32_t i, uint32_t n, PidValue& out) {
  return WithLog([&](LogFile& log) {
    const LogFrame* frame = log.GetFrameStore().GetFrame(i);
    return frame && frame->GetValue(n, out);
  });
}

// Counts the values in the store's frame of first values. LogFile_GetUniqueIdValue indexes that
// same frame, so n runs from 0 to this count less one.
uint32_t LogFile_GetUniqueIdCount() {
  return WithLog([](LogFile& log) { return log.GetFrameStore().GetFirstValues().GetValueCount(); });
}

bool LogFile_GetUniqueIdValue(uint32_t n, PidValue& out) {
  return WithLog([&](LogFile& log) { return log.GetFrameStore().GetFirstValues().GetValue(n, out); });
}

bool LogFile_HasPidInfo(const YString& uniqueId) {
  return WithLog([&](LogFile& log) { return log.GetPidInfoList().Has(uniqueId); });
}

bool LogFile_GetPidInfo(const YString& uniqueId, LogPidInfo& out) {
  return WithLog([&](LogFile& log) { return log.GetPidInfoList().Get(uniqueId, out); });
}

void LogFile_SetPidInfo(const YString& uniqueId, const LogPidInfo& info) {
  ChangeLog([&](LogFile& log) { log.GetPidInfoList().Set(uniqueId, info); },
            [&](LogFile& log, LogJournalWriter& j) {
              LogPidInfo stored;
              // Appends the description as the list holds it after Set, and nothing at all if the
              // list does not have the id.
              if (log.GetPidInfoList().Get(uniqueId, stored)) j.AppendPidInfo(stored);
            });
}

YString LogFile_GetComment() {
  return WithLog([](LogFile& log) { return log.GetComment(); });
}

void LogFile_SetComment(const char* comment) {
  ChangeLog([comment](LogFile& log) { log.SetComment(comment); },
            [](LogFile& log, LogJournalWriter& j) { j.AppendComment(log.GetComment()); });
}

YString LogFile_GetVin() {
  return WithLog([](LogFile& log) { return log.GetVin(); });
}

void LogFile_SetVin(const char* vin) {
  ChangeLog([vin](LogFile& log) { log.SetVin(vin); },
            [](LogFile& log, LogJournalWriter& j) { j.AppendVin(log.GetVin()); });
}

YString LogFile_GetExtraInfoString(const char* name) {
  return WithLog([name](LogFile& log) { return log.GetExtraInfoString(name); });
}

void LogFile_SetExtraInfoString(const char* name, const char* value) {
  ChangeLog([=](LogFile& log) { log.SetExtraInfoString(name, value); },
            [=](LogFile& log, LogJournalWriter& j) { j.AppendExtraInfo(name, log.GetExtraInfoString(name)); });
}

uint32_t LogFile_GetExtraInfoUint32(const char* name) {
  const YString text = LogFile_GetExtraInfoString(name);
  // Empty text and a stored 0 both give 0, so a caller can't tell them apart here. Going through
  // 64 bits lets values up to 4294967295 survive, which a signed 32-bit number could not hold.
  return text.IsEmpty() ? 0 : uint32_t(YTextToInt64(text.c_str()));
}

void LogFile_SetExtraInfoUint32(const char* name, uint32_t value) {
  // The text is built in this local buffer, which lives until the call below has stored and
  // journalled it.
  char digits[66];
  LogFile_SetExtraInfoString(name, YUint32ToText(value, digits, 10));
}

// The old failure is cleared before Start, so that a failure of the new journal is announced
// again. NoteJournal runs even when Start fails, because that is how the problem becomes known.
bool LogFile_StartJournal(const char* path) {
  return WithLog([path](LogFile& log) {
    DataLog& d = Instance();
    g_journalFailure = kJournalWell;
    d.recording = d.journal.Start(path, log);
    NoteJournal(d.journal);
    return d.recording;
  });
}

// Ends the recording and writes out what is buffered, but does not close the journal: later
// changes are still appended while it is writing.
void LogFile_StopJournal() {
  WithLog([](LogFile&) {
    DataLog& d = Instance();
    d.recording = false;
    d.journal.Flush();
    NoteJournal(d.journal);
  });
}

// Does nothing during a recording: start followed by end keeps the journal, while start, stop and
// end drop it.
void LogFile_EndJournal() {
  WithLog([](LogFile&) {
    DataLog& d = Instance();
    if (!d.recording) DropJournal(d);
  });
}

// Closes the journal without removing it, unlike DropJournal, and leaves the failure state as it
// was.
void LogFile_CloseJournal() {
  WithLog([](LogFile&) {
    DataLog& d = Instance();
    d.journal.Close();
    d.recording = false;
    g_journalDue = 0;
  });
}

// The due time is read once, so both tests see the same value, and most calls end here without the
// lock. It is not tested again under the lock, so a flush may directly follow one by another
// thread.
void LogFile_FlushJournalIfDue() {
  const int64_t due = g_journalDue;
  if (due == 0 || YTimeGetMonotonicMs() < due) return;
  WithLog([](LogFile&) {
    LogJournalWriter& journal = Instance().journal;
    journal.Flush();
    NoteJournal(journal);
  });
}

bool LogFile_IsJournalKept() {
  return WithLog([](LogFile&) { return Instance().journal.IsOpen(); });
}

bool LogFile_TakeJournalFailure(YString& problem) {
  int failed = kJournalFailed;
  // The plain comparison settles the usual case cheaply. When two threads both see a failure, the
  // exchange lets one of them through, so each failure is handed out once; the other gets false
  // and its problem text is untouched.
  if (g_journalFailure != kJournalFailed || !g_journalFailure.compare_exchange_strong(failed, kJournalFailureTold))
    return false;
  problem = WithLog([](LogFile&) { return YString(Instance().journal.GetProblem().c_str()); });
  return true;
}

// Stays true after LogFile_TakeJournalFailure has told the failure, until the state is reset by a
// new start or by dropping the journal.
bool LogFile_IsJournalFailed() { return g_journalFailure != kJournalWell; }

uint32_t LogFile_RecoverJournal(const char* path, uint32_t& frames) {
  frames = 0;
  // The file is opened before anything is dropped, so a path that can't be opened leaves the
  // current log and journal as they are.
  FILE* in = LogJournalOpenForReading(path);
  if (!in) return LOGFILE_ERROR_OPEN;
  const uint32_t result = WithLog([&](LogFile& log) {
    DataLog& d = Instance();
    // Also sets recording to false, so a recovered journal counts as a finished one and
    // LogFile_EndJournal can drop it.
    DropJournal(d);
    LogJournalContent content;
    // On failure frames stays 0 and no journal is resumed, though the former one is already gone.
    if (!LogJournalRead(in, log, content)) return LOGFILE_ERROR_NOT_A_LOG;
    frames = content.frames;
    // Later changes go on into the same file, cut after its last whole record.
    d.journal.Resume(path, content.validBytes);
    NoteJournal(d.journal);
    return LOGFILE_SUCCESS;
  });
  // The lambda's returns lead here, so the file is closed after a failed read as well as after a
  // good one.
  std::fclose(in);
  return result;
}
