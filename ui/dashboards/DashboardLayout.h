#pragma once
// The classic dashboard's layout without windows: the item kinds with their
// names, one layout entry (an element named by the item's kind holding the
// box's percent rectangle and the item's own node), the layout element
// that holds the entries, and the .vdl file around it. The dashboard's
// boxes, the layout file fuzz target and the layout generator all read and
// write through here.
#include <memory>
#include <optional>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "foundation/YTinyXmlDocument.h"
#include "ui/dashboards/BoxRules.h"
#include "ui/dashboards/DashboardItem.h"

class wxWindow;

// The root of a .vdl file (compared without regard to case when read) and
// the layout element under it, which a dashboard tab also keeps in a
// configuration.
extern const char kLayoutFileRoot[];
extern const char kLayoutElement[];

// What each item kind (1 gauge, 2 graph, 3 table, 4 map) is called and how
// its settings dialog opens.
struct DashboardKindRow {
  int32_t kind;
  const char* typeName;     // English; translated where it is shown
  const char* elementName;  // the layout entry's element
  const char* dialogTitle;  // English
  wxWindowID dialogId;
  wxSize dialogSize;
};
// The row of the kind; null for any other number.
const DashboardKindRow* FindDashboardKind(int32_t kind);
// The kind whose element name equals name without regard to case; 0 for none.
int32_t DashboardKindFromElementName(const char* name);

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
// rectangle from "rect_double" ((0, 0, 25, 25) when it is missing, a missing
// side 0), the item from its node. Nothing for an element that names none of
// the four kinds: such a box would have no item to draw, edit or save.
std::optional<DashboardLayoutEntry> ReadLayoutEntry(YXmlNode element);
// Appends the box element of the item's kind under parent: "rect_double"
// with 6 decimals, then the item's node.
void WriteLayoutEntry(YXmlNode parent, const BoxPercentRect& rect, const DashboardItem& item);

// The entries of the first layout element under parent, in order: comments
// and other nodes between the boxes are passed over, an element of no kind
// is left out with a debug-log line. None without a layout element.
std::vector<DashboardLayoutEntry> ReadLayoutEntries(YXmlNode parent);
// A new layout element holding the entries, appended under parent.
YXmlNode WriteLayoutEntries(YXmlNode parent, const std::vector<DashboardLayoutEntry>& entries);

// Whether the document is a layout file: a root named kLayoutFileRoot in any
// case.
bool IsLayoutFileDocument(YTinyXmlDocument* document);
// A new document with the layout file's root, for the writer to fill; the
// caller frees it.
YTinyXmlDocument* NewLayoutFileDocument();

// Where the next added box goes, on either axis, after one at position:
// 5 % further, back to 0 past 50 %.
double NextCascadePosition(double position);

// Copies source into target when both are items of the same kind (base
// fields and settings record); false otherwise, target unchanged.
bool CopyDashboardItem(DashboardItem& target, const DashboardItem& source);
