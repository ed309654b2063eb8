#include "ui/designer/DashObjectProperties.h"

#include <wx/sizer.h>
#include <wx/utils.h>

#include "ui/designer/DashEditFrame.h"
#include "ui/designer/DashObjectView.h"
#include "ui/designer/KelvoSheetGrid.h"
#include "vector-dashboard/KelvoObject.h"

wxIMPLEMENT_CLASS(DashObjectProperties, wxFrame);

DashObjectProperties::DashObjectProperties(wxWindow* parent, wxWindowID id, const wxString& title,
                                           const wxPoint& position, const wxSize& size, long style)
    : DesignerToolFrame(parent, id, title, position, size, style) {
  SetName("frame");
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);
  m_grid = new wxPropertyGrid(this, kGridId, wxDefaultPosition, wxSize(200, 250),
                              wxSUNKEN_BORDER | wxTAB_TRAVERSAL | wxPG_TOOLTIPS);
  sizer->Add(m_grid, 1, wxEXPAND, 5);
  CentreOnParent(wxBOTH);
  Bind(wxEVT_PG_CHANGED, &DashObjectProperties::OnPropertyChanged, this, kGridId);
  m_grid->Bind(wxEVT_SIZE, &DashObjectProperties::OnGridSize, this);
}

void DashObjectProperties::OnGridSize(wxSizeEvent& event) {
  event.Skip();
  // The grid moves its column in proportion to each resize; a window that
  // the toolkit first shows a few pixels wide would leave the names cut.
  // The column widens to the names again, and never narrows.
  CallAfter([this] {
    const int before = m_grid->GetSplitterPosition();
    m_grid->SetSplitterLeft(true);
    if (m_grid->GetSplitterPosition() < before) m_grid->SetSplitterPosition(before);
    m_grid->Refresh();
  });
}

void DashObjectProperties::ShowObject(const KelvoObject* object) {
  if (!object) return;
  m_grid->Clear();
  m_sheet.Clear();
  object->FillPropertyGrid(m_sheet);
  KelvoFillGrid(*m_grid, m_sheet);
  m_grid->SetPropertyAttribute(m_grid->GetRoot(), wxPG_BOOL_USE_CHECKBOX, true, wxPG_RECURSE);
  // The names in full, however narrow the window was when they came.
  m_grid->SetSplitterLeft(true);
  RefreshToolTip();
  m_grid->Refresh();
}

void DashObjectProperties::RefreshToolTip() {
  // The grid sets its tip only when the pointer moves to another cell: a
  // value changed under a resting pointer would keep the old text. The tip
  // shows a value the column cuts short, as the grid's own does. A grid not
  // on screen has no pointer over it (nor a place to find one).
  if (!m_grid->IsShownOnScreen()) {
    m_grid->UnsetToolTip();
    return;
  }
  const wxPropertyGridHitTestResult hit = m_grid->HitTest(m_grid->ScreenToClient(wxGetMousePosition()));
  wxPGProperty* property = hit.GetProperty();
  wxString tip;
  if (property && !property->IsCategory() && hit.GetColumn() == 1) {
    tip = property->GetDisplayedString();
    if (m_grid->GetTextExtent(tip).x <= m_grid->GetClientSize().x - m_grid->GetSplitterPosition()) tip.clear();
  }
  if (tip.empty())
    m_grid->UnsetToolTip();
  else
    m_grid->SetToolTip(tip);
}

void DashObjectProperties::OnPropertyChanged(wxPropertyGridEvent&) {
  auto* frame = dynamic_cast<DashEditFrame*>(GetParent());
  DashObjectView* tree = frame ? frame->GetObjectView() : nullptr;
  KelvoObject* object = tree ? tree->GetSelectedObject() : nullptr;
  if (!object) return;
  KelvoReadGrid(*m_grid, m_sheet);
  object->ApplyPropertyGrid(m_sheet);
  object->SetDirty(true);
  // A description or another shown value may have changed the labels.
  tree->RefreshLabels();
  frame->SetModified(true);
  frame->RefreshCanvas();
  RefreshToolTip();
}
