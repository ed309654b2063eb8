/*
 * Decides which PID records are listed, in what order, and what each cell shows. Rebuild drops ids
 * that fail the filters, appends newly passing ones and hands one sort key per id to Sort, which
 * numbers the rows. m_ids holds the display order and m_rows maps each id back to its position, so
 * both must change together. SetFilter alone changes no rows; the next Rebuild applies it. Cell
 * text, icons and menu marks read the record again through Lookup, while Find may loosen the
 * filters and rebuild to bring a PID into view.
 */
#include "ui/parameters/PidConfigList.h"

#include <wx/intl.h>

#include <algorithm>
#include <numeric>

#include "app/config/PidSelection.h"
#include "ui/parameters/ParameterChoices.h"

namespace {

const wxString kAll = "All";

wxString Text(const char* field) { return PidText(field); }

bool SameText(const wxString& a, const wxString& b) { return a.CmpNoCase(b) == 0; }

// The exact comparison comes first and settles the usual case; "all" in other letter case also
// counts as no filter.
bool IsAll(const wxString& selection) { return selection == kAll || SameText(selection, kAll); }

// The text a column sorts by: lower case, so byte order is the case-blind
// order; empty for the priority column, which sorts by number.
std::string LowerKey(const wxString& text) { return text.Lower().utf8_string(); }

// Record texts are mostly ASCII: lowered byte by byte without wx.
std::string LowerKey(const char* text) {
  std::string key(text);
  for (char& c : key) {
    // A byte past ASCII belongs to a multi-byte character, so the partly lowered key is dropped
    // and wx lowers the whole text from the start.
    if (static_cast<unsigned char>(c) >= 0x80) return LowerKey(Text(text));
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return key;
}

// Texts are lowered so that "RPM" and "rpm" compare equal. Priority gets an empty key because Sort
// compares SortEntry::priority instead: as text, "10" would come before "2".
std::string SortKey(const PidInfoRecord& record, int column) {
  switch (column) {
    case PidConfigList::kPidColumn: return LowerKey(record.uniqueId);
    case PidConfigList::kNameColumn: return LowerKey(record.name);
    case PidConfigList::kUnitsColumn: return LowerKey(PidConfigList::UnitsText(record));
    case PidConfigList::kCategoryColumn: return LowerKey(record.category);
    case PidConfigList::kTypeColumn: return LowerKey(GetPidTypeName(record.parameterType));
    case PidConfigList::kManufacturerColumn: return LowerKey(record.manufacturer);
    default: return std::string();
  }
}

}  // namespace

wxString PidConfigList::UnitsText(const PidInfoRecord& record) {
  const wxString english = Text(record.englishUnits), metric = Text(record.metricUnits);
  const wxString& shown = record.unitSystem == 0 ? english : metric;
  // Units that differ only in case count as one. Otherwise both are shown: "mph" and "km/h" with
  // unit system 0 give "mph  (mph,km/h)", with any other value "km/h  (mph,km/h)".
  if (SameText(english, metric)) return shown;
  return wxString::Format("%s  (%s,%s)", shown, english, metric);
}

bool PidConfigList::Lookup(const std::string& uniqueId, PidInfoRecord& record) const {
  // A missing selection reads as an unknown id, so callers that get true may use m_selection
  // without a check of their own.
  return m_selection && m_selection->FindPidInfo(uniqueId.c_str(), record);
}

// All conditions must hold. Category and manufacturer compare without case, but the type must
// match its untranslated name exactly. A record whose type has no name passes only while the type
// filter is "All".
bool PidConfigList::PassesFilter(const PidInfoRecord& record) const {
  if (IsInternalPid(record)) return false;
  if (m_filter.supportedOnly && !record.supported) return false;
  if (!IsAll(m_filter.category) && !SameText(m_filter.category, Text(record.category))) return false;
  if (!IsAll(m_filter.manufacturer) && !SameText(m_filter.manufacturer, Text(record.manufacturer))) return false;
  if (IsAll(m_filter.type)) return true;
  const wxString type = GetPidTypeName(record.parameterType);
  return !type.empty() && type == m_filter.type;
}

// Collects filter values not offered before; the member sets remember them across rebuilds, so
// callers can append the result to their choices without repeats. Only newly listed records come
// here, so a value found solely on filtered-out records is not offered yet.
void PidConfigList::Offer(const PidInfoRecord& record, Offered& offered) {
  const std::string category = record.category;
  if (!category.empty() && !IsInternalPid(record) && m_categories.insert(category).second)
    offered.categories.Add(Text(record.category));
  // The code is remembered even when it has no name, so the name is looked up once per code.
  if (m_typeCodes.insert(record.parameterType).second) {
    const wxString name = GetPidTypeName(record.parameterType);
    if (!name.empty()) offered.types.Add(name);
  }
  const std::string manufacturer = record.manufacturer;
  if (!manufacturer.empty() && m_manufacturers.insert(manufacturer).second)
    offered.manufacturers.Add(Text(record.manufacturer));
}

PidConfigList::RebuildResult PidConfigList::Rebuild() {
  RebuildResult result;
  PidInfoRecord record;
  // The sort keys are taken from the records read here: the sort needs no
  // second lookup.
  std::vector<SortEntry> keys;
  keys.reserve(m_ids.size());
  const size_t before = m_ids.size();
  m_ids.erase(std::remove_if(m_ids.begin(), m_ids.end(),
                             [&](const std::string& id) {
                               // The && matters: when the lookup fails, record may still hold the
                               // previous id's data and must not be filtered or turned into a key.
                               const bool keep = Lookup(id, record) && PassesFilter(record);
                               if (keep)
                                 keys.push_back({SortKey(record, m_sortColumn), record.priority});
                               else
                                 m_rows.erase(id);
                               return !keep;
                             }),
              m_ids.end());
  result.changed = m_ids.size() != before;
  const uint32_t count = m_selection ? m_selection->GetPidInfoCount() : 0;
  // The second pass adds what the list lacks. Kept ids are skipped through m_rows, and so is a
  // unique id that occurs twice in the selection.
  for (uint32_t i = 0; i < count; ++i) {
    if (!m_selection->GetPidInfo(i, record)) continue;
    std::string id = record.uniqueId;
    if (m_rows.count(id) || !PassesFilter(record)) continue;
    // Marks the id listed until the sort gives it its row.
    m_rows.emplace(id, long(m_ids.size()));
    m_ids.push_back(std::move(id));
    keys.push_back({SortKey(record, m_sortColumn), record.priority});
    result.changed = true;
    Offer(record, result.offered);
  }
  // With no id added or dropped the order stays, even if a value in the sort column has changed;
  // SortByColumn takes fresh keys.
  if (result.changed) Sort(keys);
  return result;
}

void PidConfigList::SortByColumn(int column) {
  m_sortColumn = column;
  std::vector<SortEntry> keys(m_ids.size());
  PidInfoRecord record;
  for (size_t i = 0; i < m_ids.size(); ++i) {
    Lookup(m_ids[i], record);
    keys[i] = {SortKey(record, column), record.priority};
  }
  Sort(keys);
}

// Sorts positions rather than ids, so the keys need not move. Ids {B, A, C} with priorities {2, 1,
// 1} give the order {1, 2, 0} and the list {A, C, B}; A stays before C because the sort is stable.
// Afterwards the keys no longer line up with m_ids.
void PidConfigList::Sort(const std::vector<SortEntry>& keys) {
  if (m_sortColumn >= kPidColumn && m_sortColumn < kColumnCount) {
    std::vector<size_t> order(m_ids.size());
    std::iota(order.begin(), order.end(), size_t(0));
    const bool byPriority = m_sortColumn == kPriorityColumn;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      return byPriority ? keys[a].priority < keys[b].priority : keys[a].text < keys[b].text;
    });
    std::vector<std::string> sorted;
    sorted.reserve(m_ids.size());
    // Each position occurs once in order, so each id is moved out exactly once.
    for (size_t i : order) sorted.push_back(std::move(m_ids[i]));
    m_ids.swap(sorted);
  }
  // Every listed id has its entry already: only the rows change.
  if (m_rows.size() != m_ids.size()) {
    m_rows.clear();
    for (size_t i = 0; i < m_ids.size(); ++i) m_rows.emplace(m_ids[i], long(i));
  } else {
    for (size_t i = 0; i < m_ids.size(); ++i) m_rows[m_ids[i]] = long(i);
  }
}

wxString PidConfigList::GetRowId(size_t row) const {
  return row < m_ids.size() ? PidText(m_ids[row]) : wxString();
}

// Compares the UTF-8 bytes, so letter case must match, unlike the row search at the end of Find.
long PidConfigList::FindRow(const wxString& uniqueId) const {
  const auto found = m_rows.find(uniqueId.utf8_string());
  return found == m_rows.end() ? -1 : found->second;
}

wxString PidConfigList::GetItemText(long row, long column) const {
  PidInfoRecord record;
  if (row < 0 || size_t(row) >= m_ids.size() || !Lookup(m_ids[size_t(row)], record)) return wxString();
  switch (column) {
    case kPidColumn: return Text(record.uniqueId);
    case kNameColumn: return Text(record.name);
    case kUnitsColumn: return UnitsText(record);
    case kCategoryColumn: return Text(record.category);
    case kTypeColumn: {
      // An empty name must not reach the catalog: its empty entry is the header.
      const wxString name = GetPidTypeName(record.parameterType);
      return name.empty() ? name : wxGetTranslation(name);
    }
    case kManufacturerColumn: return Text(record.manufacturer);
    case kPriorityColumn: return wxString::Format("%u", record.priority);
    default: return wxString();
  }
}

int PidConfigList::GetItemImage(long row, long column) const {
  PidInfoRecord record;
  if (column != kPidColumn || row < 0 || size_t(row) >= m_ids.size() || !Lookup(m_ids[size_t(row)], record))
    return kNoIcon;
  // Lookup has succeeded here, so m_selection is not null.
  const bool selected = m_selection->IsPidSelected(record.uniqueId);
  if (record.supported) return selected ? kSelectedSupported : kSupported;
  return selected ? kSelectedUnsupported : kUnsupported;
}

// Only visible depends on the filters. The other counts walk the whole selection without internal
// PIDs, so with 10 such records and 4 listed, visible is 4 and total is 10.
PidConfigList::Counts PidConfigList::CountPids() const {
  Counts counts;
  counts.visible = int(m_ids.size());
  const uint32_t count = m_selection ? m_selection->GetPidInfoCount() : 0;
  PidInfoRecord record;
  for (uint32_t i = 0; i < count; ++i) {
    if (!m_selection->GetPidInfo(i, record) || IsInternalPid(record)) continue;
    ++counts.total;
    if (record.supported) ++counts.supported;
    if (m_selection->IsPidSelected(record.uniqueId)) ++counts.selected;
  }
  return counts;
}

PidConfigList::SearchChoices PidConfigList::BuildSearchChoices() const {
  SearchChoices choices;
  PidInfoRecord record;
  // Fills both arrays from the shared record in one step, so texts[i] and data[i] belong to the
  // same PID even when a record is skipped.
  const auto add = [&] {
    choices.texts.Add(BuildParameterText(record));
    choices.data.Add(Text(record.uniqueId));
  };
  if (m_searchAll) {
    const uint32_t count = m_selection ? m_selection->GetPidInfoCount() : 0;
    choices.texts.reserve(count);
    choices.data.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
      if (m_selection->GetPidInfo(i, record)) add();
  } else {
    choices.texts.reserve(m_ids.size());
    choices.data.reserve(m_ids.size());
    for (const std::string& id : m_ids)
      if (Lookup(id, record)) add();
  }
  return choices;
}

PidConfigList::MenuMarks PidConfigList::GetMenuMarks(const std::vector<long>& rows) const {
  MenuMarks marks;
  PidInfoRecord record;
  for (long row : rows) {
    if (row < 0 || size_t(row) >= m_ids.size() || !Lookup(m_ids[size_t(row)], record)) continue;
    (record.unitSystem == 0 ? marks.english : marks.metric) = true;
    // Priority 2 marks entry 1 and priority 3 marks entry 2; any other value, such as 0 or 7,
    // marks entry 0.
    marks.priority[record.priority == 2 ? 1 : record.priority == 3 ? 2 : 0] = true;
  }
  return marks;
}

// Loosens the filters in two steps and no further than needed. An unsupported PID first turns
// "supported only" off; if its category, type or manufacturer still hides it, those three go back
// to "All". An unknown id returns before any filter changes. An internal PID stays unlisted after
// both steps, so its row remains -1.
PidConfigList::FindOutcome PidConfigList::Find(const wxString& uniqueId) {
  FindOutcome outcome;
  PidInfoRecord record;
  const std::string id = uniqueId.utf8_string();
  outcome.known = Lookup(id, record);
  if (!outcome.known) return outcome;
  // Up to two rebuilds are merged into one outcome. Appending makes no duplicates, because Offer
  // reports a value only the first time.
  const auto rebuild = [&] {
    RebuildResult rebuilt = Rebuild();
    outcome.rebuilt.changed = outcome.rebuilt.changed || rebuilt.changed;
    WX_APPEND_ARRAY(outcome.rebuilt.offered.categories, rebuilt.offered.categories);
    WX_APPEND_ARRAY(outcome.rebuilt.offered.types, rebuilt.offered.types);
    WX_APPEND_ARRAY(outcome.rebuilt.offered.manufacturers, rebuilt.offered.manufacturers);
  };
  if (!record.supported && m_filter.supportedOnly) {
    m_filter.supportedOnly = false;
    outcome.supportedOnlyCleared = true;
    rebuild();
  }
  if (!m_rows.count(id)) {
    m_filter.category = m_filter.type = m_filter.manufacturer = kAll;
    outcome.filtersReset = true;
    rebuild();
  }
  for (size_t row = 0; row < m_ids.size() && outcome.row < 0; ++row)
    if (SameText(PidText(m_ids[row]), uniqueId)) outcome.row = long(row);
  return outcome;
}
