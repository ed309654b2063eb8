// A person prints the trouble codes tab from the main window's Print
// command. GTK's dialog prints to a file only by a person's hand, so the
// walk sends the printout to a PDF file through the main window's print
// sink and reads the file back as people do (poppler-utils). The dialog's
// "Print to File" would start in the logs folder of the user's data.
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/print.h>

#include <cstdio>
#include <string>

#include "ProgramWalk.h"
#include "app/base/CommandIds.h"
#include "app/base/PrintToFile.h"
#include "app/shell/StartPageFrame.h"
#include "app/shell/MainCommands.h"
#include "app/shell/VexdralFrame.h"
#include "app/toolwindows/ToolWindowFactory.h"
#include "nivragfex/wx/YGPrintToPdf.h"
#include "tests/support/PdfFile.h"
#include "ui/diagnostics/TroubleCodeFrame.h"

namespace {

constexpr int kTroubleCodesRow = 21524;

class PrintWalkTest : public ProgramWalkTest {};

TEST_F(PrintWalkTest, PrintSendsTheActiveTabsPrintoutToTheSink) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  {
    PersonAtScreen person(NoVehicleSteps());
    ASSERT_TRUE(StartProgram());
    RunProgramFor(std::chrono::milliseconds(200));
  }
  Frame()->ShowDiagnosticsPage();
  auto* page = dynamic_cast<StartPageFrame*>(Frame()->GetToolWindow(ToolWindowKind::DiagnosticsStart));
  ASSERT_NE(page, nullptr);
  PressButton(page->GetPanel(), kTroubleCodesRow);
  RunProgramFor(std::chrono::milliseconds(200));
  ASSERT_NE(dynamic_cast<TroubleCodeFrame*>(Frame()->GetActiveChild()), nullptr);
  ASSERT_TRUE(MenuItemEnabled(ID_PRINT));

  const std::string path = Home() + "/codes.pdf";
  int printed = 0;
  Frame()->GetCommands().SetPrintSinkForTesting([&](wxPrintout& printout, const wxPrintData& settings) {
    ++printed;
    const wxFileName toFile(GetPrintToFilePath(settings));
    EXPECT_EQ(toFile.GetPath(), wxString::FromUTF8(Home() + "/.local/share/vexdral/logs"));
    EXPECT_EQ(toFile.GetExt(), "pdf");
    EXPECT_TRUE(YGPrintToPdf(printout, wxString::FromUTF8(path), wxSize(216, 279), 100));
  });
  Command(ID_PRINT);
  Frame()->GetCommands().SetPrintSinkForTesting({});
  EXPECT_EQ(printed, 1);
  ASSERT_GE(PdfPageCount(path), 1);
  const std::string text = PdfPageText(path, 1);
  EXPECT_NE(text.find("Trouble Codes"), std::string::npos) << text;
  EXPECT_NE(text.find("Pending Codes"), std::string::npos) << text;
}

}  // namespace
