/*
 * Drives the start pages the way a user does, by sending button and mouse events to their rows,
 * and checks what arrives at a recording host that takes the main window's place. The fixture
 * makes the host in SetUp, Build puts one page into a fresh frame, and Click runs a row, whose
 * effect appears as a line of text in the host's log. Menu commands take a detour through a real
 * menu bar, so its enabled state decides whether they are logged. New dashboard tabs also enter
 * the host's configuration, which the last test saves and reads back as XML.
 */
#include "app/config/StartPage.h"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "RecordingConfigurationHost.h"
#include "WhenModal.h"
#include "app/base/CommandIds.h"
#include "app/config/ConfigurationDocument.h"
#include "app/config/ConfigurationModified.h"
#include "app/toolwindows/ToolWindowFactory.h"
#include "foundation/YFolders.h"
#include "tests/support/GuiTest.h"

namespace {

// The menu commands the pages may run; one of them disabled.
const int kMenuCommands[] = {ID_CALCULATOR, ID_VORTYX_EDITOR, ID_SCRIPT_EDITOR, ID_PLUGIN_MANAGER};
constexpr int kDisabledCommand = ID_SCRIPT_EDITOR;

// Stands in for the main window: records what the rows reach, runs commands
// through a menu bar as the main window does, and keeps new dashboard tabs
// in the configuration host's list.
class RecordingMainWindow : public StartPageHost {
 public:
  // The frame is never shown; it exists to hold the menu bar that ProcessCommand searches. An id
  // missing from kMenuCommands would therefore run nothing. Enable comes after Append because the
  // bar looks the item up in the menus it holds.
  RecordingMainWindow() : m_commandFrame(new wxFrame(nullptr, wxID_ANY, "commands")) {
    auto* menu = new wxMenu;
    for (int id : kMenuCommands) menu->Append(id, wxString::Format("Command %d", id));
    auto* bar = new wxMenuBar;
    bar->Append(menu, "Tools");
    m_commandFrame->SetMenuBar(bar);
    bar->Enable(kDisabledCommand, false);
    m_commandFrame->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { calls.push_back(Text("command", event.GetId())); });
  }
  // Top-level windows are freed through Destroy, not delete, because the toolkit may still have
  // events queued for them.
  ~RecordingMainWindow() override { m_commandFrame->Destroy(); }

  void ShowToolWindow(ToolWindowKind kind) override {
    // The kind's number is the index into kToolWindowRows, so the enumeration and that table must
    // keep the same order.
    calls.push_back(std::string("show ") + kToolWindowRows[size_t(kind)].className);
  }
  // Writes no log line itself: the menu handler bound in the constructor does. ProcessCommand
  // drops a disabled item, so kDisabledCommand leaves no trace in calls.
  void RunCommand(int commandId) override { m_commandFrame->ProcessCommand(commandId); }
  // The title is logged in quotes so that blanks stay visible, and the path comes last. A tab
  // without a layout file therefore ends in a space, as in "tab 2 'Vortyx' ".
  void OpenDashboardTab(DashboardTabKind kind, const wxString& title, const wxString& layoutPath) override {
    configuration.AddDashboardTab(kind, title, nullptr);
    MarkConfigurationModified();
    calls.push_back(Text("tab", int(kind)) + " '" + title.utf8_string() + "' " + layoutPath.utf8_string());
  }

  RecordingConfigurationHost configuration;
  std::vector<std::string> calls;

 private:
  static std::string Text(const char* what, int number) { return std::string(what) + " " + std::to_string(number); }
  wxFrame* m_commandFrame;
};

class StartPageTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    // Image handlers are global to the process, so this one is added only if no earlier test did
    // so. Saving the screenshots as PNG depends on it.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    main = std::make_unique<RecordingMainWindow>();
  }
  void TearDown() override {
    // TearDown also runs for a skipped test and for one that never called Build; frame is null in
    // both.
    if (frame) frame->Destroy();
  }

  // Replaces the previous frame, so a panel from an earlier call must not be used after the next
  // one. The panel is a child of the frame and goes away with it.
  StartPagePanel* Build(StartPageKind kind) {
    if (frame) frame->Destroy();
    const StartPageInfo& info = GetStartPage(kind);
    frame = new wxFrame(nullptr, info.windowId, info.tabTitle, wxDefaultPosition, wxSize(600, 500));
    return StartPagePanel::Build(frame, kind, *main);
  }

  // Hands the event straight to the button, so no shown window or mouse is needed. ProcessEvent is
  // synchronous: a prompt that the row opens has been closed again by the time Click returns, and
  // the log can be read at once.
  void Click(StartPagePanel* panel, size_t row) {
    wxBitmapButton* button = panel->GetRowButton(row);
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
  }

  // Made once the toolkit runs.
  std::unique_ptr<RecordingMainWindow> main;
  wxFrame* frame = nullptr;
};

// Gives the colour as CSS text, such as "rgb(128, 128, 128)", so that a failed comparison prints
// something readable.
std::string PixelAt(const wxImage& image, const wxPoint& at) {
  const wxColour colour(image.GetRed(at.x, at.y), image.GetGreen(at.x, at.y), image.GetBlue(at.x, at.y));
  return colour.GetAsString(wxC2S_CSS_SYNTAX).utf8_string();
}

std::string DataFile(const char* name) { return std::string(YGetProgramDataFolder(true).c_str()) + name; }

// The whole log is compared, so order and count matter as well as the names. A row that runs
// nothing has to be missing from the targets: the Tools page has six rows but five targets.
TEST_F(StartPageTest, EveryRowReachesItsTarget) {
  const struct {
    StartPageKind kind;
    std::vector<std::string> targets;
  } pages[] = {
      {StartPageKind::Diagnostics,
       {"show TroubleCodeFrame", "show DataViewFrame", "show FreezeFrameDataFrame", "show OxygenSensorsFrame",
        "show MonitorStatusFrame", "show AlertsFrame", "show TireManagementFrame"}},
      {StartPageKind::Performance, {"show DynoFrame", "show DragStripFrame"}},
      {StartPageKind::Dashboards,
       {"tab 2 'Vortyx' " + DataFile("vortyx/default.vgz"), "tab 1 'Graphs' " + DataFile("vdash/metric_graphs.vdl"),
        "tab 1 'Tables & Maps' " + DataFile("vdash/dashboard_c.vdl"), "tab 2 'Vortyx' ", "tab 1 'My Dashboard' "}},
      // The disabled Script Editor item runs nothing.
      {StartPageKind::Tools,
       {"show ConsoleFrame", "show ObdiiTerminalFrame", "command 10353", "command 10342", "command 10096"}},
      {StartPageKind::Settings,
       {"show ConnectionInfoFrame", "show VehicleInfoFrame", "show OwnerInfoFrame", "show PidConfigFrame"}},
  };
  for (const auto& page : pages) {
    SCOPED_TRACE(GetStartPage(page.kind).className);
    StartPagePanel* panel = Build(page.kind);
    main->calls.clear();
    // Two Dashboards rows ask for a tab name in a modal prompt, which would block the loop if
    // nothing answered it.
    ModalDialogAnswers answers({{"Tab Name", wxID_OK}});
    for (size_t row = 0; row < panel->GetInfo().rowCount; ++row) Click(panel, row);
    EXPECT_EQ(main->calls, page.targets);
  }
}

TEST_F(StartPageTest, PagesHaveTheirRowsPicturesAndColours) {
  const struct {
    StartPageKind kind;
    const char* title;
    int panelId;
    size_t rows;
  } pages[] = {
      {StartPageKind::Diagnostics, "Diagnostics", 21523, 7}, {StartPageKind::Performance, "Performance", 21501, 2},
      {StartPageKind::Dashboards, "Dashboards", 21531, 5},   {StartPageKind::Tools, "Tools", 21501, 6},
      {StartPageKind::Settings, "Settings", 21501, 4},
  };
  size_t count = 0;
  const StartPageInfo* all = GetStartPages(count);
  // The two tables are read in step by index below, so a different count has to end the test here.
  ASSERT_EQ(count, std::size(pages));
  const wxString folder = wxString(VEXDRAL_TEST_OUTPUT_DIR) + "/start-pages";
  ASSERT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
  for (size_t i = 0; i < count; ++i) {
    SCOPED_TRACE(pages[i].title);
    EXPECT_EQ(all[i].kind, pages[i].kind);
    EXPECT_STREQ(all[i].tabTitle, pages[i].title);
    StartPagePanel* panel = Build(pages[i].kind);
    // Three pages share the id 21501, so a panel's id alone does not tell which page it is.
    EXPECT_EQ(panel->GetId(), pages[i].panelId);
    EXPECT_EQ(panel->GetBackgroundColour(), wxColour(128, 128, 128));
    EXPECT_EQ(panel->GetLogo()->GetBackgroundColour(), *wxWHITE);
    EXPECT_TRUE(panel->GetLogo()->GetBitmap().IsOk());
    ASSERT_EQ(panel->GetInfo().rowCount, pages[i].rows);
    for (size_t row = 0; row < pages[i].rows; ++row) {
      EXPECT_TRUE(panel->GetRowButton(row)->GetBitmap().IsOk()) << panel->GetInfo().rows[row].image;
      EXPECT_EQ(panel->GetRowButton(row)->GetId(), panel->GetInfo().rows[row].controlId);
    }

    frame->Show();
    frame->Raise();
    // Painting happens asynchronously. Twenty passes of 5 ms give the window at least 100 ms to
    // appear and draw, while wxYield dispatches its paint events.
    for (int pass = 0; pass < 20; ++pass) {
      frame->Update();
      wxYield();
      wxMilliSleep(5);
    }
    const wxSize size = frame->GetClientSize();
    wxBitmap shot(size);
    {
      // The inner block ends the memory DC before the bitmap is converted, because a bitmap should
      // not be used elsewhere while it is selected into a DC.
      wxClientDC screen(frame);
      wxMemoryDC memory(shot);
      memory.Blit(0, 0, size.x, size.y, &screen, 0, 0);
    }
    const wxImage image = shot.ConvertToImage();
    ASSERT_TRUE(image.SaveFile(folder + "/" + pages[i].title + ".png", wxBITMAP_TYPE_PNG));
    // The grey panel beside the column, and the white box around the banner.
    EXPECT_EQ(PixelAt(image, wxPoint(2, size.y - 3)), "rgb(128, 128, 128)");
    EXPECT_EQ(PixelAt(image, panel->GetLogo()->GetRect().GetTopLeft() + wxPoint(1, 1)), "rgb(255, 255, 255)");
  }
}

// The dyno's row speaks of one vehicle's horsepower.
TEST_F(StartPageTest, TheDynoRowSaysWhatItMeasures) {
  const StartPageInfo& page = GetStartPage(StartPageKind::Performance);
  EXPECT_STREQ(page.rows[0].title, "Dyno");
  EXPECT_STREQ(page.rows[0].description, "Measures your vehicle's horsepower and torque");
}

// The bold title runs its row as the picture does. A row whose picture is
// disabled runs nothing from either and reads grey, its blue description too.
TEST_F(StartPageTest, TheTitleClicksLikeThePictureAndADisabledRowReadsGrey) {
  StartPagePanel* panel = Build(StartPageKind::Performance);
  frame->Show();
  // The event goes to the title directly, so the window's disabled state does not filter it. For a
  // disabled row the silence has to come from the page's own handling.
  const auto clickTitle = [panel](size_t row) {
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetEventObject(panel->GetRowTitle(row));
    panel->GetRowTitle(row)->GetEventHandler()->ProcessEvent(up);
  };
  main->calls.clear();
  clickTitle(0);
  clickTitle(1);
  EXPECT_EQ(main->calls, (std::vector<std::string>{"show DynoFrame", "show DragStripFrame"}));

  panel->GetRowButton(1)->Disable();
  // The toolkit normally sends UI updates in idle time; the test runs one by hand. The recursive
  // flag carries it from the panel to its child windows.
  panel->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_FALSE(panel->GetRowTitle(1)->IsEnabled());
  EXPECT_FALSE(panel->GetRowDescription(1)->IsEnabled());
  EXPECT_EQ(panel->GetRowDescription(1)->GetForegroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
  EXPECT_EQ(panel->GetRowDescription(0)->GetForegroundColour(), wxColour(0, 0, 255));
  main->calls.clear();
  clickTitle(1);
  EXPECT_TRUE(main->calls.empty());

  panel->GetRowButton(1)->Enable();
  panel->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_TRUE(panel->GetRowTitle(1)->IsEnabled());
  EXPECT_EQ(panel->GetRowDescription(1)->GetForegroundColour(), wxColour(0, 0, 255));
}

TEST_F(StartPageTest, DashboardTabsJoinTheConfiguration) {
  ConfigurationDocument document(main->configuration);
  StartPagePanel* panel = Build(StartPageKind::Dashboards);
  ASSERT_FALSE(document.IsModified());

  // An empty name (cancelled prompt) creates nothing.
  {
    ModalDialogAnswers answers({{"Tab Name", wxID_CANCEL}});
    Click(panel, 3);
    Click(panel, 4);
    // Proves that both rows did ask. Without this, the empty log below could also mean that no
    // prompt ever appeared.
    EXPECT_EQ(answers.Seen().size(), 2u);
  }
  EXPECT_TRUE(main->calls.empty());
  EXPECT_FALSE(document.IsModified());

  // A name of blanks is taken as typed.
  {
    // Must exist before Click, which blocks in the prompt's modal loop; the timer that types the
    // name fires inside that loop.
    WhenModal<wxTextEntryDialog> typing([](wxTextEntryDialog& prompt) {
      prompt.SetValue("   ");
      PressButton(&prompt, wxID_OK);
    });
    Click(panel, 4);
  }
  ASSERT_EQ(main->calls.size(), 1u);
  EXPECT_EQ(main->calls[0], "tab 1 '   ' ");
  // Removes the blank tab so that the counts and indexes below cover the two Graphs tabs alone.
  main->configuration.tabs.clear();

  Click(panel, 1);
  Click(panel, 1);
  ASSERT_EQ(main->configuration.tabs.size(), 2u);
  EXPECT_EQ(main->configuration.tabs[0].title, "Graphs");
  EXPECT_EQ(main->configuration.tabs[1].title, "Graphs");
  EXPECT_TRUE(document.IsModified());

  // Both are saved with the configuration.
  char folder[] = "/tmp/startpageXXXXXX";
  // mkdtemp writes the final name over the X's, so folder has to be a writable array.
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string path = std::string(folder) + "/tabs.cfg";
  ASSERT_TRUE(document.Save(path));
  YTinyXmlDocument* saved = YXmlLoadFile(path.c_str());
  YXmlNode list = YXmlFindChild(YXmlFindChild(YXmlGetRootElement(saved), "vexdral_configuration_data"),
                                "dynamic_tab_list");
  ASSERT_EQ(YXmlGetChildCount(list), 2);
  for (int32_t i = 0; i < 2; ++i) {
    EXPECT_STREQ(YXmlGetChildText(YXmlGetChildAt(list, i), "tab_title"), "Graphs");
    EXPECT_EQ(YXmlGetChildUint32(YXmlGetChildAt(list, i), "tab_type"), 1u);
  }
  YXmlFreeDocument(saved);
  std::remove(path.c_str());
  rmdir(folder);
}

}  // namespace
