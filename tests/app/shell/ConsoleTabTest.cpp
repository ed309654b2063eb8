// The "Console" tab of the main window: the debug log drains into it, its
// text survives closing the tab, and it prints with the report header.
#include <gtest/gtest.h>

#include <wx/html/htmprint.h>

#include <memory>
#include <string>

#include "ShellTestEnvironment.h"
#include "app/toolwindows/ConsoleFrame.h"
#include "app/status/DebugLog.h"
#include "app/shell/VexdralApp.h"
#include "app/base/CommandIds.h"
#include "app/shell/VexdralFrame.h"
#include "tests/support/ProgramObjects.h"

namespace {

// Works on the console of the running program's main window, which the tests share. Each test
// therefore starts by clearing it, so text left by an earlier one cannot satisfy a search.
class ConsoleTab : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_SHELL();
    frame_ = GetMainFrame();
    console_ = frame_->GetConsole();
    // A fatal failure here ends SetUp and keeps the test body from running, so no test uses a null
    // console.
    ASSERT_NE(nullptr, console_);
    frame_->RunCommand(ID_CLEAR_CONSOLE);
  }
  std::string Text() const { return console_->GetText().utf8_string(); }

  VexdralFrame* frame_ = nullptr;
  ConsoleFrame* console_ = nullptr;
};

TEST_F(ConsoleTab, DebugLogLinesReachTheConsoleAndTheTechnicalLog) {
  LogMessage("console line %d", 1);
  LogError("console line %d", 2);
  // Log lines are not expected in the console until idle processing has run, so each test runs it
  // before reading the text.
  RunIdle();
  const std::string text = Text();
  EXPECT_NE(std::string::npos, text.find("console line 1"));
  EXPECT_LT(text.find("console line 1"), text.find("console line 2"));
  EXPECT_NE(std::string::npos, wxGetApp().GetTechnicalLog().GetText().find("console line 2"));
}

// Closing only hides the tab: the same console object stays with the main window and goes on
// taking log lines, so text from before and during the hidden time is there when it is shown
// again.
TEST_F(ConsoleTab, ClosingTheTabHidesItAndShowingItBringsBackTheText) {
  LogMessage("kept while hidden");
  RunIdle();
  frame_->ShowChildFrame(console_);
  frame_->CloseChildFrame(console_, true);
  EXPECT_FALSE(console_->IsTabShown());
  LogMessage("written while hidden");
  RunIdle();
  frame_->ShowChildFrame(console_);
  EXPECT_EQ(console_, frame_->GetConsole());
  EXPECT_TRUE(console_->IsTabShown());
  EXPECT_NE(std::string::npos, Text().find("kept while hidden"));
  EXPECT_NE(std::string::npos, Text().find("written while hidden"));
  // Moves the shared main window off the console page before the next test.
  frame_->ShowDiagnosticsPage();
}

TEST_F(ConsoleTab, ClearEmptiesIt) {
  LogMessage("to be cleared");
  // The line has to arrive before the clear. Still waiting in the log, it would leave the console
  // empty without the command having done anything.
  RunIdle();
  frame_->RunCommand(ID_CLEAR_CONSOLE);
  EXPECT_EQ("", Text());
}

TEST_F(ConsoleTab, PrintsWithTheMainWindowsHeaderAndFooter) {
  EXPECT_TRUE(frame_->CanWindowPrint(console_));
  // The caller owns the returned printout, so the smart pointer frees it at the end of the test.
  std::unique_ptr<wxPrintout> printout(frame_->CreateWindowPrintout(console_));
  ASSERT_NE(nullptr, printout);
  EXPECT_NE(nullptr, dynamic_cast<wxHtmlPrintout*>(printout.get()));
  EXPECT_NE(wxNOT_FOUND, frame_->GetReportHtmlHeader().Find("memory:brevlane_icon.png"));
  // wxHtmlPrintout replaces @PAGENUM@ with the page number while printing, so the footer must
  // still hold the raw placeholder here.
  EXPECT_NE(wxNOT_FOUND, frame_->GetReportHtmlFooter().Find("@PAGENUM@"));
}

}  // namespace
