// The table item: its column records and "table_info" node without a
// window, and its grid under the display: widths, the column order, the
// texts of each parameter in the unit system the PID selection holds, and
// the values a frame changes.
#include <gtest/gtest.h>

#include <wx/frame.h>

#include <memory>

#include "app/config/PidSelection.h"
#include "app/logging/LogFileController.h"
#include "app/logging/LogFileDocument.h"
#include "foundation/YXmlFunctions.h"
#include "tests/app/WindowShot.h"
#include "tests/support/GuiTest.h"
#include "tests/ui/diagnostics/PidValues.h"
#include "tests/dashboard-model/XmlTree.h"
#include "ui/dashboards/DashboardTable.h"

namespace {

PidInfoRecord Record(const char* id, const char* name, uint32_t unitSystem) {
  PidInfoRecord record{};
  SetPidInfoText(record.uniqueId, id);
  SetPidInfoText(record.name, name);
  SetPidInfoText(record.englishUnits, "mph");
  SetPidInfoText(record.metricUnits, "km/h");
  record.unitSystem = unitSystem;
  record.englishPrecision = 2;
  record.metricPrecision = 0;
  return record;
}

TEST(TableRulesTest, HiddenColumnsMoveTheOthersLeftAndOnlyTheFirstOfATypeCounts) {
  TableInfo info;
  for (int32_t type = 0; type < kTableColumnTypeCount; ++type) EXPECT_EQ(GetTableColumnIndexOfType(info, type), type);
  info.columns[0].show = false;
  EXPECT_EQ(GetTableColumnIndexOfType(info, kTablePid), -1);
  EXPECT_EQ(GetTableColumnIndexOfType(info, kTableName), 0);
  info.columns[3].type = kTableValue;
  EXPECT_EQ(GetTableColumnIndexOfType(info, kTableValue), 1);
  EXPECT_EQ(GetTableColumnIndexOfType(info, kTableUnits), -1);
  EXPECT_EQ(GetTableColumnIndexOfType(info, 99), -1);
}

TEST(TableRulesTest, WidthsArePercentOfTheWindowOrPixels) {
  const TableInfo info;
  const int expected[] = {60, 120, 40, 60, 40, 40, 40};
  for (int i = 0; i < kTableColumnRecords; ++i) EXPECT_EQ(GetTableColumnWidth(info.columns[size_t(i)], 400), expected[i]);
  EXPECT_EQ(GetTableColumnWidth({true, 0, 1, 77, 0}, 400), 77);
  EXPECT_EQ(GetTableColumnWidth({true, 0, 0, 33, 0}, 101), 33);
}

TEST(TableRulesTest, ThreeRowsAndTheColumnsReadBackThroughTheNestedElements) {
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

TEST(TableRulesTest, ItemsWithoutAParameterAndMissingColumnsAreSkipped) {
  XmlTree tree(
      "<table><table_info><pid_array><pid_array>"
      "<pid_array_item><dashboard_parameter><unique_id>SAE.RPM</unique_id></dashboard_parameter></pid_array_item>"
      "<pid_array_item/>"
      "<other><dashboard_parameter><unique_id>SAE.VSS</unique_id></dashboard_parameter></other>"
      "</pid_array></pid_array><column_list><a><column_info><column_type>6</column_type></column_info></a>"
      "<b/></column_list></table_info></table>");
  TableInfo info;
  ReadTableInfo(tree.Root(), info);
  ASSERT_EQ(info.parameters.size(), 2u);
  EXPECT_EQ(info.parameters[0].uniqueId, "SAE.RPM");
  EXPECT_EQ(info.parameters[1].uniqueId, "SAE.VSS");
  EXPECT_EQ(info.columns[0].type, kTableMaximum);
  EXPECT_FALSE(info.columns[0].show);
  EXPECT_EQ(info.columns[1].type, kTableName);
  EXPECT_TRUE(info.columns[1].show);
}

TEST(TableRulesTest, AnEmptyTableDescribesItselfAsNone) {
  DashboardTable table;
  table.SetParameterSource({nullptr, nullptr});
  EXPECT_EQ(table.GetDescription(), "(none)");
  table.GetInfo().parameters = {{"SAE.RPM", 0}, {"SAE.VSS", 0}};
  EXPECT_EQ(table.GetDescription(), "SAE.RPM, SAE.VSS");
  EXPECT_EQ(table.GetWindow(), nullptr);
}

class TableItemTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    auto records = std::make_unique<PidInfoRecord[]>(2);
    records[0] = Record("SAE.VSS", "Vehicle Speed", 0);
    records[1] = Record("SAE.SPD2", "Other Speed", 1);
    m_selection.SetPidInfoList(2, std::move(records));
    const wxSize size(440, 340);
    m_frame = new wxFrame(nullptr, wxID_ANY, "Table", OutOfTheWay(size), size);
    m_box = new wxPanel(m_frame);
    m_table = std::make_unique<DashboardTable>(m_box);
    m_table->SetParameterSource({&m_log.GetDocument(), &m_selection});
    m_table->SetArea(wxRect(0, 0, 400, 300));
    m_frame->Show();
    PumpGui();
  }
  void TearDown() override {
    m_table.reset();
    if (m_frame) m_frame->Destroy();
    PumpGui();
  }

  wxGrid& Grid() { return *m_table->GetWindow()->GetGrid(); }

  void Frame(std::initializer_list<PidValue> values) {
    LogFileDocument& document = m_log.GetDocument();
    document.BeginFrame(++m_time);
    for (const PidValue& value : values) document.AddFrameValue(value);
    ASSERT_TRUE(document.EndFrame());
    m_table->UpdateValues();
  }

  void SetParameters(std::vector<DashboardParameter> parameters, TableInfo info = TableInfo()) {
    DashboardTable edited(*m_table);
    edited.GetInfo() = info;
    edited.GetInfo().parameters = std::move(parameters);
    *m_table = edited;
  }

  wxFrame* m_frame = nullptr;
  wxPanel* m_box = nullptr;
  std::unique_ptr<DashboardTable> m_table;
  LogFileController m_log;
  PidSelection m_selection;
  uint64_t m_time = 0;
};

TEST_F(TableItemTest, ADefaultTableOfFourHundredPixelsSplitsItsWidthByPercent) {
  ASSERT_EQ(Grid().GetNumberCols(), 7);
  const int widths[] = {60, 120, 40, 60, 40, 40, 40};
  const char* labels[] = {"PID", "Name", "Value", "Units", "Min", "Avg", "Max"};
  for (int c = 0; c < 7; ++c) {
    EXPECT_EQ(Grid().GetColSize(c), widths[c]) << c;
    EXPECT_EQ(Grid().GetColLabelValue(c), labels[c]) << c;
  }
  EXPECT_EQ(Grid().GetRowLabelSize(), 0);
  EXPECT_EQ(Grid().GetNumberRows(), 0);
}

TEST_F(TableItemTest, HidingThePidColumnPutsTheNameFirstAndASecondValueColumnStaysEmpty) {
  TableInfo info;
  info.columns[0].show = false;
  info.columns[3].type = kTableValue;
  SetParameters({{"SAE.VSS", 0}}, info);
  Frame({Number("SAE.VSS", 62.137, 100)});
  ASSERT_EQ(Grid().GetNumberCols(), 6);
  EXPECT_EQ(Grid().GetColLabelValue(0), "Name");
  EXPECT_EQ(Grid().GetCellValue(0, 0), "Vehicle Speed");
  EXPECT_EQ(Grid().GetColLabelValue(1), "Value");
  EXPECT_EQ(Grid().GetCellValue(0, 1), "62.14");
  EXPECT_EQ(Grid().GetCellValue(0, 2), "");
  EXPECT_NE(Grid().GetColLabelValue(2), "Value");
  EXPECT_NE(Grid().GetColLabelValue(2), "Units");
}

TEST_F(TableItemTest, ValuesAndUnitsFollowThePidSelectionWhateverTheParameterHolds) {
  SetParameters({{"SAE.VSS", 1}, {"SAE.SPD2", 0}, {"SAE.NONE", 1}});
  Frame({Number("SAE.VSS", 62.137, 100), Number("SAE.SPD2", 31.07, 50.4)});
  Frame({Number("SAE.VSS", 31.07, 50), Number("SAE.SPD2", 62.137, 100.2)});
  ASSERT_EQ(Grid().GetNumberRows(), 3);
  const char* rows[3][7] = {
      {"SAE.VSS", "Vehicle Speed", "31.07", "mph", "31.07", "46.60", "62.14"},
      {"SAE.SPD2", "Other Speed", "100", "km/h", "50", "75", "100"},
      {"SAE.NONE", "", "", "", "-", "-", "-"},
  };
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 7; ++c) EXPECT_EQ(Grid().GetCellValue(r, c), rows[r][c]) << r << "," << c;
  Grid().SetCellValue(0, 1, "kept");
  Frame({Number("SAE.VSS", 10, 16)});
  EXPECT_EQ(Grid().GetCellValue(0, 2), "10.00");
  EXPECT_EQ(Grid().GetCellValue(0, 1), "kept");
  EXPECT_EQ(Grid().GetCellValue(1, 4), "50");
  EXPECT_TRUE(KeepScreenshot(GrabWindow(m_frame), "TableGrid"));
}

TEST_F(TableItemTest, ANewSizeRecomputesThePercentWidths) {
  m_table->SetArea(wxRect(0, 0, 200, 100));
  EXPECT_EQ(Grid().GetColSize(1), 60);
  EXPECT_EQ(m_table->GetWindow()->GetSize(), wxSize(200, 100));
}

}  // namespace
