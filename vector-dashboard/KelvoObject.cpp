/*
 * Implements a tree node: its child list, visibility, dirty marks, copying and the empty defaults
 * that derived types override. Sibling links change only in LinkBefore and Unlink, and the parent
 * link only in SetParent, so AddChild, RemoveChild and the moves are combinations of these three.
 * SetDirty(true) climbs through OnChildDirty from parent to parent, while DrawChildren goes down
 * again and calls Draw on each visible child. Copies clone the source's children before the target
 * changes and then hand them to Adopt. Sheet and XML methods handle the shared fields first, and
 * derived types add theirs.
 */
#include "vector-dashboard/KelvoObject.h"

#include "vector-dashboard/KelvoChildDrawing.h"

#include "foundation/YXmlFunctions.h"
#include "nivragfex/YGCairoGuard.h"
#include "nivragfex/YGPath.h"
#include "vector-dashboard/KelvoSheetExchange.h"
#include "vector-dashboard/KelvoTranslateText.h"

namespace {

// Copies of the children of an object, in order, made before anything of the
// target changes.
std::vector<std::unique_ptr<KelvoObject>> ClonesOf(const KelvoObject& source) {
  std::vector<std::unique_ptr<KelvoObject>> clones;
  for (const KelvoObject* child = source.GetFirstChild(); child; child = child->GetNextSibling()) {
    // A child whose Clone returns null is left out of the copy together with its subtree.
    if (KelvoObject* clone = child->Clone()) clones.emplace_back(clone);
  }
  return clones;
}

}  // namespace

KelvoObject::KelvoObject() = default;

// The parent and sibling links are not copied and start null. During this constructor virtual
// calls on the new object reach the base versions, so the adopted children mark it through the
// base OnChildDirty even when a derived type is being copied.
KelvoObject::KelvoObject(const KelvoObject& other)
    : visible_(other.visible_),
      objectId_(other.objectId_),
      description_(other.description_),
      pen_(other.pen_),
      brush_(other.brush_) {
  std::vector<std::unique_ptr<KelvoObject>> clones = ClonesOf(other);
  Adopt(clones);
}

KelvoObject& KelvoObject::operator=(const KelvoObject& other) {
  // Without this test a self-assignment would replace every child by a clone and leave outside
  // pointers to the old children dangling.
  if (this == &other) return *this;
  std::vector<std::unique_ptr<KelvoObject>> clones = ClonesOf(other);
  visible_ = other.visible_;
  objectId_ = other.objectId_;
  description_ = other.description_;
  pen_ = other.pen_;
  brush_ = other.brush_;
  // From here on `other` may be gone: it may have been one of the children.
  DeleteChildren();
  Adopt(clones);
  SetDirty(true);
  return *this;
}

KelvoObject::~KelvoObject() {
  // Leaving the parent first also clears parent_, so the marks that DeleteChildren sets on this
  // object do not climb into the old tree.
  if (parent_) parent_->RemoveChild(this);
  DeleteChildren();
}

uint32_t KelvoObject::GetTypeCode() const { return kKelvoTypeUnknown; }

YString KelvoObject::GetTypeName() const { return KelvoTypeName(GetTypeCode()); }

KelvoObject* KelvoObject::Clone() const { return nullptr; }

bool KelvoObject::CanAcceptChild(const KelvoObject* candidate) const {
  return candidate && KelvoTypeAccepts(GetTypeCode(), candidate->GetTypeCode());
}

// A hidden object answers at once; otherwise the question climbs one parent at a time. ShowsChild
// is asked before the type test, so a dashboard parent is asked as well, but its visible flag is
// never read. An object without a parent depends on its own flag alone.
bool KelvoObject::IsVisible(bool ownFlagOnly) const {
  if (ownFlagOnly || !visible_) return visible_;
  if (!parent_) return true;
  if (!parent_->ShowsChild(*this)) return false;
  if (parent_->GetTypeCode() == kKelvoTypeDashboard) return true;
  return parent_->IsVisible(false);
}

void KelvoObject::SetDirty(bool dirty) {
  dirty_ = dirty;
  // The climb does not stop at an ancestor that is already dirty; it ends at an object without a
  // parent or just below the dashboard.
  if (dirty && parent_ && parent_->GetTypeCode() != kKelvoTypeDashboard) parent_->OnChildDirty();
}

void KelvoObject::OnChildDirty() { SetDirty(true); }

bool KelvoObject::UpdateValue() { return false; }

void KelvoObject::SetNumericValue(double) {}

void KelvoObject::SetTextValue(const YString&) {}

void KelvoObject::SetSmoothing(bool, bool, uint32_t) {}

YArrayString KelvoObject::GetPidNames() const { return YArrayString(); }

void KelvoObject::SetTestValue(double) {}

void KelvoObject::Draw(const KelvoRenderContext&) { SetDirty(false); }

cairo_path_t* KelvoObject::GetRegion(const KelvoRenderContext&) const { return nullptr; }

// The recursion runs to the topmost ancestor, which sets the identity; overrides then add their
// own part on the way back, outermost first.
void KelvoObject::GetTransform(cairo_matrix_t& matrix, bool includeAncestors) const {
  if (includeAncestors && parent_) {
    parent_->GetTransform(matrix, true);
  } else {
    cairo_matrix_init_identity(&matrix);
  }
}

// Overrides map their own points and then call this for the pen, the brush and the children, as
// KelvoPath does. The matrix reaches the children unchanged because it becomes part of their
// geometry too.
void KelvoObject::ApplyTransform(const cairo_matrix_t& matrix, double sx, double sy) {
  pen_.Scale(matrix, sx, sy);
  brush_.Transform(matrix, sx, sy);
  SetDirty(true);
  for (KelvoObject* child = firstChild_; child; child = child->nextSibling_) {
    child->ApplyTransform(matrix, sx, sy);
    child->SetDirty(true);
  }
}

void KelvoObject::DrawAlongSegment(const KelvoRenderContext&, const YGPoint&, const YGPoint&) {}

void KelvoObject::DrawAtWithText(const KelvoRenderContext&, const YGPoint&, const YString&) {}

void KelvoObject::DrawAtWithNumber(const KelvoRenderContext&, const YGPoint&, double, double) {}

void KelvoObject::DrawAt(const KelvoRenderContext&, const YGPoint&) {}

cairo_path_t* KelvoObject::GetRegionAlongSegment(const KelvoRenderContext&, const YGPoint&, const YGPoint&) const {
  return nullptr;
}

cairo_path_t* KelvoObject::GetRegionAtWithText(const KelvoRenderContext&, const YGPoint&, const YString&) const {
  return nullptr;
}

cairo_path_t* KelvoObject::GetRegionAtWithNumber(const KelvoRenderContext&, const YGPoint&, double, double) const {
  return nullptr;
}

cairo_path_t* KelvoObject::GetRegionAt(const KelvoRenderContext&, const YGPoint&) const { return nullptr; }

void KelvoObject::FillPropertyGrid(KelvoPropertySheet& sheet) const {
  KelvoSheetExchange exchange(sheet);
  // A filling exchange reads the fields and writes nothing.
  const_cast<KelvoObject*>(this)->ExchangeRows(exchange);
}

void KelvoObject::ApplyPropertyGrid(const KelvoPropertySheet& sheet) {
  KelvoSheetExchange exchange(sheet);
  ExchangeRows(exchange);
  // Marked even when no row changed a value, since the exchange's outcome is not examined.
  SetDirty(true);
}

void KelvoObject::ExchangeRows(KelvoSheetExchange& exchange) {
  exchange.Category(KELVO_TRANSLATABLE("Object"));
  exchange.Bool("Object_Visible", KELVO_TRANSLATABLE("Visible"), visible_);
  exchange.Text("Object_Id", KELVO_TRANSLATABLE("Object ID"), objectId_);
  exchange.Text("Object_Description", KELVO_TRANSLATABLE("Description"), description_);
}

// Not part of the base ExchangeRows: a type that offers pen and brush rows calls this where it
// wants them, KelvoPath after its own rows.
void KelvoObject::ExchangeStyleRows(KelvoSheetExchange& exchange) {
  pen_.ExchangeRows(exchange);
  brush_.ExchangeRows(exchange);
}

// The pen and brush are not written here; a type that stores them does so under its own prefix, as
// KelvoPath does through WriteStyle.
void KelvoObject::WriteXml(YXmlNode properties) const {
  YXmlSetChildBool(properties, "visible", visible_);
  YXmlSetChildText(properties, "object_id", objectId_.c_str());
  YXmlSetChildText(properties, "description", description_.c_str());
}

bool KelvoObject::ReadXml(YXmlDocument& document, YXmlNode properties) {
  visible_ = document.GetChildBool(properties, "visible");
  objectId_ = document.GetChildText(properties, "object_id");
  description_ = document.GetChildText(properties, "description");
  SetDirty(true);
  return true;
}

bool KelvoObject::ShowsChild(const KelvoObject&) const { return true; }

uint32_t KelvoObject::GetChildCount() const {
  uint32_t count = 0;
  for (const KelvoObject* child = firstChild_; child; child = child->nextSibling_) ++count;
  return count;
}

// With two children, index 1 steps once to the second, while index 2 steps twice and ends on null.
KelvoObject* KelvoObject::GetChildAt(uint32_t index) const {
  KelvoObject* child = firstChild_;
  for (; child && index > 0; --index) child = child->nextSibling_;
  return child;
}

// The walk starts at this object, so it catches both the object itself and its ancestors. Adding
// an object that is already a child here moves it to the end.
bool KelvoObject::AddChild(KelvoObject* object) {
  for (const KelvoObject* ancestor = this; ancestor; ancestor = ancestor->parent_) {
    if (ancestor == object) return false;
  }
  if (!object) return false;
  // Must come before LinkBefore, because leaving the old parent clears the sibling links that
  // LinkBefore sets.
  if (object->parent_) object->parent_->RemoveChild(object);
  LinkBefore(object, nullptr);
  object->SetParent(this);
  return true;
}

void KelvoObject::RemoveChild(KelvoObject* object) {
  if (!IsChild(object)) return;
  Unlink(object);
  object->SetParent(nullptr);
  // Needed because SetParent(nullptr) has already cut the link, so the child's own mark cannot
  // reach this object.
  SetDirty(true);
}

void KelvoObject::MoveChildUp(KelvoObject* object) {
  if (!IsChild(object) || !object->prevSibling_) return;
  // Saved first, since Unlink clears the link. With children A, B, C, moving C up unlinks it to A,
  // B and relinks it before B, giving A, C, B.
  KelvoObject* previous = object->prevSibling_;
  Unlink(object);
  LinkBefore(object, previous);
}

void KelvoObject::MoveChildDown(KelvoObject* object) {
  // Moving a child down equals moving its next sibling up; for the last child that sibling is
  // null, which IsChild rejects.
  if (IsChild(object)) MoveChildUp(object->nextSibling_);
}

// Each round takes the new first child, as RemoveChild has advanced firstChild_. Removing before
// deleting means that the child's destructor finds no parent to leave.
void KelvoObject::DeleteChildren() {
  while (KelvoObject* child = firstChild_) {
    RemoveChild(child);
    delete child;
  }
}

void KelvoObject::SetObjectId(const YString& id) {
  objectId_ = id;
  SetDirty(true);
}

void KelvoObject::SetDescription(const YString& description) {
  description_ = description;
  SetDirty(true);
}

void KelvoObject::SetVisible(bool visible) {
  visible_ = visible;
  SetDirty(true);
}

void KelvoObject::DrawChildren(const KelvoRenderContext& context, bool skipFirst) {
  if (!context.cr) return;
  KelvoObject* child = firstChild_;
  if (skipFirst && child) child = child->nextSibling_;
  for (; child; child = child->nextSibling_) {
    if (!child->IsVisible(false)) continue;
    // Keeps a child's changes to the transform, clip or source from reaching the next sibling.
    cairo_save(context.cr);
    child->Draw(context);
    cairo_restore(context.cr);
  }
}

cairo_path_t* KelvoObject::ChildRegionsThrough(const KelvoRenderContext& context, const cairo_matrix_t& matrix) const {
  cairo_t* cr = context.cr;
  if (!cr || !YGMatrixUsable(matrix)) return nullptr;
  std::vector<cairo_path_t*> regions;
  for (const KelvoObject* child = firstChild_; child; child = child->nextSibling_) {
    if (!child->IsVisible(false)) continue;
    if (cairo_path_t* region = child->GetRegion(context)) regions.push_back(region);
  }
  cairo_path_t* path = KelvoJoinRegions(cr, regions);
  if (!path) return nullptr;
  YGPathTransform(path, matrix);
  // GetRegion leaves each child's outline as the current path, so it is cleared here to leave only
  // the joined and mapped one.
  cairo_new_path(cr);
  cairo_append_path(cr, path);
  return path;
}

void KelvoObject::SetParent(KelvoObject* parent) {
  parent_ = parent;
  SetDirty(true);
}

// Closes the gap on both sides, moving firstChild_ or lastChild_ when the child stood at an end.
// parent_ stays set, so the caller must either clear it or link the child again.
void KelvoObject::Unlink(KelvoObject* child) {
  if (child->prevSibling_) {
    child->prevSibling_->nextSibling_ = child->nextSibling_;
  } else {
    firstChild_ = child->nextSibling_;
  }
  if (child->nextSibling_) {
    child->nextSibling_->prevSibling_ = child->prevSibling_;
  } else {
    lastChild_ = child->prevSibling_;
  }
  child->prevSibling_ = nullptr;
  child->nextSibling_ = nullptr;
}

// The child must not be in a list at this point. Appending C to A, B takes B from lastChild_ as
// its previous sibling, points B at C and makes C the last child.
void KelvoObject::LinkBefore(KelvoObject* child, KelvoObject* next) {
  child->nextSibling_ = next;
  child->prevSibling_ = next ? next->prevSibling_ : lastChild_;
  if (child->prevSibling_) {
    child->prevSibling_->nextSibling_ = child;
  } else {
    firstChild_ = child;
  }
  if (next) {
    next->prevSibling_ = child;
  } else {
    lastChild_ = child;
  }
}

void KelvoObject::Adopt(std::vector<std::unique_ptr<KelvoObject>>& children) {
  // Ownership passes from the pointer to the tree. ClonesOf keeps no nulls and the clones are new
  // objects, so AddChild has no reason to refuse one.
  for (std::unique_ptr<KelvoObject>& child : children) AddChild(child.release());
}
