// The shared XML nodes written, then read, and read from hand-written
// texts with parts missing.
#include <gtest/gtest.h>

#include <string>

#include "dashboard-model/DashboardNodes.h"
#include "foundation/YXmlFunctions.h"
#include "tests/dashboard-model/XmlTree.h"

namespace {

// The xml is an element that may hold a color_rgb child; expected is the colour read from it.
// Alpha is checked separately, because the node has no value for it.
struct ColourCase {
  const char* xml;
  DashboardColour expected;
};

// A channel keeps its low eight bits and is not clamped: 300 is 256 + 44, so red becomes 44 and
// not 255. A missing channel reads 0, and a missing color_rgb makes the whole colour black.
TEST(DashboardNodesTest, AColourReadsItsLowEightBitsAndBlackWhenMissing) {
  const ColourCase cases[] = {
      {"<c><color_rgb><red>300</red><green>2</green><blue>3</blue></color_rgb></c>", Rgb(44, 2, 3)},
      {"<c><color_rgb><red>10</red><green>20</green></color_rgb></c>", Rgb(10, 20, 0)},
      {"<c/>", Rgb(0, 0, 0)},
  };
  for (const ColourCase& c : cases) {
    XmlTree tree(c.xml);
    // The record starts with values that no case expects, including an alpha of 7, so a field the
    // reader leaves alone shows up.
    DashboardColour colour = Rgb(9, 9, 9);
    colour.alpha = 7;
    ReadColorRgb(tree.Root(), colour);
    EXPECT_TRUE(colour == c.expected) << c.xml;
    EXPECT_EQ(colour.alpha, 255) << c.xml;
  }
  // A null node also gives black. This differs from ReadRectDouble, which leaves its record alone
  // when the node is null.
  DashboardColour colour = Rgb(1, 1, 1);
  ReadColorRgb(nullptr, colour);
  EXPECT_TRUE(colour == Rgb(0, 0, 0));
}

// Writing into an element that already has a colour must replace it. With two color_rgb nodes the
// reader could meet the old 1, 2, 3 instead of the new value.
TEST(DashboardNodesTest, AColourWrittenTwiceLeavesOneNodeAndReadsBack) {
  XmlTree tree;
  WriteColorRgb(tree.Root(), Rgb(1, 2, 3));
  WriteColorRgb(tree.Root(), Rgb(255, 128, 0));
  EXPECT_EQ(YXmlGetChildCount(tree.Root()), 1);
  DashboardColour colour;
  ReadColorRgb(tree.Root(), colour);
  EXPECT_TRUE(colour == Rgb(255, 128, 0));
}

// Negative numbers are stored as their 32-bit unsigned pattern: -5 is written as 4294967296 - 5 =
// 4294967291. The reader has to turn that back into -5, since windows can have negative positions.
TEST(DashboardNodesTest, AnIntegerRectIsWrittenUnsignedAndReadsBackSigned) {
  XmlTree tree;
  WriteRect(tree.Root(), {-5, 7, 400, -1});
  EXPECT_STREQ(YXmlGetChildText(YXmlFindChild(tree.Root(), "rect"), "x"), "4294967291");
  DashboardRect rect;
  ReadRect(tree.Root(), rect);
  EXPECT_TRUE(rect == (DashboardRect{-5, 7, 400, -1}));
  // Non-zero values go in first, so the zeros afterwards must come from the read: an element
  // without a rect child clears the rectangle.
  rect = {1, 2, 3, 4};
  // The temporary tree lives until the end of this statement, which is long enough for the reader
  // to use its root. Keeping the node for a later statement would leave it dangling.
  ReadRect(XmlTree("<area/>").Root(), rect);
  EXPECT_TRUE(rect == DashboardRect());
}

// A null node and an empty element behave differently: null keeps the old rectangle, while an
// element without its rectangle sets the four sides to zero.
TEST(DashboardNodesTest, ADoubleRectKeepsFractionsAndItsValueWithoutAnElement) {
  XmlTree tree;
  // These fractions are exact in binary and need at most three decimals, so comparing them for
  // equality after the trip through text is sound.
  WriteRectDouble(tree.Root(), {12.75, 0.5, 30, 99.125});
  DashboardRectDouble rect;
  ReadRectDouble(tree.Root(), rect);
  EXPECT_TRUE(rect == (DashboardRectDouble{12.75, 0.5, 30, 99.125}));

  rect = {1, 2, 3, 4};
  ReadRectDouble(nullptr, rect);
  EXPECT_TRUE(rect == (DashboardRectDouble{1, 2, 3, 4}));
  ReadRectDouble(XmlTree("<area/>").Root(), rect);
  EXPECT_TRUE(rect == DashboardRectDouble());
}

DashboardTextArea SampleTextArea() {
  // This record serves both as the value to write and as the filled record that a read may or may
  // not overwrite. Its values are mostly non-zero, so that a field cleared by a read can be told
  // from one that was kept.
  DashboardTextArea area;
  area.active = true;
  area.area = {12.75, 80, 50, 20.5};
  area.horizontalJustification = kJustifyRight;
  area.verticalJustification = kJustifyTop;
  area.minimumDigits = 4;
  // The characters <, & and > have a meaning in XML, so the format reads back intact only if the
  // writer escapes them.
  area.format = "Max: %.0f <&>";
  area.transparentBackground = true;
  area.backgroundColour = Rgb(128, 0, 0);
  area.autoSizeFont = true;
  area.outline = true;
  area.rotationAngle = 90;
  area.font = {"Liberation Sans", 25, Rgb(255, 0, 0), kDashboardFontItalic, kDashboardFontBold, true};
  return area;
}

// Outline is not part of the stored node: it goes in as true and comes back as false. The cache
// belongs to the running program, and reading settings leaves it as it was.
TEST(DashboardNodesTest, ATextAreaReadsBackWithoutOutlineAndKeepsItsCache) {
  XmlTree tree;
  WriteDashboardTextArea(tree.Root(), SampleTextArea());
  DashboardTextArea read;
  // The cache is marked before the read, so the checks at the end can tell "left alone" from
  // "reset".
  read.cache.valid = true;
  read.cache.text = "1234";
  ReadDashboardTextArea(tree.Root(), read);
  DashboardTextArea expected = SampleTextArea();
  EXPECT_EQ(read.active, expected.active);
  EXPECT_TRUE(read.area == expected.area);
  EXPECT_EQ(read.horizontalJustification, expected.horizontalJustification);
  EXPECT_EQ(read.verticalJustification, expected.verticalJustification);
  EXPECT_EQ(read.minimumDigits, expected.minimumDigits);
  EXPECT_EQ(read.format, expected.format);
  EXPECT_EQ(read.transparentBackground, expected.transparentBackground);
  EXPECT_TRUE(read.backgroundColour == expected.backgroundColour);
  EXPECT_EQ(read.autoSizeFont, expected.autoSizeFont);
  EXPECT_FALSE(read.outline);
  EXPECT_EQ(read.rotationAngle, expected.rotationAngle);
  EXPECT_EQ(read.font.faceName, expected.font.faceName);
  EXPECT_EQ(read.font.size, expected.font.size);
  EXPECT_TRUE(read.font.colour == expected.font.colour);
  EXPECT_EQ(read.font.style, expected.font.style);
  EXPECT_EQ(read.font.weight, expected.font.weight);
  EXPECT_EQ(read.font.underline, expected.font.underline);
  EXPECT_TRUE(read.cache.valid);
  EXPECT_EQ(read.cache.text, "1234");

  // Written again, the text is the same.
  XmlTree again;
  // Here outline is false, while the first text was written with it true. Equal texts therefore
  // show that outline leaves no trace in the node, and they also cover fields not compared one by
  // one above.
  WriteDashboardTextArea(again.Root(), read);
  EXPECT_EQ(again.Text(), tree.Text());
}

TEST(DashboardNodesTest, AParameterRoundTrips) {
  XmlTree tree;
  WriteDashboardParameter(tree.Root(), {"AUX.LM1.AFR", 1});
  DashboardParameter read;
  ReadDashboardParameter(tree.Root(), read);
  EXPECT_EQ(read.uniqueId, "AUX.LM1.AFR");
  EXPECT_EQ(read.unitSystem, 1u);
}

// A missing node leaves the record as it was; missing leaves inside a
// present node read as zero.
TEST(DashboardNodesTest, MissingNodesKeepTheirRecords) {
  // Nothing but the box is there, so each of the three readers must return without touching its
  // record.
  XmlTree empty("<box/>");
  DashboardTextArea area = SampleTextArea();
  ReadDashboardTextArea(empty.Root(), area);
  EXPECT_EQ(area.format, "Max: %.0f <&>");
  EXPECT_TRUE(area.outline);
  DashboardFont font = SampleTextArea().font;
  ReadDashboardFont(empty.Root(), font);
  EXPECT_EQ(font.size, 25);
  DashboardParameter parameter{"SAE.RPM", 1};
  ReadDashboardParameter(empty.Root(), parameter);
  EXPECT_EQ(parameter.uniqueId, "SAE.RPM");

  // The text area node exists but holds just a format. Its plain values become zero or false and
  // its colour black, while the rectangle and font, which have nodes of their own, keep the
  // sample's values.
  XmlTree partial("<box><dashboard_text_area><format>%s</format></dashboard_text_area></box>");
  area = SampleTextArea();
  ReadDashboardTextArea(partial.Root(), area);
  EXPECT_EQ(area.format, "%s");
  EXPECT_FALSE(area.active);
  EXPECT_EQ(area.minimumDigits, 0);
  EXPECT_TRUE(area.area == SampleTextArea().area) << "no area element: kept";
  EXPECT_TRUE(area.backgroundColour == Rgb(0, 0, 0)) << "no colour: black";
  EXPECT_EQ(area.font.faceName, "Liberation Sans") << "no font node: kept";
}

}  // namespace
