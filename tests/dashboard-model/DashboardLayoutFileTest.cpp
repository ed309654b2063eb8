// The classic dashboard's .vdl layout without windows: item kinds by
// element name, a box element with its rectangle, the layout element's
// boxes, the file's root, and a layout written from settings records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dashboard-model/DashboardLayoutFile.h"
#include "foundation/YXmlFunctions.h"
#include "tests/dashboard-model/XmlTree.h"

namespace {

// The names of the element's child elements, in order.
std::vector<std::string> ChildNames(YXmlNode element) {
  // The sibling walk needs the parent as well as the current child. It stops at the first null
  // node, so an element without children gives an empty list.
  std::vector<std::string> names;
  for (YXmlNode child = YXmlGetChildAt(element, 0); child; child = YXmlGetNextSibling(element, child))
    names.push_back(YXmlGetName(child));
  return names;
}

// The whole name has to match, apart from case: "gauges" is refused although it begins with
// "gauge". "dial" is refused too, since a dial is a type inside the gauge record and not a box
// kind of its own.
TEST(DashboardLayoutFile, ElementNamesGiveKindsWithoutRegardToCase) {
  const struct {
    const char* name;
    int32_t kind;
  } cases[] = {
      {"gauge", kDashboardGauge}, {"GAUGE", kDashboardGauge}, {"Gauge", kDashboardGauge},
      {"graph", kDashboardGraph}, {"TaBlE", kDashboardTable}, {"map", kDashboardMap},
      {"dial", kDashboardItemNone}, {"gauges", kDashboardItemNone}, {"", kDashboardItemNone},
  };
  for (const auto& c : cases) EXPECT_EQ(DashboardKindFromElementName(c.name), c.kind) << c.name;
  // A null name is a legal argument and gives the same answer as an unknown one, so a caller can
  // pass on a name without checking it first.
  EXPECT_EQ(DashboardKindFromElementName(nullptr), kDashboardItemNone);
}

// The rectangle goes through text, so what comes back is the written decimal and not the original
// double: 1/3 returns as 0.333333. Code that compares a saved layout with the one in memory has to
// allow for that.
TEST(DashboardLayoutFile, ABoxElementIsNamedByItsKindAndHoldsItsRectangle) {
  const struct {
    int32_t kind;
    const char* name;
  } kinds[] = {{kDashboardGauge, "gauge"}, {kDashboardGraph, "graph"}, {kDashboardTable, "table"}, {kDashboardMap, "map"}};
  for (const auto& k : kinds) {
    XmlTree tree;
    const YXmlNode element = AddLayoutEntryElement(tree.Root(), k.kind, {1.0 / 3.0, 2.5, 25.1234567, 100});
    // A null element would make the name and rectangle checks below meaningless, so the test stops
    // here.
    ASSERT_TRUE(element) << k.name;
    EXPECT_STREQ(YXmlGetName(element), k.name);
    EXPECT_STREQ(DashboardKindElementName(k.kind), k.name);
    const YXmlNode rect = YXmlFindChild(element, "rect_double");
    // Six decimals are written.
    EXPECT_STREQ(YXmlGetChildText(rect, "x"), "0.333333");
    // The last decimal is rounded, not cut off: 25.1234567 becomes 25.123457, where cutting would
    // leave 25.123456.
    EXPECT_STREQ(YXmlGetChildText(rect, "width"), "25.123457");
    const BoxPercentRect read = ReadLayoutEntryRect(element);
    EXPECT_DOUBLE_EQ(read.x, 0.333333);
    EXPECT_DOUBLE_EQ(read.y, 2.5);
    EXPECT_DOUBLE_EQ(read.width, 25.123457);
    EXPECT_DOUBLE_EQ(read.height, 100);
  }
  // An unknown kind has no element name, so nothing can be written for it. The child count of 0
  // shows that the refusal comes before the tree is touched and no half-made box stays behind.
  for (int32_t kind : {0, 5, -1}) {
    XmlTree tree;
    EXPECT_FALSE(AddLayoutEntryElement(tree.Root(), kind, {0, 0, 25, 25})) << kind;
    EXPECT_EQ(YXmlGetChildCount(tree.Root()), 0) << kind;
    EXPECT_EQ(DashboardKindElementName(kind), nullptr) << kind;
  }
  // A missing parent gives a null element back, just as an unknown kind does.
  EXPECT_FALSE(AddLayoutEntryElement(nullptr, kDashboardGauge, {0, 0, 25, 25}));
}

// Two cases have to stay apart. Without rect_double the box falls back to (0, 0, 25, 25), so it
// still has a size. With rect_double present, a side that is missing reads as 0, not as 25.
TEST(DashboardLayoutFile, ABoxWithoutItsRectangleSitsAtTheOriginAQuarterWide) {
  XmlTree missing("<gauge/>");
  const BoxPercentRect fallback = ReadLayoutEntryRect(missing.Root());
  EXPECT_DOUBLE_EQ(fallback.x, 0);
  EXPECT_DOUBLE_EQ(fallback.y, 0);
  EXPECT_DOUBLE_EQ(fallback.width, 25);
  EXPECT_DOUBLE_EQ(fallback.height, 25);
  // Width is given and height is not, so the result is 7.5 wide and 0 high; the quarter size does
  // not fill single gaps.
  XmlTree partial("<map><rect_double><width>7.5</width></rect_double></map>");
  const BoxPercentRect sides = ReadLayoutEntryRect(partial.Root());
  EXPECT_DOUBLE_EQ(sides.x, 0);
  EXPECT_DOUBLE_EQ(sides.width, 7.5);
  EXPECT_DOUBLE_EQ(sides.height, 0);
}

// Only child elements count, so the XML comments are skipped. The unknown "dial" stays in the
// list, which leaves it to the caller to look up the kind and pass over what it does not know. The
// graph in the second layout element is not returned.
TEST(DashboardLayoutFile, TheBoxesAreTheFirstLayoutsChildElements) {
  XmlTree tree(
      "<virtual_dashboard_layout_file><virtual_dashboard_layout><!-- first --><gauge/><!-- between -->"
      "<dial/><map/></virtual_dashboard_layout><virtual_dashboard_layout><graph/></virtual_dashboard_layout>"
      "</virtual_dashboard_layout_file>");
  std::vector<std::string> names;
  for (YXmlNode element : GetLayoutEntryElements(tree.Root())) names.push_back(YXmlGetName(element));
  EXPECT_EQ(names, (std::vector<std::string>{"gauge", "dial", "map"}));
  // The gauge here lies under an element that is not a layout, and the search does not fall back
  // to it.
  XmlTree none("<virtual_dashboard_layout_file><other><gauge/></other></virtual_dashboard_layout_file>");
  EXPECT_TRUE(GetLayoutEntryElements(none.Root()).empty());
}

// The type of settings held by a record decides the element's name; the record carries no separate
// kind. The order of the records becomes the order of the boxes.
TEST(DashboardLayoutFile, RecordsWriteABoxEachWithItsRectangleThenItsSettings) {
  GaugeInfo gauge;
  gauge.parameter = {"SAE.RPM", 1};
  TableInfo table;
  table.parameters = {{"SAE.ECT", 0}, {"SAE.IAT", 0}};
  MapInfo map;
  map.cellParameter = {"SAE.MAP", 0};
  const std::vector<DashboardLayoutRecord> records = {
      {{0, 0, 50, 50}, gauge}, {{50, 0, 50, 50}, GraphInfo()}, {{0, 50, 50, 50}, table}, {{50, 50, 50, 50}, map}};
  XmlTree tree;
  const YXmlNode layout = WriteLayoutRecords(tree.Root(), records);
  // The returned node is the layout element itself, placed directly under the root that was passed
  // in.
  EXPECT_EQ(YXmlFindChild(tree.Root(), kLayoutElement), layout);
  EXPECT_EQ(ChildNames(layout), (std::vector<std::string>{"gauge", "graph", "table", "map"}));
  const char* const settings[] = {"gauge_info", "graph_info", "table_info", "map_info"};
  const std::vector<YXmlNode> boxes = GetLayoutEntryElements(tree.Root());
  // The indexing below, into boxes and into the four settings names, relies on exactly four boxes.
  ASSERT_EQ(boxes.size(), 4u);
  for (size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(ChildNames(boxes[i]), (std::vector<std::string>{"rect_double", settings[i]}));
    EXPECT_DOUBLE_EQ(ReadLayoutEntryRect(boxes[i]).x, records[i].rect.x);
    // The kind taken from the record and the kind taken from the written name must agree, or a
    // saved box would come back as another kind of item.
    EXPECT_EQ(GetDashboardItemInfoKind(records[i].info), DashboardKindFromElementName(YXmlGetName(boxes[i])));
  }
  GaugeInfo gaugeRead;
  // The settings readers are given the box element and find their own settings node inside it.
  ReadGaugeInfo(boxes[0], gaugeRead);
  EXPECT_EQ(gaugeRead.parameter.uniqueId, "SAE.RPM");
  TableInfo tableRead;
  ReadTableInfo(boxes[2], tableRead);
  ASSERT_EQ(tableRead.parameters.size(), 2u);
  EXPECT_EQ(tableRead.parameters[1].uniqueId, "SAE.IAT");
  MapInfo mapRead;
  ReadMapInfo(boxes[3], mapRead);
  EXPECT_EQ(mapRead.cellParameter.uniqueId, "SAE.MAP");
}

// The root's name alone decides. An empty root passes and unknown children do no harm, while the
// inner layout element's name is not accepted as a root.
TEST(DashboardLayoutFile, TheFileRootIsComparedWithoutRegardToCase) {
  const struct {
    const char* text;
    bool layout;
  } cases[] = {
      {"<virtual_dashboard_layout_file/>", true},
      {"<VIRTUAL_DASHBOARD_LAYOUT_FILE/>", true},
      {"<Virtual_Dashboard_Layout_File><x/></Virtual_Dashboard_Layout_File>", true},
      {"<virtual_dashboard_layout/>", false},
      {"<dashboard/>", false},
  };
  for (const auto& c : cases) {
    // The loaded document belongs to the caller, so each pass frees its own after the check.
    YTinyXmlDocument* document = YXmlLoadString(c.text);
    EXPECT_EQ(IsLayoutFileDocument(document), c.layout) << c.text;
    YXmlFreeDocument(document);
  }
  // A null document counts as not being a layout file, so the result of a load can be passed in
  // directly.
  EXPECT_FALSE(IsLayoutFileDocument(nullptr));
}

}  // namespace
