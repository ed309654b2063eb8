/*
 * Converts between dashboard boxes and their XML elements, with one table naming the element for
 * each item kind in both directions. Writing goes from a list of records to a layout element, then
 * per record to a box element with its rectangle, and last to the settings node chosen by the
 * record's type. Reading hands back the box elements and their rectangles; the settings inside are
 * left to the caller.
 */
#include "dashboard-model/DashboardLayoutFile.h"

#include <strings.h>

#include "foundation/YXmlFunctions.h"

const char kLayoutFileRoot[] = "virtual_dashboard_layout_file";
const char kLayoutElement[] = "virtual_dashboard_layout";

namespace {

const struct {
  int32_t kind;
  const char* elementName;
} kKindElements[] = {
    {kDashboardGauge, "gauge"},
    {kDashboardGraph, "graph"},
    {kDashboardTable, "table"},
    {kDashboardMap, "map"},
};

const char kRectElement[] = "rect_double";
const BoxPercentRect kMissingRect{0, 0, 25, 25};

// One overload per settings type lets the generic visitor in WriteDashboardItemInfo pick the
// writer at compile time; a type added to the variant without an overload here does not compile.
void WriteInfo(YXmlNode element, const GaugeInfo& info) { WriteGaugeInfo(element, info); }
void WriteInfo(YXmlNode element, const GraphInfo& info) { WriteGraphInfo(element, info); }
void WriteInfo(YXmlNode element, const TableInfo& info) { WriteTableInfo(element, info); }
void WriteInfo(YXmlNode element, const MapInfo& info) { WriteMapInfo(element, info); }

}  // namespace

const char* DashboardKindElementName(int32_t kind) {
  for (const auto& row : kKindElements)
    if (row.kind == kind) return row.elementName;
  return nullptr;
}

int32_t DashboardKindFromElementName(const char* name) {
  if (!name) return kDashboardItemNone;
  for (const auto& row : kKindElements)
    if (strcasecmp(row.elementName, name) == 0) return row.kind;
  return kDashboardItemNone;
}

YXmlNode AddLayoutEntryElement(YXmlNode parent, int32_t kind, const BoxPercentRect& rect) {
  const char* name = DashboardKindElementName(kind);
  // Checked before anything is added, so an unknown kind leaves no half-built box under the
  // parent.
  if (!name || !parent) return nullptr;
  const YXmlNode element = YXmlAddChild(parent, name);
  const YXmlNode node = YXmlAddChild(element, kRectElement);
  YXmlSetChildDouble(node, "x", rect.x);
  YXmlSetChildDouble(node, "y", rect.y);
  YXmlSetChildDouble(node, "width", rect.width);
  YXmlSetChildDouble(node, "height", rect.height);
  return element;
}

BoxPercentRect ReadLayoutEntryRect(YXmlNode element) {
  const YXmlNode node = YXmlFindChild(element, kRectElement);
  if (!node) return kMissingRect;
  return {YXmlGetChildDouble(node, "x"), YXmlGetChildDouble(node, "y"), YXmlGetChildDouble(node, "width"),
          YXmlGetChildDouble(node, "height")};
}

std::vector<YXmlNode> GetLayoutEntryElements(YXmlNode parent) {
  std::vector<YXmlNode> elements;
  const YXmlNode layout = YXmlFindChild(parent, kLayoutElement);
  for (YXmlNode element = YXmlGetChildAt(layout, 0); element; element = YXmlGetNextSibling(layout, element))
    elements.push_back(element);
  return elements;
}

bool IsLayoutFileDocument(YTinyXmlDocument* document) {
  const char* name = YXmlGetName(YXmlGetRootElement(document));
  // The null check comes first because strcasecmp must not be given a null pointer.
  return name && strcasecmp(name, kLayoutFileRoot) == 0;
}

YTinyXmlDocument* NewLayoutFileDocument() {
  YTinyXmlDocument* document = YXmlNewDocument();
  YXmlCreateRootElement(document, kLayoutFileRoot);
  return document;
}

// Relies on the kind numbers being consecutive and in the variant's order: a TableInfo has index 2
// and yields kDashboardGauge + 2. Reordering either side would write boxes under the wrong element
// name.
int32_t GetDashboardItemInfoKind(const DashboardItemInfo& info) { return kDashboardGauge + int32_t(info.index()); }

void WriteDashboardItemInfo(YXmlNode element, const DashboardItemInfo& info) {
  std::visit([element](const auto& record) { WriteInfo(element, record); }, info);
}

YXmlNode WriteLayoutRecords(YXmlNode parent, const std::vector<DashboardLayoutRecord>& records) {
  const YXmlNode layout = YXmlAddChild(parent, kLayoutElement);
  // A record for which no box element can be made is skipped, and the remaining ones are still
  // written.
  for (const DashboardLayoutRecord& record : records)
    if (const YXmlNode element = AddLayoutEntryElement(layout, GetDashboardItemInfoKind(record.info), record.rect))
      WriteDashboardItemInfo(element, record.info);
  return layout;
}
