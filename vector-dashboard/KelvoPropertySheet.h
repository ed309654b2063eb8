#pragma once
// KelvoPropertySheet: the rows through which the designer shows and edits one
// object, without any window. An object fills a sheet with its categories
// and rows in order (KelvoObject::FillPropertyGrid); the designer builds its
// grid from the sheet, writes the edited values back into the same rows, and
// the object reads every row back by name (KelvoObject::ApplyPropertyGrid).
//
// Labels and choice texts are already translated; row names are fixed. A
// choice row holds the text of its choice, not an index: the object maps the
// text back to its stored code. A row that is missing when the object reads
// the sheet back leaves its field as it is.
#include <cstdint>
#include <variant>
#include <vector>

#include "foundation/YArrayNumeric.h"
#include "foundation/YArrayString.h"
#include "foundation/YString.h"
#include "nivragfex/YGColor.h"
#include "nivragfex/YGGeometry.h"
#include "nivragfex/YGImage.h"
#include "vector-dashboard/KelvoValueLists.h"

// How a row is shown and edited, with the type its value holds.
enum class KelvoRowKind {
  kBool,            // bool
  kText,            // YString
  kMaskedText,      // YString, shown masked (a password's stored form)
  kLongText,        // YString with real line breaks; edited in a text dialog
  kFloat,           // double
  kInteger,         // int64_t
  kChoice,          // YString, one of the row's choices
  kEditableChoice,  // YString, any text; the choices are suggestions
  kColour,          // YGColor: red, green and blue are shown, alpha is not
  kPoint,           // YGPoint
  kSize,            // YGSize
  kFloatList,       // YArrayFloat64
  kIntegerList,     // YArrayUint32
  kPointList,       // wxArrayYGPoint
  kPathItems,       // KelvoPathStructArray
  kColorStops,      // KelvoColorStopArray
  kPicture,         // YGImage
  kFaceName,        // YString, one of the row's choices: the shared face names
};

// The English name of the kind ("Bool", "Point"...), for tests and messages.
const char* KelvoRowKindName(KelvoRowKind kind);

using KelvoPropertyValue =
    std::variant<bool, YString, double, int64_t, YGColor, YGPoint, YGSize, YArrayFloat64, YArrayUint32,
                 wxArrayYGPoint, KelvoPathStructArray, KelvoColorStopArray, YGImage>;

struct KelvoPropertyRow {
  YString name;
  YString label;
  KelvoRowKind kind = KelvoRowKind::kText;
  KelvoPropertyValue value;
  // The choices of a choice or face-name row, the suggestions of an editable
  // choice; empty for the other kinds.
  YArrayString choices;
};

struct KelvoPropertyCategory {
  // The English label, fixed whatever the language: other categories are
  // inserted before a category by it.
  YString name;
  YString label;
  std::vector<KelvoPropertyRow> rows;
};

class KelvoPropertySheet {
 public:
  // Appends a category; the rows added next go into it.
  void AddCategory(const YString& name, const YString& label);
  // Inserts a category before the one named `before` (appends it when there
  // is none); the rows added next go into it.
  void InsertCategoryBefore(const char* before, const YString& name, const YString& label);
  // Appends the row to the category that was added or inserted last; a
  // sheet without one gets a category without a name first.
  void AddRow(KelvoPropertyRow row);

  const std::vector<KelvoPropertyCategory>& GetCategories() const { return categories_; }
  // The first row of that name in any category; null when there is none.
  const KelvoPropertyRow* FindRow(const char* name) const;
  KelvoPropertyRow* FindRow(const char* name);
  // Stores an edited value in the row of that name. False, and nothing
  // changed, when there is no such row or the value's type is not the row's.
  bool SetValue(const char* name, const KelvoPropertyValue& value);
  // Every row, in order, across the categories.
  std::vector<const KelvoPropertyRow*> Rows() const;
  void Clear();

 private:
  std::vector<KelvoPropertyCategory> categories_;
  // The category that receives new rows.
  size_t current_ = 0;
};
