// The table item (its record is tested with the dashboard model): its
// description, and its grid under the display: widths, the column order,
// the texts of each parameter in the unit system the PID selection holds,
// and the values a frame changes.
#include <gtest/gtest.h>

#include <wx/frame.h>

#include <memory>

#include "app/config/PidSelection.h"
#include "app/logging/LogFileController.h"
#include "app/logging/LogFileDocument.h"
#include "tests/app/WindowShot.h"
#include "tests/support/GuiTest.h"
#include "tests/ui/diagnostics/PidValues.h"
#include "ui/dashboards/DashboardTable.h"

namespace {

// Tests the dashboard table first as a plain object without a window, then as a live grid inside a
// real frame. In the windowed tests, Frame() logs a set of values and calls UpdateValues(), after
// which the cells are read back as text. SetParameters() changes the layout by editing a copy and
// assigning it to the windowed table. The record's unit system decides what a row shows, and here
// 0 gives English units with two decimals and 1 gives metric without decimals, the reverse of the
// number in a parameter.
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

TEST(TableRulesTest, AnEmptyTableDescribesItselfAsNone) {
  DashboardTable table;
  table.SetParameterSource({nullptr, nullptr});
  EXPECT_EQ(table.GetDescription(), "(none)");
  table.GetInfo().parameters = {{"SAE.RPM", 0}, {"SAE.VSS", 0}};
  EXPECT_EQ(table.GetDescription(), "SAE.RPM, SAE.VSS");
  // Built without a parent, the table has no window, yet its description works from the parameters
  // alone.
  EXPECT_EQ(table.GetWindow(), nullptr);
}

class TableItemTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    // Image handlers are registered for the whole process, so a second test must not add another
    // one.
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
    // The table goes first, while the panel it was built on still exists. Destroying a top-level
    // window is deferred, so the event loop then needs a turn to finish it.
    m_table.reset();
    // TearDown also runs after a skipped SetUp, when no frame was made.
    if (m_frame) m_frame->Destroy();
    PumpGui();
  }

  wxGrid& Grid() { return *m_table->GetWindow()->GetGrid(); }

  void Frame(std::initializer_list<PidValue> values) {
    LogFileDocument& document = m_log.GetDocument();
    // The counter gives every frame a later time than the one before it.
    document.BeginFrame(++m_time);
    for (const PidValue& value : values) document.AddFrameValue(value);
    ASSERT_TRUE(document.EndFrame());
    m_table->UpdateValues();
  }

  void SetParameters(std::vector<DashboardParameter> parameters, TableInfo info = TableInfo()) {
    DashboardTable edited(*m_table);
    // The whole record is replaced before the parameters are set; the other way round, info's own
    // list would overwrite them.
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
  // Shares of 15, 30, 10, 15, 10, 10 and 10 percent, which add up to the full 400 pixels.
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
  // Column 3 normally shows the units. Turning it into a second Value column leaves it in the
  // grid, but with neither a label of its own kind nor any text.
  info.columns[3].type = kTableValue;
  SetParameters({{"SAE.VSS", 0}}, info);
  Frame({Number("SAE.VSS", 62.137, 100)});
  ASSERT_EQ(Grid().GetNumberCols(), 6);
  EXPECT_EQ(Grid().GetColLabelValue(0), "Name");
  EXPECT_EQ(Grid().GetCellValue(0, 0), "Vehicle Speed");
  EXPECT_EQ(Grid().GetColLabelValue(1), "Value");
  // The parameter holds 0, yet the cell shows the English 62.137 as "62.14", because the record's
  // unit system wins.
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
  // Statistics are taken before rounding: (62.137 + 31.07) / 2 = 46.6035 shows as "46.60", and
  // (50.4 + 100.2) / 2 = 75.3 as "75". An id that is neither described nor logged gets a blank
  // value but dashes for its statistics.
  const char* rows[3][7] = {
      {"SAE.VSS", "Vehicle Speed", "31.07", "mph", "31.07", "46.60", "62.14"},
      {"SAE.SPD2", "Other Speed", "100", "km/h", "50", "75", "100"},
      {"SAE.NONE", "", "", "", "-", "-", "-"},
  };
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 7; ++c) EXPECT_EQ(Grid().GetCellValue(r, c), rows[r][c]) << r << "," << c;
  // A marker in the name cell: a new frame may rewrite the values, but must leave the fixed
  // columns alone.
  Grid().SetCellValue(0, 1, "kept");
  Frame({Number("SAE.VSS", 10, 16)});
  EXPECT_EQ(Grid().GetCellValue(0, 2), "10.00");
  EXPECT_EQ(Grid().GetCellValue(0, 1), "kept");
  // SAE.SPD2 is absent from the last frame, and its minimum still stands from the earlier ones.
  EXPECT_EQ(Grid().GetCellValue(1, 4), "50");
  EXPECT_TRUE(KeepScreenshot(GrabWindow(m_frame), "TableGrid"));
}

TEST_F(TableItemTest, ANewSizeRecomputesThePercentWidths) {
  m_table->SetArea(wxRect(0, 0, 200, 100));
  // The name column keeps its 30 percent: 60 of 200 pixels.
  EXPECT_EQ(Grid().GetColSize(1), 60);
  EXPECT_EQ(m_table->GetWindow()->GetSize(), wxSize(200, 100));
}

}  // namespace
