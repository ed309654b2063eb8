/*
 * Keeps the tree items in step with the dashboard's linked objects. An item holds a bare pointer
 * to its object, and the editing commands change the object links before they add, delete or
 * replace items. A menu choice passes through RunCommand, which tests it against the selection and
 * the clipboard before one of the command methods does the work. New items start with plain type
 * names, so an edit that adds items ends with RefreshLabels and MarkModified. Selection changes
 * run through OnSelectionChanged, which fills the property grid and then updates the canvas; both
 * are reached through the parent DashEditFrame.
 */
#include "ui/designer/DashObjectView.h"

#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include "ui/designer/DashEditFrame.h"
#include "ui/designer/DashObjectProperties.h"
#include "ui/designer/KelvoboardView.h"
#include "ui/designer/ObjectTreeRules.h"
#include "vector-dashboard/KelvoContainer.h"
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

// Null for an invalid item, such as the selection of an empty tree or the parent of the root. The
// static_cast holds because every item here is created with a DashObjectTreeItemData; an item
// added with other data would break it.
KelvoObject* ObjectOf(const wxTreeCtrl& tree, const wxTreeItemId& item) {
  if (!item.IsOk()) return nullptr;
  auto* data = static_cast<DashObjectTreeItemData*>(tree.GetItemData(item));
  return data ? data->GetObject() : nullptr;
}

// The text an item is created with, until ApplyLabelRule writes the real label.
wxString TypeNameOf(const KelvoObject& object) { return wxString::FromUTF8(object.GetTypeName().c_str()); }

// An empty text skips the lookup, because a gettext catalogue keeps its header under the empty
// message.
wxString Translated(const char* text) { return *text ? wxGetTranslation(text) : wxString(); }

// Appends the table's entry to the menu, enabled as the rules say.
void AppendEntry(wxMenu& menu, int id, const KelvoObject& selected, const KelvoObject* clipboard,
                 wxMenu* subMenu = nullptr) {
  if (id == kTreeSeparator) {
    menu.AppendSeparator();
    return;
  }
  // The id has to be one that the rules' table knows, as the entry is read without a test.
  const ObjectTreeMenuEntry* entry = FindObjectTreeMenuEntry(id);
  if (subMenu)
    menu.Append(id, wxGetTranslation(entry->label), subMenu, Translated(entry->help));
  else
    menu.Append(id, wxGetTranslation(entry->label), Translated(entry->help));
  // Enable finds the item by its id, so it has to follow the Append.
  menu.Enable(id, IsObjectTreeCommandEnabled(id, selected, clipboard));
}

}  // namespace

DashObjectView::DashObjectView() = default;

DashObjectView::DashObjectView(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                               const wxSize& size, long style)
    : DesignerToolFrame(parent, id, title, position, size, style) {
  SetName("frame");
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);
  m_tree = new wxTreeCtrl(this, kTreeId, wxDefaultPosition, wxSize(200, 250), wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT,
                          wxDefaultValidator, "treeCtrl");
  sizer->Add(m_tree, 1, wxEXPAND | wxALL, 5);
  // Fit sets the window to the sizer's minimum and would undo a width set earlier, so the widening
  // for the title follows it, and the centring waits for the final size.
  sizer->Fit(this);
  WidenForTitle();
  Centre();
  m_tree->Bind(wxEVT_TREE_SEL_CHANGED, &DashObjectView::OnTreeSelectionChanged, this);
  m_tree->Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, &DashObjectView::OnTreeItemRightClick, this);
  // One handler takes the whole id range; a new command needs an id between these two or its menu
  // entry does nothing.
  Bind(wxEVT_MENU, &DashObjectView::OnMenuCommand, this, kTreeAddObject, kTreeAddStateItem);
  RebuildTree();
  // RebuildTree leaves the bare type names on the items, so the labels and colours have to be
  // applied after it.
  RefreshLabels();
}

DashObjectView::~DashObjectView() = default;

void DashObjectView::RebuildTree() {
  auto* frame = dynamic_cast<DashEditFrame*>(GetParent());
  // Cleared before the test below, so that without a dashboard the tree ends up empty. This frees
  // the items and their data, not the objects they point at.
  m_tree->DeleteAllItems();
  if (!frame || !frame->GetDashboard()) return;
  Kelvoboard* dashboard = frame->GetDashboard();
  const wxTreeItemId root = m_tree->AddRoot(TypeNameOf(*dashboard), -1, -1, new DashObjectTreeItemData(dashboard));
  AppendChildren(root, dashboard);
  m_tree->Expand(root);
  // The new root is selected already, so selecting it sends no event.
  m_tree->SelectItem(root);
  OnSelectionChanged();
}

// Walks the siblings in order and goes down into each before the next: children A (with its child
// A1) and B are added as A, A1, B. The item must have no children yet, since nothing here looks
// for existing ones and they would show twice.
void DashObjectView::AppendChildren(const wxTreeItemId& item, KelvoObject* object) {
  for (KelvoObject* child = object->GetFirstChild(); child; child = child->GetNextSibling()) {
    const wxTreeItemId childItem =
        m_tree->AppendItem(item, TypeNameOf(*child), -1, -1, new DashObjectTreeItemData(child));
    AppendChildren(childItem, child);
  }
}

void DashObjectView::RefreshLabels(const wxTreeItemId& item) {
  // The default argument is an invalid item and stands for the root; in an empty tree that is
  // invalid too, and only the canvas is updated.
  const wxTreeItemId from = item.IsOk() ? item : m_tree->GetRootItem();
  if (from.IsOk()) ApplyLabelRule(from);
  auto* frame = dynamic_cast<DashEditFrame*>(GetParent());
  if (frame && frame->GetCanvas()) frame->GetCanvas()->UpdateSelection();
}

void DashObjectView::ApplyLabelRule(const wxTreeItemId& item) {
  if (const KelvoObject* object = ObjectOf(*m_tree, item)) {
    m_tree->SetItemText(item, wxString::FromUTF8(ObjectTreeLabel(*object)));
    if (item != m_tree->GetRootItem()) {
      const ObjectTreeColour colour = ObjectTreeColourOf(*object);
      const ObjectTreeRgb rgb = ObjectTreeColourRgb(colour);
      // A plain item is given a colour as well, or it would keep the one from an earlier state.
      // The root is not recoloured here, so it supplies the normal text colour.
      m_tree->SetItemTextColour(item, colour == ObjectTreeColour::Plain
                                          ? m_tree->GetItemTextColour(m_tree->GetRootItem())
                                          : wxColour(rgb.red, rgb.green, rgb.blue));
    }
  }
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = m_tree->GetFirstChild(item, cookie); child.IsOk();
       child = m_tree->GetNextChild(item, cookie))
    ApplyLabelRule(child);
}

KelvoObject* DashObjectView::GetSelectedObject() const {
  // The tree is null in a window made by the default constructor.
  return m_tree ? ObjectOf(*m_tree, m_tree->GetSelection()) : nullptr;
}

// Searches the whole tree with its own stack instead of recursion. Children come off the stack
// last first, which does not matter as an object has one item.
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
  // The property frame's grid is filled for the selection here, before the
  // canvas follows it.
  auto* frame = dynamic_cast<DashEditFrame*>(GetParent());
  // With nothing selected this passes null, and the grid keeps the rows it has.
  if (frame && frame->GetPropertyFrame()) frame->GetPropertyFrame()->ShowObject(GetSelectedObject());
  if (frame && frame->GetCanvas()) frame->GetCanvas()->UpdateSelection();
}

void DashObjectView::MarkModified() {
  auto* frame = dynamic_cast<DashEditFrame*>(GetParent());
  if (!frame) return;
  frame->SetModified(true);
  frame->RefreshCanvas();
}

std::unique_ptr<wxMenu> DashObjectView::BuildContextMenu() const {
  const KelvoObject* selected = GetSelectedObject();
  if (!selected) return nullptr;
  const KelvoObject* clipboard = m_clipboard.get();
  auto menu = std::make_unique<wxMenu>();
  for (const ObjectTreeMenuEntry& entry : ObjectTreeContextMenu()) {
    if (entry.id != kTreeAddObject) {
      AppendEntry(*menu, entry.id, *selected, clipboard);
      continue;
    }
    // The kinds offered depend on the type of the selected object. The submenu belongs to the menu
    // once it is appended, so it is not freed here.
    auto* kinds = new wxMenu;
    for (int id : AddObjectEntries(selected->GetTypeCode())) AppendEntry(*kinds, id, *selected, clipboard);
    AppendEntry(*menu, entry.id, *selected, clipboard, kinds);
  }
  return menu;
}

void DashObjectView::RunCommand(int id) {
  const KelvoObject* selected = GetSelectedObject();
  // Tested again here, so that a call that does not come from the menu obeys the same rules.
  if (!selected || !IsObjectTreeCommandEnabled(id, *selected, m_clipboard.get())) return;
  switch (id) {
    case kTreeNormalizeChildren:
      NormalizeSelected();
      break;
    case kTreeMoveUp:
    case kTreeMoveDown:
      MoveSelected(id == kTreeMoveUp);
      break;
    case kTreeCopy:
      CopySelected();
      break;
    case kTreeCut:
      // An object that cannot be copied stays where it is.
      if (CopySelected()) RemoveSelected();
      break;
    case kTreePasteBefore:
    case kTreePasteAfter:
    case kTreePasteAsChild:
      PasteClipboard(id);
      break;
    case kTreeDelete:
      if (wxMessageBox(_("You are about to delete the selected dashboard object, and all of it's children.\n\n"
                         "Do you want to continue?"),
                       _("Confirm"), wxYES_NO | wxICON_EXCLAMATION, nullptr) == wxYES)
        RemoveSelected();
      break;
    default:
      // Any id without a case above is taken as a kind of object to add.
      AddObjectCommand(id);
  }
}

wxTreeItemId DashObjectView::AddObject(const wxTreeItemId& parent, std::unique_ptr<KelvoObject> object) {
  KelvoObject* parentObject = ObjectOf(*m_tree, parent);
  // The parent takes a bare pointer. If it refuses the child, the unique_ptr still owns the object
  // and frees it; ownership is released only after AddChild has succeeded.
  if (!parentObject || !object || !parentObject->AddChild(object.get())) return wxTreeItemId();
  KelvoObject* added = object.release();
  const wxTreeItemId item = m_tree->AppendItem(parent, TypeNameOf(*added), -1, -1, new DashObjectTreeItemData(added));
  AppendChildren(item, added);
  m_tree->EnsureVisible(item);
  m_tree->SelectItem(item);
  RefreshLabels();
  MarkModified();
  return item;
}

void DashObjectView::AddObjectCommand(int id) {
  // A group (Tick Marks, Condition) comes whole, its head selected.
  AddObject(m_tree->GetSelection(), CreateAddedObject(id));
}

// The tree control cannot move an item, so the objects are relinked first and the item is then
// deleted and built anew at the object's new place.
void DashObjectView::MoveSelected(bool up) {
  const wxTreeItemId item = m_tree->GetSelection();
  KelvoObject* object = ObjectOf(*m_tree, item);
  if (!object || !MoveObject(*object, up)) return;
  const wxTreeItemId parent = m_tree->GetItemParent(item);
  // Read before the delete, after which the item is invalid. Only the moved item's own expansion
  // is restored; items below it come back collapsed.
  const bool expanded = m_tree->IsExpanded(item);
  m_tree->Delete(item);
  KelvoObject* previous = object->GetPrevSibling();
  auto* data = new DashObjectTreeItemData(object);
  // The place follows from the new object order: if the children now read A, C, B and C was moved,
  // its item goes after A's. Without a previous sibling it goes first, and the size_t picks the
  // overload that takes a position.
  const wxTreeItemId moved = previous ? m_tree->InsertItem(parent, FindItem(previous), TypeNameOf(*object), -1, -1, data)
                                      : m_tree->InsertItem(parent, size_t(0), TypeNameOf(*object), -1, -1, data);
  AppendChildren(moved, object);
  if (expanded) m_tree->Expand(moved);
  ShowChangedItem(moved, object);
}

bool DashObjectView::CopySelected() {
  const KelvoObject* selected = GetSelectedObject();
  if (!selected) return false;
  // The clipboard holds a copy of its own, which survives New and Open.
  std::unique_ptr<KelvoObject> copy(selected->Clone());
  if (!copy) return false;
  m_clipboard = std::move(copy);
  return true;
}

void DashObjectView::RemoveSelected() {
  const wxTreeItemId item = m_tree->GetSelection();
  KelvoObject* object = ObjectOf(*m_tree, item);
  const wxTreeItemId parent = m_tree->GetItemParent(item);
  KelvoObject* parentObject = ObjectOf(*m_tree, parent);
  // The root item has no parent, so the dashboard itself cannot be removed.
  if (!object || !parentObject) return;
  // The parent becomes the selection first, so that the canvas and the
  // property grid let go of the object before it is freed.
  m_tree->SelectItem(parent);
  parentObject->RemoveChild(object);
  m_tree->Delete(item);
  // Freed last, when neither the parent's child list nor a tree item points at it any more.
  delete object;
  parentObject->SetDirty(true);
  RefreshLabels();
  MarkModified();
}

void DashObjectView::PasteClipboard(int id) {
  const wxTreeItemId item = m_tree->GetSelection();
  KelvoObject* selected = ObjectOf(*m_tree, item);
  if (!selected || !m_clipboard) return;
  const PastePlace place = id == kTreePasteBefore  ? PastePlace::Before
                           : id == kTreePasteAfter ? PastePlace::After
                                                   : PastePlace::AsChild;
  uint32_t index = 0;
  // Reports in index where the copy went among its siblings; the item is inserted at the same
  // position to keep the tree in the objects' order.
  KelvoObject* pasted = PasteCopy(*m_clipboard, *selected, place, index);
  if (!pasted) return;
  // A child goes below the selected item; before and after mean a sibling, which shares the
  // selected item's parent.
  const wxTreeItemId parent = place == PastePlace::AsChild ? item : m_tree->GetItemParent(item);
  const wxTreeItemId added =
      m_tree->InsertItem(parent, size_t(index), TypeNameOf(*pasted), -1, -1, new DashObjectTreeItemData(pasted));
  AppendChildren(added, pasted);
  ShowChangedItem(added, pasted);
}

void DashObjectView::NormalizeSelected() {
  wxString text;
  // Each line is a message of its own in the catalogue. wxTRANSLATE only marks it for extraction;
  // the lookup happens in the loop body.
  for (const char* line : {wxTRANSLATE("You are about to recalculate all the points of this objects children using"),
                           wxTRANSLATE("the current offset, rotation, and scaling set in this object. However, if"),
                           wxTRANSLATE("you have changed the scaling, this may produce undesirable effects with"),
                           wxTRANSLATE("certain things (like gradients, etc.). Also, some objects cannot store"),
                           wxTRANSLATE("rotation information, so some rotation settings may be lost.")})
    text += wxGetTranslation(line) + "\n";
  text += "\n" + _("Are you sure you want to continue?");
  if (wxMessageBox(text, _("Confirm"), wxYES_NO | wxICON_EXCLAMATION, this) != wxYES) return;
  if (auto* container = dynamic_cast<KelvoContainer*>(GetSelectedObject())) container->NormalizeChildren();
  // The selection stays the same and sends no event, so the grid and the canvas are brought up to
  // date by hand.
  OnSelectionChanged();
  MarkModified();
}

void DashObjectView::ShowChangedItem(const wxTreeItemId& item, KelvoObject* object) {
  m_tree->EnsureVisible(item);
  // Selecting the item sends the event that fills the property grid and updates the canvas.
  m_tree->SelectItem(item);
  object->SetDirty(true);
  RefreshLabels();
  MarkModified();
}

void DashObjectView::OnTreeSelectionChanged(wxTreeEvent&) { OnSelectionChanged(); }

void DashObjectView::OnTreeItemRightClick(wxTreeEvent& event) {
  // Selects the clicked item first, because the menu and its commands work on the selection.
  if (event.GetItem().IsOk()) m_tree->SelectItem(event.GetItem());
  // PopupMenu returns once the menu is closed, so the menu can be freed right after it.
  if (std::unique_ptr<wxMenu> menu = BuildContextMenu()) PopupMenu(menu.get());
}

void DashObjectView::OnMenuCommand(wxCommandEvent& event) { RunCommand(event.GetId()); }
