#include "ui/dashboards/DashboardBox.h"

#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <cstring>

#include "app/logging/LogFileDocument.h"
#include "app/toolwindows/DialogRunners.h"
#include "app/toolwindows/ShellContext.h"
#include "ui/dashboards/DashBoard.h"
#include "ui/dashboards/DashboardGraph.h"
#include "ui/dashboards/ParameterLookups.h"

wxIMPLEMENT_ABSTRACT_CLASS(DashboardBox, Box);

bool DashboardBox::ShownValue::operator==(const ShownValue& other) const {
  return text == other.text && std::memcmp(numbers, other.numbers, sizeof numbers) == 0;
}

// The texts and numbers an item shows of each of its parameters.
std::vector<DashboardBox::ShownValue> DashboardBox::ShownValues(const DashboardItem& item) {
  std::vector<ShownValue> shown;
  const ParameterSource source = item.GetParameterSource();
  for (const wxString& id : item.GetParameterIds()) {
    DashboardParameter parameter;
    parameter.uniqueId = id.utf8_string();
    shown.push_back({GetParameterValueText(parameter, source),
                     {GetParameterMinimum(parameter, source), GetParameterMaximum(parameter, source),
                      GetParameterAverage(parameter, source)}});
  }
  // A graph shows a window of frames around the current one: it moves with
  // every new or chosen frame, even when the values stay the same.
  if (item.GetKind() == kDashboardGraph && source.log)
    shown.push_back({wxString(), {double(source.log->GetCurrentFrame()), double(source.log->GetFrameCount()), 0.0}});
  return shown;
}

DashboardBox::DashboardBox(int32_t kind, DashBoard* parent, wxWindowID id, const wxPoint& position,
                           const wxSize& size, long style, const wxString& name)
    : m_shell(parent->GetShell()) {
  Create(parent, id, position, size, style, name);
  CreateItem(kind);
}

void DashboardBox::CreateItem(int32_t kind) {
  // A box always has an item: the dashboard makes boxes of the four kinds
  // only, and every box operation reaches the item.
  // The box's own item is the one with a window (maps and tables).
  m_item = CreateDashboardItem(kind, this);
  if (!m_item) m_item = CreateDashboardItem(kDashboardGauge, this);
  FollowItem();
}

void DashboardBox::FollowItem() {
  m_item->SetParameterShell(m_shell);
  // A table or a map shows itself in windows of the box's own.
  for (wxWindow* child : GetChildren()) TakeRightClicksOf(*child);
}

void DashboardBox::TakeLayoutEntry(DashboardLayoutEntry entry) {
  // The entry's item was read without a window; the box's has one.
  std::unique_ptr<DashboardItem> item = CreateDashboardItem(entry.item->GetKind(), this);
  if (item && CopyDashboardItem(*item, *entry.item))
    m_item = std::move(item);
  else
    m_item = std::move(entry.item);
  FollowItem();
  SetPercentRect(entry.rect);
  const wxRect rect = PercentToRect(entry.rect);
  SetRect(rect.x, rect.y, rect.width, rect.height, false, false);
}

bool DashboardBox::ReadXml(YXmlNode element) {
  std::optional<DashboardLayoutEntry> entry = ReadLayoutEntry(element);
  if (!entry) return false;
  TakeLayoutEntry(std::move(*entry));
  return true;
}

void DashboardBox::WriteXml(YXmlNode parent) const { WriteLayoutEntry(parent, GetPercentRect(), *m_item); }

void DashboardBox::SetItem(const DashboardItem& item) {
  if (!CopyDashboardItem(*m_item, item)) return;
  FollowItem();
  // The copy brings the source's static layer and its flag; the box draws
  // the new settings' layer afresh.
  m_item->SetStaticPartDirty(true);
  RefreshContent(true);
}

void DashboardBox::ResetItemValues() {
  m_item->ResetValues();
  m_shownValues.clear();
  m_valuesChanged = true;
}

void DashboardBox::UpdateItemValues() {
  m_item->UpdateValues();
  std::vector<ShownValue> shown = ShownValues(*m_item);
  m_valuesChanged = shown != m_shownValues;
  m_shownValues = std::move(shown);
}

void DashboardBox::SetItemStaticPartDirty(bool dirty) { m_item->SetStaticPartDirty(dirty); }

void DashboardBox::Remove() {
  if (wxMessageBox(_("Are you sure you want to remove this dashboard item?"), _("Confirm"),
                   wxYES_NO | wxICON_WARNING | wxCENTRE, this) != wxYES)
    return;
  if (DashBoard* dashboard = GetDashboard()) dashboard->NotifyModified();
  Box::Remove();
}

void DashboardBox::ShowSettings() {
  const DashboardKindRow* row = FindDashboardKind(m_item->GetKind());
  if (!row) return;
  DialogRequest request(row->dialog);
  request.parent = this;
  request.id = row->dialogId;
  request.title = wxGetTranslation(row->dialogTitle);
  request.size = row->dialogSize;
  request.style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER | wxCLIP_CHILDREN;
  request.subject = this;
  RunDialog(m_shell, request);
}

void DashboardBox::TakeSettings(std::unique_ptr<DashboardItem> edited) {
  edited->SetKind(m_item->GetKind());
  edited->SetReserved(m_item->GetReserved());
  edited->SetArea(m_item->GetArea());
  edited->SetStaticPartDirty(true);
  CopyDashboardItem(*m_item, *edited);
  FollowItem();
  if (DashBoard* dashboard = GetDashboard()) dashboard->NotifyModified();
  RefreshContent(true);
}

void DashboardBox::DrawContent(wxDC& dc, int x, int y, int width, int height, bool printing,
                               bool transparentBackground, bool blackText) {
  // A printed picture is drawn at its own place and size, and the item goes
  // back to its box afterwards, so that printing leaves the screen as it
  // was (the grid window of a table or map never leaves it).
  const wxRect shown = m_item->GetArea();
  const wxRect area(x, y, width, height);
  if (printing)
    m_item->SetPrintArea(area);
  else
    m_item->SetArea(area);
  m_item->Draw(dc, printing, transparentBackground, blackText);
  if (printing && !shown.IsEmpty()) m_item->SetArea(shown);
}

wxString DashboardBox::GetDescription() const { return m_item->GetDescription(); }

wxString DashboardBox::GetTypeName() const {
  const DashboardKindRow* row = FindDashboardKind(m_item->GetKind());
  return row ? wxGetTranslation(row->typeName) : Box::GetTypeName();
}

bool DashboardBox::CanZoom() const {
  const DashBoard* dashboard = GetDashboard();
  return m_item->GetKind() == kDashboardGraph && dashboard && !dashboard->IsStandalone();
}

void DashboardBox::ZoomIn() {
  if (auto* graph = dynamic_cast<DashboardGraph*>(m_item.get())) {
    graph->ZoomIn();
    Refresh();
  }
}

void DashboardBox::ZoomOut() {
  if (auto* graph = dynamic_cast<DashboardGraph*>(m_item.get())) {
    graph->ZoomOut();
    Refresh();
  }
}

wxSize DashboardBox::GetBestItemSize() const { return m_item->GetBestSize(); }

DashBoard* DashboardBox::GetDashboard() const { return dynamic_cast<DashBoard*>(GetParent()); }
