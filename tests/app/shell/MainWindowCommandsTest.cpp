// The main window's configuration, window and tool commands on the program's
// own main window: the update-UI states, the connection guard, the pane
// switcher, full screen, the configuration commands and the start pages.
#include <gtest/gtest.h>

#include <wx/aui/aui.h>
#include <wx/file.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ShellTestEnvironment.h"
#include "app/base/AppIdentity.h"
#include "app/toolwindows/DialogRunners.h"
#include "app/events/VexdralEvents.h"
#include "app/logging/LogFileController.h"
#include "app/base/CommandIds.h"
#include "app/base/DialogResultIds.h"
#include "app/worker/Obd2Thread.h"
#include "app/base/WebLink.h"
#include "app/shell/MainCommandTable.h"
#include "app/config/AppSettings.h"
#include "app/config/ConfigurationDocument.h"
#include "app/config/StartPage.h"
#include "app/worker/internal/Obd2ThreadState.h"
#include "app/shell/DashboardTabs.h"
#include "app/shell/PaneSwitcher.h"
#include "app/shell/StartPageFrame.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/PlaybackController.h"
#include "app/shell/MainCommands.h"
#include "app/config/ConfigurationHost.h"
#include "app/shell/VexdralFrame.h"
#include "foundation/YFolders.h"
#include "foundation/YXmlFunctions.h"
#include "tests/app/WindowShot.h"
#include "tests/app/shell/PlainDialogs.h"
#include "tests/support/GuiTest.h"
#include "tests/support/MainWindowPieces.h"
#include "tests/support/ProgramObjects.h"

namespace {

// Sets the worker's connection and logging state as its getters read it.
void SetWorkerState(bool connected, uint32_t loggingMode) {
  Obd2ThreadState& s = WorkerState();
  // Held until the function returns, so whoever takes the same lock sees both fields change
  // together.
  WorkerLock hold(s.lock);
  s.connected = connected;
  s.loggingMode = loggingMode;
}

// Empties the worker's queue and returns the event types in the order they were posted. Since
// nothing is left behind, the next call reports only what was posted after this one. Tests also
// call it just to discard commands.
std::vector<wxEventType> TakePostedCommands() {
  Obd2ThreadState& s = WorkerState();
  WorkerLock hold(s.lock);
  std::vector<wxEventType> types;
  // The types are copied out first, because clearing the queue lets go of the command objects.
  for (const auto& command : s.commands) types.push_back(command->GetEventType());
  s.commands.clear();
  return types;
}

struct UpdateUiState {
  bool enabled;
  bool checked;
};

// The update the menu bar sends for the command's entry.
UpdateUiState RunUpdateUi(VexdralFrame* frame, int id) {
  wxUpdateUIEvent event(id);
  // FindItem fills in the menu that holds the entry. The event has to carry it as its object,
  // since the rules tell a command's own entry from other senders by that object.
  wxMenu* menu = nullptr;
  frame->GetMenuBar()->FindItem(id, &menu);
  event.SetEventObject(menu);
  frame->ProcessWindowEvent(event);
  // An event on which no handler called Enable leaves the entry as it was and counts as enabled
  // here. One on which no handler called Check counts as unchecked.
  return {!event.GetSetEnabled() || event.GetEnabled(), event.GetSetChecked() && event.GetChecked()};
}

class MainWindowCommands : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_SHELL();
    frame_ = GetMainFrame();
    ASSERT_NE(frame_, nullptr);
    // The tests share one main window and one worker state, so each begins disconnected, with no
    // logging and an empty queue, whatever ran before. TearDown puts the same state back.
    SetWorkerState(false, OBD2_LOGGING_NONE);
    TakePostedCommands();
  }
  void TearDown() override {
    SetWorkerState(false, OBD2_LOGGING_NONE);
    TakePostedCommands();
    CloseShownToolTabs();
  }
  VexdralFrame* frame_ = nullptr;
};

// Sets the worker's state directly and sends the update events one by one, so no real connection
// is needed.
TEST_F(MainWindowCommands, UpdateUiStatesFollowTheConnectionAndTheLog) {
  // Connect and Disconnect are opposites. The script editor does not depend on the connection, but
  // is off in both logging modes.
  const struct {
    const char* state;
    bool connected;
    uint32_t loggingMode;
    int id;
    bool enabled;
  } cases[] = {
      {"idle", false, OBD2_LOGGING_NONE, ID_CONNECT, true},
      {"idle", false, OBD2_LOGGING_NONE, ID_DISCONNECT, false},
      {"idle", false, OBD2_LOGGING_NONE, ID_SCRIPT_EDITOR, true},
      {"connected", true, OBD2_LOGGING_NONE, ID_CONNECT, false},
      {"connected", true, OBD2_LOGGING_NONE, ID_DISCONNECT, true},
      {"connected", true, OBD2_LOGGING_NONE, ID_SCRIPT_EDITOR, true},
      {"recording", true, OBD2_LOGGING_RECORDING, ID_SCRIPT_EDITOR, false},
      {"monitoring", true, OBD2_LOGGING_MONITORING, ID_SCRIPT_EDITOR, false},
  };
  for (const auto& c : cases) {
    SetWorkerState(c.connected, c.loggingMode);
    EXPECT_EQ(c.enabled, RunUpdateUi(frame_, c.id).enabled) << c.state << " " << c.id;
  }
}

// A command's rule sets its menu entry and the tools the table placed, and
// leaves alone a tab's control or tool that only shares the command's id.
TEST_F(MainWindowCommands, ARuleReachesOnlyItsCommandsEntries) {
  VexdralChildFrame* tab = frame_->GetToolWindow(ToolWindowKind::Alerts);
  frame_->ShowChildFrame(tab);
  // Has the command's id but is no entry of the command, as does the tool added below.
  auto* control = new wxPanel(tab, ID_MOVE_TO_END);
  auto* tabBar = new wxToolBar(tab, wxID_ANY);
  tabBar->AddTool(ID_MOVE_TO_END, "End", wxNullBitmap);
  wxMenu* menu = nullptr;
  frame_->GetMenuBar()->FindItem(ID_MOVE_TO_END, &menu);
  auto* fullScreenBar = wxDynamicCast(frame_->FindWindow(ID_FULL_SCREEN_TOOLBAR), wxToolBar);
  ASSERT_NE(fullScreenBar, nullptr);
  const struct {
    const char* source;
    // The sender is where the event starts its way through the handlers, and the object is what it
    // names as its source. The menu entry's event starts at the frame but names the menu.
    wxEvtHandler* sender;
    wxObject* object;
    bool reached;
  } cases[] = {
      {"the menu entry", frame_, menu, true},
      {"the full-screen toolbar's tool", fullScreenBar, fullScreenBar, true},
      {"a tab's control", control, control, false},
      {"a tab's toolbar tool", tabBar, tabBar, false},
  };
  for (const auto& c : cases) {
    wxUpdateUIEvent event(ID_MOVE_TO_END);
    event.SetEventObject(c.object);
    // An update event propagates like a command event, so those sent in the tab can climb through
    // the parents to the frame's rules. The rule has to turn them away by their object.
    c.sender->ProcessEvent(event);
    // True once a handler has called Enable with either value, so the check does not depend on
    // whether the command is on or off just now.
    EXPECT_EQ(c.reached, event.GetSetEnabled()) << c.source;
  }
  // Both share the command's id, so they are removed before a later lookup by that id could find
  // them.
  control->Destroy();
  tabBar->Destroy();
}

TEST_F(MainWindowCommands, SaveIsEnabledOnlyWhileModifiedAndPrintOnlyForAPrintingTab) {
  ConfigurationDocument* document = frame_->GetConfigurationDocument();
  // Starts from a known value, since the document is shared with the other tests.
  document->SetModified(false);
  EXPECT_FALSE(RunUpdateUi(frame_, ID_SAVE_CONFIGURATION).enabled);
  document->SetModified(true);
  EXPECT_TRUE(RunUpdateUi(frame_, ID_SAVE_CONFIGURATION).enabled);
  // Cleared again, so no later command meets a modified document and asks about saving it.
  document->SetModified(false);
  frame_->ShowDiagnosticsPage();
  EXPECT_FALSE(RunUpdateUi(frame_, ID_PRINT).enabled);
}

TEST_F(MainWindowCommands, ViewTogglesCheckWhatIsShown) {
  EXPECT_TRUE(RunUpdateUi(frame_, ID_TOGGLE_TOOLBAR).checked);
  frame_->ProcessCommand(ID_TOGGLE_TOOLBAR);
  // Asks the AUI manager for the pane itself, so the check mark is compared with what is really
  // shown and not only with its own earlier value.
  EXPECT_FALSE(MainAuiManager(frame_).GetPane(MainToolBar(frame_)).IsShown());
  EXPECT_FALSE(RunUpdateUi(frame_, ID_TOGGLE_TOOLBAR).checked);
  // The second toggle proves the way back, and also leaves the shared window as it was.
  frame_->ProcessCommand(ID_TOGGLE_TOOLBAR);
  EXPECT_TRUE(RunUpdateUi(frame_, ID_TOGGLE_TOOLBAR).checked);

  frame_->ProcessCommand(ID_TOGGLE_STATUS_BAR);
  EXPECT_FALSE(RunUpdateUi(frame_, ID_TOGGLE_STATUS_BAR).checked);
  frame_->ProcessCommand(ID_TOGGLE_STATUS_BAR);
  EXPECT_TRUE(RunUpdateUi(frame_, ID_TOGGLE_STATUS_BAR).checked);
}

TEST_F(MainWindowCommands, ConnectionGuardPassesWhenConnectedAndIdle) {
  SetWorkerState(true, OBD2_LOGGING_NONE);
  // No answers are prepared because no dialog is expected. The empty list afterwards shows that
  // none came up.
  ModalDialogAnswers answers({});
  EXPECT_TRUE(frame_->GetCommands().CheckConnectionForOperation(false));
  EXPECT_TRUE(answers.Seen().empty());
}

TEST_F(MainWindowCommands, ConnectionGuardRefusesWhileLoggingWithoutThePrompt) {
  SetWorkerState(true, OBD2_LOGGING_RECORDING);
  ModalDialogAnswers answers({{"You cannot perform this operation while data logging is active!", wxID_OK}});
  // Refused although the argument is true: active logging outweighs it, and the connection prompt
  // does not appear.
  EXPECT_FALSE(frame_->GetCommands().CheckConnectionForOperation(true));
  ASSERT_EQ(1u, answers.Seen().size());
  // Position 0 means that the recorded entry begins with "Error".
  EXPECT_EQ(0u, answers.Seen()[0].find("Error"));
}

// The argument decides the result only after the prompt is accepted: OK returns it unchanged, true
// or false, while Cancel returns false even when it is true.
TEST_F(MainWindowCommands, ConnectionGuardPromptsWhenNotConnected) {
  const struct {
    int promptAnswer;
    bool proceed;
    bool expected;
    // Two when OK leads on to the Connect dialog, one when the prompt is cancelled.
    size_t dialogs;
  } cases[] = {
      {wxID_OK, true, true, 2},
      {wxID_OK, false, false, 2},
      {wxID_CANCEL, true, false, 1},
  };
  for (const auto& c : cases) {
    // OK in the prompt runs Connect, whose dialog posts the open command.
    ModalDialogAnswers answers({{"Connection Required", c.promptAnswer}, {"Connect...", wxID_OK}});
    EXPECT_EQ(c.expected, frame_->GetCommands().CheckConnectionForOperation(c.proceed));
    EXPECT_EQ(c.dialogs, answers.Seen().size());
    // Taken in every row, so the next one counts only its own commands.
    const std::vector<wxEventType> posted = TakePostedCommands();
    if (c.promptAnswer == wxID_OK) {
      // Must hold before the first element is read.
      ASSERT_EQ(1u, posted.size());
      EXPECT_EQ(EVT_OBD_CMD_OPEN_CONNECTION, posted[0]);
    } else {
      EXPECT_TRUE(posted.empty());
    }
  }
}

// Kept outside the test because the runner is a plain function with no captures. The test fills it
// in before each command.
DialogResult g_connectAnswer;
DialogResult AnswerConnect(ShellContext&, const DialogRequest&) { return g_connectAnswer; }

TEST_F(MainWindowCommands, ConnectFollowsTheDialogsAnswer) {
  SetDialogRunner(DialogKind::Connect, AnswerConnect);
  // OK posts the open command in both forms of the flag, the settings answer only leads to the
  // connection tab, and Cancel does neither.
  const struct {
    int code;
    bool auxOnly;
    bool posts;
    bool showsSettings;
  } cases[] = {
      {wxID_OK, true, true, false},
      {wxID_OK, false, true, false},
      {ID_ADJUST_SETTINGS, false, false, true},
      {wxID_CANCEL, false, false, false},
  };
  for (const auto& c : cases) {
    // Brings another page to the front first, so a settings tab shown by an earlier row cannot
    // count for this one.
    frame_->ShowDiagnosticsPage();
    g_connectAnswer.code = c.code;
    g_connectAnswer.flag = c.auxOnly;
    frame_->ProcessCommand(ID_CONNECT);
    std::vector<bool> auxFlags;
    {
      // The enclosing block releases the lock before the window checks below.
      Obd2ThreadState& s = WorkerState();
      WorkerLock hold(s.lock);
      // Reads the queue itself instead of using TakePostedCommands, because the event type alone
      // would not show the flag.
      for (const auto& command : s.commands)
        if (auto* open = dynamic_cast<ObdCmdOpenConnectionEvent*>(command.get())) auxFlags.push_back(open->GetAuxInputsOnly());
      s.commands.clear();
    }
    // Comparing whole vectors checks the number of open commands and the flag together: {true} for
    // the first row, an empty vector for Cancel.
    EXPECT_EQ(c.posts ? std::vector<bool>{c.auxOnly} : std::vector<bool>{}, auxFlags) << c.code;
    wxAuiNotebook* notebook = frame_->GetNotebook();
    const bool settingsShown = notebook->GetCurrentPage() == frame_->GetToolWindow(ToolWindowKind::ConnectionInfo);
    EXPECT_EQ(c.showsSettings, settingsShown) << c.code;
  }
  // The runner is registered for the whole program, so it is put back for the tests that follow.
  SetDialogRunner(DialogKind::Connect, RunPlainDialog);
}

DialogResult g_promptAnswer;
DialogResult AnswerPrompt(ShellContext&, const DialogRequest&) { return g_promptAnswer; }

// The data view's prompt runs Monitor and Record as their menu items do:
// while playback runs both are disabled and the answer starts nothing; the
// log being played stays as it is.
TEST_F(MainWindowCommands, DataViewPromptStartsOnlyWhatTheMenuAllows) {
  SetDialogRunner(DialogKind::DataViewPrompt, AnswerPrompt);
  LogFileController* controller = frame_->GetLogFileController();
  // Both starting answers appear twice, with and without playback, so playback is the only
  // difference between a refused row and a started one.
  const struct {
    int answer;
    bool playing;
    bool starts;
  } cases[] = {
      {ID_RECORD_DATA, true, false},
      {ID_MONITOR_DATA, true, false},
      {wxID_CANCEL, false, false},
      {ID_MONITOR_DATA, false, true},
      {ID_RECORD_DATA, false, true},
  };
  for (const auto& c : cases) {
    // NewLogFile asks about a modified log, so the flag is cleared before it is called.
    controller->SetModified(false);
    ASSERT_TRUE(frame_->GetPlaybackController().NewLogFile());
    LogFileDocument& log = controller->GetDocument();
    log.SetStartTime(1000000);
    // Twenty frames without values, 100 ms apart, are enough for playback to run.
    for (uint32_t i = 0; i < 20; ++i) {
      log.BeginFrame(1000000 + 100 * i);
      log.EndFrame();
    }
    log.SetCurrentFrame(0);
    // Adding frames marks the log as modified. Clearing that keeps the save question away while
    // the prompt is being answered.
    controller->SetModified(false);
    // Connected in the playing rows too, so what refuses Monitor and Record there is the playback
    // and not a missing connection.
    SetWorkerState(true, OBD2_LOGGING_NONE);
    // The menus updated before playback starts: a Record item left enabled
    // by that update must not let the prompt's Record through.
    frame_->DoMenuUpdates();
    if (c.playing) frame_->ProcessCommand(ID_PLAY);
    // Without this, a row whose playback failed to start would test the wrong state.
    ASSERT_EQ(frame_->GetPlaybackController().IsRunning(), c.playing);
    g_promptAnswer.code = c.answer;
    ModalDialogAnswers answers({});
    // Showing the data view is what raises the prompt, and AnswerPrompt returns this row's code
    // for it.
    frame_->ShowChildFrame(frame_->GetToolWindow(ToolWindowKind::DataView));
    const std::vector<wxEventType> posted = TakePostedCommands();
    EXPECT_EQ(posted, c.starts ? std::vector<wxEventType>{EVT_OBD_CMD_START_LOGGING} : std::vector<wxEventType>{})
        << c.answer << " " << c.playing;
    EXPECT_TRUE(answers.Seen().empty()) << c.answer << " " << c.playing;
    EXPECT_EQ(frame_->GetPlaybackController().IsRunning(), c.playing) << c.answer;
    // Only the rows that start nothing promise to leave the log as it is.
    if (!c.starts) {
      EXPECT_EQ(controller->GetDocument().GetFrameCount(), 20u) << c.answer << " " << c.playing;
    }
    // Refreshes the menu states so that Stop is judged by the present state. Stopping here ends
    // the playing rows' playback before the next row builds its log.
    frame_->DoMenuUpdates();
    frame_->ProcessCommand(ID_STOP);
  }
  SetDialogRunner(DialogKind::DataViewPrompt, RunPlainDialog);
  controller->SetModified(false);
  frame_->GetPlaybackController().NewLogFile();
}

TEST_F(MainWindowCommands, DisconnectPostsOnlyWhileConnected) {
  // Sent while disconnected first: the command must then post nothing, even though it was called
  // directly and not through its menu entry.
  frame_->ProcessCommand(ID_DISCONNECT);
  EXPECT_TRUE(TakePostedCommands().empty());
  SetWorkerState(true, OBD2_LOGGING_NONE);
  frame_->ProcessCommand(ID_DISCONNECT);
  EXPECT_EQ(std::vector<wxEventType>{EVT_OBD_CMD_CLOSE_CONNECTION}, TakePostedCommands());
}

TEST_F(MainWindowCommands, OnlineSupportOpensTheHelpBook) {
  std::vector<wxString> opened;
  // The replacement holds a reference to the local vector, so it must be removed before the test
  // returns, as is done right after the command.
  SetWebLinkOpenerForTesting([&opened](const wxString& address) {
    opened.push_back(address);
    return true;
  });
  frame_->ProcessCommand(ID_ONLINE_SUPPORT);
  SetWebLinkOpenerForTesting({});
  EXPECT_EQ(std::vector<wxString>{GetHelpContentsAddress()}, opened);
}

TEST_F(MainWindowCommands, LanguageCommandStoresTheCodeAndShowsTheNotice) {
  {
    // The inner block ends this set of answers before the second one is created for the switch
    // back.
    ModalDialogAnswers answers({{"Language Change", wxID_OK}});
    frame_->ProcessCommand(ID_LANGUAGE_SWEDISH);
    EXPECT_EQ(1u, answers.Seen().size());
  }
  EXPECT_EQ("SV", GetAppSettings()->GetLocale());
  ModalDialogAnswers answers({{"Language Change", wxID_OK}});
  // Switches back to English, so the stored setting does not carry over into other tests.
  frame_->ProcessCommand(ID_LANGUAGE_ENGLISH);
  EXPECT_EQ("EN", GetAppSettings()->GetLocale());
}

TEST_F(MainWindowCommands, FullScreenTwiceRestoresThePanes) {
  wxAuiManager& aui = MainAuiManager(frame_);
  frame_->ProcessCommand(ID_FULL_SCREEN);
  EXPECT_TRUE(frame_->IsFullScreen());
  // The normal toolbar and the data control panel give way to the full-screen toolbar. The second
  // half of the test expects the exact reverse.
  EXPECT_FALSE(aui.GetPane(MainToolBar(frame_)).IsShown());
  EXPECT_FALSE(aui.GetPane(frame_->GetDataControlPanel()).IsShown());
  EXPECT_TRUE(aui.GetPane(FullScreenToolBar(frame_)).IsShown());
  EXPECT_TRUE(RunUpdateUi(frame_, ID_FULL_SCREEN).checked);
  // The playback toolbar shows whole, with the way back out of full screen.
  PumpGui();
  wxToolBar* bar = FullScreenToolBar(frame_);
  EXPECT_TRUE(bar->IsShown());
  EXPECT_GE(bar->GetSize().GetHeight(), bar->GetBestSize().GetHeight());
  // A fixed lower bound besides the best size, which would prove little if it were itself close to
  // zero.
  EXPECT_GE(bar->GetSize().GetHeight(), 16);
  ASSERT_NE(bar->FindById(ID_FULL_SCREEN), nullptr);
  wxWindow* slider = bar->FindControl(ID_FRAME_SLIDER);
  ASSERT_NE(slider, nullptr);
  EXPECT_GT(slider->GetSize().GetWidth(), 0);
  EXPECT_GT(slider->GetSize().GetHeight(), 0);

  frame_->ProcessCommand(ID_FULL_SCREEN);
  EXPECT_FALSE(frame_->IsFullScreen());
  EXPECT_TRUE(aui.GetPane(MainToolBar(frame_)).IsShown());
  EXPECT_TRUE(aui.GetPane(frame_->GetDataControlPanel()).IsShown());
  EXPECT_FALSE(aui.GetPane(FullScreenToolBar(frame_)).IsShown());
  EXPECT_FALSE(RunUpdateUi(frame_, ID_FULL_SCREEN).checked);
}

// GTK refuses Tab in a menu's accelerators (with a warning at each start):
// the frame takes Ctrl+Tab itself, before the focused window.
TEST_F(MainWindowCommands, CtrlTabOpensTheSwitcher) {
  // Only Ctrl+Tab with no other modifier counts. Tab alone and Ctrl+Shift+Tab must open nothing.
  const struct {
    int modifiers;
    size_t switchers;
  } cases[] = {{wxMOD_CONTROL, 1}, {wxMOD_NONE, 0}, {wxMOD_CONTROL | wxMOD_SHIFT, 0}};
  for (const auto& c : cases) {
    // Cancel closes the switcher without choosing a tab.
    ModalDialogAnswers answers({{"Pane Switcher", wxID_CANCEL}});
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_TAB;
    key.m_controlDown = c.modifiers & wxMOD_CONTROL;
    key.m_shiftDown = c.modifiers & wxMOD_SHIFT;
    key.SetEventObject(frame_->GetNotebook());
    // Sent to the notebook, the key event propagates up to the frame, as one from a window inside
    // a tab would.
    frame_->GetNotebook()->ProcessWindowEvent(key);
    EXPECT_EQ(c.switchers, answers.Seen().size()) << c.modifiers;
  }
}

// A tab's title reads in the switcher as on its tab: "&" is no mnemonic.
TEST_F(MainWindowCommands, SwitcherShowsAnAmpersandOfATitle) {
  // The dialog is only constructed, never shown, since its child windows already carry the labels.
  PaneSwitcherItems items;
  items.AddGroup("Tab Windows", "pages");
  items.AddItem("Tables & Maps", "tab", 0, wxNullBitmap, frame_->GetNotebook());
  PaneSwitcherDialog dialog(items, frame_, wxID_ANY, "Pane Switcher");
  std::vector<std::string> shown;
  for (wxWindow* child : dialog.GetChildren())
    if (auto* text = dynamic_cast<wxStaticText*>(child)) shown.push_back(text->GetLabelText().utf8_string());
  // GetLabelText removes mnemonic marks, so the title comes back whole only if the dialog doubled
  // its ampersand in the label. The order is that in which the texts were created, the group title
  // first.
  EXPECT_EQ((std::vector<std::string>{"Tab Windows", "Tables & Maps"}), shown);
}

TEST_F(MainWindowCommands, SwitcherFromTheLastTabChoosesTheFirst) {
  wxAuiNotebook* notebook = frame_->GetNotebook();
  // With a single page the last tab would also be the first, and the wrap would prove nothing.
  ASSERT_GE(notebook->GetPageCount(), 2u);
  const size_t last = notebook->GetPageCount() - 1;
  notebook->SetSelection(last);
  // The switcher preselects the item after the focused one, so selecting the page is not enough
  // and the focus has to be in it.
  notebook->GetPage(last)->SetFocus();
  {
    ModalDialogAnswers answers({{"Pane Switcher", wxID_OK}});
    frame_->ProcessCommand(ID_SWITCH_WINDOW);
    EXPECT_EQ(1u, answers.Seen().size());
  }
  EXPECT_EQ(0, notebook->GetSelection());
}

// Answers the save question Yes and the "Save Configuration" file dialog OK
// with a path of the test's.
class SaveAsAnswers : public wxModalDialogHook {
 public:
  // The hook is active exactly as long as the object lives, so tests limit it with a block around
  // the command.
  explicit SaveAsAnswers(const wxString& path) : m_path(path) { Register(); }
  ~SaveAsAnswers() override { Unregister(); }
  // One entry for each dialog in order of appearance: the message of a file dialog or message box,
  // the title of anything else.
  std::vector<std::string> seen;

 protected:
  // wx calls this before showing a modal dialog. A result other than wxID_NONE becomes the
  // dialog's answer, and the dialog is not shown.
  int Enter(wxDialog* dialog) override {
    if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
      seen.push_back(files->GetMessage().utf8_string());
      files->SetPath(m_path);
      // GTK's chooser takes the folder in the background.
      for (int i = 0; i < 100 && files->GetPath() != m_path; ++i) {
        // Lets the chooser's pending events run. The wait is limited to 100 rounds of 10 ms, about
        // a second, so a path that is never taken over cannot hang the test.
        wxTheApp->Yield(true);
        wxMilliSleep(10);
      }
      return wxID_OK;
    }
    auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
    seen.push_back(box ? box->GetMessage().utf8_string() : dialog->GetTitle().utf8_string());
    // Applies to every dialog that is not a file dialog, so an error box is answered this way as
    // well.
    return wxID_YES;
  }
  void Exit(wxDialog*) override {}

 private:
  wxString m_path;
};

TEST_F(MainWindowCommands, NewConfigurationOnAModifiedUntitledOneSavesThroughSaveAs) {
  ConfigurationDocument* document = frame_->GetConfigurationDocument();
  ASSERT_TRUE(document->New());
  document->SetModified(true);
  // Set to some path, so that finding it cleared afterwards shows that the command did it.
  GetAppSettings()->SetDefaultConfigFile("/somewhere/old.cfg");
  const wxString path = wxString::FromUTF8(ShellHomeFolder()) + "/saved.cfg";
  {
    SaveAsAnswers answers(path);
    frame_->ProcessCommand(ID_NEW_CONFIGURATION);
    // The question comes first, and the file dialog follows because an untitled document has no
    // path to save to.
    ASSERT_EQ(2u, answers.seen.size());
    EXPECT_EQ("Do you want to save the current configuration file?", answers.seen[0]);
    EXPECT_EQ("Save Configuration", answers.seen[1]);
  }
  EXPECT_TRUE(wxFileName::FileExists(path));
  // New clears the default whatever the save did; the new one is untitled.
  EXPECT_EQ("", GetAppSettings()->GetDefaultConfigFile());
  EXPECT_TRUE(document->IsUntitled());
  EXPECT_FALSE(document->IsModified());
}

// Open Configuration on a file the program refuses: the error is told, and
// the configuration, its tabs, the title and the file start-up reopens stay.
TEST_F(MainWindowCommands, OpenConfigurationOfARefusedFileKeepsWhatWasOpen) {
  ConfigurationDocument* document = frame_->GetConfigurationDocument();
  ConfigurationHost& host = frame_->GetConfigurationHost();
  ASSERT_TRUE(document->New());
  // An open tab gives a wrongly applied load something visible to destroy.
  frame_->OpenDashboardTab(DashboardTabKind::Classic, "My Gauges", wxString());
  const wxString home = wxString::FromUTF8(ShellHomeFolder());
  const wxString mine = home + "/mine.cfg";
  // Gives the document its file name and leaves it unmodified, two of the things checked after the
  // refusal.
  ASSERT_TRUE(document->Save(mine));
  GetAppSettings()->SetDefaultConfigFile(mine);
  // Runs the idle updates before the title is read, so the comparison below is made with a settled
  // title.
  RunIdle();
  const wxString title = frame_->GetTitle();
  const wxString refused = home + "/refused.cfg";
  {
    wxFile file(refused, wxFile::write);
    // The escape ends after 01 because "g" is not a hexadecimal digit. The block then closes the
    // file before it is opened.
    ASSERT_TRUE(file.Write("QMKF\x01garbage"));
  }
  {
    // The same hook serves for opening: it gives its path to any file dialog, and then answers the
    // error message.
    SaveAsAnswers answers(refused);
    frame_->ProcessCommand(ID_OPEN_CONFIGURATION);
    ASSERT_EQ(2u, answers.seen.size());
    EXPECT_EQ("Open Configuration", answers.seen[0]);
    EXPECT_EQ("Failed to open configuration file!\n\nFile: " + refused.utf8_string() + "\nReason: the file is damaged",
              answers.seen[1]);
  }
  // A change of title or tabs put off until idle time would show up before the checks.
  RunIdle();
  EXPECT_EQ(mine, GetAppSettings()->GetDefaultConfigFile());
  EXPECT_EQ(mine, document->GetFileName());
  EXPECT_FALSE(document->IsModified());
  ASSERT_EQ(1u, host.GetDashboardTabCount());
  EXPECT_EQ("My Gauges", host.GetDashboardTabTitle(0));
  EXPECT_EQ(title, frame_->GetTitle());
  // Drops the tab and the file name, so the next test finds a new configuration.
  ASSERT_TRUE(document->New());
  RunIdle();
}

// A configuration opened from among the program's shipped files is the
// program's: Save asks for a new file, and the shipped file keeps its bytes.
TEST_F(MainWindowCommands, SavingAShippedConfigurationAsksForANewFile) {
  ConfigurationDocument* document = frame_->GetConfigurationDocument();
  ASSERT_TRUE(document->New());
  const wxString home = wxString::FromUTF8(ShellHomeFolder());
  const wxString program = home + "/program";
  ASSERT_TRUE(wxFileName::Mkdir(program, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
  const wxString shipped = program + "/shipped.cfg";
  ASSERT_TRUE(document->Save(shipped));
  // Opened while the folder still counts as an ordinary one, which is also why the Save above
  // could write the file.
  ASSERT_TRUE(document->Open(shipped));
  // Bytes no save writes: a save over the file would replace them.
  const std::string kept = "the shipped bytes";
  // The temporary stream is closed at the end of the statement, so the bytes are on disk before
  // the save command runs.
  std::ofstream(shipped.utf8_string(), std::ios::binary) << kept;
  // Save is enabled only for a modified document.
  document->SetModified(true);
  // From here on the folder counts as the program's own, which turns the open file into a shipped
  // one.
  YSetProgramDataFolderForTesting(YString(program.utf8_str().data()));
  const wxString mine = home + "/mine.cfg";
  {
    SaveAsAnswers answers(mine);
    frame_->ProcessCommand(ID_SAVE_CONFIGURATION);
    EXPECT_EQ(std::vector<std::string>{"Save Configuration"}, answers.seen);
  }
  // Called ahead of the checks, so an assertion that ends the test early cannot leave the test's
  // folder in force.
  YSetProgramDataFolderForTesting(YString());
  EXPECT_TRUE(wxFileName::FileExists(mine));
  EXPECT_EQ(mine, document->GetFileName());
  EXPECT_FALSE(document->IsModified());
  std::ifstream in(shipped.utf8_string(), std::ios::binary);
  EXPECT_EQ(kept, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()))
      << "the shipped file was written";
  ASSERT_TRUE(document->New());
  RunIdle();
}

TEST_F(MainWindowCommands, DashboardTabsSurviveASaveAndOpen) {
  ConfigurationDocument* document = frame_->GetConfigurationDocument();
  ConfigurationHost& host = frame_->GetConfigurationHost();
  ASSERT_TRUE(document->New());
  YXmlNode data = YXmlNewElement("dynamic_tab_item_data");
  YXmlSetChildText(data, "gauge", "rpm");
  host.AddDashboardTab(DashboardTabKind::Vector, "My Vortyx", data);
  // The node belongs to the test and is deleted before the save, so the tab has to have taken what
  // it needs from it by then.
  YXmlDeleteElement(data);
  frame_->OpenDashboardTab(DashboardTabKind::Classic, "My Gauges", wxString());
  ASSERT_EQ(2u, host.GetDashboardTabCount());

  const wxString path = wxString::FromUTF8(ShellHomeFolder()) + "/tabs.cfg";
  ASSERT_TRUE(document->Save(path));
  // Empties the host in between, so the tabs counted after Open can only come from the file.
  ASSERT_TRUE(document->New());
  EXPECT_EQ(0u, host.GetDashboardTabCount());
  ASSERT_TRUE(document->Open(path));
  ASSERT_EQ(2u, host.GetDashboardTabCount());
  EXPECT_EQ("My Vortyx", host.GetDashboardTabTitle(0));
  EXPECT_EQ(DashboardTabKind::Vector, host.GetDashboardTabKind(0));
  EXPECT_EQ("My Gauges", host.GetDashboardTabTitle(1));
  EXPECT_EQ(DashboardTabKind::Classic, host.GetDashboardTabKind(1));
  YXmlNode written = YXmlNewElement("dynamic_tab_item_data");
  // Asks the reopened tab to write its data into a new node. Finding "rpm" there shows that the
  // tab's content survived, and not just its title and kind.
  host.SaveDashboardTabData(0, written);
  EXPECT_STREQ("rpm", YXmlGetChildText(written, "gauge"));
  YXmlDeleteElement(written);
  ASSERT_TRUE(document->New());
  RunIdle();
}

TEST_F(MainWindowCommands, StartPageShowsItsRowsAndAScreenshotIsKept) {
  auto* page = new StartPageFrame(frame_, StartPageKind::Diagnostics, wxID_ANY, "Start Page Check", wxDefaultPosition,
                                  wxSize(600, 500), wxDEFAULT_FRAME_STYLE);
  ASSERT_NE(page->GetPanel(), nullptr);
  EXPECT_NE(page->GetPanel()->GetRowButton(0), nullptr);
  frame_->ShowChildFrame(page);
  // Lets the new page be laid out and painted before the window is captured.
  PumpGui();
  EXPECT_TRUE(KeepScreenshot(GrabWindow(frame_), "main_window_start_page"));
  page->Destroy();
  // Runs idle work, so a deletion that was put off is finished before the next test.
  RunIdle();
}

}  // namespace

namespace {

// The switcher's preselection: the item after the focused one, skipping
// group titles and wrapping from the last item to the first.
TEST(PaneSwitcherItems, PreselectsTheNextItemAndWraps) {
  // Made-up addresses that serve only as distinct identities. They are compared and never
  // dereferenced, so no window or display is needed.
  wxWindow* const windows[] = {reinterpret_cast<wxWindow*>(0x10), reinterpret_cast<wxWindow*>(0x20),
                               reinterpret_cast<wxWindow*>(0x30)};
  PaneSwitcherItems items;
  items.AddGroup("Tab Windows", "pages");
  // The group title takes index 0, so the three tabs have the indexes 1 to 3. Focus on the first
  // tab therefore expects 2.
  for (int i = 0; i < 3; ++i) items.AddItem(wxString::Format("Tab %d", i), "tab", i, wxNullBitmap, windows[i]);
  const struct {
    wxWindow* focus;
    int selected;
  } cases[] = {
      {windows[0], 2},
      {windows[1], 3},
      {windows[2], 1},  // past the last item and the group title
      {nullptr, -1},    // no focused item: no preselection
  };
  for (const auto& c : cases) {
    // Cleared for each row: otherwise the last one, which expects no preselection, would find the
    // 1 left by the row before.
    items.SetSelection(-1);
    items.PreselectAfter(c.focus);
    EXPECT_EQ(c.selected, items.GetSelection()) << c.focus;
  }
}

}  // namespace
