/*
 * Keeps a table's settings and, when built with a parent, the grid window that shows them. New
 * settings reach the grid through a rebuild, new log values through UpdateValues, and a new
 * position through DrawDynamic. Items without a window run the same code, so each use of the
 * window tests for it first. The window is held by a weak reference, which becomes null when
 * something else, such as its parent, destroys it.
 */
#include "ui/dashboards/DashboardTable.h"

#include <wx/intl.h>

#include "app/config/PidSelection.h"

DashboardTable::DashboardTable() { SetKind(kDashboardTable); }

DashboardTable::DashboardTable(wxWindow* parent) {
  SetKind(kDashboardTable);
  if (parent) m_window = new DashTableWindow(*this, parent);
  RebuildWindow();
}

// The window reference is left null in the copy, so two items never destroy the same window.
DashboardTable::DashboardTable(const DashboardTable& other) : DashboardItem(other), m_info(other.m_info) {}

DashboardTable& DashboardTable::operator=(const DashboardTable& other) {
  if (this == &other) return *this;
  DashboardItem::operator=(other);
  m_info = other.m_info;
  // Comes after both the base part and the table settings are taken over, so that the grid is
  // built from the new state.
  RebuildWindow();
  return *this;
}

DashboardTable::~DashboardTable() {
  // A box that replaces its item takes the old item's window away too.
  if (m_window) m_window->Destroy();
}

void DashboardTable::RebuildWindow() {
  if (m_window) m_window->Rebuild();
}

// Half the window's present width, and one label height for each row and for the header, plus one
// pixel: 5 rows at a label height of 20 give 6 * 20 + 1 = 121. Without a window both sides are -1.
wxSize DashboardTable::GetBestSize() const {
  if (!m_window) return wxSize(-1, -1);
  const wxGrid& grid = *m_window->GetGrid();
  return wxSize(m_window->GetSize().x / 2, (grid.GetNumberRows() + 1) * grid.GetColLabelSize() + 1);
}

wxSize DashboardTable::GetFittingSize() const { return m_window ? m_window->GetFittingSize() : wxSize(-1, -1); }

void DashboardTable::SetArea(const wxRect& area) {
  DashboardItem::SetArea(area);
  // The position is stored even when the size is unchanged, because the return below skips
  // everything else.
  m_info.area.x = area.x;
  m_info.area.y = area.y;
  if (m_info.area.width == area.width && m_info.area.height == area.height) return;
  m_info.area.width = area.width;
  m_info.area.height = area.height;
  SetStaticPartDirty(true);
  // Every paint passes the area: only a new size reaches the window here,
  // and a move the next drawing.
  if (!m_window) return;
  // The size is set before the rebuild, since the percent column widths follow it.
  m_window->SetSize(area, wxSIZE_AUTO);
  m_window->Rebuild();
}

wxString DashboardTable::GetDescription() const {
  const PidSelection* selection = GetParameterSource().selection;
  wxString description;
  for (const DashboardParameter& parameter : m_info.parameters) {
    if (!description.empty()) description += ", ";
    description += wxString::FromUTF8(parameter.uniqueId);
    PidInfoRecord record;
    // The name is added only when there is a selection and it knows the id; otherwise the id
    // stands alone.
    if (selection && selection->FindPidInfo(parameter.uniqueId.c_str(), record))
      description += wxString::Format(" [%s]", wxString::FromUTF8(record.name));
  }
  return description.empty() ? _("(none)") : description;
}

wxArrayString DashboardTable::GetParameterIds() const {
  wxArrayString ids;
  for (const DashboardParameter& parameter : m_info.parameters) ids.Add(wxString::FromUTF8(parameter.uniqueId));
  return ids;
}

void DashboardTable::UpdateValues() {
  if (m_window) m_window->UpdateValues();
}

void DashboardTable::DrawDynamic(wxDC& dc) {
  if (!m_window) return;
  // A printed page gets a picture in the page's area, and the return keeps the live window from
  // being moved there.
  if (IsPrinting()) {
    m_window->DrawSnapshot(dc, GetArea(), m_window->GetGrid()->GetDefaultCellBackgroundColour());
    return;
  }
  // Carries out the move that SetArea leaves to drawing; the grid is rebuilt only when KeepOn
  // returns true.
  if (m_window->KeepOn(GetAreaAboveNote())) m_window->Rebuild();
}

void DashboardTable::ReadXml(YXmlNode element) {
  ReadTableInfo(element, m_info);
  // The grid would otherwise go on showing the settings held before the read.
  RebuildWindow();
}

void DashboardTable::WriteXml(YXmlNode element) const { WriteTableInfo(element, m_info); }
