#pragma once
// KelvoObject: a node of a vector dashboard's object tree, the root
// included. It holds the tree links, the properties every object shares
// (visible flag, object id, description, pen, brush, dirty flag) and the
// operations through which drawing, value refresh and the dashboard file
// treat all objects alike. Coordinates are dashboard units: 0..100 across and
// down, y growing downward.
//
// An object owns its children, a doubly linked list in drawing order (later
// siblings are drawn over earlier ones). Every object starts dirty; a change
// marks it and its ancestors up to, not including, the root dirty, and
// drawing clears the flag.
#include <cstdint>
#include <memory>
#include <vector>

#include <cairo.h>

#include "foundation/YArrayString.h"
#include "foundation/YString.h"
#include "foundation/YXmlDocument.h"
#include "nivragfex/YGGeometry.h"
#include "vector-dashboard/KelvoBrush.h"
#include "vector-dashboard/KelvoPen.h"
#include "vector-dashboard/KelvoRenderContext.h"
#include "vector-dashboard/KelvoTypes.h"

class KelvoPropertySheet;
class KelvoSheetExchange;

class KelvoObject {
 public:
  // Destroys the subtree. An object that is still linked to a parent first
  // leaves it, so the parent never keeps a freed child.
  virtual ~KelvoObject();

  // The type code of the dashboard file; 0 for the base.
  virtual uint32_t GetTypeCode() const;
  // The type's name through the translation hook.
  virtual YString GetTypeName() const;
  // A deep copy of the object with its subtree; null for the base.
  virtual KelvoObject* Clone() const;
  // Advisory: whether the designer may add the candidate as a child.
  // AddChild does not ask.
  virtual bool CanAcceptChild(const KelvoObject* candidate) const;
  // With `ownFlagOnly` the visible flag; otherwise whether the object is
  // drawn: its flag, each ancestor below the root showing it, and every such
  // ancestor visible. The root's own flag does not count.
  virtual bool IsVisible(bool ownFlagOnly) const;
  // True marks the object and its ancestors below the root; false clears
  // only this object.
  virtual void SetDirty(bool dirty);

  // Live values, for the objects that show them; the base does nothing.
  // UpdateValue fetches the value and tells whether what the object shows
  // changed (it is then marked dirty).
  virtual bool UpdateValue();
  virtual void SetNumericValue(double value);
  virtual void SetTextValue(const YString& value);
  virtual void SetSmoothing(bool smoothing, bool adaptiveInterval, uint32_t maximumIntervalMs);
  virtual YArrayString GetPidNames() const;
  // -1.0 means that the live value is shown.
  virtual void SetTestValue(double value);

  // Draws the object (as a rule its visible children after it) and clears
  // the dirty flag; the base only clears the flag.
  virtual void Draw(const KelvoRenderContext& context);
  // The outline as a new path in the space the object is drawn in, which the
  // caller frees with cairo_path_destroy; the outline is also left as the
  // context's current path. Null when the object has no outline.
  virtual cairo_path_t* GetRegion(const KelvoRenderContext& context) const;
  // The object's own transform, after its ancestors' when asked for them;
  // the base has none of its own.
  virtual void GetTransform(cairo_matrix_t& matrix, bool includeAncestors) const;
  // Makes a transform part of the object's own geometry: points through the
  // matrix, lengths by the factors, the pen and brush, then every child.
  virtual void ApplyTransform(const cairo_matrix_t& matrix, double sx, double sy);

  // Drawing a child at places its composite parent computes instead of where
  // its own properties put it; the base draws nothing and has no region.
  virtual void DrawAlongSegment(const KelvoRenderContext& context, const YGPoint& start, const YGPoint& end);
  virtual void DrawAtWithText(const KelvoRenderContext& context, const YGPoint& position, const YString& text);
  virtual void DrawAtWithNumber(const KelvoRenderContext& context, const YGPoint& position, double value,
                                double rotationDegrees);
  virtual void DrawAt(const KelvoRenderContext& context, const YGPoint& position);
  virtual cairo_path_t* GetRegionAlongSegment(const KelvoRenderContext& context, const YGPoint& start,
                                              const YGPoint& end) const;
  virtual cairo_path_t* GetRegionAtWithText(const KelvoRenderContext& context, const YGPoint& position,
                                            const YString& text) const;
  virtual cairo_path_t* GetRegionAtWithNumber(const KelvoRenderContext& context, const YGPoint& position,
                                              double value, double rotationDegrees) const;
  virtual cairo_path_t* GetRegionAt(const KelvoRenderContext& context, const YGPoint& position) const;

  // Appends the object's keys to its properties element, the base's first:
  // "visible", "object_id", "description".
  virtual void WriteXml(YXmlNode properties) const;
  // Reads the same keys (an absent key reads as 0, empty or off, not as the
  // default) and marks the object dirty. False when a list held more entries
  // than a reader takes, so that a loader can refuse the file.
  virtual bool ReadXml(YXmlDocument& document, YXmlNode properties);

  // Appends the object's categories and rows to the sheet, the base's
  // "Object" rows first, for the designer to show.
  virtual void FillPropertyGrid(KelvoPropertySheet& sheet) const;
  // Reads every one of the object's rows back by name (a missing row leaves
  // its field as it is), then marks the object dirty.
  virtual void ApplyPropertyGrid(const KelvoPropertySheet& sheet);

  // Whether this object shows the child at present; objects that show one
  // child at a time answer for each. The base shows every child.
  virtual bool ShowsChild(const KelvoObject& child) const;

  KelvoObject* GetParent() const { return parent_; }
  KelvoObject* GetFirstChild() const { return firstChild_; }
  KelvoObject* GetLastChild() const { return lastChild_; }
  KelvoObject* GetNextSibling() const { return nextSibling_; }
  KelvoObject* GetPrevSibling() const { return prevSibling_; }
  uint32_t GetChildCount() const;
  // Counted from 0; null past the end.
  KelvoObject* GetChildAt(uint32_t index) const;
  bool IsChild(const KelvoObject* object) const { return object && object->parent_ == this; }

  // Appends the object as the last child and marks it dirty, which marks
  // this object too. An object linked elsewhere leaves its old parent first.
  // Refused (false, nothing changed) for null, for this object and for any
  // of its ancestors, which would make the tree a loop.
  bool AddChild(KelvoObject* object);
  // Unlinks a direct child, which keeps its subtree and is not destroyed;
  // both are marked dirty. Nothing for an object that is not a direct child.
  void RemoveChild(KelvoObject* object);
  // Swap a direct child with its previous or next sibling; nothing for the
  // first or last child or for an object that is not a direct child.
  // Nothing is marked dirty: the caller redraws.
  void MoveChildUp(KelvoObject* object);
  void MoveChildDown(KelvoObject* object);
  // Removes and destroys every child, first to last.
  void DeleteChildren();

  const YString& GetObjectId() const { return objectId_; }
  void SetObjectId(const YString& id);
  const YString& GetDescription() const { return description_; }
  void SetDescription(const YString& description);
  void SetVisible(bool visible);
  // A caller that changes the pen or the brush marks the object dirty.
  KelvoPen& GetPen() { return pen_; }
  const KelvoPen& GetPen() const { return pen_; }
  KelvoBrush& GetBrush() { return brush_; }
  const KelvoBrush& GetBrush() const { return brush_; }
  bool IsDirty() const { return dirty_; }

  // Draws the children that are visible, from the first or the second, each
  // between a save and a restore of the drawing state. Children that are not
  // drawn keep their dirty flags.
  void DrawChildren(const KelvoRenderContext& context, bool skipFirst);
  // The outlines of the visible children joined and mapped through the
  // matrix, also left as the current path; null when no child has an
  // outline or the matrix is not usable.
  cairo_path_t* ChildRegionsThrough(const KelvoRenderContext& context, const cairo_matrix_t& matrix) const;

 protected:
  // The rows in both directions (see KelvoSheetExchange): each type calls
  // its base type's first, then lists its own. While filling the exchange
  // only reads the fields.
  virtual void ExchangeRows(KelvoSheetExchange& exchange);
  // The pen's rows, then the brush's.
  void ExchangeStyleRows(KelvoSheetExchange& exchange);
  // A child was marked dirty: this object is marked as its own change
  // would mark it. Layers tell the two apart.
  virtual void OnChildDirty();

  // Visible, black pen of width 0.5, white brush, no children, dirty.
  KelvoObject();
  // Copies the shared properties and clones the children in order; the copy
  // is dirty and has no parent.
  KelvoObject(const KelvoObject& other);
  // The same for an existing object, whose own children are destroyed;
  // assigning an object to itself does nothing. The source may be one of
  // this object's descendants and is gone afterwards: derived types copy
  // their own fields before they call this.
  KelvoObject& operator=(const KelvoObject& other);

 private:
  // Sets the parent link and marks the object dirty.
  void SetParent(KelvoObject* parent);
  // Takes the object out of this object's child list; its links are cleared.
  void Unlink(KelvoObject* child);
  // Links the object into this object's child list before `next` (at the
  // end for null).
  void LinkBefore(KelvoObject* child, KelvoObject* next);
  // Appends the children made by ClonesOf.
  void Adopt(std::vector<std::unique_ptr<KelvoObject>>& children);

  KelvoObject* parent_ = nullptr;
  KelvoObject* prevSibling_ = nullptr;
  KelvoObject* nextSibling_ = nullptr;
  // Owns the chain of children.
  KelvoObject* firstChild_ = nullptr;
  // Kept so that appending does not walk the list.
  KelvoObject* lastChild_ = nullptr;
  bool visible_ = true;
  YString objectId_;
  YString description_;
  KelvoPen pen_;
  KelvoBrush brush_;
  bool dirty_ = true;
};
