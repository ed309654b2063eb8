#include "ui/dashboards/DashboardItemStandIns.h"

#include <wx/intl.h>

#include "foundation/YXmlFunctions.h"
#include "ui/dashboards/DashboardLayout.h"

KeptItemNodes::KeptItemNodes(YXmlNode element) {
  // Cloning needs no document of its own; the clones belong to no tree.
  YTinyXmlDocument cloner(YXML_TEXT_ANSI);
  for (YXmlNode child = YXmlGetChildAt(element, 0); child; child = YXmlGetNextSibling(element, child))
    if (strcmp(YXmlGetName(child), "rect_double") != 0) m_nodes.push_back(cloner.CloneNode(child));
}

KeptItemNodes::~KeptItemNodes() {
  for (YXmlNode node : m_nodes) YXmlDeleteElement(node);
}

void KeptItemNodes::AppendCopiesTo(YXmlNode element) const {
  YTinyXmlDocument cloner(YXML_TEXT_ANSI);
  for (YXmlNode node : m_nodes) YXmlAppendChild(element, cloner.CloneNode(node));
}

DashboardStandInItem::DashboardStandInItem(int32_t kind) { SetKind(kind); }

wxString DashboardStandInItem::GetDescription() const {
  const DashboardKindRow* row = FindDashboardKind(GetKind());
  return row ? wxGetTranslation(row->typeName) : wxString();
}

void DashboardStandInItem::DrawStatic(wxDC& dc) {
  const wxRect& area = GetArea();
  dc.SetBrush(IsTransparentBackground() ? *wxWHITE_BRUSH : *wxLIGHT_GREY_BRUSH);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(area);
  dc.SetTextForeground(*wxBLACK);
  const wxString name = GetDescription();
  const wxSize extent = dc.GetTextExtent(name);
  dc.DrawText(name, area.x + (area.width - extent.x) / 2, area.y + (area.height - extent.y) / 2);
}

void DashboardStandInItem::ReadXml(YXmlNode element) { m_nodes = std::make_shared<const KeptItemNodes>(element); }

void DashboardStandInItem::WriteXml(YXmlNode element) const {
  if (m_nodes) m_nodes->AppendCopiesTo(element);
}
