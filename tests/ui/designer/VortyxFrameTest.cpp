// The vector dashboard tab under the display, with a shell context in place
// of the settings, the configuration and the main window: the picture against the
// engine's own rendering, the empty tab, the recent dashboards, loads that
// fail, saves that fail, the tab data, the printout, the export and the
// repaints that many frame notifications ask for.
#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/filesys.h>
#include <wx/fs_mem.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/base/AppIdentity.h"
#include "app/config/AppSettings.h"
#include "app/config/KeptXmlElement.h"
#include "app/base/CommandIds.h"
#include "app/shell/DashboardTabs.h"
#include "foundation/YFolders.h"
#include "foundation/YTinyXmlDocument.h"
#include "foundation/YXmlFunctions.h"
#include "nivragfex/wx/YGPrintToPdf.h"
#include "tests/app/PrintedPage.h"
#include "tests/app/WindowShot.h"
#include "tests/support/ComboTabStops.h"
#include "tests/support/FakeShellContext.h"
#include "tests/support/GuiTest.h"
#include "tests/support/PdfFile.h"
#include "tests/ui/designer/SmallDashboard.h"
#include "tests/vector-dashboard/KelvoStubHost.h"
#include "tests/vector-dashboard/KelvoTestObjects.h"
#include "tests/ui/diagnostics/TabInParent.h"
#include "ui/designer/VortyxFrame.h"
#include "ui/performance/ImageExport.h"
#include "vector-dashboard/KelvoEngine.h"
#include "vector-dashboard/KelvoText.h"

namespace {

// Settings of its own.
class OwnSettingsShell : public FakeShellContext {
 public:
  // The base's pointer is set in the constructor body, where the member it points to already
  // exists. It points into this same object, so the settings live exactly as long as the shell
  // does.
  OwnSettingsShell() {
    appSettings.ResetToDefaults(GetSettingsRootName());
    settings = &appSettings;
  }
  // The newest comes first: the tests read entry 0 as the file loaded last.
  wxArrayString Recent() { return appSettings.GetRecentDashboards(); }

  AppSettings appSettings;
};

std::string S(const wxString& text) { return text.utf8_string(); }

// The mean difference of two images of one size, per channel, 0 to 255.
double MeanDifference(const wxImage& a, const wxImage& b) {
  // Images of unequal size or a missing image count as 255, the largest mean there can be, so a
  // rendering that failed cannot pass a "less than" check.
  if (a.GetSize() != b.GetSize() || !a.IsOk()) return 255.0;
  const unsigned char* p = a.GetData();
  const unsigned char* q = b.GetData();
  // wxImage keeps three bytes per pixel, red, green and blue, with no padding between rows, so one
  // running index covers both pictures.
  const size_t bytes = size_t(a.GetWidth()) * a.GetHeight() * 3;
  double sum = 0;
  // One pixel of (20, 40, 160) against (23, 40, 160) adds 0 + 0 + 3 to reach a sum of 3, and over
  // its three channels the mean is 1.0.
  for (size_t i = 0; i < bytes; ++i) sum += std::abs(int(p[i]) - int(q[i]));
  return sum / double(bytes);
}

// Writes an element out as text so that two can be compared as strings. The element is copied
// through KeptXmlElement into a document of its own under the root "copy"; the one passed in stays
// where it is, and both sides of a comparison get the same wrapping.
std::string XmlText(YXmlNode element) {
  KeptXmlElement kept;
  kept.Keep(element);
  YTinyXmlDocument* document = YXmlNewDocument();
  YXmlAppendChild(YXmlCreateRootElement(document, "copy"), kept.Copy());
  YString text;
  YXmlSaveString(text, document);
  YXmlFreeDocument(document);
  return text.c_str();
}

// Gives each test a scratch folder, a shell and an open tab. What the file question answers is set
// through `answerPath_`, and the titles of the questions asked collect in `fileDialogs_`.
class VortyxFrameTest : public testing::Test {
 protected:
  void SetUp() override {
    // The skip comes before the folder and the window are made, so TearDown must also manage with
    // neither of them.
    SKIP_WITHOUT_DISPLAY();
    // Image and file system handlers are registered for the whole process, so each is added only
    // if an earlier test has not done it already.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    if (!wxFileSystem::HasHandlerForPath("memory:x")) wxFileSystem::AddHandler(new wxMemoryFSHandler);
    // mkdtemp writes the name it chose over the X's, so the pattern has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/vortyx-tab-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    tab_ = Open();
  }
  // googletest calls this after a skipped or failed SetUp too, when `folder_` may still be empty.
  // The window is closed first, so the tab is gone before its files are.
  void TearDown() override {
    window_.Close();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  // The returned tab belongs to the window. After `window_.Close()` the pointer in `tab_` is stale
  // until a test assigns the result of another Open.
  VortyxFrame* Open() {
    auto* tab =
        window_.Open<VortyxFrame>("Vortyx tab test", wxSize(720, 560), 20089, "My Vortyx", wxSize(700, 520), shell_);
    // Answers in place of the file dialog: it notes the dialog's message and returns
    // `answerPath_`. The path is read when the question is asked, so a test sets it before it
    // clicks Open, Save or Export.
    tab->SetPathQuestion([this](wxFileDialog& files) {
      fileDialogs_.push_back(S(files.GetMessage()));
      return wxString::FromUTF8(answerPath_);
    });
    window_.Show();
    return tab;
  }
  std::string Path(const std::string& name) const { return folder_ + "/" + name; }
  // The board is only needed for writing and is freed on return; what the tests load is read back
  // from the file. A `count` unlike the usual 4 lets a test tell one file's dashboard from
  // another's by its number of children.
  std::string WriteDashboard(const std::string& name, int count = 4, bool keepAspect = false) {
    const std::string path = Path(name);
    auto board = designertest::SmallDashboard(count, keepAspect);
    EXPECT_TRUE(Kelvo_SaveDashboardFile(board.get(), path.c_str()));
    return path;
  }
  // Four rectangles and a text showing the RPM on the foreground layer.
  std::string WriteRpmDashboard(const std::string& name) {
    const std::string path = Path(name);
    auto board = designertest::SmallDashboard(4);
    auto* text = new KelvoText;
    text->SetUseObdiiValue(true);
    text->GetObdiiValue().SetPidName("SAE.RPM");
    // With this format 88888.8 is shown as "88888.8" and 5.0 as "5.0", so a change of value can
    // also change the width of the text.
    text->SetFormatString("%.1f");
    text->SetPosition(YGPoint(40.0, 60.0));
    // The foreground is the second child of the board, the layer that also holds the rectangles.
    // The board's tree takes over the text made with new.
    board->GetFirstChild()->GetNextSibling()->AddChild(text);
    EXPECT_TRUE(Kelvo_SaveDashboardFile(board.get(), path.c_str()));
    return path;
  }
  // ProcessEvent runs the handler before it returns, so a test can check the outcome straight
  // after the click. The event goes directly to the handler and does not ask whether the tool is
  // enabled.
  void ClickTool(int id) {
    wxCommandEvent click(wxEVT_TOOL, id);
    click.SetEventObject(tab_->GetToolBar());
    tab_->GetToolBar()->GetEventHandler()->ProcessEvent(click);
  }
  // Tool and box states follow from update events, which wxWidgets otherwise sends in idle time.
  // They are forced here, and the events that result are worked off, before a test looks at an
  // enabled state or at the box.
  void UpdateUi() {
    tab_->GetToolBar()->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    PumpGui();
  }
  wxString Zoom() const { return tab_->GetZoomChoice()->GetStringSelection(); }

  TabInParent window_;
  OwnSettingsShell shell_;
  VortyxFrame* tab_ = nullptr;
  std::string folder_;
  std::string answerPath_;
  std::vector<std::string> fileDialogs_;
};

TEST_F(VortyxFrameTest, AnEmptyTabSaysSoInRedInTheMiddle) {
  UpdateUi();
  EXPECT_FALSE(tab_->GetRecentBox()->IsEnabled()) << "no recent dashboards";
  EXPECT_FALSE(tab_->GetToolBar()->GetToolEnabled(VortyxFrame::kSaveId));
  EXPECT_EQ("100%", S(Zoom()));
  EXPECT_EQ("Recent Dashboards...", S(tab_->GetRecentBox()->GetValue()));
  const wxImage shot = GrabWindow(tab_->GetRenderPanel());
  KeepScreenshot(shot, "vortyx-tab-empty");
  // The red pixels are counted and their coordinates summed, which gives the centre of the text as
  // a mean without knowing its font or size.
  long reds = 0, sumX = 0, sumY = 0, whites = 0;
  for (int y = 0; y < shot.GetHeight(); ++y) {
    for (int x = 0; x < shot.GetWidth(); ++x) {
      const int r = shot.GetRed(x, y), g = shot.GetGreen(x, y), b = shot.GetBlue(x, y);
      // The limits leave room for the softened edges of the letters, which are not pure red.
      if (r > 200 && g < 80 && b < 80) {
        ++reds;
        sumX += x;
        sumY += y;
      }
      if (r == 255 && g == 255 && b == 255) ++whites;
    }
  }
  ASSERT_GT(reds, 50) << "the red text";
  // In a panel 700 pixels wide the middle is 350, so the mean x of the red pixels has to lie
  // between 338 and 362. The height is held more tightly, to 6 pixels.
  EXPECT_NEAR(shot.GetWidth() / 2.0, double(sumX) / reds, 12.0);
  EXPECT_NEAR(shot.GetHeight() / 2.0, double(sumY) / reds, 6.0);
  // The product is taken as long, and at least nine tenths of the panel must be pure white, so
  // nothing else of any size may be drawn beside the text.
  EXPECT_GT(whites, long(shot.GetWidth()) * shot.GetHeight() * 9 / 10);
}

// A new tab shows the shipped dashboard while there is no recent one to
// choose; with recent ones it stays empty for the choice. Open starts in the
// shipped dashboards' folder.
TEST_F(VortyxFrameTest, ANewTabShowsTheShippedDashboardUntilThereAreRecentOnes) {
  // The shipped dashboard is looked up as vortyx/default.vgz below the program data folder, so the
  // scratch folder is given the same layout. Three rectangles mark it as this file.
  std::filesystem::create_directory(Path("vortyx"));
  WriteDashboard("vortyx/default.vgz", 3);
  YSetProgramDataFolderForTesting(YString(folder_.c_str()));
  tab_->StartWithoutLayout();
  ASSERT_NE(nullptr, tab_->GetDashboard());
  EXPECT_EQ(3, int(tab_->GetDashboard()->GetFirstChild()->GetNextSibling()->GetChildCount()));
  EXPECT_TRUE(shell_.Recent().empty()) << "the shipped dashboard is not a recent one";
  UpdateUi();
  KeepScreenshot(GrabWindow(tab_), "vortyx-tab-new");

  std::string openedIn;
  // Replaces the fixture's question to learn which folder the dialog starts in; the answer is an
  // empty path, so no file is named. The lambda refers to the local string, which outlives this
  // tab.
  tab_->SetPathQuestion([&](wxFileDialog& files) {
    openedIn = S(files.GetDirectory());
    return wxString();
  });
  ClickTool(VortyxFrame::kOpenId);
  EXPECT_EQ(Path("vortyx"), openedIn);

  // The shell, and with it the list of recent dashboards, outlives the window. The second tab
  // therefore starts with one recent entry, and StartWithoutLayout leaves it empty although the
  // shipped file is still there.
  shell_.appSettings.AddRecentDashboard(wxString::FromUTF8(WriteDashboard("mine.vgz")));
  window_.Close();
  tab_ = Open();
  tab_->StartWithoutLayout();
  EXPECT_EQ(nullptr, tab_->GetDashboard());
  YSetProgramDataFolderForTesting(YString());
}

TEST_F(VortyxFrameTest, TheTabShowsWhatTheEngineRendersAndRemembersTheFile) {
  answerPath_ = WriteDashboard("four.vgz");
  ClickTool(VortyxFrame::kOpenId);
  ASSERT_NE(nullptr, tab_->GetDashboard());
  // Comparing the whole list also shows that exactly one question was asked.
  EXPECT_EQ(std::vector<std::string>{"Load Dashboard Layout"}, fileDialogs_);
  EXPECT_EQ("100%", S(Zoom())) << "a dashboard that does not keep its aspect keeps the zoom";
  EXPECT_EQ(1, shell_.configurationMarks);
  UpdateUi();
  EXPECT_TRUE(tab_->GetRecentBox()->IsEnabled());
  EXPECT_EQ(CheckComboBoxTabStops(tab_->GetToolBar()), 1) << "the recent dashboards are one stop";
  ASSERT_EQ(1u, tab_->GetRecentBox()->GetCount());
  EXPECT_EQ(answerPath_, S(tab_->GetRecentBox()->GetString(0)));
  EXPECT_TRUE(tab_->GetToolBar()->GetToolEnabled(VortyxFrame::kSaveId));

  const wxImage shot = GrabWindow(tab_->GetRenderPanel());
  KeepScreenshot(shot, "vortyx-tab-four-rectangles");
  // The reference is built afresh in memory, not taken from the tab, and drawn at the size of the
  // grabbed panel, so the comparison covers saving, loading and painting together.
  auto reference = designertest::SmallDashboard(4);
  const wxImage rendered = RenderExportImage(shot.GetWidth(), shot.GetHeight(), false, [&](cairo_t* cr, int w, int h) {
    Kelvo_RenderToDC(reference.get(), cr, w, h);
  });
  EXPECT_LT(MeanDifference(shot, rendered), 2.0);

  // A second file joins the box in front; typing into the box changes
  // nothing.
  const std::string second = WriteDashboard("second.vgz", 2);
  answerPath_ = second;
  ClickTool(VortyxFrame::kOpenId);
  UpdateUi();
  ASSERT_EQ(2u, tab_->GetRecentBox()->GetCount());
  EXPECT_EQ(second, S(tab_->GetRecentBox()->GetString(0)));
  // The box has put its prompt back by the time SetValue returns, so the typed text is already
  // gone at the next check.
  tab_->GetRecentBox()->SetValue("typed");
  EXPECT_EQ("Recent Dashboards...", S(tab_->GetRecentBox()->GetValue()));

  // Choosing the first file from the box loads it again.
  wxCommandEvent chosen(wxEVT_COMBOBOX, VortyxFrame::kRecentId);
  // Selecting an entry from code sends no event in wxWidgets, so the event of a user's choice is
  // built by hand. The index is 1 because second.vgz was loaded last and stands in front.
  chosen.SetEventObject(tab_->GetRecentBox());
  chosen.SetString(wxString::FromUTF8(Path("four.vgz")));
  chosen.SetInt(1);
  tab_->GetRecentBox()->GetEventHandler()->ProcessEvent(chosen);
  // Loading a file again moves it back to the front of the list. The four children, against two in
  // second.vgz, show that the dashboard was really replaced.
  EXPECT_EQ(Path("four.vgz"), S(shell_.Recent()[0]));
  EXPECT_EQ(4, tab_->GetDashboard()->GetFirstChild()->GetNextSibling()->GetChildCount());
}

TEST_F(VortyxFrameTest, ADashboardThatKeepsItsAspectSelectsAuto) {
  SelectChoice(tab_->GetZoomChoice(), "150%");
  EXPECT_EQ(1, shell_.configurationMarks) << "the zoom choice marks the configuration";
  // The second argument tells whether the file joins the recent dashboards. This board does not
  // keep its aspect, so the zoom chosen before is applied to it unchanged.
  ASSERT_TRUE(tab_->LoadDashboard(wxString::FromUTF8(WriteDashboard("plain.vgz")), false));
  EXPECT_EQ("150%", S(Zoom()));
  EXPECT_DOUBLE_EQ(1.5, tab_->GetDashboard()->GetZoomFactor());
  EXPECT_TRUE(shell_.Recent().empty()) << "not asked to remember it";
  ASSERT_TRUE(tab_->LoadDashboard(wxString::FromUTF8(WriteDashboard("aspect.vgz", 3, true)), true));
  EXPECT_EQ("Auto", S(Zoom()));
  // "Auto" stands for the factor 0, which replaces the 1.5 in use until now.
  EXPECT_EQ(0.0, tab_->GetDashboard()->GetZoomFactor());
  // A factor is rounded down to the tens of percent in the list: 1.25 selects "120%", and the
  // board gets 1.2, the factor of that entry, not the 1.25 passed in.
  tab_->SetZoomFactor(1.25);
  EXPECT_EQ("120%", S(Zoom()));
  EXPECT_DOUBLE_EQ(1.2, tab_->GetDashboard()->GetZoomFactor());
  // The zoom choice gave the first mark and the two loads the other two, which leaves none for
  // SetZoomFactor.
  EXPECT_EQ(3, shell_.configurationMarks) << "setting the zoom in code marks nothing";
}

TEST_F(VortyxFrameTest, AFailedLoadKeepsTheDashboardShown) {
  ASSERT_TRUE(tab_->LoadDashboard(wxString::FromUTF8(WriteDashboard("good.vgz")), true));
  // The address is kept only for comparison: finding the same one after the failed load shows that
  // the board was neither replaced nor loaded anew.
  Kelvoboard* shown = tab_->GetDashboard();
  const std::string bad = Path("bad.vgz");
  std::ofstream(bad) << "not a dashboard";
  ModalDialogAnswers person({{"Error loading dashboard file: " + bad, wxID_OK}});
  EXPECT_FALSE(tab_->LoadDashboard(wxString::FromUTF8(bad), true));
  EXPECT_EQ(1u, person.Seen().size());
  EXPECT_EQ(shown, tab_->GetDashboard());
  // The one entry left is good.vgz.
  EXPECT_EQ(1u, shell_.Recent().size()) << "a failed file is not remembered";
  EXPECT_EQ(1, shell_.configurationMarks);
}

// A file that is no dashboard says why: a truncated or garbage file is
// damaged, one the system cannot read gives the system's reason.
TEST_F(VortyxFrameTest, AFileThatIsNoDashboardSaysWhy) {
  const std::string good = WriteDashboard("good.vgz");
  std::string bytes;
  {
    std::ifstream in(good, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_GT(bytes.size(), 200u);
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before it is loaded. The first half of a good file keeps a valid beginning and breaks off
  // later, unlike the garbage file.
  std::ofstream(Path("truncated.vgz"), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  std::ofstream(Path("garbage.vgz"), std::ios::binary) << "not a dashboard \x01\x02\xff";
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {
      {"truncated.vgz", "Reason: the file is damaged"},
      {"garbage.vgz", "Reason: the file is damaged"},
      {"missing.vgz", "Reason: No such file or directory"},
  };
  // missing.vgz is deliberately not written, so its reason comes from the system. Each round has
  // its own dialog answers, and the count of dialogs seen starts again at zero.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Path(c.name);
    ModalDialogAnswers person({{"Error loading dashboard file: " + path, wxID_OK}});
    EXPECT_FALSE(tab_->LoadDashboard(wxString::FromUTF8(path), false));
    ASSERT_EQ(1u, person.Seen().size());
    // The line break in the search string requires the reason to start a line of its own in the
    // message.
    EXPECT_NE(std::string::npos, person.Seen()[0].find("\n" + std::string(c.reason))) << person.Seen()[0];
  }
}

TEST_F(VortyxFrameTest, ASaveThatFailsSaysSoAndASaveThatWorksWritesTheDashboard) {
  ASSERT_TRUE(tab_->LoadDashboard(wxString::FromUTF8(WriteDashboard("source.vgz")), false));
  // A folder that cannot be made: the path runs through a file.
  std::ofstream(Path("plain-file")) << "x";
  answerPath_ = Path("plain-file/copy.vgz");
  {
    ModalDialogAnswers person({{"Error saving dashboard file", wxID_OK}});
    ClickTool(VortyxFrame::kSaveId);
    EXPECT_EQ(1u, person.Seen().size());
  }
  EXPECT_EQ(std::vector<std::string>{"Save Dashboard Layout"}, fileDialogs_);
  answerPath_ = Path("copy.vgz");
  ClickTool(VortyxFrame::kSaveId);
  // The copy is read with the engine and not through the tab, so the check rests on the file
  // alone. The caller owns the returned board.
  std::unique_ptr<Kelvoboard> copy(Kelvo_LoadDashboardFile(answerPath_.c_str()));
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(4, copy->GetFirstChild()->GetNextSibling()->GetChildCount());
}

TEST_F(VortyxFrameTest, TabDataKeepsTheDashboardAndItsZoom) {
  ASSERT_TRUE(tab_->LoadDashboard(wxString::FromUTF8(WriteDashboard("kept.vgz", 5)), false));
  SelectChoice(tab_->GetZoomChoice(), "140%");
  YTinyXmlDocument* document = YXmlNewDocument();
  YXmlNode element = YXmlCreateRootElement(document, "dynamic_tab_item_data");
  tab_->SaveTabData(nullptr, element);
  ASSERT_NE(nullptr, YXmlFindChild(element, "qmk_kelvoboard"));
  // The configuration stores it as a vector tab.
  EXPECT_EQ(GetDashboardTabKind(tab_), DashboardTabKind::Vector);
  // The data goes through a file and into a newly opened tab, so nothing held in memory by the
  // first tab can make the check pass.
  const std::string file = Path("tab.xml");
  ASSERT_EQ(1, YXmlSaveFile(file.c_str(), document, YXML_SAVE_PLAIN));
  YXmlFreeDocument(document);

  window_.Close();
  tab_ = Open();
  EXPECT_EQ(nullptr, tab_->GetDashboard());
  YTinyXmlDocument* reopened = YXmlLoadFile(file.c_str());
  ASSERT_NE(nullptr, reopened);
  tab_->LoadTabData(nullptr, YXmlGetRootElement(reopened));
  // The document is freed before the tab is checked, so the tab must have taken out what it needs
  // and may not keep nodes of it.
  YXmlFreeDocument(reopened);
  ASSERT_NE(nullptr, tab_->GetDashboard());
  EXPECT_EQ(5, tab_->GetDashboard()->GetFirstChild()->GetNextSibling()->GetChildCount());
  EXPECT_EQ("140%", S(Zoom()));
  EXPECT_DOUBLE_EQ(1.4, tab_->GetDashboard()->GetZoomFactor());
}

// Tab data this build cannot read (a later version, say) is written back as
// it came, while the tab shows nothing; a stored zoom that is no number
// shows "Auto".
TEST_F(VortyxFrameTest, UnreadableTabDataComesBackUnchanged) {
  YTinyXmlDocument* document = YXmlNewDocument();
  YXmlNode element = YXmlCreateRootElement(document, "dynamic_tab_item_data");
  YXmlNode board = YXmlNewElement("qmk_kelvoboard");
  // Major version 9 is what makes this element unreadable. The child below it is content the tab
  // has to carry along without understanding it.
  YXmlSetAttribute(board, "major_version", "9");
  YXmlSetAttribute(board, "minor_version", "0");
  YXmlSetChildText(board, "later", "kept as it is");
  YXmlAppendChild(element, board);
  YXmlNode settings = YXmlNewElement("vortyx_settings");
  YXmlSetChildDouble(settings, "zoom_factor", 1.7);
  YXmlAppendChild(element, settings);
  // The text is taken before the load, so a change that LoadTabData made to the element itself
  // would show up in the comparison as well.
  const std::string before = XmlText(element);

  // With no answers prepared, a message box would be a surprise here; the check at the end of the
  // test makes sure that none appeared.
  ModalDialogAnswers nobody({});
  tab_->LoadTabData(nullptr, element);
  EXPECT_EQ(nullptr, tab_->GetDashboard());
  // The root carries the same name as the original because XmlText writes the element with its
  // name. It belongs to no document, so it has to be deleted on its own.
  YXmlNode written = YXmlNewElement("dynamic_tab_item_data");
  tab_->SaveTabData(nullptr, written);
  EXPECT_EQ(before, XmlText(written));
  YXmlDeleteElement(written);

  // Readable again, with a zoom that is no number.
  YXmlDeleteElement(YXmlFindChild(element, "qmk_kelvoboard"));
  YXmlDeleteElement(YXmlFindChild(element, "vortyx_settings"));
  auto small = designertest::SmallDashboard(1);
  // Puts a readable board under the same parent in place of the version 9 element, so this load
  // gives a dashboard where the one before gave none.
  ASSERT_TRUE(Kelvo_SaveDashboardXml(small.get(), element));
  settings = YXmlNewElement("vortyx_settings");
  YXmlSetChildText(settings, "zoom_factor", "nan");
  YXmlAppendChild(element, settings);
  tab_->LoadTabData(nullptr, element);
  ASSERT_NE(nullptr, tab_->GetDashboard());
  EXPECT_EQ("Auto", S(Zoom()));
  YXmlFreeDocument(document);

  // A tab without a dashboard and without kept data writes nothing.
  tab_->UnloadDashboard();
  // A null element is a valid argument and leaves nothing kept, so the save that follows adds no
  // child, neither a board nor zoom settings.
  tab_->LoadTabData(nullptr, nullptr);
  YXmlNode empty = YXmlNewElement("dynamic_tab_item_data");
  tab_->SaveTabData(nullptr, empty);
  EXPECT_EQ(0, YXmlGetChildCount(empty));
  YXmlDeleteElement(empty);
  EXPECT_TRUE(nobody.Seen().empty());
}

TEST_F(VortyxFrameTest, ThePrintedPageShowsTheDashboardAndThePrintoutCleansUp) {
  // With no dashboard loaded, the tool passes the general print command on to the shell.
  ClickTool(VortyxFrame::kPrintId);
  EXPECT_EQ(std::vector<int>{ID_PRINT}, shell_.ranCommands);
  ASSERT_TRUE(tab_->LoadDashboard(wxString::FromUTF8(WriteDashboard("printed.vgz")), false));
  // The characters that mean something in HTML must come through in the printout's title as they
  // were typed.
  tab_->SetTitle("Tab <b>&");
  std::unique_ptr<wxPrintout> printout(tab_->CreatePrintout());
  auto* html = dynamic_cast<wxHtmlPrintout*>(printout.get());
  ASSERT_NE(nullptr, html);
  EXPECT_NE(std::string::npos, S(html->GetTitle()).find("Tab <b>&"));
  wxFileSystem files;
  // Counts the pictures in wxWidgets' memory file system by their name pattern, as a way to see
  // whether the printout has left its picture behind.
  const auto countImages = [&files] {
    int count = 0;
    for (wxString name = files.FindFirst("memory:vortyx-dashboard-*"); !name.empty(); name = files.FindNext()) ++count;
    return count;
  };
  EXPECT_EQ(1, countImages());
  wxImage image;
  {
    // The page takes over the printout, so the unique_ptr has to let go of it or it would be
    // deleted twice. The image is fetched before the block ends, because the page and its printout
    // go there.
    PrintedPage page(html);
    printout.release();
    image = page.Image();
  }
  EXPECT_EQ(0, countImages()) << "the printout took its picture with it";
  KeepScreenshot(image, "vortyx-tab-printed-page");
  // (20, 40, 160) is the background that SmallDashboard sets; only exact matches count, so blended
  // pixels at the edges of the rectangles are left out.
  long background = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (image.GetRed(x, y) == 20 && image.GetGreen(x, y) == 40 && image.GetBlue(x, y) == 160) ++background;
  EXPECT_GT(background, 100000) << "the dashboard's background fills most of the page";
}

// The printed picture is the dashboard drawn at the printer's resolution
// (at most 300 dots per inch), not the screen's picture blown up: the same
// picture at the same place on the page, with finer pixels.
TEST_F(VortyxFrameTest, ThePrintedPictureIsDrawnAtThePrintersResolution) {
  ASSERT_TRUE(tab_->LoadDashboard(wxString::FromUTF8(WriteDashboard("printed.vgz")), false));
  const std::string pdf = Path("printed.pdf");
  wxRect shown[2];
  const int printers[] = {100, 300};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(printers[i]);
    std::unique_ptr<wxPrintout> printout(tab_->CreatePrintout());
    ASSERT_TRUE(YGPrintToPdf(*printout, wxString::FromUTF8(pdf), wxSize(216, 279), printers[i]));
    const std::vector<PdfPicture> pictures = PdfPictures(pdf);
    ASSERT_EQ(pictures.size(), 1u);
    // The resolution of the embedded picture must follow the printer, 100 and then 300, which a
    // picture taken from the screen and enlarged would not do.
    EXPECT_NEAR(pictures[0].xPpi, printers[i], 2);
    EXPECT_NEAR(pictures[0].yPpi, printers[i], 2);
    // The dashboard's bars, read back at 100 dots per inch.
    const PdfPagePixels page = PdfPageImage(pdf, 1, 100);
    ASSERT_FALSE(page.Empty());
    // Picks out the rectangles by colour and joins their pixels into one box. The first is (250,
    // 60, 30) and the fourth (238, 69, 30), so both pass; the blue background has too little red,
    // and white paper too much green. The first hit starts the box, since there is none yet to
    // extend.
    for (int y = 0; y < page.height; ++y)
      for (int x = 0; x < page.width; ++x)
        if ((page.At(x, y) >> 16) > 200 && ((page.At(x, y) >> 8) & 0xFF) < 120)
          shown[i] = shown[i].IsEmpty() ? wxRect(x, y, 1, 1) : shown[i].Union(wxRect(x, y, 1, 1));
    ASSERT_FALSE(shown[i].IsEmpty());
  }
  // Both pages were read back at 100 dots per inch whatever the printer, so the two boxes are in
  // the same units and may differ by no more than 2 pixels.
  EXPECT_NEAR(shown[1].x, shown[0].x, 2);
  EXPECT_NEAR(shown[1].y, shown[0].y, 2);
  EXPECT_NEAR(shown[1].width, shown[0].width, 2);
  EXPECT_NEAR(shown[1].height, shown[0].height, 2);
}

TEST_F(VortyxFrameTest, TheExportWritesTheDashboardsPicture) {
  ASSERT_TRUE(tab_->LoadDashboard(wxString::FromUTF8(WriteDashboard("exported.vgz")), false));
  answerPath_ = Path("picture.bmp");
  ModalDialogAnswers person({{"Image Export Options", wxID_OK}});
  ClickTool(VortyxFrame::kExportId);
  EXPECT_EQ(std::vector<std::string>{"Export Vortyx Image"}, fileDialogs_);
  wxImage written;
  ASSERT_TRUE(written.LoadFile(wxString::FromUTF8(answerPath_)));
  // The tab draws again at the size found in the file, whatever size the export options led to.
  // BMP loses nothing, so the tolerance can be far smaller than for a grabbed window.
  EXPECT_LT(MeanDifference(written, tab_->RenderImage(written.GetWidth(), written.GetHeight())), 0.5);
  KeepScreenshot(written, "vortyx-tab-export");
}

// An object that counts its destructions, to see the tab free its tree.
class CountedObject : public kelvotest::TestContainer {
 public:
  // Only a reference to the counter is held, so the counter must outlive the object.
  explicit CountedObject(int& destroyed) : m_destroyed(destroyed) {}
  ~CountedObject() override { ++m_destroyed; }

 private:
  int& m_destroyed;
};

TEST_F(VortyxFrameTest, TheTabFreesItsDashboardWhenReplacedAndWhenClosed) {
  int destroyed = 0;
  ASSERT_TRUE(tab_->LoadDashboard(wxString::FromUTF8(WriteDashboard("first.vgz")), false));
  // The layer takes over the object, and it is destroyed with the tree. It is added after loading,
  // so it exists only in this tab's copy and not in the file.
  tab_->GetDashboard()->GetFirstChild()->AddChild(new CountedObject(destroyed));
  ASSERT_TRUE(tab_->LoadDashboard(wxString::FromUTF8(WriteDashboard("second.vgz")), false));
  EXPECT_EQ(1, destroyed) << "the replaced dashboard";
  tab_->GetDashboard()->GetFirstChild()->AddChild(new CountedObject(destroyed));
  // Closing the window destroys the tab, and `tab_` is stale from here on. TearDown calls Close
  // once more, which therefore has to accept a window already closed.
  window_.Close();
  EXPECT_EQ(2, destroyed) << "the closed tab's dashboard";
}

// Frame notifications come far faster than paints: each fetches the
// values, and the panel is painted once for all of them; notifications that
// change no value paint nothing.
TEST_F(VortyxFrameTest, ManyFrameNotificationsGiveOnePaint) {
  kelvotest::StubHost host;
  ASSERT_TRUE(tab_->LoadDashboard(wxString::FromUTF8(WriteRpmDashboard("frames.vgz")), false));
  // The paints that loading caused are worked off before counting starts.
  PumpGui();
  int paints = 0;
  // A handler bound later runs before the panel's own, so Skip is needed for the panel to be
  // painted at all.
  tab_->GetRenderPanel()->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& event) {
    ++paints;
    event.Skip();
  });
  // The values run from 800 to 5799, a new one each round. No events are processed inside the
  // loop, so the repaint requests pile up until PumpGui.
  for (int i = 0; i < 5000; ++i) {
    host.numbers["SAE.RPM"] = 800.0 + i;
    tab_->OnFrameChanged();
  }
  PumpGui();
  EXPECT_GE(paints, 1);
  EXPECT_LE(paints, 3);
  paints = 0;
  // The host still gives 5799, the last value of the loop above, so these notifications find
  // nothing new.
  for (int i = 0; i < 100; ++i) tab_->OnFrameChanged();
  PumpGui();
  EXPECT_EQ(0, paints) << "no value changed";
}

// A new, narrower value repaints only the places of the text that shows it,
// the old one included, and the window then shows what the engine draws of
// the whole dashboard afresh.
TEST_F(VortyxFrameTest, ANewValueRepaintsOnlyItsPlaceAndTheWindowShowsTheWholePicture) {
  kelvotest::StubHost host;
  // The wide value is set before loading, so the first picture shows "88888.8" and the later "5.0"
  // must also clear the ends of the old text.
  host.numbers["SAE.RPM"] = 88888.8;
  const std::string path = WriteRpmDashboard("rpm.vgz");
  ASSERT_TRUE(tab_->LoadDashboard(wxString::FromUTF8(path), false));
  PumpGui();
  VortyxRenderPanel* panel = tab_->GetRenderPanel();
  const wxSize size = panel->GetClientSize();
  std::vector<wxRect> painted;
  panel->Bind(wxEVT_PAINT, [&painted, panel](wxPaintEvent& event) {
    // The update region is only meaningful while the paint event is handled, so the box is noted
    // here, before Skip hands the event on.
    painted.push_back(panel->GetUpdateRegion().GetBox());
    event.Skip();
  });
  host.numbers["SAE.RPM"] = 5.0;
  tab_->OnFrameChanged();
  PumpGui();
  ASSERT_FALSE(painted.empty());
  const wxImage shot = GrabWindow(panel);
  KeepScreenshot(shot, "vortyx-tab-new-value");
  for (const wxRect& box : painted) {
    // Each painted box must stay below a twentieth of the panel: with 700 × 500 pixels that is
    // 17500.
    EXPECT_LT(box.width * box.height, size.x * size.y / 20) << "only the text's place is painted";
  }

  std::unique_ptr<Kelvoboard, void (*)(KelvoObject*)> reference(Kelvo_LoadDashboardFile(path.c_str()),
                                                                 Kelvo_DeleteObject);
  ASSERT_NE(nullptr, reference);
  // The file holds the name of the PID and not its value, so the reference has to fetch 5.0 from
  // the host before it is drawn.
  Kelvo_UpdateValues(reference.get());
  const wxImage whole = RenderExportImage(shot.GetWidth(), shot.GetHeight(), false, [&](cairo_t* cr, int w, int h) {
    Kelvo_RenderToDC(reference.get(), cr, w, h);
  });
  ASSERT_EQ(shot.GetSize(), whole.GetSize());
  int wrong = 0;
  for (int y = 0; y < shot.GetHeight(); ++y) {
    for (int x = 0; x < shot.GetWidth(); ++x) {
      // The channel that differs most decides, so an error in one colour is not averaged away as
      // it would be in MeanDifference. Differences of 1 or 2 pass as rounding.
      const int difference = std::max({std::abs(shot.GetRed(x, y) - whole.GetRed(x, y)),
                                       std::abs(shot.GetGreen(x, y) - whole.GetGreen(x, y)),
                                       std::abs(shot.GetBlue(x, y) - whole.GetBlue(x, y))});
      if (difference > 2) ++wrong;
    }
  }
  EXPECT_EQ(0, wrong) << "pixels unlike the whole picture";
}

}  // namespace
