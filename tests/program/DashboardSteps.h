#pragma once
// A person's classic dashboard in the program's walks: a new tab made from
// the Dashboards page's "Classic Dashboard" row and named, its toolbar's
// tools clicked, and a box's caption buttons pressed.
#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/textdlg.h>
#include <wx/timer.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "ProgramWalk.h"
#include "app/config/PidSelection.h"
#include "app/shell/StartPageFrame.h"
#include "app/shell/VexdralFrame.h"
#include "app/toolwindows/ToolWindowFactory.h"
#include "ui/dashboards/DashboardBox.h"
#include "ui/dashboards/DashboardFrame.h"
#include "ui/designer/VortyxFrame.h"
#include "tests/support/ProgramObjects.h"
#include "ui/parameters/SelectParameterDialog.h"

// Steps run one after another in the toolkit's loop, half a second apart:
// they go on while a popup menu runs its own loop.
class StepsInTheLoop : public wxTimer {
 public:
  explicit StepsInTheLoop(std::vector<std::function<void()>> steps) : m_steps(std::move(steps)) { Start(500); }
  void Notify() override {
    if (m_next < m_steps.size()) m_steps[m_next++]();
    if (m_next == m_steps.size()) Stop();
  }

 private:
  std::vector<std::function<void()>> m_steps;
  size_t m_next = 0;
};

constexpr int kClassicDashboardRow = 21536;
constexpr int kVortyxRow = 21535;

// The dashboard tab opened last, or null.
inline DashboardFrame* LastDashboardTab(VexdralFrame* frame) {
  YArrayPointer frames;
  frame->GetDashboardFrames(frames);
  if (frames.GetCount() == 0) return nullptr;
  return dynamic_cast<DashboardFrame*>(static_cast<VexdralChildFrame*>(*frames.GetAt(frames.GetCount() - 1)));
}

// The Vortyx tab opened last, or null.
inline VortyxFrame* LastVortyxTab(VexdralFrame* frame) {
  YArrayPointer frames;
  frame->GetDashboardFrames(frames);
  for (size_t i = frames.GetCount(); i-- > 0;)
    if (auto* tab = dynamic_cast<VortyxFrame*>(static_cast<VexdralChildFrame*>(*frames.GetAt(i)))) return tab;
  return nullptr;
}

// Presses one of the Dashboards page's ready-made layout rows; the shipped
// layout is read without a question or an error box. Answers the new tab,
// or null.
inline DashboardFrame* OpenReadyMadeDashboard(VexdralFrame* frame, int row) {
  auto* page = dynamic_cast<StartPageFrame*>(frame->GetToolWindow(ToolWindowKind::DashboardsStart));
  EXPECT_TRUE(page && page->GetPanel());
  if (!page || !page->GetPanel()) return nullptr;
  PersonAtScreen person({});
  PressButton(page->GetPanel(), row);
  RunProgramFor(std::chrono::milliseconds(300));
  EXPECT_TRUE(person.Seen().empty());
  return LastDashboardTab(frame);
}

// Presses one of the Dashboards page's rows that make a named tab: the
// offered name replaced by name.
inline void NewNamedDashboardTab(VexdralFrame* frame, int row, const wxString& offered, const wxString& name) {
  auto* page = dynamic_cast<StartPageFrame*>(frame->GetToolWindow(ToolWindowKind::DashboardsStart));
  EXPECT_TRUE(page && page->GetPanel());
  if (!page || !page->GetPanel()) return;
  PersonAtScreen person({{"Tab Name", wxID_OK, [offered, name](wxDialog& dialog) {
                            auto* entry = dynamic_cast<wxTextEntryDialog*>(&dialog);
                            ASSERT_NE(entry, nullptr) << dialog.GetClassInfo()->GetClassName();
                            EXPECT_EQ(entry->GetValue(), offered);
                            entry->SetValue(name);
                          }}});
  PressButton(page->GetPanel(), row);
  RunProgramFor(std::chrono::milliseconds(200));
  EXPECT_EQ(person.Seen().size(), 1u);
}

// The Dashboards page's "Classic Dashboard" row, the offered name replaced
// by name; answers the new tab, or null.
inline DashboardFrame* NewClassicDashboard(VexdralFrame* frame, const wxString& name) {
  NewNamedDashboardTab(frame, kClassicDashboardRow, "My Dashboard", name);
  return LastDashboardTab(frame);
}

// The Dashboards page's "Vortyx" row, the offered name replaced by name;
// answers the new tab, or null.
inline VortyxFrame* NewVortyxDashboard(VexdralFrame* frame, const wxString& name) {
  NewNamedDashboardTab(frame, kVortyxRow, "Vortyx", name);
  return LastVortyxTab(frame);
}

// Clicks a tool of the tab's toolbar (a classic or a Vortyx tab).
template <class Tab>
inline void ClickTool(Tab* tab, int id) {
  wxToolBar* tools = tab->GetToolBar();
  wxCommandEvent click(wxEVT_TOOL, id);
  click.SetEventObject(tools);
  tools->ProcessWindowEvent(click);
  RunProgramFor(std::chrono::milliseconds(100));
}

// Presses and releases the left button over the middle of one of the box's
// caption buttons, as a click there does; a dialog it opens runs inside.
inline void ClickBoxButton(Box* box, wxRect BoxFrameLayout::*button) {
  const wxRect place = box->GetFrameLayout().*button;
  ASSERT_GT(place.width, 0);
  const wxPoint middle = place.GetPosition() + wxPoint(place.width / 2, place.height / 2);
  for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
    wxMouseEvent mouse(type);
    mouse.SetPosition(middle);
    mouse.SetLeftDown(type == wxEVT_LEFT_DOWN);
    mouse.SetEventObject(box);
    box->ProcessWindowEvent(mouse);
  }
  RunProgramFor(std::chrono::milliseconds(100));
}

// Picks the parameter in the settings dialogs' chooser as a person does,
// then OK.
inline PersonStep ChooseParameter(const std::string& id) {
  return {"Select Parameter", wxID_NONE, [id](wxDialog& dialog) {
            auto& chooser = dynamic_cast<SelectParameterDialog&>(dialog);
            wxComboBox* list = chooser.GetParameterList();
            int found = wxNOT_FOUND;
            for (unsigned i = 0; i < list->GetCount(); ++i)
              if (list->GetString(i).StartsWith(wxString::FromUTF8(id + ":"))) found = int(i);
            EXPECT_NE(found, wxNOT_FOUND) << id;
            list->SetSelection(found);
            PressButton(&dialog, wxID_OK);
          }};
}

// A walk whose program starts with a vehicle in the list, connected to it.
class ConnectedDashboardWalkTest : public ProgramWalkTest {
 protected:
  void StartConnected() {
    AddVehicleBeforeStart();
    ASSERT_TRUE(ProgramWalkTest::StartConnected());
  }
  // The start of the walks on a dashboard of their own: the program started
  // connected to the simulated vehicle of the settings (empty: the
  // simulator's own), the PIDs' descriptions there, and a new classic
  // dashboard tab of the name; null when that failed.
  DashboardFrame* StartWithNewTab(const std::string& vehicle, const wxString& name,
                                  std::initializer_list<const char*> pids) {
    SetSimulatedVehicle(vehicle);
    StartConnected();
    if (HasFailure()) return nullptr;
    const bool described = RunProgramUntil([&] {
      const PidSelection* selection = GetPidSelection();
      return selection && std::all_of(pids.begin(), pids.end(), [&](const char* id) { return selection->HasPidInfo(id); });
    });
    EXPECT_TRUE(described);
    return described ? NewClassicDashboard(Frame(), name) : nullptr;
  }
};
