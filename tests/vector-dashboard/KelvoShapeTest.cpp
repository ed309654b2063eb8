// The ellipse, rectangle and rounded rectangle: geometry made permanent by
// a transform, their keys in the dashboard file, and their outlines as
// regions.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KelvoTestSupport.h"
#include "vector-dashboard/KelvoArc.h"
#include "vector-dashboard/KelvoCurve.h"
#include "vector-dashboard/KelvoEllipse.h"
#include "vector-dashboard/KelvoLine.h"
#include "vector-dashboard/KelvoPath.h"
#include "vector-dashboard/KelvoPolygon.h"
#include "vector-dashboard/KelvoRectangle.h"
#include "vector-dashboard/KelvoRoundedRectangle.h"
#include "vector-dashboard/KelvoWedge.h"
#include "vector-dashboard/KelvoXml.h"

namespace {

using gfxtest::Close;
using gfxtest::CurrentPath;
using gfxtest::ExpectPath;
using gfxtest::LineTo;
using gfxtest::Move;
using gfxtest::PathElement;
using kelvotest::Load;
using kelvotest::Reader;
using kelvotest::View;
using kelvotest::WrittenDocument;

using Names = std::vector<std::string>;

// The (2, 0.5) stretch that moves the origin to (10, 5).
cairo_matrix_t Stretch() {
  cairo_matrix_t matrix;
  cairo_matrix_init(&matrix, 2, 0, 0, 0.5, 10, 5);
  return matrix;
}

// The expected numbers follow from x' = 2x + 10 and y' = 0.5y + 5. The default ellipse centre (40,
// 40) goes to (90, 25), and its radii of 20 become 40 and 10 through the two factors passed beside
// the matrix. The rectangle's centre (25, 15) goes to (60, 12.5) and its 30 × 20 becomes 60 × 10.
TEST(KelvoShapeTest, ApplyTransformMapsTheCentreAndScalesLengthsPerAxis) {
  const cairo_matrix_t matrix = Stretch();
  KelvoEllipse ellipse;
  ellipse.ApplyTransform(matrix, 2, 0.5);
  EXPECT_EQ(YGPoint(90, 25), ellipse.GetCenterPoint());
  EXPECT_EQ(40.0, ellipse.GetHorizontalRadius());
  EXPECT_EQ(10.0, ellipse.GetVerticalRadius());

  KelvoRectangle rectangle;
  rectangle.ApplyTransform(matrix, 2, 0.5);
  EXPECT_EQ(YGPoint(60, 12.5), rectangle.GetCenterPoint());
  EXPECT_EQ(YGSize(60, 10), rectangle.GetSize());

  KelvoRoundedRectangle rounded;
  rounded.SetRadius(4);
  // SetRadius may have marked the shape as changed, so the flag is cleared here; the check at the
  // end then speaks for ApplyTransform alone.
  rounded.SetDirty(false);
  rounded.ApplyTransform(matrix, 2, 0.5);
  // A corner radius and a pen width are single numbers without an axis, so they grow by the mean
  // of the two factors, (2 + 0.5) / 2 = 1.25: the radius 4 becomes 5 and the default width 0.5
  // becomes 0.625.
  EXPECT_DOUBLE_EQ(5.0, rounded.GetRadius());
  EXPECT_DOUBLE_EQ(0.625, rounded.GetPen().GetWidth());
  EXPECT_EQ(YGPoint(60, 12.5), rounded.GetCenterPoint());
  EXPECT_EQ(YGSize(60, 10), rounded.GetSize());
  EXPECT_TRUE(rounded.IsDirty());
}

// The names of the element children of the document's root, in order.
Names ElementNames(YXmlDocument& document) {
  Names names;
  YXmlNode root = document.GetRoot();
  for (YXmlNode node = document.GetFirstChild(root); node; node = document.GetNextSibling(root, node)) {
    // Nodes with an empty name are passed over, so that a node which is not an element cannot
    // upset the comparison with a list of keys.
    if (*document.GetName(node) != '\0') names.push_back(document.GetName(node));
  }
  return names;
}

// One shape type and the keys expected of it. Calling make gives a fresh object that the caller
// owns, so a test can hold several independent ones of the same type.
struct KeysCase {
  const char* name;
  std::function<KelvoObject*()> make;
  Names keys;
};

// A line of three widths cut into dashes.
KelvoObject* DashedLine() {
  // The three lists differ in length (three widths, two dashes, one gap), so a list read back into
  // the wrong place would show in the text.
  auto* line = new KelvoLine;
  line->SetWidths(kelvotest::Lengths({0.5, 2.0, 0.75}));
  line->SetDashes(kelvotest::Lengths({3, 1.5}), kelvotest::Lengths({2}));
  return line;
}

// The brush keeps its picture's opacity beside its element, as stored files
// have it.
std::vector<KeysCase> KeysCases() {
  const Names base = {"visible", "object_id", "description"};
  // Captures base by reference, which is sound because it is called only while the table below is
  // being built and does not outlive this function.
  auto with = [&base](Names own) {
    Names all = base;
    all.insert(all.end(), own.begin(), own.end());
    return all;
  };
  // The order within a row matters, because the test compares whole vectors. The rounded rectangle
  // uses the rectangle's pen and brush keys and adds its own two behind them, not beside the other
  // geometry.
  return {
      {"ellipse", [] { return new KelvoEllipse; },
       with({"center_point", "horz_radius", "vert_radius", "ellipse_pen", "image_opacity", "ellipse_brush"})},
      {"rectangle", [] { return new KelvoRectangle; },
       with({"center_point", "width_and_height", "rect_pen", "image_opacity", "rect_brush"})},
      {"rounded rectangle", [] { return new KelvoRoundedRectangle; },
       with({"center_point", "width_and_height", "rect_pen", "image_opacity", "rect_brush", "round_rect_radius",
             "round_rect_uniform_radius"})},
      {"dashed line", DashedLine,
       with({"start_point", "end_point", "width", "dash_list", "gap_list", "line_pen", "image_opacity",
             "line_brush"})},
      {"arc", [] { return new KelvoArc; },
       with({"center_point", "horz_radius", "vert_radius", "angle", "sweep", "width", "arc_pen", "image_opacity",
             "arc_brush"})},
      {"wedge", [] { return new KelvoWedge; },
       with({"center_point", "horz_radius", "vert_radius", "angle", "sweep", "wedge_pen", "image_opacity",
             "wedge_brush"})},
      {"curve", [] { return new KelvoCurve; },
       with({"start_point", "first_control_point", "second_control_point", "end_point", "curve_pen",
             "image_opacity", "curve_brush"})},
      {"polygon", [] { return new KelvoPolygon; },
       with({"polygon_points", "polygon_pen", "image_opacity", "polygon_brush"})},
      {"path", [] { return new KelvoPath; }, with({"path", "path_pen", "image_opacity", "path_brush"})},
  };
}

// The text stands for the whole stored state of an object: two objects are taken as equal below
// when they write the same text.
std::string Written(const KelvoObject& object) {
  WrittenDocument written;
  object.WriteXml(written.root());
  return written.Text();
}

// Tests of this suite run once for each of the two readers, which must agree on keys, missing
// values and errors.
class KelvoShapeXmlTest : public ::testing::TestWithParam<Reader> {};

// The generator turns the parameter into the last part of the test's name, so a failure tells
// which reader was in use.
INSTANTIATE_TEST_SUITE_P(Kelvo, KelvoShapeXmlTest, ::testing::Values(Reader::ReadOnly, Reader::ReadWrite),
                         [](const ::testing::TestParamInfo<Reader>& info) { return kelvotest::ReaderName(info.param); });

// Takes each type once around: change it, write it, check the key order, read the text into a
// fresh object and write that again. Comparing the two texts covers all stored values without a
// getter for each.
TEST_P(KelvoShapeXmlTest, KeysAreWrittenInOrderAndReadBack) {
  for (const KeysCase& c : KeysCases()) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<KelvoObject> defaults(c.make());
    std::unique_ptr<KelvoObject> shape(c.make());
    shape->SetVisible(false);
    shape->SetObjectId("id 7");
    shape->SetDescription("dial <rim> & \"face\"");
    shape->GetPen().SetWidth(1.25);
    shape->GetBrush().SetColor(YGColor(10, 20, 30, 40));
    cairo_matrix_t matrix;
    // The matrix only moves, while the factors 1.5 and 0.75 are passed separately, so points and
    // lengths change independently. An ellipse goes from centre (40, 40) to (43.5, 37.75), and its
    // radii of 20 become 30 and 15.
    cairo_matrix_init(&matrix, 1, 0, 0, 1, 3.5, -2.25);
    shape->ApplyTransform(matrix, 1.5, 0.75);
    // No transform changes this switch, so it is turned on by hand for the one type that has it.
    if (auto* rounded = dynamic_cast<KelvoRoundedRectangle*>(shape.get())) rounded->SetUniformRadius(true);

    const std::string text = Written(*shape);
    // If the changed shape wrote the same text as a fresh one, the last comparison would also hold
    // for a reader that took in nothing, so the test stops here.
    ASSERT_NE(Written(*defaults), text) << "every value was changed";
    std::unique_ptr<YXmlDocument> document = Load(GetParam(), text);
    EXPECT_EQ(c.keys, ElementNames(*document));

    std::unique_ptr<KelvoObject> read(c.make());
    // Cleared so that the flag found after reading must have been set by ReadXml.
    read->SetDirty(false);
    EXPECT_TRUE(read->ReadXml(*document, document->GetRoot()));
    EXPECT_TRUE(read->IsDirty());
    EXPECT_EQ(text, Written(*read));
  }
}

// An element without a key reads that value as 0, off or empty, never as
// the constructor's default.
TEST_P(KelvoShapeXmlTest, MissingKeysReadAsZeroNotAsTheDefault) {
  // The root has one child, under a key no shape knows. Reading still succeeds: neither an unknown
  // key nor a missing one counts as an error.
  std::unique_ptr<YXmlDocument> document = Load(GetParam(), "<properties><unknown>5</unknown></properties>");
  YXmlNode root = document->GetRoot();

  KelvoEllipse ellipse;
  EXPECT_TRUE(ellipse.ReadXml(*document, root));
  EXPECT_FALSE(ellipse.IsVisible(true));
  EXPECT_EQ(YGPoint(0, 0), ellipse.GetCenterPoint());
  EXPECT_EQ(0.0, ellipse.GetHorizontalRadius());
  EXPECT_EQ(0.0, ellipse.GetVerticalRadius());
  EXPECT_EQ(0.0, ellipse.GetPen().GetWidth());
  EXPECT_EQ(YGColor(0, 0, 0, 0), ellipse.GetBrush().GetColor());

  KelvoRoundedRectangle rounded;
  // Set first so that the false expected below has to come from the reading and not from the
  // object's earlier state.
  rounded.SetUniformRadius(true);
  EXPECT_TRUE(rounded.ReadXml(*document, root));
  EXPECT_EQ(YGPoint(0, 0), rounded.GetCenterPoint());
  EXPECT_EQ(YGSize(0, 0), rounded.GetSize());
  EXPECT_EQ(0.0, rounded.GetRadius());
  EXPECT_FALSE(rounded.GetUniformRadius());

  // One key missing of an otherwise whole element.
  KelvoEllipse written;
  written.SetHorizontalRadius(12);
  WrittenDocument whole;
  written.WriteXml(whole.root());
  std::string text = whole.Text();
  const size_t start = text.find("<horz_radius>");
  // The 14 is the length of the closing tag, so the erased stretch runs from the opening tag
  // through the end of the closing one. The key must be present: otherwise start is npos and erase
  // throws.
  text.erase(start, text.find("</horz_radius>") + 14 - start);
  std::unique_ptr<YXmlDocument> partial = Load(GetParam(), text);
  KelvoEllipse read;
  EXPECT_TRUE(read.ReadXml(*partial, partial->GetRoot()));
  EXPECT_EQ(0.0, read.GetHorizontalRadius());
  // The neighbouring keys were stored with the defaults and come back as such, which shows that a
  // gap affects its own value and not the keys after it.
  EXPECT_EQ(20.0, read.GetVerticalRadius());
  EXPECT_EQ(YGPoint(40, 40), read.GetCenterPoint());
}

// A dash list longer than a reader takes is reported, so a loader can
// refuse the file.
TEST_P(KelvoShapeXmlTest, AnOverlongListInThePenIsReported) {
  std::string text = "<properties><rect_pen><dash_sizes>";
  // The loop includes the limit itself, so it writes one entry more than the limit allows, the
  // shortest list that must be refused. The list sits inside the pen, so the failure has to travel
  // from the pen up to the shape's own result.
  for (uint32_t i = 0; i <= kKelvoXmlMaxListEntries; ++i) text += "<item>1</item>";
  text += "</dash_sizes></rect_pen></properties>";
  std::unique_ptr<YXmlDocument> document = Load(GetParam(), text);
  KelvoRoundedRectangle rounded;
  EXPECT_FALSE(rounded.ReadXml(*document, document->GetRoot()));
}

// The region is a copy that the caller frees; the outline stays the current
// path of the context.
TEST(KelvoShapeTest, TheRegionIsACopyAndTheOutlineStaysCurrent) {
  const std::vector<std::pair<const char*, std::function<KelvoObject*()>>> shapes = {
      {"ellipse", [] { return new KelvoEllipse; }},
      {"rectangle", [] { return new KelvoRectangle; }},
      {"rounded rectangle", [] { return new KelvoRoundedRectangle; }},
      {"uniform rounded rectangle",
       [] {
         auto* shape = new KelvoRoundedRectangle;
         shape->SetUniformRadius(true);
         return shape;
       }},
      {"dashed line", DashedLine},
      {"arc", [] { return new KelvoArc; }},
      {"wedge", [] { return new KelvoWedge; }},
      {"curve", [] { return new KelvoCurve; }},
      {"polygon", [] { return new KelvoPolygon; }},
      {"path", [] { return new KelvoPath; }},
  };
  for (const auto& [name, make] : shapes) {
    SCOPED_TRACE(name);
    View view(800, 600);
    cairo_scale(view.cr(), 8, 6);
    // A line left over from earlier drawing. If GetRegion added to it instead of starting afresh,
    // the first element would still be the move to x = 1.
    cairo_move_to(view.cr(), 1, 1);
    cairo_line_to(view.cr(), 2, 2);
    std::unique_ptr<KelvoObject> shape(make());
    cairo_path_t* region = shape->GetRegion(view.context());
    ASSERT_NE(nullptr, region);
    const std::vector<PathElement> current = CurrentPath(view.cr());
    ASSERT_FALSE(current.empty());
    EXPECT_EQ(CAIRO_PATH_MOVE_TO, current[0].type);
    EXPECT_NE(1.0, current[0].xy[0]) << "the region starts a new path";
    // The outline is cleared before the copy is put in its place, so what is read next can come
    // only from the copy. The scale is the same as when the copy was taken, which lets the
    // coordinates be compared exactly.
    cairo_new_path(view.cr());
    cairo_append_path(view.cr(), region);
    cairo_path_destroy(region);
    const std::vector<PathElement> copied = CurrentPath(view.cr());
    // The sizes must agree before the loop, which indexes both vectors with the same counter.
    ASSERT_EQ(current.size(), copied.size());
    for (size_t i = 0; i < current.size(); ++i) {
      EXPECT_EQ(current[i].type, copied[i].type);
      EXPECT_EQ(current[i].xy, copied[i].xy);
    }
  }
}

TEST(KelvoShapeTest, TheRectangleRunsClockwiseFromItsTopLeftCorner) {
  View view(100, 100);
  KelvoRectangle rectangle;
  // The call is made for the path it leaves in the context; the returned copy is not needed and is
  // freed at once.
  cairo_path_destroy(rectangle.GetRegion(view.context()));
  // Centre (25, 15) and size 30 × 20 give the corners (10, 5) and (40, 25), and y grows downwards.
  // The closing move is cairo's own: it starts a new subpath at the first corner after a close.
  ExpectPath({Move(10, 5), LineTo(40, 5), LineTo(40, 25), LineTo(10, 25), Close(), Move(10, 5)}, view.cr());

  KelvoRoundedRectangle square;
  // With radius 0 the corners vanish altogether: the path has the same elements as the plain
  // rectangle, without curves of zero size.
  square.SetRadius(0);
  cairo_path_destroy(square.GetRegion(view.context()));
  ExpectPath({Move(10, 5), LineTo(40, 5), LineTo(40, 25), LineTo(10, 25), Close(), Move(10, 5)}, view.cr());
}

// Geometry that cannot be drawn has no outline: no region, nothing filled,
// and the context stays usable.
TEST(KelvoShapeTest, ShapesWithoutAnOutlineHaveNoRegion) {
  View view(100, 100);
  KelvoEllipse flat;
  flat.SetVerticalRadius(0);
  KelvoRectangle huge;
  // The size 1e308 is still finite, but ten times that is beyond the largest double, about
  // 1.8e308, so the transform makes it infinite.
  huge.SetSize(YGSize(1e308, 1e308));
  cairo_matrix_t matrix;
  cairo_matrix_init_scale(&matrix, 10, 10);
  huge.ApplyTransform(matrix, 10, 10);
  for (KelvoObject* shape : std::initializer_list<KelvoObject*>{&flat, &huge}) {
    EXPECT_EQ(nullptr, shape->GetRegion(view.context()));
    shape->Draw(view.context());
    EXPECT_FALSE(shape->IsDirty());
  }
  // An error in a cairo context is sticky, so success here shows that no bad coordinate got
  // through from either shape.
  EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(view.cr()));
  EXPECT_EQ(0.0, view.Alpha(50, 50));
}

}  // namespace
