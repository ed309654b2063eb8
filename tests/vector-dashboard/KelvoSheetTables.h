/*
 * Gives the expected property sheet of a type as a flat list of lines, and turns a real sheet into
 * the same form so that the two can be compared. Groups that several types share, such as pen,
 * brush and value source, have their own builders, and ExpectedSheet joins them in display order
 * according to the type code. LinesOf walks a filled sheet category by category and yields the
 * same kind of list. Equality and printing are defined for a line, so a test can compare two lists
 * directly and a failure stays readable. The lists are built anew on each call, with no shared
 * state.
 */
#pragma once
// The property sheet of every vector-dashboard type as the designer shows it:
// its categories and rows in order, each row with its name, English label and
// kind. Written out here as data, apart from the code that fills sheets, so
// that the engine's tests and the designer's grid tests check against the
// same list.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "vector-dashboard/KelvoPropertySheet.h"
#include "vector-dashboard/KelvoTypes.h"

namespace kelvotest {

// A category (its English label in both fields) or a row.
struct SheetLine {
  // Decides how the line is read: true opens a group, and the rows that follow belong to it until
  // the next such line. The builders fill the struct by position, so the order of the fields must
  // stay as it is.
  bool category;
  std::string name;
  std::string label;
  // Carries meaning for rows only. Categories hold kText as a filler, which the comparison
  // ignores.
  KelvoRowKind kind;
};

// Since the label fills both fields, a sheet matches only if its category has this English text as
// its name and as its label.
inline SheetLine Category(const std::string& label) { return SheetLine{true, label, label, KelvoRowKind::kText}; }
inline SheetLine Row(const std::string& name, const std::string& label, KelvoRowKind kind) {
  return SheetLine{false, name, label, kind};
}

using SheetLines = std::vector<SheetLine>;

// The two lists must be different objects, because inserting a vector's own range into itself is
// undefined.
inline void Append(SheetLines& lines, const SheetLines& more) { lines.insert(lines.end(), more.begin(), more.end()); }

// Opens the sheet of each known type, whether through ExpectedSheet or through ShapeLines.
inline SheetLines ObjectLines() {
  return {Category("Object"), Row("Object_Visible", "Visible", KelvoRowKind::kBool),
          Row("Object_Id", "Object ID", KelvoRowKind::kText),
          Row("Object_Description", "Description", KelvoRowKind::kText)};
}

// Names are compared letter for letter, so Pen_DashSize stays singular here beside the plural
// Pen_GapSizes.
inline SheetLines PenLines() {
  return {Category("Pen"),
          Row("Pen_Width", "Width", KelvoRowKind::kFloat),
          Row("Pen_UniformWidth", "Uniform Width", KelvoRowKind::kBool),
          Row("Pen_DashSize", "Dash Sizes", KelvoRowKind::kFloatList),
          Row("Pen_GapSizes", "Gap Sizes", KelvoRowKind::kFloatList),
          Row("Pen_Color", "Color", KelvoRowKind::kColour),
          Row("Pen_Opacity", "Opacity", KelvoRowKind::kInteger),
          Row("Pen_Cap", "Cap", KelvoRowKind::kChoice),
          Row("Pen_Style", "Style", KelvoRowKind::kChoice)};
}

// Colour, opacity and style have the same labels as in the pen, so only the row name tells them
// apart. The rows for gradient, hatch and picture are all listed, whatever style the brush has.
inline SheetLines BrushLines() {
  return {Category("Brush"),
          Row("Brush_Color", "Color", KelvoRowKind::kColour),
          Row("Brush_Opacity", "Opacity", KelvoRowKind::kInteger),
          Row("Brush_Style", "Style", KelvoRowKind::kChoice),
          Row("Brush_GradientStyle", "Gradient Style", KelvoRowKind::kChoice),
          Row("Brush_GradientPoint1", "Gradient Point 1", KelvoRowKind::kPoint),
          Row("Brush_GradientPoint2", "Gradient Point 2", KelvoRowKind::kPoint),
          Row("Brush_GradientRadius1", "Gradient Radius 1", KelvoRowKind::kFloat),
          Row("Brush_GradientRadius2", "Gradient Radius 2", KelvoRowKind::kFloat),
          Row("Brush_GradientColorStops", "Gradient Color Stops", KelvoRowKind::kColorStops),
          Row("Brush_HatchStyle", "Hatch Style", KelvoRowKind::kChoice),
          Row("Brush_HatchColor", "Hatch Color", KelvoRowKind::kColour),
          Row("Brush_HatchOpacity", "Hatch Opacity", KelvoRowKind::kInteger),
          Row("Brush_HatchScale", "Hatch Scale", KelvoRowKind::kFloat),
          Row("Brush_ImagePattern", "Image Pattern", KelvoRowKind::kPicture),
          Row("Brush_ImageOpacity", "Image Opacity", KelvoRowKind::kInteger),
          Row("Brush_ImageScale", "Image Scale", KelvoRowKind::kFloat),
          Row("Brush_ImageRotation", "Image Rotation", KelvoRowKind::kFloat)};
}

// The value source's rows; a number above 0 ends every row name and follows
// the category label after a blank.
inline SheetLines ObdiiLines(int number = 0) {
  // For 2 the category reads OBD-II Value 2 and the first row is named Obdii_Pid2, while the row
  // labels stay as they are. For 0 the suffix is empty and the plain names result.
  const std::string n = number > 0 ? std::to_string(number) : "";
  return {Category(number > 0 ? "OBD-II Value " + n : "OBD-II Value"),
          Row("Obdii_Pid" + n, "PID", KelvoRowKind::kText),
          Row("Obdii_ValueType" + n, "Value Type", KelvoRowKind::kChoice),
          Row("Obdii_UnitSystem" + n, "Unit System", KelvoRowKind::kChoice)};
}

// Only the category's label varies. The rows keep their Container_ names under a layer too, so
// code that looks a row up by name need not know the type.
inline SheetLines ContainerLines(const char* category) {
  return {Category(category),
          Row("Container_OffsetX", "Offset X", KelvoRowKind::kFloat),
          Row("Container_OffsetY", "Offset Y", KelvoRowKind::kFloat),
          Row("Container_RotationAngle", "Rotation Angle", KelvoRowKind::kFloat),
          Row("Container_RotationPoint", "Rotation Point", KelvoRowKind::kPoint),
          Row("Container_ScaleX", "Scale Factor X", KelvoRowKind::kFloat),
          Row("Container_ScaleY", "Scale Factor Y", KelvoRowKind::kFloat),
          Row("Container_EnableClipping", "Clip To First Child", KelvoRowKind::kBool)};
}

// The object's own lines for a shape: the base, its category and rows, the
// pen and the brush.
inline SheetLines ShapeLines(const SheetLines& own) {
  // The own lines must begin with a category, or their rows would fall under Object. An ellipse
  // comes to 4 object lines, 4 of its own, 9 for the pen and 18 for the brush, 35 in all.
  SheetLines lines = ObjectLines();
  Append(lines, own);
  Append(lines, PenLines());
  Append(lines, BrushLines());
  return lines;
}

// Used by the plain and the rounded rectangle, so a row added here shows up in both expected
// sheets.
inline SheetLines RectangleLines() {
  return {Category("Rectangle"), Row("Rectangle_CenterPoint", "Center Point", KelvoRowKind::kPoint),
          Row("Rectangle_Size", "Size", KelvoRowKind::kSize)};
}

// The whole sheet of a default object of the type; empty for a code that is
// not a type.
inline SheetLines ExpectedSheet(uint32_t code) {
  using K = KelvoRowKind;
  // A start for the types that are not built by ShapeLines. The shape cases return a list of their
  // own that already begins with these lines; appending it to this one would put the Object group
  // in twice.
  SheetLines lines = ObjectLines();
  // Each case returns by itself, so none runs on into the next. A new type needs its own case
  // here, or it is treated as an unknown code.
  switch (code) {
    // Both passwords have the masked kind, unlike a plain text row such as Object_Id.
    case kKelvoTypeDashboard:
      Append(lines, {Category("Dashboard"), Row("Dashboard_OpenPassword", "Open Password", K::kMaskedText),
                     Row("Dashboard_EditPassword", "Edit Password", K::kMaskedText),
                     Row("Dashboard_BackgroundColor", "Background Color", K::kColour),
                     Row("Dashboard_MaintainAspectRatio", "Maintain Aspect Ratio", K::kBool),
                     Row("Dashboard_AspectRatioX", "Aspect Ratio X", K::kFloat),
                     Row("Dashboard_AspectRatioY", "Aspect Ratio Y", K::kFloat)});
      return lines;
    case kKelvoTypeLayer:
      Append(lines, ContainerLines("Layer"));
      return lines;
    case kKelvoTypeContainer:
      Append(lines, ContainerLines("Container"));
      return lines;
    // The line's width is a list, while the pen's is a single number. Its dash and gap rows bear
    // the same labels as those of the pen further down, so the sheet shows each label twice under
    // different names.
    case kKelvoTypeLine:
      return ShapeLines({Category("Line"), Row("Line_StartPoint", "Start Point", K::kPoint),
                         Row("Line_EndPoint", "End Point", K::kPoint), Row("Line_Width", "Width", K::kFloatList),
                         Row("Line_DashList", "Dash Sizes", K::kFloatList),
                         Row("Line_GapList", "Gap Sizes", K::kFloatList)});
    case kKelvoTypeEllipse:
      return ShapeLines({Category("Ellipse"), Row("Ellipse_CenterPoint", "Center Point", K::kPoint),
                         Row("Ellipse_HorizontalRadius", "Horizontal Radius", K::kFloat),
                         Row("Ellipse_VerticalRadius", "Vertical Radius", K::kFloat)});
    case kKelvoTypeRectangle:
      return ShapeLines(RectangleLines());
    // The rounded rectangle has two categories of its own between Object and Pen: the rectangle's
    // first, then the one for the radius. The row names begin with RoundRectangle although the
    // label says Rounded Rectangle.
    case kKelvoTypeRoundedRectangle: {
      SheetLines own = RectangleLines();
      Append(own, {Category("Rounded Rectangle"), Row("RoundRectangle_Radius", "Radius", K::kFloat),
                   Row("RoundRectangle_UniformRadius", "Uniform Radius", K::kBool)});
      return ShapeLines(own);
    }
    // The width here is a single number, unlike the list of the line, and it is separate from the
    // width in the pen's group.
    case kKelvoTypeArc:
      return ShapeLines({Category("Arc"), Row("Arc_CenterPoint", "Center Point", K::kPoint),
                         Row("Arc_HorizontalRadius", "Horizontal Radius", K::kFloat),
                         Row("Arc_VerticalRadius", "Vertical Radius", K::kFloat),
                         Row("Arc_Angle", "Arc Angle", K::kFloat), Row("Arc_Sweep", "Arc Sweep", K::kFloat),
                         Row("Arc_Width", "Arc Width", K::kFloat)});
    // One row holds all the points, so the number of lines does not depend on how many corners the
    // polygon has.
    case kKelvoTypePolygon:
      return ShapeLines({Category("Polygon"), Row("Polygon_Points", "Points", K::kPointList)});
    case kKelvoTypeCurve:
      return ShapeLines({Category("Curve"), Row("Curve_StartPoint", "Start Point", K::kPoint),
                         Row("Curve_FirstControlPoint", "First Control Point", K::kPoint),
                         Row("Curve_SecondControlPoint", "Second Control Point", K::kPoint),
                         Row("Curve_EndPoint", "End Point", K::kPoint)});
    // The same geometry rows as the arc, under names of its own and without a width.
    case kKelvoTypeWedge:
      return ShapeLines({Category("Wedge"), Row("Wedge_CenterPoint", "Center Point", K::kPoint),
                         Row("Wedge_HorizontalRadius", "Horizontal Radius", K::kFloat),
                         Row("Wedge_VerticalRadius", "Vertical Radius", K::kFloat),
                         Row("Wedge_Angle", "Wedge Angle", K::kFloat), Row("Wedge_Sweep", "Wedge Sweep", K::kFloat)});
    case kKelvoTypePath:
      return ShapeLines({Category("Path"), Row("Path_Path", "Path", K::kPathItems)});
    // A picture has neither pen nor brush, so its lines are appended to the object's and returned
    // without going through ShapeLines.
    case kKelvoTypePicture:
      Append(lines, {Category("Picture"), Row("Picture_CenterPoint", "Center Point", K::kPoint),
                     Row("Picture_Size", "Size", K::kSize), Row("Picture_Picture", "Picture", K::kPicture),
                     Row("Picture_Opacity", "Opacity", K::kInteger)});
      return lines;
    // The circular and the straight group are both listed, whichever type is chosen. Labels such
    // as Direction and Length occur in both, so the Circular or Straight part of the name is what
    // separates the rows.
    case kKelvoTypeTickMarks:
      Append(lines, {Category("Tick Marks"),
                     Row("TickMarks_Type", "Type", K::kChoice),
                     Row("TickMarks_TickCount", "Tick Count", K::kInteger),
                     Row("TickMarks_SkipTickList", "Skip Tick List", K::kIntegerList),
                     Row("TickMarks_ShowTickLabels", "Show Tick Labels", K::kBool),
                     Row("TickMarks_LabelStartRange", "Label Start Range", K::kFloat),
                     Row("TickMarks_LabelEndRange", "Label End Range", K::kFloat),
                     Row("TickMarks_LabelStartRotation", "Label Start Rotation", K::kFloat),
                     Row("TickMarks_LabelEndRotation", "Label End Rotation", K::kFloat),
                     Category("Circular Ticks"),
                     Row("TickMarks_Circular_Direction", "Direction", K::kChoice),
                     Row("TickMarks_Circular_CenterPoint", "Center Point", K::kPoint),
                     Row("TickMarks_Circular_HorizontalRadius", "Horizontal Radius", K::kFloat),
                     Row("TickMarks_Circular_VerticalRadius", "Vertical Radius", K::kFloat),
                     Row("TickMarks_Circular_Angle", "Angle", K::kFloat),
                     Row("TickMarks_Circular_Sweep", "Sweep", K::kFloat),
                     Row("TickMarks_Circular_Length", "Length", K::kFloat),
                     Row("TickMarks_Circular_LabelPosition", "Label Position", K::kFloat),
                     Category("Straight Ticks"),
                     Row("TickMarks_Straight_Direction", "Direction", K::kChoice),
                     Row("TickMarks_Straight_StartPoint", "Start Point", K::kPoint),
                     Row("TickMarks_Straight_EndPoint", "End Point", K::kPoint),
                     Row("TickMarks_Straight_Length", "Length", K::kFloat),
                     Row("TickMarks_Straight_LabelPosition", "Label Position", K::kFloat)});
      return lines;
    // The value source and the font come between the text's own rows and the pen, an order that
    // ShapeLines does not give unless they are passed as part of the own lines; here the groups
    // are joined one by one.
    case kKelvoTypeText:
      Append(lines, {Category("Text"), Row("Text_Position", "Position", K::kPoint),
                     Row("Text_HorzJustification", "Horz Justify", K::kChoice),
                     Row("Text_VertJustification", "Vert Justify", K::kChoice),
                     Row("Text_FormatString", "Format String", K::kLongText),
                     Row("Text_RotationAngle", "Rotation Angle", K::kFloat),
                     Row("Text_UseObdiiValue", "Use OBD-II Value", K::kBool)});
      Append(lines, ObdiiLines());
      Append(lines, {Category("Font"), Row("Font_FaceName", "Face Name", K::kFaceName),
                     Row("Font_Bold", "Bold", K::kBool), Row("Font_Italic", "Italic", K::kBool),
                     Row("Font_Height", "Height", K::kFloat), Row("Font_Width", "Width", K::kFloat),
                     Row("Font_LayoutMethod", "Layout Method", K::kChoice)});
      Append(lines, PenLines());
      Append(lines, BrushLines());
      return lines;
    // As with tick marks, both forms are listed whatever the type, but there is no underscore
    // after Circular or Linear in these names. Two rows are labelled Type: the first belongs to
    // the needle, the second to its linear form.
    case kKelvoTypeNeedle:
      Append(lines, {Category("Needle"), Row("Needle_Type", "Type", K::kChoice), Category("Circular Needle"),
                     Row("Needle_CircularCenterPoint", "Center Point", K::kPoint),
                     Row("Needle_CircularSweep", "Sweep", K::kFloat),
                     Row("Needle_CircularRangeStart", "Range Start", K::kFloat),
                     Row("Needle_CircularRangeEnd", "Range End", K::kFloat), Category("Linear Needle"),
                     Row("Needle_LinearType", "Type", K::kChoice),
                     Row("Needle_LinearStartPoint", "Start Point", K::kPoint),
                     Row("Needle_LinearEndPoint", "End Point", K::kPoint),
                     Row("Needle_LinearRangeStart", "Range Start", K::kFloat),
                     Row("Needle_LinearRangeEnd", "Range End", K::kFloat),
                     Row("Needle_LinearClipPoint", "Clip Point", K::kPoint)});
      Append(lines, ObdiiLines());
      return lines;
    // The digit is part of the row names but not of the row labels. The logic operator appears
    // only in the second group.
    case kKelvoTypeCondition:
      Append(lines, {Category("Condition 1"), Row("Condition_Operator1", "Operator", K::kChoice),
                     Row("Condition_ConditionValue1", "Condition Value", K::kText),
                     Row("Condition_CaseSensitive1", "Case Sensitive", K::kBool), Category("Condition 2"),
                     Row("Condition_LogicOperator2", "Logic Operator", K::kChoice),
                     Row("Condition_Operator2", "Operator", K::kChoice),
                     Row("Condition_ConditionValue2", "Condition Value", K::kText),
                     Row("Condition_CaseSensitive2", "Case Sensitive", K::kBool)});
      // The two value sources follow after both conditions, not each behind its own, and their
      // numbers keep the row names distinct within the sheet.
      Append(lines, ObdiiLines(1));
      Append(lines, ObdiiLines(2));
      return lines;
    case kKelvoTypeStateTracker:
      Append(lines, {Category("State Tracker"),
                     Row("StateTracker_DefaultState", "Default State", K::kEditableChoice),
                     Row("StateTracker_CurrentState", "Current State", K::kEditableChoice)});
      return lines;
    // The container rows stay under the label Container, and the item's own category follows them.
    case kKelvoTypeStateItem:
      Append(lines, ContainerLines("Container"));
      Append(lines, {Category("State Item"), Row("StateItem_StateId", "State Id", K::kEditableChoice)});
      return lines;
    default:
      // Returns a new empty list and drops the object lines already prepared. A known type yields
      // at least those four lines, so empty can only mean an unknown code.
      return {};
  }
}

// The sheet's categories and rows as lines, labels as the sheet holds them.
inline SheetLines LinesOf(const KelvoPropertySheet& sheet) {
  // The texts are copied through c_str() into strings of the line's own, so the result does not
  // depend on the sheet afterwards.
  SheetLines lines;
  for (const KelvoPropertyCategory& category : sheet.GetCategories()) {
    // The filler kind is the same one that Category puts in, although the comparison does not look
    // at it.
    lines.push_back(SheetLine{true, category.name.c_str(), category.label.c_str(), KelvoRowKind::kText});
    for (const KelvoPropertyRow& row : category.rows) {
      lines.push_back(SheetLine{false, row.name.c_str(), row.label.c_str(), row.kind});
    }
  }
  return lines;
}

// Has to stand in the namespace of SheetLine, where the comparison of two vectors finds it by the
// type of their elements. The kind counts only when the line is a row.
inline bool operator==(const SheetLine& a, const SheetLine& b) {
  return a.category == b.category && a.name == b.name && a.label == b.label && (a.category || a.kind == b.kind);
}

// GoogleTest finds this by the argument's type and calls it when a check fails. A category prints
// as [Pen]; a row prints its name, its label in quotes and the name of its kind.
inline void PrintTo(const SheetLine& line, std::ostream* out) {
  if (line.category) {
    *out << "[" << line.label << "]";
  } else {
    *out << line.name << " \"" << line.label << "\" " << KelvoRowKindName(line.kind);
  }
}

}  // namespace kelvotest
