/*
 * Keeps PID descriptions in a list ordered by position, with a map from unique id to position
 * beside it. Set replaces an entry in place or appends a new one, and FromXml appends directly so
 * that document positions survive. Both ways of adding end in Append, which keeps list and map in
 * step. Entries are only removed together, by Clear, so a position stays valid until then.
 */
#include "engine/logfile/LogPidInfo.h"

#include <cstdint>

#include "engine/logfile/LogFrame.h"
#include "foundation/YPugiXmlDocument.h"
#include "foundation/YTinyXmlDocument.h"

namespace {

// The five texts of a description, in document order.
struct TextField {
  const char* key;
  // A pointer to member lets ToXml and FromXml loop over the same table, so both use the same
  // keys.
  YString LogPidInfo::*field;
};
const TextField kTextFields[] = {
    {"unique_id", &LogPidInfo::uniqueId},         {"data_id", &LogPidInfo::dataId},
    {"name", &LogPidInfo::name},                  {"english_units", &LogPidInfo::englishUnits},
    {"metric_units", &LogPidInfo::metricUnits},
};

// A missing, unreadable or too large number gives the default, which is also the upper limit.
uint32_t ReadPrecision(YXmlDocument& doc, YXmlNode node, const char* key) {
  uint32_t precision = LOG_PID_DEFAULT_PRECISION;
  if (!doc.ReadChildUint32(node, key, precision) || precision > LOG_PID_DEFAULT_PRECISION) {
    precision = LOG_PID_DEFAULT_PRECISION;
  }
  return precision;
}

}  // namespace

LogPidInfoList::~LogPidInfoList() { Clear(); }

void LogPidInfoList::Clear() {
  // The list holds plain pointers, so the objects must be deleted before it is emptied.
  for (uint32_t i = 0; i < entries_.GetCount(); ++i) delete At(i);
  entries_.RemoveAll();
  positions_.RemoveAll();
}

int32_t LogPidInfoList::IndexOf(const YString& uniqueId) const {
  void* position = nullptr;
  // The map's pointer is the position itself, not an address. Position 0 is stored as a null
  // pointer, so only Lookup's result tells whether the id was found.
  if (!positions_.Lookup(uniqueId, &position)) return -1;
  return int32_t(reinterpret_cast<uintptr_t>(position));
}

bool LogPidInfoList::Get(const YString& uniqueId, LogPidInfo& out) const {
  const int32_t n = IndexOf(uniqueId);
  return n >= 0 && GetAt(uint32_t(n), out);
}

bool LogPidInfoList::GetAt(uint32_t n, LogPidInfo& out) const {
  const LogPidInfo* info = At(n);
  if (!info) return false;
  out = *info;
  return true;
}

LogPidInfo* LogPidInfoList::At(uint32_t n) const {
  return n < entries_.GetCount() ? static_cast<LogPidInfo*>(*entries_.GetAt(n)) : nullptr;
}

void LogPidInfoList::Set(const YString& uniqueId, const LogPidInfo& info) {
  const int32_t n = IndexOf(uniqueId);
  if (n >= 0) {
    LogPidInfo* entry = At(uint32_t(n));
    // Saved because info may carry another id; the entry must keep the one it is filed under.
    const YString id = entry->uniqueId;
    *entry = info;
    entry->uniqueId = id;
    return;
  }
  LogPidInfo* entry = new LogPidInfo(info);
  // The argument wins over the id inside info, as it is what later lookups use.
  entry->uniqueId = uniqueId;
  Append(entry);
}

void LogPidInfoList::Append(LogPidInfo* entry) {
  // Must run before Add, while the count still equals the new entry's position: with three entries
  // stored, the fourth gets 3.
  positions_.Insert(entry->uniqueId, reinterpret_cast<void*>(uintptr_t(entries_.GetCount())));
  entries_.Add(entry);
}

void LogPidInfoList::AddMissingFromFrame(const LogFrame& frame) {
  for (uint32_t i = 0; i < frame.GetValueCount(); ++i) {
    const PidValue& value = *frame.ValueAt(i);
    // Existing descriptions are left alone, and an id repeated within the frame is added once.
    if (Has(value.uniqueId)) continue;
    LogPidInfo info;
    info.uniqueId = value.uniqueId;
    info.dataId = value.dataId;
    Set(value.uniqueId, info);
  }
}

void LogPidInfoList::ToXml(YString& text) const {
  YTinyXmlDocument doc(YXML_TEXT_ANSI);
  doc.CreateNew();
  YXmlNode root = doc.CreateRoot("log_file_pid_info");
  doc.SetAttributeText(root, "major_version", "1");
  doc.SetAttributeText(root, "minor_version", "0");
  for (uint32_t i = 0; i < GetCount(); ++i) {
    const LogPidInfo& info = *At(i);
    YXmlNode node = doc.AddChild(root, "pid_info");
    for (const TextField& f : kTextFields) doc.AddTextChild(node, f.key, (info.*f.field).c_str());
    doc.SetChildUint32(node, "english_precision", info.englishPrecision);
    doc.SetChildUint32(node, "metric_precision", info.metricPrecision);
  }
  text.Clear();
  doc.SaveString(text);
}

void LogPidInfoList::FromXml(const char* text) {
  Clear();
  YPugiXmlDocument doc(YXML_TEXT_ANSI);
  // The list was cleared above, so text that does not load leaves it empty.
  if (!doc.LoadString(text)) return;
  YXmlNode root = doc.GetRoot();
  // The version is informative only: every version so far has this layout.
  // Every element becomes an entry, a repeated id too: values refer to
  // descriptions by their position in the document.
  for (YXmlNode node = doc.GetFirstChild(root); node; node = doc.GetNextSibling(root, node)) {
    if (*doc.GetName(node) == 0) continue;  // text between elements
    LogPidInfo* info = new LogPidInfo;
    for (const TextField& f : kTextFields) info->*f.field = doc.GetChildText(node, f.key);
    info->englishPrecision = ReadPrecision(doc, node, "english_precision");
    info->metricPrecision = ReadPrecision(doc, node, "metric_precision");
    Append(info);
  }
}
