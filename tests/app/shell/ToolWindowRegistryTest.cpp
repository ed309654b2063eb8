// Closing and showing tabs, and the broadcasts to every tool window.
#include <gtest/gtest.h>

#include <wx/aui/aui.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

#include <string>
#include <vector>

#include "ShellTestEnvironment.h"
#include "app/status/ProfileWindow.h"
#include "app/config/ConfigurationModified.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "tests/support/GuiTest.h"
#include "tests/support/MainWindowPieces.h"
#include "tests/support/ProgramObjects.h"

namespace {

// Drives the main frame's tabs through its own calls and through hand-built notebook events, then
// checks which tab is shown or selected, which questions were asked and how often the
// configuration was reported as modified. The frame comes from GetMainFrame and is not built by
// the fixture, so what a test leaves open or selected stays until something puts it back. SetUp
// zeroes the count and installs the counting hook; TearDown closes the dashboards. Dashboards
// added here write their calls to the shared CallLog, which the broadcast test compares as a
// whole.
int g_modifiedCount = 0;
void CountModified() { ++g_modifiedCount; }

class ToolWindowRegistry : public testing::Test {
 protected:
  // A skipped or failed start leaves frame_ null, which TearDown tests, since gtest runs TearDown
  // after a skip too.
  void SetUp() override {
    SKIP_WITHOUT_SHELL();
    frame_ = GetMainFrame();
    ASSERT_NE(nullptr, frame_);
    g_modifiedCount = 0;
    SetConfigurationModifiedHook(CountModified);
  }
  // The idle pass lets the closed dashboards be destroyed before the next test. The hook goes
  // last, so modifications reported by this cleanup still reach CountModified; the next SetUp
  // zeroes them.
  void TearDown() override {
    if (!frame_) return;
    frame_->CloseAllDashboardTabs();
    RunIdle();
    SetConfigurationModifiedHook(nullptr);
  }

  VexdralChildFrame* Window(ToolWindowKind kind) { return frame_->GetToolWindow(kind); }
  wxAuiNotebook* Notebook() { return frame_->GetNotebook(); }
  // Needs a selected page: wxNOT_FOUND is -1 and would turn into a huge index in the cast.
  std::string SelectedTitle() {
    return Notebook()->GetPageText(size_t(Notebook()->GetSelection())).utf8_string();
  }
  // Counts as one modification of the configuration, so tests that add a dashboard start from 1.
  // The pointer must not be used once the tab has been closed and an idle pass has run.
  VexdralChildFrame* AddDashboard(const char* title) {
    auto* dashboard = new RecordingToolWindow(frame_->GetShell(), frame_, 19500, title, wxDefaultPosition, wxSize(400, 300),
                                              wxCAPTION | wxMINIMIZE);
    frame_->AddDashboardFrame(dashboard);
    return dashboard;
  }

  VexdralFrame* frame_ = nullptr;
};

TEST_F(ToolWindowRegistry, StartPagesRefuseEveryClose) {
  const ToolWindowKind startPages[] = {ToolWindowKind::DiagnosticsStart, ToolWindowKind::PerformanceStart,
                                       ToolWindowKind::DashboardsStart, ToolWindowKind::ToolsStart,
                                       ToolWindowKind::SettingsStart};
  for (ToolWindowKind kind : startPages) {
    VexdralChildFrame* page = Window(kind);
    // One scripted answer serves all three closes below; Seen() lists each time the message came
    // up, hence the 3.
    ModalDialogAnswers answers({{"You cannot close this tab!", wxID_OK}});
    frame_->CloseChildFrame(page, true);
    page->Close();  // the tab window's own close
    wxAuiNotebookEvent event(wxEVT_AUINOTEBOOK_PAGE_CLOSE, Notebook()->GetId());
    // The handler learns which tab is meant from the page index alone, so the event does not
    // depend on the selected tab. A refusal vetoes the event, which IsAllowed then reports.
    event.SetSelection(Notebook()->GetPageIndex(page));
    event.SetEventObject(Notebook());
    Notebook()->GetEventHandler()->ProcessEvent(event);  // the tab's close button
    EXPECT_FALSE(event.IsAllowed());
    EXPECT_EQ(3u, answers.Seen().size()) << page->GetTitle();
    EXPECT_TRUE(page->IsTabShown()) << page->GetTitle();
  }
  EXPECT_EQ(0, g_modifiedCount);
}

TEST_F(ToolWindowRegistry, ToolWindowsHideAndComeBackUnchanged) {
  VexdralChildFrame* codes = Window(ToolWindowKind::TroubleCodes);
  frame_->ShowChildFrame(codes);
  EXPECT_EQ("Trouble Codes", SelectedTitle());
  // A child put into the window by hand: finding the same object after the tab returns shows that
  // closing only hid the window and did not build it anew.
  auto* content = new wxStaticText(codes, wxID_ANY, "P0420 stays");
  {
    ModalDialogAnswers none({});
    wxAuiNotebookEvent event(wxEVT_AUINOTEBOOK_PAGE_CLOSE, Notebook()->GetId());
    event.SetSelection(Notebook()->GetPageIndex(codes));
    event.SetEventObject(Notebook());
    Notebook()->GetEventHandler()->ProcessEvent(event);
  }
  EXPECT_FALSE(codes->IsTabShown());
  EXPECT_EQ("Diagnostics", SelectedTitle());
  frame_->ShowChildFrame(codes);
  EXPECT_EQ(codes, Window(ToolWindowKind::TroubleCodes));
  EXPECT_EQ("Trouble Codes", SelectedTitle());
  EXPECT_EQ(content, codes->FindWindow(content->GetId()));
  EXPECT_EQ("P0420 stays", content->GetLabel().utf8_string());
  frame_->CloseChildFrame(codes, false);
  EXPECT_FALSE(codes->IsTabShown());
  EXPECT_EQ(0, g_modifiedCount);
}

TEST_F(ToolWindowRegistry, ClosingAnUnselectedToolWindowKeepsTheSelection) {
  VexdralChildFrame* console = Window(ToolWindowKind::Console);
  // Selecting Tools first makes Console an unselected tab, so its closing must not move the
  // selection.
  frame_->ShowChildFrame(Window(ToolWindowKind::ToolsStart));
  frame_->CloseChildFrame(console, true);
  EXPECT_FALSE(console->IsTabShown());
  EXPECT_EQ("Tools", SelectedTitle());
  frame_->ShowChildFrame(console);
  EXPECT_TRUE(console->IsTabShown());
  EXPECT_EQ("Console", SelectedTitle());
  // Leaves Diagnostics selected on the shared frame.
  frame_->ShowDiagnosticsPage();
}

TEST_F(ToolWindowRegistry, DashboardsAskAndCloseOnlyAfterYes) {
  VexdralChildFrame* dashboard = AddDashboard("Dashboard");
  EXPECT_EQ(1, g_modifiedCount);
  frame_->ShowChildFrame(dashboard);
  const char* question = "Are you sure you want to close this tab?";
  {
    ModalDialogAnswers no({{question, wxID_NO}});
    frame_->CloseChildFrame(dashboard, true);
    EXPECT_EQ(1u, no.Seen().size());
  }
  EXPECT_TRUE(dashboard->IsTabShown());
  EXPECT_EQ(1, g_modifiedCount);
  // A weak reference turns null when the window is destroyed, which a plain pointer could not
  // tell.
  wxWeakRef<wxWindow> watch(dashboard);
  {
    ModalDialogAnswers yes({{question, wxID_YES}});
    dashboard->Close();  // the tab window's own close asks the same question
    EXPECT_EQ(1u, yes.Seen().size());
  }
  // One for adding and one for the confirmed close; the refused close in between added nothing.
  EXPECT_EQ(2, g_modifiedCount);
  YArrayPointer dashboards;
  frame_->GetDashboardFrames(dashboards);
  // The dashboard leaves the frame's list at once, while the window itself is only gone after the
  // idle pass below.
  EXPECT_TRUE(dashboards.IsEmpty());
  RunIdle();
  EXPECT_FALSE(watch);
}

TEST_F(ToolWindowRegistry, DashboardClosedWithoutConfirmationAsksNothing) {
  VexdralChildFrame* dashboard = AddDashboard("Dashboard");
  ModalDialogAnswers none({});
  frame_->CloseChildFrame(dashboard, false);
  EXPECT_TRUE(none.Seen().empty());
  EXPECT_EQ(2, g_modifiedCount);
}

TEST_F(ToolWindowRegistry, BroadcastsReachToolWindowsInTableOrderThenDashboards) {
  AddDashboard("Dash A");
  AddDashboard("Dash B");
  std::vector<std::string> titles;
  // Console is left out because its calls are not expected in the log. The exact comparisons below
  // would fail on an extra call as well as on a missing or misplaced one.
  for (size_t i = 0; i < kToolWindowCount; ++i)
    if (kToolWindowRows[i].kind != ToolWindowKind::Console) titles.push_back(kToolWindowRows[i].title);
  titles.push_back("Dash A");
  titles.push_back("Dash B");

  CallLog().clear();
  frame_->BroadcastLogFileOpened();
  std::vector<std::string> expected;
  for (const std::string& title : titles) expected.push_back(title + " OnLogFileOpened");
  EXPECT_EQ(expected, CallLog());

  CallLog().clear();
  // The meter's count runs on from earlier refreshes, so only the difference is checked: one
  // refresh is one pass, however many windows it reaches.
  const double passes = MainProfileWindow(frame_)->GetMeter().GetFrameCount();
  frame_->RefreshAllChildFrames(true);
  EXPECT_EQ(passes + 1, MainProfileWindow(frame_)->GetMeter().GetFrameCount());
  // Data View gets an extra UpdateView(false) before the round starts, then takes its normal turn
  // in it. Each window finishes both calls before the next one begins.
  expected = {"Data View UpdateView(false)"};
  for (const std::string& title : titles) {
    expected.push_back(title + " OnFrameChanged");
    expected.push_back(title + " UpdateView(true)");
  }
  EXPECT_EQ(expected, CallLog());

  YArrayPointer all;
  frame_->GetAllChildFrames(all);
  EXPECT_EQ(22u, all.GetCount());
}

TEST_F(ToolWindowRegistry, ClosingAllDashboardsShowsDiagnostics) {
  VexdralChildFrame* dashboard = AddDashboard("Dashboard");
  frame_->ShowChildFrame(dashboard);
  wxWeakRef<wxWindow> watch(dashboard);
  frame_->CloseAllDashboardTabs();
  EXPECT_EQ("Diagnostics", SelectedTitle());
  RunIdle();
  EXPECT_FALSE(watch);
}

TEST_F(ToolWindowRegistry, PrintingAsksTheWindow) {
  EXPECT_FALSE(frame_->CanWindowPrint(Window(ToolWindowKind::TroubleCodes)));
  EXPECT_EQ(nullptr, frame_->CreateWindowPrintout(Window(ToolWindowKind::TroubleCodes)));
  // The question may also be asked of a window that is no tool window, such as the toolbar, and
  // the answer is no.
  EXPECT_FALSE(frame_->CanWindowPrint(MainToolBar(frame_)));
}

}  // namespace
