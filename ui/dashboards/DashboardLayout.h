#pragma once
// The classic dashboard's layout of items: the item kinds with their names
// and dialogs, and the layout entries of the .vdl file
// (dashboard-model/DashboardLayoutFile.h) read into items and written from
// them. The dashboard's boxes, the layout file fuzz target and the tests
// read and write through here.
#include <memory>
#include <optional>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "dashboard-model/DashboardLayoutFile.h"
#include "foundation/YTinyXmlDocument.h"
#include "ui/dashboards/DashboardItem.h"

class wxWindow;
enum class DialogKind;

// What each item kind (1 gauge, 2 graph, 3 table, 4 map) is called and how
// its settings dialog opens.
struct DashboardKindRow {
  int32_t kind;
  const char* typeName;  // English; translated where it is shown
  DialogKind dialog;
  const char* dialogTitle;  // English
  wxWindowID dialogId;
  wxSize dialogSize;
};
// The row of the kind; null for any other number.
const DashboardKindRow* FindDashboardKind(int32_t kind);

// A new default item of the kind; null for any other number. A map or
// table given its box as parent shows itself in a grid window there.
std::unique_ptr<DashboardItem> CreateDashboardItem(int32_t kind, wxWindow* parent = nullptr);
// A copy of the item as the same class.
std::unique_ptr<DashboardItem> CloneDashboardItem(const DashboardItem& item);

// One box of a layout: where it sits, in percent of the view, and its item.
struct DashboardLayoutEntry {
  BoxPercentRect rect;
  std::unique_ptr<DashboardItem> item;
};

// The entry of a box element: the kind from the element's name, the
// rectangle from "rect_double", the item from its node. Nothing for an
// element that names none of the four kinds: such a box would have no item
// to draw, edit or save.
std::optional<DashboardLayoutEntry> ReadLayoutEntry(YXmlNode element);
// Appends the box element of the item's kind under parent: its rectangle,
// then the item's node.
void WriteLayoutEntry(YXmlNode parent, const BoxPercentRect& rect, const DashboardItem& item);

// The entries of the first layout element under parent, in order: comments
// and other nodes between the boxes are passed over, an element of no kind
// is left out with a debug-log line. None without a layout element.
std::vector<DashboardLayoutEntry> ReadLayoutEntries(YXmlNode parent);
// A new layout element holding the entries, appended under parent.
YXmlNode WriteLayoutEntries(YXmlNode parent, const std::vector<DashboardLayoutEntry>& entries);

// Where the next added box goes, on either axis, after one at position:
// 5 % further, back to 0 past 50 %.
double NextCascadePosition(double position);

// Copies source into target when both are items of the same kind (base
// fields and settings record); false otherwise, target unchanged.
bool CopyDashboardItem(DashboardItem& target, const DashboardItem& source);
