// The property sheets of the vector-dashboard objects: which rows each type
// shows, that a sheet read back unchanged changes nothing, what each typed
// value changes, how choice texts map to the stored codes, and the rows with
// rules of their own (format strings, face names, passwords, colours).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KelvoEveryType.h"
#include "KelvoSheetTables.h"
#include "KelvoTestObjects.h"
#include "KelvoTestSupport.h"
#include "foundation/YPasswordHash.h"
#include "foundation/YTinyXmlDocument.h"
#include "vector-dashboard/KelvoBrush.h"
#include "vector-dashboard/KelvoCondition.h"
#include "vector-dashboard/KelvoNeedle.h"
#include "vector-dashboard/KelvoObdiiValue.h"
#include "vector-dashboard/KelvoPath.h"
#include "vector-dashboard/KelvoPen.h"
#include "vector-dashboard/KelvoPicture.h"
#include "vector-dashboard/KelvoPolygon.h"
#include "vector-dashboard/KelvoPropertySheet.h"
#include "vector-dashboard/KelvoStateTracker.h"
#include "vector-dashboard/KelvoText.h"
#include "vector-dashboard/KelvoTickMarks.h"
#include "vector-dashboard/KelvoTranslateText.h"
#include "vector-dashboard/KelvoTypes.h"
#include "vector-dashboard/Kelvoboard.h"

namespace {

using kelvotest::ExpectedSheet;
using kelvotest::LinesOf;
using kelvotest::SheetLines;
using kelvotest::WrittenDocument;

// The codes come from the type table itself, so a newly added type joins the loops below without a
// change here. It then also needs an entry in the expected sheets, since an empty one stops that
// test.
std::vector<uint32_t> EveryTypeCode() {
  uint32_t count = 0;
  const KelvoTypeInfo* types = KelvoTypeTable(count);
  std::vector<uint32_t> codes;
  for (uint32_t i = 0; i < count; ++i) codes.push_back(types[i].code);
  return codes;
}

// The caller owns the result. An unknown code would give null, and the tests dereference without a
// check, so pass only codes from the table or the named constants.
std::unique_ptr<KelvoObject> NewObject(uint32_t code) { return std::unique_ptr<KelvoObject>(KelvoCreateObject(code)); }

// The written text serves as a snapshot of the object's stored values: tests take one before and
// one after a sheet is applied and compare the two.
std::string WrittenXml(const KelvoObject& object) {
  WrittenDocument document;
  object.WriteXml(document.root());
  return document.Text();
}

// Every leaf below the element, keyed by its path of element names; the
// second and later elements of one name among siblings get their index
// ("width/item[1]").
void CollectLeaves(YXmlDocument& document, YXmlNode element, const std::string& path,
                   std::map<std::string, std::string>& leaves) {
  // The counter belongs to one call and thus to the children of one element. Equal names under
  // different parents do not disturb each other.
  std::map<std::string, int> seen;
  for (YXmlNode child = document.GetFirstChild(element); child; child = document.GetNextSibling(element, child)) {
    std::string name = document.GetName(child);
    // The counter is read before it is raised: the first "item" gets 0, which is false, and keeps
    // its bare name, while the second gets 1 and becomes "item[1]". The lookup uses the bare name,
    // so the suffix must be added afterwards.
    if (const int index = seen[name]++) name += "[" + std::to_string(index) + "]";
    if (!path.empty()) name = path + "/" + name;
    // An element without child elements counts as a leaf even when its text is empty. An empty
    // list such as "ellipse_pen/dash_sizes" is therefore a leaf of its own, and stops being one as
    // soon as it holds items.
    if (document.GetFirstChild(child)) {
      CollectLeaves(document, child, name, leaves);
    } else {
      leaves[name] = document.GetText(child);
    }
  }
}

std::map<std::string, std::string> Leaves(const std::string& xml) {
  YTinyXmlDocument document(YXML_TEXT_UTF8);
  EXPECT_EQ(1, document.LoadString(xml.c_str())) << xml;
  std::map<std::string, std::string> leaves;
  // The walk starts with an empty path, so the root's own name appears in no key: paths begin with
  // names such as "visible" or "ellipse_pen/width".
  CollectLeaves(document, document.GetRoot(), "", leaves);
  return leaves;
}

// The leaves whose text differs, with their new text ("(gone)" when absent).
std::map<std::string, std::string> ChangedLeaves(const std::string& before, const std::string& after) {
  // Two passes are needed, since the first sees just the leaves that exist afterwards. Filling an
  // empty dash list with 2 and 1 shows the difference: the first pass reports "item" and "item[1]"
  // as new, the second reports the bare "dash_sizes" as "(gone)".
  const std::map<std::string, std::string> old = Leaves(before);
  std::map<std::string, std::string> changed;
  for (const auto& [path, text] : Leaves(after)) {
    auto found = old.find(path);
    if (found == old.end() || found->second != text) changed[path] = text;
  }
  const std::map<std::string, std::string> now = Leaves(after);
  for (const auto& [path, text] : old) {
    if (!now.count(path)) changed[path] = "(gone)";
  }
  return changed;
}

// The object is const here, so filling a sheet changes nothing in it. Edits made to the returned
// sheet reach the object when ApplyPropertyGrid is called with it.
KelvoPropertySheet SheetOf(const KelvoObject& object) {
  KelvoPropertySheet sheet;
  object.FillPropertyGrid(sheet);
  return sheet;
}

YString TextOf(const KelvoPropertySheet& sheet, const char* row) {
  const KelvoPropertyRow* found = sheet.FindRow(row);
  EXPECT_NE(nullptr, found) << row;
  // A missing row and a row holding something other than text both fail the test and then yield an
  // empty string. The caller goes on without dereferencing null.
  const YString* text = found ? std::get_if<YString>(&found->value) : nullptr;
  EXPECT_NE(nullptr, text) << row;
  return text ? *text : YString();
}

bool HasChoice(const KelvoPropertyRow& row, const char* text) {
  for (uint32_t i = 0; i < row.choices.GetCount(); ++i) {
    if (row.choices.GetAt(i) == text) return true;
  }
  return false;
}

// Fills a sheet from the object, stores one typed value in it and reads it
// back.
void Type(KelvoObject& object, const char* row, const KelvoPropertyValue& value) {
  // The whole sheet goes back, not just the typed row, so the other rows are read back with the
  // values they showed. A test using this helper would therefore also notice a neighbouring row
  // that does not survive the round trip.
  KelvoPropertySheet sheet = SheetOf(object);
  // ASSERT leaves this helper but not the calling test, which continues with an object that
  // nothing was applied to.
  ASSERT_TRUE(sheet.SetValue(row, value)) << row;
  object.ApplyPropertyGrid(sheet);
}

TEST(KelvoPropertySheet, EveryTypeShowsItsRowsInOrder) {
  for (uint32_t code : EveryTypeCode()) {
    SCOPED_TRACE(KelvoTypeName(code).c_str());
    const SheetLines expected = ExpectedSheet(code);
    // This stops with a clear failure when a type has no expected rows, before an empty list is
    // compared with a filled one.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(expected, LinesOf(SheetOf(*NewObject(code))));
  }
}

TEST(KelvoPropertySheet, PenAndBrushShowTheirOwnCategories) {
  KelvoPropertySheet pen;
  KelvoPen().FillPropertyGrid(pen);
  EXPECT_EQ(kelvotest::PenLines(), LinesOf(pen));
  KelvoPropertySheet brush;
  KelvoBrush().FillPropertyGrid(brush);
  EXPECT_EQ(kelvotest::BrushLines(), LinesOf(brush));
  KelvoPropertySheet value;
  // The number becomes part of the row names, as in "Obdii_Pid2", so that two value sources can
  // share one sheet. The same number has to be given when filling and when reading back.
  KelvoObdiiValue().FillPropertyGrid(value, 2);
  EXPECT_EQ(kelvotest::ObdiiLines(2), LinesOf(value));
}

TEST(KelvoPropertySheet, ANumberedValueSourceReadsOnlyItsOwnRows) {
  KelvoObdiiValue first;
  KelvoObdiiValue second;
  KelvoPropertySheet sheet;
  first.FillPropertyGrid(sheet, 1);
  second.FillPropertyGrid(sheet, 2);
  // Both sources fill the same sheet and then read from it, but the edit goes to the row of number
  // 2. The first must keep "SAE.RPM", which fails if it ever reads a row without regard to its
  // number.
  ASSERT_TRUE(sheet.SetValue("Obdii_Pid2", KelvoPropertyValue(YString("SAE.MAP"))));
  first.ApplyPropertyGrid(sheet, 1);
  second.ApplyPropertyGrid(sheet, 2);
  EXPECT_STREQ("SAE.RPM", first.GetPidName().c_str());
  EXPECT_STREQ("SAE.MAP", second.GetPidName().c_str());
}

TEST(KelvoPropertySheet, RoundedRectangleCategoryStandsBeforeThePen) {
  const KelvoPropertySheet sheet = SheetOf(*NewObject(kKelvoTypeRoundedRectangle));
  std::vector<std::string> names;
  for (const KelvoPropertyCategory& category : sheet.GetCategories()) names.push_back(category.name.c_str());
  // The comparison fixes the whole order: the category that the rounded rectangle adds stands
  // beside that of the rectangle and is not appended after "Brush".
  EXPECT_EQ((std::vector<std::string>{"Object", "Rectangle", "Rounded Rectangle", "Pen", "Brush"}), names);
}

// An object of the type with a value other than its default in every field,
// each a value its rows can show.
std::unique_ptr<KelvoObject> EveryKeyObject(uint32_t code) {
  // The shared helper of the same name supplies the non-default values; the lines below replace
  // some of them. A code without a matching choice would be shown as the fallback choice, read
  // back as that, and so break the unchanged round trip.
  std::unique_ptr<KelvoObject> object(kelvotest::EveryKeyObject(code));
  object->GetBrush().SetImagePattern(kelvotest::PatternImage(3, 2));
  object->GetPen().SetStyle(KelvoPen::kStyleTransparent);
  if (auto* text = dynamic_cast<KelvoText*>(object.get())) {
    text->SetJustification(KelvoText::kRight, KelvoText::kBottom);
    // The text holds a real line break and a real tab but no backslash. Reading the sheet back
    // turns typed escapes into such characters, so this text has to pass through unaltered.
    text->SetFormatString("RPM\n%.0f\tx");
  }
  if (auto* picture = dynamic_cast<KelvoPicture*>(object.get())) picture->SetImage(kelvotest::PatternImage(6, 4));
  return object;
}

TEST(KelvoPropertySheet, ASheetReadBackUnchangedKeepsEveryWrittenValue) {
  for (uint32_t code : EveryTypeCode()) {
    SCOPED_TRACE(KelvoTypeName(code).c_str());
    std::unique_ptr<KelvoObject> object = EveryKeyObject(code);
    const std::string before = WrittenXml(*object);
    // Cleaning first makes the final check meaningful: applying a sheet marks the object dirty
    // even when no written value differs.
    kelvotest::CleanAll(*object);
    object->ApplyPropertyGrid(SheetOf(*object));
    EXPECT_EQ(before, WrittenXml(*object));
    EXPECT_TRUE(object->IsDirty());
  }
}

TEST(KelvoPropertySheet, PenAndBrushReadBackUnchangedKeepTheirValues) {
  std::unique_ptr<KelvoObject> object = EveryKeyObject(kKelvoTypeEllipse);
  KelvoPen& pen = object->GetPen();
  KelvoBrush& brush = object->GetBrush();
  // The pen and brush are filled, applied and written here by themselves, without the object's own
  // sheet around them. Both go into one document under different names, so a single text
  // comparison covers the two.
  WrittenDocument before;
  pen.WriteXml(before.root(), "pen");
  brush.WriteXml(before.root(), "brush");
  KelvoPropertySheet penSheet;
  pen.FillPropertyGrid(penSheet);
  pen.ApplyPropertyGrid(penSheet);
  KelvoPropertySheet brushSheet;
  brush.FillPropertyGrid(brushSheet);
  brush.ApplyPropertyGrid(brushSheet);
  WrittenDocument after;
  pen.WriteXml(after.root(), "pen");
  brush.WriteXml(after.root(), "brush");
  EXPECT_EQ(before.Text(), after.Text());
}

TEST(KelvoPropertySheet, MissingRowsLeaveTheirFields) {
  for (uint32_t code : EveryTypeCode()) {
    SCOPED_TRACE(KelvoTypeName(code).c_str());
    // The object starts with values other than the defaults. A field that was reset because its
    // row is absent would then differ in the written text; on a new object that mistake would go
    // unseen.
    std::unique_ptr<KelvoObject> object = EveryKeyObject(code);
    const std::string before = WrittenXml(*object);
    object->ApplyPropertyGrid(KelvoPropertySheet());
    EXPECT_EQ(before, WrittenXml(*object));
  }
}

TEST(KelvoPropertySheet, AValueOfAnotherTypeIsNotStored) {
  KelvoPropertySheet sheet = SheetOf(*NewObject(kKelvoTypeEllipse));
  // The row holds a point, so a plain number is refused although the row exists. The next call is
  // refused because no such row exists; both report false instead of converting the value or
  // creating a row.
  EXPECT_FALSE(sheet.SetValue("Ellipse_CenterPoint", KelvoPropertyValue(2.5)));
  EXPECT_FALSE(sheet.SetValue("Ellipse_Nowhere", KelvoPropertyValue(2.5)));
  EXPECT_TRUE(sheet.SetValue("Ellipse_HorizontalRadius", KelvoPropertyValue(2.5)));
  EXPECT_EQ(2.5, std::get<double>(sheet.FindRow("Ellipse_HorizontalRadius")->value));
}

TEST(KelvoPropertySheet, ACategoryInsertedBeforeAnAbsentOneGoesLast) {
  KelvoPropertySheet sheet;
  sheet.AddCategory("First", "First");
  sheet.InsertCategoryBefore("Nowhere", "Second", "Second");
  // AddRow names no category. The row is expected in "Second", which is both the last category and
  // the one just inserted.
  sheet.AddRow(KelvoPropertyRow{"Row", "Row", KelvoRowKind::kBool, true, {}});
  ASSERT_EQ(2u, sheet.GetCategories().size());
  EXPECT_STREQ("Second", sheet.GetCategories()[1].name.c_str());
  EXPECT_EQ(1u, sheet.GetCategories()[1].rows.size());
}

YArrayFloat64 Doubles(std::initializer_list<double> values) { return kelvotest::Lengths(values); }

YArrayUint32 Integers(std::initializer_list<uint32_t> values) {
  YArrayUint32 list;
  for (uint32_t v : values) list.Add(v);
  return list;
}

// The default polygon's corners with the first moved to (1, 2).
wxArrayYGPoint FirstPointChanged() {
  // The points are copied out of a temporary polygon before it dies. Changing just the first one
  // keeps the expected difference small: the x and y of the first item, with no leaf for the other
  // corners.
  wxArrayYGPoint points = KelvoPolygon().GetPoints();
  *points.GetAt(0) = YGPoint(1, 2);
  return points;
}

// The default path's items with the first a line to (5, 6).
KelvoPathStructArray FirstItemChanged() {
  KelvoPathStructArray items = KelvoPath().GetItems();
  KelvoPathStruct* first = items.GetAt(0);
  // The type changes along with the point, so this case expects three leaves: "path_type" becomes
  // 2, and the first point's x and y become 5 and 6.
  first->type = kKelvoPathLineTo;
  *first->points.GetAt(0) = YGPoint(5, 6);
  return items;
}

// The default brush's stops with the first at 25 % in (9, 8, 7, 6).
KelvoColorStopArray FirstStopChanged() {
  // The alpha of 6 is written in two places, once inside the colour and once as the stop's
  // opacity. One typed stop therefore changes six leaves, counting the offset and the three colour
  // parts.
  KelvoColorStopArray stops = KelvoBrush().GetColorStops();
  *stops.GetAt(0) = KelvoColorStop(25.0, YGColor(9, 8, 7, 6));
  return stops;
}

struct TypedCase {
  uint32_t code;
  const char* row;
  // The value must have exactly the type its row holds, because SetValue refuses another. That is
  // why the cases spell out YString("...") and int64_t(...) and write whole numbers as 2.0 for
  // rows that hold a double.
  KelvoPropertyValue value;
  // The leaves of the written properties that change, with their new text.
  std::map<std::string, std::string> changes;
};

// Each typed value alone, on a new object of its type.
TEST(KelvoPropertySheet, EachTypedValueChangesOnlyItsField) {
  // A value equal to the default leaves no trace in the differences: typing (12.5, 40) as the
  // ellipse's centre reports x alone, since y was 40 already. The pen's opacity 0x180 is 384,
  // whose low byte is 128, and that is written twice, as the opacity and as the colour's alpha.
  // The brush's image opacity keeps the full 300.
  const TypedCase cases[] = {
      {kKelvoTypeEllipse, "Object_Visible", false, {{"visible", "no"}}},
      {kKelvoTypeEllipse, "Object_Id", YString("lamp"), {{"object_id", "lamp"}}},
      {kKelvoTypeEllipse, "Object_Description", YString("Oil lamp"), {{"description", "Oil lamp"}}},
      {kKelvoTypeEllipse, "Ellipse_CenterPoint", YGPoint(12.5, 40), {{"center_point/x", "12.500000"}}},
      {kKelvoTypeEllipse, "Ellipse_VerticalRadius", 7.25, {{"vert_radius", "7.250000"}}},
      {kKelvoTypeEllipse, "Pen_Width", 1.5, {{"ellipse_pen/width", "1.500000"}}},
      {kKelvoTypeEllipse, "Pen_UniformWidth", false, {{"ellipse_pen/uniform_width", "no"}}},
      {kKelvoTypeEllipse, "Pen_DashSize", Doubles({2, 1}),
       {{"ellipse_pen/dash_sizes/item", "2.000000"}, {"ellipse_pen/dash_sizes/item[1]", "1.000000"}, {"ellipse_pen/dash_sizes", "(gone)"}}},
      {kKelvoTypeEllipse, "Pen_Color", YGColor(10, 20, 30, 0),
       {{"ellipse_pen/color/red", "10"}, {"ellipse_pen/color/green", "20"}, {"ellipse_pen/color/blue", "30"}}},
      {kKelvoTypeEllipse, "Pen_Opacity", int64_t(0x180), {{"ellipse_pen/opacity", "128"}, {"ellipse_pen/color/alpha", "128"}}},
      {kKelvoTypeEllipse, "Pen_Cap", YString("Round"), {{"ellipse_pen/cap", "round"}}},
      {kKelvoTypeEllipse, "Pen_Style", YString("Transparent"), {{"ellipse_pen/style", "2"}}},
      {kKelvoTypeEllipse, "Brush_Style", YString("Hatch"), {{"ellipse_brush/style", "4"}}},
      {kKelvoTypeEllipse, "Brush_GradientStyle", YString("Linear"), {{"ellipse_brush/gradient_style", "2"}}},
      {kKelvoTypeEllipse, "Brush_GradientRadius2", 12.0, {{"ellipse_brush/gradient_radius_2", "12.000000"}}},
      {kKelvoTypeEllipse, "Brush_GradientColorStops", FirstStopChanged(),
       {{"ellipse_brush/gradient_color_stops/color_stop/offset", "25.000000"},
        {"ellipse_brush/gradient_color_stops/color_stop/color/red", "9"},
        {"ellipse_brush/gradient_color_stops/color_stop/color/green", "8"},
        {"ellipse_brush/gradient_color_stops/color_stop/color/blue", "7"},
        {"ellipse_brush/gradient_color_stops/color_stop/color/alpha", "6"},
        {"ellipse_brush/gradient_color_stops/color_stop/opacity", "6"}}},
      {kKelvoTypeEllipse, "Brush_HatchStyle", YString("Wave"), {{"ellipse_brush/hatch_style", "37"}}},
      {kKelvoTypeEllipse, "Brush_HatchOpacity", int64_t(0x101), {{"ellipse_brush/hatch_opacity", "1"}, {"ellipse_brush/hatch_color/alpha", "1"}}},
      {kKelvoTypeEllipse, "Brush_ImageOpacity", int64_t(300), {{"image_opacity", "300"}}},
      {kKelvoTypeEllipse, "Brush_ImageScale", 2.0, {{"ellipse_brush/image_scale", "2.000000"}}},
      {kKelvoTypeEllipse, "Brush_ImageRotation", 90.0, {{"ellipse_brush/image_rotation", "90.000000"}}},
      {kKelvoTypeRectangle, "Rectangle_Size", YGSize(3, 4), {{"width_and_height/x", "3.000000"}, {"width_and_height/y", "4.000000"}}},
      {kKelvoTypeRoundedRectangle, "RoundRectangle_Radius", 2.5, {{"round_rect_radius", "2.500000"}}},
      {kKelvoTypeRoundedRectangle, "RoundRectangle_UniformRadius", true, {{"round_rect_uniform_radius", "yes"}}},
      {kKelvoTypeArc, "Arc_Width", 3.5, {{"width", "3.500000"}}},
      {kKelvoTypeArc, "Arc_Angle", 45.0, {{"angle", "45.000000"}}},
      {kKelvoTypeWedge, "Wedge_Sweep", 120.0, {{"sweep", "120.000000"}}},
      {kKelvoTypeCurve, "Curve_SecondControlPoint", YGPoint(50, 25), {{"second_control_point/y", "25.000000"}}},
      {kKelvoTypeLine, "Line_EndPoint", YGPoint(90, 70), {{"end_point/y", "70.000000"}}},
      {kKelvoTypeLine, "Line_Width", Doubles({1, 2}), {{"width/item", "1.000000"}, {"width/item[1]", "2.000000"}}},
      {kKelvoTypePolygon, "Polygon_Points", FirstPointChanged(),
       {{"polygon_points/item/x", "1.000000"}, {"polygon_points/item/y", "2.000000"}}},
      {kKelvoTypePath, "Path_Path", FirstItemChanged(),
       {{"path/path_item/path_type", "2"}, {"path/path_item/path_points/item/x", "5.000000"}, {"path/path_item/path_points/item/y", "6.000000"}}},
      {kKelvoTypeContainer, "Container_ScaleX", 2.0, {{"scale_x", "2.000000"}}},
      {kKelvoTypeContainer, "Container_RotationPoint", YGPoint(10, 50), {{"rotation_point/x", "10.000000"}}},
      {kKelvoTypeContainer, "Container_EnableClipping", true, {{"enable_clipping", "yes"}}},
      {kKelvoTypeLayer, "Container_OffsetY", -4.0, {{"offset_y", "-4.000000"}}},
      {kKelvoTypeText, "Text_HorzJustification", YString("Left"), {{"horz_justification", "1"}}},
      {kKelvoTypeText, "Text_VertJustification", YString("Top"), {{"vert_justification", "3"}}},
      {kKelvoTypeText, "Text_FormatString", YString("a\\nb"), {{"text_string", "a\nb"}}},
      {kKelvoTypeText, "Text_RotationAngle", 30.0, {{"rotation_angle", "30.000000"}}},
      {kKelvoTypeText, "Text_UseObdiiValue", true, {{"use_obdii_value", "yes"}}},
      {kKelvoTypeText, "Obdii_Pid", YString("SAE.VSS"), {{"obdii_value/pid", "SAE.VSS"}}},
      {kKelvoTypeText, "Obdii_ValueType", YString("Unit (String)"), {{"obdii_value/value_type", "2"}}},
      {kKelvoTypeText, "Obdii_UnitSystem", YString("English"), {{"obdii_value/unit_system", "2"}}},
      {kKelvoTypeText, "Font_FaceName", YString("DejaVu Sans"), {{"text_font/face_name", "DejaVu Sans"}}},
      {kKelvoTypeText, "Font_Italic", true, {{"text_font/italic", "yes"}}},
      {kKelvoTypeText, "Font_Height", 9.0, {{"text_font/font_height", "9.000000"}}},
      {kKelvoTypeText, "Font_LayoutMethod", YString("Rectangle Size"), {{"text_font/font_layout_method", "1"}}},
      {kKelvoTypeNeedle, "Needle_Type", YString("Linear"), {{"needle_type", "1"}}},
      {kKelvoTypeNeedle, "Needle_CircularSweep", 180.0, {{"circular_sweep", "180.000000"}}},
      {kKelvoTypeNeedle, "Needle_LinearType", YString("Clip"), {{"linear_type", "2"}}},
      {kKelvoTypeNeedle, "Needle_LinearClipPoint", YGPoint(50, 45), {{"linear_clip_point/y", "45.000000"}}},
      {kKelvoTypeCondition, "Condition_Operator1", YString("Less Than"), {{"condition_operator1", "5"}}},
      {kKelvoTypeCondition, "Condition_CaseSensitive1", true, {{"condition_case_sensitive1", "yes"}}},
      {kKelvoTypeCondition, "Condition_LogicOperator2", YString("Or"), {{"condition_logic_operator2", "3"}}},
      {kKelvoTypeCondition, "Condition_ConditionValue2", YString("OPEN"), {{"condition_value2", "OPEN"}}},
      {kKelvoTypeCondition, "Obdii_Pid2", YString("SAE.ECT"), {{"condition_obdii_value2/pid", "SAE.ECT"}}},
      {kKelvoTypeCondition, "Obdii_ValueType1", YString("Value (String)"), {{"condition_obdii_value1/value_type", "3"}}},
      {kKelvoTypeTickMarks, "TickMarks_Type", YString("Straight"), {{"tick_marks_type", "2"}}},
      {kKelvoTypeTickMarks, "TickMarks_TickCount", int64_t(11), {{"tick_count", "11"}}},
      {kKelvoTypeTickMarks, "TickMarks_SkipTickList", Integers({1, 3}),
       {{"skip_tick_list/item", "1"}, {"skip_tick_list/item[1]", "3"}, {"skip_tick_list", "(gone)"}}},
      {kKelvoTypeTickMarks, "TickMarks_ShowTickLabels", false, {{"show_tick_labels", "no"}}},
      {kKelvoTypeTickMarks, "TickMarks_LabelEndRange", 8.0, {{"label_end_range", "8.000000"}}},
      {kKelvoTypeTickMarks, "TickMarks_Circular_Direction", YString("Outside"), {{"circular_direction", "4"}}},
      {kKelvoTypeTickMarks, "TickMarks_Circular_Length", 15.0, {{"circular_length", "15.000000"}}},
      {kKelvoTypeTickMarks, "TickMarks_Straight_Direction", YString("Second Side"), {{"straight_direction", "2"}}},
      {kKelvoTypeTickMarks, "TickMarks_Straight_StartPoint", YGPoint(10, 40), {{"straight_start_point/x", "10.000000"}}},
      {kKelvoTypePicture, "Picture_Size", YGSize(20, 10), {{"width_and_height/y", "10.000000"}}},
      {kKelvoTypePicture, "Picture_Opacity", int64_t(128), {{"opacity", "128"}}},
      {kKelvoTypeStateTracker, "StateTracker_DefaultState", YString("Depressed"), {{"default_state", "Depressed"}}},
      {kKelvoTypeStateItem, "StateItem_StateId", YString("NotDepressed"), {{"state_id", "NotDepressed"}}},
      {kKelvoTypeDashboard, "Dashboard_BackgroundColor", YGColor(10, 20, 30, 0),
       {{"background_color/red", "10"}, {"background_color/green", "20"}, {"background_color/blue", "30"}}},
      {kKelvoTypeDashboard, "Dashboard_MaintainAspectRatio", true, {{"maintain_aspect_ratio", "yes"}}},
      {kKelvoTypeDashboard, "Dashboard_AspectRatioX", 0.0, {{"aspect_ratio_x", "0.000000"}}},
  };
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(c.row);
    // A new object for each case keeps the differences from adding up, so that the map holds what
    // this one row has changed.
    std::unique_ptr<KelvoObject> object = NewObject(c.code);
    const std::string before = WrittenXml(*object);
    Type(*object, c.row, c.value);
    // The comparison covers the whole map in both directions. A leaf that changed without being
    // listed fails just as a listed leaf that stayed the same does.
    const std::map<std::string, std::string> changed = ChangedLeaves(before, WrittenXml(*object));
    EXPECT_EQ(c.changes, changed);
  }
}

using Getter = std::function<int32_t(KelvoObject&)>;

// These casts are unchecked, so the type code of a case and the helper used in its function must
// belong together; a wrong pair would be undefined behaviour, not a failed check.
KelvoText& AsText(KelvoObject& o) { return static_cast<KelvoText&>(o); }
KelvoNeedle& AsNeedle(KelvoObject& o) { return static_cast<KelvoNeedle&>(o); }
KelvoCondition& AsCondition(KelvoObject& o) { return static_cast<KelvoCondition&>(o); }
// The scale comes back as a const reference. Code that wants to alter it copies the scale, edits
// the copy and hands that to SetScale.
const KelvoTickScale& ScaleOf(KelvoObject& o) { return static_cast<KelvoTickMarks&>(o).GetScale(); }

struct ReadBackCase {
  uint32_t code;
  const char* row;
  // Typed first, so that the text under test has something to change.
  const char* before;
  const char* text;
  // The code is read from the object through the getter below, not from a sheet, so showing and
  // reading back cannot hide each other's mistakes.
  int32_t expected;
  Getter stored;
};

// Choice texts read back as the stored codes of their tables; a text that
// matches none (compared case included) gives the row's default.
TEST(KelvoPropertySheet, ChoiceTextsReadBackAsTheirCodes) {
  // The casts bring the getters to one signature, so that a single table can hold cases for pens,
  // brushes, texts, needles, conditions and tick marks.
  const Getter cap = [](KelvoObject& o) { return int32_t(o.GetPen().GetCap()); };
  const Getter penStyle = [](KelvoObject& o) { return int32_t(o.GetPen().GetStyle()); };
  const Getter brushStyle = [](KelvoObject& o) { return int32_t(o.GetBrush().GetStyle()); };
  const Getter gradient = [](KelvoObject& o) { return int32_t(o.GetBrush().GetGradientStyle()); };
  const Getter hatch = [](KelvoObject& o) { return int32_t(o.GetBrush().GetHatchStyle()); };
  const Getter horizontal = [](KelvoObject& o) { return AsText(o).GetHorizontalJustification(); };
  const Getter vertical = [](KelvoObject& o) { return AsText(o).GetVerticalJustification(); };
  const Getter valueType = [](KelvoObject& o) { return AsText(o).GetObdiiValue().GetValueType(); };
  const Getter units = [](KelvoObject& o) { return AsText(o).GetObdiiValue().GetUnitSystem(); };
  const Getter layout = [](KelvoObject& o) { return int32_t(AsText(o).GetFont().GetSizeMode()); };
  const Getter needleType = [](KelvoObject& o) { return AsNeedle(o).GetNeedleType(); };
  const Getter linearType = [](KelvoObject& o) { return AsNeedle(o).GetLinearType(); };
  const Getter operator1 = [](KelvoObject& o) { return AsCondition(o).GetComparison(1).op; };
  const Getter operator2 = [](KelvoObject& o) { return AsCondition(o).GetComparison(2).op; };
  const Getter logic = [](KelvoObject& o) { return AsCondition(o).GetLogicOperator(); };
  const Getter units2 = [](KelvoObject& o) { return AsCondition(o).GetComparison(2).value.GetUnitSystem(); };
  const Getter tickType = [](KelvoObject& o) { return ScaleOf(o).type; };
  const Getter circular = [](KelvoObject& o) { return ScaleOf(o).circularDirection; };
  const Getter straight = [](KelvoObject& o) { return ScaleOf(o).straightDirection; };
  // "Foo" stands for a text that no choice has. "Top" in the horizontal row and "Right" in the
  // vertical one are read as their own codes, although the horizontal row offers just Left, Right
  // and Center. The texts accepted on reading back are thus wider than the list shown.
  const ReadBackCase cases[] = {
      {kKelvoTypeEllipse, "Pen_Cap", "Round", "Foo", KelvoPen::kCapButt, cap},
      {kKelvoTypeEllipse, "Pen_Cap", "Round", "round", KelvoPen::kCapButt, cap},
      {kKelvoTypeEllipse, "Pen_Cap", "Round", "Square", KelvoPen::kCapSquare, cap},
      {kKelvoTypeEllipse, "Pen_Style", "Transparent", "Foo", KelvoPen::kStyleSolid, penStyle},
      {kKelvoTypeEllipse, "Brush_Style", "Hatch", "Foo", KelvoBrush::kStyleSolid, brushStyle},
      {kKelvoTypeEllipse, "Brush_Style", "Hatch", "Transparent", KelvoBrush::kStyleTransparent, brushStyle},
      {kKelvoTypeEllipse, "Brush_Style", "Hatch", "Image Pattern", KelvoBrush::kStyleImagePattern, brushStyle},
      {kKelvoTypeEllipse, "Brush_GradientStyle", "Linear", "Foo", KelvoBrush::kGradientRadial, gradient},
      {kKelvoTypeEllipse, "Brush_HatchStyle", "Wave", "Foo", 5, hatch},
      {kKelvoTypeEllipse, "Brush_HatchStyle", "Wave", "Horizontal", 0, hatch},
      {kKelvoTypeEllipse, "Brush_HatchStyle", "Wave", "Solid Diamond", 52, hatch},
      {kKelvoTypeText, "Text_HorzJustification", "Left", "Foo", KelvoText::kCenter, horizontal},
      {kKelvoTypeText, "Text_HorzJustification", "Left", "Top", KelvoText::kTop, horizontal},
      {kKelvoTypeText, "Text_VertJustification", "Top", "Foo", KelvoText::kCenter, vertical},
      {kKelvoTypeText, "Text_VertJustification", "Top", "Right", KelvoText::kRight, vertical},
      {kKelvoTypeText, "Obdii_ValueType", "Unit (String)", "Foo", kKelvoValueName, valueType},
      {kKelvoTypeText, "Obdii_ValueType", "Unit (String)", "Value Average (Number)", kKelvoValueAverage, valueType},
      {kKelvoTypeText, "Obdii_UnitSystem", "English", "Foo", kKelvoUnitsMetric, units},
      {kKelvoTypeText, "Font_LayoutMethod", "Rectangle Size", "Foo", YGFont::kSizeModeGlyph, layout},
      {kKelvoTypeNeedle, "Needle_Type", "Linear", "Foo", KelvoNeedle::kCircular, needleType},
      {kKelvoTypeNeedle, "Needle_LinearType", "Clip", "Foo", KelvoNeedle::kOffset, linearType},
      {kKelvoTypeCondition, "Condition_Operator1", "Less Than", "Foo", kKelvoCompareEqual, operator1},
      {kKelvoTypeCondition, "Condition_Operator2", "Less Than", "Greater Than Or Equal", kKelvoCompareGreaterOrEqual,
       operator2},
      {kKelvoTypeCondition, "Condition_LogicOperator2", "And", "Foo", kKelvoLogicNone, logic},
      {kKelvoTypeCondition, "Obdii_UnitSystem2", "Metric", "English", kKelvoUnitsEnglish, units2},
      {kKelvoTypeTickMarks, "TickMarks_Type", "Straight", "Foo", kKelvoTicksCircular, tickType},
      {kKelvoTypeTickMarks, "TickMarks_Circular_Direction", "Outside", "Foo", kKelvoTicksInside, circular},
      {kKelvoTypeTickMarks, "TickMarks_Circular_Direction", "Outside", "Second Side", kKelvoTicksSecondSide, circular},
      {kKelvoTypeTickMarks, "TickMarks_Straight_Direction", "Second Side", "Foo", kKelvoTicksInside, straight},
  };
  for (const ReadBackCase& c : cases) {
    SCOPED_TRACE(std::string(c.row) + " " + c.text);
    std::unique_ptr<KelvoObject> object = NewObject(c.code);
    Type(*object, c.row, YString(c.before));
    // This guards the case itself. If the first text had already left the expected code in place,
    // the final check would pass even when the second text was ignored.
    ASSERT_NE(c.expected, c.stored(*object));
    Type(*object, c.row, YString(c.text));
    EXPECT_EQ(c.expected, c.stored(*object));
  }
}

struct ShownCase {
  uint32_t code;
  // Writes the code straight into the object, past the sheet, because a sheet could never deliver
  // a code that has no choice.
  std::function<void(KelvoObject&)> store;
  const char* row;
  const char* shown;
};

// A stored code shows its choice; a code that no choice has shows the row's
// fallback choice.
TEST(KelvoPropertySheet, StoredCodesShowTheirChoices) {
  // The hatch rows trace the rule: 37 shows its own text, "Wave", while 60 and -1 lie outside the
  // codes 0 to 52 and show "Diagonal Cross". A code can also be known and still not fit its row,
  // as kTop in the horizontal row, which shows "Center".
  const ShownCase cases[] = {
      {kKelvoTypeEllipse, [](KelvoObject& o) { o.GetBrush().SetHatchStyle(60); }, "Brush_HatchStyle", "Diagonal Cross"},
      {kKelvoTypeEllipse, [](KelvoObject& o) { o.GetBrush().SetHatchStyle(-1); }, "Brush_HatchStyle", "Diagonal Cross"},
      {kKelvoTypeEllipse, [](KelvoObject& o) { o.GetBrush().SetHatchStyle(37); }, "Brush_HatchStyle", "Wave"},
      {kKelvoTypeEllipse, [](KelvoObject& o) { o.GetPen().SetCap(7); }, "Pen_Cap", "Butt"},
      {kKelvoTypeEllipse, [](KelvoObject& o) { o.GetPen().SetCap(KelvoPen::kCapRound); }, "Pen_Cap", "Round"},
      {kKelvoTypeEllipse, [](KelvoObject& o) { o.GetPen().SetStyle(0); }, "Pen_Style", "Solid"},
      {kKelvoTypeEllipse, [](KelvoObject& o) { o.GetBrush().SetStyle(9); }, "Brush_Style", "Solid"},
      {kKelvoTypeEllipse, [](KelvoObject& o) { o.GetBrush().SetStyle(1); }, "Brush_Style", "Transparent"},
      {kKelvoTypeEllipse, [](KelvoObject& o) { o.GetBrush().SetGradientStyle(0); }, "Brush_GradientStyle", "Radial"},
      {kKelvoTypeText, [](KelvoObject& o) { AsText(o).GetObdiiValue().SetValueType(0); }, "Obdii_ValueType",
       "Name (String)"},
      {kKelvoTypeText, [](KelvoObject& o) { AsText(o).GetObdiiValue().SetValueType(8); }, "Obdii_ValueType",
       "Name (String)"},
      {kKelvoTypeText, [](KelvoObject& o) { AsText(o).GetObdiiValue().SetValueType(7); }, "Obdii_ValueType",
       "Value Average (Number)"},
      {kKelvoTypeText, [](KelvoObject& o) { AsText(o).GetObdiiValue().SetUnitSystem(0); }, "Obdii_UnitSystem",
       "Metric"},
      {kKelvoTypeText, [](KelvoObject& o) { AsText(o).SetJustification(6, 6); }, "Text_HorzJustification", "Center"},
      {kKelvoTypeText, [](KelvoObject& o) { AsText(o).SetJustification(KelvoText::kTop, 6); }, "Text_HorzJustification",
       "Center"},
      {kKelvoTypeText, [](KelvoObject& o) { AsText(o).SetJustification(1, 6); }, "Text_VertJustification", "Center"},
      {kKelvoTypeText, [](KelvoObject& o) { AsText(o).SetJustification(1, KelvoText::kBottom); },
       "Text_VertJustification", "Bottom"},
      {kKelvoTypeText, [](KelvoObject& o) { AsText(o).GetFont().SetSizeMode(3); }, "Font_LayoutMethod",
       "Character Size"},
      {kKelvoTypeCondition, [](KelvoObject& o) { AsCondition(o).GetComparison(1).op = 0; }, "Condition_Operator1",
       "Equal"},
      {kKelvoTypeCondition, [](KelvoObject& o) { AsCondition(o).SetLogicOperator(9); }, "Condition_LogicOperator2",
       "None"},
      {kKelvoTypeNeedle, [](KelvoObject& o) { AsNeedle(o).SetNeedleType(5); }, "Needle_Type", "Circular"},
      {kKelvoTypeNeedle, [](KelvoObject& o) { AsNeedle(o).SetLinearType(0); }, "Needle_LinearType", "Offset"},
      {kKelvoTypeTickMarks,
       [](KelvoObject& o) {
         // The edited copy has to go back through SetScale. The circular direction gets a code its
         // row does not show, and the other two fields are changed as well, so the expected
         // "Inside" must come from the row's own fallback.
         KelvoTickScale scale = ScaleOf(o);
         scale.type = 0;
         scale.circularDirection = kKelvoTicksFirstSide;
         scale.straightDirection = kKelvoTicksOutside;
         static_cast<KelvoTickMarks&>(o).SetScale(scale);
       },
       "TickMarks_Circular_Direction", "Inside"},
      {kKelvoTypeTickMarks,
       [](KelvoObject& o) {
         // A straight scale offers two sides and no outside. The stored direction therefore has no
         // choice in this row, which then shows its first one.
         KelvoTickScale scale = ScaleOf(o);
         scale.straightDirection = kKelvoTicksOutside;
         static_cast<KelvoTickMarks&>(o).SetScale(scale);
       },
       "TickMarks_Straight_Direction", "First Side"},
  };
  for (const ShownCase& c : cases) {
    SCOPED_TRACE(std::string(c.row) + " " + c.shown);
    std::unique_ptr<KelvoObject> object = NewObject(c.code);
    c.store(*object);
    EXPECT_STREQ(c.shown, TextOf(SheetOf(*object), c.row).c_str());
  }
}

std::vector<std::string> ChoicesOf(const KelvoPropertySheet& sheet, const char* row) {
  std::vector<std::string> choices;
  const KelvoPropertyRow* found = sheet.FindRow(row);
  // The pointer is tested in the loop condition, so a missing row yields an empty list. The
  // comparison in the calling test then fails instead of the test crashing.
  for (uint32_t i = 0; found && i < found->choices.GetCount(); ++i) choices.push_back(found->choices.GetAt(i).c_str());
  return choices;
}

TEST(KelvoPropertySheet, ChoiceRowsOfferTheirTextsInOrder) {
  const KelvoPropertySheet ellipse = SheetOf(*NewObject(kKelvoTypeEllipse));
  EXPECT_EQ((std::vector<std::string>{"Round", "Square", "Butt"}), ChoicesOf(ellipse, "Pen_Cap"));
  EXPECT_EQ((std::vector<std::string>{"Solid", "Transparent", "Gradient", "Hatch", "Image Pattern"}),
            ChoicesOf(ellipse, "Brush_Style"));
  const std::vector<std::string> hatches = ChoicesOf(ellipse, "Brush_HatchStyle");
  // The size is asserted because an entry is then read by index. The 53 texts stand in the order
  // of their codes: "Horizontal" is code 0 and "Solid Diamond" is code 52.
  ASSERT_EQ(53u, hatches.size());
  EXPECT_EQ("Horizontal", hatches.front());
  EXPECT_EQ("Small CheckerBoard", hatches[49]);
  EXPECT_EQ("Solid Diamond", hatches.back());
  EXPECT_EQ((std::vector<std::string>{"Left", "Right", "Center"}),
            ChoicesOf(SheetOf(*NewObject(kKelvoTypeText)), "Text_HorzJustification"));
  EXPECT_EQ((std::vector<std::string>{"First Side", "Second Side"}),
            ChoicesOf(SheetOf(*NewObject(kKelvoTypeTickMarks)), "TickMarks_Straight_Direction"));
  const KelvoPropertySheet tracker = SheetOf(*NewObject(kKelvoTypeStateTracker));
  EXPECT_EQ((std::vector<std::string>{"Depressed", "NotDepressed"}), ChoicesOf(tracker, "StateTracker_CurrentState"));
}

TEST(KelvoPropertySheet, AStateRowTakesAnyText) {
  // The choices of a state row are suggestions. Where a fixed choice row falls back to its default
  // for an unknown text, this one stores the text as typed.
  std::unique_ptr<KelvoObject> object = NewObject(kKelvoTypeStateTracker);
  Type(*object, "StateTracker_CurrentState", YString("Half pressed"));
  EXPECT_STREQ("Half pressed", static_cast<KelvoStateTracker&>(*object).GetCurrentState().c_str());
}

struct ColourCase {
  uint32_t code;
  const char* colourRow;
  // Null for a colour without an opacity row.
  const char* opacityRow;
  std::function<YGColor(KelvoObject&)> stored;
};

// A colour row sets red, green and blue and keeps the stored alpha; its
// opacity row sets the alpha from the typed number's low byte.
TEST(KelvoPropertySheet, ColourRowsKeepTheAlphaThatOpacityRowsSet) {
  const ColourCase cases[] = {
      {kKelvoTypeEllipse, "Pen_Color", "Pen_Opacity", [](KelvoObject& o) { return o.GetPen().GetColor(); }},
      {kKelvoTypeEllipse, "Brush_Color", "Brush_Opacity", [](KelvoObject& o) { return o.GetBrush().GetColor(); }},
      {kKelvoTypeEllipse, "Brush_HatchColor", "Brush_HatchOpacity",
       [](KelvoObject& o) { return o.GetBrush().GetHatchColor(); }},
      {kKelvoTypeDashboard, "Dashboard_BackgroundColor", nullptr,
       [](KelvoObject& o) { return static_cast<Kelvoboard&>(o).GetBackgroundColor(); }},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.colourRow);
    std::unique_ptr<KelvoObject> object = NewObject(c.code);
    const uint8_t alpha = c.stored(*object).GetAlpha();
    if (c.opacityRow) {
      // 0x14D is 333, which does not fit into a byte; the low byte 0x4D is kept. Clamping to 255
      // would fail here.
      Type(*object, c.opacityRow, int64_t(0x14D));
      EXPECT_EQ(0x4D, c.stored(*object).GetAlpha());
    }
    const uint8_t kept = c.stored(*object).GetAlpha();
    // The typed colour carries an alpha of 200, which has to be ignored. The stored colour takes
    // 1, 2, 3 and keeps the alpha it had before, 0x4D in the cases with an opacity row.
    Type(*object, c.colourRow, YGColor(1, 2, 3, 200));
    EXPECT_EQ(YGColor(1, 2, 3, kept), c.stored(*object));
    const KelvoPropertySheet sheet = SheetOf(*object);
    // The sheet shows the colour as opaque whatever alpha is stored. The colour row therefore
    // cannot be the source of the alpha when it is read back.
    EXPECT_EQ(255, std::get<YGColor>(sheet.FindRow(c.colourRow)->value).GetAlpha());
    if (c.opacityRow) {
      // The low byte of -1 is 0xFF, so a negative number gives full opacity and not 0.
      Type(*object, c.opacityRow, int64_t(-1));
      EXPECT_EQ(255, c.stored(*object).GetAlpha());
    } else {
      EXPECT_EQ(alpha, kept);
    }
  }
}

// The format string is shown with its real line breaks; read back, a typed
// backslash-n or backslash-t becomes one, in a single pass.
TEST(KelvoPropertySheet, TypedEscapesInTheFormatBecomeLineBreaksAndTabs) {
  // C++ halves the backslashes: the third case is typed as a, two backslashes, n, b. The first
  // backslash has no n or t after it and stays; the second forms a line break with the n. A
  // backslash at the very end, or one before another letter, is also kept.
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {
      {"a\\nb", "a\nb"},
      {"%.1f\\tkm/h", "%.1f\tkm/h"},
      {"a\\\\nb", "a\\\nb"},
      {"\\n\\n", "\n\n"},
      {"a\nb", "a\nb"},
      {"ends\\", "ends\\"},
      {"\\x", "\\x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    std::unique_ptr<KelvoObject> object = NewObject(kKelvoTypeText);
    Type(*object, "Text_FormatString", YString(c.typed));
    EXPECT_STREQ(c.stored, AsText(*object).GetFormatString().c_str());
    // Showing does not turn a line break back into a typed escape. The sheet holds the stored text
    // itself, so reading it back again changes nothing more.
    EXPECT_STREQ(c.stored, TextOf(SheetOf(*object), "Text_FormatString").c_str());
  }
}

TEST(KelvoPropertySheet, FaceNamesListInstalledAndBuiltInFacesSortedByByte) {
  std::unique_ptr<KelvoObject> object = NewObject(kKelvoTypeText);
  const KelvoPropertySheet sheet = SheetOf(*object);
  const KelvoPropertyRow* row = sheet.FindRow("Font_FaceName");
  ASSERT_NE(nullptr, row);
  // The built-in names and "DejaVu Sans" must all be on offer, so this test needs that face to be
  // available where it runs.
  for (const char* face : {"LCD", "LCD (Alternate)", "Default Internal", "DejaVu Sans"}) {
    EXPECT_TRUE(HasChoice(*row, face)) << face;
  }
  // Faces that texts named and the list lacked follow the sorted ones.
  uint32_t sorted = 1;
  // This measures the ascending run at the start of the list. The comparison is strict, so a face
  // listed twice in a row would also end the run and could make the count below too small.
  while (sorted < row->choices.GetCount() && row->choices.GetAt(sorted - 1).Compare(row->choices.GetAt(sorted)) < 0) {
    ++sorted;
  }
  EXPECT_GT(sorted, 4u);
  EXPECT_TRUE(HasChoice(*row, "DejaVu Sans")) << "among the first " << sorted;
  // Another test adds this face to a list that outlives its objects. The check holds whichever of
  // the two runs first, provided that added names stay out of the sorted run.
  for (uint32_t i = 0; i < sorted; ++i) {
    EXPECT_NE(YString("Missing Face"), row->choices.GetAt(i));
  }
}

TEST(KelvoPropertySheet, AFaceMissingFromTheListIsAddedToIt) {
  std::unique_ptr<KelvoObject> object = NewObject(kKelvoTypeText);
  AsText(*object).GetFont().SetFaceName("Missing Face");
  const KelvoPropertySheet sheet = SheetOf(*object);
  EXPECT_STREQ("Missing Face", TextOf(sheet, "Font_FaceName").c_str());
  EXPECT_TRUE(HasChoice(*sheet.FindRow("Font_FaceName"), "Missing Face"));
  // Once added, every later text finds it too, and only once.
  const KelvoPropertySheet other = SheetOf(*NewObject(kKelvoTypeText));
  // This sheet belongs to a new text that never named the face, yet the face is offered. The list
  // is thus shared between objects, and what this test adds stays for the tests that follow in the
  // same process.
  const std::vector<std::string> faces = ChoicesOf(other, "Font_FaceName");
  EXPECT_EQ(1, std::count(faces.begin(), faces.end(), "Missing Face"));
}

// A catalog of one entry, a text that is both a row label and a choice.
YString German(const char* text) { return std::string(text) == "Image Pattern" ? YString("Bildmuster") : YString(text); }

// The hook is global, so it is set and cleared around the test by the fixture. TearDown also runs
// after a failed ASSERT, which keeps German texts out of later tests.
class KelvoGermanSheet : public ::testing::Test {
 protected:
  void SetUp() override { Kelvo_SetTranslateFunction(German); }
  void TearDown() override { Kelvo_SetTranslateFunction(nullptr); }
};

TEST_F(KelvoGermanSheet, ShowsTranslatedTextsAndReadsThemBackToTheSameCodes) {
  std::unique_ptr<KelvoObject> object = NewObject(kKelvoTypeEllipse);
  object->GetBrush().SetStyle(KelvoBrush::kStyleImagePattern);
  const KelvoPropertySheet sheet = SheetOf(*object);
  // The row label and the choice share one source text, so the single catalog entry has to show up
  // in both places.
  EXPECT_STREQ("Bildmuster", sheet.FindRow("Brush_ImagePattern")->label.c_str());
  EXPECT_STREQ("Bildmuster", TextOf(sheet, "Brush_Style").c_str());
  EXPECT_TRUE(HasChoice(*sheet.FindRow("Brush_Style"), "Bildmuster"));
  EXPECT_FALSE(HasChoice(*sheet.FindRow("Brush_Style"), "Image Pattern"));

  // Applying the sheet reads "Bildmuster" back and must arrive at the same code. A reader that
  // compared with the English table would find no match and store the default instead.
  object->ApplyPropertyGrid(sheet);
  EXPECT_EQ(KelvoBrush::kStyleImagePattern, object->GetBrush().GetStyle());
  // "Hatch" has no entry in the catalog and comes through untranslated, so it matches as it is. It
  // also moves the style away from the image pattern, which gives the next call something to
  // change.
  Type(*object, "Brush_Style", YString("Hatch"));
  EXPECT_EQ(KelvoBrush::kStyleHatch, object->GetBrush().GetStyle());
  Type(*object, "Brush_Style", YString("Bildmuster"));
  EXPECT_EQ(KelvoBrush::kStyleImagePattern, object->GetBrush().GetStyle());
  // The English text is not a choice of this language.
  Type(*object, "Brush_Style", YString("Image Pattern"));
  // With no matching choice the row's default applies, which is the solid style.
  EXPECT_EQ(KelvoBrush::kStyleSolid, object->GetBrush().GetStyle());
}

// The password rows show the stored hashes masked: a row left as it is keeps
// its hash, a typed password is stored hashed, an empty row removes it.
TEST(KelvoPropertySheet, PasswordRowsShowHashesAndHashWhatIsTyped) {
  Kelvoboard root;
  ASSERT_TRUE(root.SetOpenPassword("open sesame"));
  // The stored form is kept for comparison because the setter does not keep the plain text. The
  // checks below compare with this value to see that it stays the same.
  const YString stored = root.GetOpenPassword();
  KelvoPropertySheet sheet = SheetOf(root);
  const KelvoPropertyRow* row = sheet.FindRow("Dashboard_OpenPassword");
  EXPECT_EQ(KelvoRowKind::kMaskedText, row->kind);
  EXPECT_EQ(stored, std::get<YString>(row->value));

  // The row still holds the stored hash, and that must be recognised as such. Hashing it once more
  // would lock out the password it was made from.
  root.ApplyPropertyGrid(sheet);
  EXPECT_EQ(stored, root.GetOpenPassword());

  // The helper applies a full sheet, so the row of the open password is read back here too, still
  // with its hash. The later comparison shows that editing one password leaves the other alone.
  Type(root, "Dashboard_EditPassword", YString("editor"));
  EXPECT_TRUE(YPasswordIsStored(root.GetEditPassword()));
  EXPECT_TRUE(YPasswordMatches(root.GetEditPassword(), "editor"));
  EXPECT_EQ(stored, root.GetOpenPassword());

  // An empty text is not hashed like another password: it clears the field, so that no password
  // remains set.
  Type(root, "Dashboard_OpenPassword", YString());
  EXPECT_TRUE(root.GetOpenPassword().IsEmpty());
}

// What a person types meets the guards a file's values meet.
TEST(KelvoPropertySheet, TypedValuesMeetTheDrawingGuards) {
  std::unique_ptr<KelvoObject> ticks = NewObject(kKelvoTypeTickMarks);
  // 5000000000 exceeds the 32-bit range and must stop at its largest value, 2147483647. Plain
  // truncation would give 705032704.
  Type(*ticks, "TickMarks_TickCount", int64_t(5000000000));
  EXPECT_EQ(INT32_MAX, ScaleOf(*ticks).count);
  // The stored count stays huge; the layout has a limit of its own, which keeps the number of
  // ticks to compute within bounds.
  EXPECT_LE(KelvoLayOutTicks(ScaleOf(*ticks)).size(), size_t(kKelvoMaxTickCount));

  const struct {
    const char* row;
    KelvoPropertyValue value;
    // The fill style under which the scale above is used. It is typed first, because with the
    // solid default style the scale of 0 would not come into play.
    const char* style;
  } fills[] = {
      {"Brush_HatchScale", 0.0, "Hatch"},
      {"Brush_ImageScale", 0.0, "Image Pattern"},
  };
  for (const auto& c : fills) {
    SCOPED_TRACE(c.row);
    std::unique_ptr<KelvoObject> object = NewObject(kKelvoTypeRectangle);
    object->GetBrush().SetImagePattern(kelvotest::PatternImage(2, 2));
    // Without a visible outline, whatever appears on the probed pixel would have to come from the
    // brush.
    object->GetPen().SetStyle(KelvoPen::kStyleTransparent);
    Type(*object, "Brush_Style", YString(c.style));
    Type(*object, c.row, c.value);
    kelvotest::View view(100, 100);
    object->Draw(view.context());
    // An error in a cairo context is permanent and makes later drawing calls do nothing. A scale
    // of 0 gives a matrix that cannot be inverted, so the status shows whether such a matrix ever
    // reached cairo.
    EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(view.cr()));
    // The pixel lies at the centre of the default rectangle, 30 × 20 around (25, 15). A value of 0
    // means that nothing was painted there.
    EXPECT_EQ(0u, view.Pixel(25, 15));
  }

  // An opacity above 255 draws as opaque.
  std::unique_ptr<KelvoObject> picture = NewObject(kKelvoTypePicture);
  YGImage red;
  const uint8_t rgb[] = {255, 0, 0};
  // No alpha plane is given, and the pixel is expected to come out opaque: the final check wants
  // full alpha together with full red.
  red.SetFromRgbAlpha(rgb, nullptr, 1, 1);
  static_cast<KelvoPicture&>(*picture).SetImage(red);
  // The low byte of 300 is 44, which would draw the picture faint. The expected full red shows
  // that the number is held at 255 when drawing and not cut to a byte.
  Type(*picture, "Picture_Opacity", int64_t(300));
  kelvotest::View view(100, 100);
  picture->Draw(view.context());
  EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(view.cr()));
  EXPECT_EQ(0xffff0000u, view.Pixel(30, 30));
}

}  // namespace
