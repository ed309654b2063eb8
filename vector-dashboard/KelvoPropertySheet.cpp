/*
 * Holds property rows in ordered categories and finds them by name, so that values can be edited
 * apart from their object. Adding or inserting a category also makes it the target of AddRow.
 * Lookups run through the categories in order and stop at the first match, and SetValue builds on
 * them.
 */
#include "vector-dashboard/KelvoPropertySheet.h"

#include <utility>

const char* KelvoRowKindName(KelvoRowKind kind) {
  switch (kind) {
    case KelvoRowKind::kBool:
      return "Bool";
    case KelvoRowKind::kText:
      return "Text";
    case KelvoRowKind::kMaskedText:
      return "MaskedText";
    case KelvoRowKind::kLongText:
      return "LongText";
    case KelvoRowKind::kFloat:
      return "Float";
    case KelvoRowKind::kInteger:
      return "Integer";
    case KelvoRowKind::kChoice:
      return "Choice";
    case KelvoRowKind::kEditableChoice:
      return "EditableChoice";
    case KelvoRowKind::kColour:
      return "Colour";
    case KelvoRowKind::kPoint:
      return "Point";
    case KelvoRowKind::kSize:
      return "Size";
    case KelvoRowKind::kFloatList:
      return "FloatList";
    case KelvoRowKind::kIntegerList:
      return "IntegerList";
    case KelvoRowKind::kPointList:
      return "PointList";
    case KelvoRowKind::kPathItems:
      return "PathItems";
    case KelvoRowKind::kColorStops:
      return "ColorStops";
    case KelvoRowKind::kPicture:
      return "Picture";
    case KelvoRowKind::kFaceName:
      return "FaceName";
  }
  // Reached only for a value outside the enumeration. With no default in the switch, a compiler
  // can warn when a new kind has no case.
  return "Unknown";
}

void KelvoPropertySheet::AddCategory(const YString& name, const YString& label) {
  categories_.push_back(KelvoPropertyCategory{name, label, {}});
  // An index survives a reallocation of the vector, where a pointer to the category would not.
  current_ = categories_.size() - 1;
}

void KelvoPropertySheet::InsertCategoryBefore(const char* before, const YString& name, const YString& label) {
  // With "Shape", "Pen", "Brush" and before = "Pen" the scan stops at 1, and "Pen" moves to 2.
  // Without a match it stops at the size, which makes the insertion an append.
  size_t at = 0;
  while (at < categories_.size() && categories_[at].name != before) ++at;
  categories_.insert(categories_.begin() + at, KelvoPropertyCategory{name, label, {}});
  current_ = at;
}

void KelvoPropertySheet::AddRow(KelvoPropertyRow row) {
  // In an empty sheet current_ is 0 but refers to nothing, so a category must exist before it is
  // indexed.
  if (categories_.empty()) AddCategory(YString(), YString());
  categories_[current_].rows.push_back(std::move(row));
}

// The pointer leads into the sheet's own vectors; adding rows or categories, or clearing the
// sheet, can invalidate it.
const KelvoPropertyRow* KelvoPropertySheet::FindRow(const char* name) const {
  for (const KelvoPropertyCategory& category : categories_) {
    for (const KelvoPropertyRow& row : category.rows) {
      if (row.name == name) return &row;
    }
  }
  return nullptr;
}

KelvoPropertyRow* KelvoPropertySheet::FindRow(const char* name) {
  return const_cast<KelvoPropertyRow*>(static_cast<const KelvoPropertySheet*>(this)->FindRow(name));
}

bool KelvoPropertySheet::SetValue(const char* name, const KelvoPropertyValue& value) {
  KelvoPropertyRow* row = FindRow(name);
  // The variant's index is its type: an int64_t offered to a double row is refused, not converted.
  // Kinds that share a type are not told apart, so a choice row takes any text.
  if (!row || row->value.index() != value.index()) return false;
  row->value = value;
  return true;
}

std::vector<const KelvoPropertyRow*> KelvoPropertySheet::Rows() const {
  std::vector<const KelvoPropertyRow*> rows;
  for (const KelvoPropertyCategory& category : categories_) {
    for (const KelvoPropertyRow& row : category.rows) rows.push_back(&row);
  }
  return rows;
}

void KelvoPropertySheet::Clear() {
  categories_.clear();
  current_ = 0;
}
