#pragma once
// The graph item until it is built: each draws its
// kind's name and writes back, unchanged, the nodes it read, so a layout
// holding them loses nothing when it is saved.
#include <memory>
#include <vector>

#include "ui/dashboards/DashboardItem.h"

// Copies of the nodes of a box element other than its "rect_double", kept
// as read; shared between copies of an item, since nothing changes them.
class KeptItemNodes {
 public:
  explicit KeptItemNodes(YXmlNode element);
  ~KeptItemNodes();
  KeptItemNodes(const KeptItemNodes&) = delete;
  KeptItemNodes& operator=(const KeptItemNodes&) = delete;
  void AppendCopiesTo(YXmlNode element) const;

 private:
  std::vector<YXmlNode> m_nodes;
};

class DashboardStandInItem : public DashboardItem {
 public:
  explicit DashboardStandInItem(int32_t kind);
  wxString GetDescription() const override;
  wxArrayString GetParameterIds() const override { return wxArrayString(); }
  void DrawStatic(wxDC& dc) override;
  void DrawDynamic(wxDC&) override {}
  void ReadXml(YXmlNode element) override;
  void WriteXml(YXmlNode element) const override;

 private:
  std::shared_ptr<const KeptItemNodes> m_nodes;
};

class DashboardGraph : public DashboardStandInItem {
 public:
  DashboardGraph() : DashboardStandInItem(kDashboardGraph) {}
};
