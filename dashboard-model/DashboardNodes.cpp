/*
 * Reads and writes the small records that dashboard settings share: colours, rectangles, fonts,
 * parameters and text areas. Each writer replaces its named node under the parent and fills it,
 * and the matching reader looks up the same names, so a name has to change in both. The larger
 * records are built from the smaller ones, each nested one inside a wrapper element of its own,
 * which keeps nodes of equal name apart.
 */
#include "dashboard-model/DashboardNodes.h"

#include "foundation/YXmlFunctions.h"

// Removing the children of that name first means that saving twice into the same parent leaves one
// node, not two. The null result for a null parent is what lets the writers stop early.
YXmlNode ReplaceChild(YXmlNode parent, const char* name) {
  if (!parent) return nullptr;
  YXmlRemoveChildren(parent, name);
  return YXmlAddChild(parent, name);
}

void ReadColorRgb(YXmlNode parent, DashboardColour& colour) {
  const YXmlNode node = YXmlFindChild(parent, "color_rgb");
  // Assigned whether or not the node was found, so the colour held before the call is not kept.
  colour = Rgb(YXmlGetChildUint8(node, "red"), YXmlGetChildUint8(node, "green"), YXmlGetChildUint8(node, "blue"));
}

void WriteColorRgb(YXmlNode parent, const DashboardColour& colour) {
  const YXmlNode node = ReplaceChild(parent, "color_rgb");
  if (!node) return;
  YXmlSetChildUint8(node, "red", colour.red);
  YXmlSetChildUint8(node, "green", colour.green);
  YXmlSetChildUint8(node, "blue", colour.blue);
}

void ReadRect(YXmlNode parent, DashboardRect& rect) {
  const YXmlNode node = YXmlFindChild(parent, "rect");
  // Signed values travel as unsigned ones: WriteRect turns -1 into 4294967295, and the cast here
  // brings back -1. Both casts have to stay in step.
  rect.x = int32_t(YXmlGetChildUint32(node, "x"));
  rect.y = int32_t(YXmlGetChildUint32(node, "y"));
  rect.width = int32_t(YXmlGetChildUint32(node, "width"));
  rect.height = int32_t(YXmlGetChildUint32(node, "height"));
}

void WriteRect(YXmlNode parent, const DashboardRect& rect) {
  const YXmlNode node = ReplaceChild(parent, "rect");
  if (!node) return;
  YXmlSetChildUint32(node, "x", uint32_t(rect.x));
  YXmlSetChildUint32(node, "y", uint32_t(rect.y));
  YXmlSetChildUint32(node, "width", uint32_t(rect.width));
  YXmlSetChildUint32(node, "height", uint32_t(rect.height));
}

void ReadRectDouble(YXmlNode parent, DashboardRectDouble& rect) {
  // A null parent leaves the rectangle as it was, but a parent without a "rect" child does not:
  // all four sides are then overwritten.
  if (!parent) return;
  const YXmlNode node = YXmlFindChild(parent, "rect");
  rect.x = YXmlGetChildDouble(node, "x");
  rect.y = YXmlGetChildDouble(node, "y");
  rect.width = YXmlGetChildDouble(node, "width");
  rect.height = YXmlGetChildDouble(node, "height");
}

void WriteRectDouble(YXmlNode parent, const DashboardRectDouble& rect) {
  // The node has the same name as the one WriteRect makes, so the two kinds of rectangle cannot
  // share a parent: the later write would remove the earlier.
  const YXmlNode node = ReplaceChild(parent, "rect");
  if (!node) return;
  YXmlSetChildDouble(node, "x", rect.x);
  YXmlSetChildDouble(node, "y", rect.y);
  YXmlSetChildDouble(node, "width", rect.width);
  YXmlSetChildDouble(node, "height", rect.height);
}

void ReadDashboardFont(YXmlNode parent, DashboardFont& font) {
  const YXmlNode node = YXmlFindChild(parent, "dashboard_font");
  // Without the node the font keeps the values the caller set, so defaults belong in the record
  // before the call. Once the node exists, each field is assigned, even where its child is
  // missing.
  if (!node) return;
  font.faceName = YXmlGetChildText(node, "face_name");
  font.size = int32_t(YXmlGetChildUint32(node, "font_size"));
  ReadColorRgb(YXmlFindChild(node, "font_color"), font.colour);
  font.style = int32_t(YXmlGetChildUint32(node, "font_style"));
  font.weight = int32_t(YXmlGetChildUint32(node, "font_weight"));
  font.underline = YXmlGetChildBool(node, "is_underline");
}

void WriteDashboardFont(YXmlNode parent, const DashboardFont& font) {
  const YXmlNode node = ReplaceChild(parent, "dashboard_font");
  if (!node) return;
  YXmlSetChildText(node, "face_name", font.faceName.c_str());
  YXmlSetChildUint32(node, "font_size", uint32_t(font.size));
  // A plain add is enough for the wrapper, as ReplaceChild has just created an empty node.
  WriteColorRgb(YXmlAddChild(node, "font_color"), font.colour);
  YXmlSetChildUint32(node, "font_style", uint32_t(font.style));
  YXmlSetChildUint32(node, "font_weight", uint32_t(font.weight));
  YXmlSetChildBool(node, "is_underline", font.underline);
}

void ReadDashboardParameter(YXmlNode parent, DashboardParameter& parameter) {
  const YXmlNode node = YXmlFindChild(parent, "dashboard_parameter");
  if (!node) return;
  parameter.uniqueId = YXmlGetChildText(node, "unique_id");
  parameter.unitSystem = YXmlGetChildUint32(node, "unit_system");
}

void WriteDashboardParameter(YXmlNode parent, const DashboardParameter& parameter) {
  const YXmlNode node = ReplaceChild(parent, "dashboard_parameter");
  if (!node) return;
  YXmlSetChildText(node, "unique_id", parameter.uniqueId.c_str());
  YXmlSetChildUint32(node, "unit_system", parameter.unitSystem);
}

void ReadDashboardTextArea(YXmlNode parent, DashboardTextArea& area) {
  const YXmlNode node = YXmlFindChild(parent, "dashboard_text_area");
  if (!node) return;
  area.active = YXmlGetChildBool(node, "active");
  // When "area" is missing, ReadRectDouble gets a null parent and the earlier rectangle survives.
  // ReadColorRgb has no such check, so the background colour is overwritten in any case.
  ReadRectDouble(YXmlFindChild(node, "area"), area.area);
  area.horizontalJustification = int32_t(YXmlGetChildUint32(node, "horz_justification"));
  area.verticalJustification = int32_t(YXmlGetChildUint32(node, "vert_justification"));
  area.minimumDigits = int32_t(YXmlGetChildUint32(node, "min_digits"));
  area.format = YXmlGetChildText(node, "format");
  area.transparentBackground = YXmlGetChildBool(node, "transparent_background");
  ReadColorRgb(YXmlFindChild(node, "background_color"), area.backgroundColour);
  area.autoSizeFont = YXmlGetChildBool(node, "auto_size_font");
  area.rotationAngle = YXmlGetChildDouble(node, "rotation_angle");
  ReadDashboardFont(YXmlFindChild(node, "font_info"), area.font);
  // The outline has no element, and WriteDashboardTextArea does not store it; clearing it here
  // keeps a reused record from carrying over an old setting.
  area.outline = false;
}

void WriteDashboardTextArea(YXmlNode parent, const DashboardTextArea& area) {
  const YXmlNode node = ReplaceChild(parent, "dashboard_text_area");
  if (!node) return;
  YXmlSetChildBool(node, "active", area.active);
  // The rectangle ends up at area/rect, the colour at background_color/color_rgb and the font at
  // font_info/dashboard_font, the paths that ReadDashboardTextArea follows.
  WriteRectDouble(YXmlAddChild(node, "area"), area.area);
  YXmlSetChildUint32(node, "horz_justification", uint32_t(area.horizontalJustification));
  YXmlSetChildUint32(node, "vert_justification", uint32_t(area.verticalJustification));
  YXmlSetChildUint32(node, "min_digits", uint32_t(area.minimumDigits));
  YXmlSetChildText(node, "format", area.format.c_str());
  YXmlSetChildBool(node, "transparent_background", area.transparentBackground);
  WriteColorRgb(YXmlAddChild(node, "background_color"), area.backgroundColour);
  YXmlSetChildBool(node, "auto_size_font", area.autoSizeFont);
  YXmlSetChildDouble(node, "rotation_angle", area.rotationAngle);
  WriteDashboardFont(YXmlAddChild(node, "font_info"), area.font);
}
