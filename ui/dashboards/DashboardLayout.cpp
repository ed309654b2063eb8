#include "ui/dashboards/DashboardLayout.h"

#include <wx/intl.h>

#include "app/status/DebugLog.h"
#include "app/toolwindows/DialogRunners.h"
#include "foundation/YXmlFunctions.h"
#include "ui/dashboards/DashboardGauge.h"
#include "ui/dashboards/DashboardGraph.h"
#include "ui/dashboards/DashboardMap.h"
#include "ui/dashboards/DashboardTable.h"

namespace {

const DashboardKindRow kKinds[] = {
    {kDashboardGauge, wxTRANSLATE("Gauge"), DialogKind::GaugeSettings, wxTRANSLATE("Gauge Settings"), 10176,
     wxDefaultSize},
    {kDashboardGraph, wxTRANSLATE("Graph"), DialogKind::GraphSettings, wxTRANSLATE("Graph Settings"), 20000,
     wxSize(400, 300)},
    {kDashboardTable, wxTRANSLATE("Table"), DialogKind::TableSettings, wxTRANSLATE("Table Settings"), 20000,
     wxSize(400, 300)},
    {kDashboardMap, wxTRANSLATE("Map"), DialogKind::MapSettings, wxTRANSLATE("Map Settings"), 20000,
     wxSize(400, 300)},
};

const double kCascadeStep = 5;
const double kCascadeLast = 50;

template <typename Item>
void AssignAs(DashboardItem& target, const DashboardItem& source) {
  static_cast<Item&>(target) = static_cast<const Item&>(source);
}

}  // namespace

const DashboardKindRow* FindDashboardKind(int32_t kind) {
  for (const DashboardKindRow& row : kKinds)
    if (row.kind == kind) return &row;
  return nullptr;
}

std::unique_ptr<DashboardItem> CreateDashboardItem(int32_t kind, wxWindow* parent) {
  switch (kind) {
    case kDashboardGauge:
      return std::make_unique<DashboardGauge>();
    case kDashboardGraph:
      return std::make_unique<DashboardGraph>();
    case kDashboardTable:
      return std::make_unique<DashboardTable>(parent);
    case kDashboardMap:
      return std::make_unique<DashboardMap>(parent);
    default:
      return nullptr;
  }
}

bool CopyDashboardItem(DashboardItem& target, const DashboardItem& source) {
  if (target.GetKind() != source.GetKind()) return false;
  switch (source.GetKind()) {
    case kDashboardGauge:
      AssignAs<DashboardGauge>(target, source);
      return true;
    case kDashboardGraph:
      AssignAs<DashboardGraph>(target, source);
      return true;
    case kDashboardTable:
      AssignAs<DashboardTable>(target, source);
      return true;
    case kDashboardMap:
      AssignAs<DashboardMap>(target, source);
      return true;
    default:
      return false;
  }
}

std::unique_ptr<DashboardItem> CloneDashboardItem(const DashboardItem& item) {
  std::unique_ptr<DashboardItem> clone = CreateDashboardItem(item.GetKind());
  if (clone) CopyDashboardItem(*clone, item);
  return clone;
}

double NextCascadePosition(double position) {
  const double next = position + kCascadeStep;
  return next > kCascadeLast ? 0 : next;
}

std::optional<DashboardLayoutEntry> ReadLayoutEntry(YXmlNode element) {
  DashboardLayoutEntry entry;
  entry.item = CreateDashboardItem(DashboardKindFromElementName(YXmlGetName(element)));
  if (!entry.item) return std::nullopt;
  entry.rect = ReadLayoutEntryRect(element);
  entry.item->ReadXml(element);
  return entry;
}

void WriteLayoutEntry(YXmlNode parent, const BoxPercentRect& rect, const DashboardItem& item) {
  if (const YXmlNode element = AddLayoutEntryElement(parent, item.GetKind(), rect)) item.WriteXml(element);
}

std::vector<DashboardLayoutEntry> ReadLayoutEntries(YXmlNode parent) {
  std::vector<DashboardLayoutEntry> entries;
  for (const YXmlNode element : GetLayoutEntryElements(parent)) {
    if (std::optional<DashboardLayoutEntry> entry = ReadLayoutEntry(element))
      entries.push_back(std::move(*entry));
    else
      LogDebug("Dashboard layout: the element \"%s\" is no dashboard item and was left out.", YXmlGetName(element));
  }
  return entries;
}

YXmlNode WriteLayoutEntries(YXmlNode parent, const std::vector<DashboardLayoutEntry>& entries) {
  const YXmlNode layout = YXmlAddChild(parent, kLayoutElement);
  for (const DashboardLayoutEntry& entry : entries) WriteLayoutEntry(layout, entry.rect, *entry.item);
  return layout;
}
