/*
 * Keeps the delivered PID records, the user's selection and the per-PID settings behind one
 * recursive lock. Lookups go through an index from unique id to array position, and FindPidInfo
 * falls back on the data log when the index has no match. Edits to the selection or the settings
 * mark the configuration modified, while resetting, loading and taking delivery of records do not.
 * ReadXml and WriteXml carry the selection and settings to and from the configuration file.
 */
#include "app/config/PidSelection.h"

#include <algorithm>
#include <strings.h>

#include <cstring>

#include "app/config/ConfigurationModified.h"
#include "foundation/YXmlFunctions.h"

namespace {

const char* const kDefaultPids[] = {"SAE.RPM", "SAE.VSS", "SAE.MAP", "SAE.IAT", "SAE.ECT"};

std::string Id(const char* uniqueId) { return uniqueId ? uniqueId : ""; }

}  // namespace

// The installed log lookup is left in place, since it belongs to the log session and not to the
// configuration.
void PidSelection::SetDefaults(bool withDefaultPids) {
  YMutexLocker hold(m_lock);
  m_records.reset();
  m_previousRecords.reset();
  m_count = 0;
  m_index.clear();
  m_selectedOrder.clear();
  m_selected.clear();
  if (withDefaultPids)
    for (const char* id : kDefaultPids) AddSelected(id);
  m_config.clear();
}

void PidSelection::SetPidInfoList(uint32_t count, std::unique_ptr<PidInfoRecord[]> records) {
  YMutexLocker hold(m_lock);
  // The index holds positions in m_records, so the array, the count and the index must change
  // together under one lock. A null array counts as empty whatever count says.
  m_previousRecords = std::move(m_records);
  m_records = std::move(records);
  m_count = m_records ? count : 0;
  m_index.clear();
  for (uint32_t i = 0; i < m_count; ++i) {
    const PidInfoRecord& record = m_records[i];
    // The field is NUL-terminated by contract; strnlen guards a record that is not.
    m_index.emplace(std::string(record.uniqueId, strnlen(record.uniqueId, sizeof record.uniqueId)), i);
  }
}

uint32_t PidSelection::GetPidInfoCount() const {
  YMutexLocker hold(m_lock);
  return m_count;
}

bool PidSelection::GetPidInfo(uint32_t index, PidInfoRecord& record) const {
  std::memset(&record, 0, sizeof record);
  YMutexLocker hold(m_lock);
  if (index >= m_count) return false;
  record = m_records[index];
  return true;
}

// The position is valid only until the next delivery or reset, because the lock is released on
// return. FindPidInfo finds and copies the record under one lock instead.
int32_t PidSelection::FindPidInfoIndex(const char* uniqueId) const {
  YMutexLocker hold(m_lock);
  const auto found = m_index.find(Id(uniqueId));
  return found == m_index.end() ? -1 : static_cast<int32_t>(found->second);
}

bool PidSelection::HasPidInfo(const char* uniqueId) const {
  PidInfoRecord record;
  return FindPidInfo(uniqueId, record);
}

bool PidSelection::FindPidInfo(const char* uniqueId, PidInfoRecord& record) const {
  std::memset(&record, 0, sizeof record);
  LogPidLookup lookup;
  {
    YMutexLocker hold(m_lock);
    const auto found = m_index.find(Id(uniqueId));
    if (found != m_index.end()) {
      record = m_records[found->second];
      return true;
    }
    // Copied under the lock so that SetLogPidLookup can replace the member while this call still
    // runs the old function.
    lookup = m_logLookup;
  }
  // The log is asked outside the lock: its lookup takes the data-log lock,
  // which other threads hold while they look PIDs up here.
  if (lookup && lookup(Id(uniqueId).c_str(), record)) return true;
  // A lookup that fails may already have written some fields, so the record is zeroed again.
  std::memset(&record, 0, sizeof record);
  return false;
}

// A PID known only to the log counts as supported only if the lookup sets that field; the record
// it receives starts at zero.
bool PidSelection::IsPidSupported(const char* uniqueId) const {
  PidInfoRecord record;
  return FindPidInfo(uniqueId, record) && record.supported != 0;
}

void PidSelection::SetLogPidLookup(LogPidLookup lookup) {
  YMutexLocker hold(m_lock);
  m_logLookup = std::move(lookup);
}

// Takes no lock itself, so callers must hold it. The set rejects a duplicate, which keeps the
// vector free of repeats and in the order of first selection.
void PidSelection::AddSelected(const std::string& uniqueId) {
  if (m_selected.insert(uniqueId).second) m_selectedOrder.push_back(uniqueId);
}

YArrayString PidSelection::GetSelectedPidList() const {
  YMutexLocker hold(m_lock);
  YArrayString list;
  for (const std::string& id : m_selectedOrder) list.Add(id.c_str());
  return list;
}

bool PidSelection::IsPidSelected(const char* uniqueId) const {
  YMutexLocker hold(m_lock);
  return m_selected.count(Id(uniqueId)) != 0;
}

void PidSelection::SelectPid(const char* uniqueId) {
  YMutexLocker hold(m_lock);
  // Selecting an id again must not mark the configuration modified.
  if (m_selected.count(Id(uniqueId))) return;
  AddSelected(Id(uniqueId));
  MarkConfigurationModified();
}

void PidSelection::UnselectPid(const char* uniqueId) {
  YMutexLocker hold(m_lock);
  if (!m_selected.erase(Id(uniqueId))) return;
  // The set and the vector hold the same ids, so find succeeds here; erasing the end iterator
  // would be undefined. Changing one container without the other breaks this.
  m_selectedOrder.erase(std::find(m_selectedOrder.begin(), m_selectedOrder.end(), Id(uniqueId)));
  MarkConfigurationModified();
}

uint32_t PidSelection::GetPidConfigCount() const {
  YMutexLocker hold(m_lock);
  return static_cast<uint32_t>(m_config.size());
}

PidConfigEntry PidSelection::GetPidConfig(uint32_t index) const {
  YMutexLocker hold(m_lock);
  // The count may have shrunk since the caller asked for it, as each call locks separately.
  return index < m_config.size() ? m_config[index] : PidConfigEntry();
}

void PidSelection::SetPidConfig(const PidConfigEntry& entry) {
  YMutexLocker hold(m_lock);
  // Case is ignored here, unlike in the selection and the record index, where ids must match
  // exactly.
  const auto found = std::find_if(m_config.begin(), m_config.end(), [&entry](const PidConfigEntry& stored) {
    return stored.uniqueId.CmpNoCase(entry.uniqueId) == 0;
  });
  if (found != m_config.end())
    *found = entry;
  else
    m_config.push_back(entry);
  MarkConfigurationModified();
}

int PidSelection::ReadXml(YXmlNode element) {
  YMutexLocker hold(m_lock);
  // SetDefaults takes the lock a second time, which works only because it is recursive. It also
  // drops the delivered PID records, so loading a configuration leaves none until the next
  // delivery.
  SetDefaults(false);
  if (!element) return 0;
  YXmlNode list = YXmlFindChild(element, "selected_pid_list");
  // Each child is taken as a selected id without a look at its name, and a repeated id is kept
  // once, at its first place.
  for (YXmlNode pid = YXmlGetFirstChild(list); pid; pid = YXmlGetNextSibling(list, pid)) {
    const char* text = YXmlGetText(pid);
    AddSelected(Id(text));
  }
  YXmlNode configs = YXmlFindChild(element, "pid_config_list");
  for (YXmlNode config = YXmlGetFirstChild(configs); config; config = YXmlGetNextSibling(configs, config)) {
    const char* name = YXmlGetName(config);
    // Elements of other names in this list are skipped and will be missing from the next save.
    if (!name || strcasecmp(name, "pid_config") != 0) continue;
    PidConfigEntry entry;
    const char* id = YXmlGetChildText(config, "unique_id");
    entry.uniqueId = wxString::FromUTF8(id ? id : "");
    entry.unitSystem = YXmlGetChildUint32(config, "unit_system");
    entry.priority = YXmlGetChildUint32(config, "priority");
    m_config.push_back(entry);
  }
  return 0;
}

YXmlNode PidSelection::WriteXml() const {
  YMutexLocker hold(m_lock);
  YXmlNode element = YXmlNewElement("pid_config_data");
  YXmlSetChildText(element, "vehicle_pid_info_v1", "");
  YXmlNode list = YXmlAddChild(element, "selected_pid_list");
  // Written in selection order, so a reload restores the same order.
  for (const std::string& id : m_selectedOrder) YXmlAddTextChild(list, "pid", id.c_str());
  YXmlNode configs = YXmlAddChild(element, "pid_config_list");
  for (const PidConfigEntry& entry : m_config) {
    YXmlNode config = YXmlAddChild(configs, "pid_config");
    YXmlSetChildText(config, "unique_id", entry.uniqueId.utf8_str());
    YXmlSetChildUint32(config, "unit_system", entry.unitSystem);
    YXmlSetChildUint32(config, "priority", entry.priority);
  }
  return element;
}
