// A person prints the trouble codes tab from the main window's Print
// command: the walk sends the printout to a PDF file through the main
// window's print sink and reads the file back as people do (poppler-utils).
// Every printable tab prints the same on GTK's own printer DC as on the
// program's PDF printer. On the desktop a person prints a dashboard and a
// time slip through GTK's print dialog and its "Print to File" printer,
// which starts in the logs folder of the user's data.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "DashboardSteps.h"
#include "ProgramWalk.h"
#include "app/base/CommandIds.h"
#include "app/base/PrintToFile.h"
#include "app/logging/LogFileController.h"
#include "app/logging/LogFileDocument.h"
#include "app/shell/StartPageFrame.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/MainCommands.h"
#include "app/shell/VexdralFrame.h"
#include "app/toolwindows/ToolWindowFactory.h"
#include "app/worker/Obd2Thread.h"
#include "nivragfex/wx/YGPrintToPdf.h"
#include "tests/app/WindowShot.h"
#include "tests/support/GtkDialogParts.h"
#include "tests/support/GtkPrintToPdf.h"
#include "tests/support/Keyboard.h"
#include "tests/support/Mouse.h"
#include "tests/support/PdfFile.h"
#include "ui/dashboards/DashBoard.h"
#include "ui/dashboards/DashPrintOptionsDialog.h"
#include "ui/dashboards/DashboardBox.h"
#include "ui/dashboards/DashboardFrame.h"
#include "ui/dashboards/DashboardGauge.h"
#include "ui/dashboards/DashboardGraph.h"
#include "ui/dashboards/DashboardMap.h"
#include "ui/dashboards/DashboardTable.h"
#include "ui/diagnostics/TroubleCodeFrame.h"
#include "ui/performance/DragStripFrame.h"
#include "ui/performance/DragStripRenderPanel.h"
#include "tests/support/ProgramObjects.h"

namespace {

constexpr int kTroubleCodesRow = 21524;

class PrintWalkTest : public ProgramWalkTest {
 protected:
  // The program started without a vehicle, the trouble codes tab open from
  // the diagnostics start page.
  void OpenTroubleCodes() {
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
  }
};

TEST_F(PrintWalkTest, PrintSendsTheActiveTabsPrintoutToTheSink) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  ASSERT_NO_FATAL_FAILURE(OpenTroubleCodes());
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

// A session end (SIGTERM) while the print preview is open closes the
// preview as its own close does, which gives back the windows it disabled,
// before the main window takes it along.
TEST_F(PrintWalkTest, ASessionEndClosesAnOpenPrintPreviewFirst) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  ASSERT_NO_FATAL_FAILURE(OpenTroubleCodes());
  Command(ID_PRINT_PREVIEW);
  wxPreviewFrame* preview = nullptr;
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* found = dynamic_cast<wxPreviewFrame*>(window)) preview = found;
  ASSERT_NE(preview, nullptr);
  RunProgramFor(std::chrono::milliseconds(300));
  EXPECT_FALSE(Frame()->IsEnabled()) << "the preview holds the program";
  bool closed = false;
  preview->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
    closed = true;
    event.Skip();
  });
  VexdralApp* app = GetProgramApp();
  ASSERT_NE(app, nullptr);
  app->EndSession();
  EXPECT_TRUE(RunProgramUntil([] { return GetMainFrame() == nullptr; }));
  EXPECT_TRUE(closed) << "the preview was destroyed without its close";
  ExitProgram();
}

// The printed file kept beside the walk's screenshots.
void KeepPrintedFile(const std::string& pdf, const char* name) {
  wxCopyFile(wxString::FromUTF8(pdf), wxString(APP_ARTEFACT_DIR) + "/" + name, true);
}

// The page rendered and kept beside the walk's screenshots.
void KeepPrintedPage(const std::string& pdf, int page, const wxString& name) {
  const PdfPagePixels pixels = PdfPageImage(pdf, page, 100);
  ASSERT_FALSE(pixels.Empty()) << page;
  wxImage image(pixels.width, pixels.height);
  std::copy(pixels.rgb.begin(), pixels.rgb.end(), image.GetData());
  EXPECT_TRUE(KeepScreenshot(image, name));
}

// The largest picture of every page: the dashboard's.
std::vector<PdfPicture> DashboardPictures(const std::string& pdf) {
  std::vector<PdfPicture> largest;
  for (const PdfPicture& picture : PdfPictures(pdf)) {
    if (!largest.empty() && largest.back().page == picture.page) {
      if (picture.width > largest.back().width) largest.back() = picture;
    } else {
      largest.push_back(picture);
    }
  }
  return largest;
}

// The words of a text, in order.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream stream(text);
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// Every printable tab of the program, dashboards of both kinds among them,
// printed on GTK's own printer DC (as behind the print dialog) and on the
// program's PDF printer: the same pages with the same words, and each with
// the text it prints. GTK's printer DC flooded the time slip's page with its
// frame's black, printed the dyno sheet on 32000 pages, and after the print
// dialog's page count printed every report's text a third of its size.
TEST_F(PrintWalkTest, EveryTabPrintsTheSamePagesOnGtksPrinter) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  AddVehicleBeforeStart();
  SetSimulatedVehicle("bus=can11; delay=0");
  ASSERT_TRUE(StartConnected());
  const struct {
    ToolWindowKind kind;
    const char* text;
  } printable[] = {
      {ToolWindowKind::Console, "Console Text"},
      {ToolWindowKind::VehicleInfo, "Vehicle Info"},
      {ToolWindowKind::OwnerInfo, "Owner Info"},
      {ToolWindowKind::DataView, "Data View"},
      {ToolWindowKind::MonitorStatus, "Non-Continuous Monitors"},
      {ToolWindowKind::TroubleCodes, "Pending Codes"},
      {ToolWindowKind::FreezeFrameData, "Freeze Frame Data"},
      {ToolWindowKind::ObdiiTerminal, "OBD-II Terminal"},
      {ToolWindowKind::Dyno, ""},  // a picture
      {ToolWindowKind::DragStrip, "Reaction Time"},
      {ToolWindowKind::OxygenSensors, "Oxygen Sensors"},
  };
  std::vector<std::pair<wxWindow*, std::string>> tabs;
  // The data view asks what to show when it comes to the front.
  PersonAtScreen person({{"Data View", wxID_CANCEL}});
  for (size_t k = 0; k < kToolWindowKindCount; ++k) {
    const auto kind = ToolWindowKind(k);
    Frame()->ShowToolWindow(kind);
    RunProgramFor(std::chrono::milliseconds(100));
    wxWindow* tab = Frame()->GetToolWindow(kind);
    ASSERT_NE(tab, nullptr) << k;
    const auto row =
        std::find_if(std::begin(printable), std::end(printable), [kind](const auto& r) { return r.kind == kind; });
    EXPECT_EQ(Frame()->CanWindowPrint(tab), row != std::end(printable)) << tab->GetName();
    if (row != std::end(printable)) tabs.emplace_back(tab, row->text);
  }
  tabs.emplace_back(NewClassicDashboard(Frame(), "Classic"), "Classic");
  tabs.emplace_back(NewVortyxDashboard(Frame(), "Vector"), "Vector");
  const std::string gtkPdf = Home() + "/gtk.pdf", ourPdf = Home() + "/ours.pdf";
  for (const auto& [tab, text] : tabs) {
    ASSERT_NE(tab, nullptr);
    // A printout for each printer, as the print command makes one each time.
    std::unique_ptr<wxPrintout> onGtk(Frame()->CreateWindowPrintout(tab)), onOurs(Frame()->CreateWindowPrintout(tab));
    ASSERT_TRUE(onGtk && onOurs);
    SCOPED_TRACE(onGtk->GetTitle().utf8_string());
    ASSERT_TRUE(GtkPrintToPdf(*onGtk, gtkPdf, 300));
    ASSERT_TRUE(YGPrintToPdf(*onOurs, wxString::FromUTF8(ourPdf), wxSize(210, 297), 300));
    const int pages = PdfPageCount(ourPdf);
    ASSERT_GE(pages, 1);
    EXPECT_EQ(PdfPageCount(gtkPdf), pages);
    for (int page = 1; page <= pages; ++page) {
      const std::string printed = PdfPageText(gtkPdf, page);
      if (page == 1) EXPECT_THAT(printed, testing::HasSubstr(text));
      // The footer's time of day may have moved on between the two.
      const std::regex clock("[0-9]{2}:[0-9]{2}:[0-9]{2}");
      for (const std::string& word : Words(PdfPageText(ourPdf, page)))
        if (!std::regex_match(word, clock)) EXPECT_THAT(printed, testing::HasSubstr(word));
      EXPECT_LT(PdfDifferingShare(PdfPageImage(gtkPdf, page, 100), PdfPageImage(ourPdf, page, 100)), 0.005)
          << "page " << page;
      if (page == 1) KeepPrintedPage(gtkPdf, 1, "print_walk_gtk_" + onGtk->GetTitle());
    }
  }
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

class PrintDesktopWalkTest : public DesktopWalkTest {
 protected:
  // A dashboard of seven items, one of every gauge type, a graph, a table
  // and a map, on the vehicle's live values.
  DashboardFrame* SevenItemDashboard() {
    DashboardFrame* tab = NewClassicDashboard(Frame(), "Seven");
    if (!tab) return nullptr;
    DashBoard* dashboard = tab->GetDashboard();
    const std::pair<uint32_t, const char*> gauges[] = {
        {kGaugeDial, "SAE.RPM"}, {kGaugeBar, "SAE.VSS"}, {kGaugeDigital, "SAE.ECT"}, {kGaugeAnalogMeter, "SAE.MAP"}};
    for (const auto& [type, pid] : gauges) {
      dashboard->AddItem(kDashboardGauge);
      DashboardBox* box = dashboard->GetDashboardBox(dashboard->GetBoxCount() - 1);
      DashboardGauge gauge(static_cast<const DashboardGauge&>(box->GetItem()));
      gauge.GetInfo().gaugeType = type;
      gauge.GetInfo().parameter = {pid, 1};
      box->SetItem(gauge);
    }
    dashboard->AddItem(kDashboardGraph);
    DashboardBox* graphBox = dashboard->GetDashboardBox(dashboard->GetBoxCount() - 1);
    DashboardGraph graph(static_cast<const DashboardGraph&>(graphBox->GetItem()));
    graph.GetInfo().parameters[0] = {"SAE.RPM", 1};
    graph.GetInfo().lines[0].active = true;
    graphBox->SetItem(graph);
    dashboard->AddItem(kDashboardTable);
    DashboardBox* tableBox = dashboard->GetDashboardBox(dashboard->GetBoxCount() - 1);
    DashboardTable table(static_cast<const DashboardTable&>(tableBox->GetItem()));
    table.GetInfo().parameters = {{"SAE.RPM", 1}, {"SAE.VSS", 1}, {"SAE.MAP", 1}, {"SAE.ECT", 1}};
    tableBox->SetItem(table);
    dashboard->AddItem(kDashboardMap);
    DashboardBox* mapBox = dashboard->GetDashboardBox(dashboard->GetBoxCount() - 1);
    DashboardMap map(static_cast<const DashboardMap&>(mapBox->GetItem()));
    map.GetInfo().columnParameter = {"SAE.RPM", 1};
    map.GetInfo().rowParameter = {"SAE.MAP", 1};
    map.GetInfo().cellParameter = {"SAE.ECT", 1};
    mapBox->SetItem(map);
    dashboard->TileBoxes(true);
    return tab;
  }

  // Ctrl+P on the tab; the print options answered by a person's clicks
  // (the print type chosen, OK), then GTK's dialog: what it offers checked,
  // and Print pressed with its key. Answers the printed file.
  std::string PrintWithKeys(DashboardFrame* tab, int printType, int expectedType, int pages) {
    const wxString printed = wxString::FromUTF8(Home()) + "/.local/share/vexdral/logs/Vexdral - Seven.pdf";
    if (wxFileExists(printed)) wxRemoveFile(printed);
    GtkPrintDialog gtk;
    EXPECT_TRUE(gtk.Usable());
    PersonAtScreen person(
        {{"Dashboard Print Options", wxID_NONE,
          [&](wxDialog& dialog) {
            auto* type = dynamic_cast<wxRadioBox*>(dialog.FindWindow(ID_PRINT_TYPE));
            ASSERT_NE(type, nullptr);
            // The options the dashboard printed with last, as shown.
            EXPECT_EQ(type->GetSelection(), expectedType);
            EXPECT_TRUE(
                KeepScreenshot(GrabWindow(&dialog), wxString::Format("print_walk_options_shown_%d", printType)));
            // The print type chosen from the keyboard: an arrow key moves to
            // the other button of the group, the space bar picks it.
            std::vector<int> keys;
            if (printType != expectedType) keys = {printType > expectedType ? WXK_DOWN : WXK_UP, WXK_SPACE};
            ASSERT_NO_FATAL_FAILURE(TypeKeys(type, keys));
            EXPECT_TRUE(PumpUntil([&] { return type->GetSelection() == printType; }));
            EXPECT_TRUE(KeepScreenshot(GrabWindow(&dialog), wxString::Format("print_walk_options_%d", printType)));
            wxWindow* ok = dialog.FindWindow(wxID_OK);
            ClickWhereShown(ok, ClientMiddle(ok));
          }},
         {"Print", wxID_NONE, [&](wxDialog& dialog) {
            // The range the dialog was given: every page of the printout.
            auto* print = dynamic_cast<wxPrintDialogBase*>(&dialog);
            ASSERT_NE(print, nullptr);
            const wxPrintDialogData& data = print->GetPrintDialogData();
            EXPECT_EQ(data.GetMinPage(), 1);
            EXPECT_EQ(data.GetMaxPage(), pages);
            EXPECT_EQ(data.GetFromPage(), 1);
            EXPECT_EQ(data.GetToPage(), pages);
            EXPECT_TRUE(data.GetAllPages());
            void* shown = nullptr;
            ASSERT_TRUE(PumpUntil([&] { return (shown = gtk.Ready()) != nullptr; }, std::chrono::seconds(20)));
            EXPECT_EQ(gtk.PrinterName(shown), "Print to File");
            EXPECT_EQ(gtk.Pages(shown), GtkPrintDialog::kAllPages) << "a page range is chosen";
            EXPECT_TRUE(KeepScreenshot(GrabScreen(), wxString::Format("print_walk_gtk_dialog_%d", printType)));
            // "_Print".
            wxUIActionSimulator().Char('p', wxMOD_ALT);
          }}});
    TypeKeys(tab->GetDashboard(), {});
    wxUIActionSimulator().Char('p', wxMOD_CONTROL);
    EXPECT_TRUE(RunProgramUntil([&] { return person.Seen().size() == 2 && PdfPageCount(printed.utf8_string()) == pages; },
                                std::chrono::seconds(60)))
        << "pages: " << PdfPageCount(printed.utf8_string());
    return printed.utf8_string();
  }
};

// Ctrl+P on a dashboard of seven items, One Dashboard Item Per Page, OK:
// GTK's dialog offers every page and prints them all; the next Ctrl+P opens
// the options as they were chosen, and the whole dashboard prints as one
// picture at the printer's resolution.
TEST_F(PrintDesktopWalkTest, ADashboardOfSevenItemsPrintsAPagePerItemThroughThePrintDialogOnDesktop) {
  AddVehicleBeforeStart();
  SetSimulatedVehicle("bus=can11; delay=0");
  ASSERT_TRUE(StartConnected());
  ASSERT_TRUE(RunProgramUntil([&] { return Frame()->IsActive(); }));
  DashboardFrame* tab = SevenItemDashboard();
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->GetDashboard()->GetBoxCount(), 7);
  Command(ID_MONITOR);
  RunProgramUntil([&] { return Frame()->GetLogFileController()->GetDocument().GetCurrentValueCount() > 0; });
  EXPECT_TRUE(KeepScreenshot(GrabScreen(), "print_walk_seven_items"));
  // The person's printer: GTK's "Print to File", in the print settings the
  // window keeps for its tabs.
  tab->GetHost()->GetPageSetupData()->GetPrintData().SetPrinterName("Print to File");

  const std::string items = PrintWithKeys(tab, 1, 0, 7);
  ASSERT_EQ(PdfPageCount(items), 7);
  KeepPrintedFile(items, "print_walk_items.pdf");
  for (int page = 1; page <= 7; ++page) KeepPrintedPage(items, page, wxString::Format("print_walk_item_%d", page));
  // Each item's picture at the printer's resolution (GTK's file printer
  // prints at 300 dots per inch); the page header's icon keeps its own.
  const std::vector<PdfPicture> itemPictures = DashboardPictures(items);
  ASSERT_EQ(itemPictures.size(), 7u);
  for (const PdfPicture& picture : itemPictures) {
    EXPECT_GE(picture.xPpi, 290) << picture.page;
    // Scaled to the page: the page's width less its margins.
    EXPECT_GT(picture.width / double(picture.xPpi), 6.5) << picture.page;
  }

  const std::string whole = PrintWithKeys(tab, 0, 1, 1);
  ASSERT_EQ(PdfPageCount(whole), 1);
  KeepPrintedFile(whole, "print_walk_whole.pdf");
  KeepPrintedPage(whole, 1, "print_walk_whole");
  const std::vector<PdfPicture> pictures = DashboardPictures(whole);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_GE(pictures[0].xPpi, 290);
  EXPECT_GT(pictures[0].width / double(pictures[0].xPpi), 6.5);
  Command(ID_MONITOR);
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

// A person times a quarter mile on the drag strip tab, presses Print Time
// Slip, prints with GTK's "Print to File" printer and opens the print
// preview: the printed page is the slip the tab shows, every figure of it
// as text on a white page (GTK's printer flooded it black), and the
// preview shows it too.
TEST_F(PrintDesktopWalkTest, AFinishedTimeSlipPrintsThroughThePrintDialogOnDesktop) {
  AddVehicleBeforeStart();
  SetSimulatedVehicle("bus=can11; delay=0");
  ASSERT_TRUE(StartConnected());
  Frame()->ShowToolWindow(ToolWindowKind::DragStrip);
  auto* tab = dynamic_cast<DragStripFrame*>(Frame()->GetToolWindow(ToolWindowKind::DragStrip));
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(RunProgramUntil([tab] { return tab->IsShownOnScreen(); }));
  dynamic_cast<wxSpinCtrl*>(tab->FindWindow(DragStripFrame::kStagingTimeId))->SetValue(0);
  // Connected again on the drag run, whose car stands until the person goes
  // at green (the start file), however long a busy machine takes to connect
  // and to light the tree: Start Run as soon as the tab offers it.
  Command(ID_DISCONNECT);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsConnected(); }));
  const std::string go = Home() + "/go";
  SetSimulatedVehicle("bus=can11; delay=50; drive=dragrun; launch=0; start=3600; startfile=" + go);
  {
    PersonAtScreen person({{"Connect...", wxID_NONE, [](wxDialog& dialog) { PressButton(&dialog, wxID_OK); }},
                           {"Connected", wxID_OK}});
    Command(ID_CONNECT);
    ASSERT_TRUE(RunUntilConnectedAndReady());
    wxWindow* start = tab->FindWindow(DragStripFrame::kStartRunId);
    ASSERT_TRUE(RunProgramUntil(
        [&] {
          tab->UpdateWindowUI(wxUPDATE_UI_RECURSE);
          return start->IsEnabled();
        },
        std::chrono::seconds(10)));
    ClickWhereShown(start, ClientMiddle(start));
  }
  ASSERT_TRUE(RunProgramUntil([&] { return tab->GetTree()->GetStage() >= 4; }, std::chrono::seconds(30)));
  std::ofstream(go).close();
  {
    PersonAtScreen person({{"Drag strip run finished!", wxID_OK}});
    ASSERT_TRUE(RunProgramUntil([&] { return !person.Seen().empty(); }, std::chrono::seconds(120)));
    ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
  }
  const std::string shown = tab->GetTimeSlipView()->ToText().utf8_string();
  std::vector<std::string> figures;
  const std::regex figure("[0-9]+\\.[0-9]{3} (sec|mph)");
  for (auto match = std::sregex_iterator(shown.begin(), shown.end(), figure); match != std::sregex_iterator(); ++match)
    figures.push_back(match->str());
  ASSERT_EQ(figures.size(), 9u) << shown;
  EXPECT_TRUE(KeepScreenshot(GrabScreen(), "print_walk_slip_tab"));

  // Print Time Slip with the person's printer, GTK's "Print to File".
  tab->GetHost()->GetPageSetupData()->GetPrintData().SetPrinterName("Print to File");
  const std::string printed = Home() + "/.local/share/vexdral/logs/Vexdral Time Slip.pdf";
  GtkPrintDialog gtk;
  ASSERT_TRUE(gtk.Usable());
  {
    PersonAtScreen person({{"Print", wxID_NONE, [&](wxDialog&) {
                              void* dialog = nullptr;
                              ASSERT_TRUE(PumpUntil([&] { return (dialog = gtk.Ready()) != nullptr; },
                                                    std::chrono::seconds(20)));
                              EXPECT_EQ(gtk.PrinterName(dialog), "Print to File");
                              EXPECT_TRUE(KeepScreenshot(GrabScreen(), "print_walk_slip_gtk_dialog"));
                              // "_Print".
                              wxUIActionSimulator().Char('p', wxMOD_ALT);
                            }}});
    wxWindow* print = tab->FindWindow(DragStripFrame::kPrintTimeSlipId);
    ClickWhereShown(print, ClientMiddle(print));
    EXPECT_TRUE(RunProgramUntil([&] { return PdfPageCount(printed) == 1; }, std::chrono::seconds(60)));
    EXPECT_EQ(person.Seen().size(), 1u);
  }
  KeepPrintedFile(printed, "print_walk_slip.pdf");
  KeepPrintedPage(printed, 1, "print_walk_slip");
  const std::string text = PdfPageText(printed, 1);
  for (const std::string& f : figures) EXPECT_THAT(text, testing::HasSubstr(f));
  EXPECT_THAT(text, testing::HasSubstr("Reaction Time"));
  EXPECT_LT(PdfDarkShare(PdfPageImage(printed, 1, 50)), 0.1);

  // The print preview, as the person sees it.
  Command(ID_PRINT_PREVIEW);
  wxPreviewFrame* preview = nullptr;
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* found = dynamic_cast<wxPreviewFrame*>(window)) preview = found;
  ASSERT_NE(preview, nullptr);
  ASSERT_TRUE(RunProgramUntil([&] { return preview->IsShownOnScreen(); }));
  RunProgramFor(std::chrono::milliseconds(500));
  EXPECT_TRUE(KeepScreenshot(GrabScreen(), "print_walk_slip_preview"));
  preview->Close();
  ASSERT_TRUE(RunProgramUntil([&] { return Frame()->IsEnabled(); }));
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
