// A chart painted into a window through its paint DC matches the same chart
// drawn on an image surface. Needs an X display with 24-bit colour; skips
// without a display.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/stopwatch.h>

#include <cairo.h>

#include <cmath>
#include <cstdlib>

#include "nivragfex/YGChart.h"
#include "nivragfex/wx/YGPaintWithCairo.h"
#include "tests/nivragfex/wx/ImageSurfaceMatch.h"
#include "tests/support/WxAssert.h"

namespace {

// Builds the same chart twice from identical parts, paints one in a real window and compares a
// screen grab of it with the other, drawn off screen at the same size. The suite starts wxWidgets
// once and records in guiStarted whether that worked; the test and the teardown both go by that
// flag. Within the test the window must have painted before the grab, and the grab must be
// finished before the frame is destroyed.
const int kWidth = 320;
const int kHeight = 240;

class TwoPoints : public YGChartDataSource {
  class Cursor : public YGChartDataCursor {
   public:
    Cursor() : YGChartDataCursor(0, 100, 0) {}
    bool First(double& x) override {
      x = 0;
      return true;
    }
    // x runs 0, 25, 50, 75, 100; the next step makes it 125 and ends the series.
    bool Next(double& x) override {
      x += 25;
      return x <= 100;
    }
    bool GetValue(double& y, double x, YGChartSeriesStyle*, int) override {
      // A straight line from 20 at x = 0 to 80 at x = 100.
      y = 20 + 0.6 * x;
      return true;
    }
  };

 public:
  YGChartDataCursor* CreateCursor(double, double, int) override { return new Cursor; }
};

// Plot, two axes, one series, a legend and a free text.
void Build(YGChart& chart, YGChartDataSource* source) {
  YGChartXYPlot* plot = new YGChartXYPlot(&chart);
  chart.AddPlot(plot);
  plot->AddAxis(new YGChartLinearAxis(plot));
  YGChartLinearAxis* y = new YGChartLinearAxis(plot);
  y->SetName("Y0");
  y->SetOrientation(2);
  y->SetCrossPosition(10);
  y->SetLabelSide(1);
  plot->AddAxis(y);
  YGChartLineSeries* series = new YGChartLineSeries(plot, source);
  series->AddStyle(new YGChartSeriesStyle);
  plot->AddSeries(series);
  chart.AddLegend(new YGChartLegend);
  chart.AddText(new YGChartText);
}

bool guiStarted = false;

class ChartPaint : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Returning here leaves guiStarted false, so the test skips and the teardown has nothing to
    // clean up.
    if (!std::getenv("DISPLAY")) return;
    // Static, so that the arguments outlive this function: the toolkit started with them runs
    // until TearDownTestSuite.
    static int argc = 1;
    static char name[] = "nivragfex_wx_paint_tests";
    static char* argv[] = {name, nullptr};
    wxApp::SetInstance(new wxApp);
    guiStarted = wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
    InstallWxAssertHandler();
  }
  static void TearDownTestSuite() {
    if (guiStarted) wxEntryCleanup();
  }
};

TEST_F(ChartPaint, WindowMatchesTheImageSurfaceRendering) {
  if (!guiStarted) GTEST_SKIP() << "no display";
  TwoPoints source;
  YGChart chart;
  Build(chart, &source);
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "chart", wxPoint(0, 0), wxDefaultSize,
                               wxFRAME_NO_TASKBAR | wxBORDER_NONE);
  wxWindow* canvas = new wxWindow(frame, wxID_ANY, wxPoint(0, 0), wxSize(kWidth, kHeight));
  int paints = 0;
  canvas->Bind(wxEVT_PAINT, [&](wxPaintEvent&) {
    wxPaintDC dc(canvas);
    YGPaintWithCairo(dc, [&chart](cairo_t* cr, int width, int height) { chart.Draw(cr, width, height); });
    ++paints;
  });
  frame->SetClientSize(kWidth, kHeight);
  frame->Show();
  wxStopWatch watch;
  // Keeps repainting for at least half a second, so that the window can settle on the screen, then
  // stops once a paint has been counted; with no paint at all it gives up after three seconds.
  while (watch.Time() < 3000 && (paints == 0 || watch.Time() < 500)) {
    canvas->Refresh();
    canvas->Update();
    wxTheApp->Yield(true);
  }
  ASSERT_GT(paints, 0);

  wxBitmap shot(kWidth, kHeight, 24);
  {
    wxScreenDC screen;
    // The inner block ends the memory DC, which releases the bitmap before ConvertToImage reads
    // it.
    wxMemoryDC memory(shot);
    // A screen DC uses coordinates of the whole screen, so the canvas's origin has to be
    // translated.
    const wxPoint origin = canvas->ClientToScreen(wxPoint(0, 0));
    memory.Blit(0, 0, kWidth, kHeight, &screen, origin.x, origin.y);
  }
  const wxImage window = shot.ConvertToImage();
  // Destroy may only queue the deletion, and the Yield lets it happen while chart and paints,
  // which the paint handler holds by reference, still exist.
  frame->Destroy();
  wxTheApp->Yield(true);

  ExpectMatchesImageSurface(window, [](cairo_t* cr, int width, int height) {
    TwoPoints referenceSource;
    YGChart reference;
    Build(reference, &referenceSource);
    reference.Draw(cr, width, height);
  });
}

}  // namespace
