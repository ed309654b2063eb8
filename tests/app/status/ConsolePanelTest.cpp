#include "app/status/ConsolePanel.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/filesys.h>
#include <wx/frame.h>
#include <wx/fs_mem.h>
#include <wx/html/htmprint.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include "tests/app/PrintedPage.h"
#include "tests/app/WindowShot.h"
#include "app/base/AppIdentity.h"
#include "app/status/ReportHeader.h"
#include "tests/support/GuiTest.h"

namespace {

TEST(ConsoleReportTest, TheTextIsEscapedInsideOnePreformattedBlock) {
  const wxString html = BuildConsoleReportHtml("if (a < b && c > d) \"x\"\nnext line");
  EXPECT_EQ(html,
            "<html> <head> <title></title> </head> <body>  <h3><u>Console&nbsp;Text</u></h3><br>  <br>"
            "  <font face=Verdana>  <pre>if (a &lt; b &amp;&amp; c &gt; d) &quot;x&quot;\nnext line  </pre>"
            "  </font>  <br> </body></html>");
}

TEST(ConsoleReportTest, AnEmptyConsoleGivesTheHeadingAndAnEmptyBlock) {
  const wxString html = BuildConsoleReportHtml("");
  EXPECT_NE(html.Find("<h3><u>Console&nbsp;Text</u></h3>"), wxNOT_FOUND);
  EXPECT_NE(html.Find("  <pre>  </pre>"), wxNOT_FOUND);
}

class ConsolePanelTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    frame = new wxFrame(nullptr, wxID_ANY, "Console", OutOfTheWay(wxSize(500, 300)), wxSize(500, 300));
    console = new ConsolePanel(frame);
    frame->Show();
    PumpGui();
  }
  void TearDown() override {
    if (!frame) return;
    frame->Destroy();
    PumpGui();
  }
  // The colour of the text at the start of each line.
  std::vector<wxColour> LineColours() const {
    std::vector<wxColour> colours;
    wxTextCtrl* text = console->GetTextControl();
    for (int line = 0; line < text->GetNumberOfLines(); ++line) {
      if (text->GetLineLength(line) == 0) continue;
      wxTextAttr style;
      EXPECT_TRUE(text->GetStyle(text->XYToPosition(0, line), style));
      colours.push_back(style.GetTextColour());
    }
    return colours;
  }

  wxFrame* frame = nullptr;
  ConsolePanel* console = nullptr;
};

TEST_F(ConsolePanelTest, TheControlIsTheReadOnlyTextThatFillsThePanel) {
  wxTextCtrl* text = console->GetTextControl();
  EXPECT_EQ(text->GetId(), 12021);
  EXPECT_EQ(text->GetName(), "text");
  EXPECT_FALSE(text->IsEditable());
  EXPECT_TRUE(text->IsMultiLine());
  EXPECT_TRUE(console->GetText().empty());
  EXPECT_EQ(text->GetSize(), console->GetClientSize());
}

TEST_F(ConsolePanelTest, EachKindOfLineHasItsColour) {
  struct Case {
    const char* line;
    bool normal, trace, error, debug;
    wxColour colour;
  };
  const wxColour windowText = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
  const Case cases[] = {
      {"[10:00:00.000] normal", true, false, false, false, windowText},
      {"[10:00:00.001] TRACE: trace", false, true, false, false, *wxLIGHT_GREY},
      {"[10:00:00.002] \tDEBUG: debug", false, false, false, true, *wxBLUE},
      {"[10:00:00.003] both", false, true, false, true, *wxBLUE},
      {"[10:00:00.004] error", false, false, true, false, windowText},
  };
  wxString expectedText;
  std::vector<wxColour> expectedColours;
  for (const Case& c : cases) {
    console->AppendLine(c.line, c.normal, c.trace, c.error, c.debug);
    expectedText += wxString(c.line) + "\n";
    expectedColours.push_back(c.colour);
  }
  EXPECT_EQ(console->GetText(), expectedText);
  EXPECT_EQ(LineColours(), expectedColours);
  KeepScreenshot(GrabWindow(console), "console");
}

TEST_F(ConsolePanelTest, ClearingStartsTheTextAfresh) {
  console->AppendLine("old", true, false, false, false);
  console->Clear();
  EXPECT_TRUE(console->GetText().empty());
  console->AppendLine("new", false, false, false, true);
  EXPECT_EQ(console->GetText(), "new\n");
  EXPECT_EQ(LineColours(), std::vector<wxColour>{*wxBLUE});
}

TEST_F(ConsolePanelTest, ABatchIsFrozenUntilItsEnd) {
  console->BeginUpdate();
  EXPECT_TRUE(console->GetTextControl()->IsFrozen());
  console->AppendLine("one", true, false, false, false);
  console->AppendLine("two", true, false, false, false);
  console->EndUpdate();
  EXPECT_FALSE(console->GetTextControl()->IsFrozen());
  EXPECT_EQ(console->GetText(), "one\ntwo\n");
}

TEST_F(ConsolePanelTest, OnlyTheLatestLinesStay) {
  struct Case {
    const char* name;
    bool batch;
  };
  for (const Case& c : {Case{"one line at a time", false}, Case{"one batch", true}}) {
    SCOPED_TRACE(c.name);
    auto* bounded = new ConsolePanel(frame, wxID_ANY, 3);
    if (c.batch) bounded->BeginUpdate();
    for (int i = 1; i <= 7; ++i) bounded->AppendLine(wxString::Format("line %d", i), true, false, false, false);
    if (c.batch) bounded->EndUpdate();
    EXPECT_EQ(bounded->GetText(), "line 5\nline 6\nline 7\n");
    bounded->AppendLine("line 8", false, false, false, true);
    EXPECT_EQ(bounded->GetText(), "line 6\nline 7\nline 8\n");
    bounded->Destroy();
  }
}

TEST_F(ConsolePanelTest, AScriptPrintingWithoutEndKeepsTheLastTenThousandLines) {
  console->BeginUpdate();
  for (int i = 1; i <= 10050; ++i) console->AppendLine(wxString::Format("Script Output: %d", i), true, false, false, false);
  console->EndUpdate();
  wxTextCtrl* text = console->GetTextControl();
  EXPECT_EQ(text->GetNumberOfLines(), 10001);
  EXPECT_EQ(text->GetLineText(0), "Script Output: 51");
  EXPECT_EQ(text->GetLineText(9999), "Script Output: 10050");
}

// Rows of the image holding any dark pixel.
int InkedRows(const wxImage& image, int fromRow, int toRow) {
  int rows = 0;
  for (int y = fromRow; y < toRow; ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (image.GetRed(x, y) < 128 && image.GetGreen(x, y) < 128) {
        ++rows;
        break;
      }
  return rows;
}

TEST_F(ConsolePanelTest, ThePrintoutFramesTheTextWithTheReportHeaderAndFooter) {
  if (!wxFileSystem::HasHandlerForPath("memory:x")) wxFileSystem::AddHandler(new wxMemoryFSHandler);
  wxMemoryFSHandler::AddFile("brevlane_icon.png", wxBitmap(LoadProductIconImage()), wxBITMAP_TYPE_PNG);
  console->AppendLine("line <one> & more", true, false, false, false);
  const ReportVehicleData vehicle = {"2007", "", "Civic", "", "ABC123", "Ann <Lee>"};
  wxHtmlPrintout* printout = console->CreatePrintout(
      BuildReportHtmlHeader(vehicle), BuildReportHtmlFooter(wxDateTime::Now()), CreateDefaultPageSetupData());
  ASSERT_NE(printout, nullptr);
  EXPECT_EQ(printout->GetTitle(), GetProductName() + " - Console Text");
  PrintedPage page(printout);
  EXPECT_EQ(page.Pages(), 1);
  const wxImage image = page.Image();
  KeepScreenshot(image, "console_printout");
  // Header at the top, text below it, footer at the bottom.
  EXPECT_GT(InkedRows(image, 0, 150), 10);
  EXPECT_GT(InkedRows(image, 150, 400), 10);
  EXPECT_GT(InkedRows(image, 900, 1100), 10);
  wxMemoryFSHandler::RemoveFile("brevlane_icon.png");
}

TEST_F(ConsolePanelTest, ALongConsoleRunsOverSeveralPages) {
  console->BeginUpdate();
  for (int line = 0; line < 300; ++line)
    console->AppendLine(wxString::Format("line %d", line), true, false, false, false);
  console->EndUpdate();
  PrintedPage page(console->CreatePrintout("", "", CreateDefaultPageSetupData()));
  EXPECT_GE(page.Pages(), 3);
}

}  // namespace
