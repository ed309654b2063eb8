// The polygon and the path: outlines built from their lists, items that are
// not drawn but kept for the file, and every point moved by a transform.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "KelvoTestSupport.h"
#include "vector-dashboard/KelvoPath.h"
#include "vector-dashboard/KelvoPolygon.h"

namespace {

using gfxtest::Close;
using gfxtest::Curve;
using gfxtest::ExpectPath;
using gfxtest::LineTo;
using gfxtest::Move;
using gfxtest::PathElement;
using kelvotest::Load;
using kelvotest::Reader;
using kelvotest::View;
using kelvotest::WrittenDocument;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

wxArrayYGPoint Points(std::initializer_list<YGPoint> points) {
  wxArrayYGPoint array;
  for (const YGPoint& p : points) array.Add(p);
  return array;
}

// Takes the type as a bare number and doesn't check the points against it, so a test can build
// items no path could draw, such as type 9 or a curve with one point.
KelvoPathStruct Item(int32_t type, std::initializer_list<YGPoint> points) {
  KelvoPathStruct item;
  item.type = type;
  item.points = Points(points);
  return item;
}

KelvoPathStructArray Items(std::initializer_list<KelvoPathStruct> items) {
  KelvoPathStructArray array;
  for (const KelvoPathStruct& item : items) array.Add(item);
  return array;
}

KelvoPolygon PolygonOf(std::initializer_list<YGPoint> points) {
  KelvoPolygon polygon;
  polygon.SetPoints(Points(points));
  return polygon;
}

KelvoPath PathOf(std::initializer_list<KelvoPathStruct> items) {
  KelvoPath path;
  path.SetItems(Items(items));
  return path;
}

// The outline is read back from the context, not from the returned path: GetRegion leaves it
// current there. Cairo reports a move to the start of the subpath after each close, so a closed
// outline ends in a Move; even a polygon of one point gives Move, Close, Move.
TEST(KelvoListShapesTest, OutlinesFollowTheListsInOrder) {
  const struct {
    const char* name;
    // Makes the shape on demand, so that polygons and paths can share one table. The caller owns
    // the result.
    std::function<KelvoObject*()> make;
    std::vector<PathElement> outline;
  } cases[] = {
      {"new polygon", [] { return new KelvoPolygon; },
       {Move(10, 10), LineTo(15, 5), LineTo(20, 10), LineTo(18, 20), LineTo(12, 20), Close(), Move(10, 10)}},
      {"polygon of one point", [] { return new KelvoPolygon(PolygonOf({YGPoint(5, 6)})); },
       {Move(5, 6), Close(), Move(5, 6)}},
      {"polygon of two points", [] { return new KelvoPolygon(PolygonOf({YGPoint(1, 2), YGPoint(3, 4)})); },
       {Move(1, 2), LineTo(3, 4), Close(), Move(1, 2)}},
      {"new path: a quadrilateral with a curved side and a diamond", [] { return new KelvoPath; },
       // cairo merges a move with the move after it.
       {Move(50, 30), LineTo(70, 70), LineTo(50, 70), Curve(35, 70, 35, 50, 50, 50), Close(), Move(37.5, 30),
        LineTo(47.5, 40), LineTo(37.5, 50), LineTo(27.5, 40), Close(), Move(37.5, 30)}},
      {"a path of one line_to starts at the origin",
       [] { return new KelvoPath(PathOf({Item(kKelvoPathLineTo, {YGPoint(20, 20)})})); },
       {Move(0, 0), LineTo(20, 20)}},
      // Items that cannot be drawn are skipped; nothing is read past a list.
      {"items of other types, too few points or points that are not numbers",
       [] {
         // Only three of these items draw. The line to (8, 9) is the first, and with no move
         // before it the outline starts at (0, 0). The curve uses its first three points and
         // ignores (99, 99), and the close ignores its own point. The others, among them curves
         // with one or two points and a line to a point that isn't a number, leave no trace in the
         // outline.
         return new KelvoPath(PathOf({Item(9, {YGPoint(1, 1)}), Item(0, {}), Item(kKelvoPathCurveTo, {YGPoint(5, 5)}),
                                      Item(kKelvoPathCurveTo, {YGPoint(5, 5), YGPoint(6, 6)}),
                                      Item(kKelvoPathMoveTo, {}), Item(kKelvoPathLineTo, {}),
                                      Item(kKelvoPathLineTo, {YGPoint(kNaN, 3)}), Item(kKelvoPathLineTo, {YGPoint(8, 9)}),
                                      Item(kKelvoPathCurveTo, {YGPoint(1, 2), YGPoint(3, 4), YGPoint(5, 6), YGPoint(99, 99)}),
                                      Item(kKelvoPathClose, {YGPoint(70, 70)})}));
       },
       {Move(0, 0), LineTo(8, 9), Curve(1, 2, 3, 4, 5, 6), Close(), Move(0, 0)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh view for each case, so no path from the case before can run into this one.
    View view(100, 100);
    std::unique_ptr<KelvoObject> shape(c.make());
    cairo_path_t* region = shape->GetRegion(view.context());
    ASSERT_NE(nullptr, region);
    // The caller must free the returned path. The outline in the context is separate from it and
    // can still be compared afterwards.
    cairo_path_destroy(region);
    ExpectPath(c.outline, view.cr());
  }
}

TEST(KelvoListShapesTest, EmptyListsHaveNoOutline) {
  View view(100, 100);
  KelvoPolygon polygon = PolygonOf({});
  KelvoPath path = PathOf({});
  // One bad point among three takes away the whole polygon, whereas a path skips just the item
  // that holds it.
  KelvoPolygon notNumbers = PolygonOf({YGPoint(1, 1), YGPoint(kNaN, 2), YGPoint(3, 3)});
  for (KelvoObject* shape : std::initializer_list<KelvoObject*>{&polygon, &path, &notNumbers}) {
    EXPECT_EQ(nullptr, shape->GetRegion(view.context()));
    // Drawing a shape without an outline must still clear its dirty mark, although nothing is
    // painted, and must leave the context without an error.
    shape->Draw(view.context());
    EXPECT_FALSE(shape->IsDirty());
  }
  EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(view.cr()));
}

TEST(KelvoListShapesTest, ATransformMovesEveryPointOfEveryItem) {
  cairo_matrix_t shift;
  cairo_matrix_init_translate(&shift, 5, 0);
  KelvoPath path;
  // Keeps the points from before the transform for the comparison below. The added item has a type
  // that isn't drawn, yet its two points must move like the rest.
  KelvoPathStructArray items = path.GetItems();
  items.Add(Item(9, {YGPoint(1, 2), YGPoint(3, 4)}));
  path.SetItems(items);
  path.ApplyTransform(shift, 1, 1);
  // The counts are asserted, not just expected, because the loops below dereference items and
  // points by index and would run past a shorter list.
  ASSERT_EQ(items.GetCount(), path.GetItems().GetCount());
  for (uint32_t i = 0; i < items.GetCount(); ++i) {
    const KelvoPathStruct& before = *items.GetAt(i);
    const KelvoPathStruct& after = *path.GetItems().GetAt(i);
    EXPECT_EQ(before.type, after.type);
    ASSERT_EQ(before.points.GetCount(), after.points.GetCount());
    for (uint32_t p = 0; p < before.points.GetCount(); ++p) {
      EXPECT_EQ(YGPoint(before.points.GetAt(p)->x + 5, before.points.GetAt(p)->y), *after.points.GetAt(p));
    }
  }

  cairo_matrix_t stretch;
  // Maps x to 2x + 10 and y to y / 2 + 5, so the default polygon's point (15, 5) lands on (40,
  // 7.5). The factors 2 and 0.5 are handed to ApplyTransform again as separate arguments and must
  // agree with the matrix.
  cairo_matrix_init(&stretch, 2, 0, 0, 0.5, 10, 5);
  KelvoPolygon polygon;
  // Cleared first, so that the mark checked at the end can only come from the transform.
  polygon.SetDirty(false);
  polygon.ApplyTransform(stretch, 2, 0.5);
  EXPECT_EQ(Points({YGPoint(30, 10), YGPoint(40, 7.5), YGPoint(50, 10), YGPoint(46, 15), YGPoint(34, 15)}),
            polygon.GetPoints());
  EXPECT_TRUE(polygon.IsDirty());
}

// Runs each test once per way of loading a document, read-only and read-write, so both must give
// the same lists.
class KelvoListShapesXmlTest : public ::testing::TestWithParam<Reader> {};

INSTANTIATE_TEST_SUITE_P(Kelvo, KelvoListShapesXmlTest, ::testing::Values(Reader::ReadOnly, Reader::ReadWrite),
                         [](const ::testing::TestParamInfo<Reader>& info) { return kelvotest::ReaderName(info.param); });

// Items that are not drawn stay in the path, so that a save writes them
// back as they were read.
TEST_P(KelvoListShapesXmlTest, ItemsThatAreNotDrawnAreKeptAndWrittenBack) {
  // An unknown type and a curve with one point instead of three, neither of which is drawn,
  // followed by a line that is.
  const KelvoPath written = PathOf({Item(9, {YGPoint(1, 2)}), Item(kKelvoPathCurveTo, {YGPoint(5, 5)}),
                                    Item(kKelvoPathLineTo, {YGPoint(8, 9)})});
  WrittenDocument document;
  written.WriteXml(document.root());
  std::unique_ptr<YXmlDocument> loaded = Load(GetParam(), document.Text());
  KelvoPath read;
  EXPECT_TRUE(read.ReadXml(*loaded, loaded->GetRoot()));
  // Compares the items in memory first, then the text of a second save with that of the first,
  // which would also show a difference in any other property written.
  EXPECT_EQ(written.GetItems(), read.GetItems());
  WrittenDocument again;
  read.WriteXml(again.root());
  EXPECT_EQ(document.Text(), again.Text());
}

// An absent list reads as an empty one, not as the constructor's default.
TEST_P(KelvoListShapesXmlTest, AnAbsentListReadsAsEmpty) {
  // Valid properties with neither a point list nor an item list. Reading must still succeed, and
  // since a new polygon starts with five points, a count of 0 shows that the read emptied the
  // list.
  std::unique_ptr<YXmlDocument> loaded = Load(GetParam(), "<properties><visible>yes</visible></properties>");
  KelvoPolygon polygon;
  KelvoPath path;
  EXPECT_TRUE(polygon.ReadXml(*loaded, loaded->GetRoot()));
  EXPECT_TRUE(path.ReadXml(*loaded, loaded->GetRoot()));
  EXPECT_EQ(0u, polygon.GetPoints().GetCount());
  EXPECT_EQ(0u, path.GetItems().GetCount());
}

}  // namespace
