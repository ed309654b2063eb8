// The encodings of property values: what the writers put into a file and
// what the readers make of it, through both document classes.
#include <gtest/gtest.h>

#include <string>

#include "KelvoTestSupport.h"
#include "vector-dashboard/KelvoXml.h"

namespace {

using kelvotest::Load;
using kelvotest::Reader;
using kelvotest::WrittenDocument;

// Wraps the markup in the one root element that XML demands. Root() then yields this element, and
// the readers look up their names directly beneath it.
std::string Properties(const std::string& inner) { return "<properties>" + inner + "</properties>"; }

// Runs each TEST_P body against both document classes. A test calls Read() first, because Root()
// and ExpectListReadsBack() work on the document it leaves in document_.
class KelvoXmlTest : public ::testing::TestWithParam<Reader> {
 protected:
  // Reads the text with the class under test.
  YXmlDocument& Read(const std::string& text) {
    // Replacing document_ destroys the document read before, so a reference or node from an
    // earlier Read() must not be used after the next one.
    document_ = Load(GetParam(), text);
    return *document_;
  }
  YXmlNode Root() { return document_->GetRoot(); }

  // The list of that name under the root reads whole and equal to `written`.
  template <typename List>
  void ExpectListReadsBack(YXmlDocument& document, const char* name, const List& written,
                           bool (*read)(YXmlDocument&, YXmlNode, const char*, List&)) {
    // Starts empty, so what is compared comes from the reader alone. The bool result is checked
    // apart from the contents, since a reader that gives up at its maximum returns false yet still
    // leaves entries in the list.
    List list;
    EXPECT_TRUE(read(document, Root(), name, list)) << name;
    EXPECT_EQ(written, list) << name;
  }

  std::unique_ptr<YXmlDocument> document_;
};

// The generator turns the parameter into the test's suffix, so a failure names the document class.
// GoogleTest requires these suffixes to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kelvo, KelvoXmlTest, ::testing::Values(Reader::ReadOnly, Reader::ReadWrite),
                         [](const auto& info) { return std::string(kelvotest::ReaderName(info.param)); });

TEST_P(KelvoXmlTest, ScalarsAndCompoundValuesReadBackAsWritten) {
  WrittenDocument written;
  KelvoXmlWriteColor(written.root(), "color", YGColor(255, 0, 128, 64));
  // Fractions such as -0.25, 20.5 and 2.25 are exact both in binary and in six decimals, so the
  // comparisons below can ask for equality. A value like 1e-7 would come back as 0.
  KelvoXmlWritePoint(written.root(), "point", YGPoint(-0.25, 50));
  KelvoXmlWriteSize(written.root(), "size", YGSize(30, 20.5));
  YArrayUint32 numbers;
  // 4294967295 is the largest uint32_t; a writer or reader that went through a signed 32-bit
  // number would not bring it back.
  for (uint32_t v : {0u, 7u, 4294967295u}) numbers.Add(v);
  KelvoXmlWriteUint32List(written.root(), "numbers", numbers);
  YArrayFloat64 doubles;
  for (double v : {-1.5, 0.0, 2.25}) doubles.Add(v);
  KelvoXmlWriteDoubleList(written.root(), "doubles", doubles);
  wxArrayYGPoint points;
  points.Add(YGPoint(1, 2));
  points.Add(YGPoint(-3.5, 4));
  KelvoXmlWritePointList(written.root(), "points", points);
  KelvoPathStructArray path;
  KelvoPathStruct move;
  move.type = kKelvoPathMoveTo;
  move.points.Add(YGPoint(10, 10));
  KelvoPathStruct curve;
  curve.type = kKelvoPathCurveTo;
  // Gives the curve the points (20, 10), (30, 15) and (40, 20). With one point in the move and
  // none in the close item, the path covers three lengths of point list.
  for (double x : {20.0, 30.0, 40.0}) curve.points.Add(YGPoint(x, x / 2));
  KelvoPathStruct close;
  close.type = kKelvoPathClose;
  for (const KelvoPathStruct* item : {&move, &curve, &close}) path.Add(*item);
  KelvoXmlWritePathItems(written.root(), "path", path);
  KelvoColorStopArray stops;
  stops.Add(KelvoColorStop(50, YGColor(255, 0, 0, 128)));
  // An offset below 0 has to come back as it is: -10 is neither clamped to 0 nor refused.
  stops.Add(KelvoColorStop(-10, YGColor(1, 2, 3, 255)));
  KelvoXmlWriteColorStops(written.root(), "stops", stops);

  // Everything is written before the text is taken, so the values are read from one document and
  // must be found by name among their siblings.
  YXmlDocument& document = Read(written.Text());
  EXPECT_EQ(YGColor(255, 0, 128, 64), KelvoXmlReadColor(document, Root(), "color"));
  EXPECT_EQ(YGPoint(-0.25, 50), KelvoXmlReadPoint(document, Root(), "point"));
  EXPECT_EQ(YGSize(30, 20.5), KelvoXmlReadSize(document, Root(), "size"));
  ExpectListReadsBack(document, "numbers", numbers, KelvoXmlReadUint32List);
  ExpectListReadsBack(document, "doubles", doubles, KelvoXmlReadDoubleList);
  ExpectListReadsBack(document, "points", points, KelvoXmlReadPointList);
  ExpectListReadsBack(document, "path", path, KelvoXmlReadPathItems);
  ExpectListReadsBack(document, "stops", stops, KelvoXmlReadColorStops);
}

TEST_P(KelvoXmlTest, AbsentValuesReadAsTheirEmptyForms) {
  YXmlDocument& document = Read(Properties(""));
  EXPECT_EQ(YGColor(0, 0, 0, 0), KelvoXmlReadColor(document, Root(), "color"));
  EXPECT_EQ(YGPoint(0, 0), KelvoXmlReadPoint(document, Root(), "point"));
  EXPECT_EQ(YGSize(0, 0), KelvoXmlReadSize(document, Root(), "size"));
  wxArrayYGPoint points;
  // The entry put in beforehand shows that the reader empties the caller's list even when the
  // element is absent. Absence counts as success, so the result is true and only the count tells
  // that nothing was there.
  points.Add(YGPoint(1, 1));
  EXPECT_TRUE(KelvoXmlReadPointList(document, Root(), "points", points));
  EXPECT_EQ(0u, points.GetCount());
  KelvoColorStopArray stops;
  stops.Add(KelvoColorStop());
  EXPECT_TRUE(KelvoXmlReadColorStops(document, Root(), "stops", stops));
  EXPECT_EQ(0u, stops.GetCount());
}

struct ColorCase {
  const char* alpha;
  uint8_t expected;
};

TEST_P(KelvoXmlTest, AColourChannelKeepsItsLowEightBits) {
  // The number is parsed first and then cut to eight bits: 300 is 256 + 44 and gives 44, 256 gives
  // 0, and -1 has its low eight bits set and gives 255. Leading blanks are skipped, and text
  // without digits counts as 0.
  const ColorCase cases[] = {{"300", 44}, {"255", 255}, {"256", 0}, {"-1", 255}, {" 12", 12}, {"x", 0}};
  for (const ColorCase& c : cases) {
    SCOPED_TRACE(c.alpha);
    YXmlDocument& document = Read(Properties(std::string("<c><red>1</red><green>2</green><blue>3</blue><alpha>") +
                                             c.alpha + "</alpha></c>"));
    EXPECT_EQ(YGColor(1, 2, 3, c.expected), KelvoXmlReadColor(document, Root(), "c"));
  }
}

TEST_P(KelvoXmlTest, ListEntriesAreElementsWhateverTheirNames) {
  // The empty bar element still counts as an entry; its missing x and y read as 0, which gives the
  // third point (0, 0). Skipping it would shift the position of any entry after it.
  YXmlDocument& document =
      Read(Properties("<pts><item><x>1</x><y>2</y></item><foo><x>3</x><y>4</y></foo><bar/></pts>"
                      "<nums><item>5</item><value>6</value></nums>"));
  wxArrayYGPoint points;
  EXPECT_TRUE(KelvoXmlReadPointList(document, Root(), "pts", points));
  wxArrayYGPoint expected;
  for (const YGPoint& p : {YGPoint(1, 2), YGPoint(3, 4), YGPoint(0, 0)}) expected.Add(p);
  EXPECT_EQ(expected, points);
  YArrayUint32 numbers;
  EXPECT_TRUE(KelvoXmlReadUint32List(document, Root(), "nums", numbers));
  // An ASSERT, because the next line dereferences the entry at index 1 and must not run on a
  // shorter list.
  ASSERT_EQ(2u, numbers.GetCount());
  EXPECT_EQ(6u, *numbers.GetAt(1));
}

// Text, CDATA and a comment between the entries are no entries: the
// read-only document would otherwise add a point (0, 0) for each.
TEST_P(KelvoXmlTest, StrayTextInsideAListAddsNoEntry) {
  // Stray text stands before, between and after the two entries, so a reader that takes any node
  // for an entry would return more than two points.
  YXmlDocument& document = Read(Properties(
      "<polygon_points>stray<item><x>1</x><y>1</y></item>more<![CDATA[x]]><!-- note -->"
      "<item><x>2</x><y>2</y></item>tail</polygon_points>"));
  wxArrayYGPoint points;
  EXPECT_TRUE(KelvoXmlReadPointList(document, Root(), "polygon_points", points));
  wxArrayYGPoint expected;
  expected.Add(YGPoint(1, 1));
  expected.Add(YGPoint(2, 2));
  EXPECT_EQ(expected, points);
}

TEST_P(KelvoXmlTest, AStopsOpacityReplacesItsColoursAlpha) {
  // Alpha 200 inside the colour is ignored in both stops. The first takes 20 from its opacity; the
  // second has no opacity and so gets 0, not 200. The green and blue left out read as 0.
  YXmlDocument& document = Read(Properties(
      "<stops>"
      "<color_stop><offset>10</offset><color><red>9</red><alpha>200</alpha></color><opacity>20</opacity></color_stop>"
      "<color_stop><offset>20</offset><color><red>9</red><alpha>200</alpha></color></color_stop>"
      "</stops>"));
  KelvoColorStopArray stops;
  EXPECT_TRUE(KelvoXmlReadColorStops(document, Root(), "stops", stops));
  ASSERT_EQ(2u, stops.GetCount());
  EXPECT_EQ(KelvoColorStop(10, YGColor(9, 0, 0, 20)), *stops.GetAt(0));
  EXPECT_EQ(KelvoColorStop(20, YGColor(9, 0, 0, 0)), *stops.GetAt(1));
}

// "1e999" parses as infinity; read as 0, as the writer's own "Inf" reads.
TEST_P(KelvoXmlTest, ADoubleThatIsNotFiniteReadsAsZero) {
  // The largest double is about 1.8e308, so 1e999 and -1e400 overflow to an infinity of their
  // sign. Points, lists, stop offsets and single values each have a case here, and the 2 between
  // two such entries must keep its place.
  YXmlDocument& document =
      Read(Properties("<p><x>1e999</x><y>-1e999</y></p><d><item>1e999</item><item>2</item><item>Inf</item></d>"
                      "<s><color_stop><offset>1e999</offset></color_stop></s><v>-1e400</v>"));
  EXPECT_EQ(YGPoint(0, 0), KelvoXmlReadPoint(document, Root(), "p"));
  YArrayFloat64 doubles;
  KelvoXmlReadDoubleList(document, Root(), "d", doubles);
  YArrayFloat64 expected;
  for (double v : {0.0, 2.0, 0.0}) expected.Add(v);
  EXPECT_EQ(expected, doubles);
  KelvoColorStopArray stops;
  KelvoXmlReadColorStops(document, Root(), "s", stops);
  ASSERT_EQ(1u, stops.GetCount());
  EXPECT_EQ(0.0, stops.GetAt(0)->offset);
  EXPECT_EQ(0.0, KelvoXmlReadDouble(document, Root(), "v"));
}

// A list of n entries, each an empty "item".
std::string Items(const char* name, uint32_t count, const std::string& item = "<item/>") {
  // The item text can itself come from Items(), which is how the path below gets its nested lists.
  std::string text = std::string("<") + name + ">";
  for (uint32_t i = 0; i < count; ++i) text += item;
  return text + "</" + name + ">";
}

TEST_P(KelvoXmlTest, AListReaderStopsAtItsMaximumAndSaysSo) {
  // The path has 3 items of 30000 points, 3 + 90000 = 90003 entries in total. The maximum must
  // stay below that figure for this case to pass the limit; if it is raised, the path has to grow
  // too.
  YXmlDocument& document = Read(Properties(Items("full", kKelvoXmlMaxListEntries) +
                                           Items("over", kKelvoXmlMaxListEntries + 1) +
                                           Items("path", 3, Items("path_item", 1, Items("path_points", 30000)))));
  YArrayFloat64 full;
  EXPECT_TRUE(KelvoXmlReadDoubleList(document, Root(), "full", full));
  EXPECT_EQ(kKelvoXmlMaxListEntries, full.GetCount());
  wxArrayYGPoint over;
  EXPECT_FALSE(KelvoXmlReadPointList(document, Root(), "over", over));
  // A reader that gives up keeps the entries it took up to the maximum, so a caller must look at
  // the result to know that the list was cut.
  EXPECT_EQ(kKelvoXmlMaxListEntries, over.GetCount());
  // Points count with their items.
  KelvoPathStructArray path;
  EXPECT_FALSE(KelvoXmlReadPathItems(document, Root(), "path", path));
  uint32_t entries = path.GetCount();
  for (uint32_t i = 0; i < path.GetCount(); ++i) entries += path.GetAt(i)->points.GetCount();
  EXPECT_EQ(kKelvoXmlMaxListEntries, entries);
}

struct DoubleTextCase {
  double value;
  const char* text;
};

TEST(KelvoXmlWriteTest, DoublesHaveSixDecimals) {
  // The format is fixed-point without an exponent, so 1e-7 is rounded to 0.000000 and is lost when
  // the file is read again.
  const DoubleTextCase cases[] = {{1e-7, "0.000000"}, {2.5, "2.500000"}, {50, "50.000000"}, {-0.25, "-0.250000"}};
  WrittenDocument written;
  YArrayFloat64 values;
  for (const DoubleTextCase& c : cases) values.Add(c.value);
  YXmlNode list = KelvoXmlWriteDoubleList(written.root(), "d", values);
  YXmlNode item = YXmlGetFirstChild(list);
  for (const DoubleTextCase& c : cases) {
    // Stops the test if fewer items were written than values given; the lines after it use the
    // node.
    ASSERT_NE(nullptr, item);
    EXPECT_STREQ(c.text, YXmlGetText(item));
    item = YXmlGetNextSibling(list, item);
  }
  YXmlNode point = KelvoXmlWritePoint(written.root(), "p", YGPoint(1e-7, 2.5));
  EXPECT_STREQ("0.000000", YXmlGetChildText(point, "x"));
  EXPECT_STREQ("2.500000", YXmlGetChildText(point, "y"));
}

TEST(KelvoXmlWriteTest, CompoundValuesWriteTheirChildrenInOrder) {
  WrittenDocument written;
  KelvoXmlWriteColor(written.root(), "color", YGColor(255, 0, 128, 64));
  KelvoXmlWriteSize(written.root(), "size", YGSize(3, 4));
  KelvoColorStopArray stops;
  stops.Add(KelvoColorStop(50, YGColor(255, 0, 0, 128)));
  KelvoXmlWriteColorStops(written.root(), "stops", stops);
  // Pins the order of the children and the indent of four spaces a level. A size uses the names x
  // and y, as a point does. The expected text ends inside the stop's colour, and the next check
  // picks up at its closing tag.
  EXPECT_NE(std::string::npos,
            written.Text().find("<color>\n        <red>255</red>\n        <green>0</green>\n        <blue>128</blue>\n"
                                "        <alpha>64</alpha>\n    </color>\n"
                                "    <size>\n        <x>3.000000</x>\n        <y>4.000000</y>\n    </size>\n"
                                "    <stops>\n        <color_stop>\n            <offset>50.000000</offset>\n"
                                "            <color>\n"))
      << written.Text();
  // The stop's alpha of 128 is written again as opacity after the colour, and it is this value
  // that the reader uses.
  EXPECT_NE(std::string::npos, written.Text().find("</color>\n            <opacity>128</opacity>\n"))
      << written.Text();
}

TEST(KelvoValueListTest, CopiesAreDeepAndRemovalClosesTheGap) {
  KelvoPathStructArray path;
  KelvoPathStruct item;
  item.type = kKelvoPathLineTo;
  item.points.Add(YGPoint(1, 1));
  path.Add(item);
  path.Add(item);
  KelvoPathStructArray copy(path);
  // Changes a point inside the first item only. The copy would change with it if the two lists
  // shared their items or the items' points.
  path.GetAt(0)->points.GetAt(0)->x = 9;
  EXPECT_EQ(YGPoint(1, 1), *copy.GetAt(0)->points.GetAt(0));
  EXPECT_NE(copy, path);
  copy = path;
  EXPECT_EQ(copy, path);
  // The first item now holds (9, 1) and the second still (1, 1), so finding (1, 1) at index 0
  // proves that the right item went and the other moved up.
  path.RemoveAt(0);
  EXPECT_EQ(1u, path.GetCount());
  EXPECT_EQ(YGPoint(1, 1), *path.GetAt(0)->points.GetAt(0));
  // An index past the end is ignored by RemoveAt and gives a null pointer from GetAt, so a caller
  // of GetAt has to check before using the entry.
  path.RemoveAt(5);
  EXPECT_EQ(1u, path.GetCount());
  EXPECT_EQ(nullptr, path.GetAt(1));
}

}  // namespace
