// The script editor and the script list on the display (Xvfb) over a
// recording port: what the editor saves and sends for a test, where test
// answers go (and that a late one goes nowhere), and the list's commands,
// its Close, its close box and Escape, its files and its prompts.
#include <gtest/gtest.h>

#include <wx/listbox.h>
#include <wx/propgrid/propgrid.h>
#include <wx/stc/stc.h>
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
#include "tests/support/GuiTest.h"
#include "tests/support/Keyboard.h"
#include "tests/support/Mouse.h"
#include "ui/parameters/PidScriptFile.h"
#include "ui/parameters/ScriptEditorDialog.h"
#include "ui/parameters/ScriptListDialog.h"
#include "ui/parameters/ScriptListRules.h"

namespace {

// Drives the real script list and script editor by clicks, keys and property values, then compares
// what reached the recording port and shell. Both write to the one m_state: the port takes the
// stored scripts and the queued answers from it, and stored lists and posted commands land in its
// calls in a single sequence, so their order can be checked. Whatever answers a modal dialog or
// message box is set up before the click that opens it, since the code after the click runs only
// once that window has closed.
PidScriptDefinition Script(const char* id, int32_t priority = 1) {
  PidScriptDefinition definition = CreateTemplateDefinition(id, "Vexdral");
  definition.priority = priority;
  return definition;
}

// Two overloads, because the recorded state keeps a std::vector while the dialog hands out a
// PidScriptDefinitionArray. Both give plain strings, which gtest can compare and print.
std::vector<std::string> Ids(const std::vector<PidScriptDefinition>& scripts) {
  std::vector<std::string> ids;
  for (const auto& script : scripts) ids.push_back(script.uniqueId.c_str());
  return ids;
}

std::vector<std::string> Ids(const PidScriptDefinitionArray& scripts) {
  std::vector<std::string> ids;
  for (size_t i = 0; i < scripts.GetCount(); ++i) ids.push_back(scripts[i].uniqueId.c_str());
  return ids;
}

// Stands in for the main window, which forwards the worker's answers.
class ScriptDialogsTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    // The handler list belongs to the whole process and takes ownership of what is added, so the
    // PNG handler is registered by the first test only. The screenshots need it.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    SetMainEventTarget(&m_main);
    // A writable array and not a pointer to a literal: mkdtemp puts the final name in place of the
    // six X characters.
    char folder[] = "/tmp/script-dialogs-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    m_folder = folder;
  }
  void TearDown() override {
    // TearDown runs even when SetUp skipped the test or failed, so m_list may still be null here
    // and m_folder empty. Without the check on m_folder the rm command would run with no folder.
    if (m_list) m_list->Destroy();
    // Destroy only queues a top-level window for deletion. Pumping lets that happen while m_main,
    // m_state and m_shell, which the dialog may still use, are alive.
    PumpGui();
    SetMainEventTarget(nullptr);
    if (!m_folder.empty()) std::system(("rm -rf " + m_folder).c_str());
  }
  ScriptListDialog* OpenList(std::vector<PidScriptDefinition> scripts) {
    // Must come before the dialog is made: the port keeps a reference to m_state, and the dialog
    // gets its scripts by asking the port.
    m_state.scripts = std::move(scripts);
    m_list = new ScriptListDialog(std::make_unique<RecordingScriptToolsPort>(m_state), m_shell, nullptr);
    m_list->Move(OutOfTheWay(m_list->GetSize()));
    return m_list;
  }
  void Select(const wxString& id) {
    m_list->GetList()->SetStringSelection(id);
    // Selecting from code sends no selection event, and the buttons get their enabled state from
    // update-UI events that otherwise wait for idle time. Forcing them here lets a test press
    // Edit, Delete or Export at once.
    m_list->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  }
  // Opens the editor from the list's Edit and acts in it.
  void Edit(const wxString& id, std::function<void(ScriptEditorDialog&)> action) {
    Select(id);
    // Has to exist before the button is pressed, because the editor runs modally inside that
    // press. The action must end the editor itself, with OK or Cancel, or the press never returns.
    WhenModal<ScriptEditorDialog> user(std::move(action));
    PressButton(m_list, ScriptListDialog::kEditId);
  }
  static void SetProperty(ScriptEditorDialog& editor, const char* name, const wxVariant& value) {
    editor.GetPropertyGrid()->SetPropertyValue(name, value);
  }

  wxEvtHandler m_main;
  RecordingScriptToolsPort::State m_state;
  // Declared after m_state, to which it keeps a reference, so it is also destroyed before it.
  RecordingScriptToolsShell m_shell{m_state};
  // Not a smart pointer, since wx windows are deleted through Destroy. A test that destroys the
  // list itself has to set this to null, or TearDown would destroy it a second time.
  ScriptListDialog* m_list = nullptr;
  std::string m_folder;
};

TEST_F(ScriptDialogsTest, EditorShowsOtherPrioritiesAsOneAndSavesWhatIsTyped) {
  // 0 and 5 are not among the choices 1 to 3, so the editor shows 1, and a plain Save then writes
  // that 1 over the stored value: 5 goes in, 1 comes out. 3 is a choice and comes back unchanged.
  for (const int32_t priority : {0, 5, 3}) {
    ScriptEditorDialog editor(m_shell, Script("SCRIPT.000", priority), nullptr);
    const wxString shown = editor.GetPropertyGrid()->GetPropertyValueAsString("Priority");
    EXPECT_EQ(priority == 3 ? "3" : "1", shown) << priority;
    WhenModal<ScriptEditorDialog> user([](ScriptEditorDialog& dialog) { PressButton(&dialog, wxID_OK); });
    ASSERT_EQ(wxID_OK, editor.ShowModal());
    EXPECT_EQ(priority == 3 ? 3 : 1, editor.GetDefinition().priority) << priority;
  }
  ScriptEditorDialog editor(m_shell, Script("SCRIPT.000"), nullptr);
  WhenModal<ScriptEditorDialog> user([](ScriptEditorDialog& dialog) {
    SetProperty(dialog, "UniqueId", wxString());
    // The name goes in as UTF-8 bytes and is expected back as the same bytes, so a conversion
    // through the locale on the way would show up below.
    SetProperty(dialog, "Name", wxString::FromUTF8("Ladedruck \xC3\xBC"));
    SetProperty(dialog, "EnglishUnits", "psi");
    // Unlike the priority, a negative precision and an execution order of 9 are not brought into a
    // range: they are saved as typed.
    SetProperty(dialog, "MetricPrecision", -2L);
    SetProperty(dialog, "ExecutionOrder", 9L);
    // Set by its text, so that the choice reading 2 is picked whatever number the grid keeps
    // behind it.
    dialog.GetPropertyGrid()->GetProperty("Priority")->SetValueFromString("2");
    dialog.GetEditor()->SetText("var a = 1;\n\tvar b = 2;\n");
    PressButton(&dialog, wxID_OK);
  });
  ASSERT_EQ(wxID_OK, editor.ShowModal());
  const PidScriptDefinition saved = editor.GetDefinition();
  EXPECT_STREQ("", saved.uniqueId.c_str()) << "an empty id is saved as it is";
  EXPECT_STREQ("Ladedruck \xC3\xBC", saved.name.c_str());
  EXPECT_STREQ("psi", saved.englishUnits.c_str());
  // The category and the English precision were not touched in the grid, so they must still hold
  // the template's values.
  EXPECT_STREQ("SCRIPT", saved.category.c_str());
  EXPECT_EQ(2, saved.priority);
  EXPECT_EQ(3, saved.englishPrecision);
  EXPECT_EQ(-2, saved.metricPrecision);
  EXPECT_EQ(9, saved.executionOrder);
  EXPECT_STREQ("var a = 1;\n\tvar b = 2;\n", saved.script.c_str());
}

// A person pastes a script too large for a script file and clicks Save
// Script: an error box over the editor says so, Return closes it, and the
// editor stays open with the text; the script cut down to fit is saved by
// the next click.
TEST_F(ScriptDialogsTest, TheEditorSavesNoScriptTooLargeForAScriptFileOnDesktop) {
  ScriptEditorDialog editor(m_shell, Script("SCRIPT.000"), nullptr);
  // The text alone is as long as the bound, so the file, which also holds the markup and the other
  // fields, must exceed it.
  const std::string large(GetPidScriptFileBound(), 'x');
  std::vector<std::string> seen;
  bool stayed = false;
  WhenModal<ScriptEditorDialog> user([&](ScriptEditorDialog& dialog) {
    dialog.GetEditor()->SetText(large);
    wxWindow* save = dialog.FindWindow(wxID_OK);
    {
      // wxID_NONE leaves the box to the lambda, which closes it with a real Return key. The pump
      // before the screenshot gives the box time to be drawn.
      ModalDialogAnswers answers({{"too large to be saved", wxID_NONE, [](wxDialog&) {
                                     PumpGui();
                                     EXPECT_TRUE(KeepScreenshot(GrabScreen(), "script_editor_too_large_desktop"));
                                     wxUIActionSimulator().Char(WXK_RETURN);
                                   }}});
      ClickWhereShown(save, ClientMiddle(save));
      // Copied before the block ends and answers is gone. The block is closed before the second
      // click, which must bring up no box.
      seen = answers.Seen();
    }
    // Checked while the editor still runs and kept in a flag for later. The control counts its
    // length in bytes, which equals the string's size here because every character is a plain x.
    stayed = dialog.IsModal() && dialog.GetEditor()->GetTextLength() == int(large.size());
    dialog.GetEditor()->SetText("var fits = 1;\n");
    // This save has to succeed: it is what ends ShowModal below.
    ClickWhereShown(save, ClientMiddle(save));
  });
  ASSERT_EQ(wxID_OK, editor.ShowModal());
  EXPECT_EQ(std::vector<std::string>{"Error\nThis script PID is too large to be saved: its script file would be "
                                     "larger than 4 MB."},
            seen);
  EXPECT_TRUE(stayed);
  EXPECT_STREQ("var fits = 1;\n", editor.GetDefinition().script.c_str());
}

TEST_F(ScriptDialogsTest, TestScriptSendsWhatIsTypedAndShowsTheAnswers) {
  ScriptEditorDialog editor(m_shell, Script("SCRIPT.000"), nullptr);
  // Typed into the grid only. The command must carry this value while GetDefinition still gives
  // SCRIPT.000, because the definition changes on Save and not on a test.
  SetProperty(editor, "UniqueId", "SCRIPT.TYPED");
  PressButton(&editor, ScriptEditorDialog::kTestScriptId);
  // The shell records the command during the press, so no pumping is needed. With no engine set in
  // m_state nothing replies, and the test posts the answers itself.
  ASSERT_EQ(std::vector<std::string>{"TestPidScript SCRIPT.TYPED"}, m_state.calls);
  EXPECT_STREQ("SCRIPT.000", editor.GetDefinition().uniqueId.c_str()) << "a test saves nothing";

  // One entry serves both boxes, as each title contains this text.
  ModalDialogAnswers answers({{"Script Test", wxID_OK}});
  PostReply(editor.GetReplyTarget(), ObdScriptTestResultEvent(true, "PidValue.English = 8000"));
  PostReply(editor.GetReplyTarget(), ObdScriptTestResultEvent(false, "line 3: SyntaxError"));
  // The replies are queued events and each opens a box of its own, so the loop runs until both
  // were seen.
  PumpUntil([&] { return answers.Seen().size() == 2; });
  // Title, heading (the title again, so that the box is as wide as its title)
  // and the script's output.
  EXPECT_EQ((std::vector<std::string>{"Script Test Successful!\nScript Test Successful!\nPidValue.English = 8000",
                                      "Script Test Failed!\nScript Test Failed!\nline 3: SyntaxError"}),
            answers.Seen());
}

TEST_F(ScriptDialogsTest, AnAnswerAfterTheEditorClosedIsDropped) {
  auto* editor = new ScriptEditorDialog(m_shell, Script("SCRIPT.000"), nullptr);
  PressButton(editor, ScriptEditorDialog::kTestScriptId);
  // Taken while the editor is alive, as the worker would hold it from the time of the command.
  const ReplyTarget target = editor->GetReplyTarget();
  editor->Destroy();
  // Without this pump the editor would only be marked for deletion, and the late answer would
  // still find it.
  PumpGui();
  ModalDialogAnswers none({});
  // Posting succeeds although the editor is gone. Whether the answer is dropped shows only on
  // delivery, hence the pump before the check.
  EXPECT_TRUE(PostReply(target, ObdScriptTestResultEvent(true, "late")));
  PumpGui();
  EXPECT_TRUE(none.Seen().empty());
}

TEST_F(ScriptDialogsTest, CloseStoresTheListInOrderThenReloadsTheScripts) {
  OpenList({Script("SCRIPT.000"), Script("SCRIPT.002"), Script("Boost")});
  EXPECT_EQ(3u, m_list->GetList()->GetCount());
  PressButton(m_list, ScriptListDialog::kNewId);
  EXPECT_EQ("SCRIPT.001", m_list->GetList()->GetStringSelection());
  // SCRIPT.002 is still in the list, so after SCRIPT.001 has filled the gap this one becomes
  // SCRIPT.003. New scripts go to the end; with SCRIPT.002 deleted next, the order is SCRIPT.000,
  // Boost, SCRIPT.001, SCRIPT.003.
  PressButton(m_list, ScriptListDialog::kNewId);
  {
    ModalDialogAnswers answers({{"delete the selected script PID", wxID_YES}});
    Select("SCRIPT.002");
    PressButton(m_list, ScriptListDialog::kDeleteId);
  }
  {
    ModalDialogAnswers answers({{"delete the selected script PID", wxID_NO}});
    Select("Boost");
    PressButton(m_list, ScriptListDialog::kDeleteId);
  }
  EXPECT_TRUE(m_state.calls.empty()) << "nothing leaves before Close";
  WhenModal<ScriptListDialog> user([](ScriptListDialog& dialog) { PressButton(&dialog, wxID_OK); });
  EXPECT_EQ(wxID_OK, m_list->ShowModal());
  EXPECT_EQ((std::vector<std::string>{"SCRIPT.000", "Boost", "SCRIPT.001", "SCRIPT.003"}), Ids(m_state.scripts));
  EXPECT_STREQ("My custom PID script", m_state.scripts[2].name.c_str());
  // The order matters: the list has to be stored before the reload is asked for, or the reload
  // would find the former scripts.
  EXPECT_EQ((std::vector<std::string>{"store scripts", "LoadPidScripts", "RefreshPidList"}), m_state.calls);
}

TEST_F(ScriptDialogsTest, TheCloseBoxAndEscapeDiscardEveryChange) {
  for (const bool escape : {false, true}) {
    OpenList({Script("SCRIPT.000")});
    // Makes a change, so that there is something to discard.
    PressButton(m_list, ScriptListDialog::kNewId);
    WhenModal<ScriptListDialog> user(
        [escape](ScriptListDialog& dialog) { LeaveWithoutButtons(dialog, dialog.GetList(), escape); });
    EXPECT_EQ(wxID_CANCEL, m_list->ShowModal()) << escape;
    EXPECT_TRUE(m_state.calls.empty()) << escape;
    EXPECT_FALSE(m_state.scriptsStored) << escape;
    // The next round opens a list of its own. m_state is not reset between the rounds, which works
    // because neither may write anything to it.
    m_list->Destroy();
    m_list = nullptr;
  }
}

TEST_F(ScriptDialogsTest, DeleteEditAndExportWaitForASelection) {
  OpenList({Script("SCRIPT.000")});
  // Nothing was selected, so the buttons' states are brought up to date here without the Select
  // helper.
  m_list->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  for (const int id : {ScriptListDialog::kDeleteId, ScriptListDialog::kEditId, ScriptListDialog::kExportId})
    EXPECT_FALSE(m_list->FindWindow(id)->IsEnabled()) << id;
  EXPECT_TRUE(m_list->FindWindow(ScriptListDialog::kNewId)->IsEnabled());
  Select("SCRIPT.000");
  for (const int id : {ScriptListDialog::kDeleteId, ScriptListDialog::kEditId, ScriptListDialog::kExportId})
    EXPECT_TRUE(m_list->FindWindow(id)->IsEnabled()) << id;
}

TEST_F(ScriptDialogsTest, EditKeepsCancelledEditsOutAndAsksForATakenId) {
  OpenList({Script("SCRIPT.000"), Script("SCRIPT.001")});
  Edit("SCRIPT.000", [](ScriptEditorDialog& editor) {
    SetProperty(editor, "Name", "cancelled");
    // A test sent from an edit that is then cancelled still leaves its command in calls. It is the
    // one line expected at the end of this test.
    PressButton(&editor, ScriptEditorDialog::kTestScriptId);
    PressButton(&editor, wxID_CANCEL);
  });
  EXPECT_STREQ("My custom PID script", m_list->GetScripts()[0].name.c_str());

  // The id of another script: the prompt until a free one.
  m_state.ids = {"script.001", "SCRIPT.007"};
  // Script.001 clashes with SCRIPT.001 because letter case does not count, so the prompt shows it.
  // The first answer, script.001, clashes again and is shown in turn; SCRIPT.007 is free and ends
  // the loop.
  Edit("SCRIPT.000", [](ScriptEditorDialog& editor) {
    SetProperty(editor, "UniqueId", "Script.001");
    SetProperty(editor, "Name", "renamed");
    PressButton(&editor, wxID_OK);
  });
  EXPECT_EQ((std::vector<std::string>{"Script.001", "script.001"}), m_state.promptedIds);
  EXPECT_EQ((std::vector<std::string>{"SCRIPT.007", "SCRIPT.001"}), Ids(m_list->GetScripts()));
  EXPECT_EQ("SCRIPT.007", m_list->GetList()->GetString(0));
  EXPECT_STREQ("renamed", m_list->GetScripts()[0].name.c_str());

  // Cancel in the prompt: the edit stays, under the former id.
  m_state.promptedIds.clear();
  // The queue of ids was used up above, and an empty queue answers Cancel.
  Edit("SCRIPT.007", [](ScriptEditorDialog& editor) {
    SetProperty(editor, "UniqueId", "SCRIPT.001");
    SetProperty(editor, "Name", "kept");
    PressButton(&editor, wxID_OK);
  });
  EXPECT_EQ(std::vector<std::string>{"SCRIPT.001"}, m_state.promptedIds);
  EXPECT_EQ((std::vector<std::string>{"SCRIPT.007", "SCRIPT.001"}), Ids(m_list->GetScripts()));
  EXPECT_STREQ("kept", m_list->GetScripts()[0].name.c_str());
  // Neither saved edit stored the list or reloaded the scripts: that waits for Close.
  EXPECT_EQ(std::vector<std::string>{"TestPidScript SCRIPT.000"}, m_state.calls);
}

TEST_F(ScriptDialogsTest, ExportAndImportGoThroughTheFileAndItsErrors) {
  OpenList({Script("SCRIPT.000"), Script("SCRIPT.001")});
  const std::string path = m_folder + "/exported.psf";
  Select("SCRIPT.001");
  PressButton(m_list, ScriptListDialog::kExportId);  // chooser cancelled: nothing written
  EXPECT_FALSE(std::ifstream(path).good());
  // Each chooser takes one entry off the queue, so the path is put in again before every click
  // that needs it.
  m_state.files = {path};
  PressButton(m_list, ScriptListDialog::kExportId);
  PidScriptDefinition read;
  ASSERT_EQ(PidScriptFileResult::Ok, ReadPidScriptFile(path.c_str(), read));
  EXPECT_STREQ("SCRIPT.001", read.uniqueId.c_str());

  // Its id is taken: the prompt; Cancel adds nothing, a free id adds it.
  m_state.files = {path};
  // No ids are queued, so the prompt for the taken SCRIPT.001 is cancelled and the list stays at
  // two scripts.
  PressButton(m_list, ScriptListDialog::kImportId);
  m_state.files = {path};
  m_state.ids = {"SCRIPT.000", "SCRIPT.005"};
  // Two prompts follow: SCRIPT.001 from the file is taken, and so is the first answer, SCRIPT.000.
  // With the cancelled import before it that makes three recorded ids, and SCRIPT.005 is added and
  // selected.
  PressButton(m_list, ScriptListDialog::kImportId);
  EXPECT_EQ((std::vector<std::string>{"SCRIPT.001", "SCRIPT.001", "SCRIPT.000"}), m_state.promptedIds);
  EXPECT_EQ((std::vector<std::string>{"SCRIPT.000", "SCRIPT.001", "SCRIPT.005"}), Ids(m_list->GetScripts()));
  EXPECT_EQ("SCRIPT.005", m_list->GetList()->GetStringSelection());

  // Two kinds of failure with different messages: well-formed XML that holds no script, and text
  // that is not XML at all.
  const struct {
    const char* bytes;
    const char* message;
  } failures[] = {
      {"<configuration><other/></configuration>", "Error\nInvalid PID script file!"},
      {"not a script file", "Error\nFailed to load PID script file!"},
  };
  for (const auto& failure : failures) {
    const std::string bad = m_folder + "/bad.psf";
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the import reads it.
    std::ofstream(bad) << failure.bytes;
    m_state.files = {bad};
    ModalDialogAnswers answers({{"PID script file", wxID_OK}});
    PressButton(m_list, ScriptListDialog::kImportId);
    EXPECT_EQ(std::vector<std::string>{failure.message}, answers.Seen());
  }
  m_state.files = {m_folder + "/no/such/folder/x.psf"};
  {
    ModalDialogAnswers answers({{"Failed to save PID script file!", wxID_OK}});
    // SCRIPT.005 is still selected from the import, so Export is enabled; the write fails because
    // the folder does not exist.
    PressButton(m_list, ScriptListDialog::kExportId);
    EXPECT_EQ(1u, answers.Seen().size());
  }
  EXPECT_EQ(3u, m_list->GetScripts().GetCount());
  // The cancelled export is in this list too, as the port records the kind before it looks for an
  // answer.
  EXPECT_EQ((std::vector<ScriptToolsFile>{ScriptToolsFile::ExportScript, ScriptToolsFile::ExportScript,
                                          ScriptToolsFile::ImportScript, ScriptToolsFile::ImportScript,
                                          ScriptToolsFile::ImportScript, ScriptToolsFile::ImportScript,
                                          ScriptToolsFile::ExportScript}),
            m_state.fileKinds);
}

// The editor opens with every property row in view and the script's lines
// whole, a long line included.
TEST_F(ScriptDialogsTest, TheEditorOpensLargeEnoughForItsPropertiesAndLines) {
  PidScriptDefinition script = Script("SCRIPT.000");
  const wxString longLine =
      "var ratio = Obdii.GetPidValueEnglish(\"SAE.RPM\") / Math.max(1, Obdii.GetPidValueEnglish(\"SAE.VSS\")) "
      "* 0.0125; // engine speed per road speed";
  script.script = (wxString("ThisPid.SetValue(1);\n") + longLine + "\n").utf8_string().c_str();
  auto* editor = new ScriptEditorDialog(m_shell, script, nullptr);
  editor->Move(OutOfTheWay(editor->GetSize()));
  editor->Show();
  PumpGui();
  wxPropertyGrid* grid = editor->GetPropertyGrid();
  int rows = 0;
  // Counted from the grid itself, so a property added later raises the height asked for below.
  for (wxPropertyGridIterator it = grid->GetIterator(); !it.AtEnd(); ++it) ++rows;
  EXPECT_GE(grid->GetClientSize().y, rows * grid->GetRowHeight()) << "every property shows";
  wxStyledTextCtrl* text = editor->GetEditor();
  int margins = 0;
  // The margins lie inside the client area but show no text, so their widths are taken off before
  // the line is measured against it.
  for (int margin = 0; margin < 5; ++margin) margins += text->GetMarginWidth(margin);
  EXPECT_GE(text->GetClientSize().x - margins, text->TextWidth(wxSTC_STYLE_DEFAULT, longLine)) << "the line shows whole";
  // Growing for long lines must stop at the size of the display.
  EXPECT_LE(editor->GetSize().x, wxGetDisplaySize().x);
  EXPECT_LE(editor->GetSize().y, wxGetDisplaySize().y);
  EXPECT_TRUE(KeepScreenshot(GrabWindow(editor), "ScriptEditorDialog_long_line"));
  editor->Destroy();
}

TEST_F(ScriptDialogsTest, TabGoesThroughTheControlsInOrder) {
  OpenList({Script("SCRIPT.000")});
  // Tab passes over disabled buttons, and Delete, Edit and Export are enabled only with a
  // selection.
  Select("SCRIPT.000");
  m_list->Show();
  PumpGui();
  EXPECT_TRUE(KeepScreenshot(GrabWindow(m_list), "ScriptListDialog"));
  std::vector<wxWindow*> order = {m_list->GetList()};
  for (const int id : {ScriptListDialog::kNewId, ScriptListDialog::kDeleteId, ScriptListDialog::kEditId,
                       ScriptListDialog::kExportId, ScriptListDialog::kImportId, int(wxID_OK)})
    order.push_back(m_list->FindWindow(id));
  // No keys are typed: the call is there to put the focus on the first control, from which the
  // Tabs start.
  TypeKeys(order[0], {});
  wxUIActionSimulator keyboard;
  for (size_t i = 1; i < order.size(); ++i) {
    keyboard.Char(WXK_TAB);
    // The focus moves only when the key event is handled, so the check waits for it.
    EXPECT_TRUE(PumpUntil([&] { return HasFocusIn(order[i]); })) << i;
  }

  auto* editor = new ScriptEditorDialog(m_shell, Script("SCRIPT.000"), nullptr);
  editor->Move(OutOfTheWay(editor->GetSize()));
  editor->Show();
  PumpGui();
  EXPECT_TRUE(KeepScreenshot(GrabWindow(editor), "ScriptEditorDialog"));
  const std::vector<wxWindow*> editorOrder = {editor->GetEditor(), editor->FindWindow(ScriptEditorDialog::kTestScriptId),
                                              editor->FindWindow(wxID_OK), editor->FindWindow(wxID_CANCEL)};
  TypeKeys(editor->GetPropertyGrid(), {});
  // The script takes tabs as text; the buttons follow it by Ctrl+Tab.
  TypeKeys(editorOrder[0], {});
  for (size_t i = 1; i < editorOrder.size(); ++i) {
    if (i == 1)
      keyboard.Char(WXK_TAB, wxMOD_CONTROL);
    else
      keyboard.Char(WXK_TAB);
    EXPECT_TRUE(PumpUntil([&] { return HasFocusIn(editorOrder[i]); })) << i;
  }
  editor->Destroy();
}

TEST(ScriptListDialogClass, IsKnownToWxAndRunsFromItsRunner) {
  SKIP_WITHOUT_DISPLAY();
  for (const char* name : {"ScriptListDialog", "ScriptEditorDialog", "PluginManagerDialog"}) {
    // Making an object by its class name works only for classes that are registered with wx's
    // run-time type information and have a default constructor.
    wxObject* blank = wxCreateDynamicObject(name);
    ASSERT_NE(blank, nullptr) << name;
    EXPECT_EQ(wxString(blank->GetClassInfo()->GetBaseClassName1()), "wxDialog") << name;
    // The two-step default constructor has created no window yet, so a plain delete is right here
    // where other dialogs need Destroy.
    delete blank;
  }
}

}  // namespace
