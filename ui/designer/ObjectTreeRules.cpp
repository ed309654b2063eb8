/*
 * Decides what the object tree's menus offer, builds the objects that the add commands make,
 * places pasted and moved objects among their siblings, and gives each tree item its text and
 * colour. Two constant tables drive the menus: one holds the context menu, the other ties each add
 * command to the type code it creates, so lookup, enabling and creation draw on the same rows. The
 * functions keep no state between calls; what they change is the object tree handed to them.
 */
#include "ui/designer/ObjectTreeRules.h"

#include <algorithm>

#include "vector-dashboard/KelvoContainer.h"
#include "vector-dashboard/KelvoLine.h"
#include "vector-dashboard/KelvoObject.h"
#include "vector-dashboard/KelvoPolygon.h"
#include "vector-dashboard/KelvoStateTracker.h"
#include "vector-dashboard/KelvoText.h"
#include "vector-dashboard/KelvoTranslateText.h"
#include "vector-dashboard/KelvoTypes.h"

namespace {

// The table is filled when the program starts, before a language can be chosen, so it holds the
// marked English text and whoever shows an entry has to translate it. The separators share one id,
// so an id identifies a row only for the real commands.
const std::vector<ObjectTreeMenuEntry> kContextMenu = {
    {kTreeAddObject, KELVO_TRANSLATABLE("Add Object"), KELVO_TRANSLATABLE("Adds a new child dashboard object")},
    {kTreeSeparator, "", ""},
    {kTreeNormalizeChildren, KELVO_TRANSLATABLE("Normalize Children"),
     KELVO_TRANSLATABLE("Permanently normalizes child points according to the current rules.")},
    {kTreeSeparator, "", ""},
    {kTreeMoveUp, KELVO_TRANSLATABLE("Move Object Up"),
     KELVO_TRANSLATABLE("Moves the selected dashboard object up one object")},
    {kTreeMoveDown, KELVO_TRANSLATABLE("Move Object Down"),
     KELVO_TRANSLATABLE("Moves the selected dashboard object down one object")},
    {kTreeSeparator, "", ""},
    {kTreeCopy, KELVO_TRANSLATABLE("Copy Object"), KELVO_TRANSLATABLE("Copies the selected dashboard object")},
    {kTreeCut, KELVO_TRANSLATABLE("Cut Object"), KELVO_TRANSLATABLE("Cuts the selected dashboard object")},
    {kTreePasteBefore, KELVO_TRANSLATABLE("Paste Before Object"),
     KELVO_TRANSLATABLE("Pastes copied object before the selected dashboard object")},
    {kTreePasteAfter, KELVO_TRANSLATABLE("Paste After Object"),
     KELVO_TRANSLATABLE("Pastes copied object after the selected dashboard object")},
    {kTreePasteAsChild, KELVO_TRANSLATABLE("Paste as Child of Object"),
     KELVO_TRANSLATABLE("Pastes copied object as a child of the selected dashboard object")},
    {kTreeSeparator, "", ""},
    {kTreeDelete, KELVO_TRANSLATABLE("Delete Object"), KELVO_TRANSLATABLE("Deletes the selected dashboard object")},
};

// Pairs a menu entry with the code given to the object factory. A new kind needs a row of this
// type and also a place in the lists that AddObjectEntries returns, or it is never offered.
struct AddEntry {
  ObjectTreeMenuEntry entry;
  uint32_t typeCode;  // 0 for "(none)"
};

// The order of these rows does not reach the menu, which follows AddObjectEntries. Each id may
// stand here once only, since the search stops at the first match.
const AddEntry kAddEntries[] = {
    {{kTreeAddLayer, KELVO_TRANSLATABLE("Layer"), KELVO_TRANSLATABLE("Add a new layer object")}, kKelvoTypeLayer},
    {{kTreeAddContainer, KELVO_TRANSLATABLE("Container"), KELVO_TRANSLATABLE("Add a new container object")},
     kKelvoTypeContainer},
    {{kTreeAddTickMarks, KELVO_TRANSLATABLE("Tick Marks"), KELVO_TRANSLATABLE("Add a new tick marks object")},
     kKelvoTypeTickMarks},
    {{kTreeAddNeedle, KELVO_TRANSLATABLE("Needle"), KELVO_TRANSLATABLE("Add a new needle object")},
     kKelvoTypeNeedle},
    {{kTreeAddCondition, KELVO_TRANSLATABLE("Condition"), KELVO_TRANSLATABLE("Add a new condition object")},
     kKelvoTypeCondition},
    {{kTreeAddStateTracker, KELVO_TRANSLATABLE("State Tracker"), KELVO_TRANSLATABLE("Add a new state tracker object")},
     kKelvoTypeStateTracker},
    {{kTreeAddLine, KELVO_TRANSLATABLE("Line"), KELVO_TRANSLATABLE("Add a new line object")}, kKelvoTypeLine},
    {{kTreeAddEllipse, KELVO_TRANSLATABLE("Ellipse"), KELVO_TRANSLATABLE("Add a new ellipse object")},
     kKelvoTypeEllipse},
    {{kTreeAddRectangle, KELVO_TRANSLATABLE("Rectangle"), KELVO_TRANSLATABLE("Add a new rectangle object")},
     kKelvoTypeRectangle},
    {{kTreeAddRoundedRectangle, KELVO_TRANSLATABLE("Rounded Rectangle"),
      KELVO_TRANSLATABLE("Add a new rounded rectangle object")},
     kKelvoTypeRoundedRectangle},
    {{kTreeAddArc, KELVO_TRANSLATABLE("Arc"), KELVO_TRANSLATABLE("Add a new arc object")}, kKelvoTypeArc},
    {{kTreeAddPolygon, KELVO_TRANSLATABLE("Polygon"), KELVO_TRANSLATABLE("Add a new polygon object")},
     kKelvoTypePolygon},
    {{kTreeAddCurve, KELVO_TRANSLATABLE("Bezier Curve"), KELVO_TRANSLATABLE("Add a new curve object")},
     kKelvoTypeCurve},
    {{kTreeAddWedge, KELVO_TRANSLATABLE("Pie Wedge"), KELVO_TRANSLATABLE("Add a new wedge object")},
     kKelvoTypeWedge},
    {{kTreeAddPath, KELVO_TRANSLATABLE("Path"), KELVO_TRANSLATABLE("Add a new path object")}, kKelvoTypePath},
    {{kTreeAddPicture, KELVO_TRANSLATABLE("Picture"), KELVO_TRANSLATABLE("Add a new picture object")},
     kKelvoTypePicture},
    {{kTreeAddText, KELVO_TRANSLATABLE("Text"), KELVO_TRANSLATABLE("Add a new text object")}, kKelvoTypeText},
    {{kTreeAddStateItem, KELVO_TRANSLATABLE("State Item"), KELVO_TRANSLATABLE("Add a new state item object")},
     kKelvoTypeStateItem},
    {{kTreeAddNone, KELVO_TRANSLATABLE("(none)"), ""}, 0},
};

// Null for the ids of the context menu and for the separator; IsAddObjectCommand relies on this to
// refuse them.
const AddEntry* FindAddEntry(int id) {
  for (const AddEntry& add : kAddEntries)
    if (add.entry.id == id) return &add;
  return nullptr;
}

// The drawing kinds offered under a Layer, Container, Needle or State Item.
const std::vector<int> kDrawableKinds = {
    kTreeAddContainer, kTreeSeparator,   kTreeAddTickMarks, kTreeAddNeedle,          kTreeAddCondition,
    kTreeAddStateTracker, kTreeSeparator, kTreeAddLine,      kTreeAddEllipse,         kTreeAddRectangle,
    kTreeAddRoundedRectangle, kTreeAddArc, kTreeAddPolygon,  kTreeAddCurve,           kTreeAddWedge,
    kTreeAddPath, kTreeAddPicture,        kTreeAddText};

// The type code narrows this to Layers and Containers. The cast alone would also let through other
// classes derived from KelvoContainer.
bool IsClippingContainer(const KelvoObject& object) {
  const uint32_t code = object.GetTypeCode();
  if (code != kKelvoTypeLayer && code != kKelvoTypeContainer) return false;
  const auto* container = dynamic_cast<const KelvoContainer*>(&object);
  return container && container->GetEnableClipping();
}

}  // namespace

const std::vector<ObjectTreeMenuEntry>& ObjectTreeContextMenu() { return kContextMenu; }

const ObjectTreeMenuEntry* FindObjectTreeMenuEntry(int id) {
  // Without this test id 0 would match the first separator row and return an entry with empty
  // texts.
  if (id == kTreeSeparator) return nullptr;
  for (const ObjectTreeMenuEntry& entry : kContextMenu)
    if (entry.id == id) return &entry;
  // The pointer leads into a constant table, so it stays valid while the program runs and the
  // caller must not free it.
  const AddEntry* add = FindAddEntry(id);
  return add ? &add->entry : nullptr;
}

std::vector<int> AddObjectEntries(uint32_t typeCode) {
  switch (typeCode) {
    case kKelvoTypeDashboard:
      return {kTreeAddLayer};
    // These four share one list. A Layer is not in it, so this menu offers layers under the
    // dashboard only.
    case kKelvoTypeLayer:
    case kKelvoTypeContainer:
    case kKelvoTypeNeedle:
    case kKelvoTypeStateItem:
      return kDrawableKinds;
    case kKelvoTypeStateTracker:
      return {kTreeAddStateItem};
    // Tick Marks and Condition end here along with the plain shapes: CreateAddedObject gives them
    // their children at birth, and the menu offers no more.
    default:
      return {kTreeAddNone};
  }
}

bool IsAddObjectCommand(int id) {
  const AddEntry* add = FindAddEntry(id);
  return add && add->typeCode != 0;
}

// The unique_ptr holds the head until it is returned, while the members are handed to it as raw
// pointers through AddChild. A valid command can still give null when the factory makes nothing,
// so callers have to check the result.
std::unique_ptr<KelvoObject> CreateAddedObject(int id) {
  if (!IsAddObjectCommand(id)) return nullptr;
  // The lookup cannot be null here, because the test above has just found the same id.
  std::unique_ptr<KelvoObject> head(KelvoCreateObject(FindAddEntry(id)->typeCode));
  if (!head) return nullptr;
  if (id == kTreeAddTickMarks) {
    // The templates the scale draws its ticks and labels with.
    head->AddChild(new KelvoLine);
    auto* label = new KelvoText;
    // Rounds a label to a whole number: 12.6 is shown as 13.
    label->SetFormatString("%.0f");
    head->AddChild(label);
  } else if (id == kTreeAddNeedle) {
    // A red pointer from the needle's centre (50, 50) down to the left, so
    // that a new needle shows and turns before it is edited.
    auto* pointer = new KelvoPolygon;
    wxArrayYGPoint corners;
    // The first two corners lie 1.5 to either side of the centre on both axes, which makes a blunt
    // end about 4.2 wide. The third is the tip, 25 to the left and 25 down, about 35 from the
    // centre.
    for (const YGPoint& corner : {YGPoint(48.5, 48.5), YGPoint(51.5, 51.5), YGPoint(25, 75)}) corners.Add(corner);
    pointer->SetPoints(corners);
    pointer->GetBrush().SetColor(YGColor(255, 0, 0, 255));
    head->AddChild(pointer);
  } else if (id == kTreeAddCondition) {
    // Shown when the condition holds, and when it does not.
    for (const char* description : {KELVO_TRANSLATABLE("True"), KELVO_TRANSLATABLE("False")}) {
      auto* branch = new KelvoContainer;
      // Translated at creation: the name is in the language in use at that moment and does not
      // follow a later change of language.
      branch->SetDescription(Kelvo_TranslateText(description));
      head->AddChild(branch);
    }
  }
  return head;
}

// Judges by type, parent and clipboard only; it changes nothing, so it can be asked whenever a
// menu is about to be shown.
bool IsObjectTreeCommandEnabled(int id, const KelvoObject& selected, const KelvoObject* clipboard) {
  const uint32_t code = selected.GetTypeCode();
  const bool root = code == kKelvoTypeDashboard;
  const KelvoObject* parent = selected.GetParent();
  switch (id) {
    case kTreeAddObject:
      return true;
    case kTreeNormalizeChildren:
      return !root && (code == kKelvoTypeLayer || code == kKelvoTypeContainer || code == kKelvoTypeStateItem);
    // The siblings are not looked at here: Move Object Up is enabled for a first child too, and
    // MoveObject then returns false without changing anything.
    case kTreeMoveUp:
    case kTreeMoveDown:
    case kTreeCopy:
    case kTreeCut:
    case kTreeDelete:
      return !root && parent;
    case kTreePasteBefore:
    case kTreePasteAfter:
      // The parent is asked, not the selected object, because the copy becomes the parent's child.
      return !root && parent && clipboard && parent->CanAcceptChild(clipboard);
    case kTreePasteAsChild:
      // The root is not shut out here, unlike in the cases above, since it can take children
      // although it has no siblings.
      return clipboard && selected.CanAcceptChild(clipboard);
    default: {
      // An add entry: offered for this type, and not "(none)".
      const std::vector<int> offered = AddObjectEntries(code);
      // Both tests are needed. The offered list can hold separators and "(none)", which the first
      // test refuses, and the second refuses a real add command that does not suit the selected
      // type. Unknown ids come out disabled.
      return IsAddObjectCommand(id) && std::find(offered.begin(), offered.end(), id) != offered.end();
    }
  }
}

// Works on a clone, so the clipboard object stays as it is and can be pasted again. The clone is
// first added as a child and then moved by swaps to its place; for AsChild it stays where AddChild
// put it.
KelvoObject* PasteCopy(const KelvoObject& clipboard, KelvoObject& selected, PastePlace place, uint32_t& index) {
  KelvoObject* parent = place == PastePlace::AsChild ? &selected : selected.GetParent();
  if (!parent) return nullptr;
  std::unique_ptr<KelvoObject> copy(clipboard.Clone());
  // The clone is released only once the parent has accepted it. On a refusal the unique_ptr
  // deletes it and the tree is unchanged.
  if (!copy || !parent->AddChild(copy.get())) return nullptr;
  KelvoObject* pasted = copy.release();
  // Only sibling swaps are offered by the object tree; each swap moves the
  // copy one place, so these loops end at the first child.
  if (place == PastePlace::Before) {
    while (pasted->GetPrevSibling()) parent->MoveChildUp(pasted);
    // The copy now stands first, and it steps down until the selected object follows it. With
    // children A, B, C, the copy X and C selected: X A B C, A X B C, A B X C, so index ends at 2.
    index = 0;
    while (pasted->GetNextSibling() && pasted->GetNextSibling() != &selected) {
      parent->MoveChildDown(pasted);
      ++index;
    }
  } else if (place == PastePlace::After) {
    while (pasted->GetPrevSibling() && pasted->GetPrevSibling() != &selected) parent->MoveChildUp(pasted);
  }
  if (place != PastePlace::Before) {
    // For After the copy has only moved up, which needs AddChild to have put it behind the
    // selected object: A B C X with B selected becomes A B X C. Counting the siblings before it
    // gives 2.
    index = 0;
    for (const KelvoObject* before = pasted->GetPrevSibling(); before; before = before->GetPrevSibling()) ++index;
  }
  return pasted;
}

// The neighbour in the wanted direction is checked before the swap, so a caller can take true as
// the sign that the order changed and the tree must be shown anew.
bool MoveObject(KelvoObject& object, bool up) {
  KelvoObject* parent = object.GetParent();
  if (!parent || !(up ? object.GetPrevSibling() : object.GetNextSibling())) return false;
  if (up)
    parent->MoveChildUp(&object);
  else
    parent->MoveChildDown(&object);
  return true;
}

// A State Item with state id 1, object id "fuel" and description "low" gets " <1> [fuel] (low)"
// after its type name. Empty parts are left out with their brackets.
std::string ObjectTreeLabel(const KelvoObject& object) {
  std::string label = object.GetTypeName().c_str();
  if (object.GetTypeCode() == kKelvoTypeStateItem) {
    if (const auto* item = dynamic_cast<const KelvoStateItem*>(&object))
      label += std::string(" <") + item->GetStateId().c_str() + ">";
  }
  if (!object.GetObjectId().IsEmpty()) label += std::string(" [") + object.GetObjectId().c_str() + "]";
  if (!object.GetDescription().IsEmpty()) label += std::string(" (") + object.GetDescription().c_str() + ")";
  return label;
}

// The order of the tests sets the priority. A hidden object counts as Hidden even if it clips, and
// a clipping container that is itself the first child of another one counts as Clipping, not
// ClipShape.
ObjectTreeColour ObjectTreeColourOf(const KelvoObject& object) {
  if (!object.IsVisible(true)) return ObjectTreeColour::Hidden;
  if (IsClippingContainer(object)) return ObjectTreeColour::Clipping;
  const KelvoObject* parent = object.GetParent();
  if (parent && parent->GetFirstChild() == &object && IsClippingContainer(*parent)) return ObjectTreeColour::ClipShape;
  return ObjectTreeColour::Plain;
}

ObjectTreeRgb ObjectTreeColourRgb(ObjectTreeColour colour) {
  switch (colour) {
    case ObjectTreeColour::Hidden:
      return {255, 0, 0};
    case ObjectTreeColour::Clipping:
      return {0, 0, 255};
    case ObjectTreeColour::ClipShape:
      return {0, 128, 0};
    // Plain leaves the switch for the final return, which also covers a value outside the enum.
    // With no default label a compiler can warn when a new colour lacks a case.
    case ObjectTreeColour::Plain:
      break;
  }
  return {0, 0, 0};
}
