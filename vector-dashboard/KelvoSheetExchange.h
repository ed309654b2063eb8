#pragma once
// KelvoSheetExchange: one pass over an object's rows that either fills a
// property sheet from the object's fields or reads the sheet back into them,
// so that each type lists its rows once, in order, for both directions.
//
// Filling appends a row per call, its label and choice texts through the
// engine's translation hook. Applying reads the row of the name into the
// field; a missing row, or one holding another type of value, leaves the
// field as it is.
#include <cstdint>

#include "foundation/YArrayString.h"
#include "foundation/YString.h"
#include "vector-dashboard/KelvoPropertySheet.h"

// One choice of a choice row: its English label and the code it stands for.
struct KelvoChoice {
  const char* label;
  int32_t code;
};

// How a choice row shows a stored code and maps its text back to a code.
// Stored codes are those of the file, not positions in the list.
struct KelvoChoiceRule {
  // The row's choices, in the order shown.
  const KelvoChoice* choices;
  uint32_t count;
  // The position of the choice shown for a code that no choice has.
  uint32_t fallback;
  // The code of a text that matches none of the texts read back.
  int32_t readDefault;
  // The texts read back, when they are more than the row's own choices (two
  // rows that share one mapping); null for the choices themselves.
  const KelvoChoice* readBack = nullptr;
  uint32_t readBackCount = 0;
};

// The translated text shown for the code.
YString KelvoChoiceShown(const KelvoChoiceRule& rule, int32_t code);
// The code of the translated text (compared byte by byte, case included);
// the rule's default when none matches.
int32_t KelvoChoiceRead(const KelvoChoiceRule& rule, const YString& text);
// The translated choices in order.
YArrayString KelvoChoiceLabels(const KelvoChoiceRule& rule);

class KelvoSheetExchange {
 public:
  // Fills the sheet.
  explicit KelvoSheetExchange(KelvoPropertySheet& sheet) : target_(&sheet), source_(&sheet) {}
  // Reads the sheet back.
  explicit KelvoSheetExchange(const KelvoPropertySheet& sheet) : source_(&sheet) {}

  bool Applying() const { return target_ == nullptr; }

  // A category whose label is the translated text followed by the suffix
  // (" 1" for a numbered value source). Nothing when applying.
  void Category(const char* label, const YString& suffix = YString());
  // The same, inserted before the category of the English name `before`.
  void CategoryBefore(const char* before, const char* label);

  void Bool(const YString& name, const char* label, bool& field);
  void Text(const YString& name, const char* label, YString& field);
  // The text as it stands; the owner decides what a changed text means.
  void MaskedText(const YString& name, const char* label, YString& field);
  // Shown with its real line breaks and tabs. Read back, every two-character
  // backslash-n becomes a line break and backslash-t a tab, in one pass.
  void LongText(const YString& name, const char* label, YString& field);
  void Float(const YString& name, const char* label, double& field);
  // Read back held to the range of the field.
  void Integer(const YString& name, const char* label, int32_t& field);
  // The colour's alpha as an integer row; read back, its low byte.
  void Opacity(const YString& name, const char* label, YGColor& field);
  // Red, green and blue, shown opaque; reading back keeps the stored alpha.
  void Colour(const YString& name, const char* label, YGColor& field);
  void Choice(const YString& name, const char* label, int32_t& field, const KelvoChoiceRule& rule);
  // Any text; the suggestions are offered as they stand (they are values,
  // not words of the interface).
  void EditableChoice(const YString& name, const char* label, YString& field, const YArrayString& suggestions);
  // One of the shared face names, with the field's own face added when the
  // list lacks it.
  void FaceName(const YString& name, const char* label, YString& field);
  void Point(const YString& name, const char* label, YGPoint& field);
  void Size(const YString& name, const char* label, YGSize& field);
  void FloatList(const YString& name, const char* label, YArrayFloat64& field);
  void IntegerList(const YString& name, const char* label, YArrayUint32& field);
  void PointList(const YString& name, const char* label, wxArrayYGPoint& field);
  void PathItems(const YString& name, const char* label, KelvoPathStructArray& field);
  void ColorStops(const YString& name, const char* label, KelvoColorStopArray& field);
  // Read back, an empty picture leaves the field: the designer hands back no
  // pixels for a file it could not load.
  void Picture(const YString& name, const char* label, YGImage& field);

 private:
  // Fills a row of the kind with the value, or reads the row's value of the
  // same type; false when applying found no such value.
  template <typename T>
  bool Exchange(const YString& name, const char* label, KelvoRowKind kind, T& field,
                YArrayString choices = YArrayString());

  KelvoPropertySheet* target_ = nullptr;
  const KelvoPropertySheet* source_;
};

// Fill and apply for a value that lists its rows through a public
// ExchangeRows (the pen, the brush, a value source); the extra arguments go
// to it. Filling only reads the owner.
template <typename Owner, typename... Args>
void KelvoFillSheet(const Owner& owner, KelvoPropertySheet& sheet, Args... args) {
  KelvoSheetExchange exchange(sheet);
  const_cast<Owner&>(owner).ExchangeRows(exchange, args...);
}

template <typename Owner, typename... Args>
void KelvoApplySheet(Owner& owner, const KelvoPropertySheet& sheet, Args... args) {
  KelvoSheetExchange exchange(sheet);
  owner.ExchangeRows(exchange, args...);
}
