#pragma once
// The classic dashboard's .vdl layout without windows: the elements named
// after the item kinds, one box element (its percent rectangle, then the
// item's settings node), the layout element that holds the boxes, and the
// file's root. The dashboard's boxes and the layout generator both read and
// write through here.
#include <variant>
#include <vector>

#include "dashboard-model/DashboardRecords.h"
#include "dashboard-model/GaugeInfo.h"
#include "dashboard-model/GraphInfo.h"
#include "dashboard-model/MapRules.h"
#include "dashboard-model/TableInfo.h"
#include "foundation/YTinyXmlDocument.h"

// The root of a .vdl file (compared without regard to case when read) and
// the layout element under it, which a dashboard tab also keeps in a
// configuration.
extern const char kLayoutFileRoot[];
extern const char kLayoutElement[];

// The box element of the kind: "gauge", "graph", "table" or "map"; null for
// any other number.
const char* DashboardKindElementName(int32_t kind);
// The kind whose element name equals name without regard to case; 0 for none.
int32_t DashboardKindFromElementName(const char* name);

// Appends the box element of the kind under parent holding "rect_double"
// with 6 decimals, for the item's node to follow; null for a null parent or
// a number of no kind.
YXmlNode AddLayoutEntryElement(YXmlNode parent, int32_t kind, const BoxPercentRect& rect);
// The box element's "rect_double": (0, 0, 25, 25) when it is missing, a
// missing side 0.
BoxPercentRect ReadLayoutEntryRect(YXmlNode element);
// The box elements of the first layout element under parent, in order:
// child elements only, so comments between the boxes are passed over. None
// without a layout element.
std::vector<YXmlNode> GetLayoutEntryElements(YXmlNode parent);

// Whether the document is a layout file: a root named kLayoutFileRoot in any
// case.
bool IsLayoutFileDocument(YTinyXmlDocument* document);
// A new document with the layout file's root, for the writer to fill; the
// caller frees it.
YTinyXmlDocument* NewLayoutFileDocument();

// The settings record of an item, in the order of the kinds (gauge, graph,
// table, map).
using DashboardItemInfo = std::variant<GaugeInfo, GraphInfo, TableInfo, MapInfo>;
int32_t GetDashboardItemInfoKind(const DashboardItemInfo& info);
// Appends the record's node ("gauge_info" …) under the box element.
void WriteDashboardItemInfo(YXmlNode element, const DashboardItemInfo& info);

// One box of a layout as records: where it sits and its item's settings.
struct DashboardLayoutRecord {
  BoxPercentRect rect;
  DashboardItemInfo info;
};
// A new layout element holding a box element per record, appended under
// parent.
YXmlNode WriteLayoutRecords(YXmlNode parent, const std::vector<DashboardLayoutRecord>& records);
