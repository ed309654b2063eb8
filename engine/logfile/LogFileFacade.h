#pragma once
// The data-log facade: the program's one data log (the log being recorded or
// the log loaded for playback) behind plain functions. Every function takes
// the data-log lock (recursive, always the innermost lock), creates the log
// on first use, performs one operation and releases the lock. Texts are
// returned as copies taken under the lock. Frame indexes out of range give
// 0, false or the empty text and change nothing.
#include <cstdint>
#include <vector>

#include "engine/PidValue.h"
#include "engine/logfile/LogFile.h"
#include "engine/logfile/LogPidInfo.h"
#include "foundation/YString.h"

class YStream;

// Files and streams: the result codes of LogFile. A save writes the log as
// it was when the save began, copied under the lock; the writing itself runs
// without the lock, so recording goes on meanwhile.
uint32_t LogFile_LoadFromFile(const char* path, const char* password, LogFileProgressCallback progress, void* user);
uint32_t LogFile_SaveToFile(const char* path, const char* password, LogFileProgressCallback progress, void* user);
uint32_t LogFile_LoadFromStream(YStream* stream, const char* password, LogFileProgressCallback progress, void* user);
uint32_t LogFile_SaveToStream(YStream* stream, const char* password, LogFileProgressCallback progress, void* user);
uint32_t LogFile_Clear();

// Frames and times.
uint32_t LogFile_GetFrameCount();
uint32_t LogFile_GetCurrentFrame();
void LogFile_SetCurrentFrame(uint32_t i);
void LogFile_AdvanceToTime(uint64_t t);
uint64_t LogFile_GetStartTime();
void LogFile_SetStartTime(uint64_t t);
uint64_t LogFile_GetFrameTime(uint32_t i);
uint64_t LogFile_GetFrameElapsedTime(uint32_t i);
uint64_t LogFile_GetFrameDeltaTime(uint32_t i);

// Recording. LogFile_EndFrame returns false when the frame could not be
// stored.
void LogFile_BeginFrame(uint64_t t);
void LogFile_AddFrameValue(const PidValue& value);
bool LogFile_EndFrame();
void LogFile_MarkPauseFrame();
// A logging session ended (LogFile::EndLiveValues).
void LogFile_EndLiveValues();

// Flags (bit 0 pause, bit 1 bookmark) and bookmark notes of stored frames.
bool LogFile_IsPauseFrame(uint32_t i);
bool LogFile_IsBookmarkFrame(uint32_t i);
// Sets the given bits; no bit is ever cleared here.
void LogFile_SetFrameFlags(uint32_t i, uint32_t bits);
uint32_t LogFile_GetFrameFlags(uint32_t i);
void LogFile_SetBookmarkNote(uint32_t i, const char* note);
YString LogFile_GetBookmarkNote(uint32_t i);

// Values; each getter leaves the output as it was when it returns false.
uint32_t LogFile_GetCurrentValueCount();
bool LogFile_GetCurrentValue(uint32_t n, PidValue& out);
bool LogFile_GetCurrentValueById(const YString& uniqueId, PidValue& out);
// The statistics of the values the logging session added, or, once a frame
// was made current, of the frames up to the current one.
bool LogFile_GetMinimumValue(const YString& uniqueId, PidValue& out);
bool LogFile_GetMaximumValue(const YString& uniqueId, PidValue& out);
bool LogFile_GetAverageValue(const YString& uniqueId, PidValue& out);
uint32_t LogFile_GetFrameValueCount(uint32_t i);
bool LogFile_GetFrameValueById(uint32_t i, const YString& uniqueId, PidValue& out);
bool LogFile_GetFrameValue(uint32_t i, uint32_t n, PidValue& out);
// The values of several ids in frame i under one hold of the log's lock (a
// window reading many frames keeps the recording worker waiting less);
// found[k] tells whether out[k] holds the value of uniqueIds[k].
void LogFile_GetFrameValuesById(uint32_t i, const std::vector<YString>& uniqueIds, std::vector<PidValue>& out,
                                std::vector<bool>& found);

// One value of every unique id in the stored frames (the first stored), in
// the order the ids first came; the store keeps it as frames are recorded
// or read.
uint32_t LogFile_GetUniqueIdCount();
bool LogFile_GetUniqueIdValue(uint32_t n, PidValue& out);

// PID descriptions.
bool LogFile_HasPidInfo(const YString& uniqueId);
bool LogFile_GetPidInfo(const YString& uniqueId, LogPidInfo& out);
void LogFile_SetPidInfo(const YString& uniqueId, const LogPidInfo& info);

// Texts and extra information (names are case-sensitive; pairs keep their
// insertion order).
YString LogFile_GetComment();
void LogFile_SetComment(const char* comment);
YString LogFile_GetVin();
void LogFile_SetVin(const char* vin);
YString LogFile_GetExtraInfoString(const char* name);
void LogFile_SetExtraInfoString(const char* name, const char* value);
uint32_t LogFile_GetExtraInfoUint32(const char* name);
void LogFile_SetExtraInfoUint32(const char* name, uint32_t value);

// The recording journal (LogJournal.h): while one is kept every change of
// the log is appended to it, so that a recording survives a kill.
// A recording starts: the journal is made anew at path from the log as it
// is; false when it cannot be.
bool LogFile_StartJournal(const char* path);
// The recording ended: what is buffered goes to the system; later changes
// of the log are still appended until the journal ends.
void LogFile_StopJournal();
// The log was saved or dropped: the journal is removed, unless a recording
// still writes to it (the log it holds is then still not saved).
void LogFile_EndJournal();
// The program ends with the log not saved (a session end closes without
// asking): the journal is closed and stays, for the next start to offer.
void LogFile_CloseJournal();
// Hands the journal's buffered records to the system when they have waited
// the flush interval; costs a clock reading when none wait. Any thread.
void LogFile_FlushJournalIfDue();
// Whether a journal is kept for the log.
bool LogFile_IsJournalKept();
// The journal could not be made, or a write into it failed (a full disk):
// changes of the log from then on live in memory only. True once per such
// failure, with why (in the system's words where it gave them); costs no
// lock while all is well. Any thread.
bool LogFile_TakeJournalFailure(YString& problem);
// Whether the journal has failed, until a new one starts or the log is saved
// or dropped.
bool LogFile_IsJournalFailed();
// Replaces the log with what the journal at path holds (up to its last
// whole record) and keeps that journal for the log; frames receives the
// count of recovered frames. LOGFILE_ERROR_OPEN when the file cannot be
// opened, LOGFILE_ERROR_NOT_A_LOG when it is no journal (the log is empty).
uint32_t LogFile_RecoverJournal(const char* path, uint32_t& frames);
