#pragma once
// The designer's object tree window: the edited dashboard as a tree, the
// root at the top and every object's children below it in drawing order.
// The selected item is the designer's selection: the canvas highlights it
// and the property frame shows its rows. A right click opens the menu that
// adds, moves, copies, cuts, pastes, deletes and normalizes objects; the
// window keeps the designer's clipboard of one object. What the commands
// offer and where they put things is decided in ObjectTreeRules.
#include <wx/treectrl.h>

#include <memory>

#include "ui/designer/DesignerToolFrame.h"

class KelvoObject;
class wxMenu;

class DashObjectView : public DesignerToolFrame {
 public:
  enum : int { kTreeId = 10001 };

  // Sets nothing up; for the class factory.
  DashObjectView();
  DashObjectView(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
                 long style);
  ~DashObjectView() override;

  wxTreeCtrl* GetTreeCtrl() const { return m_tree; }
  // Rebuilds every item from the canvas's dashboard and selects the root.
  void RebuildTree();
  // Rewrites the labels and colours of the item and everything below it
  // (the root's colour stays), then the canvas recomputes its selection.
  void RefreshLabels(const wxTreeItemId& item = wxTreeItemId());
  // The object of the selected item; null when none is selected.
  KelvoObject* GetSelectedObject() const;
  // The item that shows the object; invalid when none does.
  wxTreeItemId FindItem(const KelvoObject* object) const;
  // Runs after every selection change, and for the canvas after it changed
  // the selected object: everything that shows the selection follows it.
  void OnSelectionChanged();
  // The designer frame is marked modified and its canvas repainted.
  void MarkModified();

  // The context menu for the selected item, enabled for it and the
  // clipboard; null when no item is selected.
  std::unique_ptr<wxMenu> BuildContextMenu() const;
  // Runs a context menu command for the selected item; a command that is
  // not enabled for it does nothing.
  void RunCommand(int id);
  // The copied or cut object; null when the clipboard is empty.
  const KelvoObject* GetClipboard() const { return m_clipboard.get(); }

 private:
  void AppendChildren(const wxTreeItemId& item, KelvoObject* object);
  // Appends the object as the last child of the item's object, with items
  // for it and its subtree; the new item is shown and selected.
  wxTreeItemId AddObject(const wxTreeItemId& parent, std::unique_ptr<KelvoObject> object);
  void AddObjectCommand(int id);
  void MoveSelected(bool up);
  // False, the clipboard unchanged, when the object cannot be copied.
  bool CopySelected();
  // Cut and Delete: the object leaves its parent and is freed.
  void RemoveSelected();
  void PasteClipboard(int id);
  void NormalizeSelected();
  // Shows the new item of an object that just changed place, then the
  // common end of every editing command.
  void ShowChangedItem(const wxTreeItemId& item, KelvoObject* object);
  void ApplyLabelRule(const wxTreeItemId& item);

  void OnTreeSelectionChanged(wxTreeEvent& event);
  void OnTreeItemRightClick(wxTreeEvent& event);
  void OnMenuCommand(wxCommandEvent& event);

  wxTreeCtrl* m_tree = nullptr;
  std::unique_ptr<KelvoObject> m_clipboard;

  wxDECLARE_DYNAMIC_CLASS(DashObjectView);
};
