// A command's enable rule reaches only that command's menu entries and
// tools. Controls of the main window's tabs keep the ids their windows give
// them, some of which a command has too (the Alerts tab's colour swatches
// are 10000 to 10002, 10002 being Move to End's): the rule of that command
// leaves them as their own window sets them.
#include <gtest/gtest.h>

#include <wx/toolbar.h>

#include <set>
#include <string>
#include <vector>

#include "ProgramWalk.h"
#include "app/base/CommandIds.h"
#include "app/config/ConfigurationHost.h"
#include "app/shell/MainCommandTable.h"
#include "app/shell/MainCommands.h"
#include "app/shell/VexdralFrame.h"
#include "app/toolwindows/ToolWindowFactory.h"
#include "ui/diagnostics/AlertsFrame.h"

namespace {

using namespace std::chrono_literals;

class CommandRulesWalkTest : public ProgramWalkTest {
 protected:
  bool StartWithEveryKindOfTab() {
    PersonAtScreen person(NoVehicleSteps());
    if (!StartProgram()) return false;
    RunProgramFor(300ms);
    Frame()->OpenDashboardTab(DashboardTabKind::Classic, "Classic", wxString());
    Frame()->OpenDashboardTab(DashboardTabKind::Vector, "Vector", wxString());
    RunProgramFor(300ms);
    return true;
  }
  // The new tabs changed the configuration: not saved.
  void Leave() {
    PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
    ExitProgram();
  }
};

// The ids of the commands that have an enable rule.
std::set<int> RuledCommandIds() {
  std::set<int> ids;
  for (const CommandRow& row : MainCommands::GetCommandRows())
    if (row.run && row.rule != CommandRule::Always) ids.insert(row.id);
  return ids;
}

// Sends the update the toolkit sends for a control (or a tool of a
// toolbar, from its toolbar) and tells whether a rule of the main window
// set anything on it: the event reached the main window, and came back set.
// It watches from the main window's handler chain, in front of the window.
class RuleProbe : public wxEvtHandler {
 public:
  explicit RuleProbe(wxWindow* mainWindow) : m_main(mainWindow) {
    Bind(wxEVT_UPDATE_UI, &RuleProbe::OnArrived, this);
    m_main->PushEventHandler(this);
  }
  ~RuleProbe() override { m_main->PopEventHandler(); }
  bool Reaches(wxWindow* source, int id) {
    wxUpdateUIEvent update(id);
    update.SetEventObject(source);
    m_arrived = false;
    source->GetEventHandler()->ProcessEvent(update);
    return m_arrived && (update.GetSetEnabled() || update.GetSetChecked() || update.GetSetText() ||
                         update.GetSetShown());
  }

 private:
  void OnArrived(wxUpdateUIEvent& event) {
    m_arrived = true;
    event.Skip();
  }
  wxWindow* m_main;
  bool m_arrived = false;
};

// Every control of the tabs and panes, and every tool of a tab's toolbar,
// whose id is a ruled command's and whose update a rule sets.
void CollectReached(wxWindow* window, const std::set<int>& ids, RuleProbe& probe, bool inTab,
                    std::vector<std::string>& reached) {
  const bool isTab = inTab || dynamic_cast<VexdralChildFrame*>(window) != nullptr;
  const std::string name = wxString(window->GetClassInfo()->GetClassName()).utf8_string();
  if (ids.count(window->GetId()) && probe.Reaches(window, window->GetId()))
    reached.push_back(name + " " + std::to_string(window->GetId()));
  if (auto* bar = dynamic_cast<wxToolBar*>(window); bar && isTab) {
    for (size_t i = 0; i < bar->GetToolsCount(); ++i) {
      const int id = bar->GetToolByPos(int(i))->GetId();
      if (ids.count(id) && probe.Reaches(bar, id)) reached.push_back(name + " tool " + std::to_string(id));
    }
  }
  for (wxWindow* child : window->GetChildren()) CollectReached(child, ids, probe, isTab, reached);
}

TEST_F(CommandRulesWalkTest, NoRuleReachesAControlThatOnlySharesItsCommandsId) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  ASSERT_TRUE(StartWithEveryKindOfTab());
  std::vector<std::string> reached;
  {
    RuleProbe probe(Frame());
    CollectReached(Frame(), RuledCommandIds(), probe, false, reached);
  }
  EXPECT_EQ(reached, std::vector<std::string>{}) << reached.size() << " controls reached";
  Leave();
}

TEST_F(CommandRulesWalkTest, TheAlertsSwatchesStayEnabledWhileMoveToEndIsDisabled) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  ASSERT_TRUE(StartWithEveryKindOfTab());
  Frame()->ShowToolWindow(ToolWindowKind::Alerts);
  RunProgramFor(300ms);
  // An empty log: nothing to move to.
  ASSERT_FALSE(MenuItemEnabled(ID_MOVE_TO_END));
  Frame()->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  for (int id : {AlertsFrame::kMatchedSwatchId, AlertsFrame::kUnmatchedSwatchId, AlertsFrame::kNoValueSwatchId}) {
    wxWindow* swatch = Frame()->GetToolWindow(ToolWindowKind::Alerts)->FindWindow(id);
    ASSERT_NE(swatch, nullptr) << id;
    EXPECT_TRUE(swatch->IsEnabled()) << id;
  }
  Leave();
}

}  // namespace
