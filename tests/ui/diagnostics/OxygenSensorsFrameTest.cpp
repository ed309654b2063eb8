// The oxygen sensors tab under the display, with a recording shell context
// in place of the main window and the worker: the read request, the tables from
// result events, the report and the graph panel on screen.
#include <gtest/gtest.h>

#include <wx/aui/tabmdi.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/app/ColumnChecks.h"
#include "tests/app/WindowShot.h"
#include "tests/ui/diagnostics/DiagnosticTabShell.h"
#include "tests/ui/diagnostics/TabInParent.h"
#include "tests/support/GuiTest.h"
#include "ui/diagnostics/OxygenSensorGraphPanel.h"
#include "ui/diagnostics/OxygenSensorsFrame.h"

namespace {

// Drives a real OxygenSensorsFrame in a parent window and reads back its labels, choice, list,
// report text and pixels. The fixture opens a fresh frame for each test, and the tests then act as
// the user by sending button and choice events, or as the worker by handing an
// ObdOxygenSensorResultsEvent straight to OnOxygenSensorResults. Commands and connection checks
// end up in shell_, where the tests look at them. Without a display the tests are skipped. PumpGui
// has to run after a change of size, before pixels are compared.
bool StartGui() {
  if (!StartGuiForTests()) return false;
  // StartGui runs before each test, so the handler is added only if none for PNG is registered
  // yet. wxImage takes ownership of it.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  return true;
}

// A macro and not a function, because GTEST_SKIP returns from the function it stands in. Skipping
// inside a helper would let SetUp go on and open windows.
#define SKIP_WITHOUT_GUI() \
  if (!StartGui()) GTEST_SKIP() << "no display"

std::string S(const wxString& text) { return text.utf8_string(); }

// Each sensor slot's tests: entry n is test id n + 1.
struct SensorTests {
  uint32_t slot;
  // The first of each pair is the test id counted from 1, so id 10 goes to entry 9, the row "$0A".
  std::vector<std::pair<uint32_t, ObdiiOxygenSensorTest>> tests;
};

// Builds the event a finished read delivers. Slots and tests not named stay zero, and the default
// fuel status 0 shows as "Unknown".
ObdOxygenSensorResultsEvent Results(std::initializer_list<uint32_t> present, std::initializer_list<SensorTests> sensors,
                                    bool fourBanks = false, int32_t fuel1 = 0, int32_t fuel2 = 0) {
  ObdiiOxygenSensorConfiguration info{};
  info.fourBankLayout = fourBanks ? 1 : 0;
  for (uint32_t slot : present) info.sensorPresent[slot] = 1;
  info.fuelSystem1Status = fuel1;
  info.fuelSystem2Status = fuel2;
  OxygenSensorResultSet results{};
  for (const SensorTests& sensor : sensors) {
    // A sensor listed with no tests counts as one without results.
    results[sensor.slot].anyResult = sensor.tests.empty() ? 0 : 1;
    // Ids must start at 1: with 0 the unsigned index would wrap around and point far outside the
    // array.
    for (const auto& test : sensor.tests) results[sensor.slot].test[test.first - 1] = test.second;
  }
  return ObdOxygenSensorResultsEvent(info, results);
}

// Bank 1 Sensor 1, Bank 1 Sensor 2 and Bank 2 Sensor 1 with results; Bank 2
// Sensor 2 present without.
ObdOxygenSensorResultsEvent ThreeSensors() {
  // In the two-bank layout slots 4 and 5 are Bank 2 Sensor 1 and Bank 2 Sensor 2. Fuel status 2
  // reads "Closed Loop" and 0 reads "Unknown".
  return Results({0, 1, 4, 5},
                 {{0, {{1, {1, 0.45, 0.0, 1.275}}, {6, {1, 0.12, 0.0, 0.0}}}},
                  {1, {{7, {1, 0.125, 0.0, 0.0}}, {8, {1, 0.8125, 0.0, 0.0}}}},
                  {4, {{10, {1, 2.0, 0.4, 5.0}}}}},
                 false, 2, 0);
}

// Holds one frame per test together with helpers that turn its controls into plain strings. The
// frame and its parent are destroyed through window_, so the two raw pointers are only for looking
// and are not to be deleted here.
class OxygenSensorsFrameTest : public testing::Test {
 protected:
  void SetUp() override {
    // Has to come first: when it skips, the test body doesn't run and no window has been made.
    SKIP_WITHOUT_GUI();
    frame_ = window_.Open<OxygenSensorsFrame>("Oxygen sensors test", wxSize(900, 700), 10057, "Oxygen Sensors",
                                              wxSize(400, 300), shell_);
    parent_ = window_.Show();
  }
  // gtest calls this after a skipped SetUp as well. Close copes with that, since it tests its
  // pointers before use.
  void TearDown() override { window_.Close(); }

  // The grid's texts in the order label L(n), status L(n), label R(n), status R(n).
  std::vector<std::string> Grid() const {
    std::vector<std::string> texts;
    // Four texts make a grid row, slot n on the left and slot n + 4 on the right. The status of
    // slot 5 is therefore text 4 * 1 + 3 = 7, and the label of slot 2 is text 8.
    for (size_t i = 0; i < 16; ++i) texts.push_back(S(frame_->GetLocationText(i)->GetLabel()));
    return texts;
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> entries;
    for (unsigned i = 0; i < frame_->GetSensorChoice()->GetCount(); ++i)
      entries.push_back(S(frame_->GetSensorChoice()->GetString(i)));
    return entries;
  }
  // The three value columns of every row, "value / minimum / maximum".
  std::vector<std::string> Values() const {
    std::vector<std::string> values;
    wxListCtrl* list = frame_->GetTestList();
    for (long n = 0; n < list->GetItemCount(); ++n)
      values.push_back(S(list->GetItemText(n, 2)) + " / " + S(list->GetItemText(n, 3)) + " / " +
                       S(list->GetItemText(n, 4)));
    return values;
  }
  // The enabled state is set by update events that normally wait for idle time. Sending them here,
  // down to the child windows, makes the answer current.
  bool ChoiceEnabled() {
    frame_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return frame_->GetSensorChoice()->IsEnabled();
  }
  // SetSelection changes the control without sending an event, so the event of a user's choice is
  // made by hand. As a command event it travels from the choice up to its parents.
  void Select(int entry) {
    frame_->GetSensorChoice()->SetSelection(entry);
    wxCommandEvent selected(wxEVT_CHOICE, OxygenSensorsFrame::kSensorChoiceId);
    selected.SetEventObject(frame_->GetSensorChoice());
    selected.SetInt(entry);
    frame_->GetSensorChoice()->GetEventHandler()->ProcessEvent(selected);
  }
  // Overlapping matches count too, as the search goes on one character after the last match.
  static size_t Count(const wxString& text, const wxString& piece) {
    size_t count = 0;
    for (size_t at = text.find(piece); at != wxString::npos; at = text.find(piece, at + 1)) ++count;
    return count;
  }

  // Declared before window_, so it is built first and destroyed last. The frame gets it as a
  // constructor argument, and TearDown closes the frame while it still exists.
  DiagnosticTabShell shell_;
  TabInParent window_;
  wxAuiMDIParentFrame* parent_ = nullptr;
  OxygenSensorsFrame* frame_ = nullptr;
};

// What Values returns when none of the ten rows has a valid test.
const std::vector<std::string> kAllDashes(10, "- / - / -");

TEST_F(OxygenSensorsFrameTest, BeforeAnyResultShowsTwoBankNamesUnknownAndDashes) {
  EXPECT_EQ(Grid(), (std::vector<std::string>{
                        "Bank 1 Sensor 1", "Unknown", "Bank 2 Sensor 1", "Unknown",  //
                        "Bank 1 Sensor 2", "Unknown", "Bank 2 Sensor 2", "Unknown",  //
                        "Bank 1 Sensor 3", "Unknown", "Bank 2 Sensor 3", "Unknown",  //
                        "Bank 1 Sensor 4", "Unknown", "Bank 2 Sensor 4", "Unknown"}));
  EXPECT_EQ(S(frame_->GetFuelSystemText(0)->GetLabel()), "Unknown");
  EXPECT_EQ(S(frame_->GetFuelSystemText(1)->GetLabel()), "Unknown");
  // Before a first result the choice lists all eight two-bank names but can't be used.
  EXPECT_EQ(Entries().size(), 8u);
  EXPECT_EQ(S(frame_->GetSensorChoice()->GetStringSelection()), "Bank 1 Sensor 1");
  EXPECT_FALSE(ChoiceEnabled());
  EXPECT_EQ(Values(), kAllDashes);
  wxListCtrl* list = frame_->GetTestList();
  ASSERT_EQ(list->GetColumnCount(), 6);
  // Lets pending layout and paint events run before the column widths are measured.
  PumpGui();
  EXPECT_EQ(ClippedListTexts(list), "") << "the descriptions read whole";
  EXPECT_EQ(S(list->GetItemText(9, 0)), "$0A");
  EXPECT_EQ(S(list->GetItemText(4, 5)), "s");
  EXPECT_TRUE(frame_->CanPrint());

  // The report: the two fixed tables and one table of dashes per initial entry.
  const wxString report = frame_->BuildReportBody();
  // Each of the eight initial entries gets a table, in addition to the two fixed ones.
  EXPECT_EQ(Count(report, "<table"), 2u + 8u);
  // Eight sensors, ten rows and three value columns give 240 dashes.
  EXPECT_EQ(Count(report, "&nbsp;-    </td>"), 8u * 10u * 3u);
  EXPECT_NE(report.find("<th colspan=6><b>Bank 2 Sensor 4</b></th>"), wxString::npos);
  // Building the report leaves the first entry selected.
  EXPECT_EQ(frame_->GetSensorChoice()->GetSelection(), 0);
  EXPECT_TRUE(KeepScreenshot(GrabWindow(frame_), "oxygen_sensors_empty"));
}

TEST_F(OxygenSensorsFrameTest, ReadPostsOneCommandOnlyWhenTheConnectionCheckAgrees) {
  shell_.connected = false;
  // The event goes straight to the frame under the button's id, so the test doesn't depend on the
  // button's own state.
  wxCommandEvent click(wxEVT_BUTTON, OxygenSensorsFrame::kReadId);
  frame_->GetEventHandler()->ProcessEvent(click);
  // The check is asked with false for proceeding after a connect, and a refusal means that nothing
  // is posted.
  EXPECT_EQ(shell_.connectionChecks, std::vector<bool>{false});
  EXPECT_TRUE(shell_.posted.empty());

  shell_.connected = true;
  frame_->GetEventHandler()->ProcessEvent(click);
  // The second click asks again, so an earlier answer isn't remembered.
  EXPECT_EQ(shell_.connectionChecks, (std::vector<bool>{false, false}));
  // Stops here if nothing was posted, because the next line reads the first element.
  ASSERT_EQ(shell_.posted.size(), 1u);
  EXPECT_EQ(shell_.posted[0]->GetEventType(), EVT_OBD_CMD_READ_OXYGEN_SENSORS);

  // Enabled in every state, also after results.
  frame_->OnOxygenSensorResults(ThreeSensors());
  frame_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_TRUE(frame_->FindWindow(OxygenSensorsFrame::kReadId)->IsEnabled());
}

TEST_F(OxygenSensorsFrameTest, FourBankNamesThenATwoBankResultSwitchesBack) {
  // Slots 0, 2 and 7 are present but only slot 7 has results, so the choice offers just Bank 4
  // Sensor 2.
  frame_->OnOxygenSensorResults(Results({0, 2, 7}, {{7, {{1, {1, 0.45, 0.0, 1.275}}}}}, true, 1, 16));
  EXPECT_EQ(Grid(), (std::vector<std::string>{
                        "Bank 1 Sensor 1", "Present", "Bank 3 Sensor 1", "Not Present",      //
                        "Bank 1 Sensor 2", "Not Present", "Bank 3 Sensor 2", "Not Present",  //
                        "Bank 2 Sensor 1", "Present", "Bank 4 Sensor 1", "Not Present",      //
                        "Bank 2 Sensor 2", "Not Present", "Bank 4 Sensor 2", "Present"}));
  EXPECT_EQ(Entries(), std::vector<std::string>{"Bank 4 Sensor 2"});
  EXPECT_EQ(S(frame_->GetFuelSystemText(0)->GetLabel()), "Open Loop");
  EXPECT_EQ(S(frame_->GetFuelSystemText(1)->GetLabel()), "Closed Loop (Fault)");
  EXPECT_EQ(Values()[0], "0.450 / 0.000 / 1.275");

  // The same slot 7 now reads Bank 2 Sensor 4. Only test 2 is valid this time, so row 0 must fall
  // back to dashes and not keep the 0.450 of the first result.
  frame_->OnOxygenSensorResults(Results({0, 7}, {{7, {{2, {1, 0.5, 0.0, 1.0}}}}}, false, 4, 8));
  EXPECT_EQ(Grid()[8], "Bank 1 Sensor 3");
  EXPECT_EQ(Grid()[14], "Bank 2 Sensor 4");
  EXPECT_EQ(Entries(), std::vector<std::string>{"Bank 2 Sensor 4"});
  EXPECT_EQ(S(frame_->GetFuelSystemText(0)->GetLabel()), "Open Loop (Drive)");
  EXPECT_EQ(S(frame_->GetFuelSystemText(1)->GetLabel()), "Open Loop (Fault)");
  EXPECT_EQ(Values()[0], "- / - / -");
  EXPECT_EQ(Values()[1], "0.500 / 0.000 / 1.000");
}

TEST_F(OxygenSensorsFrameTest, NoSensorPresentLeavesAnEmptyDisabledChoiceAndNoSensorTables) {
  // Fuel status 3 is no single known state and must read "Unknown".
  frame_->OnOxygenSensorResults(Results({}, {}, false, 3, 0));
  const std::vector<std::string> grid = Grid();
  // Odd indexes are the status texts, even ones the labels.
  for (size_t i = 1; i < 16; i += 2) {
    EXPECT_EQ(grid[i], "Not Present") << i;
    // Red marks an absent sensor. Blue marks a present one, as the test with three sensors checks.
    EXPECT_EQ(frame_->GetLocationText(i)->GetForegroundColour(), wxColour(255, 0, 0)) << i;
  }
  EXPECT_TRUE(Entries().empty());
  EXPECT_EQ(frame_->GetSensorChoice()->GetSelection(), wxNOT_FOUND);
  EXPECT_FALSE(ChoiceEnabled());
  EXPECT_EQ(Values(), kAllDashes);
  EXPECT_EQ(S(frame_->GetFuelSystemText(0)->GetLabel()), "Unknown");
  // With no entry in the choice only the two fixed tables are left.
  EXPECT_EQ(Count(frame_->BuildReportBody(), "<table"), 2u);
}

TEST_F(OxygenSensorsFrameTest, ThreeSensorsInSlotOrderAndTheReportRestoresTheSelection) {
  frame_->OnOxygenSensorResults(ThreeSensors());
  EXPECT_EQ(Entries(), (std::vector<std::string>{"Bank 1 Sensor 1", "Bank 1 Sensor 2", "Bank 2 Sensor 1"}));
  EXPECT_EQ(frame_->GetSensorChoice()->GetSelection(), 0);
  EXPECT_TRUE(ChoiceEnabled());
  // Bank 2 Sensor 2 is present without results: shown, not offered.
  EXPECT_EQ(Grid()[7], "Present");
  EXPECT_EQ(frame_->GetLocationText(7)->GetForegroundColour(), wxColour(0, 0, 255));
  // Text 9 is the status of slot 2, Bank 1 Sensor 3, which is absent.
  EXPECT_EQ(frame_->GetLocationText(9)->GetForegroundColour(), wxColour(255, 0, 0));
  EXPECT_EQ(S(frame_->GetFuelSystemText(0)->GetLabel()), "Closed Loop");
  std::vector<std::string> first = kAllDashes;
  first[0] = "0.450 / 0.000 / 1.275";
  first[5] = "0.120 / 0.000 / 0.000";
  EXPECT_EQ(Values(), first);
  PumpGui();
  EXPECT_EQ(ClippedListTexts(frame_->GetTestList()), "");
  EXPECT_TRUE(KeepScreenshot(GrabWindow(frame_), "oxygen_sensors_results"));

  Select(1);
  std::vector<std::string> second = kAllDashes;
  second[6] = "0.125 / 0.000 / 0.000";
  // 0.8125 lies exactly between two results, and the formatting rounds such a tie to the even
  // digit, giving 0.812 and not 0.813.
  second[7] = "0.812 / 0.000 / 0.000";
  EXPECT_EQ(Values(), second);

  const wxString report = frame_->BuildReportBody();
  EXPECT_EQ(Count(report, "<table"), 2u + 3u);
  const size_t b11 = report.find("<b>Bank 1 Sensor 1</b></th>");
  const size_t b12 = report.find("<b>Bank 1 Sensor 2</b></th>");
  const size_t b21 = report.find("<b>Bank 2 Sensor 1</b></th>");
  EXPECT_LT(b11, b12);
  EXPECT_LT(b12, b21);
  // npos is the largest size_t, so together with the two order checks this proves that all three
  // headings were found.
  EXPECT_NE(b21, wxString::npos);
  EXPECT_EQ(report.find("<b>Bank 2 Sensor 2</b></th>"), wxString::npos);
  // Test 10 of the third sensor, its value 2.0 followed by its minimum 0.4. It is in the report
  // although the second sensor is the one selected.
  EXPECT_NE(report.find("&nbsp;2.000    </td>    <td valign=middle align=left>&nbsp;0.400"), wxString::npos);
  EXPECT_NE(report.find("<td>Bank 2 Sensor 2    </td>    <td>Present    </td>"), wxString::npos);
  // The report covers all three sensors, yet afterwards the user's selection and the list rows
  // must be the same as before.
  EXPECT_EQ(frame_->GetSensorChoice()->GetSelection(), 1);
  EXPECT_EQ(Values(), second);
}

TEST_F(OxygenSensorsFrameTest, TabGoesFromTheButtonToTheChoiceToTheList) {
  // Keyboard focus moves through the children in the order of this list. Static texts don't take
  // focus and drop out, and a further control that does would make the comparison fail.
  std::vector<wxWindowID> order;
  for (wxWindow* child : frame_->GetChildren())
    if (child->AcceptsFocusFromKeyboard()) order.push_back(child->GetId());
  EXPECT_EQ(order, (std::vector<wxWindowID>{OxygenSensorsFrame::kReadId, OxygenSensorsFrame::kSensorChoiceId,
                                             OxygenSensorsFrame::kTestListId}));
}

TEST_F(OxygenSensorsFrameTest, GraphRepaintsWholeAtEachSizeAndNeverErases) {
  OxygenSensorGraphPanel* graph = frame_->GetGraphPanel();
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->GetId(), OxygenSensorsFrame::kGraphId);
  // The background is never erased apart from the paint.
  wxMemoryDC dc;
  wxEraseEvent erase(graph->GetId(), &dc);
  // ProcessEvent returns true only if a handler took the event without skipping it, which keeps
  // the default erasing from running and flickering before the paint.
  EXPECT_TRUE(graph->GetEventHandler()->ProcessEvent(erase));

  // Compares four spots of the picture, given in percent of the client area, so the same spots can
  // be checked at any window size.
  const auto expectPicture = [&](const char* when) {
    const wxImage shot = GrabWindow(graph);
    const wxSize client = graph->GetClientSize();
    // The shot starts at the outer corner of the window, so the border has to be added. With a
    // size of 204 and a client width of 200 the offset is 2.
    const wxPoint origin = graph->GetClientAreaOrigin() + (graph->GetSize() - client) / 2;
    const struct {
      double x, y;
      unsigned char red, green, blue;
    } places[] = {{8, 40, 208, 208, 208}, {47, 15, 230, 230, 230}, {47, 93, 128, 0, 0}, {20, 93, 96, 96, 224}};
    for (const auto& place : places) {
      // With a client width of 200, 47% is x = 94 plus the offset.
      const int x = origin.x + int(client.x * place.x / 100), y = origin.y + int(client.y * place.y / 100);
      // Each colour channel may differ by 12 levels, so 208 passes from 196 to 220.
      EXPECT_NEAR(shot.GetRed(x, y), place.red, 12) << when << " at " << place.x << "%," << place.y << "%";
      EXPECT_NEAR(shot.GetGreen(x, y), place.green, 12) << when << " at " << place.x << "%," << place.y << "%";
      EXPECT_NEAR(shot.GetBlue(x, y), place.blue, 12) << when << " at " << place.x << "%," << place.y << "%";
    }
  };
  expectPicture("first paint");
  // Smaller than the first size: the parent stays on the screen, whose
  // pixels are all a grab can read.
  parent_->SetSize(wxSize(900, 500));
  // The resize and the repaint it causes must be done before the shot, or the old picture would be
  // compared.
  PumpGui();
  expectPicture("wide and low");
  // Narrower and taller at once: a panel that painted only the newly uncovered strip would leave
  // parts of the picture at the old scale, and the spots would miss.
  parent_->SetSize(wxSize(640, 700));
  PumpGui();
  expectPicture("narrow and tall");

  // Results leave the picture as it is.
  frame_->OnOxygenSensorResults(ThreeSensors());
  expectPicture("after results");
  EXPECT_TRUE(KeepScreenshot(GrabWindow(graph), "oxygen_sensor_graph"));
}

}  // namespace
