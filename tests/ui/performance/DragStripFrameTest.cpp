// The drag strip tab and its starting tree under the display, with a port in
// place of the worker and the main window: a run driven by hand-made ticks
// and samples, the unit switch, the run file buttons, the printout and the
// exported picture, and the tree's lamps read back from the screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <wx/aui/tabmdi.h>
#include <wx/datetime.h>
#include <wx/filedlg.h>
#include <wx/filesys.h>
#include <wx/frame.h>
#include <wx/fs_mem.h>
#include <wx/html/htmlwin.h>
#include <wx/html/htmprint.h>
#include <wx/image.h>
#include <wx/print.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/base/AppIdentity.h"
#include "app/base/CommandIds.h"
#include "app/config/PidSelection.h"
#include "app/events/VexdralEvents.h"
#include "nivragfex/wx/YGPrintToPdf.h"
#include "tests/app/PrintedPage.h"
#include "tests/app/TextFieldChecks.h"
#include "tests/app/WindowShot.h"
#include "tests/support/FakeShellContext.h"
#include "tests/support/GtkDialogParts.h"
#include "tests/support/GtkPrintToPdf.h"
#include "tests/support/GuiTest.h"
#include "tests/support/PdfFile.h"
#include "tests/ui/diagnostics/TabInParent.h"
#include "ui/performance/DragStripFrame.h"
#include "ui/performance/DragStripRenderPanel.h"
#include "ui/performance/DragStripRunFile.h"
#include "ui/performance/TimeSlipHtml.h"

namespace {

constexpr double kKmhPerMph = 1.609344;

bool StartDragStripGui() {
  if (!StartGuiForTests()) return false;
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  // The slip's logo, served as the program serves it. Added once: adding a
  // file the memory file system holds logs an error, whose box would open
  // in the next test that lets the GUI idle.
  static const bool logoServed = [] {
    if (!wxFileSystem::HasHandlerForPath("memory:x")) wxFileSystem::AddHandler(new wxMemoryFSHandler);
    wxMemoryFSHandler::AddFile("drag_strip_logo.png", LoadDragStripLogoImage(), wxBITMAP_TYPE_PNG);
    return true;
  }();
  return logoServed;
}

#define SKIP_WITHOUT_DRAG_STRIP_GUI() \
  if (!StartDragStripGui()) GTEST_SKIP() << "no display"

PidValue Speed(uint32_t stamp, double mph) {
  PidValue value;
  value.uniqueId = "SAE.VSS";
  value.valueType = PID_VALUE_TYPE_NUMBER;
  value.englishValue = mph;
  value.metricValue = mph * kKmhPerMph;
  value.timeStamp = stamp;
  return value;
}

class RecordingDragStripPort : public DragStripTabPort {
 public:
  struct State {
    uint32_t now = 0;
  };
  explicit RecordingDragStripPort(State& state) : m_state(state) {}
  uint32_t GetLoggingNowMs() override { return m_state.now; }

 private:
  State& m_state;
};

void OfferVehicleSpeed(PidSelection& selection) {
  auto records = std::make_unique<PidInfoRecord[]>(1);
  records[0] = PidInfoRecord{};
  SetPidInfoText(records[0].uniqueId, "SAE.VSS");
  selection.SetPidInfoList(1, std::move(records));
}

std::string S(const wxString& text) { return text.utf8_string(); }

class DragStripFrameTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DRAG_STRIP_GUI();
    shell_.connected = true;
    shell_.pidSelection = &selection_;
    frame_ = window_.Open<DragStripFrame>("Drag strip test", wxSize(820, 600), 21018, "Drag Strip", wxSize(800, 560),
                                          shell_, std::make_unique<RecordingDragStripPort>(port_));
    // Ticks come from the test, not from the clock.
    frame_->GetStageTimer().Stop();
    frame_->SetPathQuestion([this](wxFileDialog& dialog) {
      dialogTitles_.push_back(S(dialog.GetMessage()));
      dialogNames_.push_back(S(dialog.GetFilename()));
      // A person answers once the chooser shows its folder (see ChooseInFileDialog).
      EXPECT_TRUE(PumpUntil([&] { return ChooserShowsItsFolder(dialog); }));
      return wxString::FromUTF8(answerPath_);
    });
    window_.Show();
  }
  void TearDown() override {
    window_.Close();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  void Click(wxWindowID id) {
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(frame_->FindWindow(id));
    frame_->FindWindow(id)->GetEventHandler()->ProcessEvent(click);
  }
  void ChooseUnits(int selection) {
    auto* units = dynamic_cast<wxRadioBox*>(frame_->FindWindow(DragStripFrame::kUnitSystemId));
    units->SetSelection(selection);
    wxCommandEvent chosen(wxEVT_RADIOBOX, DragStripFrame::kUnitSystemId);
    chosen.SetInt(selection);
    chosen.SetEventObject(units);
    units->GetEventHandler()->ProcessEvent(chosen);
  }
  std::vector<std::string> Status() const {
    return {S(frame_->GetTimeText()->GetLabel()), S(frame_->GetSpeedText()->GetLabel()),
            S(frame_->GetDistanceText()->GetLabel())};
  }
  std::string SlipText() const { return S(frame_->GetTimeSlipView()->ToText()); }
  std::string Folder() {
    if (folder_.empty()) {
      char pattern[] = "/tmp/drag-strip-tab-XXXXXX";
      folder_ = mkdtemp(pattern);
    }
    return folder_;
  }
  // Start Run with staging time 0, the worker in the run's mode and the tree
  // ticked to green at 2500 ms.
  void StartToGreen() {
    OfferVehicleSpeed(selection_);
    dynamic_cast<wxSpinCtrl*>(frame_->FindWindow(DragStripFrame::kStagingTimeId))->SetValue(0);
    Click(DragStripFrame::kStartRunId);
    shell_.loggingMode = kDragStripLoggingMode;
    for (uint32_t now : {1000u, 1500u, 2000u, 2500u}) {
      port_.now = now;
      frame_->StageTick();
    }
  }
  // 10 mph per second from 2500 ms, a sample every 50 ms, up to `last`.
  void Launch(int last) {
    for (int k = 0; k <= last; ++k) {
      port_.now = 2500 + 50 * uint32_t(k);
      frame_->OnPidValue(Speed(port_.now, k * 0.5));
    }
  }

  RecordingDragStripPort::State port_;
  PidSelection selection_;
  FakeShellContext shell_;
  TabInParent window_;
  DragStripFrame* frame_ = nullptr;
  std::vector<std::string> dialogTitles_;
  std::vector<std::string> dialogNames_;  // the names the dialogs proposed
  std::string answerPath_;
  std::string folder_;
};

TEST_F(DragStripFrameTest, StartRunNeedsTheVehicleSpeedParameter) {
  EXPECT_EQ(Status(), (std::vector<std::string>{"0.000 sec", "0.000 mph", "0.000 miles"}));
  EXPECT_NE(SlipText().find("Reaction Time"), std::string::npos);
  {
    ModalDialogAnswers answers({{"The vehicle speed parameter is not supported!", wxID_OK}});
    Click(DragStripFrame::kStartRunId);
    EXPECT_EQ(answers.Seen().size(), 1u);
  }
  EXPECT_TRUE(shell_.posted.empty());
  EXPECT_EQ(frame_->GetTree()->GetStage(), 0);

  OfferVehicleSpeed(selection_);
  Click(DragStripFrame::kStartRunId);
  ASSERT_EQ(shell_.posted.size(), 1u);
  const auto* start = dynamic_cast<const ObdCmdStartLoggingEvent*>(shell_.posted[0].get());
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->GetLoggingMode(), 5);
  EXPECT_EQ(start->GetScanKind(), 1);
  ASSERT_EQ(start->GetPidUniqueIds().GetCount(), 1u);
  EXPECT_STREQ(start->GetPidUniqueIds().GetAt(0).c_str(), "SAE.VSS");
  EXPECT_EQ(frame_->GetTree()->GetStage(), -10) << "the staging time's default";
  EXPECT_FALSE(frame_->GetTree()->GetRedLight());
}

TEST_F(DragStripFrameTest, TheButtonsFollowTheWorker) {
  const struct {
    bool connected;
    bool logging;
    uint32_t mode;
    bool start;
    bool stop;
  } cases[] = {
      {true, false, 0, true, false},
      {false, false, 0, false, false},
      {true, true, 1, false, false},
      {true, true, 5, false, true},
  };
  for (const auto& c : cases) {
    shell_.connected = c.connected;
    shell_.loggingActive = c.logging;
    shell_.loggingMode = c.mode;
    frame_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_EQ(frame_->FindWindow(DragStripFrame::kStartRunId)->IsEnabled(), c.start) << c.mode;
    EXPECT_EQ(frame_->FindWindow(DragStripFrame::kStopRunId)->IsEnabled(), c.stop) << c.mode;
    EXPECT_TRUE(frame_->FindWindow(DragStripFrame::kLoadRunId)->IsEnabled());
  }
  Click(DragStripFrame::kStopRunId);
  ASSERT_EQ(shell_.posted.size(), 1u);
  EXPECT_EQ(shell_.posted[0]->GetEventType(), EVT_OBD_CMD_STOP_LOGGING);
  Click(DragStripFrame::kPrintTimeSlipId);
  EXPECT_EQ(shell_.ranCommands, std::vector<int>{ID_PRINT});
}

// The staging time shows its largest value whole beside its arrows, and the
// status shows its longest figures whole, in both unit systems.
TEST_F(DragStripFrameTest, TheFieldsShowTheirWidestFiguresWhole) {
  auto* staging = dynamic_cast<wxSpinCtrl*>(frame_->FindWindow(DragStripFrame::kStagingTimeId));
  staging->SetValue(60);
  EXPECT_EQ(CutFieldText(staging), "");
  StartToGreen();
  {
    ModalDialogAnswers answers({{"Drag strip run finished!", wxID_OK}});
    Launch(280);
  }
  for (int units : {0, 1}) {
    ChooseUnits(units);
    PumpGui();
    for (wxStaticText* status : {frame_->GetTimeText(), frame_->GetSpeedText(), frame_->GetDistanceText()})
      EXPECT_GE(status->GetSize().x, status->GetTextExtent(status->GetLabel()).x) << S(status->GetLabel());
  }
  EXPECT_TRUE(KeepScreenshot(GrabWindow(frame_), "drag_strip_widest_figures"));
}

TEST_F(DragStripFrameTest, ARunFinishesAtTheQuarterMileOnce) {
  StartToGreen();
  EXPECT_EQ(frame_->GetTree()->GetStage(), 4);
  EXPECT_FALSE(frame_->GetTree()->GetRedLight());
  ModalDialogAnswers answers({{"Drag strip run finished!", wxID_OK}});
  Launch(290);
  ASSERT_EQ(answers.Seen().size(), 1u) << "Done is shown once";
  EXPECT_EQ(answers.Seen()[0], "Done\nDrag strip run finished!\n\nYour time was 13.450 sec @ 134.500 mph!");
  ASSERT_EQ(shell_.posted.size(), 2u);
  EXPECT_EQ(shell_.posted[1]->GetEventType(), EVT_OBD_CMD_STOP_LOGGING) << "the quarter mile stops logging";
  EXPECT_EQ(Status(), (std::vector<std::string>{"14.500 sec", "145.000 mph", "0.292 miles"}));
  const std::string slip = SlipText();
  for (const char* row : {"0.550 sec", "2.900 sec", "9.500 sec", "95.000 mph", "13.450 sec", "134.500 mph"})
    EXPECT_NE(slip.find(row), std::string::npos) << row;
  EXPECT_TRUE(KeepScreenshot(GrabWindow(frame_), "drag_strip_tab_finished"));

  // Metric during the run: the status changes units at once.
  ChooseUnits(1);
  EXPECT_EQ(Status(), (std::vector<std::string>{"14.500 sec", "233.4 kmh", "470.0 meters"}));
  EXPECT_NE(SlipText().find("400m ET"), std::string::npos);
  EXPECT_NE(SlipText().find("215.652 kmh"), std::string::npos);
  EXPECT_EQ(SlipText().find("1/4 Mile ET"), std::string::npos);
  EXPECT_TRUE(KeepScreenshot(GrabWindow(frame_->GetTimeSlipView()), "drag_strip_slip_metric"));
  // After the run the switch clears the status.
  shell_.loggingMode = 0;
  ChooseUnits(0);
  EXPECT_EQ(Status(), (std::vector<std::string>{"0.000 sec", "0.000 mph", "0.000 miles"}));
  ChooseUnits(1);
  EXPECT_EQ(Status(), (std::vector<std::string>{"0.000 sec", "0.0 kmh", "0.0 meters"}));
}

TEST_F(DragStripFrameTest, SaveAndLoadRun) {
  StartToGreen();
  ModalDialogAnswers answers({{"Drag strip run finished!", wxID_OK},
                              {"Invalid drag strip run information file!", wxID_OK},
                              {"Failed to load drag strip run information!", wxID_OK}});
  Launch(280);
  const TimeSlipData finished = frame_->GetRun().GetTimeSlip();
  const std::string english = SlipText();
  answerPath_ = Folder() + "/run.drg";
  Click(DragStripFrame::kSaveRunId);
  EXPECT_EQ(dialogTitles_, std::vector<std::string>{"Save Drag Strip Run"});
  // The run's kind and the time it was armed.
  EXPECT_EQ(dialogNames_, std::vector<std::string>{S(
                              "Drag Strip Run " +
                              wxDateTime(time_t(finished.time_slip_time)).Format("%Y-%m-%d %H-%M-%S") + ".drg")});

  // A new run clears the slip; loading brings the saved one back.
  shell_.loggingMode = 0;
  Click(DragStripFrame::kStartRunId);
  EXPECT_EQ(frame_->GetRun().GetTimeSlip().quarter_mile_time, 0);
  Click(DragStripFrame::kLoadRunId);
  EXPECT_EQ(dialogTitles_.back(), "Open Drag Strip Run");
  EXPECT_EQ(SlipText(), english);

  const std::string dyno = Folder() + "/pull.dyn";
  std::ofstream(dyno) << "<pyroltj2534_dyno_pull><time_slip_data/></pyroltj2534_dyno_pull>";
  answerPath_ = dyno;
  Click(DragStripFrame::kLoadRunId);
  answerPath_ = Folder() + "/absent.drg";
  Click(DragStripFrame::kLoadRunId);
  EXPECT_EQ(answers.Seen().size(), 3u);
  EXPECT_EQ(frame_->GetRun().GetTimeSlip().quarter_mile_speed, finished.quarter_mile_speed) << "the slip is kept";
  EXPECT_EQ(SlipText(), english);

  answerPath_.clear();  // Cancel
  Click(DragStripFrame::kSaveRunId);
  EXPECT_EQ(answers.Seen().size(), 3u);
}

TEST_F(DragStripFrameTest, PrintedPageAndExportedPicture) {
  StartToGreen();
  {
    ModalDialogAnswers answers({{"Drag strip run finished!", wxID_OK}});
    Launch(280);
  }
  EXPECT_TRUE(frame_->CanPrint());
  auto* printout = dynamic_cast<wxHtmlPrintout*>(frame_->CreatePrintout());
  ASSERT_NE(printout, nullptr);
  EXPECT_EQ(printout->GetTitle(), "Vexdral Time Slip");
  PrintedPage page(printout);
  EXPECT_EQ(page.Pages(), 1);
  const wxImage printed = page.Image();
  EXPECT_TRUE(KeepScreenshot(printed, "drag_strip_printed_page"));
  // The slip's black frame is on the white page, centred across it.
  int left = printed.GetWidth(), right = -1;
  for (int x = 0; x < printed.GetWidth(); ++x)
    for (int y = 0; y < printed.GetHeight(); y += 2)
      if (printed.GetRed(x, y) < 40 && printed.GetGreen(x, y) < 40 && printed.GetBlue(x, y) < 40) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  ASSERT_GT(right, left);
  EXPECT_NEAR((left + right) / 2.0, printed.GetWidth() / 2.0, 60);

  const wxImage picture = frame_->RenderTimeSlipImage(800, 600);
  ASSERT_TRUE(picture.IsOk());
  EXPECT_EQ(picture.GetSize(), wxSize(800, 600));
  EXPECT_TRUE(KeepScreenshot(picture, "drag_strip_export_800x600"));
  // The slip's proportions differ from 4:3: it is drawn as high as the
  // picture and centred, with white margins either side.
  auto whiteColumn = [&](int x) {
    for (int y = 0; y < picture.GetHeight(); ++y)
      if (picture.GetRed(x, y) != 255 || picture.GetGreen(x, y) != 255 || picture.GetBlue(x, y) != 255) return false;
    return true;
  };
  auto whiteRow = [&](int y) {
    for (int x = 0; x < picture.GetWidth(); ++x)
      if (picture.GetRed(x, y) != 255 || picture.GetGreen(x, y) != 255 || picture.GetBlue(x, y) != 255) return false;
    return true;
  };
  for (int x : {0, 100, 700, 799}) EXPECT_TRUE(whiteColumn(x)) << x;
  EXPECT_FALSE(whiteRow(300) && whiteColumn(400)) << "the slip is drawn";
}

// Whatever the picture's size and however short the tab's view is beside
// the slip, the picture holds the whole slip: its black frame closes with a
// line across the bottom, above the picture's lower edge.
TEST_F(DragStripFrameTest, TheExportedPictureHoldsTheWholeSlip) {
  StartToGreen();
  {
    ModalDialogAnswers answers({{"Drag strip run finished!", wxID_OK}});
    Launch(280);
  }
  const wxSize view = frame_->GetTimeSlipView()->GetClientSize();
  for (const wxSize& size : {wxSize(800, 600), frame_->GetClientSize(), wxSize(1198, 653), wxSize(400, 1200)}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y << " beside a view of " << view.x << "x" << view.y);
    const wxImage picture = frame_->RenderTimeSlipImage(size.x, size.y);
    ASSERT_TRUE(picture.IsOk());
    EXPECT_TRUE(KeepScreenshot(picture, wxString::Format("drag_strip_export_%dx%d", size.x, size.y)));
    // Darker than mid-grey: a slip scaled down draws its frame in grey.
    const auto dark = [&](int x, int y) {
      return picture.GetRed(x, y) < 128 && picture.GetGreen(x, y) < 128 && picture.GetBlue(x, y) < 128;
    };
    int left = size.x, right = -1, bottom = -1;
    for (int y = 0; y < size.y; ++y)
      for (int x = 0; x < size.x; ++x)
        if (dark(x, y)) {
          left = std::min(left, x);
          right = std::max(right, x);
          bottom = std::max(bottom, y);
        }
    ASSERT_GT(right, left);
    EXPECT_LT(bottom, size.y - 1) << "the slip runs off the picture's bottom";
    int across = 0;
    for (int x = left; x <= right; ++x) across += dark(x, bottom);
    EXPECT_GT(across, (right - left) * 9 / 10) << "no frame line closes the slip at row " << bottom;
  }
}

// The slip's row labels and figures ("0.550 sec", "134.500 mph") as the
// tab's view shows them.
std::vector<std::string> SlipWordsShown(const std::string& shown) {
  std::vector<std::string> words;
  std::istringstream lines(shown);
  for (std::string line; std::getline(lines, line);) {
    const size_t dots = line.find(" ..");
    if (dots != std::string::npos) words.push_back(line.substr(0, dots));
  }
  const std::regex figure("[0-9]+\\.[0-9]{3} (sec|mph|kmh)");
  for (auto match = std::sregex_iterator(shown.begin(), shown.end(), figure); match != std::sregex_iterator(); ++match)
    words.push_back(match->str());
  return words;
}

// A black frame round what is drawn: the dark pixels' left column and
// bottom row are dark nearly all along.
testing::AssertionResult FramedInBlack(int width, int height, const std::function<bool(int, int)>& dark) {
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (dark(x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  if (right <= left || bottom <= top) return testing::AssertionFailure() << "nothing dark is drawn";
  int down = 0, across = 0;
  for (int y = top; y <= bottom; ++y) down += dark(left, y);
  for (int x = left; x <= right; ++x) across += dark(x, bottom);
  if (down < (bottom - top) * 9 / 10 || across < (right - left) * 9 / 10)
    return testing::AssertionFailure() << "no frame round " << left << "," << top << " to " << right << "," << bottom;
  return testing::AssertionSuccess();
}

// Printed on the program's PDF printer and on GTK's own printer DC (as
// behind the print dialog), in both unit systems, the slip is the one the
// tab shows: one white page, the black frame, every row's label and figure
// as text, the same page on every printer. GTK's printer DC flooded the
// page with the frame's black, and after the print dialog's page count its
// text came out a third of its size.
TEST_F(DragStripFrameTest, ThePrintedSlipIsTheSlipTheTabShows) {
  StartToGreen();
  {
    ModalDialogAnswers answers({{"Drag strip run finished!", wxID_OK}});
    Launch(280);
  }
  const std::string pdf = Folder() + "/slip.pdf";
  const struct {
    const char* name;
    bool (*print)(wxPrintout&, const std::string&, int);
  } printers[] = {
      // A4 on both; the PDF printer's page is the measure of GTK's.
      {"pdf",
       [](wxPrintout& printout, const std::string& path, int dpi) {
         return YGPrintToPdf(printout, wxString::FromUTF8(path), wxSize(210, 297), dpi);
       }},
      {"gtk", GtkPrintToPdf},
  };
  for (int units : {0, 1}) {
    ChooseUnits(units);
    const std::vector<std::string> words = SlipWordsShown(SlipText());
    ASSERT_EQ(words.size(), 18u) << SlipText();
    for (int dpi : {300, 1200}) {
      PdfPagePixels measure;
      for (const auto& printer : printers) {
        SCOPED_TRACE(testing::Message() << printer.name << " at " << dpi << " dpi, units " << units);
        std::unique_ptr<wxPrintout> printout(frame_->CreatePrintout());
        ASSERT_TRUE(printer.print(*printout, pdf, dpi));
        ASSERT_EQ(PdfPageCount(pdf), 1);
        const std::string text = PdfPageText(pdf, 1);
        for (const std::string& word : words) EXPECT_THAT(text, testing::HasSubstr(word));
        const PdfPagePixels page = PdfPageImage(pdf, 1, 100);
        ASSERT_FALSE(page.Empty());
        EXPECT_LT(PdfDarkShare(page), 0.1);
        EXPECT_TRUE(FramedInBlack(page.width, page.height, [&](int x, int y) { return page.At(x, y) < 0x404040; }));
        if (measure.Empty())
          measure = page;
        else
          EXPECT_LT(PdfDifferingShare(page, measure), 0.005);
        if (units == 0) {
          wxImage shot(page.width, page.height);
          std::copy(page.rgb.begin(), page.rgb.end(), shot.GetData());
          EXPECT_TRUE(KeepScreenshot(shot, wxString::Format("drag_strip_printed_%s_%d", printer.name, dpi)));
        }
      }
    }
  }
}

// GTK's print preview of the slip: a white page with the black frame.
TEST_F(DragStripFrameTest, ThePreviewShowsTheSlip) {
  StartToGreen();
  {
    ModalDialogAnswers answers({{"Drag strip run finished!", wxID_OK}});
    Launch(280);
  }
  // The preview's page as it draws it on its canvas.
  class ShownPreview : public wxGtkPrintPreview {
   public:
    using wxGtkPrintPreview::wxGtkPrintPreview;
    wxImage Page() const { return m_previewBitmap ? m_previewBitmap->ConvertToImage() : wxImage(); }
  };
  wxPrintDialogData data;
  auto* preview = new ShownPreview(frame_->CreatePrintout(), frame_->CreatePrintout(), &data);
  ASSERT_TRUE(preview->IsOk());
  auto* shown = new wxPreviewFrame(preview, nullptr, "Preview", wxDefaultPosition, wxSize(900, 1000));
  shown->Initialize();
  shown->Show();
  ASSERT_TRUE(PumpUntil([&] { return preview->Page().IsOk(); }));
  const wxImage page = preview->Page();
  EXPECT_TRUE(KeepScreenshot(page, "drag_strip_preview"));
  size_t dark = 0;
  const auto isDark = [&](int x, int y) {
    return page.GetRed(x, y) < 64 && page.GetGreen(x, y) < 64 && page.GetBlue(x, y) < 64;
  };
  for (int y = 0; y < page.GetHeight(); ++y)
    for (int x = 0; x < page.GetWidth(); ++x) dark += isDark(x, y);
  EXPECT_LT(double(dark) / (double(page.GetWidth()) * page.GetHeight()), 0.1);
  EXPECT_TRUE(FramedInBlack(page.GetWidth(), page.GetHeight(), isDark));
  // Closed as a person closes it: the close gives back the windows the
  // preview disabled (destroyed without it, their disabler would stay).
  shown->Close(true);
  PumpGui();
}

TEST(TimeSlipExportScaleTest, FillsAsFarAsTheProportionsAllow) {
  const struct {
    int width, height, slipWidth, slipHeight;
    double scale;
  } cases[] = {
      {800, 600, 400, 300, 2.0},  {800, 600, 400, 600, 1.0}, {800, 600, 800, 200, 1.0},
      {800, 600, 0, 0, 1.0},      {800, 600, 350, 0, 1.0},   {0, 600, 400, 300, 1.0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(TimeSlipExportScale(c.width, c.height, c.slipWidth, c.slipHeight), c.scale)
        << c.slipWidth << "x" << c.slipHeight;
}

// The tree alone in a frame of its own, read back from the screen.
class StartingTreeTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DRAG_STRIP_GUI();
    frame_ = new wxFrame(nullptr, wxID_ANY, "Starting tree", OutOfTheWay(wxSize(640, 360)), wxSize(640, 360));
    tree_ = new DragStripRenderPanel(frame_, 21025, wxPoint(0, 0), wxSize(300, 300), 0);
    frame_->Show();
    PumpGui();
  }
  void TearDown() override {
    if (frame_) frame_->Destroy();
    PumpGui();
  }
  wxImage Show(const wxSize& size, int stage, bool red) {
    tree_->SetSize(size);
    tree_->SetStage(stage);
    tree_->SetRedLight(red);
    tree_->Refresh(false);
    return GrabWindow(tree_);
  }

  wxFrame* frame_ = nullptr;
  DragStripRenderPanel* tree_ = nullptr;
};

struct Rgb {
  int r, g, b;
};

// A lamp's centre is its colour lightened halfway to white.
Rgb Centre(const Rgb& c) { return {255 - (255 - c.r) / 2, 255 - (255 - c.g) / 2, 255 - (255 - c.b) / 2}; }

bool Near(const wxImage& image, int x, int y, const Rgb& c) {
  return std::abs(image.GetRed(x, y) - c.r) <= 8 && std::abs(image.GetGreen(x, y) - c.g) <= 8 &&
         std::abs(image.GetBlue(x, y) - c.b) <= 8;
}

TEST_F(StartingTreeTest, LampsPerStageAtTwoSizes) {
  const Rgb amberLit{255, 225, 0}, amberDark{96, 96, 0}, greenLit{0, 235, 35}, greenDark{0, 75, 0},
      redLit{255, 0, 0}, redDark{96, 0, 0};
  const struct {
    int stage;
    bool red;
    int ambersLit;
    bool green;
  } cases[] = {{0, false, 0, false}, {1, false, 1, false}, {2, false, 2, false}, {3, false, 3, false},
               {4, false, 0, true},  {4, true, 0, true},   {5, false, 0, false}, {-10, false, 0, false},
               {2, true, 2, false}};
  for (const wxSize size : {wxSize(300, 300), wxSize(600, 200)}) {
    for (const auto& c : cases) {
      const wxImage image = Show(size, c.stage, c.red);
      ASSERT_EQ(image.GetSize(), size);
      KeepScreenshot(image, wxString::Format("starting_tree_%dx%d_stage%d%s", size.x, size.y, c.stage,
                                             c.red ? "_red" : ""));
      for (double column : {30.0, 70.0}) {
        const int x = int(column * size.x / 100);
        auto at = [&](double row) { return int(row * size.y / 100); };
        const double amberRows[] = {10, 28, 46};
        // The countdown's number covers the rows between the top and the red.
        if (c.stage < 0) {
          EXPECT_TRUE(Near(image, x, at(10), Centre(amberDark)));
          EXPECT_TRUE(Near(image, x, at(82), Centre(redDark)));
          continue;
        }
        for (int row = 0; row < 3; ++row)
          EXPECT_TRUE(Near(image, x, at(amberRows[row]), Centre(row < c.ambersLit ? amberLit : amberDark)))
              << size.x << "x" << size.y << " stage " << c.stage << " amber row " << row;
        EXPECT_TRUE(Near(image, x, at(64), Centre(c.green ? greenLit : greenDark))) << c.stage;
        EXPECT_TRUE(Near(image, x, at(82), Centre(c.red ? redLit : redDark))) << c.stage;
      }
    }
  }
}

TEST_F(StartingTreeTest, TheCountdownShowsItsNumber) {
  auto darkPixels = [](const wxImage& image) {
    int dark = 0;
    for (int y = image.GetHeight() * 3 / 10; y < image.GetHeight() * 7 / 10; ++y)
      for (int x = image.GetWidth() / 5; x < image.GetWidth() * 4 / 5; ++x)
        dark += image.GetRed(x, y) < 30 && image.GetGreen(x, y) < 30 && image.GetBlue(x, y) < 30;
    return dark;
  };
  const wxImage dark = Show(wxSize(300, 300), 0, false);
  const wxImage ten = Show(wxSize(300, 300), -10, false);
  EXPECT_GT(darkPixels(ten), darkPixels(dark) + 2000) << "a large black \"10\" over the tree";
  const wxImage five = Show(wxSize(300, 300), 5, false);
  EXPECT_EQ(darkPixels(five), darkPixels(dark)) << "no lamp and no number above stage 4";
}

TEST_F(StartingTreeTest, ASameStageDrawsOnce) {
  Show(wxSize(300, 300), 1, false);
  PumpGui();
  int paints = 0;
  tree_->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
    ++paints;
    event.Skip();
  });
  tree_->SetStage(2);
  PumpGui();
  const int afterChange = paints;
  EXPECT_GE(afterChange, 1);
  tree_->SetStage(2);
  tree_->SetRedLight(false);
  PumpGui();
  EXPECT_EQ(paints, afterChange);
}

}  // namespace
