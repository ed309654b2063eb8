// The table's settings record without a window: which grid column shows a
// column type, the columns' widths, and the "table_info" node.
#include <gtest/gtest.h>

#include "dashboard-model/TableInfo.h"
#include "foundation/YXmlFunctions.h"
#include "tests/dashboard-model/XmlTree.h"

namespace {

// The index counts shown columns, not records. With record 0 hidden, the type in record 1 is found
// at index 0, and a type that is hidden or held by no record gives -1.
TEST(TableInfoTest, HiddenColumnsMoveTheOthersLeftAndOnlyTheFirstOfATypeCounts) {
  TableInfo info;
  for (int32_t type = 0; type < kTableColumnTypeCount; ++type) EXPECT_EQ(GetTableColumnIndexOfType(info, type), type);
  info.columns[0].show = false;
  EXPECT_EQ(GetTableColumnIndexOfType(info, kTablePid), -1);
  EXPECT_EQ(GetTableColumnIndexOfType(info, kTableName), 0);
  // Records 2 and 3 now both hold kTableValue. The search stops at record 2, which is index 1
  // because record 0 is hidden, and no record is left for kTableUnits.
  info.columns[3].type = kTableValue;
  EXPECT_EQ(GetTableColumnIndexOfType(info, kTableValue), 1);
  EXPECT_EQ(GetTableColumnIndexOfType(info, kTableUnits), -1);
  EXPECT_EQ(GetTableColumnIndexOfType(info, 99), -1);
}

TEST(TableInfoTest, WidthsArePercentOfTheWindowOrPixels) {
  const TableInfo info;
  // The default percentages fill the window: at 400 pixels, 15 percent is 60 and 30 percent is
  // 120, and the seven widths add up to 400.
  const int expected[] = {60, 120, 40, 60, 40, 40, 40};
  for (int i = 0; i < kTableColumnRecords; ++i) EXPECT_EQ(GetTableColumnWidth(info.columns[size_t(i)], 400), expected[i]);
  // Width type 1 takes the width as pixels, so 77 stays 77 whatever the window. Type 0 is a
  // percentage in whole pixels: 33 percent of 101 is 33.33, giving 33.
  EXPECT_EQ(GetTableColumnWidth({true, 0, 1, 77, 0}, 400), 77);
  EXPECT_EQ(GetTableColumnWidth({true, 0, 0, 33, 0}, 101), 33);
}

TEST(TableInfoTest, ThreeRowsAndTheColumnsReadBackThroughTheNestedElements) {
  TableInfo written;
  written.parameters = {{"SAE.RPM", 0}, {"SAE.VSS", 1}, {"SAE.ECT", 0}};
  written.area = {5, 6, 300, 200};
  written.columns[2] = {false, kTableMaximum, 1, 55, 1};
  XmlTree tree;
  WriteTableInfo(tree.Root(), written);
  const YXmlNode node = YXmlFindChild(tree.Root(), "table_info");
  const YXmlNode list = YXmlFindChild(YXmlFindChild(node, "pid_array"), "pid_array");
  ASSERT_TRUE(list);
  EXPECT_EQ(YXmlGetChildCount(list), 3);
  EXPECT_TRUE(YXmlFindChild(YXmlFindChild(YXmlFindChild(node, "column_list"), "column_info"), "column_info"));
  TableInfo read;
  // Reading has to replace this list; appending would give four entries with OLD in front.
  read.parameters = {{"OLD", 0}};
  ReadTableInfo(tree.Root(), read);
  ASSERT_EQ(read.parameters.size(), 3u);
  EXPECT_EQ(read.parameters[0].uniqueId, "SAE.RPM");
  EXPECT_EQ(read.parameters[1].uniqueId, "SAE.VSS");
  EXPECT_EQ(read.parameters[1].unitSystem, 1u);
  EXPECT_EQ(read.parameters[2].uniqueId, "SAE.ECT");
  EXPECT_EQ(read.area, written.area);
  EXPECT_FALSE(read.columns[2].show);
  EXPECT_EQ(read.columns[2].type, kTableMaximum);
  EXPECT_EQ(read.columns[2].widthType, 1);
  EXPECT_EQ(read.columns[2].width, 55);
  EXPECT_EQ(read.columns[2].alignment, 1);
  EXPECT_EQ(read.columns[6].type, kTableMaximum);
}

TEST(TableInfoTest, ItemsWithoutAParameterAndMissingColumnsAreSkipped) {
  XmlTree tree(
      "<table><table_info><pid_array><pid_array>"
      "<pid_array_item><dashboard_parameter><unique_id>SAE.RPM</unique_id></dashboard_parameter></pid_array_item>"
      "<pid_array_item/>"
      "<other><dashboard_parameter><unique_id>SAE.VSS</unique_id></dashboard_parameter></other>"
      "</pid_array></pid_array><column_list><a><column_info><column_type>6</column_type></column_info></a>"
      "<b/></column_list></table_info></table>");
  TableInfo info;
  // The names of list items do not matter, so the parameter under "other" is read too. Columns go
  // by position: "a" fills record 0, where the absent show flag reads as false, and "b" has no
  // column_info, so record 1 keeps its defaults.
  ReadTableInfo(tree.Root(), info);
  ASSERT_EQ(info.parameters.size(), 2u);
  EXPECT_EQ(info.parameters[0].uniqueId, "SAE.RPM");
  EXPECT_EQ(info.parameters[1].uniqueId, "SAE.VSS");
  EXPECT_EQ(info.columns[0].type, kTableMaximum);
  EXPECT_FALSE(info.columns[0].show);
  EXPECT_EQ(info.columns[1].type, kTableName);
  EXPECT_TRUE(info.columns[1].show);
}

}  // namespace
