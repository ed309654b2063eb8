#pragma once
// The designer's object tree window: the edited dashboard as a tree, the
// root at the top and every object's children below it in drawing order.
// The selected item is the designer's selection: the canvas highlights it
// and the property frame shows its rows.
#include <wx/treectrl.h>

#include "ui/designer/DesignerToolFrames.h"

class KelvoObject;

class DashObjectView : public DesignerToolFrame {
 public:
  enum : int { kTreeId = 10001 };

  // Sets nothing up; for the class factory.
  DashObjectView() = default;
  DashObjectView(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
                 long style);

  wxTreeCtrl* GetTreeCtrl() const { return m_tree; }
  // Rebuilds every item from the canvas's dashboard and selects the root.
  void RebuildTree();
  // The object of the selected item; null when none is selected.
  KelvoObject* GetSelectedObject() const;
  // The item that shows the object; invalid when none does.
  wxTreeItemId FindItem(const KelvoObject* object) const;
  // Runs after every selection change, and for the canvas after it changed
  // the selected object: the canvas follows the selection.
  void OnSelectionChanged();

 private:
  void AppendChildren(const wxTreeItemId& item, KelvoObject* object);
  void OnTreeSelectionChanged(wxTreeEvent& event);

  wxTreeCtrl* m_tree = nullptr;

  wxDECLARE_DYNAMIC_CLASS(DashObjectView);
};
