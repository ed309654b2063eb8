// The classic dashboard and its boxes in a frame: adding items, the layout
// file (load, save, errors, round trip), removing boxes, the settings
// dialogs' copy in and out, and which changes mark the configuration
// modified.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/imagpng.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/config/ConfigurationModified.h"
#include "app/config/PidSelection.h"
#include "app/logging/LogFileController.h"
#include "app/status/ReportPrintout.h"
#include "foundation/YSaveTemporary.h"
#include "foundation/YXmlFunctions.h"
#include "tests/app/WindowShot.h"
#include "tests/support/FakeShellContext.h"
#include "tests/support/GuiTest.h"
#include "ui/dashboard-settings/SettingsDialogRunners.h"
#include "ui/dashboards/DashBoard.h"
#include "ui/dashboards/DashboardGauge.h"
#include "ui/dashboards/DashboardMap.h"
#include "ui/dashboards/DashboardTable.h"

namespace {

// Counts the calls to the configuration-modified hook. Tests set it back to 0 after their
// preparations, so that only the step under test is counted.
int g_marks = 0;
void CountMark() { ++g_marks; }

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, so a comparison with the expected content fails instead of throwing.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The layout element's text as the dashboard writes it.
std::string LayoutText(const DashBoard& dashboard) {
  // The document belongs to this function. Its text is saved into a separate string before the
  // document is freed, and the return value is a copy that outlives both.
  YTinyXmlDocument* document = NewLayoutFileDocument();
  dashboard.WriteLayout(YXmlGetRootElement(document));
  YString text;
  YXmlSaveString(text, document);
  YXmlFreeDocument(document);
  return text.c_str();
}

// The item settings dialogs, as the program registers them.
const struct {
  DialogKind kind;
  DialogRunner runner;
} kSettingsRunners[] = {{DialogKind::GaugeSettings, RunGaugeSettingsDialog},
                        {DialogKind::GraphSettings, RunGraphSettingsDialog},
                        {DialogKind::TableSettings, RunTableSettingsDialog},
                        {DialogKind::MapSettings, RunMapSettingsDialog}};

// Gives each test a shown 400 by 300 frame with one empty dashboard, a temporary folder, the four
// settings dialogs and a counting hook. Further dashboards can be made in the same frame with
// NewDashboard.
class DashBoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    for (const auto& entry : kSettingsRunners) SetDialogRunner(entry.kind, entry.runner);
    SetConfigurationModifiedHook(CountMark);
    g_marks = 0;
    // mkdtemp replaces the X characters in place, so this has to be a writable array. m_folder is
    // set only after it succeeded, so TearDown never deletes a folder that was not made here.
    char folder[] = "/tmp/dashboardXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    m_folder = folder;
    m_frame = new wxFrame(nullptr, wxID_ANY, "Dashboard", wxDefaultPosition, wxDefaultSize);
    m_frame->SetClientSize(wxSize(400, 300));
    m_frame->Move(OutOfTheWay(m_frame->GetSize()));
    m_dashboard = NewDashboard(m_frame);
    m_frame->Show();
    PumpGui();
  }
  void TearDown() override {
    // Runners and hook are global to the program. Clearing them here also drops a runner that a
    // test put in place of the registered one; the next SetUp registers all four again.
    for (const auto& entry : kSettingsRunners) SetDialogRunner(entry.kind, nullptr);
    SetConfigurationModifiedHook(nullptr);
    // TearDown also runs when SetUp stopped early, so the frame may still be null here and the
    // folder name empty. A destroyed frame is deleted later from the event loop, hence the pumping
    // afterwards.
    if (m_frame) m_frame->Destroy();
    PumpGui();
    // The failed-save test takes the write permission from the folder. Should it stop before
    // giving it back, the files could not be removed without this chmod.
    if (!m_folder.empty()) std::system(("chmod -R u+w " + m_folder + " && rm -rf " + m_folder).c_str());
  }
  // The parent window owns the new dashboard and deletes it with itself, so callers may drop the
  // pointer. The explicit size gives dashboards that share a frame the same 400 by 300 pixels.
  DashBoard* NewDashboard(wxWindow* parent) {
    auto* dashboard = new DashBoard(m_shell, parent, 19508, wxDefaultPosition, wxSize(400, 300));
    dashboard->SetSize(wxSize(400, 300));
    return dashboard;
  }
  std::string Path(const std::string& name) const { return m_folder + "/" + name; }
  // The cast is unchecked: the index must name an existing box that holds a gauge. The reference
  // leads to the box's own item, so changes made through it change the dashboard.
  DashboardGauge& GaugeAt(DashBoard* dashboard, int index) {
    return static_cast<DashboardGauge&>(dashboard->GetDashboardBox(index)->GetItem());
  }
  // Four gauges, one of each type, at uneven places.
  void AddFourGaugeTypes() {
    // The type value is also used as the box index, so this needs an empty dashboard and constants
    // that run from 0 to 3 in this order.
    for (uint32_t type : {kGaugeDial, kGaugeDigital, kGaugeBar, kGaugeAnalogMeter}) {
      m_dashboard->AddItem(kDashboardGauge);
      DashboardGauge& gauge = GaugeAt(m_dashboard, int(type));
      gauge.GetInfo().gaugeType = type;
      gauge.GetInfo().parameter.uniqueId = "SAE.PID" + std::to_string(type);
      Box* box = m_dashboard->GetBox(int(type));
      // The places have more decimals than a short number format keeps, so a lossy save would
      // show. Type 2, for example, gets x 6.2469134, y 9.7654321 and a width of about 20.67
      // percent.
      box->SetPercentRect({3.1234567 * type, 7.7654321 + type, 20 + type / 3.0, 30});
    }
  }

  FakeShellContext m_shell;
  wxFrame* m_frame = nullptr;
  // Not owned: the frame deletes it as its child window.
  DashBoard* m_dashboard = nullptr;
  std::string m_folder;
};

TEST_F(DashBoardTest, TwelveNewItemsCascadeAndTheTwelfthStartsAgain) {
  for (int i = 0; i < 12; ++i) m_dashboard->AddItem(kDashboardGauge);
  ASSERT_EQ(m_dashboard->GetBoxCount(), 12);
  for (int i = 0; i < 12; ++i) {
    const BoxPercentRect& rect = m_dashboard->GetBox(i)->GetPercentRect();
    // Each new box moves on by 5 percent in both directions: box 1 is expected at 5, box 10 at 50,
    // and box 11, the twelfth, at 0 again.
    const double expected = i < 11 ? 5.0 * i : 0;
    // Half a percent is 2 pixels of a 400 pixel width and 1.5 of a 300 pixel height, which leaves
    // room for places rounded to whole pixels.
    EXPECT_NEAR(rect.x, expected, 0.5) << i;
    EXPECT_NEAR(rect.y, expected, 0.5) << i;
    EXPECT_NEAR(rect.width, 25, 0.5) << i;
  }
  EXPECT_EQ(g_marks, 12);
  EXPECT_EQ(m_dashboard->GetDashboardBox(0)->GetTypeName(), "Gauge");
}

TEST_F(DashBoardTest, AWindowOfABoxTakingTheKeyboardLeavesTheViewWhereItWas) {
  // A table whose box reaches below the view, as after a dialog closes and
  // gives the keyboard back to the table's grid.
  m_dashboard->AddItem(kDashboardTable);
  Box* box = m_dashboard->GetBox(0);
  const wxSize view = m_dashboard->GetClientSize();
  // The box starts at half the height and is three quarters high, so it ends at five quarters. In
  // a view 300 pixels high it reaches from 150 to about 375, some 75 pixels below the edge.
  box->SetRect(0, view.y / 2, view.x / 2, view.y * 3 / 4, true, true);
  PumpGui();
  // Without something to scroll to, the final check would pass whatever the view did, so the test
  // first makes sure that the view can scroll and is at its start.
  ASSERT_GT(m_dashboard->GetVirtualSize().y, view.y);
  ASSERT_EQ(m_dashboard->GetViewStart(), wxPoint(0, 0));
  wxWindow* grid = static_cast<DashboardTable&>(m_dashboard->GetDashboardBox(0)->GetItem()).GetWindow()->GetGrid();
  // wxWidgets sends this event up through the parents when a child gets the focus, and a scrolled
  // window normally answers it by scrolling that child into view. Sending it by hand makes the
  // test independent of the real keyboard focus.
  wxChildFocusEvent focus(grid);
  grid->GetEventHandler()->ProcessEvent(focus);
  PumpGui();
  EXPECT_EQ(m_dashboard->GetViewStart(), wxPoint(0, 0));
  // Image handlers are registered for the whole program, so another test may have added this one
  // already.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  EXPECT_TRUE(KeepScreenshot(GrabWindow(m_frame), "dashboard_keyboard_back_to_a_box"));
}

TEST_F(DashBoardTest, ASavedLayoutLoadsIntoANewDashboardWithTheSameBoxes) {
  AddFourGaugeTypes();
  const std::string path = Path("four.vdl");
  ASSERT_TRUE(m_dashboard->SaveLayoutFile(wxString::FromUTF8(path)));
  // The file is the encoded container, not plain text.
  EXPECT_NE(ReadBytes(path).substr(0, 5), "<?xml");

  // The first dashboard stays alive beside the loaded one, as the source of the expected values.
  DashBoard* loaded = NewDashboard(m_frame);
  g_marks = 0;
  ASSERT_TRUE(loaded->LoadLayoutFile(wxString::FromUTF8(path)));
  EXPECT_GT(g_marks, 0);
  ASSERT_EQ(loaded->GetBoxCount(), 4);
  for (int i = 0; i < 4; ++i) {
    const BoxPercentRect& before = m_dashboard->GetBox(i)->GetPercentRect();
    const BoxPercentRect& after = loaded->GetBox(i)->GetPercentRect();
    // The tolerance is half a unit of the sixth decimal, so a file that rounds to six decimals
    // passes: 3.1234567 stored as 3.123457 is off by 3e-7.
    EXPECT_NEAR(after.x, before.x, 5e-7);
    EXPECT_NEAR(after.y, before.y, 5e-7);
    EXPECT_NEAR(after.width, before.width, 5e-7);
    EXPECT_NEAR(after.height, before.height, 5e-7);
    EXPECT_EQ(GaugeAt(loaded, i).GetInfo().gaugeType, GaugeAt(m_dashboard, i).GetInfo().gaugeType);
  }
  // Comparing the written text also covers what the loop leaves out, such as the parameter ids set
  // by AddFourGaugeTypes.
  EXPECT_EQ(LayoutText(*loaded), LayoutText(*m_dashboard));

  // The same layout as plain text loads too.
  const std::string plain = Path("plain.vdl");
  // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
  // before the load.
  std::ofstream(plain) << LayoutText(*m_dashboard);
  DashBoard* fromPlain = NewDashboard(m_frame);
  ASSERT_TRUE(fromPlain->LoadLayoutFile(wxString::FromUTF8(plain)));
  EXPECT_EQ(LayoutText(*fromPlain), LayoutText(*m_dashboard));
}

TEST_F(DashBoardTest, ACapitalisedRootLoadsAndAWrongOneKeepsTheBoxes) {
  const std::string capital = Path("capital.vdl");
  // Upper case in the root and mixed case in the items must both be accepted: the two spellings of
  // gauge become boxes 1 and 2, after the map at 0.
  std::ofstream(capital) << "<VIRTUAL_DASHBOARD_LAYOUT_FILE><virtual_dashboard_layout><map/><GAUGE/><Gauge/>"
                            "</virtual_dashboard_layout></VIRTUAL_DASHBOARD_LAYOUT_FILE>";
  ASSERT_TRUE(m_dashboard->LoadLayoutFile(wxString::FromUTF8(capital)));
  ASSERT_EQ(m_dashboard->GetBoxCount(), 3);
  EXPECT_EQ(m_dashboard->GetDashboardBox(1)->GetItem().GetKind(), kDashboardGauge);
  EXPECT_EQ(m_dashboard->GetDashboardBox(2)->GetItem().GetKind(), kDashboardGauge);

  const std::string wrong = Path("wrong.vdl");
  // Here the layout element is itself the root, without the file element around it. That must be
  // refused with the same message as a file that does not exist.
  std::ofstream(wrong) << "<virtual_dashboard_layout><gauge/></virtual_dashboard_layout>";
  for (const std::string& path : {wrong, Path("missing.vdl")}) {
    ModalDialogAnswers answers({{"Invalid virtual dashboard layout file!", wxID_OK}});
    EXPECT_FALSE(m_dashboard->LoadLayoutFile(wxString::FromUTF8(path)));
    EXPECT_EQ(answers.Seen(), std::vector<std::string>{"Error\nInvalid virtual dashboard layout file!"});
    // The three boxes of the earlier load are still there, so a refused file must not clear the
    // dashboard first.
    EXPECT_EQ(m_dashboard->GetBoxCount(), 3);
  }
}

// A save that cannot finish shows the error and leaves the old file's
// bytes: a folder the user may not write (as nobody: root writes anywhere)
// and a disk that takes no more (the file-size limit).
TEST_F(DashBoardTest, AFailedSaveKeepsTheOldFile) {
  AddFourGaugeTypes();
  const std::string path = Path("old.vdl");
  std::ofstream(path) << "the old layout";
  // The box says why, in the system's words of the call that failed.
  const auto failedSave = [&](const std::string& reason) {
    ModalDialogAnswers answers({{"Error saving virtual dashboard layout file!", wxID_OK}});
    EXPECT_FALSE(m_dashboard->SaveLayoutFile(wxString::FromUTF8(path)));
    EXPECT_EQ(answers.Seen(), std::vector<std::string>{"Error\nError saving virtual dashboard layout file!\n\nFile: " +
                                                       path + "\nReason: " + reason});
  };

  // Mode 0555 forbids new names in the folder but lets every user enter it, which the mode 0700
  // from mkdtemp would not. It has to be set before the user changes, since only the owner or root
  // may do so.
  ASSERT_EQ(chmod(m_folder.c_str(), 0555), 0);
  const uid_t user = geteuid();
  // Only the effective user changes. The real user stays root, which is what allows the switch
  // back below.
  if (user == 0) ASSERT_EQ(seteuid(65534), 0);
  failedSave("Permission denied");
  if (user == 0) ASSERT_EQ(seteuid(0), 0);
  // This needs the owner's rights again, so it follows the switch back. With the folder writable,
  // the second save can only be stopped by the size limit.
  ASSERT_EQ(chmod(m_folder.c_str(), 0700), 0);
  EXPECT_EQ(ReadBytes(path), "the old layout");

  // Writing past the limit raises a signal that ends the process by default. With the signal
  // ignored, the write fails with an error that the save can report.
  YIgnoreFileSizeSignal();
  rlimit before;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit limited = before;
  // Only the soft limit is lowered, so the process may raise it again without special rights. The
  // 14 bytes of the old file fit into 64, while the layout of four gauges does not.
  limited.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  failedSave("File too large");
  // The limit holds for every file the process writes, test reports included, so it is lifted
  // right after the save.
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
  EXPECT_EQ(ReadBytes(path), "the old layout");
}

TEST_F(DashBoardTest, RemovingAnsweredNoKeepsTheBoxesAndTheFlag) {
  m_dashboard->AddItem(kDashboardGauge);
  m_dashboard->AddItem(kDashboardMap);
  g_marks = 0;
  {
    // Each pair is a part of the dialog's text and the button that answers it. Both questions must
    // have been asked, or the unchanged count below would prove nothing.
    ModalDialogAnswers answers({{"remove all the items", wxID_NO}, {"remove this dashboard item", wxID_NO}});
    m_dashboard->RemoveAll();
    m_dashboard->GetDashboardBox(0)->Remove();
    EXPECT_EQ(answers.Seen().size(), 2u);
  }
  EXPECT_EQ(m_dashboard->GetBoxCount(), 2);
  EXPECT_EQ(g_marks, 0);
  {
    ModalDialogAnswers answers({{"remove this dashboard item", wxID_YES}});
    m_dashboard->GetDashboardBox(0)->Remove();
  }
  PumpGui();
  ASSERT_EQ(m_dashboard->GetBoxCount(), 1);
  // The gauge was box 0. With it gone, the map has moved up from index 1.
  EXPECT_EQ(m_dashboard->GetDashboardBox(0)->GetItem().GetKind(), kDashboardMap);
  EXPECT_EQ(g_marks, 1);
  {
    ModalDialogAnswers answers({{"remove all the items", wxID_YES}});
    m_dashboard->RemoveAll();
  }
  EXPECT_EQ(m_dashboard->GetBoxCount(), 0);
  EXPECT_EQ(g_marks, 2);
}

TEST_F(DashBoardTest, AStandaloneDashboardNeverMarksTheConfiguration) {
  m_dashboard->SetStandalone(true);
  m_dashboard->AddItem(kDashboardGauge);
  m_dashboard->AddItem(kDashboardGraph);
  m_dashboard->UpdateItem(0, DashboardGauge());
  YTinyXmlDocument* document = YXmlLoadString(
      "<f><virtual_dashboard_layout><gauge/><table/></virtual_dashboard_layout></f>");
  // The dashboard held a gauge and a graph, and the document has a gauge and a table. A count of 2
  // afterwards, not 4, shows that reading replaces the boxes instead of adding to them.
  m_dashboard->ReadLayout(YXmlGetRootElement(document));
  YXmlFreeDocument(document);
  EXPECT_EQ(m_dashboard->GetBoxCount(), 2);
  {
    ModalDialogAnswers answers({{"remove", wxID_YES}, {"Settings", wxID_OK}});
    m_dashboard->GetDashboardBox(0)->ShowSettings();
    m_dashboard->GetDashboardBox(1)->Remove();
    m_dashboard->RemoveAll();
  }
  EXPECT_EQ(g_marks, 0);
  // There may be no box left at index 0, and the pointer is then null, so it is tested before use.
  // A box that is still there must not offer zooming.
  EXPECT_FALSE(m_dashboard->GetDashboardBox(0) && m_dashboard->GetDashboardBox(0)->CanZoom());
}

// The copy comes with the static layer its source drew and the log it shows;
// the box draws the new settings afresh, and a standalone dashboard (a
// settings dialog's preview) shows no log's values.
TEST_F(DashBoardTest, AnUpdatedItemIsDrawnAfreshAndAStandaloneOneShowsNoLog) {
  LogFileController log;
  for (bool standalone : {false, true}) {
    DashBoard* dashboard = NewDashboard(m_frame);
    dashboard->SetStandalone(standalone);
    dashboard->AddItem(kDashboardGauge);
    DashboardGauge drawn;
    // The source claims that its static layer is up to date. If the box took over that claim, it
    // would go on showing the picture drawn for the old settings.
    drawn.SetStaticPartDirty(false);
    drawn.SetParameterSource({&log.GetDocument(), nullptr});
    dashboard->UpdateItem(0, drawn);
    const DashboardItem& shown = dashboard->GetDashboardBox(0)->GetItem();
    EXPECT_TRUE(shown.IsStaticPartDirty()) << standalone;
    EXPECT_EQ(shown.GetParameterSource().log, standalone ? nullptr : &log.GetDocument());
    // The item can hold a pointer to the log's document, so the dashboard goes before the log does
    // at the end of the test.
    dashboard->Destroy();
  }
}

TEST_F(DashBoardTest, AnElementOfNoKindMakesNoBox) {
  YTinyXmlDocument* document = YXmlLoadString(
      "<f><virtual_dashboard_layout><!-- c --><dial/><gauge/><!-- d --><graph/></virtual_dashboard_layout></f>");
  m_dashboard->ReadLayout(YXmlGetRootElement(document));
  YXmlFreeDocument(document);
  // Neither the XML comments nor the unknown dial element take up an index, so the gauge is box 0
  // and the graph box 1.
  ASSERT_EQ(m_dashboard->GetBoxCount(), 2);
  EXPECT_EQ(m_dashboard->GetDashboardBox(0)->GetItem().GetKind(), kDashboardGauge);
  EXPECT_EQ(m_dashboard->GetDashboardBox(1)->GetItem().GetKind(), kDashboardGraph);
  EXPECT_TRUE(m_dashboard->GetDashboardBox(1)->CanZoom());
  EXPECT_FALSE(m_dashboard->GetDashboardBox(0)->CanZoom());
  m_dashboard->AddItem(kDashboardItemNone);
  m_dashboard->AddItem(5);
  EXPECT_EQ(m_dashboard->GetBoxCount(), 2);
}

// What a settings dialog did with the working copy it was given.
struct SettingsRun {
  int runs = 0;
  // When false, the runner returns its default result without handing over the copy, like a
  // cancelled dialog.
  bool accept = false;
};
// The runner receives only the shell and the request, so the test and the runner exchange their
// state through this variable.
SettingsRun g_run;

// Edits everything of a copy of the box's item, as a careless dialog might;
// the box takes only the settings back.
DialogResult EditEverything(ShellContext&, const DialogRequest& request) {
  ++g_run.runs;
  EXPECT_EQ(request.id, 10176);
  EXPECT_EQ(request.title, "Gauge Settings");
  auto* box = dynamic_cast<DashboardBox*>(request.subject);
  EXPECT_NE(box, nullptr);
  EXPECT_EQ(request.parent, box);
  DialogResult result;
  // The expectation above records a failure but does not stop the function, so a null box has to
  // be caught here.
  if (!box) return result;
  auto gauge = std::make_unique<DashboardGauge>(static_cast<const DashboardGauge&>(box->GetItem()));
  gauge->GetInfo().parameter.uniqueId = "SAE.VSS";
  gauge->SetReserved(99);
  gauge->SetArea(wxRect(1, 2, 3, 4));
  gauge->SetStaticPartDirty(false);
  // On this path the edited copy is destroyed with its unique pointer and the box never sees it.
  if (!g_run.accept) return result;
  box->TakeSettings(std::move(gauge));
  result.code = wxID_OK;
  return result;
}

TEST_F(DashBoardTest, SettingsOkTakesTheEditAndKeepsKindReservedAndArea) {
  SetDialogRunner(DialogKind::GaugeSettings, EditEverything);
  m_dashboard->AddItem(kDashboardGauge);
  DashboardBox* box = m_dashboard->GetDashboardBox(0);
  // The first paint has to be over before the area and the draw count are noted, or the later
  // comparisons would measure that paint.
  PumpGui();
  DashboardItem& item = box->GetItem();
  // The values differ from those EditEverything puts into its copy (99, and its own small area),
  // so anything taken over by mistake shows.
  item.SetReserved(5);
  item.SetStaticPartDirty(false);
  const wxRect area = item.GetArea();
  const int draws = box->GetBufferDrawCount();

  g_marks = 0;
  g_run = {0, false};
  box->ShowSettings();
  EXPECT_EQ(g_run.runs, 1);
  EXPECT_EQ(GaugeAt(m_dashboard, 0).GetInfo().parameter.uniqueId, "");
  EXPECT_EQ(item.GetReserved(), 5);
  EXPECT_FALSE(item.IsStaticPartDirty());
  EXPECT_EQ(g_marks, 0);

  g_run.accept = true;
  box->ShowSettings();
  // The settings are taken into the existing item, not by exchanging the object, so references
  // such as item stay valid across the dialog.
  EXPECT_EQ(&box->GetItem(), &item);
  EXPECT_EQ(GaugeAt(m_dashboard, 0).GetInfo().parameter.uniqueId, "SAE.VSS");
  EXPECT_EQ(item.GetKind(), kDashboardGauge);
  EXPECT_EQ(item.GetReserved(), 5);
  EXPECT_EQ(item.GetArea(), area);
  // The copy came back marked as clean, yet the item must be marked for redrawing because its
  // settings changed.
  EXPECT_TRUE(item.IsStaticPartDirty());
  EXPECT_EQ(g_marks, 1);
  PumpGui();
  EXPECT_GT(box->GetBufferDrawCount(), draws);
}

// The program's settings dialogs of the four kinds open with their own
// titles and, answered OK untouched, leave the layout as it was.
TEST_F(DashBoardTest, TheSettingsDialogsGiveTheCopyBackUnchanged) {
  for (int32_t kind : {kDashboardGauge, kDashboardGraph, kDashboardTable, kDashboardMap})
    m_dashboard->AddItem(kind);
  GaugeAt(m_dashboard, 0).GetInfo().parameter.uniqueId = "SAE.RPM";
  PumpGui();
  const std::string before = LayoutText(*m_dashboard);
  // The one entry matches all four titles, so it answers each of the dialogs.
  ModalDialogAnswers answers({{"Settings", wxID_OK}});
  for (int i = 0; i < 4; ++i) m_dashboard->GetDashboardBox(i)->ShowSettings();
  EXPECT_EQ(answers.Seen(),
            (std::vector<std::string>{"Gauge Settings", "Graph Settings", "Table Settings", "Map Settings"}));
  EXPECT_EQ(LayoutText(*m_dashboard), before);
}

// Printing draws each box at its printed size; the table's and the map's
// grid windows go back to their boxes, as they were, whatever is printed.
TEST_F(DashBoardTest, PrintingLeavesTheGridWindowsInTheirBoxes) {
  m_dashboard->AddItem(kDashboardMap);
  m_dashboard->AddItem(kDashboardTable);
  // Tiling and painting give both grid windows their places and areas. The checks below make sure
  // the areas are not empty, so that the later comparisons mean something.
  m_dashboard->TileBoxes(true);
  m_dashboard->Refresh();
  PumpGui();
  auto& map = static_cast<DashboardMap&>(m_dashboard->GetDashboardBox(0)->GetItem());
  auto& table = static_cast<DashboardTable&>(m_dashboard->GetDashboardBox(1)->GetItem());
  ASSERT_NE(map.GetWindow(), nullptr);
  ASSERT_NE(table.GetWindow(), nullptr);
  const wxRect mapPlace = map.GetWindow()->GetRect();
  const wxRect tablePlace = table.GetWindow()->GetRect();
  const wxRect mapArea = map.GetArea();
  const wxRect tableArea = table.GetArea();
  ASSERT_FALSE(mapArea.IsEmpty());
  ASSERT_FALSE(tableArea.IsEmpty());
  for (int printType : {0, 1}) {
    SCOPED_TRACE(printType);
    m_dashboard->SetPrintOptions(0, 0, printType, true);
    // The caller owns the printout and deletes it unused. The grid windows must be back in their
    // boxes at this point already, before any event is handled.
    delete m_dashboard->CreatePrintout();
    EXPECT_EQ(map.GetWindow()->GetRect(), mapPlace);
    EXPECT_EQ(table.GetWindow()->GetRect(), tablePlace);
    EXPECT_EQ(map.GetArea(), mapArea);
    EXPECT_EQ(table.GetArea(), tableArea);
    // The same places are checked again after the pending events, so a late resize or move would
    // show too.
    PumpGui();
    EXPECT_EQ(map.GetWindow()->GetRect(), mapPlace);
    EXPECT_EQ(table.GetWindow()->GetRect(), tablePlace);
  }
}

// The smallest rectangle of the area holding every dark pixel (text).
wxRect InkBounds(const wxImage& image, const wxRect& area) {
  // Stays empty when no dark pixel is found. Otherwise it grows with each one: pixels at (5, 3)
  // and (9, 7) give a rectangle at (5, 3) of 5 by 5. All three colour channels must be below 96,
  // so mid-grey lines do not count.
  wxRect bounds;
  for (int y = area.y; y < area.GetBottom() && y < image.GetHeight(); ++y)
    for (int x = area.x; x < area.GetRight() && x < image.GetWidth(); ++x)
      if (image.GetRed(x, y) < 96 && image.GetGreen(x, y) < 96 && image.GetBlue(x, y) < 96)
        bounds = bounds.IsEmpty() ? wxRect(x, y, 1, 1) : bounds.Union(wxRect(x, y, 1, 1));
  return bounds;
}

// A printed table is the table the screen shows, at the size of the page's
// picture: printing neither narrows its grid nor stretches it, so a name
// the screen shows whole prints whole.
TEST_F(DashBoardTest, APrintedTableShowsItsGridAsTheScreenShowsIt) {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  PidSelection selection;
  auto records = std::make_unique<PidInfoRecord[]>(1);
  records[0] = PidInfoRecord{};
  SetPidInfoText(records[0].uniqueId, "SAE.ECT");
  SetPidInfoText(records[0].name, "Engine Coolant Temperature");
  // The selection takes over the array; the count passed with it must match the array's length.
  selection.SetPidInfoList(1, std::move(records));
  LogFileController log;
  m_frame->SetClientSize(wxSize(800, 300));
  m_frame->Move(OutOfTheWay(m_frame->GetSize()));
  m_dashboard->SetSize(wxSize(800, 300));
  m_dashboard->AddItem(kDashboardTable);
  DashboardBox* box = m_dashboard->GetDashboardBox(0);
  box->SetRect(0, 0, 800, 150, true, true);
  auto& table = static_cast<DashboardTable&>(box->GetItem());
  table.SetParameterSource({&log.GetDocument(), &selection});
  table.GetInfo().parameters = {{"SAE.ECT", 0}};
  // The window is rebuilt from the new parameter list and source, and only then is the grid
  // fetched from it.
  table.RebuildWindow();
  wxGrid& grid = *table.GetWindow()->GetGrid();
  // The cursor's frame is the screen's alone.
  grid.SetCellHighlightPenWidth(0);
  grid.SetCellHighlightROPenWidth(0);
  m_dashboard->Refresh();
  PumpGui();
  // The name comes from the selection's record, found by the id SAE.ECT. This makes sure that the
  // long text is in the grid before the pictures are compared.
  ASSERT_EQ(grid.GetCellValue(0, 1), "Engine Coolant Temperature");
  const wxSize shown = table.GetWindow()->GetSize();
  const wxImage screen = GrabWindow(table.GetWindow());
  // Rendered at the pixel size of the window on screen, so that coordinates in the two pictures
  // can be compared directly.
  const wxImage printed = m_dashboard->RenderBoxBitmap(0, shown.x, shown.y).ConvertToImage();
  ASSERT_TRUE(screen.IsOk() && printed.IsOk());
  EXPECT_TRUE(KeepScreenshot(screen, "TableOnScreen"));
  EXPECT_TRUE(KeepScreenshot(printed, "TablePrinted"));
  const int header = grid.GetColLabelSize();
  // The header and the first row are compared separately. With a header of 20 pixels, the second
  // part starts at y 20 and is one row high.
  for (const wxRect& part : {wxRect(0, 0, shown.x, header), wxRect(0, header, shown.x, grid.GetRowSize(0))}) {
    SCOPED_TRACE(part.y);
    const wxRect onScreen = InkBounds(screen, part), onPage = InkBounds(printed, part);
    ASSERT_FALSE(onScreen.IsEmpty());
    // The extent of the text is compared, not each pixel, so slight differences in drawing pass,
    // while a cut-off or stretched name changes the width by more than 2 pixels.
    EXPECT_NEAR(onPage.x, onScreen.x, 2);
    EXPECT_NEAR(onPage.y, onScreen.y, 2);
    EXPECT_NEAR(onPage.width, onScreen.width, 2);
    EXPECT_NEAR(onPage.height, onScreen.height, 2);
  }
}

}  // namespace
