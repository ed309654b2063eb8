#pragma once
// What the designer's object tree decides without a window: the entries of
// its context menu and of the "Add Object" sub-menu per type, which entries
// are enabled for a selection and a clipboard, the objects each add command
// makes, where a pasted copy lands, and each item's label and colour.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class KelvoObject;

enum ObjectTreeCommand : int {
  kTreeSeparator = 0,
  kTreeAddObject = 10304,
  kTreeNormalizeChildren = 10305,
  kTreeMoveUp = 10306,
  kTreeMoveDown = 10307,
  kTreeCopy = 10308,
  kTreeCut = 10309,
  kTreePasteBefore = 10310,
  kTreePasteAfter = 10311,
  kTreePasteAsChild = 10312,
  kTreeDelete = 10313,
  kTreeAddNone = 10404,
  kTreeAddLayer = 10405,
  kTreeAddContainer = 10406,
  kTreeAddLine = 10453,
  kTreeAddEllipse = 10454,
  kTreeAddRectangle = 10455,
  kTreeAddRoundedRectangle = 10456,
  kTreeAddArc = 10457,
  kTreeAddPolygon = 10458,
  kTreeAddCurve = 10459,
  kTreeAddWedge = 10460,
  kTreeAddPath = 10461,
  kTreeAddPicture = 10553,
  kTreeAddTickMarks = 10554,
  kTreeAddText = 10555,
  kTreeAddNeedle = 10556,
  kTreeAddCondition = 10557,
  kTreeAddStateTracker = 10558,
  kTreeAddStateItem = 10559,
};

// One menu entry: id (kTreeSeparator for a separator), English label and
// help string, both marked for the catalog; an empty help means none.
struct ObjectTreeMenuEntry {
  int id;
  const char* label;
  const char* help;
};

// The context menu in its order; the "Add Object" entry holds the sub-menu.
const std::vector<ObjectTreeMenuEntry>& ObjectTreeContextMenu();
// The entry of an id, from either menu; null for an id of neither.
const ObjectTreeMenuEntry* FindObjectTreeMenuEntry(int id);
// The "Add Object" entries for a selected object of the type, in order,
// separators included; only the disabled "(none)" for a type that takes
// nothing through the menu.
std::vector<int> AddObjectEntries(uint32_t typeCode);
// Whether an add command makes objects, that is, is not "(none)" nor
// another command.
bool IsAddObjectCommand(int id);
// The objects an add command makes, the group head with any members under
// it: Tick Marks with its Line and "%.0f" Text templates, Condition with its
// "True" and "False" containers. Null for an id that is not an add command.
std::unique_ptr<KelvoObject> CreateAddedObject(int id);

// Whether the context menu entry is enabled for the selected object, with
// the clipboard's object (null when it is empty).
bool IsObjectTreeCommandEnabled(int id, const KelvoObject& selected, const KelvoObject* clipboard);

// Where a pasted copy goes relative to the selected object.
enum class PastePlace { Before, After, AsChild };
// Puts a copy of the clipboard object at the place and answers it with its
// index among its new siblings; null when the copy cannot be made or the
// selected object has no parent for Before and After.
KelvoObject* PasteCopy(const KelvoObject& clipboard, KelvoObject& selected, PastePlace place, uint32_t& index);
// Swaps the object with its previous (up) or next sibling; false, nothing
// changed, when there is none.
bool MoveObject(KelvoObject& object, bool up);

// The item label: type name, a State Item's " <state id>", then " [object
// id]" and " (description)" when they are not empty. UTF-8.
std::string ObjectTreeLabel(const KelvoObject& object);

// The item text colour of an object below the root.
enum class ObjectTreeColour {
  Plain,     // the root item's colour
  Hidden,    // its own visible flag is off
  Clipping,  // a Layer or Container that clips to its first child
  ClipShape  // the first child of such a container
};
ObjectTreeColour ObjectTreeColourOf(const KelvoObject& object);
struct ObjectTreeRgb {
  uint8_t red, green, blue;
};
// The colour's red, green and blue; Plain has none of its own (black here).
ObjectTreeRgb ObjectTreeColourRgb(ObjectTreeColour colour);
