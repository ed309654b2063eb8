// The classic dashboard's layout of items (the file's elements are tested
// with the dashboard model): one layout entry read and written, the layout
// element with its entries, items writing what their records write, and
// the cascade of new boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/YXmlFunctions.h"
#include "tests/dashboard-model/XmlTree.h"
#include "ui/dashboards/DashboardGauge.h"
#include "ui/dashboards/DashboardGraph.h"
#include "ui/dashboards/DashboardLayout.h"
#include "ui/dashboards/DashboardMap.h"
#include "ui/dashboards/DashboardTable.h"

namespace {

// Allows only the last few bits of rounding, so it suits values read from short decimals;
// rectangles rounded to six decimals need a wider tolerance.
void ExpectRect(const BoxPercentRect& rect, double x, double y, double width, double height) {
  EXPECT_DOUBLE_EQ(rect.x, x);
  EXPECT_DOUBLE_EQ(rect.y, y);
  EXPECT_DOUBLE_EQ(rect.width, width);
  EXPECT_DOUBLE_EQ(rect.height, height);
}

// The text of a layout file document holding the entries.
std::string LayoutText(const std::vector<DashboardLayoutEntry>& entries) {
  // The caller of NewLayoutFileDocument owns the document, so it is freed here, after the text has
  // been saved from it.
  YTinyXmlDocument* document = NewLayoutFileDocument();
  WriteLayoutEntries(YXmlGetRootElement(document), entries);
  YString text;
  YXmlSaveString(text, document);
  YXmlFreeDocument(document);
  return text.c_str();
}

TEST(DashboardLayout, NewBoxesCascadeByFivePercentAndStartAgainPastFifty) {
  // 50 itself is still a place; the step after it would be 55 and gives 0 instead.
  const std::vector<double> expected = {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 0, 5};
  double position = 0;
  for (double place : expected) {
    EXPECT_DOUBLE_EQ(position, place);
    position = NextCascadePosition(position);
  }
}

TEST(DashboardLayout, AnEntryReadsItsKindAndRectangle) {
  // The cases show that the element's name is matched in either letter case, and that the two
  // kinds of missing data differ: no rectangle element gives 0, 0, 25, 25, while one lacking some
  // children gives 0 for each of those.
  const struct {
    const char* text;
    int32_t kind;
    BoxPercentRect rect;
  } cases[] = {
      {"<GAUGE><rect_double><x>1.5</x><y>2.25</y><width>30.125</width><height>40</height></rect_double></GAUGE>",
       kDashboardGauge, {1.5, 2.25, 30.125, 40}},
      {"<Gauge/>", kDashboardGauge, {0, 0, 25, 25}},
      {"<graph><rect_double><x>10</x><height>7</height></rect_double></graph>", kDashboardGraph, {10, 0, 0, 7}},
      {"<table><rect_double/></table>", kDashboardTable, {0, 0, 0, 0}},
      {"<map/>", kDashboardMap, {0, 0, 25, 25}},
  };
  for (const auto& c : cases) {
    XmlTree tree(c.text);
    std::optional<DashboardLayoutEntry> entry = ReadLayoutEntry(tree.Root());
    // Must stop the test on failure, as the next lines look into the entry.
    ASSERT_TRUE(entry) << c.text;
    EXPECT_EQ(entry->item->GetKind(), c.kind) << c.text;
    ExpectRect(entry->rect, c.rect.x, c.rect.y, c.rect.width, c.rect.height);
  }
  // An element name of no known kind gives no entry, even with a rectangle inside.
  XmlTree dial("<dial><rect_double><x>1</x></rect_double></dial>");
  EXPECT_FALSE(ReadLayoutEntry(dial.Root()));
}

TEST(DashboardLayout, TheLayoutSkipsCommentsAndElementsOfNoKind) {
  XmlTree tree(
      "<virtual_dashboard_layout_file><virtual_dashboard_layout><!-- first -->"
      "<gauge><rect_double><x>1</x></rect_double></gauge><!-- between --><dial/>"
      "<map><rect_double><x>2</x></rect_double></map></virtual_dashboard_layout>"
      "<virtual_dashboard_layout><graph/></virtual_dashboard_layout></virtual_dashboard_layout_file>");
  // Only the first layout element is read: its gauge and map make two entries, and the graph in
  // the second layout is not among them.
  const std::vector<DashboardLayoutEntry> entries = ReadLayoutEntries(tree.Root());
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].item->GetKind(), kDashboardGauge);
  EXPECT_DOUBLE_EQ(entries[0].rect.x, 1);
  EXPECT_EQ(entries[1].item->GetKind(), kDashboardMap);
  EXPECT_DOUBLE_EQ(entries[1].rect.x, 2);

  // A file without a layout element gives an empty list, not an error.
  XmlTree none("<virtual_dashboard_layout_file><other/></virtual_dashboard_layout_file>");
  EXPECT_TRUE(ReadLayoutEntries(none.Root()).empty());
}

TEST(DashboardLayout, ALayoutOfTheFourGaugeTypesWritesWhatItReads) {
  std::vector<DashboardLayoutEntry> entries;
  for (uint32_t type : {kGaugeDial, kGaugeDigital, kGaugeBar, kGaugeAnalogMeter}) {
    auto gauge = std::make_unique<DashboardGauge>();
    gauge->GetInfo().gaugeType = type;
    gauge->GetInfo().parameter.uniqueId = "SAE.PID" + std::to_string(type);
    gauge->GetInfo().rangeMaximum = 1000.0 * (type + 1);
    // The third has no exact decimal form, so each position is rounded when written, as in
    // 0.333333 for type 0.
    const double at = 10.0 * type + 1.0 / 3.0;
    entries.push_back({{at, at + 0.5, 25.1234567, 12.5}, std::move(gauge)});
  }
  const std::string text = LayoutText(entries);
  XmlTree tree(text);
  const std::vector<DashboardLayoutEntry> read = ReadLayoutEntries(tree.Root());
  ASSERT_EQ(read.size(), 4u);
  for (size_t i = 0; i < read.size(); ++i) {
    const auto& gauge = static_cast<const DashboardGauge&>(*read[i].item);
    EXPECT_EQ(gauge.GetInfo().gaugeType, static_cast<const DashboardGauge&>(*entries[i].item).GetInfo().gaugeType);
    // Six decimals are written.
    EXPECT_NEAR(read[i].rect.x, entries[i].rect.x, 5e-7);
    EXPECT_NEAR(read[i].rect.width, 25.123457, 1e-9);
  }
  // Rounding happens only once: 0.333333 read back is written as 0.333333 again, so saving a
  // loaded layout does not change it.
  EXPECT_EQ(LayoutText(read), text);
  EXPECT_NE(text.find("<x>0.333333</x>"), std::string::npos) << text;
}

TEST(DashboardLayout, ItemsWriteTheSameLayoutAsTheirSettingsRecords) {
  // The layout generator writes records, the dashboard its items: a shipped
  // file must be the one the program would have saved.
  auto gauge = std::make_unique<DashboardGauge>();
  gauge->GetInfo().gaugeType = kGaugeBar;
  gauge->GetInfo().parameter = {"SAE.RPM", 1};
  auto graph = std::make_unique<DashboardGraph>();
  // Slot 3 rather than the first, and below a hidden column, so that settings away from the start
  // of their lists are compared as well.
  graph->GetInfo().parameters[3] = {"SAE.VSS", 0};
  graph->GetInfo().lines[3].active = true;
  auto table = std::make_unique<DashboardTable>();
  table->GetInfo().parameters = {{"SAE.ECT", 0}, {"SAE.IAT", 1}};
  table->GetInfo().columns[1].show = false;
  auto map = std::make_unique<DashboardMap>();
  map->GetInfo().cellParameter = {"SAE.MAP", 0};
  map->GetInfo().columns.size = 40;
  // The records copy the settings while the items are still here; the entries below take the items
  // over and leave these pointers null.
  const std::vector<DashboardLayoutRecord> records = {
      {{0, 0, 50, 50}, gauge->GetInfo()},
      {{50, 0, 50, 50}, graph->GetInfo()},
      {{0, 50, 50.125, 50}, table->GetInfo()},
      {{50, 50, 1.0 / 3.0, 50}, map->GetInfo()},
  };
  std::vector<DashboardLayoutEntry> entries;
  entries.push_back({records[0].rect, std::move(gauge)});
  entries.push_back({records[1].rect, std::move(graph)});
  entries.push_back({records[2].rect, std::move(table)});
  entries.push_back({records[3].rect, std::move(map)});

  YTinyXmlDocument* document = NewLayoutFileDocument();
  WriteLayoutRecords(YXmlGetRootElement(document), records);
  YString text;
  YXmlSaveString(text, document);
  YXmlFreeDocument(document);
  // Compares the whole text, so a difference in element order or number format fails as well as a
  // wrong value.
  EXPECT_EQ(LayoutText(entries), text.c_str());
}

TEST(DashboardLayout, ItemsCopyOnlyIntoItemsOfTheirKind) {
  DashboardGauge target;
  DashboardGauge source;
  source.GetInfo().parameter.uniqueId = "SAE.MAP";
  // The reserved number is kept outside the gauge's settings, so it shows that the copy takes more
  // than GetInfo.
  source.SetReserved(7);
  EXPECT_TRUE(CopyDashboardItem(target, source));
  EXPECT_EQ(target.GetInfo().parameter.uniqueId, "SAE.MAP");
  EXPECT_EQ(target.GetReserved(), 7);
  DashboardGraph graph;
  // A graph is refused as the source for a gauge, and the target stays the gauge it was.
  EXPECT_FALSE(CopyDashboardItem(target, graph));
  EXPECT_EQ(target.GetKind(), kDashboardGauge);
  // A number that stands for no kind gives an empty pointer, so callers must test the result
  // before using it.
  EXPECT_FALSE(CreateDashboardItem(5));
  EXPECT_FALSE(CreateDashboardItem(0));
}

}  // namespace
