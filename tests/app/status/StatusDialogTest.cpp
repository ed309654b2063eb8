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
#include <memory>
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
// it, and leaves the status bar empty.
TEST_F(StatusDialogTest, AShortWorkerTaskShowsNoWindowAndLeavesTheStatusBarEmpty) {
  int shows = 0;
  dialog->Bind(wxEVT_SHOW, [&shows](wxShowEvent& event) {
    if (event.IsShown()) ++shows;
    event.Skip();
  });
  auto heardTheEnd = std::make_shared<bool>(false);
  frame->Bind(EVT_STATUS_UPDATE, [heardTheEnd](StatusUpdateEvent& event) {
    if (!event.GetShow()) *heardTheEnd = true;
    event.Skip();
  });
  {
    // The task takes no time at all, however late a busy machine lets the
    // window hear of it: virtual time stands still until it has heard the end.
    const YVirtualClock stillTime;
    std::thread([] { StatusReporter task("Retrieving OBD-II Monitor Status..."); }).join();
    ASSERT_TRUE(PumpUntil([heardTheEnd] { return *heardTheEnd; }, kAsLongAsItTakes));
  }
  EXPECT_EQ(shows, 0);
  EXPECT_FALSE(dialog->IsBusy());
  EXPECT_TRUE(frame->IsEnabled());
  EXPECT_EQ(BarText(), "");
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
  EXPECT_EQ(BarText(), "");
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

// A task on a thread of its own: it starts at construction and runs until
// told to end, either whole or by ending its entry first (as a task does
// before it posts its result) and then living on a while.
class TaskOnThread {
 public:
  TaskOnThread(const char* description, bool mayCancel) {
    m_thread = std::thread([this, description, mayCancel] {
      StatusReporter task(description, mayCancel);
      m_started.set_value();
      if (m_endEntry.get_future().get()) task.End();
      m_ended.set_value();
      m_finish.get_future().wait();
    });
    m_started.get_future().wait();
  }
  ~TaskOnThread() { Finish(); }
  void EndEntry() {
    m_endEntry.set_value(true);
    m_endSent = true;
    m_ended.get_future().wait();
  }
  void Finish() {
    if (!m_thread.joinable()) return;
    if (!m_endSent) m_endEntry.set_value(false);
    m_endSent = true;
    m_finish.set_value();
    m_thread.join();
  }

 private:
  std::promise<void> m_started, m_ended, m_finish;
  std::promise<bool> m_endEntry;
  bool m_endSent = false;
  std::thread m_thread;
};

// Every task names itself in the status bar's first field while it runs,
// on the GUI thread or a worker, and leaves the field empty however it
// ends: at its end, cancelled, or ending its entry before it says its
// result. Of two tasks, the field names the one started last while it runs,
// then the other.
TEST_F(StatusDialogTest, TheStatusBarNamesATaskWhileItRunsAndNothingOnceItHasEnded) {
  enum class Ending { Whole, Cancelled, EntryFirst };
  const struct {
    const char* description;
    bool guiThread;
    bool mayCancel;
    Ending ending;
  } tasks[] = {
      {"Opening OBD-II Connection...", false, false, Ending::Whole},
      {"Detecting Supported PIDs...\nSAE.RPM", false, true, Ending::EntryFirst},
      {"Loading OBD-II Parameter Set...", false, false, Ending::EntryFirst},
      {"Looking up OBD-II Trouble Code (P0301) Description...", false, false, Ending::Whole},
      {"Dyno Pull In Progress...", true, true, Ending::Cancelled},
      {"Exporting Logged Data", true, false, Ending::Whole},
      {"Saving log File: /tmp/drive1.lgf", true, true, Ending::EntryFirst},
      {"Opening Configuration File: /tmp/a.cfg", true, false, Ending::Whole},
  };
  for (const auto& t : tasks) {
    SCOPED_TRACE(t.description);
    const wxString named = wxString::FromUTF8(StatusBarText(t.description));
    if (t.guiThread) {
      auto task = std::make_unique<StatusReporter>(t.description, t.mayCancel);
      EXPECT_EQ(BarText(), named);
      if (t.ending == Ending::Cancelled) {
        wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
        dialog->GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(task->IsCancelled(), t.mayCancel);
        EXPECT_EQ(BarText(), named) << "until the task has stopped";
      }
      if (t.ending == Ending::EntryFirst) task->End();
      if (t.ending == Ending::EntryFirst) EXPECT_EQ(BarText(), "");
      task.reset();
    } else {
      TaskOnThread task(t.description, t.mayCancel);
      EXPECT_TRUE(PumpUntil([&] { return BarText() == named; }, std::chrono::seconds(10))) << BarText();
      if (t.ending == Ending::EntryFirst) {
        task.EndEntry();
        EXPECT_TRUE(PumpUntil([&] { return !dialog->HasTasks(); }, std::chrono::seconds(10)));
        EXPECT_EQ(BarText(), "") << "while the task says its result";
      }
      task.Finish();
      EXPECT_TRUE(PumpUntil([&] { return !dialog->HasTasks(); }, std::chrono::seconds(10)));
    }
    EXPECT_EQ(BarText(), "");
    EXPECT_FALSE(dialog->IsBusy());
  }

  auto first = std::make_unique<StatusReporter>("Saving Configuration File: /tmp/a.cfg", 100, 0, false);
  {
    StatusReporter second("Saving Drag Strip Run");
    EXPECT_EQ(BarText(), "Saving Drag Strip Run");
  }
  EXPECT_EQ(BarText(), "Saving Configuration File: /tmp/a.cfg");
  first.reset();
  EXPECT_EQ(BarText(), "");
}

// A worker's task that ends its entry before it posts its result: when the
// result reaches the main window, the status window that showed the task is
// gone, every window is enabled and the busy cursor is off.
TEST_F(StatusDialogTest, AResultPostedAfterItsTaskEndedFindsTheStatusWindowGone) {
  struct {
    bool heard = false;
    bool shown = false;
    bool enabled = false;
    bool busyCursor = false;
  } atTheResult;
  frame->Bind(EVT_OBD_MONITOR_STATUS, [&](ObdMonitorStatusEvent&) {
    atTheResult.heard = true;
    atTheResult.shown = dialog->IsShown();
    atTheResult.enabled = frame->IsEnabled();
    atTheResult.busyCursor = wxIsBusy();
  });
  std::promise<void> seen;
  std::thread worker([&] {
    StatusReporter task("Retrieving OBD-II Monitor Status...");
    seen.get_future().wait();
    task.End();
    PostToMainWindow(ObdMonitorStatusEvent(ObdiiMonitorStatus{}));
  });
  PumpUntil([this] { return dialog->IsShown(); }, std::chrono::milliseconds(10000));
  EXPECT_TRUE(dialog->IsShown());
  EXPECT_FALSE(frame->IsEnabled());
  seen.set_value();
  PumpUntil([&] { return atTheResult.heard; }, std::chrono::milliseconds(10000));
  worker.join();
  ASSERT_TRUE(atTheResult.heard);
  EXPECT_FALSE(atTheResult.shown);
  EXPECT_TRUE(atTheResult.enabled);
  EXPECT_FALSE(atTheResult.busyCursor);
}

}  // namespace
