#include "engine/logfile/LogFileFacade.h"

#include <memory>

#include "engine/logfile/LogFileV4.h"
#include "foundation/YMutex.h"
#include "foundation/YNumberText.h"

namespace {

// Members in this order: at exit the log goes first, then its lock.
struct DataLog {
  YMutex lock;
  std::unique_ptr<LogFileV4> log;
};

DataLog& Instance() {
  static DataLog dataLog;
  return dataLog;
}

// Runs one operation on the process-wide log under the data-log lock,
// creating the log on first use.
template <typename Operation>
decltype(auto) WithLog(Operation operation) {
  DataLog& d = Instance();
  YMutexLocker guard(d.lock);
  if (!d.log) d.log.reset(new LogFileV4);
  return operation(*d.log);
}

// Copies one of the statistics records of an id.
bool GetStatistic(const YString& uniqueId, PidValue LogPidStatistics::*record, PidValue& out) {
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
  LogFileV4 copy;
  if (!WithLog([&](LogFile& log) { return log.CopyForSave(copy); })) return WithLog(save);
  return save(copy);
}

}  // namespace

uint32_t LogFile_LoadFromFile(const char* path, const char* password, LogFileProgressCallback progress, void* user) {
  return WithLog([&](LogFile& log) { return log.LoadFromFile(path, password, progress, user); });
}

uint32_t LogFile_SaveToFile(const char* path, const char* password, LogFileProgressCallback progress, void* user) {
  return SaveCopy([&](LogFile& log) { return log.SaveToFile(path, password, progress, user); });
}

uint32_t LogFile_LoadFromStream(YStream* stream, const char* password, LogFileProgressCallback progress,
                                void* user) {
  return WithLog([&](LogFile& log) { return log.Read(stream, password, progress, user); });
}

uint32_t LogFile_SaveToStream(YStream* stream, const char* password, LogFileProgressCallback progress, void* user) {
  return SaveCopy([&](LogFile& log) { return log.Write(stream, password, progress, user); });
}

uint32_t LogFile_Clear() {
  WithLog([](LogFile& log) { log.Clear(); });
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
  WithLog([t](LogFile& log) { log.SetStartTime(t); });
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

void LogFile_BeginFrame(uint64_t t) {
  WithLog([t](LogFile& log) { log.BeginFrame(t); });
}

void LogFile_AddFrameValue(const PidValue& value) {
  WithLog([&](LogFile& log) { log.AddFrameValue(value); });
}

bool LogFile_EndFrame() {
  return WithLog([](LogFile& log) { return log.EndFrame(); });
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

bool LogFile_IsBookmarkFrame(uint32_t i) { return (LogFile_GetFrameFlags(i) & LOG_FRAME_BOOKMARK) != 0; }

void LogFile_SetFrameFlags(uint32_t i, uint32_t bits) {
  WithLog([=](LogFile& log) { log.OrFrameFlags(i, bits); });
}

uint32_t LogFile_GetFrameFlags(uint32_t i) {
  return WithLog([i](LogFile& log) { return log.GetFrameStore().GetFlags(i); });
}

void LogFile_SetBookmarkNote(uint32_t i, const char* note) {
  WithLog([&](LogFile& log) { log.GetFrameStore().SetNote(i, note); });
}

YString LogFile_GetBookmarkNote(uint32_t i) {
  return WithLog([i](LogFile& log) { return log.GetFrameStore().GetNote(i); });
}

uint32_t LogFile_GetCurrentValueCount() {
  return WithLog([](LogFile& log) {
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
    const LogFrame* frame = log.GetFrameStore().GetFrame(i);
    return frame && frame->GetValueById(uniqueId, out);
  });
}

void LogFile_GetFrameValuesById(uint32_t i, const std::vector<YString>& uniqueIds, std::vector<PidValue>& out,
                                std::vector<bool>& found) {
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
  WithLog([&](LogFile& log) { log.GetPidInfoList().Set(uniqueId, info); });
}

YString LogFile_GetComment() {
  return WithLog([](LogFile& log) { return log.GetComment(); });
}

void LogFile_SetComment(const char* comment) {
  WithLog([comment](LogFile& log) { log.SetComment(comment); });
}

YString LogFile_GetVin() {
  return WithLog([](LogFile& log) { return log.GetVin(); });
}

void LogFile_SetVin(const char* vin) {
  WithLog([vin](LogFile& log) { log.SetVin(vin); });
}

YString LogFile_GetExtraInfoString(const char* name) {
  return WithLog([name](LogFile& log) { return log.GetExtraInfoString(name); });
}

void LogFile_SetExtraInfoString(const char* name, const char* value) {
  WithLog([=](LogFile& log) { log.SetExtraInfoString(name, value); });
}

uint32_t LogFile_GetExtraInfoUint32(const char* name) {
  const YString text = LogFile_GetExtraInfoString(name);
  return text.IsEmpty() ? 0 : uint32_t(YTextToInt64(text.c_str()));
}

void LogFile_SetExtraInfoUint32(const char* name, uint32_t value) {
  char digits[66];
  LogFile_SetExtraInfoString(name, YUint32ToText(value, digits, 10));
}
