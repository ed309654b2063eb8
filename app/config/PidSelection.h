#pragma once
// The PID part of a configuration: the PID information the engine last
// delivered (with an index by unique id), the selected PIDs, and the per-PID
// unit system and priority. The selection and the per-PID settings are saved
// in the .cfg file as "pid_config_data"; the PID information is not.
//
// Every operation takes the selection's own recursive lock. The selection
// may call the data-log lookup while holding it (the data-log lock is
// always the inner one), never the reverse.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <wx/string.h>

#include "app/events/PidInfoRecord.h"
#include "foundation/YArrayString.h"
#include "foundation/YMutex.h"
#include "foundation/YXmlDocument.h"

struct PidConfigEntry {
  wxString uniqueId;
  uint32_t unitSystem = 0;  // 0 English, 1 metric
  uint32_t priority = 0;    // 1 to 3
};

class PidSelection {
 public:
  // Describes a PID of the open data log: fills the unique id, name, units
  // and precisions of a zeroed record; false when the log does not know it.
  using LogPidLookup = std::function<bool(const char* uniqueId, PidInfoRecord& record)>;

  PidSelection() = default;
  PidSelection(const PidSelection&) = delete;
  PidSelection& operator=(const PidSelection&) = delete;

  // Frees both generations of PID information, empties the selection (then
  // selects the five default PIDs when asked) and the per-PID settings.
  void SetDefaults(bool withDefaultPids);

  // Takes over a delivered record array; the one before stays alive until
  // the next delivery or reset, so a copy still being read is not freed.
  void SetPidInfoList(uint32_t count, std::unique_ptr<PidInfoRecord[]> records);
  uint32_t GetPidInfoCount() const;
  // Zeroes record, then copies record index; false past the end.
  bool GetPidInfo(uint32_t index, PidInfoRecord& record) const;
  int32_t FindPidInfoIndex(const char* uniqueId) const;
  // From the delivered information, else from the open data log; the record
  // is zeroed first and stays zero when neither knows the PID.
  bool FindPidInfo(const char* uniqueId, PidInfoRecord& record) const;
  // Whether FindPidInfo knows the PID.
  bool HasPidInfo(const char* uniqueId) const;
  bool IsPidSupported(const char* uniqueId) const;

  // The data log's lookup; installed by the log session, empty for none.
  void SetLogPidLookup(LogPidLookup lookup);

  YArrayString GetSelectedPidList() const;
  bool IsPidSelected(const char* uniqueId) const;
  void SelectPid(const char* uniqueId);
  void UnselectPid(const char* uniqueId);

  uint32_t GetPidConfigCount() const;
  // index below the count; an empty entry otherwise.
  PidConfigEntry GetPidConfig(uint32_t index) const;
  // Replaces the entry of the same unique id (compared without case) or
  // appends one; marks the configuration modified either way.
  void SetPidConfig(const PidConfigEntry& entry);

  // Resets, then reads the element; null leaves everything empty. Returns 0.
  int ReadXml(YXmlNode element);
  // A new "pid_config_data" element; the caller attaches or frees it.
  YXmlNode WriteXml() const;

 private:
  void AddSelected(const std::string& uniqueId);

  mutable YMutex m_lock;
  std::unique_ptr<PidInfoRecord[]> m_records;
  uint32_t m_count = 0;
  std::unique_ptr<PidInfoRecord[]> m_previousRecords;
  std::unordered_map<std::string, uint32_t> m_index;
  // The selection in the order the ids were added, and its lookup.
  std::vector<std::string> m_selectedOrder;
  std::unordered_set<std::string> m_selected;
  std::vector<PidConfigEntry> m_config;
  LogPidLookup m_logLookup;
};
