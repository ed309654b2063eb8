// The data view tab under the display, in a parent of its own, with a
// recording port in place of the main window and the worker.
#include <gtest/gtest.h>

#include <wx/grid.h>
#include <wx/print.h>
#include <wx/stattext.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/app/ColumnChecks.h"
#include "tests/app/WindowShot.h"
#include "tests/ui/diagnostics/PidValues.h"
#include "tests/ui/diagnostics/TabInParent.h"
#include "tests/ui/logging/RecordingLoggingPort.h"
#include "tests/ui/vehicle/VehicleDialogTest.h"
#include "ui/logging/DataViewFrame.h"

namespace {

PidInfoRecord Record(const char* uniqueId, const char* name, const char* units, uint32_t precision) {
  PidInfoRecord record{};
  SetPidInfoText(record.uniqueId, uniqueId);
  SetPidInfoText(record.name, name);
  SetPidInfoText(record.englishUnits, units);
  SetPidInfoText(record.metricUnits, units);
  record.englishPrecision = precision;
  record.metricPrecision = precision;
  return record;
}

class DataViewFrameTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!StartVehicleDialogTests()) GTEST_SKIP() << "no display";
    auto records = std::make_unique<PidInfoRecord[]>(2);
    records[0] = Record("SAE.RPM", "Engine RPM", "rpm", 0);
    records[1] = Record("SAE.VSS", "Vehicle Speed", "mph", 1);
    state_.selection.SetPidInfoList(2, std::move(records));
    view_ = window_.Open<DataViewFrame>("Data view test", wxSize(760, 420), 17000, "Data View", wxSize(400, 300),
                                        state_.shell, std::make_unique<RecordingLoggingPort>(state_));
    window_.Show();
  }
  void TearDown() override { window_.Close(); }

  LogFileDocument& Log() { return state_.controller.GetDocument(); }
  void RecordFrame(const std::vector<PidValue>& values) {
    Log().BeginFrame(1000000 + 250 * Log().GetFrameCount());
    for (const PidValue& value : values) Log().AddFrameValue(value);
    ASSERT_TRUE(Log().EndFrame());
  }
  std::vector<std::string> Column(int column) {
    std::vector<std::string> texts;
    for (int row = 0; row < view_->GetGrid()->GetNumberRows(); ++row)
      texts.push_back(view_->GetGrid()->GetCellValue(row, column).utf8_string());
    return texts;
  }
  bool OverlayShown() { return view_->GetOverlay()->IsShown() && !view_->GetGrid()->IsShown(); }
  bool GridShown() { return !view_->GetOverlay()->IsShown() && view_->GetGrid()->IsShown(); }

  TabInParent window_;
  RecordingLoggingPort::State state_;
  DataViewFrame* view_ = nullptr;
};

TEST_F(DataViewFrameTest, StartsWithTheInstructionsAndTheColumnsReady) {
  wxGrid* grid = view_->GetGrid();
  EXPECT_EQ(grid->GetId(), DataViewFrame::kGridId);
  EXPECT_EQ(grid->GetName(), "grid");
  EXPECT_EQ(view_->GetOverlay()->GetId(), DataViewFrame::kOverlayId);
  EXPECT_EQ(grid->GetNumberRows(), 0);
  EXPECT_FALSE(view_->HasValueRows());
  EXPECT_TRUE(OverlayShown());
  EXPECT_FALSE(grid->IsEditable());
  EXPECT_EQ(grid->GetRowLabelSize(), 0);
  const struct {
    const char* label;
    int width;
  } columns[] = {{"PID", 120}, {"Name", 250}, {"Value", 75}, {"Units", 75}, {"Min", 75}, {"Avg", 75}, {"Max", 75}};
  ASSERT_EQ(grid->GetNumberCols(), 7);
  for (int c = 0; c < 7; ++c) {
    EXPECT_EQ(grid->GetColLabelValue(c), columns[c].label);
    // The last column takes what the others leave of the tab.
    if (c < 6) {
      EXPECT_EQ(grid->GetColSize(c), columns[c].width);
    } else {
      EXPECT_GE(grid->GetColSize(c), columns[c].width);
    }
  }
  std::vector<std::string> texts;
  for (wxWindow* child : view_->GetOverlay()->GetChildren())
    if (auto* text = dynamic_cast<wxStaticText*>(child)) texts.push_back(text->GetLabel().utf8_string());
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "There is no data to display.");
  EXPECT_TRUE(KeepScreenshot(GrabWindow(view_), "data_view_overlay"));
}

TEST_F(DataViewFrameTest, RowsReplaceTheInstructionsAndFollowTheFrame) {
  RecordFrame({Number("SAE.VSS", 31.07, 50), Number("SAE.RPM", 2500, 2500)});
  view_->UpdateView(false);
  EXPECT_TRUE(GridShown());
  EXPECT_TRUE(view_->HasValueRows());
  EXPECT_EQ(Column(0), (std::vector<std::string>{"SAE.RPM", "SAE.VSS"}));
  EXPECT_EQ(Column(1), (std::vector<std::string>{"Engine RPM", "Vehicle Speed"}));
  EXPECT_EQ(Column(2), (std::vector<std::string>{"2500", "31.1"}));
  EXPECT_EQ(Column(3), (std::vector<std::string>{"rpm", "mph"}));
  // The numbers stand right-aligned, the texts as the grid aligns them.
  int defaultHorizontal = 0, defaultVertical = 0;
  view_->GetGrid()->GetDefaultCellAlignment(&defaultHorizontal, &defaultVertical);
  for (int c = 0; c < 7; ++c) {
    int horizontal = 0, vertical = 0;
    view_->GetGrid()->GetCellAlignment(0, c, &horizontal, &vertical);
    const bool number = c == 2 || c >= 4;
    EXPECT_EQ(horizontal, number ? wxALIGN_RIGHT : defaultHorizontal) << c;
    if (number) EXPECT_EQ(vertical, wxALIGN_CENTRE) << c;
  }
  PumpGui();
  EXPECT_TRUE(KeepScreenshot(GrabWindow(view_), "data_view_rows"));

  // The next frame: its values, and the statistics of both.
  RecordFrame({Number("SAE.RPM", 3000, 3000)});
  view_->UpdateView(false);
  EXPECT_EQ(Column(2), (std::vector<std::string>{"3000", "31.1"}));
  EXPECT_EQ(Column(4), (std::vector<std::string>{"2500", "31.1"}));
  EXPECT_EQ(Column(6), (std::vector<std::string>{"3000", "31.1"}));

  // A new log has nothing to show.
  Log().Clear();
  view_->OnLogFileOpened();
  view_->UpdateView(false);
  EXPECT_TRUE(OverlayShown());
  EXPECT_FALSE(view_->HasValueRows());
}

// A text value wider than the value column widens it instead of losing its
// start ("ark ignition"), whether a rebuild or a single live value brings
// it, and the columns fill the tab.
TEST_F(DataViewFrameTest, LongValuesWidenTheirColumnAndTheColumnsFillTheTab) {
  RecordFrame({Number("SAE.RPM", 2500, 2500), Text("SAE.VSS", "Spark ignition engine", "Spark ignition engine")});
  view_->UpdateView(false);
  PumpGui();
  EXPECT_EQ(ClippedGridTexts(view_->GetGrid()), "");
  EXPECT_TRUE(KeepScreenshot(GrabWindow(view_), "data_view_long_value"));
  state_.shell.loggingMode = 2;
  view_->OnPidValue(Text("SAE.VSS", "Compression ignition engine, closed loop", "-"));
  PumpGui();
  EXPECT_EQ(Column(2)[1], "Compression ignition engine, closed loop");
  EXPECT_EQ(ClippedGridTexts(view_->GetGrid()), "");
}

TEST_F(DataViewFrameTest, SingleValuesChangeTheirCellOnlyWhileMonitoringOrRecording) {
  RecordFrame({Number("SAE.RPM", 2500, 2500)});
  view_->UpdateView(false);
  for (uint32_t mode : {0u, 3u, 4u, 5u, 6u}) {
    state_.shell.loggingMode = mode;
    view_->OnPidValue(Number("SAE.RPM", 900, 900));
    EXPECT_EQ(Column(2), std::vector<std::string>{"2500"}) << mode;
  }
  for (uint32_t mode : {2u, 1u}) {
    state_.shell.loggingMode = mode;
    view_->OnPidValue(Number("sae.rpm", 900 + mode, 900 + mode));
    EXPECT_EQ(Column(2), std::vector<std::string>{std::to_string(900 + mode)}) << mode;
    EXPECT_EQ(view_->GetGrid()->GetGridCursorCol(), 2);
  }
  // A PID without a row adds none; the statistics are the log's, which
  // these values never went into.
  view_->OnPidValue(Number("SAE.VSS", 10, 16));
  EXPECT_EQ(Column(0), std::vector<std::string>{"SAE.RPM"});
  EXPECT_EQ(Column(4), std::vector<std::string>{"2500"});
}

// While monitoring, each value comes with the statistics that count it (the
// worker records it, then hands it on): the row's value is never below its
// Min nor above its Max.
TEST_F(DataViewFrameTest, ASingleValueComesWithTheStatisticsThatCountIt) {
  state_.shell.loggingMode = 2;
  Log().BeginFrame(1000000);
  Log().AddFrameValue(Number("SAE.RPM", 2282, 2282));
  view_->UpdateView(false);
  for (double rpm : {2261.0, 2400.0}) {
    Log().AddFrameValue(Number("SAE.RPM", rpm, rpm));
    view_->OnPidValue(Number("SAE.RPM", rpm, rpm));
    EXPECT_EQ(Column(2), std::vector<std::string>{std::to_string(int(rpm))});
    EXPECT_EQ(Column(4), std::vector<std::string>{"2261"}) << rpm;
  }
  EXPECT_EQ(Column(5), std::vector<std::string>{"2314"});
  EXPECT_EQ(Column(6), std::vector<std::string>{"2400"});
}

// Two refreshes of one frame rebuild once; a value arriving in between, or a
// changed PID list, rebuilds again.
TEST_F(DataViewFrameTest, RefreshesOfTheSameFrameRebuildOnce) {
  RecordFrame({Number("SAE.RPM", 2500, 2500)});
  view_->UpdateView(false);
  view_->GetGrid()->SetCellValue(0, 1, "marked");
  view_->UpdateView(false);
  EXPECT_EQ(Column(1), std::vector<std::string>{"marked"});
  state_.shell.loggingMode = 2;
  view_->OnPidValue(Number("SAE.RPM", 2600, 2600));
  view_->UpdateView(false);
  EXPECT_EQ(Column(1), std::vector<std::string>{"Engine RPM"});
  view_->GetGrid()->SetCellValue(0, 1, "marked");
  view_->UpdateView(true);
  EXPECT_EQ(Column(1), std::vector<std::string>{"Engine RPM"});
}

// While recording the statistics count every value that came; once the
// recording stops they are those of the stored frames. The stop changes
// neither the frame nor its values, and the view still shows the change.
TEST_F(DataViewFrameTest, AStoppedRecordingShowsTheStatisticsOfItsFrames) {
  state_.shell.loggingMode = 1;
  Log().BeginFrame(1000000);
  Log().AddFrameValue(Number("SAE.RPM", 1000, 1000));
  Log().AddFrameValue(Number("SAE.RPM", 3000, 3000));
  ASSERT_TRUE(Log().EndFrame());
  view_->UpdateView(false);
  EXPECT_EQ(Column(4), std::vector<std::string>{"1000"}) << "every value of the recording";
  state_.shell.loggingMode = 0;
  view_->OnLoggingStateChanged(LOGGING_STATE_STOPPED);
  Log().EndLiveValues();
  view_->UpdateView(false);
  EXPECT_EQ(Column(4), std::vector<std::string>{"3000"}) << "the stored frame's";
}

TEST_F(DataViewFrameTest, PrintsTheRowsAsShown) {
  RecordFrame({Number("SAE.RPM", 2500, 2500)});
  view_->UpdateView(false);
  EXPECT_TRUE(view_->CanPrint());
  const wxString body = view_->BuildReportBody();
  EXPECT_NE(body.Find("<h3><u>Data&nbsp;View</u></h3>"), wxNOT_FOUND);
  EXPECT_NE(body.Find("&nbsp;Engine RPM    </td>"), wxNOT_FOUND);
  std::unique_ptr<wxPrintout> printout(view_->CreatePrintout());
  ASSERT_NE(printout, nullptr);
  EXPECT_TRUE(printout->GetTitle().EndsWith(" - Data View"));
}

}  // namespace
