#pragma once
// The GUI's view of the process-wide data log: forwards to the data-log
// facade (each call takes the data-log lock for its own duration), keeps the
// list of bookmarked frames, formats frame times and the start date, reads
// and writes the named extra-info entries, and marks the log modified in its
// controller whenever it changes. The worker thread records through it; the
// bookmark list belongs to the GUI thread.
#include <cstdint>
#include <vector>

#include <wx/string.h>

#include "app/logging/LogStampInfo.h"
#include "engine/PidValue.h"
#include "engine/logfile/LogPidInfo.h"
#include "foundation/YArrayNumeric.h"
#include "foundation/YString.h"

class LogFileController;

class LogFileDocument {
 public:
  // Empties the process-wide log; so does the destructor.
  explicit LogFileDocument(LogFileController& controller);
  ~LogFileDocument();
  LogFileDocument(const LogFileDocument&) = delete;
  LogFileDocument& operator=(const LogFileDocument&) = delete;

  void Clear();

  uint32_t GetFrameCount();
  uint32_t GetCurrentFrame();
  void SetCurrentFrame(uint32_t frame);
  void AdvanceToTime(uint64_t elapsedMs);

  // Times are UTC milliseconds since 1970.
  uint64_t GetStartTime();
  void SetStartTime(uint64_t time);
  uint64_t GetFrameTime(uint32_t frame);
  uint64_t GetFrameElapsedTime(uint32_t frame);
  uint64_t GetFrameDeltaTime(uint32_t frame);
  // "HH:MM:SS.mmm"; the time of day in local time, hours modulo 24 for all three.
  wxString FormatFrameTime(uint32_t frame);
  wxString FormatFrameElapsedTime(uint32_t frame);
  wxString FormatFrameDeltaTime(uint32_t frame);
  // The translated "Never" while the start time is 0.
  wxString GetStartDateText();

  // Recording and monitoring. The values of the frame being filled are not
  // part of the log until EndFrame stores the frame, so only EndFrame and
  // MarkPauseFrame mark the log modified (before they change it): monitoring
  // leaves a loaded log as it was. EndFrame is false when the log refused
  // the frame.
  void BeginFrame(uint64_t time);
  void AddFrameValue(const PidValue& value);
  bool EndFrame();
  void MarkPauseFrame();
  // A logging session ended: the log's current frame shows again, with the
  // statistics of the frames up to it, and the next session starts afresh.
  void EndLiveValues();

  bool IsPauseFrame(uint32_t frame);
  bool IsBookmarkFrame(uint32_t frame);
  // Sets the bookmark flag and note and rebuilds the list; callers mark the log modified.
  void AddBookmark(uint32_t frame, const YString& note);
  void SetBookmarkNote(uint32_t frame, const wxString& note);
  wxString GetBookmarkNote(uint32_t frame);
  void RebuildBookmarkList();
  const YArrayUint32& GetBookmarkedFrames() const { return m_bookmarks; }

  uint32_t GetCurrentValueCount();
  bool GetCurrentValueAt(uint32_t position, PidValue& value);
  bool GetCurrentValue(const wxString& uniqueId, PidValue& value);
  bool GetMinimumValue(const wxString& uniqueId, PidValue& value);
  bool GetMaximumValue(const wxString& uniqueId, PidValue& value);
  bool GetAverageValue(const wxString& uniqueId, PidValue& value);
  uint32_t GetFrameValueCount(uint32_t frame);
  bool GetFrameValue(uint32_t frame, const wxString& uniqueId, PidValue& value);
  bool GetFrameValueAt(uint32_t frame, uint32_t position, PidValue& value);
  // The values of several ids in one frame, read at once; found[k] tells
  // whether values[k] holds the value of uniqueIds[k].
  void GetFrameValues(uint32_t frame, const std::vector<YString>& uniqueIds, std::vector<PidValue>& values,
                      std::vector<bool>& found);

  bool HasPidInfo(const wxString& uniqueId);
  bool GetPidInfo(const wxString& uniqueId, LogPidInfo& info);
  void SetPidInfo(const wxString& uniqueId, const LogPidInfo& info);
  // Describes, through describe, each PID of the stored frames that the log
  // has no description for, or one without a name; marks the log modified
  // when it added one.
  void FillMissingPidInfo(const LogPidDescriber& describe);

  // Setters change nothing, and mark nothing, when the value is already stored.
  wxString GetComment();
  void SetComment(const wxString& comment);
  wxString GetVin();
  void SetVin(const wxString& vin);
  wxString GetRegistration() { return GetExtraText("registration"); }
  void SetRegistration(const wxString& text) { SetExtraText("registration", text); }
  wxString GetVehicleYear() { return GetExtraText("vehicle_year"); }
  void SetVehicleYear(const wxString& text) { SetExtraText("vehicle_year", text); }
  wxString GetVehicleMake() { return GetExtraText("vehicle_make"); }
  void SetVehicleMake(const wxString& text) { SetExtraText("vehicle_make", text); }
  wxString GetVehicleModel() { return GetExtraText("vehicle_model"); }
  void SetVehicleModel(const wxString& text) { SetExtraText("vehicle_model", text); }
  wxString GetEngine() { return GetExtraText("engine"); }
  void SetEngine(const wxString& text) { SetExtraText("engine", text); }
  wxString GetTransmission() { return GetExtraText("transmission"); }
  void SetTransmission(const wxString& text) { SetExtraText("transmission", text); }
  uint32_t GetWeightPounds() { return GetExtraNumber("weight_pounds"); }
  void SetWeightPounds(uint32_t pounds) { SetExtraNumber("weight_pounds", pounds); }
  uint32_t GetWeightKilograms() { return GetExtraNumber("weight_kilograms"); }
  void SetWeightKilograms(uint32_t kilograms) { SetExtraNumber("weight_kilograms", kilograms); }
  wxString GetOwnerName() { return GetExtraText("owner_name"); }
  void SetOwnerName(const wxString& text) { SetExtraText("owner_name", text); }
  wxString GetOwnerAddress() { return GetExtraText("owner_address"); }
  void SetOwnerAddress(const wxString& text) { SetExtraText("owner_address", text); }
  wxString GetOwnerPhone() { return GetExtraText("owner_phone"); }
  void SetOwnerPhone(const wxString& text) { SetExtraText("owner_phone", text); }
  wxString GetOwnerFax() { return GetExtraText("owner_fax"); }
  void SetOwnerFax(const wxString& text) { SetExtraText("owner_fax", text); }
  wxString GetOwnerEmail() { return GetExtraText("owner_email"); }
  void SetOwnerEmail(const wxString& text) { SetExtraText("owner_email", text); }

  // Stamps a log just started for recording: marks it modified, stores the
  // VIN (its positions 11 to 16 as 'x' when privatized), then the vehicle
  // data and the owner data when their settings ask for them.
  void StampVehicleAndOwnerInfo(const LogStampInfo& info);

 private:
  void MarkModified();
  wxString GetExtraText(const char* key);
  void SetExtraText(const char* key, const wxString& text);
  uint32_t GetExtraNumber(const char* key);
  void SetExtraNumber(const char* key, uint32_t number);

  LogFileController& m_controller;
  YArrayUint32 m_bookmarks;
};
