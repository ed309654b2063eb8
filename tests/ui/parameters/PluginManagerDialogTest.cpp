// The plug-in manager on the display (Xvfb) over an engine of its own that
// loads the test plug-ins: its rows follow the engine's answers, a file
// listed already or not a plug-in is refused with its message, Remove and
// Plugin Settings name the selected row, and Close (not the close box)
// stores the paths after its commands.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "LeaveWithoutButtons.h"
#include "RecordingScriptToolsPort.h"
#include "tests/app/WindowShot.h"
#include "tests/app/config/WhenModal.h"
#include "tests/engine/plugins/TestPluginPaths.h"
#include "tests/support/GuiTest.h"
#include "tests/support/Keyboard.h"
#include "ui/parameters/PluginManagerDialog.h"
#include "ui/parameters/PluginPaths.h"

namespace {

// Each test gets its own engine, call record and folder. The dialog's port and the shell share
// m_state: tests put the user's choices in there and read the calls back from it.
class PluginManagerDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    // A skip leaves SetUp here, yet TearDown still runs, so it has to cope with no dialog, no
    // engine and an empty folder name.
    SKIP_WITHOUT_DISPLAY();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    SetMainEventTarget(&m_main);
    m_engine = std::make_unique<ObdiiInternalAPI>();
    m_state.engine = m_engine.get();
    char folder[] = "/tmp/plugin-manager-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    m_folder = folder;
  }
  void TearDown() override {
    // Destroy only marks a top-level window for deletion. The pump lets the deletion happen while
    // the engine and the event target still exist, so the dialog never outlives what its port
    // uses.
    if (m_dialog) m_dialog->Destroy();
    PumpGui();
    SetMainEventTarget(nullptr);
    m_engine.reset();
    if (!m_folder.empty()) std::system(("rm -rf " + m_folder).c_str());
  }
  PluginManagerDialog* Open() {
    // Replaces m_dialog without destroying the previous one, so a test that opens a second dialog
    // must destroy the first itself.
    m_dialog = new PluginManagerDialog(std::make_unique<RecordingScriptToolsPort>(m_state), m_shell, nullptr);
    m_dialog->Move(OutOfTheWay(m_dialog->GetSize()));
    // The dialog asks for the plug-in list as it opens; pumping lets the answer arrive before the
    // test looks at the rows.
    PumpGui();
    return m_dialog;
  }
  // Adds the file as the user picks it, and lets the answers arrive.
  std::vector<std::string> Add(const wxString& path, std::vector<DialogAnswer> expected = {}) {
    m_state.files = {path};
    // Has to live through both the press and the pump, since a message box may come up in either.
    // What it has seen is returned as title and text joined by a newline; an empty result means no
    // box appeared.
    ModalDialogAnswers answers(std::move(expected));
    PressButton(m_dialog, PluginManagerDialog::kAddId);
    PumpGui();
    return answers.Seen();
  }
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    wxListCtrl* list = m_dialog->GetList();
    for (long row = 0; row < list->GetItemCount(); ++row)
      rows.push_back(list->GetItemText(row, 0).utf8_string() + " | " + list->GetItemText(row, 1).utf8_string());
    return rows;
  }
  void SelectRow(long row) {
    m_dialog->GetList()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // Runs the update handlers at once, so the buttons that depend on a selection change now and
    // not at some later idle moment.
    m_dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  }

  wxEvtHandler m_main;
  std::unique_ptr<ObdiiInternalAPI> m_engine;
  RecordingScriptToolsPort::State m_state;
  // Built from m_state, so it must stay declared after it.
  RecordingScriptToolsShell m_shell{m_state};
  PluginManagerDialog* m_dialog = nullptr;
  std::string m_folder;
};

// Asks a separate engine for the name, so the expected text does not come from the dialog under
// test. The result is empty if the plug-in did not load, which the caller checks.
std::string PluginName() {
  YArrayString paths, names;
  ObdiiInternalAPI engine;
  engine.PluginLoad(TEST_PLUGIN_COMPLETE);
  engine.PluginGetList(paths, names);
  return names.GetCount() ? names.GetAt(0).c_str() : "";
}

TEST_F(PluginManagerDialogTest, AddListsTheEngineAnswerAndRefusesTheSameFileAgain) {
  Open();
  EXPECT_EQ(std::vector<std::string>{"GetPluginList"}, m_state.calls);
  EXPECT_TRUE(Rows().empty());
  // Button states are set by update handlers, so these must run before the two checks below mean
  // anything.
  m_dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_FALSE(m_dialog->FindWindow(PluginManagerDialog::kRemoveId)->IsEnabled());
  EXPECT_FALSE(m_dialog->FindWindow(PluginManagerDialog::kSettingsId)->IsEnabled());

  EXPECT_TRUE(Add(TEST_PLUGIN_COMPLETE).empty());
  const std::string name = PluginName();
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(std::vector<std::string>{std::string(TEST_PLUGIN_COMPLETE) + " | " + name}, Rows());
  // The record still holds the request made on opening. Adding the file posts the load and then
  // asks for the list once more.
  EXPECT_EQ((std::vector<std::string>{"GetPluginList", std::string("LoadPlugin ") + TEST_PLUGIN_COMPLETE,
                                      "GetPluginList"}),
            m_state.calls);

  // The same file under another name: refused before anything is posted.
  const std::string folder = wxPathOnly(TEST_PLUGIN_COMPLETE).utf8_string();
  const std::string file = wxFileNameFromPath(TEST_PLUGIN_COMPLETE).utf8_string();
  const std::string link = m_folder + "/link.so";
  ASSERT_EQ(0, symlink(TEST_PLUGIN_COMPLETE, link.c_str()));
  // Three spellings of one file: the path itself, the path with "/./" in it, and a symbolic link.
  // Comparing plain text would catch only the first.
  for (const std::string& same : {std::string(TEST_PLUGIN_COMPLETE), folder + "/./" + file, link}) {
    m_state.calls.clear();
    EXPECT_EQ(std::vector<std::string>{"Error\nThat plugin is already loaded!"},
              Add(same, {{"already loaded", wxID_OK}}))
        << same;
    EXPECT_TRUE(m_state.calls.empty()) << same;
  }
  // Another file whose name differs only in letter case is another file.
  EXPECT_FALSE(m_dialog->IsPluginListed(wxString(TEST_PLUGIN_COMPLETE).Upper()));
}

// The box names the file by the path chosen and says why it did not load.
TEST_F(PluginManagerDialogTest, AFileThatIsNoPluginIsReportedWithItsPathAndTheReason) {
  Open();
  const std::string text = m_folder + "/notes.so";
  // These 13 bytes are less than an ELF header, so the dynamic loader gives "file too short" as
  // its reason.
  std::ofstream(text) << "not a library";
  chmod(text.c_str(), 0644);
  // The C library: a shared library without the plug-in exports.
  Dl_info libc;
  // The C library's path differs between systems, so it is looked up from the address of one of
  // its functions.
  ASSERT_NE(0, dladdr(reinterpret_cast<void*>(&getpid), &libc));
  const std::pair<std::string, std::string> cases[] = {
      {text, "file too short"},
      {libc.dli_fname, "undefined symbol: Plugin_GetPluginApiVersion"},
      {TEST_PLUGIN_VERSION2, "plugin API version 2 is not supported (version 1 and below are)"},
  };
  for (const auto& [path, reason] : cases) {
    EXPECT_EQ(std::vector<std::string>{"Error\nFailed to load plugin: " + path + "\n\n" + reason},
              Add(path, {{"Failed to load plugin", wxID_OK}}));
  }
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ("LoadPlugin " + std::string(TEST_PLUGIN_VERSION2), m_state.calls.back()) << "the list is not asked again";
}

TEST_F(PluginManagerDialogTest, RemoveAndSettingsNameTheSelectedRow) {
  Open();
  Add(TEST_PLUGIN_COMPLETE);
  ASSERT_EQ(1u, Rows().size());
  SelectRow(0);
  EXPECT_TRUE(m_dialog->FindWindow(PluginManagerDialog::kRemoveId)->IsEnabled());
  EXPECT_TRUE(m_dialog->FindWindow(PluginManagerDialog::kSettingsId)->IsEnabled());
  m_state.calls.clear();
  // Settings comes first because Remove takes the row away. Neither press is followed by a pump,
  // so both commands name the row while it is still selected.
  PressButton(m_dialog, PluginManagerDialog::kSettingsId);
  PressButton(m_dialog, PluginManagerDialog::kRemoveId);
  PumpGui();
  EXPECT_EQ((std::vector<std::string>{std::string("ShowPluginSettings ") + TEST_PLUGIN_COMPLETE,
                                      std::string("UnloadPlugin ") + TEST_PLUGIN_COMPLETE, "GetPluginList"}),
            m_state.calls);
  EXPECT_TRUE(Rows().empty());
}

TEST_F(PluginManagerDialogTest, CloseStoresThePathsAfterItsCommandsAndTheCloseBoxStoresNothing) {
  Open();
  m_state.calls.clear();
  // Set up before ShowModal, which does not return until the dialog is closed; the press has to
  // come from inside its modal loop.
  WhenModal<PluginManagerDialog> user([](PluginManagerDialog& dialog) { PressButton(&dialog, wxID_OK); });
  EXPECT_EQ(wxID_OK, m_dialog->ShowModal());
  // The list is empty here, so the commands are followed by a store of 0 paths. Comparing the
  // whole list fixes the order too.
  EXPECT_EQ((std::vector<std::string>{"LoadPluginParameters", "DumpPidInfo 01", "RefreshPidList",
                                      "store plugin paths 0"}),
            m_state.calls);
  // Open puts a new dialog in m_dialog and TearDown destroys only that one, so the first goes
  // here.
  m_dialog->Destroy();

  Open();
  Add(TEST_PLUGIN_COMPLETE);
  m_state.calls.clear();
  m_state.pluginPathsStored = false;
  // The same dialog is shown and left twice, by the close box and by Escape. It is not destroyed
  // in between, so its row must survive both.
  for (const bool escape : {false, true}) {
    WhenModal<PluginManagerDialog> user(
        [escape](PluginManagerDialog& dialog) { LeaveWithoutButtons(dialog, dialog.GetList(), escape); });
    EXPECT_EQ(wxID_CANCEL, m_dialog->ShowModal()) << escape;
  }
  EXPECT_TRUE(m_state.calls.empty());
  EXPECT_FALSE(m_state.pluginPathsStored);
  // Closing the same dialog properly now stores its one path, which shows that the empty results
  // above came from the way it was left and not from an empty list.
  WhenModal<PluginManagerDialog> close([](PluginManagerDialog& dialog) { PressButton(&dialog, wxID_OK); });
  EXPECT_EQ(wxID_OK, m_dialog->ShowModal());
  ASSERT_EQ(1u, m_state.pluginPaths.size());
  EXPECT_EQ(TEST_PLUGIN_COMPLETE, m_state.pluginPaths[0]);
}

TEST_F(PluginManagerDialogTest, TabGoesThroughTheControlsInOrder) {
  Open();
  Add(TEST_PLUGIN_COMPLETE);
  // Tab passes over disabled buttons, and Remove and Settings are enabled only with a row
  // selected. Without this the order below could not hold.
  SelectRow(0);
  m_dialog->Show();
  PumpGui();
  EXPECT_TRUE(KeepScreenshot(GrabWindow(m_dialog), "PluginManagerDialog"));
  std::vector<wxWindow*> order = {m_dialog->GetList()};
  for (const int id : {PluginManagerDialog::kAddId, PluginManagerDialog::kRemoveId, PluginManagerDialog::kSettingsId,
                       int(wxID_OK)})
    order.push_back(m_dialog->FindWindow(id));
  TypeKeys(order[0], {});
  wxUIActionSimulator keyboard;
  for (size_t i = 1; i < order.size(); ++i) {
    keyboard.Char(WXK_TAB);
    // A simulated key travels through the display server and arrives later, so the test waits for
    // the focus to move before it sends the next Tab.
    EXPECT_TRUE(PumpUntil([&] { return HasFocusIn(order[i]); })) << i;
  }
}

TEST(PluginPathsTest, CanonicalPathsCompareExactly) {
  wxArrayString listed;
  listed.Add(TEST_PLUGIN_COMPLETE);
  EXPECT_TRUE(IsPluginPathListed(listed, TEST_PLUGIN_COMPLETE));
  // Goes up one folder and back into it: /a/b/c.so becomes /a/b/../b/c.so, which must resolve to
  // the listed path.
  EXPECT_TRUE(IsPluginPathListed(listed, wxPathOnly(TEST_PLUGIN_COMPLETE) + "/../" +
                                             wxFileName(wxPathOnly(TEST_PLUGIN_COMPLETE)).GetFullName() + "/" +
                                             wxFileNameFromPath(TEST_PLUGIN_COMPLETE)));
  EXPECT_FALSE(IsPluginPathListed(listed, TEST_PLUGIN_FAILING));
  EXPECT_FALSE(IsPluginPathListed(wxArrayString(), TEST_PLUGIN_COMPLETE));
  // A file that does not exist cannot be resolved, so its path comes back unchanged.
  EXPECT_EQ("/no/such/file.so", CanonicalPluginPath("/no/such/file.so"));
}

}  // namespace
