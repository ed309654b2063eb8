// The set of window creators the program installs: a set with any creator
// missing is refused and changes nothing, and a request for a kind without
// a creator is a fault the caller hears of, not a stand-in window.
#include <gtest/gtest.h>

#include <wx/debug.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/DashboardTabs.h"
#include "app/shell/WindowCreators.h"
#include "tests/app/shell/PlainDialogs.h"
#include "tests/app/shell/PlainWindows.h"
#include "tests/support/WxAssert.h"
#include "tests/support/FakeShellContext.h"

namespace {

// Checks how a set of window creators is examined and installed, and what a request gets when its
// kind has no creator. Creators that do nothing fill a complete set; tests clear one entry and
// expect MissingWindowCreators to name just that one and InstallWindowCreators to throw
// std::invalid_argument. The installed creators are shared by the whole process, so the refusal
// test compares them before and after, and the request test changes them through the setters. Two
// further tests guard the names and the row order that the lists by kind rely on.
VexdralChildFrame* NoToolWindow(ShellContext&, wxAuiMDIParentFrame*, wxWindowID, const wxString&, const wxPoint&, const wxSize&,
                                long) {
  return nullptr;
}
wxWindow* NoPanel(ShellContext&, wxWindow*, wxWindowID, const wxPoint&, const wxSize&, long) { return nullptr; }
DialogResult NoDialog(ShellContext&, const DialogRequest&) { return DialogResult(); }
wxWindow* NoWindow(ShellContext&, const WindowRequest&) { return nullptr; }
bool NoCloser(bool) { return true; }
std::unique_ptr<VehicleManagerInterface> NoVehicleManager(ShellContext&) { return nullptr; }
void NoHost(ShellContext&) {}

// The loops fill the arrays whatever their length, so a new kind is covered by itself, while a new
// single creator needs its own line here. Only the presence of each creator matters: these sets
// are examined or refused, so the functions in them are not called.
WindowCreators CompleteSet() {
  WindowCreators creators;
  for (ToolWindowCreator& creator : creators.toolWindows) creator = NoToolWindow;
  creators.dataControlPanel = NoPanel;
  for (DialogRunner& runner : creators.dialogs) runner = NoDialog;
  for (WindowOpener& opener : creators.windows) opener = NoWindow;
  creators.designerCloser = NoCloser;
  creators.classicDashboardTab = NoToolWindow;
  creators.vectorDashboardTab = NoToolWindow;
  creators.vehicleManager = NoVehicleManager;
  creators.vectorDashboardHost = NoHost;
  return creators;
}

// Records wx asserts instead of failing the test, while it lives.
class AssertRecorder {
 public:
  // wx takes a plain function as its handler, so Record is static and has no object to write to.
  // The destructor installs the tests' usual handler, not whichever one was active before.
  AssertRecorder() { wxSetAssertHandler(Record); }
  ~AssertRecorder() { InstallWxAssertHandler(); }
  // The list outlives the recorder, so a test has to clear it before it counts on the contents.
  static std::vector<std::string>& Messages() {
    static std::vector<std::string> messages;
    return messages;
  }

 private:
  // Keeps the message alone; file, line and condition are dropped so that tests can compare exact
  // texts.
  static void Record(const wxString&, int, const wxString&, const wxString&, const wxString& message) {
    Messages().push_back(message.utf8_string());
  }
};

}  // namespace

// The baseline for the tests below: since the full set lacks nothing, whatever they find missing
// comes from the entry they cleared.
TEST(WindowCreators, TheCompleteSetLacksNothing) { EXPECT_EQ(MissingWindowCreators(CompleteSet()), std::vector<std::string>{}); }

TEST(WindowCreators, ASetWithOneCreatorMissingIsRefusedAndChangesNothing) {
  // Each row pairs the exact text expected for a missing creator with the step that removes it.
  // Clearing toolWindows at DataView, for example, must give "tool window DataViewFrame" and
  // nothing else.
  const struct {
    const char* missing;
    std::function<void(WindowCreators&)> clear;
  } cases[] = {
      {"tool window DataViewFrame", [](WindowCreators& c) { c.toolWindows[size_t(ToolWindowKind::DataView)] = nullptr; }},
      {"tool window ConsoleFrame", [](WindowCreators& c) { c.toolWindows[size_t(ToolWindowKind::Console)] = nullptr; }},
      {"data control panel", [](WindowCreators& c) { c.dataControlPanel = nullptr; }},
      {"dialog WrongVinDialog", [](WindowCreators& c) { c.dialogs[size_t(DialogKind::WrongVin)] = nullptr; }},
      {"dialog DashPrintOptionsDialog",
       [](WindowCreators& c) { c.dialogs[size_t(DialogKind::DashPrintOptions)] = nullptr; }},
      {"dialog GaugeSettingsDialog", [](WindowCreators& c) { c.dialogs[size_t(DialogKind::GaugeSettings)] = nullptr; }},
      {"dialog MapSettingsDialog", [](WindowCreators& c) { c.dialogs[size_t(DialogKind::MapSettings)] = nullptr; }},
      {"window YCalc", [](WindowCreators& c) { c.windows[size_t(WindowKind::Calculator)] = nullptr; }},
      {"window DashEditFrame", [](WindowCreators& c) { c.windows[size_t(WindowKind::DashboardDesigner)] = nullptr; }},
      {"designer closer", [](WindowCreators& c) { c.designerCloser = nullptr; }},
      {"classic dashboard tab", [](WindowCreators& c) { c.classicDashboardTab = nullptr; }},
      {"vector dashboard tab", [](WindowCreators& c) { c.vectorDashboardTab = nullptr; }},
      {"vehicle manager", [](WindowCreators& c) { c.vehicleManager = nullptr; }},
      {"vector dashboard host", [](WindowCreators& c) { c.vectorDashboardHost = nullptr; }},
  };
  // One creator from an array and one single creator stand as samples of what is installed before
  // the refused attempts.
  const ToolWindowCreator dataViewBefore = GetToolWindowCreator(ToolWindowKind::DataView);
  const PanelCreator panelBefore = GetDataControlPanelCreator();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.missing);
    // A fresh set for each row, so that entries cleared earlier do not add up and the result stays
    // a list of one.
    WindowCreators creators = CompleteSet();
    c.clear(creators);
    EXPECT_EQ(MissingWindowCreators(creators), std::vector<std::string>{c.missing});
    // Caught by hand because the text is checked too: the exception has to name the missing
    // creator, with other words allowed around it. Returning without a throw is reported as a
    // failure.
    try {
      InstallWindowCreators(creators);
      ADD_FAILURE() << "an incomplete set was installed";
    } catch (const std::invalid_argument& refused) {
      EXPECT_NE(std::string(refused.what()).find(c.missing), std::string::npos) << refused.what();
    }
    // Installing must check the whole set before it copies anything. Otherwise a set lacking only
    // its last entry could already have replaced these two with NoToolWindow and NoPanel.
    EXPECT_EQ(GetToolWindowCreator(ToolWindowKind::DataView), dataViewBefore);
    EXPECT_EQ(GetDataControlPanelCreator(), panelBefore);
  }
}

// Every kind of every family is looked at: the one kind without a creator is
// the one the set lacks.
TEST(WindowCreators, EachKindWithoutItsCreatorIsWhatTheSetLacks) {
  // Tool windows are checked by number only; dialogs and windows below also by text, the family's
  // word followed by the class name, as in "dialog WrongVinDialog" or "window YCalc".
  for (size_t i = 0; i < kToolWindowKindCount; ++i) {
    WindowCreators creators = CompleteSet();
    creators.toolWindows[i] = nullptr;
    EXPECT_EQ(MissingWindowCreators(creators).size(), 1u) << kToolWindowRows[i].className;
  }
  for (size_t i = 0; i < kDialogKindCount; ++i) {
    WindowCreators creators = CompleteSet();
    creators.dialogs[i] = nullptr;
    EXPECT_EQ(MissingWindowCreators(creators),
              std::vector<std::string>{std::string("dialog ") + GetDialogClassName(DialogKind(i))});
  }
  for (size_t i = 0; i < kWindowKindCount; ++i) {
    WindowCreators creators = CompleteSet();
    creators.windows[i] = nullptr;
    EXPECT_EQ(MissingWindowCreators(creators),
              std::vector<std::string>{std::string("window ") + GetWindowClassName(WindowKind(i))});
  }
}

// Messages about missing creators identify a kind by its class name, so two kinds sharing one
// could not be told apart. Dialogs and windows go into one list, and starting j at i + 1 compares
// each pair once and no name with itself: three names give 0-1, 0-2 and 1-2.
TEST(WindowCreators, EveryKindHasItsOwnClassName) {
  std::vector<std::string> names;
  for (size_t i = 0; i < kDialogKindCount; ++i) names.push_back(GetDialogClassName(DialogKind(i)));
  for (size_t i = 0; i < kWindowKindCount; ++i) names.push_back(GetWindowClassName(WindowKind(i)));
  for (size_t i = 0; i < names.size(); ++i)
    for (size_t j = i + 1; j < names.size(); ++j) EXPECT_NE(names[i], names[j]);
}

// The shell alone has no stand-in: a dialog, window or dashboard tab of a
// kind without a creator is a fault, answered as cancelled and opening
// nothing. A window without a closer has nothing to close.
TEST(WindowCreators, ARequestForAKindWithoutACreatorIsAFaultAndShowsNothing) {
  // Setting null takes the creator of that kind away.
  SetDialogRunner(DialogKind::GaugeSettings, nullptr);
  SetWindowOpener(WindowKind::Calculator, nullptr);
  SetWindowCloser(WindowKind::DashboardDesigner, nullptr);
  SetDashboardTabCreator(DashboardTabKind::Vector, nullptr);
  // Has to exist before the first request, since each assert goes to the handler installed at that
  // moment.
  AssertRecorder recorder;
  AssertRecorder::Messages().clear();
  FakeShellContext shell;
  DialogRequest dialog(DialogKind::GaugeSettings);
  EXPECT_EQ(RunDialog(shell, dialog).code, wxID_CANCEL);
  WindowRequest window(WindowKind::Calculator);
  EXPECT_EQ(OpenWindow(shell, window), nullptr);
  // True means that closing may go on. This request raises no assert, so four requests leave three
  // messages.
  EXPECT_TRUE(CloseOpenedWindow(WindowKind::DashboardDesigner, true));
  EXPECT_EQ(CreateDashboardTab(shell, nullptr, DashboardTabKind::Vector), nullptr);
  // Compares order and number as well as text. The parentheses around the vector keep the macro
  // from splitting its arguments at the commas inside the braces.
  EXPECT_EQ(AssertRecorder::Messages(), (std::vector<std::string>{"no runner is registered for GaugeSettingsDialog",
                                                                  "no opener is registered for YCalc",
                                                                  "no creator is registered for VortyxFrame"}));
  // Registrations outlast the test, so the dialog and the dashboard tab get plain creators for
  // whatever runs next.
  SetDialogRunner(DialogKind::GaugeSettings, RunPlainDialog);
  SetDashboardTabCreator(DashboardTabKind::Vector, CreatePlainDashboardTab<DashboardTabKind::Vector>);
}

// Lists indexed by kind take the factory's rows in the order of the kinds.
TEST(WindowCreators, TheToolWindowRowsAreInTheOrderOfTheKinds) {
  // Stops here if the counts differ, because the loop pairs row i with kind i. Code that indexes
  // by kind, such as toolWindows[size_t(kind)], depends on this order: a row inserted out of place
  // would match a kind with another window's title and class name.
  ASSERT_EQ(kToolWindowCount, kToolWindowKindCount);
  for (size_t i = 0; i < kToolWindowCount; ++i) EXPECT_EQ(kToolWindowRows[i].kind, ToolWindowKind(i)) << i;
}
