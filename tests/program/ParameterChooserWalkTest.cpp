// A person picks a parameter for a dashboard item, from an empty home
// folder: a new vehicle, connected to the simulated vehicle at start-up;
// once its PIDs are known, the parameter chooser opens as a settings dialog
// opens it, lists the vehicle's supported PIDs, finds "engine rpm" and
// returns its unique id.
#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/htmllbox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "DashboardSteps.h"
#include "ProgramWalk.h"
#include "app/config/PidSelection.h"
#include "app/base/CommandIds.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "app/toolwindows/ShellContext.h"
#include "app/base/ToolkitFunction.h"
#include "app/toolwindows/ToolWindowFactory.h"
#include "app/worker/Obd2Thread.h"
#include "tests/app/WindowShot.h"
#include "tests/support/Keyboard.h"
#include "tests/support/Mouse.h"
#include "ui/dashboard-settings/GaugeSettingsDialog.h"
#include "ui/parameters/PidConfigFrame.h"
#include "ui/parameters/SelectParameterDialog.h"
#include "ui/parameters/YWSearchControl.h"
#include "ui/parameters/YWSearchControlPopup.h"

namespace {

// A gauge's settings, where a person clicks "Select PID" (the chooser runs
// inside the click), then leaves them as leave does.
PersonStep SelectPidInGaugeSettings(std::function<void(wxDialog&)> leave) {
  return {"Gauge Settings", wxID_NONE, [leave](wxDialog& settings) {
            wxWindow* select = settings.FindWindow(GaugeSettingsDialog::ID_SELECT_PID);
            ASSERT_NE(select, nullptr);
            ClickWhereShown(select, ClientMiddle(select));
            leave(settings);
          }};
}

class ParameterChooserWalkTest : public ProgramWalkTest {
 protected:
  // The program connected to the Simulated Vehicle, with a new classic
  // dashboard of one gauge; null when it did not come so far.
  DashBoard* ConnectedWithAGauge() {
    SetSimulatedVehicle("bus=can11; delay=0");
    AddVehicleBeforeStart();
    if (!StartConnected()) return nullptr;
    DashboardFrame* tab = NewClassicDashboard(Frame(), "Gauges");
    if (!tab) return nullptr;
    ClickTool(tab, ID_DASHBOARD_ADD_GAUGE);
    DashBoard* dashboard = tab->GetDashboard();
    return dashboard->GetBoxCount() == 1 ? dashboard : nullptr;
  }
};

// Where the X server shows a top-level window of the toolkit's: its GDK
// window's origin on the screen and its size.
wxRect ShownOnScreen(wxWindow* window) {
  using WidgetWindow = void* (*)(void*);
  using Origin = int (*)(void*, int*, int*);
  using Extent = int (*)(void*);
  const auto widgetWindow = FindToolkitFunction<WidgetWindow>("gtk_widget_get_window");
  const auto origin = FindToolkitFunction<Origin>("gdk_window_get_origin");
  const auto width = FindToolkitFunction<Extent>("gdk_window_get_width");
  const auto height = FindToolkitFunction<Extent>("gdk_window_get_height");
  void* gdkWindow = widgetWindow ? widgetWindow(window->GetHandle()) : nullptr;
  if (!gdkWindow || !origin || !width || !height) return wxRect();
  int x = 0, y = 0;
  origin(gdkWindow, &x, &y);
  return wxRect(x, y, width(gdkWindow), height(gdkWindow));
}

// Whether the suggestions show beside the field, as wide as it: right
// above it, or right below it where the screen has no room for them above;
// never over it (the words typed stay in view).
void ExpectBesideTheField(YWSearchControl* search, const std::string& when) {
  const wxRect field = search->GetScreenRect();
  const wxRect shown = ShownOnScreen(search->GetPopup());
  EXPECT_FALSE(shown.Intersects(field)) << when << ": the suggestions (from " << shown.y << " to " << shown.GetBottom()
                                        << ") cover the field (from " << field.y << " to " << field.GetBottom() << ")";
  EXPECT_EQ(shown.x, field.x) << when;
  EXPECT_EQ(shown.width, field.width) << when;
  const wxRect area = wxDisplay(search).GetClientArea();
  EXPECT_TRUE(area.Contains(shown)) << when << ": the suggestions (from " << shown.y << " to " << shown.GetBottom()
                                    << ") go off the screen";
  if (shown.GetBottom() + 1 == field.y) return;
  EXPECT_EQ(shown.y, field.GetBottom() + 1) << when << ": neither right above nor right below the field";
  EXPECT_GE(shown.height, field.y - area.y) << when << ": below the field although they fit above";
}

// A search as a person makes it in a field that may hold an earlier one:
// the field's text selected (Ctrl+A) and the words typed over it at a
// person's pace; the suggestions are where they belong after every key.
void SearchAndLook(YWSearchControl* search, const std::string& words, const std::string& shot) {
  TypeKeys(search, {});
  wxUIActionSimulator().Char('A', wxMOD_CONTROL);
  PumpUntil([&] {
    long from = 0, to = 0;
    search->GetSelection(&from, &to);
    return from == 0 && to == search->GetLastPosition();
  });
  YWSearchControlPopup* popup = search->GetPopup();
  TypeKeys(search, std::vector<int>(words.begin(), words.end()), kPersonsKeyPace, [&](size_t key) {
    if (popup->IsShownOnScreen()) ExpectBesideTheField(search, words.substr(0, key + 1));
  });
  EXPECT_EQ(search->GetValue(), wxString::FromUTF8(words));
  ASSERT_TRUE(PumpUntil([&] { return popup->IsShownOnScreen() && popup->GetRowCount() > 0; })) << words;
  ExpectBesideTheField(search, words);
  EXPECT_TRUE(KeepScreenshot(GrabScreen(), shot));
}

// A person drags the window by its title bar, by the distance.
void DragByTitleBar(wxTopLevelWindow* window, const wxPoint& by) {
  const wxPoint outer = window->GetScreenPosition();
  const wxPoint client = window->ClientToScreen(wxPoint(0, 0));
  // The middle of the title bar, between the window's outer edge and its
  // client area (10 pixels above the client area when the two meet).
  const int titleY = client.y > outer.y ? (outer.y + client.y) / 2 : client.y - 10;
  const wxPoint grip(client.x + window->GetClientSize().x / 2, titleY);
  wxUIActionSimulator mouse;
  mouse.MouseMove(grip);
  ASSERT_TRUE(PumpUntil([&] { return wxGetMousePosition() == grip; }));
  mouse.MouseDown();
  for (int step = 1; step <= 10; ++step) {
    const wxPoint at = grip + wxPoint(by.x * step / 10, by.y * step / 10);
    mouse.MouseMove(at);
    PumpUntil([&] { return wxGetMousePosition() == at; });
  }
  mouse.MouseUp();
  EXPECT_TRUE(PumpUntil([&] { return window->ClientToScreen(wxPoint(0, 0)) == client + by; }))
      << "the window did not follow its title bar";
}

// Takes the first suggestion with the keys: Down, then Enter.
void TakeTheFirstSuggestion(YWSearchControl* search) {
  TypeKeys(search, {WXK_DOWN, WXK_RETURN});
  EXPECT_TRUE(PumpUntil([&] { return !search->GetPopup()->IsShown(); }));
}

TEST_F(ParameterChooserWalkTest, FindEngineRpmAndTakeIt) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  SetSimulatedVehicle("bus=can11; delay=0");
  {
    std::vector<std::string> seen;
    ASSERT_TRUE(StartConnected(NewVehicleAndConnectSteps(), &seen));
    EXPECT_EQ(CountContaining(seen, "Connected"), 1u);
  }
  const std::vector<std::string> supported = SupportedPidIds();
  ASSERT_NE(std::find(supported.begin(), supported.end(), "SAE.RPM"), supported.end());

  std::vector<std::string> listed;
  std::vector<std::string> rows;
  wxString chosen;
  int initial = 0;
  {
    // As a settings dialog opens it; it ends before the program does.
    SelectParameterDialog dialog(Frame()->GetShell().GetPidSelection(), Frame(), wxID_ANY, "Select Parameter",
                                 wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU);
    dialog.CallAfter([&] {
      wxComboBox* list = dialog.GetParameterList();
      initial = list->GetSelection();
      for (unsigned i = 0; i < list->GetCount(); ++i)
        listed.push_back(list->GetString(i).BeforeFirst(':').utf8_string());
      YWSearchControl* search = dialog.GetSearchControl();
      search->SetFocus();
      search->SetValue("engine rpm");
      YWSearchControlPopup* popup = search->GetPopup();
      for (size_t i = 0; i < popup->GetRowCount(); ++i) rows.push_back(popup->GetRowText(i).utf8_string());
      KeepScreenshot(GrabWindow(popup->GetList()), "parameter_chooser_walk_search");
      wxKeyEvent enter(wxEVT_CHAR);
      enter.m_keyCode = WXK_RETURN;
      enter.SetEventObject(search);
      search->GetEventHandler()->ProcessEvent(enter);
      KeepScreenshot(GrabWindow(&dialog), "parameter_chooser_walk");
      PressButton(&dialog, wxID_OK);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    chosen = dialog.GetSelectedPid();
  }
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, supported);
  // Nothing is chosen for the person; and the simulated vehicle's device has
  // no Ulvoz pod, so its channels are not supported.
  EXPECT_EQ(initial, wxNOT_FOUND);
  for (const std::string& id : supported) EXPECT_NE(id.rfind("AUX.ULVOZ.", 0), 0u) << id;
  EXPECT_EQ(rows, std::vector<std::string>{"SAE.RPM: Engine RPM (rpm)"});
  EXPECT_EQ(chosen, "SAE.RPM");

  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

// The same under a window manager, from a gauge's settings as a person
// clicks and types through the X server: "SAE.RPM" typed at a person's
// pace into the search field, each key once the suggestions of the one
// before show, arrives whole with nothing selected; Escape closes the
// suggestions, a click on one takes it, and both dialogs still answer their
// OK buttons.
TEST_F(ParameterChooserWalkTest, TypeAndClickASuggestionFromGaugeSettingsOnDesktop) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  DashBoard* dashboard = ConnectedWithAGauge();
  ASSERT_NE(dashboard, nullptr);
  wxString typed, chosen, shownPid;
  long typedFrom = -1, typedTo = -1;
  {
    PersonAtScreen person(
        {SelectPidInGaugeSettings([&](wxDialog& settings) {
           shownPid = dynamic_cast<wxTextCtrl*>(settings.FindWindow(GaugeSettingsDialog::ID_PID))->GetValue();
           wxWindow* ok = settings.FindWindow(wxID_OK);
           ClickWhereShown(ok, ClientMiddle(ok));
           if (settings.IsModal()) settings.EndModal(wxID_ABORT);
         }),
         {"Select Parameter", wxID_NONE, [&](wxDialog& dialog) {
            auto& chooser = dynamic_cast<SelectParameterDialog&>(dialog);
            YWSearchControl* search = chooser.GetSearchControl();
            YWSearchControlPopup* popup = search->GetPopup();
            ClickWhereShown(search, ClientMiddle(search));
            TypeKeys(search, {'S', 'A', 'E', '.', 'R', 'P', 'M'});
            typed = search->GetValue();
            search->GetSelection(&typedFrom, &typedTo);
            EXPECT_TRUE(popup->IsShown());
            PumpGui();
            KeepScreenshot(GrabScreen().GetSubImage(search->GetScreenRect().Union(popup->GetScreenRect()).Inflate(8)),
                           "parameter_chooser_walk_typed");
            TypeKeys(search, {WXK_ESCAPE});
            EXPECT_FALSE(popup->IsShown());
            TypeKeys(search, {'S', 'A', 'E', '.', 'R', 'P', 'M'});
            ASSERT_TRUE(PumpUntil([&] { return popup->IsShown() && popup->GetRowCount() > 0; }));
            KeepScreenshot(GrabScreen(), "parameter_chooser_walk_desktop");
            wxHtmlListBox* rows = popup->GetList();
            const wxRect row = rows->GetItemRect(0);
            ClickWhereShown(rows, wxPoint(row.x + row.width / 2, row.y + row.height / 2));
            chosen = chooser.GetParameterList()->GetStringSelection();
            wxWindow* ok = chooser.FindWindow(wxID_OK);
            ClickWhereShown(ok, ClientMiddle(ok));
            if (chooser.IsModal()) chooser.EndModal(wxID_ABORT);
          }}});
    ClickBoxButton(dashboard->GetDashboardBox(0), &BoxFrameLayout::settings);
    EXPECT_EQ(person.Seen().size(), 2u);
  }
  EXPECT_EQ(typed, "SAE.RPM");
  EXPECT_EQ(typedFrom, 7);
  EXPECT_EQ(typedTo, 7);
  EXPECT_EQ(chosen, "SAE.RPM: Engine RPM (rpm)");
  EXPECT_EQ(shownPid, "SAE.RPM");
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

// Search after search at a person's pace, under a window manager: in the
// parameter chooser (from a gauge's settings) and in the PID Config tab,
// the suggestions of every search show right beside the search field, never
// over it, the words typed in view.
TEST_F(ParameterChooserWalkTest, EverySearchShowsItsSuggestionsBesideTheFieldOnDesktop) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  DashBoard* dashboard = ConnectedWithAGauge();
  ASSERT_NE(dashboard, nullptr);
  wxString chosen;
  {
    PersonAtScreen person(
        {SelectPidInGaugeSettings([](wxDialog& settings) {
           if (settings.IsModal()) settings.EndModal(wxID_CANCEL);
         }),
         {"Select Parameter", wxID_NONE, [&](wxDialog& dialog) {
            auto& chooser = dynamic_cast<SelectParameterDialog&>(dialog);
            YWSearchControl* search = chooser.GetSearchControl();
            ClickWhereShown(search, ClientMiddle(search));
            SearchAndLook(search, "rpm", "parameter_chooser_walk_first_search");
            TakeTheFirstSuggestion(search);
            SearchAndLook(search, "speed", "parameter_chooser_walk_second_search");
            TakeTheFirstSuggestion(search);
            // The chooser moved aside: the suggestions follow the field.
            DragByTitleBar(&chooser, wxPoint(240, 160));
            SearchAndLook(search, "coolant", "parameter_chooser_walk_third_search");
            TakeTheFirstSuggestion(search);
            // Moved down to where twenty suggestions have no room below the
            // field: every list shows above it.
            const wxRect area = wxDisplay(search).GetClientArea();
            const int roomBelow = area.GetBottom() - search->GetScreenRect().GetBottom();
            DragByTitleBar(&chooser, wxPoint(0, roomBelow - 150));
            SearchAndLook(search, "s", "parameter_chooser_walk_long_above");
            TakeTheFirstSuggestion(search);
            SearchAndLook(search, "e", "parameter_chooser_walk_long_above_again");
            TypeKeys(search, {WXK_ESCAPE});
            SearchAndLook(search, "intake", "parameter_chooser_walk_after_escape");
            TakeTheFirstSuggestion(search);
            chosen = chooser.GetParameterList()->GetStringSelection();
            if (chooser.IsModal()) chooser.EndModal(wxID_CANCEL);
          }}});
    ClickBoxButton(dashboard->GetDashboardBox(0), &BoxFrameLayout::settings);
    EXPECT_EQ(person.Seen().size(), 2u);
  }
  EXPECT_TRUE(chosen.Lower().Contains("intake")) << chosen;

  auto* pids = dynamic_cast<PidConfigFrame*>(Frame()->GetToolWindow(ToolWindowKind::PidConfig));
  ASSERT_NE(pids, nullptr);
  Frame()->ShowChildFrame(pids);
  ASSERT_TRUE(RunProgramUntil([&] { return pids->GetSearchControl()->IsShownOnScreen(); }));
  YWSearchControl* search = pids->GetSearchControl();
  ClickWhereShown(search, ClientMiddle(search));
  SearchAndLook(search, "rpm", "pid_config_walk_first_search");
  TakeTheFirstSuggestion(search);
  SearchAndLook(search, "speed", "pid_config_walk_second_search");
  TakeTheFirstSuggestion(search);
  SearchAndLook(search, "coolant", "pid_config_walk_third_search");
  TypeKeys(search, {WXK_ESCAPE});
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
