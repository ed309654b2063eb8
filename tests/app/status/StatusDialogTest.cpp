#include "app/status/StatusDialog.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <atomic>
#include <future>
#include <thread>

#include "app/events/EventTargets.h"
#include "app/events/VexdralEvents.h"
#include "app/status/StatusArithmetic.h"
#include "app/status/StatusReporter.h"
#include "foundation/YTime.h"
#include "tests/support/GuiTest.h"
#include "tests/support/Keyboard.h"

namespace {

// A main window with the status dialog wired as the real one will be.
class StatusDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    frame = new wxFrame(nullptr, wxID_ANY, "main", wxDefaultPosition, wxSize(300, 200));
    frame->CreateStatusBar();
    frame->Show();
    dialog = new StatusDialog(frame, wxID_ANY, "Status");
    frame->Bind(EVT_STATUS_UPDATE, &StatusDialog::HandleStatusUpdate, dialog);
    SetMainEventTarget(frame);
  }
  void TearDown() override {
    if (!frame) return;
    SetMainEventTarget(nullptr);
    dialog->Destroy();
    frame->Destroy();
    Pump();
  }
  static void Pump() {
    while (wxTheApp->HasPendingEvents()) wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
  }
  wxString BarText() const { return frame->GetStatusBar()->GetStatusText(0); }
  wxFrame* frame = nullptr;
  StatusDialog* dialog = nullptr;
};

TEST_F(StatusDialogTest, CancelReachesAWorkerAndTheLastRemovalEnablesEverything) {
  std::atomic<bool> cancelled{false};
  std::atomic<bool> done{false};
  // The task works until the cancel reaches it, however long the window
  // takes to show on a busy machine.
  std::thread worker([&] {
    StatusReporter task("Importing Data...", true);
    while (!task.IsCancelled()) {
      task.StepProgress();
      YSleep(5);
    }
    cancelled = task.IsCancelled();
    done = true;
  });
  PumpUntil([this] { return dialog->IsShown(); }, kAsLongAsItTakes);
  ASSERT_TRUE(dialog->IsShown());
  EXPECT_FALSE(frame->IsEnabled());
  EXPECT_TRUE(wxIsBusy());

  wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
  dialog->GetEventHandler()->ProcessEvent(click);
  while (!done) Pump();
  worker.join();
  Pump();
  EXPECT_TRUE(cancelled);
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_FALSE(dialog->IsBusy());
  EXPECT_TRUE(frame->IsEnabled());
  EXPECT_FALSE(wxIsBusy());
}

// A worker's task that ends before the window could be seen never shows
// it; the status bar still says what ran.
TEST_F(StatusDialogTest, AShortWorkerTaskShowsNoWindowButTheStatusBarSaysWhatRan) {
  int shows = 0;
  dialog->Bind(wxEVT_SHOW, [&shows](wxShowEvent& event) {
    if (event.IsShown()) ++shows;
    event.Skip();
  });
  {
    // The task takes no time at all, however late a busy machine lets the
    // window hear of it: virtual time stands still until it has heard the end.
    const YVirtualClock stillTime;
    std::thread([] { StatusReporter task("Retrieving OBD-II Monitor Status..."); }).join();
    ASSERT_TRUE(PumpUntil([this] { return BarText() == "Retrieving OBD-II Monitor Status"; }, kAsLongAsItTakes));
  }
  EXPECT_EQ(shows, 0);
  EXPECT_FALSE(dialog->IsBusy());
  EXPECT_TRUE(frame->IsEnabled());
  EXPECT_EQ(BarText(), "Retrieving OBD-II Monitor Status");
}

// A worker's task that runs on shows the window after a while, with the
// latest of its texts, the status bar with its first line.
TEST_F(StatusDialogTest, ALongWorkerTaskShowsItsLatestTextAfterAWhile) {
  std::promise<void> updated, seen;
  std::thread worker([&] {
    StatusReporter task("Retrieving Freeze Frame Data...", 12, 0, true);
    for (const char* pid : {"SAE.FUELSYS1", "SAE.LOAD_PCT", "SAE.RPM"}) {
      task.SetDescription(YString("Retrieving Freeze Frame Data...\n") + pid);
      task.StepProgress();
    }
    updated.set_value();
    seen.get_future().wait();
  });
  updated.get_future().wait();
  PumpUntil([this] { return dialog->IsShown(); }, kAsLongAsItTakes);
  EXPECT_TRUE(dialog->IsShown());
  EXPECT_FALSE(frame->IsEnabled());
  EXPECT_EQ(dialog->FindWindow(10062)->GetLabel(), "Retrieving Freeze Frame Data...\nSAE.RPM");
  EXPECT_EQ(dynamic_cast<wxGauge*>(dialog->FindWindow(10063))->GetValue(), kStatusGaugeRange / 4);
  EXPECT_EQ(BarText(), "Retrieving Freeze Frame Data...");
  seen.set_value();
  // The task's end is queued once the worker has ended.
  worker.join();
  Pump();
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_TRUE(frame->IsEnabled());
  EXPECT_EQ(BarText(), "Retrieving Freeze Frame Data");
}

TEST_F(StatusDialogTest, CloseIsVetoedUnlessTheEntryMayBeCancelled) {
  {
    StatusReporter task("Saving Configuration File: a.cfg", 100, 0, false);
    EXPECT_FALSE(dialog->Close());
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_FALSE(task.IsCancelled());
  }
  StatusReporter task("Opening Log File: a.lgf", 100, 0, true);
  dialog->Close();
  EXPECT_TRUE(dialog->IsShown());
  EXPECT_TRUE(task.IsCancelled());
  task.SetProgress(50);
  EXPECT_TRUE(task.IsCancelled());
}

TEST_F(StatusDialogTest, GuiThreadTaskShowsAPaintedGauge) {
  StatusReporter task("Exporting Logged Data", 100, 0, false);
  wxGauge* gauge = dynamic_cast<wxGauge*>(dialog->FindWindow(10063));
  ASSERT_NE(gauge, nullptr);
  // Three seconds of work that never returns to the event loop.
  for (int step = 1; step <= 30; ++step) {
    YSleep(100);
    task.SetProgress(step * 100 / 60);
  }
  EXPECT_EQ(gauge->GetValue(), 5000);
  const wxRect rect(gauge->GetScreenPosition(), gauge->GetSize());
  wxBitmap shot(rect.width, rect.height);
  {
    wxMemoryDC memory(shot);
    wxScreenDC screen;
    memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
  }
  const wxImage image = shot.ConvertToImage();
  // The theme draws the filled part in a colour of its own: count the pixels
  // of each half that are far bluer than grey.
  int filled[2] = {0, 0};
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (image.GetBlue(x, y) > image.GetRed(x, y) + 60) ++filled[x * 2 / image.GetWidth()];
  EXPECT_GT(filled[0], rect.width / 4);
  EXPECT_LT(filled[1], filled[0] / 10);
}

TEST_F(StatusDialogTest, RangeZeroKeepsTheGaugeEmptyAndTimesAtZero) {
  StatusReporter task("Detecting Supported PIDs...", 0, 0, true);
  wxGauge* gauge = dynamic_cast<wxGauge*>(dialog->FindWindow(10063));
  ASSERT_NE(gauge, nullptr);
  EXPECT_EQ(gauge->GetValue(), 0);
  EXPECT_TRUE(gauge->IsShown());
}

TEST_F(StatusDialogTest, AmpersandsShowLiterally) {
  StatusReporter task("Drag & Drop");
  wxWindow* description = dialog->FindWindow(10062);
  ASSERT_NE(description, nullptr);
  EXPECT_EQ(description->GetLabel(), "Drag && Drop");
  wxGauge* gauge = dynamic_cast<wxGauge*>(dialog->FindWindow(10063));
  EXPECT_FALSE(gauge->IsShown());
}

// A long task that starts while a person answers a modal question (the
// "Connected" note over a connect's last steps): the question stays enabled
// and keeps the keyboard, before and after the task ends.
// A task without progress or cancel shows its text alone: the dialog is no
// taller than that text needs, and grows again for a task with a gauge.
TEST_F(StatusDialogTest, TheDialogIsAsLargeAsWhatItShows) {
  wxWindow* description = dialog->FindWindow(10062);
  ASSERT_NE(description, nullptr);
  int oneLine = 0;
  {
    StatusReporter task("Opening OBD-II Connection...", false);
    Pump();
    oneLine = dialog->GetClientSize().y;
    EXPECT_LE(oneLine, description->GetSize().y + 4 * description->GetCharHeight()) << "no blank area under the text";
    EXPECT_GE(dialog->GetClientSize().x, description->GetBestSize().x);
  }
  StatusReporter task("Detecting Supported PIDs...", 100, 50, true);
  Pump();
  EXPECT_GT(dialog->GetClientSize().y, oneLine);
  wxWindow* cancel = dialog->FindWindow(wxID_CANCEL);
  ASSERT_NE(cancel, nullptr);
  EXPECT_LE(cancel->GetRect().GetBottom(), dialog->GetClientSize().y);
}

TEST_F(StatusDialogTest, AModalDialogOpenWhenATaskStartsStaysEnabled) {
  wxDialog question(frame, wxID_ANY, "Connected");
  auto* ok = new wxButton(&question, wxID_OK, "OK");
  ok->SetDefault();
  bool enabledDuringTask = false;
  bool statusShown = false;
  bool enabledAfterTask = false;
  question.CallAfter([&] {
    {
      StatusReporter task("Reading Vehicle Information...");
      Pump();
      statusShown = dialog->IsShown();
      enabledDuringTask = question.IsEnabled() && ok->IsEnabled();
    }
    Pump();
    enabledAfterTask = question.IsEnabled() && ok->IsEnabled();
    question.EndModal(wxID_OK);
  });
  EXPECT_EQ(question.ShowModal(), wxID_OK);
  EXPECT_TRUE(statusShown);
  EXPECT_TRUE(enabledDuringTask);
  EXPECT_TRUE(enabledAfterTask);
  EXPECT_FALSE(dialog->IsBusy());
}

TEST_F(StatusDialogTest, MessageBoxesAreAnsweredFromTheTable) {
  ModalDialogAnswers answers({{"Connected", wxID_OK}, {"Save changes", wxID_NO}});
  EXPECT_EQ(wxMessageBox("Connected to the vehicle.", "Connected", wxOK, frame), wxOK);
  EXPECT_EQ(wxMessageBox("Save changes to the configuration?", "Question", wxYES_NO, frame), wxNO);
  ASSERT_EQ(answers.Seen().size(), 2u);
}

}  // namespace
