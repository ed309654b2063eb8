// The property sheets of the vector-dashboard objects: which rows each type
// shows, that a sheet read back unchanged changes nothing, what each typed
// value changes, how choice texts map to the stored codes, and the rows with
// rules of their own (format strings, face names, passwords, colours).
#include <gtest/gtest.h>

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
#include "vector-dashboard/KelvoPath.h"
#include "vector-dashboard/KelvoPen.h"
#include "vector-dashboard/KelvoPicture.h"
#include "vector-dashboard/KelvoPolygon.h"
#include "vector-dashboard/KelvoPropertySheet.h"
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

std::vector<uint32_t> EveryTypeCode() {
  uint32_t count = 0;
  const KelvoTypeInfo* types = KelvoTypeTable(count);
  std::vector<uint32_t> codes;
  for (uint32_t i = 0; i < count; ++i) codes.push_back(types[i].code);
  return codes;
}

std::unique_ptr<KelvoObject> NewObject(uint32_t code) { return std::unique_ptr<KelvoObject>(KelvoCreateObject(code)); }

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
  std::map<std::string, int> seen;
  for (YXmlNode child = document.GetFirstChild(element); child; child = document.GetNextSibling(element, child)) {
    std::string name = document.GetName(child);
    if (const int index = seen[name]++) name += "[" + std::to_string(index) + "]";
    if (!path.empty()) name = path + "/" + name;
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
  CollectLeaves(document, document.GetRoot(), "", leaves);
  return leaves;
}

// The leaves whose text differs, with their new text ("(gone)" when absent).
std::map<std::string, std::string> ChangedLeaves(const std::string& before, const std::string& after) {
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

KelvoPropertySheet SheetOf(const KelvoObject& object) {
  KelvoPropertySheet sheet;
  object.FillPropertyGrid(sheet);
  return sheet;
}

YString TextOf(const KelvoPropertySheet& sheet, const char* row) {
  const KelvoPropertyRow* found = sheet.FindRow(row);
  EXPECT_NE(nullptr, found) << row;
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
  KelvoPropertySheet sheet = SheetOf(object);
  ASSERT_TRUE(sheet.SetValue(row, value)) << row;
  object.ApplyPropertyGrid(sheet);
}

TEST(KelvoPropertySheet, EveryTypeShowsItsRowsInOrder) {
  for (uint32_t code : EveryTypeCode()) {
    SCOPED_TRACE(KelvoTypeName(code).c_str());
    const SheetLines expected = ExpectedSheet(code);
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
}

TEST(KelvoPropertySheet, RoundedRectangleCategoryStandsBeforeThePen) {
  const KelvoPropertySheet sheet = SheetOf(*NewObject(kKelvoTypeRoundedRectangle));
  std::vector<std::string> names;
  for (const KelvoPropertyCategory& category : sheet.GetCategories()) names.push_back(category.name.c_str());
  EXPECT_EQ((std::vector<std::string>{"Object", "Rectangle", "Rounded Rectangle", "Pen", "Brush"}), names);
}

// An object of the type with a value other than its default in every field,
// each a value its rows can show.
std::unique_ptr<KelvoObject> EveryKeyObject(uint32_t code) {
  std::unique_ptr<KelvoObject> object(kelvotest::EveryKeyObject(code));
  object->GetBrush().SetImagePattern(kelvotest::PatternImage(3, 2));
  object->GetPen().SetStyle(KelvoPen::kStyleTransparent);
  if (auto* text = dynamic_cast<KelvoText*>(object.get())) {
    text->SetJustification(KelvoText::kRight, KelvoText::kBottom);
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
    std::unique_ptr<KelvoObject> object = EveryKeyObject(code);
    const std::string before = WrittenXml(*object);
    object->ApplyPropertyGrid(KelvoPropertySheet());
    EXPECT_EQ(before, WrittenXml(*object));
  }
}

TEST(KelvoPropertySheet, AValueOfAnotherTypeIsNotStored) {
  KelvoPropertySheet sheet = SheetOf(*NewObject(kKelvoTypeEllipse));
  EXPECT_FALSE(sheet.SetValue("Ellipse_CenterPoint", KelvoPropertyValue(2.5)));
  EXPECT_FALSE(sheet.SetValue("Ellipse_Nowhere", KelvoPropertyValue(2.5)));
  EXPECT_TRUE(sheet.SetValue("Ellipse_HorizontalRadius", KelvoPropertyValue(2.5)));
  EXPECT_EQ(2.5, std::get<double>(sheet.FindRow("Ellipse_HorizontalRadius")->value));
}

TEST(KelvoPropertySheet, ACategoryInsertedBeforeAnAbsentOneGoesLast) {
  KelvoPropertySheet sheet;
  sheet.AddCategory("First", "First");
  sheet.InsertCategoryBefore("Nowhere", "Second", "Second");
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
  wxArrayYGPoint points = KelvoPolygon().GetPoints();
  *points.GetAt(0) = YGPoint(1, 2);
  return points;
}

// The default path's items with the first a line to (5, 6).
KelvoPathStructArray FirstItemChanged() {
  KelvoPathStructArray items = KelvoPath().GetItems();
  KelvoPathStruct* first = items.GetAt(0);
  first->type = kKelvoPathLineTo;
  *first->points.GetAt(0) = YGPoint(5, 6);
  return items;
}

// The default brush's stops with the first at 25 % in (9, 8, 7, 6).
KelvoColorStopArray FirstStopChanged() {
  KelvoColorStopArray stops = KelvoBrush().GetColorStops();
  *stops.GetAt(0) = KelvoColorStop(25.0, YGColor(9, 8, 7, 6));
  return stops;
}

struct TypedCase {
  uint32_t code;
  const char* row;
  KelvoPropertyValue value;
  // The leaves of the written properties that change, with their new text.
  std::map<std::string, std::string> changes;
};

// Each typed value alone, on a new object of its type.
TEST(KelvoPropertySheet, EachTypedValueChangesOnlyItsField) {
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
    std::unique_ptr<KelvoObject> object = NewObject(c.code);
    const std::string before = WrittenXml(*object);
    Type(*object, c.row, c.value);
    const std::map<std::string, std::string> changed = ChangedLeaves(before, WrittenXml(*object));
    EXPECT_EQ(c.changes, changed);
  }
}

}  // namespace
