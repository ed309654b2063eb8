// The dashboard designer's frame under the display: its title, the one
// frame of the process, the View menu's checks, the menu keys wherever the
// keyboard is in the designer, the save question before every command that
// would lose changes, Open that fails, the "Info" box of a dashboard that
// keeps its aspect, a fresh frame after a close, and on a desktop the tool
// windows above the editor.
#include <gtest/gtest.h>

#include <wx/accel.h>
#include <wx/display.h>
#include <wx/eventfilter.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/propgrid/propgrid.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/ObdiiTrace.h"
#include "foundation/YFolders.h"
#include "app/base/ToolkitFunction.h"
#include "tests/app/WindowShot.h"
#include "tests/foundation/StreamTestSupport.h"
#include "tests/support/GuiTest.h"
#include "tests/support/Keyboard.h"
#include "tests/support/Mouse.h"
#include "tests/ui/designer/DesignerSteps.h"
#include "tests/ui/designer/SmallDashboard.h"
#include "ui/designer/DashEditFrame.h"
#include "ui/designer/DashObjectProperties.h"
#include "ui/designer/DashObjectView.h"
#include "ui/designer/DesignerToolFrames.h"
#include "vector-dashboard/KelvoEngine.h"
#include "vector-dashboard/KelvoRectangle.h"

// Last: the X headers define short macros (None, Status) that other headers use as names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

using F = DashEditFrame;
using streamtest::ReadFile;
using streamtest::ScopedEnv;

std::string S(const wxString& text) { return text.utf8_string(); }

// The file dialog of the message answered OK with the path.
DialogAnswer FileAnswer(const std::string& message, const std::string& path) {
  return {message, wxID_OK, [path](wxDialog& dialog) {
            auto& files = dynamic_cast<wxFileDialog&>(dialog);
            const wxString wanted = wxString::FromUTF8(path);
            files.SetPath(wanted);
            // GTK's chooser takes the folder in the background.
            PumpUntil([&] { return files.GetPath() == wanted; });
          }};
}

int ForegroundObjects(DashEditFrame* frame) {
  return int(frame->GetDashboard()->GetFirstChild()->GetNextSibling()->GetChildCount());
}

// One change to the edited dashboard, as an editing command makes it.
void Edit(DashEditFrame* frame) {
  frame->GetDashboard()->GetFirstChild()->GetNextSibling()->AddChild(new KelvoRectangle);
  frame->SetModified(true);
}

// A rectangle in the foreground layer, listed in the object tree.
KelvoRectangle* AddRectangleInTheTree(DashEditFrame* frame) {
  auto* rectangle = new KelvoRectangle;
  frame->GetDashboard()->GetFirstChild()->GetNextSibling()->AddChild(rectangle);
  frame->GetObjectView()->RebuildTree();
  return rectangle;
}

// The property names show whole in their column. The column widens to
// them once the window's last resize is handled, which on a loaded desktop
// may come a moment after the window is on screen.
void ExpectNamesInFull(wxPropertyGrid* grid) {
  int widest = 0;
  for (wxPropertyGridIterator it = grid->GetIterator(); !it.AtEnd(); ++it)
    widest = std::max(widest, grid->GetTextExtent((*it)->GetLabel()).x);
  ASSERT_GT(widest, 0);
  PumpUntil([&] { return grid->GetSplitterPosition() > widest; });
  EXPECT_GT(grid->GetSplitterPosition(), widest) << "the names in full";
}

// The program's data folder of a test while it lives.
class ProgramDataFolder {
 public:
  explicit ProgramDataFolder(const std::string& folder) { YSetProgramDataFolderForTesting(YString(folder.c_str())); }
  ~ProgramDataFolder() { YSetProgramDataFolderForTesting(YString()); }
};

class DashEditFrameTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    char pattern[] = "/tmp/vortyx-designer-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    designertest::CloseDesigner();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  std::string Path(const std::string& name) const { return folder_ + "/" + name; }
  DashEditFrame* ShowEditor() { return designertest::OpenDesigner(); }
  static void Command(DashEditFrame* frame, int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    frame->ProcessWindowEvent(event);
  }
  static int DesignerFrames() {
    int count = 0;
    for (wxWindow* window : wxTopLevelWindows)
      if (dynamic_cast<DashEditFrame*>(window) && !window->IsBeingDeleted()) ++count;
    return count;
  }

  std::string folder_;
};

TEST_F(DashEditFrameTest, TheTitleShowsTheFileAndUnsavedChanges) {
  DashEditFrame* frame = ShowEditor();
  ASSERT_NE(nullptr, frame);
  KeepScreenshot(GrabWindow(frame), "designer-new");
  EXPECT_EQ("Vortyx Editor - [New File]", S(frame->GetTitle()));
  Edit(frame);
  EXPECT_EQ("Vortyx Editor - [New File *]", S(frame->GetTitle()));
  const std::string path = Path("titled.vgz");
  {
    ModalDialogAnswers person({FileAnswer("Save Dashboard Layout", path)});
    Command(frame, F::kSaveId);
    EXPECT_EQ(1u, person.Seen().size()) << "Save without a name is Save As";
  }
  EXPECT_EQ("Vortyx Editor - [" + path + "]", S(frame->GetTitle()));
  EXPECT_TRUE(std::filesystem::exists(path));
  Edit(frame);
  EXPECT_EQ("Vortyx Editor - [" + path + " *]", S(frame->GetTitle()));
  {
    ModalDialogAnswers nobody({});
    Command(frame, F::kSaveId);
  }
  EXPECT_EQ("Vortyx Editor - [" + path + "]", S(frame->GetTitle()));
  std::unique_ptr<Kelvoboard> saved(Kelvo_LoadDashboardFile(path.c_str()));
  ASSERT_NE(nullptr, saved);
  EXPECT_EQ(2, int(saved->GetFirstChild()->GetNextSibling()->GetChildCount()));

  // Save As cancelled leaves the flag and the title; a save that fails says
  // so and leaves them too.
  Edit(frame);
  {
    ModalDialogAnswers person({{"Save Dashboard Layout", wxID_CANCEL}});
    Command(frame, F::kSaveAsId);
  }
  EXPECT_EQ("Vortyx Editor - [" + path + " *]", S(frame->GetTitle()));
  std::ofstream(Path("plain-file")) << "x";
  {
    ModalDialogAnswers person(
        {FileAnswer("Save Dashboard Layout", Path("plain-file/x.vgz")), {"Error saving dashboard file", wxID_OK}});
    Command(frame, F::kSaveAsId);
    EXPECT_EQ(2u, person.Seen().size());
  }
  EXPECT_TRUE(frame->IsModified());
  EXPECT_EQ("Vortyx Editor - [" + path + " *]", S(frame->GetTitle()));
}

// A dashboard opened from among the program's shipped files is the
// program's: Save asks for a new file, starting in the user's data folder,
// and the shipped file keeps its bytes whether the person cancels or saves.
TEST_F(DashEditFrameTest, SavingAShippedDashboardAsksForAFileOfTheUsers) {
  const std::string program = Path("program");
  const std::string shipped = program + "/vortyx/default.vgz";
  std::filesystem::create_directories(program + "/vortyx");
  ASSERT_TRUE(Kelvo_SaveDashboardFile(designertest::SmallDashboard(2).get(), shipped.c_str()));
  const std::string before = ReadFile(shipped);
  const ScopedEnv userData("XDG_DATA_HOME", Path("data"));
  const ProgramDataFolder programData(program);
  const std::string userFolder = Path("data/vexdral");

  DashEditFrame* frame = ShowEditor();
  ASSERT_NE(nullptr, frame);
  {
    ModalDialogAnswers person({FileAnswer("Load Dashboard Layout", shipped)});
    Command(frame, F::kOpenId);
  }
  ASSERT_EQ(shipped, S(frame->GetFileName()));
  Edit(frame);
  std::vector<std::string> startedIn;
  const auto noteFolder = [&startedIn](wxDialog& dialog) {
    startedIn.push_back(S(dynamic_cast<wxFileDialog&>(dialog).GetDirectory()));
  };
  {
    ModalDialogAnswers person({{"Save Dashboard Layout", wxID_CANCEL, noteFolder}});
    Command(frame, F::kSaveId);
    EXPECT_EQ(1u, person.Seen().size()) << "Save of a shipped file is Save As";
  }
  EXPECT_TRUE(frame->IsModified());
  EXPECT_EQ(shipped, S(frame->GetFileName()));
  const std::string mine = userFolder + "/mine.vgz";
  {
    const DialogAnswer save = FileAnswer("Save Dashboard Layout", mine);
    ModalDialogAnswers person({{save.textPart, save.answer, [&](wxDialog& dialog) {
                                  noteFolder(dialog);
                                  save.act(dialog);
                                }}});
    Command(frame, F::kSaveId);
    EXPECT_EQ(1u, person.Seen().size());
  }
  EXPECT_EQ((std::vector<std::string>{userFolder, userFolder}), startedIn);
  EXPECT_EQ(mine, S(frame->GetFileName()));
  EXPECT_FALSE(frame->IsModified());
  EXPECT_TRUE(std::filesystem::exists(mine));
  EXPECT_TRUE(before == ReadFile(shipped)) << "the shipped file was written";
}

TEST_F(DashEditFrameTest, ThereIsOneDesignerAtMost) {
  Kelvo_CloseEditor();
  EXPECT_EQ(nullptr, KelvoGetEditFrame()) << "closing none does nothing";
  DashEditFrame* first = ShowEditor();
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(F::kEditorId, first->GetId());
  EXPECT_EQ(nullptr, first->GetParent());
  EXPECT_EQ(2u, first->GetIcons().GetIconCount()) << "the gauge at 16 and 32 pixels";
  EXPECT_EQ(first, ShowEditor());
  EXPECT_EQ(1, DesignerFrames());
  EXPECT_TRUE(PumpUntil([&] { return wxGetTopLevelParent(wxWindow::FindFocus()) == first; }))
      << "the designer has the keyboard focus";
}

TEST_F(DashEditFrameTest, TheViewMenuChecksFollowTheToolWindows) {
  DashEditFrame* frame = ShowEditor();
  ASSERT_NE(nullptr, frame);
  EXPECT_FALSE(frame->GetFloatingStatusFrame()->IsShown());
  EXPECT_EQ(frame, frame->GetFloatingStatusFrame()->GetParent());
  const struct {
    int menuId;
    wxFrame* window;
  } kViews[] = {{F::kObjectViewMenuId, frame->GetObjectView()},
                {F::kXYPositionMenuId, frame->GetXYPosFrame()},
                {F::kPropertiesMenuId, frame->GetPropertyFrame()},
                {F::kNeedleTesterMenuId, frame->GetNeedleTesterFrame()}};
  wxMenuBar* bar = frame->GetMenuBar();
  for (const auto& view : kViews) {
    ASSERT_NE(nullptr, view.window);
    EXPECT_EQ(frame, view.window->GetParent());
    frame->UpdateWindowUI();
    EXPECT_TRUE(view.window->IsShown());
    EXPECT_TRUE(bar->IsChecked(view.menuId));
    EXPECT_FALSE(view.window->Close()) << "its close box hides it, the window stays";
    EXPECT_FALSE(view.window->IsShown());
    frame->UpdateWindowUI();
    EXPECT_FALSE(bar->IsChecked(view.menuId));
    Command(frame, view.menuId);
    EXPECT_TRUE(view.window->IsShown());
    frame->UpdateWindowUI();
    EXPECT_TRUE(bar->IsChecked(view.menuId));
  }
}

// Takes the designer's menu commands before they run, so that the command
// of each key is seen without its dialogs or the designer's end.
class MenuCommandCatcher : public wxEventFilter {
 public:
  MenuCommandCatcher() { wxEvtHandler::AddFilter(this); }
  ~MenuCommandCatcher() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() != wxEVT_MENU) return Event_Skip;
    seen.insert(event.GetId());
    return Event_Processed;
  }
  std::set<int> seen;
};

// One accelerator of the designer's menus: its key and its command.
struct MenuKey {
  int id;
  int keyCode;
  int modifiers;
  std::string label;
};

std::vector<MenuKey> MenuKeys(DashEditFrame* frame) {
  std::vector<MenuKey> keys;
  wxMenuBar* bar = frame->GetMenuBar();
  for (size_t m = 0; m < bar->GetMenuCount(); ++m)
    for (wxMenuItem* item : bar->GetMenu(m)->GetMenuItems())
      if (const std::unique_ptr<wxAcceleratorEntry> key{item->GetAccel()})
        keys.push_back({item->GetId(), key->GetKeyCode(), key->GetFlags(), S(item->GetItemLabel())});
  return keys;
}

// Every accelerator of the designer's menus, typed through the X server,
// reaches its command wherever the keyboard is in the designer: on the
// canvas, and in each tool window (each a top-level window of its own,
// whose keys the frame's menu bar does not see). The floating status window
// has the keyboard only during a pick, which holds the commands back.
TEST_F(DashEditFrameTest, EveryMenuKeyReachesItsCommandWhereverTheKeyboardIs) {
  DashEditFrame* frame = ShowEditor();
  ASSERT_NE(nullptr, frame);
  DashObjectView* tree = frame->GetObjectView();
  KelvoRectangle* rectangle = AddRectangleInTheTree(frame);
  tree->GetTreeCtrl()->SelectItem(tree->FindItem(rectangle));
  PumpGui();
  wxPropertyGrid* grid = frame->GetPropertyFrame()->GetPropertyGrid();
  ASSERT_NE(nullptr, grid->GetPropertyByName("Rectangle_CenterPoint"));
  const std::vector<MenuKey> keys = MenuKeys(frame);
  std::vector<std::string> labels;
  for (const MenuKey& key : keys) labels.push_back(key.label);
  EXPECT_EQ((std::vector<std::string>{"&New\tCtrl+N", "&Open\tCtrl+O", "&Save\tCtrl+S", "E&xit\tAlt+F4"}), labels);

  const struct {
    const char* where;
    std::function<wxWindow*()> focus;
  } kPlaces[] = {
      {"canvas", [&] { return frame->GetCanvas(); }},
      {"object tree", [&] { return tree->GetTreeCtrl(); }},
      {"property grid", [&] { return grid; }},
      {"property being typed",
       [&] {
         grid->SelectProperty(grid->GetPropertyByName("Rectangle_CenterPoint"), true);
         return grid->GetEditorControl();
       }},
      {"XY position", [&] { return frame->GetXYPosFrame()->FindWindow(XYPosFrame::kXValueId); }},
      {"needle tester", [&] { return frame->GetNeedleTesterFrame()->GetSlider(); }},
  };
  wxUIActionSimulator keyboard;
  for (const auto& place : kPlaces) {
    wxWindow* window = place.focus();
    ASSERT_NE(nullptr, window) << place.where;
    // The window's top-level window in front and the keyboard in the window.
    TypeKeys(window, {});
    for (const MenuKey& key : keys) {
      MenuCommandCatcher commands;
      keyboard.Char(key.keyCode, key.modifiers);
      EXPECT_TRUE(PumpUntil([&] { return commands.seen.count(key.id) > 0; }))
          << key.label << " typed in the " << place.where;
      EXPECT_TRUE(HasFocusIn(window)) << place.where;
    }
  }
}

// Ctrl+S typed while a property's new value is still in its field saves the
// dashboard with that value.
TEST_F(DashEditFrameTest, CtrlSInAPropertysFieldSavesTheValueTyped) {
  DashEditFrame* frame = ShowEditor();
  ASSERT_NE(nullptr, frame);
  DashObjectView* tree = frame->GetObjectView();
  KelvoRectangle* rectangle = AddRectangleInTheTree(frame);
  const std::string path = Path("typed.vgz");
  {
    ModalDialogAnswers person({FileAnswer("Save Dashboard Layout", path)});
    Command(frame, F::kSaveAsId);
  }
  ASSERT_EQ(path, S(frame->GetFileName()));
  tree->GetTreeCtrl()->SelectItem(tree->FindItem(rectangle));
  PumpGui();
  wxPropertyGrid* grid = frame->GetPropertyFrame()->GetPropertyGrid();
  grid->SelectProperty(grid->GetPropertyByName("Rectangle_CenterPoint"), true);
  auto* field = dynamic_cast<wxTextCtrl*>(grid->GetEditorControl());
  ASSERT_NE(nullptr, field);
  TypeKeys(field, {});
  field->SelectAll();
  TypeKeys(field, {'1', '2', ';', ' ', '3', '4'});
  ASSERT_EQ("12; 34", S(field->GetValue()));
  ASSERT_FALSE(frame->IsModified()) << "the value is not taken before Enter";
  {
    ModalDialogAnswers nobody({});
    wxUIActionSimulator().Char('S', wxMOD_CONTROL);
    EXPECT_TRUE(PumpUntil([&] { return rectangle->GetCenterPoint() == YGPoint(12, 34); })) << "the typed value was lost";
  }
  EXPECT_FALSE(frame->IsModified()) << "saved";
  std::unique_ptr<Kelvoboard> saved(Kelvo_LoadDashboardFile(path.c_str()));
  ASSERT_NE(nullptr, saved);
  const auto* kept = dynamic_cast<KelvoRectangle*>(saved->GetFirstChild()->GetNextSibling()->GetFirstChild());
  ASSERT_NE(nullptr, kept);
  EXPECT_EQ(YGPoint(12, 34), kept->GetCenterPoint());
}

// The save question before each command that would lose changes, and what
// each answer does: Cancel keeps everything, No goes on without saving, Yes
// saves first, and Yes whose Save As is cancelled keeps everything too.
TEST_F(DashEditFrameTest, EveryCommandThatLosesChangesAsksFirst) {
  enum class Answer { Yes, No, Cancel, YesSaveAsCancelled };
  enum class Step { New, Open, Exit, CloseBox, MainWindowClose };
  const std::vector<std::pair<Step, const char*>> kCommands = {{Step::New, "New"},
                                                                  {Step::Open, "Open"},
                                                                  {Step::Exit, "Exit"},
                                                                  {Step::CloseBox, "close box"},
                                                                  {Step::MainWindowClose, "main window close"}};
  int saves = 0;
  for (const auto& [command, name] : kCommands) {
    for (Answer answer : {Answer::Yes, Answer::No, Answer::Cancel, Answer::YesSaveAsCancelled}) {
      SCOPED_TRACE(std::string(name) + " answered " + std::to_string(int(answer)));
      DashEditFrame* frame = ShowEditor();
      ASSERT_NE(nullptr, frame);
      Edit(frame);
      const std::string path = Path("saved-" + std::to_string(saves++) + ".vgz");
      const int question = answer == Answer::No ? wxID_NO : answer == Answer::Cancel ? wxID_CANCEL : wxID_YES;
      std::vector<DialogAnswer> answers = {{"Save Changes?", question},
                                           {"Load Dashboard Layout", wxID_CANCEL}};
      answers.push_back(answer == Answer::Yes ? FileAnswer("Save Dashboard Layout", path)
                                              : DialogAnswer{"Save Dashboard Layout", wxID_CANCEL});
      ModalDialogAnswers person(answers);
      bool closed = false;
      switch (command) {
        case Step::New:
          Command(frame, F::kNewId);
          break;
        case Step::Open:
          Command(frame, F::kOpenId);
          break;
        case Step::Exit:
          Command(frame, F::kExitId);
          break;
        case Step::CloseBox:
          frame->Close(false);
          break;
        case Step::MainWindowClose:
          closed = Kelvo_CloseEditorForMainWindow(true);
          break;
      }
      PumpGui();
      ASSERT_FALSE(person.Seen().empty());
      EXPECT_NE(std::string::npos, person.Seen()[0].find("Do you want to save your changes?"));
      const bool goesOn = answer == Answer::Yes || answer == Answer::No;
      EXPECT_EQ(answer == Answer::Yes, std::filesystem::exists(path));
      const bool isClosing = command == Step::Exit || command == Step::CloseBox ||
                             command == Step::MainWindowClose;
      if (command == Step::MainWindowClose) EXPECT_EQ(goesOn, closed);
      if (isClosing) {
        EXPECT_EQ(goesOn, KelvoGetEditFrame() == nullptr);
        if (goesOn) continue;
      }
      ASSERT_EQ(frame, KelvoGetEditFrame());
      if (goesOn && command == Step::New) {
        EXPECT_EQ(0, ForegroundObjects(frame));
        EXPECT_FALSE(frame->IsModified());
        EXPECT_EQ("Vortyx Editor - [New File]", S(frame->GetTitle()));
      } else if (goesOn && command == Step::Open) {
        EXPECT_NE(std::string::npos, person.Seen().back().find("Load Dashboard Layout"));
      } else if (!goesOn) {
        EXPECT_EQ(1, ForegroundObjects(frame));
        EXPECT_TRUE(frame->IsModified());
        EXPECT_NE(std::string::npos, person.Seen().back().find(answer == Answer::Cancel ? "Save Changes?" : "Save Dashboard Layout"));
      }
      frame->SetModified(false);
      Kelvo_CloseEditor();
      PumpGui();
    }
  }
}

// Forced closes (the program's end) still ask, but cannot be refused.
TEST_F(DashEditFrameTest, AForcedCloseAsksButCannotBeRefused) {
  DashEditFrame* frame = ShowEditor();
  ASSERT_NE(nullptr, frame);
  Edit(frame);
  ModalDialogAnswers person({{"Save Changes?", wxID_CANCEL}});
  EXPECT_TRUE(Kelvo_CloseEditorForMainWindow(false));
  EXPECT_EQ(1u, person.Seen().size());
  EXPECT_EQ(nullptr, KelvoGetEditFrame());
}

TEST_F(DashEditFrameTest, AFailedOpenChangesNothing) {
  DashEditFrame* frame = ShowEditor();
  ASSERT_NE(nullptr, frame);
  const std::string kept = Path("kept.vgz");
  {
    ModalDialogAnswers person({FileAnswer("Save Dashboard Layout", kept)});
    Command(frame, F::kSaveAsId);
  }
  Edit(frame);
  const std::string title = S(frame->GetTitle());
  const std::string bad = Path("bad.vgz");
  std::ofstream(bad) << "not a dashboard";
  ModalDialogAnswers person({{"Save Changes?", wxID_NO},
                             FileAnswer("Load Dashboard Layout", bad),
                             {"Error loading dashboard file: " + bad, wxID_OK}});
  Command(frame, F::kOpenId);
  EXPECT_EQ(3u, person.Seen().size());
  EXPECT_EQ(title, S(frame->GetTitle()));
  EXPECT_EQ(kept, S(frame->GetFileName()));
  EXPECT_TRUE(frame->IsModified());
  EXPECT_EQ(1, ForegroundObjects(frame));
}

TEST_F(DashEditFrameTest, ADashboardThatKeepsItsAspectShowsOneInfoBox) {
  const std::string aspect = Path("aspect.vgz");
  const std::string plain = Path("plain.vgz");
  ASSERT_TRUE(Kelvo_SaveDashboardFile(designertest::SmallDashboard(3, true).get(), aspect.c_str()));
  ASSERT_TRUE(Kelvo_SaveDashboardFile(designertest::SmallDashboard(2, false).get(), plain.c_str()));
  DashEditFrame* frame = ShowEditor();
  ASSERT_NE(nullptr, frame);
  {
    ModalDialogAnswers person({FileAnswer("Load Dashboard Layout", aspect), {"Info", wxID_OK}});
    Command(frame, F::kOpenId);
    ASSERT_EQ(2u, person.Seen().size());
    EXPECT_NE(std::string::npos, person.Seen()[1].find("(0,0) - (100,100)"));
  }
  EXPECT_EQ(3, ForegroundObjects(frame));
  EXPECT_EQ("Vortyx Editor - [" + aspect + "]", S(frame->GetTitle()));
  PumpGui();
  KeepScreenshot(GrabWindow(frame), "designer-aspect-dashboard");
  {
    ModalDialogAnswers person({FileAnswer("Load Dashboard Layout", plain)});
    Command(frame, F::kOpenId);
    EXPECT_EQ(1u, person.Seen().size());
  }
  EXPECT_EQ(2, ForegroundObjects(frame));
}

// The designer as it first opens: no tool window over the editor's title
// or menu bar or past its display, the property names in full, the XY
// window wide enough for its title, the needle tester's controls labelled,
// and no render time on the canvas without a debug level.
TEST_F(DashEditFrameTest, TheFirstLookShowsEveryToolWindowWhole) {
  DashEditFrame* frame = ShowEditor();
  ASSERT_NE(frame, nullptr);
  frame->GetPropertyFrame()->ShowObject(frame->GetDashboard());
  PumpGui();
  // The frame fills the display's work area once the window manager has
  // maximized it (there may be none): its menu bar ends this far down.
  const wxRect display = wxDisplay(frame).GetClientArea();
  const int menuBottom = display.y + frame->ClientToScreen(wxPoint(0, 0)).y - frame->GetScreenPosition().y;
  for (wxFrame* tool : std::initializer_list<wxFrame*>{frame->GetPropertyFrame(), frame->GetObjectView(),
                                                        frame->GetXYPosFrame(), frame->GetNeedleTesterFrame()}) {
    const wxRect place = tool->GetScreenRect();
    EXPECT_GE(place.y, menuBottom) << tool->GetTitle() << " over the menu bar";
    EXPECT_TRUE(display.Contains(place)) << tool->GetTitle();
    EXPECT_TRUE(tool->HasFlag(wxFRAME_FLOAT_ON_PARENT)) << tool->GetTitle();
  }
  ExpectNamesInFull(frame->GetPropertyFrame()->GetPropertyGrid());
  XYPosFrame* xy = frame->GetXYPosFrame();
  EXPECT_GT(xy->GetSize().x, xy->GetTextExtent(xy->GetTitle()).x * 2) << "room for the title beside its buttons";
  NeedleTesterFrame* tester = frame->GetNeedleTesterFrame();
  const auto* label = dynamic_cast<wxStaticText*>(tester->GetCheckBox()->GetPrevSibling());
  ASSERT_NE(nullptr, label) << "a label before the check box";
  EXPECT_FALSE(label->GetLabel().empty());
  EXPECT_TRUE(tester->GetSlider()->HasFlag(wxSL_VALUE_LABEL));
  KeepScreenshot(GrabWindow(frame->GetPropertyFrame()), "designer-properties");
  KeepScreenshot(GrabWindow(xy), "designer-xy-position");
  KeepScreenshot(GrabWindow(tester), "designer-needle-tester");

  // The render time is the tuner's: blue text only at a debug level.
  const auto blueAtTopLeft = [&] {
    frame->GetCanvas()->Refresh();
    PumpGui();
    const wxImage canvas = GrabWindow(frame->GetCanvas());
    int blue = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 300; ++x)
        blue += canvas.GetRed(x, y) < 80 && canvas.GetGreen(x, y) < 80 && canvas.GetBlue(x, y) > 180;
    return blue;
  };
  EXPECT_EQ(0, blueAtTopLeft());
  ObdiiSetDebugLevel(3);
  EXPECT_GT(blueAtTopLeft(), 20);
  ObdiiSetDebugLevel(0);
}

TEST_F(DashEditFrameTest, AReopenedDesignerIsFresh) {
  DashEditFrame* frame = ShowEditor();
  ASSERT_NE(nullptr, frame);
  Edit(frame);
  {
    ModalDialogAnswers person({{"Save Changes?", wxID_NO}});
    Command(frame, F::kExitId);
  }
  PumpGui();
  EXPECT_EQ(nullptr, KelvoGetEditFrame());
  EXPECT_EQ(0, DesignerFrames());
  DashEditFrame* again = ShowEditor();
  ASSERT_NE(nullptr, again);
  EXPECT_EQ(0, ForegroundObjects(again));
  EXPECT_FALSE(again->IsModified());
  EXPECT_EQ("Vortyx Editor - [New File]", S(again->GetTitle()));
}

}  // namespace

namespace {

// The X window of a top-level window, as the window manager lists it.
Window XWindowOf(wxTopLevelWindow* window) {
  using WidgetWindow = void* (*)(void*);
  using WindowXid = unsigned long (*)(void*);
  const auto widgetWindow = FindToolkitFunction<WidgetWindow>("gtk_widget_get_window");
  const auto xid = FindToolkitFunction<WindowXid>("gdk_x11_window_get_xid");
  if (!widgetWindow || !xid) return 0;
  void* gdkWindow = widgetWindow(window->GetHandle());
  return gdkWindow ? xid(gdkWindow) : 0;
}

// The managed windows from the bottom of the stack to its top, as the window
// manager publishes them.
std::vector<Window> StackBottomToTop() {
  std::vector<Window> stack;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return stack;
  const Atom property = XInternAtom(display, "_NET_CLIENT_LIST_STACKING", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 4096, False, XA_WINDOW, &type, &format,
                         &count, &after, &data) == Success &&
      data && format == 32) {
    const auto* windows = reinterpret_cast<const unsigned long*>(data);
    stack.assign(windows, windows + count);
  }
  if (data) XFree(data);
  XCloseDisplay(display);
  return stack;
}

int StackPlace(const std::vector<Window>& stack, Window window) {
  const auto at = std::find(stack.begin(), stack.end(), window);
  return at == stack.end() ? -1 : int(at - stack.begin());
}

}  // namespace

// On a desktop the tool windows open below the editor's menu bar with their
// names whole, and a person who clicks the canvas to work on the dashboard
// still sees them: they stay above the editor rather than falling behind
// its maximized frame.
TEST_F(DashEditFrameTest, ToolWindowsStayAboveTheEditorWhenItIsClickedOnDesktop) {
  if (!getenv("VEXDRAL_TEST_DESKTOP")) GTEST_SKIP() << "needs a window manager";
  Mouse mouse;
  DashEditFrame* frame = ShowEditor();
  ASSERT_NE(nullptr, frame);
  const std::vector<wxFrame*> tools{frame->GetPropertyFrame(), frame->GetObjectView(), frame->GetXYPosFrame(),
                                    frame->GetNeedleTesterFrame()};
  const auto managed = [&] {
    const std::vector<Window> stack = StackBottomToTop();
    if (StackPlace(stack, XWindowOf(frame)) < 0) return false;
    for (wxFrame* tool : tools)
      if (StackPlace(stack, XWindowOf(tool)) < 0) return false;
    return true;
  };
  ASSERT_TRUE(PumpUntil(managed)) << "the editor and its tool windows on screen";
  // Placed below the editor's menu bar, names whole. The window manager
  // reports the places a moment after it has taken the windows on.
  const auto menuBottom = [&] { return frame->ClientToScreen(wxPoint(0, 0)).y; };
  PumpUntil([&] {
    return std::all_of(tools.begin(), tools.end(),
                       [&](wxFrame* tool) { return tool->GetScreenPosition().y >= menuBottom(); });
  });
  for (wxFrame* tool : tools) EXPECT_GE(tool->GetScreenPosition().y, menuBottom()) << S(tool->GetTitle());
  ExpectNamesInFull(frame->GetPropertyFrame()->GetPropertyGrid());

  wxWindow* canvas = frame->GetCanvas();
  mouse.MoveTo(canvas, wxPoint(canvas->GetClientSize().x - 20, canvas->GetClientSize().y - 20));
  mouse.Down();
  mouse.Up();
  PumpGui();
  const auto toolsAbove = [&] {
    const std::vector<Window> stack = StackBottomToTop();
    const int editor = StackPlace(stack, XWindowOf(frame));
    for (wxFrame* tool : tools)
      if (StackPlace(stack, XWindowOf(tool)) < editor) return false;
    return true;
  };
  PumpUntil(toolsAbove);
  const std::vector<Window> stack = StackBottomToTop();
  for (wxFrame* tool : tools)
    EXPECT_GT(StackPlace(stack, XWindowOf(tool)), StackPlace(stack, XWindowOf(frame)))
        << S(tool->GetTitle()) << " fell behind the editor";
  KeepScreenshot(GrabScreen(), "designer-tools-over-editor-desktop");
}

// Opening the designer on a desktop, where the window manager frames each
// window a moment after the toolkit has asked, lays none of its windows out
// at a size its content cannot take (the menu bar, the grid's and the
// tree's scroll bars): a toolkit critical ends the test.
TEST_F(DashEditFrameTest, OpensWithoutToolkitCriticalsOnDesktop) {
  if (!getenv("VEXDRAL_TEST_DESKTOP")) GTEST_SKIP() << "needs a window manager";
  using AlwaysFatal = int (*)(int);
  const auto alwaysFatal = FindToolkitFunction<AlwaysFatal>("g_log_set_always_fatal");
  ASSERT_NE(nullptr, alwaysFatal);
  constexpr int kCritical = 1 << 3;  // GLib's level of a critical
  const int before = alwaysFatal(kCritical);
  alwaysFatal(before | kCritical);
  DashEditFrame* frame = ShowEditor();
  ASSERT_NE(nullptr, frame);
  const std::vector<wxFrame*> tools{frame->GetPropertyFrame(), frame->GetObjectView(), frame->GetXYPosFrame(),
                                    frame->GetNeedleTesterFrame()};
  EXPECT_TRUE(PumpUntil([&] {
    return frame->IsShownOnScreen() && std::all_of(tools.begin(), tools.end(), [](wxFrame* tool) {
             return tool->IsShownOnScreen();
           });
  })) << "the editor and its tool windows on screen";
  PumpGui();
  KeepScreenshot(GrabScreen(), "designer-opened-on-desktop");
  alwaysFatal(before);
}
