#include "ui/designer/DashObjectView.h"

#include <wx/sizer.h>

#include "ui/designer/DashEditFrame.h"
#include "ui/designer/DashObjectProperties.h"
#include "ui/designer/KelvoboardView.h"
#include "vector-dashboard/Kelvoboard.h"

wxIMPLEMENT_DYNAMIC_CLASS(DashObjectView, wxFrame);

namespace {

// Points at the object an item shows; the dashboard owns the object.
class DashObjectTreeItemData : public wxTreeItemData {
 public:
  explicit DashObjectTreeItemData(KelvoObject* object) : m_object(object) {}
  KelvoObject* GetObject() const { return m_object; }

 private:
  KelvoObject* m_object;
};

KelvoObject* ObjectOf(const wxTreeCtrl& tree, const wxTreeItemId& item) {
  if (!item.IsOk()) return nullptr;
  auto* data = static_cast<DashObjectTreeItemData*>(tree.GetItemData(item));
  return data ? data->GetObject() : nullptr;
}

}  // namespace

DashObjectView::DashObjectView(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                               const wxSize& size, long style)
    : DesignerToolFrame(parent, id, title, position, size, style) {
  SetName("frame");
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);
  m_tree = new wxTreeCtrl(this, kTreeId, wxDefaultPosition, wxSize(200, 250), wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT,
                          wxDefaultValidator, "treeCtrl");
  sizer->Add(m_tree, 1, wxEXPAND | wxALL, 5);
  sizer->Fit(this);
  SetMinSize(GetSize());
  Centre();
  m_tree->Bind(wxEVT_TREE_SEL_CHANGED, &DashObjectView::OnTreeSelectionChanged, this);
  RebuildTree();
}

void DashObjectView::RebuildTree() {
  auto* frame = dynamic_cast<DashEditFrame*>(GetParent());
  m_tree->DeleteAllItems();
  if (!frame || !frame->GetDashboard()) return;
  Kelvoboard* dashboard = frame->GetDashboard();
  const wxTreeItemId root =
      m_tree->AddRoot(wxString::FromUTF8(dashboard->GetTypeName().c_str()), -1, -1,
                      new DashObjectTreeItemData(dashboard));
  AppendChildren(root, dashboard);
  m_tree->Expand(root);
  // The new root is selected already, so selecting it sends no event.
  m_tree->SelectItem(root);
  OnSelectionChanged();
}

void DashObjectView::AppendChildren(const wxTreeItemId& item, KelvoObject* object) {
  for (uint32_t i = 0; i < object->GetChildCount(); ++i) {
    KelvoObject* child = object->GetChildAt(i);
    const wxTreeItemId childItem = m_tree->AppendItem(item, wxString::FromUTF8(child->GetTypeName().c_str()), -1, -1,
                                                      new DashObjectTreeItemData(child));
    AppendChildren(childItem, child);
  }
}

KelvoObject* DashObjectView::GetSelectedObject() const {
  return m_tree ? ObjectOf(*m_tree, m_tree->GetSelection()) : nullptr;
}

wxTreeItemId DashObjectView::FindItem(const KelvoObject* object) const {
  std::vector<wxTreeItemId> pending;
  if (m_tree->GetRootItem().IsOk()) pending.push_back(m_tree->GetRootItem());
  while (!pending.empty()) {
    const wxTreeItemId item = pending.back();
    pending.pop_back();
    if (ObjectOf(*m_tree, item) == object) return item;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_tree->GetFirstChild(item, cookie); child.IsOk();
         child = m_tree->GetNextChild(item, cookie))
      pending.push_back(child);
  }
  return wxTreeItemId();
}

void DashObjectView::OnSelectionChanged() {
  auto* frame = dynamic_cast<DashEditFrame*>(GetParent());
  if (frame && frame->GetPropertyFrame()) frame->GetPropertyFrame()->ShowObject(GetSelectedObject());
  if (frame && frame->GetCanvas()) frame->GetCanvas()->UpdateSelection();
}

void DashObjectView::OnTreeSelectionChanged(wxTreeEvent&) { OnSelectionChanged(); }
