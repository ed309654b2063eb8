// A person writes a script PID and adds a plug-in, from an empty home
// folder on the simulated vehicle: the script list shows the example
// scripts; a new script is edited (coloured), tested, broken, fixed and
// saved; after Close the PID Config tab lists it, and three recorded
// seconds hold ten times the engine RPM in every frame; the script is
// exported, deleted and imported again. The plug-in manager adds the test
// plug-in, opens its settings once, and after Close its PIDs are listed;
// the next start loads it again, and after Remove the start after that
// does not.
#include <gtest/gtest.h>

#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/stc/stc.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "ProgramWalk.h"
#include "app/config/AppSettings.h"
#include "app/config/PidSelection.h"
#include "app/logging/LogFileController.h"
#include "app/logging/LogFileDocument.h"
#include "app/base/CommandIds.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "app/worker/Obd2Thread.h"
#include "tests/app/WindowShot.h"
#include "tests/support/GtkDialogParts.h"
#include "tests/engine/plugins/TestPluginControl.h"
#include "tests/support/Keyboard.h"
#include "ui/parameters/PidConfigCheckedListCtrl.h"
#include "ui/parameters/PidConfigFrame.h"
#include "ui/parameters/PluginManagerDialog.h"
#include "ui/parameters/ScriptEditorDialog.h"
#include "ui/parameters/ScriptListDialog.h"
#include "tests/support/ProgramObjects.h"

namespace {

// Walks the script editor, the PID Config tab, the recorder and the plug-in manager through their
// own dialogs, in one story spread over three processes. A PersonAtScreen holds the answers and
// has to exist before the command that opens the dialogs, so each one is created just ahead of its
// Command, StartProgram or ExitProgram. The steps run inside those calls and write what they saw
// into locals of the test, which are checked once the call has returned. What the first process
// leaves on its home is what the second start reads, and the second start's removal is what the
// third one checks.
bool Listed(const char* id) {
  PidInfoRecord record;
  // Without a PID selection the answer is false, so this can be polled at any moment; the record
  // is filled only because the lookup asks for one.
  return GetPidSelection() && GetPidSelection()->FindPidInfo(id, record);
}

// Copies the texts, so the result can still be used after the dialog that owns the list has
// closed.
std::vector<std::string> Entries(wxListBox* list) {
  std::vector<std::string> entries;
  for (unsigned i = 0; i < list->GetCount(); ++i) entries.push_back(list->GetString(i).utf8_string());
  return entries;
}

// The file dialogs answered as a person picks files, by their messages: GTK's
// chooser shows the hook no title, so this step goes last.
PersonStep PickFiles(std::map<std::string, std::string> paths) {
  // The paths are captured by value, because the step runs long after this function has returned.
  return {"", wxID_OK, [paths](wxDialog& dialog) {
            // The cast to a reference throws if a dialog of another kind reaches this step, so
            // nothing else gets answered as a file chooser.
            auto& files = dynamic_cast<wxFileDialog&>(dialog);
            // The message chooses the path, so one step can answer several choosers: the script
            // walk gives it both the save and the open message, with the same file.
            const auto found = paths.find(files.GetMessage().utf8_string());
            ASSERT_NE(found, paths.end()) << files.GetMessage();
            // Messages other than the plug-in one are held to the script filter, so a further kind
            // of file needs a branch of its own here.
            if (found->first == "Select Plugin File")
              EXPECT_EQ("Plug-in libraries (*.so)|*.so|All files (*)|*", files.GetWildcard());
            else
              EXPECT_EQ("PID Script Files (*.psf)|*.psf|All Files (*.*)|*.*||", files.GetWildcard());
            EXPECT_TRUE(ChooseInFileDialog(files, wxString::FromUTF8(found->second)));
          }};
}

class ScriptWalkTest : public ProgramWalkTest {
 protected:
  PidConfigFrame* Tab() { return dynamic_cast<PidConfigFrame*>(Frame()->GetToolWindow(ToolWindowKind::PidConfig)); }
  // A failed assertion leaves only this method, so the caller has to look at HasFatalFailure
  // before it goes on.
  void Connect() {
    SetSimulatedVehicle("bus=can11; delay=0");
    ASSERT_TRUE(StartConnected(NewVehicleAndConnectSteps()));
  }
  // Plugin Manager, act in it, then Close.
  void InPluginManager(std::vector<PersonStep> steps, const std::function<void(PluginManagerDialog&)>& act) {
    // The manager's step goes in front of the caller's, since a PickFiles step among those has to
    // stay last.
    steps.insert(steps.begin(), {"Plugin Manager", wxID_NONE, [act](wxDialog& dialog) {
                       auto& manager = static_cast<PluginManagerDialog&>(dialog);
                       // The list the dialog asked for on opening.
                       RunProgramFor(std::chrono::milliseconds(300));
                       // The manager is still open here, so a file chooser that act opens is
                       // answered by the steps after this one. An assertion that fails in act
                       // returns from act alone, and the manager is still closed below.
                       act(manager);
                       PressButton(&manager, wxID_OK);
                     }});
    PersonAtScreen person(std::move(steps));
    Command(ID_PLUGIN_MANAGER);
  }
};

// Each part builds on the one before: the script made in the editor is the one recorded, exported
// and imported, and the settings at exit are what the second start begins with.
TEST_F(ScriptWalkTest, WriteTestRecordExportAndImportAScriptThenAddAPlugin) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  Connect();
  if (HasFatalFailure()) return;

  // Tools > Script Editor: the examples, then a new script edited.
  std::vector<std::string> examples;
  std::string id;
  std::vector<std::string> tests;
  {
    // The dialogs nest: Edit in the list opens the editor, and each test there opens a result,
    // answered by its own step while the outer steps are still running.
    PersonAtScreen person({
        {"Script List", wxID_NONE,
         [&](wxDialog& dialog) {
           auto& list = static_cast<ScriptListDialog&>(dialog);
           // Taken before New is pressed, so the count checked later is that of the examples
           // alone.
           examples = Entries(list.GetList());
           PressButton(&list, ScriptListDialog::kNewId);
           // New leaves its script selected, and the entry's text is the id by which the rest of
           // the walk finds the script.
           id = list.GetList()->GetStringSelection().utf8_string();
           KeepScreenshot(GrabWindow(&list), "script_walk_list");
           PressButton(&list, ScriptListDialog::kEditId);
           PressButton(&list, wxID_OK);
         }},
        {"Script Editor", wxID_NONE,
         [&](wxDialog& dialog) {
           auto& editor = static_cast<ScriptEditorDialog&>(dialog);
           wxStyledTextCtrl* text = editor.GetEditor();
           // Scintilla styles text lazily, as it is shown; styling it all now makes the styles
           // read below valid wherever they lie.
           text->Colourise(0, -1);
           const std::string script = text->GetText().utf8_string();
           // The offset found in the UTF-8 string serves as the editor's position, because
           // Scintilla counts positions in bytes too.
           EXPECT_EQ(wxSTC_C_WORD2, text->GetStyleAt(int(script.find("Obdii."))));
           EXPECT_EQ(wxSTC_C_COMMENTLINE, text->GetStyleAt(int(script.find("// Below"))));
           KeepScreenshot(GrabWindow(&editor), "script_walk_editor");
           // Runs one test and waits until its result has been noted, so the text is not changed
           // under it. A result that never comes leaves the list short, and the comparison after
           // the dialogs fails.
           const auto test = [&] {
             const size_t before = tests.size();
             PressButton(&editor, ScriptEditorDialog::kTestScriptId);
             RunProgramUntil([&] { return tests.size() > before; });
           };
           test();
           // Line 16 broken, then mended.
           const int line = 15;
           // GetLine returns the line with its line break, while GetLineEndPosition stops before
           // it, so the replacement leaves the break in place.
           const wxString good = text->GetLine(line);
           text->SetTargetStart(text->PositionFromLine(line));
           text->SetTargetEnd(text->GetLineEndPosition(line));
           text->ReplaceTarget("if (EngineRPM == ) {");
           test();
           text->SetTargetStart(text->PositionFromLine(line));
           text->SetTargetEnd(text->GetLineEndPosition(line));
           // The break is still in the text, so it is cut from the kept line; otherwise mending
           // would add an empty line.
           text->ReplaceTarget(good.BeforeLast('\n'));
           test();
           // The mended text must equal the original exactly, so the script saved here is the one
           // New supplied.
           EXPECT_EQ(script, text->GetText().utf8_string());
           PressButton(&editor, wxID_OK);
         }},
        {"Script Test", wxID_OK, [&](wxDialog& dialog) { tests.push_back(dialog.GetTitle().utf8_string()); }},
    });
    Command(ID_SCRIPT_EDITOR);
    EXPECT_EQ((std::vector<std::string>{"Script Test Successful!", "Script Test Failed!", "Script Test Successful!"}),
              tests);
    const std::vector<std::string>& seen = person.Seen();
    const auto failed = std::find_if(seen.begin(), seen.end(),
                                     [](const std::string& text) { return text.find("Failed!") != std::string::npos; });
    ASSERT_NE(failed, seen.end());
    EXPECT_NE(std::string::npos, failed->find("16")) << *failed;
  }
  EXPECT_EQ(3u, examples.size());
  ASSERT_EQ("SCRIPT.000", id);

  // PID Config lists it under its category; logged for three seconds.
  ASSERT_TRUE(RunProgramUntil([&] { return Listed(id.c_str()); }));
  ASSERT_NE(Tab(), nullptr);
  Frame()->ShowChildFrame(Tab());
  RunProgramFor(std::chrono::milliseconds(300));
  const long row = Tab()->GetModel().FindRow(id);
  ASSERT_GE(row, 0);
  EXPECT_EQ("SCRIPT", Tab()->GetItemText(row, PidConfigList::kCategoryColumn));
  Tab()->GetList()->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                 wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  // Space acts on the row made current above, and is left out when the PID is already selected.
  if (!GetPidSelection()->IsPidSelected(id.c_str())) TypeKeys(Tab()->GetList(), {WXK_SPACE});
  ASSERT_TRUE(GetPidSelection()->IsPidSelected(id.c_str()));
  if (!GetPidSelection()->IsPidSelected("SAE.RPM")) {
    // The script's row is let go first, so that Space applies to the RPM row alone.
    Tab()->GetList()->SetItemState(row, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    const long rpm = Tab()->GetModel().FindRow("SAE.RPM");
    Tab()->GetList()->SetItemState(rpm, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                   wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    TypeKeys(Tab()->GetList(), {WXK_SPACE});
  }
  RunProgramFor(std::chrono::milliseconds(300));
  Command(ID_RECORD);
  // The three seconds count from the moment recording is reported, not from the command.
  ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsRecording(); }));
  RunProgramFor(std::chrono::seconds(3));
  Command(ID_STOP);
  // The frames are read only after logging has ended, so their number holds still during the loop.
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
  LogFileDocument& log = Frame()->GetLogFileController()->GetDocument();
  ASSERT_GT(log.GetFrameCount(), 0u);
  uint32_t compared = 0;
  for (uint32_t frame = 0; frame < log.GetFrameCount(); ++frame) {
    PidValue script, rpm;
    // Frames lacking either value are skipped. In the others an RPM of 800 must come with a script
    // value of 8000, within 0.001.
    if (!log.GetFrameValue(frame, id, script) || !log.GetFrameValue(frame, "SAE.RPM", rpm)) continue;
    EXPECT_NEAR(10 * rpm.englishValue, script.englishValue, 0.001) << frame;
    ++compared;
  }
  // Without this check, a log in which no frame holds both values would pass.
  EXPECT_GT(compared, 0u);

  // Exported, deleted, imported: it is back.
  const std::string path = Home() + "/rpm.psf";
  {
    PersonAtScreen person({
        {"Script List", wxID_NONE,
         [&](wxDialog& dialog) {
           auto& list = static_cast<ScriptListDialog&>(dialog);
           list.GetList()->SetStringSelection(id);
           PressButton(&list, ScriptListDialog::kExportId);
           PressButton(&list, ScriptListDialog::kDeleteId);
           // The script must be gone before the import, or finding it afterwards would prove
           // nothing about the file.
           EXPECT_EQ(wxNOT_FOUND, list.GetList()->FindString(id));
           PressButton(&list, ScriptListDialog::kImportId);
           EXPECT_EQ(id, list.GetList()->GetStringSelection().utf8_string());
           PressButton(&list, wxID_OK);
         }},
        {"delete the selected script PID", wxID_YES},
        PickFiles({{"Save PID Script", path}, {"Open PID Script File", path}}),
    });
    Command(ID_SCRIPT_EDITOR);
  }
  PidScriptDefinition stored;
  // The three examples and the imported script make four; the import was added at the end, at
  // index 3.
  ASSERT_EQ(4u, GetAppSettings()->GetPidScriptCount());
  ASSERT_TRUE(GetAppSettings()->GetPidScript(3, stored));
  EXPECT_EQ(id, stored.uniqueId.c_str());

  // The plug-in: added, its settings opened once on the GUI thread, its PIDs
  // listed.
  TestPluginControl plugin;
  plugin.Open(TEST_PLUGIN_COMPLETE);
  InPluginManager({PickFiles({{"Select Plugin File", TEST_PLUGIN_COMPLETE}})}, [&](PluginManagerDialog& manager) {
    PressButton(&manager, PluginManagerDialog::kAddId);
    ASSERT_TRUE(RunProgramUntil([&] { return manager.GetList()->GetItemCount() == 1; }));
    EXPECT_EQ(kTestPluginName, manager.GetList()->GetItemText(0, 1));
    KeepScreenshot(GrabWindow(&manager), "script_walk_plugins");
    manager.GetList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    PressButton(&manager, PluginManagerDialog::kSettingsId);
    // After the first call the program runs a little longer, so that an unwanted second call would
    // show in the count of exactly 1.
    RunProgramUntil([&] { return plugin.Calls("DisplaySettingsDialog") > 0; });
    RunProgramFor(std::chrono::milliseconds(200));
  });
  EXPECT_EQ(1, plugin.Calls("DisplaySettingsDialog"));
  EXPECT_EQ(std::this_thread::get_id(), plugin.State().settingsThread);
  EXPECT_TRUE(RunProgramUntil([] { return Listed(kTestPluginNumberPid) && Listed(kTestPluginTextPid); }));
  EXPECT_EQ(1u, GetAppSettings()->GetPluginCount());
  {
    PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
    ExitProgram();
  }
  // Started only after the exit, since the second process reads what this one stored; its failures
  // show here as a result other than 0.
  EXPECT_EQ(RunAgain("ScriptWalkTest.DISABLED_SecondStart"), 0);
}

// Run by the walk above in a process of its own, on the first run's home:
// the plug-in is loaded again; Remove, and the next start is without it.
TEST_F(ScriptWalkTest, DISABLED_SecondStart) {
  if (!IsSecondRun()) GTEST_SKIP() << "runs only as the walk's second start";
  {
    PersonAtScreen person({{"Vehicle Connection", wxID_CANCEL}});
    ASSERT_TRUE(StartProgram());
    RunProgramFor(std::chrono::milliseconds(300));
  }
  std::vector<std::string> rows;
  InPluginManager({}, [&](PluginManagerDialog& manager) {
    RunProgramUntil([&] { return manager.GetList()->GetItemCount() > 0; });
    for (long row = 0; row < manager.GetList()->GetItemCount(); ++row)
      rows.push_back(manager.GetList()->GetItemText(row, 0).utf8_string());
    // With no row there is nothing to remove; the comparison of rows below reports it.
    if (manager.GetList()->GetItemCount() == 0) return;
    manager.GetList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    PressButton(&manager, PluginManagerDialog::kRemoveId);
    RunProgramUntil([&] { return manager.GetList()->GetItemCount() == 0; });
  });
  EXPECT_EQ(std::vector<std::string>{TEST_PLUGIN_COMPLETE}, rows);
  EXPECT_EQ(0u, GetAppSettings()->GetPluginCount());
  {
    PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
    ExitProgram();
  }
  // The third start relies on the removal, so it is not run after a failure here.
  if (HasFailure()) return;
  EXPECT_EQ(RunAgain("ScriptWalkTest.DISABLED_ThirdStart"), 0);
}

TEST_F(ScriptWalkTest, DISABLED_ThirdStart) {
  if (!IsSecondRun()) GTEST_SKIP() << "runs only as the walk's third start";
  {
    PersonAtScreen person({{"Vehicle Connection", wxID_CANCEL}});
    ASSERT_TRUE(StartProgram());
    RunProgramFor(std::chrono::milliseconds(300));
  }
  // Starts at -1 so that a manager that never opened is not taken for one with an empty list.
  long rows = -1;
  InPluginManager({}, [&](PluginManagerDialog& manager) { rows = manager.GetList()->GetItemCount(); });
  EXPECT_EQ(0, rows);
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
