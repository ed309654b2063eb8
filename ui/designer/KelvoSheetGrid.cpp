/*
 * Carries a property sheet into a wxPropertyGrid and back. KelvoFillGrid appends a category row
 * for each sheet category and below it a grid row for each sheet row whose kind has a type;
 * KelvoReadGrid later finds those rows by name and writes their values into the sheet. Both go
 * through kGridRowTypes, which pairs a factory with a reader for each kind, so a value returns in
 * the form the sheet stores. The sheet given to KelvoReadGrid needs the same row names and kinds
 * as the one that filled the grid.
 */
#include "ui/designer/KelvoSheetGrid.h"

#include <wx/propgrid/advprops.h>
#include <wx/propgrid/props.h>

#include "ui/designer/KelvoGeometryRows.h"
#include "ui/designer/KelvoImageRow.h"
#include "ui/designer/KelvoListRows.h"

namespace {

wxString Wx(const YString& text) { return wxString::FromUTF8(text.c_str()); }
YString Y(const wxString& text) { return YString(text.utf8_str().data()); }

wxArrayString Choices(const KelvoPropertyRow& row) {
  wxArrayString choices;
  for (uint32_t i = 0; i < row.choices.GetCount(); ++i) choices.Add(Wx(row.choices.GetAt(i)));
  return choices;
}

// The row's kind decides which T is asked for. std::get throws std::bad_variant_access when the
// value holds another type, so kind and value type must agree.
template <typename T>
const T& Held(const KelvoPropertyRow& row) {
  return std::get<T>(row.value);
}

// The row factories, one per kind.
wxPGProperty* MakeBool(const KelvoPropertyRow& row) {
  return new wxBoolProperty(Wx(row.label), Wx(row.name), Held<bool>(row));
}
wxPGProperty* MakeText(const KelvoPropertyRow& row) {
  return new wxStringProperty(Wx(row.label), Wx(row.name), Wx(Held<YString>(row)));
}
wxPGProperty* MakeLongText(const KelvoPropertyRow& row) {
  return new wxLongStringProperty(Wx(row.label), Wx(row.name), Wx(Held<YString>(row)));
}
wxPGProperty* MakeFloat(const KelvoPropertyRow& row) {
  return new wxFloatProperty(Wx(row.label), Wx(row.name), Held<double>(row));
}
wxPGProperty* MakeInteger(const KelvoPropertyRow& row) {
  return new wxIntProperty(Wx(row.label), Wx(row.name), wxLongLong(Held<int64_t>(row)));
}
wxPGProperty* MakeChoice(const KelvoPropertyRow& row) {
  const wxArrayString choices = Choices(row);
  // The row is selected by index: with the choices "Left", "Center" and "Right", a held "Center"
  // gives 1. A text that is not listed selects the first entry.
  const int shown = choices.Index(Wx(Held<YString>(row)));
  return new wxEnumProperty(Wx(row.label), Wx(row.name), choices, wxArrayInt(), shown == wxNOT_FOUND ? 0 : shown);
}
wxPGProperty* MakeEditableChoice(const KelvoPropertyRow& row) {
  // Unlike MakeChoice, this passes the held text itself, so a text outside the choices is still
  // shown.
  return new wxEditEnumProperty(Wx(row.label), Wx(row.name), Choices(row), wxArrayInt(), Wx(Held<YString>(row)));
}
wxPGProperty* MakeColour(const KelvoPropertyRow& row) {
  const YGColor& colour = Held<YGColor>(row);
  // Only red, green and blue go to the grid; the alpha of the held colour is not shown.
  return new wxColourProperty(Wx(row.label), Wx(row.name),
                              wxColour(colour.GetRed(), colour.GetGreen(), colour.GetBlue()));
}
wxPGProperty* MakePoint(const KelvoPropertyRow& row) {
  return YGPointProperty(Wx(row.label), Wx(row.name), Held<YGPoint>(row));
}
wxPGProperty* MakeSize(const KelvoPropertyRow& row) {
  return YGSizeProperty(Wx(row.label), Wx(row.name), Held<YGSize>(row));
}
// Row::Value must be the very list type that the sheet holds for the kind, since Held asks for it
// by type.
template <typename Row>
wxPGProperty* MakeList(const KelvoPropertyRow& row) {
  return Row::Create(Wx(row.label), Wx(row.name), Held<typename Row::Value>(row));
}
wxPGProperty* MakePicture(const KelvoPropertyRow& row) {
  YGImage picture = Held<YGImage>(row);
  return wxImageProperty(Wx(row.label), Wx(row.name), picture.ToWxImage());
}

// The readers, one per kind: the grid row's value as the sheet holds it.
bool ReadBool(const wxPGProperty& property, KelvoPropertyValue& value) {
  value = property.GetValue().GetBool();
  return true;
}
bool ReadText(const wxPGProperty& property, KelvoPropertyValue& value) {
  value = Y(property.GetValue().GetString());
  return true;
}
// The value of a wxEnumProperty is a number, not its label, so the choice is read back as the text
// the row shows.
bool ReadShownText(const wxPGProperty& property, KelvoPropertyValue& value) {
  value = Y(property.GetValueAsString());
  return true;
}
bool ReadFloat(const wxPGProperty& property, KelvoPropertyValue& value) {
  value = property.GetValue().GetDouble();
  return true;
}
// GetLongLong is used because GetLong would cut large numbers where long has 32 bits.
bool ReadInteger(const wxPGProperty& property, KelvoPropertyValue& value) {
  value = int64_t(property.GetValue().GetLongLong().GetValue());
  return true;
}
bool ReadColour(const wxPGProperty& property, KelvoPropertyValue& value) {
  // wxColourProperty derives from wxSystemColourProperty, so the cast accepts the rows MakeColour
  // creates; GetVal then gives the colour whichever way the variant stores it.
  const auto* row = dynamic_cast<const wxSystemColourProperty*>(&property);
  if (!row) return false;
  const wxColour colour = row->GetVal().m_colour;
  if (!colour.IsOk()) return false;
  // The sheet's colour row leaves the stored alpha to the object.
  value = YGColor(colour.Red(), colour.Green(), colour.Blue(), 255);
  return true;
}
// A row of another class gives false and leaves the value as it was, so KelvoReadGrid does not
// write it to the sheet. ReadSize, ReadList and ReadPicture keep the same rule.
bool ReadPoint(const wxPGProperty& property, KelvoPropertyValue& value) {
  const auto* row = dynamic_cast<const YGPointPropertyClass*>(&property);
  if (row) value = row->GetHeldValue();
  return row != nullptr;
}
bool ReadSize(const wxPGProperty& property, KelvoPropertyValue& value) {
  const auto* row = dynamic_cast<const YGSizePropertyClass*>(&property);
  if (row) value = row->GetHeldValue();
  return row != nullptr;
}
template <typename Row>
bool ReadList(const wxPGProperty& property, KelvoPropertyValue& value) {
  const auto* row = dynamic_cast<const Row*>(&property);
  if (row) value = row->GetHeldValue();
  return row != nullptr;
}
bool ReadPicture(const wxPGProperty& property, KelvoPropertyValue& value) {
  const auto* row = dynamic_cast<const wxImagePropertyClass*>(&property);
  if (!row) return false;
  // The held image is wrapped in a YGImage again, the reverse of ToWxImage in MakePicture.
  value = YGImage(row->GetHeldValue());
  return true;
}

// How the grid handles one kind of row. The reader must suit the class that the factory creates,
// because several readers cast to that class.
struct GridRowType {
  KelvoRowKind kind;
  // Null while the grid has no row type for the kind.
  wxPGProperty* (*make)(const KelvoPropertyRow& row);
  bool (*read)(const wxPGProperty& property, KelvoPropertyValue& value);
  // An attribute switched on once the row is in the grid; null for none.
  const wxChar* attribute = nullptr;
};

// A kind without an entry here is left out by both filling and reading. Masked text is a plain
// text row with the password attribute, and a face name is a choice row, so both reuse existing
// functions.
const GridRowType kGridRowTypes[] = {
    {KelvoRowKind::kBool, MakeBool, ReadBool},
    {KelvoRowKind::kText, MakeText, ReadText},
    {KelvoRowKind::kMaskedText, MakeText, ReadText, wxPG_STRING_PASSWORD},
    {KelvoRowKind::kLongText, MakeLongText, ReadText},
    {KelvoRowKind::kFloat, MakeFloat, ReadFloat},
    {KelvoRowKind::kInteger, MakeInteger, ReadInteger},
    {KelvoRowKind::kChoice, MakeChoice, ReadShownText},
    {KelvoRowKind::kEditableChoice, MakeEditableChoice, ReadShownText},
    {KelvoRowKind::kColour, MakeColour, ReadColour},
    {KelvoRowKind::kPoint, MakePoint, ReadPoint},
    {KelvoRowKind::kSize, MakeSize, ReadSize},
    {KelvoRowKind::kFloatList, MakeList<YArrayFloat64PropertyClass>, ReadList<YArrayFloat64PropertyClass>},
    {KelvoRowKind::kIntegerList, MakeList<YArrayUint32PropertyClass>, ReadList<YArrayUint32PropertyClass>},
    {KelvoRowKind::kPointList, MakeList<wxArrayYGPointPropertyClass>, ReadList<wxArrayYGPointPropertyClass>},
    {KelvoRowKind::kPathItems, MakeList<KelvoPathStructArrayPropertyClass>, ReadList<KelvoPathStructArrayPropertyClass>},
    {KelvoRowKind::kColorStops, MakeList<KelvoColorStopArrayPropertyClass>, ReadList<KelvoColorStopArrayPropertyClass>},
    {KelvoRowKind::kPicture, MakePicture, ReadPicture},
    {KelvoRowKind::kFaceName, MakeChoice, ReadShownText},
};

// An entry with a null factory counts as no type at all, so callers can use make and read without
// testing them.
const GridRowType* TypeOf(KelvoRowKind kind) {
  for (const GridRowType& type : kGridRowTypes)
    if (type.kind == kind) return type.make ? &type : nullptr;
  return nullptr;
}

}  // namespace

// Uses the same lookup as filling and reading, so its answer matches what KelvoFillGrid will show.
bool KelvoGridShowsKind(KelvoRowKind kind) { return TypeOf(kind) != nullptr; }

void KelvoFillGrid(wxPropertyGrid& grid, const KelvoPropertySheet& sheet) {
  int number = 0;
  for (const KelvoPropertyCategory& category : sheet.GetCategories()) {
    // Names in a grid are unique; nothing reads a category back by name.
    grid.Append(new wxPropertyCategory(Wx(category.label), wxString::Format("Category_%d", ++number)));
    for (const KelvoPropertyRow& row : category.rows) {
      const GridRowType* type = TypeOf(row.kind);
      if (!type) continue;
      // The grid owns the row from here on and deletes it; the returned pointer is only borrowed
      // for the attribute.
      wxPGProperty* property = grid.Append(type->make(row));
      if (type->attribute) property->SetAttribute(type->attribute, true);
    }
  }
}

void KelvoReadGrid(const wxPropertyGrid& grid, KelvoPropertySheet& sheet) {
  for (const KelvoPropertyRow* row : sheet.Rows()) {
    const GridRowType* type = TypeOf(row->kind);
    // A kind without a type, or a name the grid does not have, gives null here, and the sheet
    // keeps its value for that row.
    wxPGProperty* property = type ? grid.GetPropertyByName(Wx(row->name)) : nullptr;
    KelvoPropertyValue value = row->value;
    // The value is written whenever the reader succeeds, whether or not the user changed it;
    // nothing here compares it with the old one.
    if (property && type->read(*property, value)) sheet.SetValue(row->name, value);
  }
}
