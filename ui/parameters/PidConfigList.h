#pragma once
// What the PID configuration tab lists, apart from its windows: which PIDs
// of the configuration's selection pass the filters, in which order, the
// text and icon of every cell, the counts, the search control's choices,
// the item menu's check marks and how finding a PID changes the filters.
// Rows hold only unique ids; every cell looks its record up afresh, so a
// new PID list shows at the next refresh. PIDs of category "Internal" are
// never listed or counted. GUI thread only.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "app/events/PidInfoRecord.h"

class PidSelection;

class PidConfigList {
 public:
  enum Column { kPidColumn, kNameColumn, kUnitsColumn, kCategoryColumn, kTypeColumn, kManufacturerColumn,
                kPriorityColumn, kColumnCount };
  // The image list's order: a check box (ticked when logged) and a mark
  // (tick when the vehicle supports the PID, cross when not).
  enum Icon { kNoIcon = -1, kSelectedSupported, kSupported, kSelectedUnsupported, kUnsupported, kIconCount };

  // The filter choices as the tab's controls show them; "All" lets every
  // value pass.
  struct Filter {
    bool supportedOnly = true;
    wxString category = "All";
    wxString type = "All";
    wxString manufacturer = "All";
  };
  // Filter values offered for the first time by a rebuild, in record order.
  struct Offered {
    wxArrayString categories, types, manufacturers;
    bool Any() const { return !categories.empty() || !types.empty() || !manufacturers.empty(); }
  };
  struct RebuildResult {
    bool changed = false;
    Offered offered;
  };
  struct Counts {
    int visible = 0, total = 0, supported = 0, selected = 0;
  };
  struct SearchChoices {
    wxArrayString texts, data;
  };
  // Check marks of the item menu over the selected rows: several may show.
  struct MenuMarks {
    bool english = false, metric = false;
    bool priority[3] = {false, false, false};
  };
  // How finding a PID went: the filter changes it made, then the row.
  struct FindOutcome {
    bool known = false;                // the selection knows the id
    bool supportedOnlyCleared = false;  // "supported only" was turned off
    bool filtersReset = false;          // the three filters went back to "All"
    long row = -1;                      // first row of that id (case ignored); -1 none
    RebuildResult rebuilt;              // what the rebuilds changed, together
  };

  explicit PidConfigList(const PidSelection* selection = nullptr) : m_selection(selection) {}
  void SetSelection(const PidSelection* selection) { m_selection = selection; }

  const Filter& GetFilter() const { return m_filter; }
  void SetFilter(const Filter& filter) { m_filter = filter; }
  bool IsSearchAll() const { return m_searchAll; }
  void SetSearchAll(bool searchAll) { m_searchAll = searchAll; }

  bool PassesFilter(const PidInfoRecord& record) const;
  // Drops listed ids that are gone or now fail the filters, appends the
  // selection's passing records in index order (offering their filter
  // values), and sorts again when anything changed. Filter values offered
  // once stay offered.
  RebuildResult Rebuild();
  // Ascending by the column (priority numerically, the rest as text without
  // case); equal rows keep their order. Other columns only keep the order.
  void SortByColumn(int column);
  int GetSortColumn() const { return m_sortColumn; }

  size_t GetRowCount() const { return m_ids.size(); }
  wxString GetRowId(size_t row) const;
  // The row of the exact unique id; -1 when it is not listed.
  long FindRow(const wxString& uniqueId) const;

  // Empty texts and no icon for a row past the end or an id no longer known.
  wxString GetItemText(long row, long column) const;
  int GetItemImage(long row, long column) const;

  Counts CountPids() const;
  // Every record (Internal ones too) with "search all", else the listed rows
  // in display order; each as its parameter text with its unique id as data.
  SearchChoices BuildSearchChoices() const;
  MenuMarks GetMenuMarks(const std::vector<long>& rows) const;

  // Brings the PID into the list: "supported only" off for an unsupported
  // PID, the filters reset when it is still not listed; then its row.
  FindOutcome Find(const wxString& uniqueId);

  // A record's Units cell: the shown units, with both units when they differ.
  static wxString UnitsText(const PidInfoRecord& record);

 private:
  struct SortEntry {
    std::string text;  // lower case: byte order is the case-blind order
    uint32_t priority;
  };
  bool Lookup(const std::string& uniqueId, PidInfoRecord& record) const;
  void Offer(const PidInfoRecord& record, Offered& offered);
  // Orders the ids by the sort column's keys (one per listed id, in list
  // order), stably, then gives every id its row.
  void Sort(const std::vector<SortEntry>& keys);

  const PidSelection* m_selection;
  Filter m_filter;
  bool m_searchAll = true;
  int m_sortColumn = kPidColumn;
  std::vector<std::string> m_ids;
  std::unordered_map<std::string, long> m_rows;
  std::unordered_set<std::string> m_categories, m_manufacturers;
  std::unordered_set<uint32_t> m_typeCodes;
};
