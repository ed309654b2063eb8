#include "ui/dashboards/DashboardMap.h"

#include <wx/intl.h>

#include "app/config/PidSelection.h"
#include "ui/dashboards/DashBoard.h"
#include "ui/dashboards/ParameterLookups.h"
#include "ui/dashboards/TextAreaPainter.h"

namespace {

// The parameter's id and its PID's name; "(none)" for both without an id.
void Describe(const DashboardParameter& parameter, const PidSelection* selection, wxString& id, wxString& name) {
  if (parameter.uniqueId.empty()) {
    id = name = _("(none)");
    return;
  }
  id = wxString::FromUTF8(parameter.uniqueId);
  PidInfoRecord record;
  name = selection && selection->FindPidInfo(parameter.uniqueId.c_str(), record) ? wxString::FromUTF8(record.name)
                                                                                  : wxString();
}

}  // namespace

DashboardMap::DashboardMap() {
  SetKind(kDashboardMap);
  ResetCells();
}

DashboardMap::DashboardMap(wxWindow* parent) : m_parent(parent) {
  SetKind(kDashboardMap);
  if (parent) m_window = new DashMapWindow(*this, parent);
  ResetCells();
}

DashboardMap::DashboardMap(const DashboardMap& other) : DashboardItem(other), m_info(other.m_info) { ResetCells(); }

DashboardMap& DashboardMap::operator=(const DashboardMap& other) {
  if (this == &other) return *this;
  DashboardItem::operator=(other);
  m_info = other.m_info;
  ResetCells();
  return *this;
}

DashboardMap::~DashboardMap() {
  // A box that replaces its item takes the old item's window away too.
  if (m_window) m_window->Destroy();
}

void DashboardMap::ResetCells() {
  m_cells.Reset(m_info);
  const auto* dashboard = m_parent ? dynamic_cast<const DashBoard*>(m_parent->GetParent()) : nullptr;
  if (dashboard && dashboard->IsStandalone()) m_cells.FillPreviewPattern(m_info);
  if (m_window) m_window->Rebuild();
}

wxPoint DashboardMap::GetCellIndex() const {
  const ParameterSource source = GetParameterSource();
  return wxPoint(MapAxisIndex(m_info.columns, GetParameterValue(m_info.columnParameter, source)),
                 MapAxisIndex(m_info.rows, GetParameterValue(m_info.rowParameter, source)));
}

size_t DashboardMap::CellAt(int row, int column) const {
  return size_t(column) + size_t(row) * size_t(UsedMapCount(m_info.columns.count));
}

wxString DashboardMap::GetCellText(int row, int column) const {
  return wxString::FromUTF8(m_cells.GetText(m_info, CellAt(row, column)));
}

wxColour DashboardMap::GetCellColour(int row, int column) const {
  return ToWxColour(m_cells.GetColour(m_info, CellAt(row, column)));
}

wxSize DashboardMap::GetBestSize() const {
  return wxSize((UsedMapCount(m_info.columns.count) + 1) * UsedMapCellSize(m_info.columns.size) + 1,
                (UsedMapCount(m_info.rows.count) + 1) * UsedMapCellSize(m_info.rows.size) + 1);
}

wxSize DashboardMap::GetFittingSize() const { return m_window ? m_window->GetFittingSize() : wxSize(-1, -1); }

void DashboardMap::SetArea(const wxRect& area) {
  DashboardItem::SetArea(area);
  m_info.area.x = area.x;
  m_info.area.y = area.y;
  if (m_info.area.width == area.width && m_info.area.height == area.height) return;
  m_info.area.width = area.width;
  m_info.area.height = area.height;
  SetStaticPartDirty(true);
  if (m_window) m_window->SetSize(area, wxSIZE_AUTO);
}

wxString DashboardMap::GetDescription() const {
  const PidSelection* selection = GetParameterSource().selection;
  wxString ids[3], names[3];
  Describe(m_info.cellParameter, selection, ids[0], names[0]);
  Describe(m_info.columnParameter, selection, ids[1], names[1]);
  Describe(m_info.rowParameter, selection, ids[2], names[2]);
  const wxString times = _(" x ");
  return ids[0] + times + ids[1] + times + ids[2] + _(" [") + names[0] + times + names[1] + times + names[2] +
         _("]");
}

wxArrayString DashboardMap::GetParameterIds() const {
  wxArrayString ids;
  for (const DashboardParameter* parameter : {&m_info.columnParameter, &m_info.rowParameter, &m_info.cellParameter})
    ids.Add(wxString::FromUTF8(parameter->uniqueId));
  return ids;
}

void DashboardMap::UpdateValues() {
  const wxPoint cell = GetCellIndex();
  if (cell.x < 0 || cell.y < 0) return;
  m_cells.Add(CellAt(cell.y, cell.x), GetParameterValue(m_info.cellParameter, GetParameterSource()));
  if (m_window) m_window->UpdateCell(cell.y, cell.x);
}

void DashboardMap::DrawStatic(wxDC& dc) {
  dc.SetBrush(wxBrush(ToWxColour(m_info.backgroundColour)));
  dc.SetPen(*wxTRANSPARENT_PEN);
  const wxRect& area = GetArea();
  dc.DrawRectangle(area.x, area.y, area.width, area.height);
}

void DashboardMap::DrawDynamic(wxDC& dc) {
  if (!m_window) return;
  // The window stays where it is on screen; a page gets its picture.
  if (IsPrinting())
    m_window->DrawSnapshot(dc, GetArea(), ToWxColour(m_info.emptyCellColour));
  else
    m_window->KeepOn(GetAreaAboveNote());
}

void DashboardMap::ReadXml(YXmlNode element) {
  ReadMapInfo(element, m_info);
  ResetCells();
}

void DashboardMap::WriteXml(YXmlNode element) const { WriteMapInfo(element, m_info); }
