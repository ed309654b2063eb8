/*
 * Passes calls on to the data-log facade, converting text between wxString and UTF-8, and adds
 * clock texts, the bookmark list, VIN masking and the modified mark. The frames live behind the
 * facade, not in this object; m_bookmarks is only a copy of which frames are flagged, correct as
 * of the last RebuildBookmarkList. A frame is recorded as BeginFrame, AddFrameValue for its
 * values, then EndFrame. The comment, VIN and extra-info setters first compare with what is
 * stored, so writing the same value again does not mark the log.
 */
#include "app/logging/LogFileDocument.h"

#include <wx/datetime.h>
#include <wx/intl.h>

#include "app/logging/LogFileController.h"
#include "engine/logfile/LogFileFacade.h"
#include "foundation/YTime.h"

namespace {

// The buffer from utf8_str() may last only to the end of the expression, so its data() pointer
// must not be kept in a variable.
YString ToYString(const wxString& text) { return YString(text.utf8_str().data()); }
wxString ToWx(const YString& text) { return wxString::FromUTF8(text.c_str()); }

// Splits milliseconds into clock fields: 3723004 gives 01:02:03.004. Hours wrap, so 90000000 (25
// hours) shows 01:00:00.000.
wxString FormatClock(uint64_t t) {
  return wxString::Format("%02u:%02u:%02u.%03u", static_cast<unsigned>((t / 3600000) % 24),
                          static_cast<unsigned>((t / 60000) % 60), static_cast<unsigned>((t / 1000) % 60),
                          static_cast<unsigned>(t % 1000));
}

// A privatized VIN keeps its first 11 characters; the six after them, as far
// as they exist, become 'x'.
wxString PrivatizedVin(wxString vin) {
  // The length is tested at each step because a VIN can be short: one of 13 characters gets 'x' at
  // 11 and 12, one of 11 or fewer stays whole.
  for (size_t i = 11; i < 17 && i < vin.length(); ++i) vin[i] = 'x';
  return vin;
}

// Pounds to kilograms, truncated toward zero.
uint32_t PoundsToKilograms(uint32_t pounds) {
  // 3500 pounds is 1587.57 kilograms and gives 1587. The factor is below one, so the result fits
  // whatever the input.
  return static_cast<uint32_t>(static_cast<double>(pounds) * 0.4535923703803783);
}

}  // namespace

// Clear does not touch m_controller, so the controller need not be fully built when it creates its
// document.
LogFileDocument::LogFileDocument(LogFileController& controller) : m_controller(controller) { Clear(); }

LogFileDocument::~LogFileDocument() { Clear(); }

// The list is rebuilt after the log is emptied; the other way round it would keep frame numbers
// that no longer exist. This does not mark the log modified.
void LogFileDocument::Clear() {
  LogFile_Clear();
  RebuildBookmarkList();
}

void LogFileDocument::MarkModified() { m_controller.SetModified(true); }

uint32_t LogFileDocument::GetFrameCount() { return LogFile_GetFrameCount(); }
uint32_t LogFileDocument::GetCurrentFrame() { return LogFile_GetCurrentFrame(); }
void LogFileDocument::SetCurrentFrame(uint32_t frame) { LogFile_SetCurrentFrame(frame); }
void LogFileDocument::AdvanceToTime(uint64_t elapsedMs) { LogFile_AdvanceToTime(elapsedMs); }

uint64_t LogFileDocument::GetStartTime() { return LogFile_GetStartTime(); }
void LogFileDocument::SetStartTime(uint64_t time) { LogFile_SetStartTime(time); }
uint64_t LogFileDocument::GetFrameTime(uint32_t frame) { return LogFile_GetFrameTime(frame); }
uint64_t LogFileDocument::GetFrameElapsedTime(uint32_t frame) { return LogFile_GetFrameElapsedTime(frame); }
uint64_t LogFileDocument::GetFrameDeltaTime(uint32_t frame) { return LogFile_GetFrameDeltaTime(frame); }

// A time of 0 skips the local-time shift and shows as 00:00:00.000; shifted, it would show the
// time zone's offset as if it were a time of day.
wxString LogFileDocument::FormatFrameTime(uint32_t frame) {
  uint64_t t = GetFrameTime(frame);
  if (t != 0) t = static_cast<uint64_t>(YTimeUtcToLocal(static_cast<int64_t>(t)));
  return FormatClock(t);
}

wxString LogFileDocument::FormatFrameElapsedTime(uint32_t frame) { return FormatClock(GetFrameElapsedTime(frame)); }
wxString LogFileDocument::FormatFrameDeltaTime(uint32_t frame) { return FormatClock(GetFrameDeltaTime(frame)); }

wxString LogFileDocument::GetStartDateText() {
  const uint64_t start = GetStartTime();
  if (start == 0) return _("Never");
  // wxDateTime takes UTC milliseconds and Format converts to local time itself, so YTimeUtcToLocal
  // must not be applied here as well.
  return wxDateTime(wxLongLong(static_cast<wxLongLong_t>(start))).Format("%b %d %Y %I:%M %p", wxDateTime::Local);
}

void LogFileDocument::BeginFrame(uint64_t time) { LogFile_BeginFrame(time); }

void LogFileDocument::AddFrameValue(const PidValue& value) { LogFile_AddFrameValue(value); }

bool LogFileDocument::EndFrame() {
  // Marked before the outcome is known: a frame that the log refuses still leaves it modified.
  MarkModified();
  return LogFile_EndFrame();
}

void LogFileDocument::MarkPauseFrame() {
  MarkModified();
  LogFile_MarkPauseFrame();
}

void LogFileDocument::EndLiveValues() { LogFile_EndLiveValues(); }

bool LogFileDocument::IsPauseFrame(uint32_t frame) { return LogFile_IsPauseFrame(frame); }
bool LogFileDocument::IsBookmarkFrame(uint32_t frame) { return LogFile_IsBookmarkFrame(frame); }

// The flag must be set before the rebuild, which asks the log frame by frame which ones are
// bookmarked.
void LogFileDocument::AddBookmark(uint32_t frame, const YString& note) {
  LogFile_SetFrameFlags(frame, 2);
  LogFile_SetBookmarkNote(frame, note.c_str());
  RebuildBookmarkList();
}

// No rebuild is needed, as the list holds frame numbers and not notes. The log is not marked
// modified here.
void LogFileDocument::SetBookmarkNote(uint32_t frame, const wxString& note) {
  LogFile_SetBookmarkNote(frame, note.utf8_str().data());
}

wxString LogFileDocument::GetBookmarkNote(uint32_t frame) { return ToWx(LogFile_GetBookmarkNote(frame)); }

// Walks the whole log, so the cost grows with the frame count, and leaves the numbers in ascending
// order. The count is read once: frames added during the walk wait for the next rebuild.
void LogFileDocument::RebuildBookmarkList() {
  m_bookmarks.Clear();
  const uint32_t count = GetFrameCount();
  for (uint32_t i = 0; i < count; ++i) {
    if (LogFile_IsBookmarkFrame(i)) m_bookmarks.Add(i);
  }
}

uint32_t LogFileDocument::GetCurrentValueCount() { return LogFile_GetCurrentValueCount(); }
bool LogFileDocument::GetCurrentValueAt(uint32_t position, PidValue& value) {
  return LogFile_GetCurrentValue(position, value);
}
bool LogFileDocument::GetCurrentValue(const wxString& uniqueId, PidValue& value) {
  return LogFile_GetCurrentValueById(ToYString(uniqueId), value);
}
bool LogFileDocument::GetMinimumValue(const wxString& uniqueId, PidValue& value) {
  return LogFile_GetMinimumValue(ToYString(uniqueId), value);
}
bool LogFileDocument::GetMaximumValue(const wxString& uniqueId, PidValue& value) {
  return LogFile_GetMaximumValue(ToYString(uniqueId), value);
}
bool LogFileDocument::GetAverageValue(const wxString& uniqueId, PidValue& value) {
  return LogFile_GetAverageValue(ToYString(uniqueId), value);
}
uint32_t LogFileDocument::GetFrameValueCount(uint32_t frame) { return LogFile_GetFrameValueCount(frame); }
bool LogFileDocument::GetFrameValue(uint32_t frame, const wxString& uniqueId, PidValue& value) {
  return LogFile_GetFrameValueById(frame, ToYString(uniqueId), value);
}
// One facade call, so the lock is taken once for all the ids; a loop over GetFrameValue would take
// it per id and could see the log change in between.
void LogFileDocument::GetFrameValues(uint32_t frame, const std::vector<YString>& uniqueIds,
                                     std::vector<PidValue>& values, std::vector<bool>& found) {
  LogFile_GetFrameValuesById(frame, uniqueIds, values, found);
}
bool LogFileDocument::GetFrameValueAt(uint32_t frame, uint32_t position, PidValue& value) {
  return LogFile_GetFrameValue(frame, position, value);
}

bool LogFileDocument::HasPidInfo(const wxString& uniqueId) { return LogFile_HasPidInfo(ToYString(uniqueId)); }
bool LogFileDocument::GetPidInfo(const wxString& uniqueId, LogPidInfo& info) {
  return LogFile_GetPidInfo(ToYString(uniqueId), info);
}
void LogFileDocument::SetPidInfo(const wxString& uniqueId, const LogPidInfo& info) {
  LogFile_SetPidInfo(ToYString(uniqueId), info);
}

void LogFileDocument::FillMissingPidInfo(const LogPidDescriber& describe) {
  // Calling an empty std::function would throw.
  if (!describe) return;
  bool added = false;
  // Every id the stored frames hold, not only the last frame's: PIDs of the
  // lower priorities are missing from most frames. The count is read again
  // each step: the worker may still be adding frames. A description without
  // a name is the placeholder a save writes for an undescribed id.
  for (uint32_t i = 0; i < LogFile_GetUniqueIdCount(); ++i) {
    PidValue value;
    // The count and the value are read by separate calls, so the log may have changed in between;
    // a position that cannot be read is passed over.
    if (!LogFile_GetUniqueIdValue(i, value)) continue;
    LogPidInfo info;
    if (LogFile_GetPidInfo(value.uniqueId, info) && !info.name.IsEmpty()) continue;
    // The lookup may have filled info from a nameless entry; describe starts from a blank one so
    // that nothing of it remains.
    info = LogPidInfo();
    if (!describe(value.uniqueId, info)) continue;
    // Set after describe, so the ids stored are those of the recorded value whatever describe
    // wrote.
    info.uniqueId = value.uniqueId;
    info.dataId = value.dataId;
    LogFile_SetPidInfo(value.uniqueId, info);
    added = true;
  }
  if (added) MarkModified();
}

// Marks the log even if every value turns out to be stored already, which the setters alone would
// not do.
void LogFileDocument::StampVehicleAndOwnerInfo(const LogStampInfo& info) {
  MarkModified();
  SetVin(info.privatizeVin ? PrivatizedVin(info.vehicle.vin) : info.vehicle.vin);
  if (info.saveVehicleInfo) {
    const LogVehicleInfo& vehicle = info.vehicle;
    // With a privatized VIN the registration is written as empty text, which also removes one
    // stored earlier.
    SetRegistration(info.privatizeVin ? wxString() : vehicle.registration);
    SetVehicleYear(vehicle.year);
    SetVehicleMake(vehicle.make);
    SetVehicleModel(vehicle.model);
    SetEngine(vehicle.engine);
    SetTransmission(vehicle.transmission);
    SetWeightPounds(vehicle.weightPounds);
    // Derived from the same pounds as the line before, so the two stored weights agree.
    SetWeightKilograms(PoundsToKilograms(vehicle.weightPounds));
  }
  // When the setting is off, owner entries already in the log are left as they are, not cleared.
  if (info.saveOwnerInfo) {
    const LogOwnerInfo& owner = info.owner;
    SetOwnerName(owner.name);
    SetOwnerAddress(owner.address);
    SetOwnerPhone(owner.phone);
    SetOwnerFax(owner.fax);
    SetOwnerEmail(owner.email);
  }
}

wxString LogFileDocument::GetComment() { return ToWx(LogFile_GetComment()); }

void LogFileDocument::SetComment(const wxString& comment) {
  if (GetComment() == comment) return;
  LogFile_SetComment(comment.utf8_str().data());
  MarkModified();
}

wxString LogFileDocument::GetVin() { return ToWx(LogFile_GetVin()); }

void LogFileDocument::SetVin(const wxString& vin) {
  if (GetVin() == vin) return;
  LogFile_SetVin(vin.utf8_str().data());
  MarkModified();
}

wxString LogFileDocument::GetExtraText(const char* key) { return ToWx(LogFile_GetExtraInfoString(key)); }

void LogFileDocument::SetExtraText(const char* key, const wxString& text) {
  if (GetExtraText(key) == text) return;
  LogFile_SetExtraInfoString(key, text.utf8_str().data());
  MarkModified();
}

uint32_t LogFileDocument::GetExtraNumber(const char* key) { return LogFile_GetExtraInfoUint32(key); }

void LogFileDocument::SetExtraNumber(const char* key, uint32_t number) {
  if (GetExtraNumber(key) == number) return;
  LogFile_SetExtraInfoUint32(key, number);
  MarkModified();
}
