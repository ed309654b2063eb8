// A person reads and clears trouble codes, from an empty home folder: a new
// vehicle, the "Trouble Codes" tab from the diagnostics page, a read while
// not connected (the prompt, the connect dialog, then the read), the extra
// information, and a clear.
#include <gtest/gtest.h>

#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "ProgramWalk.h"
#include "app/config/StartPage.h"
#include "app/events/VexdralEvents.h"
#include "app/shell/StartPageFrame.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "app/toolwindows/ToolWindowFactory.h"
#include "app/worker/Obd2Thread.h"
#include "tests/app/WindowShot.h"
#include "ui/diagnostics/CheckEngineLightPanel.h"
#include "ui/diagnostics/TroubleCodeFrame.h"

namespace {

// Reads what the tab shows into plain values and compares them with what the simulated vehicle
// reports. Small helpers turn a list control into rows of strings, pull one column out of a dialog
// and look for a colour in a grab. The single test then runs one sequence in which each stage
// needs the one before: the vehicle is set before the program starts, the read makes the
// connection, and the clear works on the codes that were read. One event counter spans the whole
// run and tells the test when the worker's results have arrived.
constexpr int kTroubleCodesRow = 21524;

// Every item counts as a row, so a list that shows only a placeholder text gives one row, not
// none.
std::vector<std::vector<std::string>> Rows(wxListCtrl* list) {
  std::vector<std::vector<std::string>> rows;
  for (long i = 0; i < list->GetItemCount(); ++i)
    rows.push_back({list->GetItemText(i, 0).utf8_string(), list->GetItemText(i, 1).utf8_string(),
                    list->GetItemText(i, 2).utf8_string()});
  return rows;
}

// The values column of the extra information dialog, then Close.
std::function<void(wxDialog&)> ReadValues(std::vector<std::string>& values) {
  // The step keeps a reference, so the vector must outlive the person who runs it. Values are
  // appended, so each reading needs a vector of its own: a second reading into the same one would
  // hold 14 entries instead of 7.
  return [&values](wxDialog& dialog) {
    auto* list = dynamic_cast<wxListCtrl*>(dialog.FindWindow(10352));
    ASSERT_NE(list, nullptr);
    for (long i = 0; i < list->GetItemCount(); ++i) values.push_back(list->GetItemText(i, 1).utf8_string());
    PressButton(&dialog, wxID_CANCEL);
  };
}

// The match is exact and one pixel is enough, so blended edge pixels of a nearly equal colour do
// not count.
bool HasColour(const wxImage& image, unsigned char r, unsigned char g, unsigned char b) {
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (image.GetRed(x, y) == r && image.GetGreen(x, y) == g && image.GetBlue(x, y) == b) return true;
  return false;
}

using TroubleCodeWalkTest = ProgramWalkTest;

TEST_F(TroubleCodeWalkTest, ReadExtraInfoAndClear) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  SetSimulatedVehicle("bus=can11; delay=0");
  EventCounter notifications;
  {
    std::vector<PersonStep> steps = NewVehicleSteps();
    // Not now: the person connects from the tab.
    steps.push_back({"Vehicle Connection", wxID_CANCEL});
    PersonAtScreen person(steps);
    ASSERT_TRUE(StartProgram());
    RunProgramFor(std::chrono::milliseconds(300));
  }
  // The read below expects the connection prompt, which needs a start without a connection.
  ASSERT_FALSE(Obd2Thread::IsConnected());

  // Diagnostics, then its "Trouble Codes" row.
  Frame()->ShowDiagnosticsPage();
  auto* page = dynamic_cast<StartPageFrame*>(Frame()->GetToolWindow(ToolWindowKind::DiagnosticsStart));
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->GetPanel(), nullptr);
  PressButton(page->GetPanel(), kTroubleCodesRow);
  auto* tab = dynamic_cast<TroubleCodeFrame*>(Frame()->GetToolWindow(ToolWindowKind::TroubleCodes));
  ASSERT_NE(tab, nullptr);
  RunProgramFor(std::chrono::milliseconds(200));
  EXPECT_EQ(Frame()->GetActiveChild(), tab);
  EXPECT_EQ(tab->GetLampPanel()->GetState(), LAMP_UNKNOWN);

  // Read while not connected: the prompt, the connect dialog, then the read.
  {
    PersonAtScreen person({
        {"Connection Required", wxID_OK},
        {"Connect...", wxID_NONE, [](wxDialog& dialog) { PressButton(&dialog, wxID_OK); }},
        {"Connected", wxID_OK},
    });
    PressButton(tab, TroubleCodeFrame::kReadId);
    // The codes and the extra information come as separate events, and the checks below need both.
    // Counts above zero will do here because nothing has been read yet.
    ASSERT_TRUE(RunProgramUntil([&] {
      return notifications.Count(EVT_OBD_TROUBLE_CODES) > 0 && notifications.Count(EVT_OBD_DTC_EXTRA_INFO) > 0;
    }));
    RunProgramFor(std::chrono::milliseconds(300));
    EXPECT_EQ(CountContaining(person.Seen(), "Connection Required"), 1u);
    EXPECT_EQ(CountContaining(person.Seen(), "Connect..."), 1u);
  }
  EXPECT_TRUE(Obd2Thread::IsConnected());
  // The comparison covers the number and order of the rows. Only P0133's description is checked:
  // the other two are taken from the list itself, and at() throws if a row is missing.
  EXPECT_EQ(Rows(tab->GetStoredList()),
            (std::vector<std::vector<std::string>>{
                {"P0133", "Oxygen sensor responds too slowly (bank 1, sensor 1)", "$7E8"},
                {"P0301", Rows(tab->GetStoredList()).at(1).at(1), "$7E8"},
                {"P0741", Rows(tab->GetStoredList()).at(2).at(1), "$7E9"}}));
  ASSERT_EQ(Rows(tab->GetPendingList()).size(), 1u);
  EXPECT_EQ(Rows(tab->GetPendingList())[0][0], "P0420");
  EXPECT_EQ(tab->GetLampPanel()->GetState(), LAMP_CHECK);
  const wxImage lamp = GrabWindow(tab->GetLampPanel());
  EXPECT_TRUE(HasColour(lamp, 255, 102, 0)) << "orange";
  // Shot as a person sees the tab once the read is over: the status window
  // gone and the buttons enabled again.
  wxWindow* read = tab->FindWindow(TroubleCodeFrame::kReadId);
  ASSERT_NE(read, nullptr);
  // The update pass comes first in each try because the button's enabled state is brought up to
  // date by it; without it IsEnabled() could still give the old state.
  EXPECT_TRUE(RunProgramUntil([&] {
    tab->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return Frame()->IsEnabled() && NoTaskRuns() && read->IsEnabled();
  }));
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "trouble_code_walk_read"));

  std::vector<std::string> before;
  {
    PersonAtScreen person({{"Trouble Code Extra Info", wxID_NONE, ReadValues(before)}});
    PressButton(tab, TroubleCodeFrame::kExtraInfoId);
  }
  // Also fails when the dialog never opened, as the vector is then empty, and guards the indexing
  // below.
  ASSERT_EQ(before.size(), 7u);
  EXPECT_EQ(before[0], "On");
  EXPECT_EQ(before[1], "P0133");
  EXPECT_EQ(before[2], "85 km");
  EXPECT_EQ(before[3], "40");
  EXPECT_EQ(before[4], "1520 km");
  EXPECT_EQ(before[5], "240 min");
  // A lower bound only. std::stoi takes the leading digits, ignores what follows them and throws
  // if there are none.
  EXPECT_GE(std::stoi(before[6]), 3000);

  // Clear, confirmed: both placeholders, the lamp OK, the values since the clear 0.
  const int extraInfoBefore = notifications.Count(EVT_OBD_DTC_EXTRA_INFO);
  {
    PersonAtScreen person({{"Confirm Action", wxID_YES}});
    PressButton(tab, TroubleCodeFrame::kClearId);
    // The read already raised this event, so the wait needs a count above the one saved before the
    // click; a test for more than zero would pass at once.
    ASSERT_TRUE(RunProgramUntil([&] { return notifications.Count(EVT_OBD_DTC_EXTRA_INFO) > extraInfoBefore; }));
    RunProgramFor(std::chrono::milliseconds(300));
    EXPECT_EQ(CountContaining(person.Seen(), "Confirm Action"), 1u);
  }
  // A cleared list is not empty: it holds one row with the text in the middle column.
  EXPECT_EQ(Rows(tab->GetStoredList()),
            (std::vector<std::vector<std::string>>{{"", "No Trouble Codes Detected", ""}}));
  EXPECT_EQ(Rows(tab->GetPendingList()),
            (std::vector<std::vector<std::string>>{{"", "No Pending Codes Detected", ""}}));
  EXPECT_EQ(tab->GetLampPanel()->GetState(), LAMP_OK);
  EXPECT_TRUE(HasColour(GrabWindow(tab->GetLampPanel()), 0, 204, 0)) << "green";
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "trouble_code_walk_cleared"));
  std::vector<std::string> after;
  {
    PersonAtScreen person({{"Trouble Code Extra Info", wxID_NONE, ReadValues(after)}});
    PressButton(tab, TroubleCodeFrame::kExtraInfoId);
  }
  ASSERT_EQ(after.size(), 7u);
  EXPECT_EQ(after[0], "Off");
  // The same row said "1520 km" before the clear, so this shows that the dialog has new values.
  EXPECT_EQ(after[4], "0 km");

  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
