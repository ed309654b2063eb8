// The graph settings dialog's "Metrics", "Grid Lines" and "Axis Info" pages
// on the display: each edit lands on the record its list selects, the
// zoom's percentage, the numeric range fields and the current range they
// restart, the values no control shows, the screenshots and the Tab order.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "dashboard-model/GraphRules.h"
#include "tests/ui/dashboard-settings/GaugeDialogFixture.h"
#include "ui/dashboard-settings/GraphSettingsDialog.h"

namespace {

using Dialog = GraphSettingsDialog;

// Writes the graph through WriteXml into a fresh tree and returns the text, so that one string
// comparison covers every value the graph writes. The tests use it to show that an edit changed
// one record and left the rest alone.
std::string GraphText(const DashboardGraph& graph) {
  XmlTree tree;
  graph.WriteXml(tree.Root());
  return tree.Text();
}

// Every axis and both grid-line records told apart; the current ranges
// valid, as a graph that has drawn holds them.
DashboardGraph DrawnGraph() {
  // Each call builds the same graph again, so a test can call it once for the dialog and once more
  // for the expected result.
  DashboardGraph graph;
  GraphInfo& info = graph.GetInfo();
  // The seed k sets the values apart: the x axis (k = 0) runs from 0 to 100 with 3 ticks, the
  // third line's axis (k = 3) from -3 to 103 with 6 ticks at position 13. A value shown for the
  // wrong axis therefore differs from the expected one.
  const auto axis = [](AxisInfo& a, int k) {
    a.active = true;
    a.rangeMinimum = -k;
    a.rangeMaximum = 100 + k;
    a.autoAdjustIncrement = 10;
    a.largeTickCount = 3 + k;
    a.position = 10 + k;
    a.currentRangeValid = true;
  };
  axis(info.xAxis, 0);
  // The seed is the line's index plus one, which is also the entry that selects this axis in the
  // dialog's list: entry 0 is the x axis, entry n is lines[n - 1].
  for (int k = 0; k < kGraphLineCount; ++k) axis(info.lines[size_t(k)].yAxis, k + 1);
  // The values stand in the order orientation, count, colour, width and style. Here that is
  // orientation 0, 4 lines, width 2 and style 101, which the page shows as "4 2 Dotted".
  info.horizontalGridLines = {0, 4, Rgb(1, 2, 3), 2, 101};
  info.verticalGridLines = {1, 6, Rgb(4, 5, 6), 3, 103};
  info.zoomFactor = 0.5;
  return graph;
}

// Adds page and list helpers to the shared dialog fixture. A test gives the dialog a graph, shows
// a page, works its controls and then reads the stored record back through Info().
class GraphSettingsPagesTest : public ItemDialogTest<GraphSettingsDialog> {
 protected:
  // Returns a copy of what the dialog holds at the moment of the call. Call it again after each
  // edit, since an earlier copy doesn't follow later changes.
  GraphInfo Info() const { return dialog_->GetGraph().GetInfo(); }
  // The dialog is shown before the page is turned, because typed keys and clicks need a window
  // that is on the screen.
  void Show(const char* page) {
    dialog_->Show();
    ShowPage(dialog_->GetNotebook(), page);
  }
  // Entry 0 selects the x axis and entry n the y axis of lines[n - 1].
  void SelectAxis(int entry) { SelectListEntry(Window<wxListBox>(Dialog::ID_AXIS_LIST), entry); }
  // Entry 0 selects the horizontal record and entry 1 the vertical one.
  void SelectGridLines(int entry) { SelectListEntry(Window<wxListBox>(Dialog::ID_GRID_LINE_LIST), entry); }
};

TEST_F(GraphSettingsPagesTest, TheZoomSpinShowsAWholePercentageAndStoresAHundredth) {
  DashboardGraph graph = DrawnGraph();
  // The double just below 1. Times 100 it is still a little under 100, so cutting off the fraction
  // would show 99; the spin has to round.
  graph.GetInfo().zoomFactor = 0.9999999999999999;
  dialog_->SetGraph(graph);
  Show("Metrics");
  auto* zoom = Control<wxSpinCtrl>("Metrics Zoom Factor:");
  EXPECT_EQ(zoom->GetValue(), 100);
  // Showing it writes nothing back.
  EXPECT_EQ(Info().zoomFactor, 0.9999999999999999);
  TypeKeys(zoom, {'2', '9'});
  // 0.29 * 100 comes out slightly below 29 in doubles, so this value also shows whether the
  // percentage is rounded on the way back.
  EXPECT_DOUBLE_EQ(Info().zoomFactor, 0.29);
  EXPECT_EQ(zoom->GetValue(), 29);
  EXPECT_EQ(zoom->GetTextValue(), "29");
  // Left plus width beyond 100 is stored unchanged.
  TypeKeys(Control<wxSpinCtrl>("Metrics Left:"), {'5', '0'});
  // Left 50 plus width 80 makes 130 percent, and neither value is cut down to fit the other.
  TypeKeys(Control<wxSpinCtrl>("Metrics Width:"), {'8', '0'});
  EXPECT_EQ(Info().graphAreaPercent.x, 50);
  EXPECT_EQ(Info().graphAreaPercent.width, 80);
  ClickCheckBox(Control<wxCheckBox>("Metrics Show Highlighter"), true);
  EXPECT_TRUE(Info().showHighlighter);
  EXPECT_TRUE(Control<wxTextCtrl>("Metrics Graph Area Color:")->IsEditable());
  EXPECT_FALSE(Control<wxTextCtrl>("Metrics Background Color:")->IsEditable());
  // No metrics edit restarts an axis's range.
  EXPECT_TRUE(Info().lines[0].yAxis.currentRangeValid);
  dialog_->Hide();
}

TEST_F(GraphSettingsPagesTest, TheGridLineListChoosesTheRecordItsControlsEdit) {
  DashboardGraph graph = DrawnGraph();
  // An orientation that does not match the record's name is kept.
  graph.GetInfo().horizontalGridLines.orientation = 1;
  // Style 106 falls in the gap between "Dot Dash" (104) and "Backward Diagonal Hatch" (111), so
  // the choice has no entry for it.
  graph.GetInfo().verticalGridLines.style = 106;
  dialog_->SetGraph(graph);
  Show("Grid Lines");
  // Joins count, width and style into one string, so that a change of selection is checked on
  // three controls at once. It finds the controls anew on each call and reads what they show, not
  // what is stored.
  const auto shown = [&] {
    return std::to_string(Control<wxSpinCtrl>("Grid Lines Count:")->GetValue()) + " " +
           std::to_string(Control<wxSpinCtrl>("Grid Lines Width:")->GetValue()) + " " +
           Control<wxChoice>("Grid Lines Style:")->GetStringSelection().utf8_string();
  };
  EXPECT_EQ(shown(), "4 2 Dotted");
  SelectGridLines(1);
  // A style no entry has shows "Solid" and stays until one is chosen.
  EXPECT_EQ(shown(), "6 3 Solid");
  // Editing the count while the choice shows "Solid" must write the count alone. Storing every
  // control of the page would replace 106 with 100.
  TypeKeys(Control<wxSpinCtrl>("Grid Lines Count:"), {'9'});
  EXPECT_EQ(Info().verticalGridLines.count, 9);
  EXPECT_EQ(Info().verticalGridLines.style, 106);
  EXPECT_EQ(Info().horizontalGridLines.count, 4);
  SelectGridLines(0);
  EXPECT_EQ(shown(), "4 2 Dotted");
  SelectChoice(Control<wxChoice>("Grid Lines Style:"), "Vertical Hatch");
  EXPECT_EQ(Info().horizontalGridLines.style, 116);
  EXPECT_EQ(Info().horizontalGridLines.orientation, 1);
  EXPECT_EQ(Info().verticalGridLines.orientation, 1);
  // Takes a copy and undoes the two edits made above, the style back to 101 and the count back to
  // 6. If the text then equals that of the starting graph, no other written value has changed.
  DashboardGraph others = dialog_->GetGraph();
  others.GetInfo().horizontalGridLines.style = 101;
  others.GetInfo().verticalGridLines.count = 6;
  EXPECT_EQ(GraphText(others), GraphText(graph));
  // Load and Reset keep the selection: here a new graph's records.
  {
    // The answer has to be in place before the click, because Reset asks its question while the
    // click is being handled. The text is a part of that question, and the braces limit the answer
    // to this one click.
    ModalDialogAnswers answers({{"reset this graph", wxID_YES}});
    Click(dialog_->FindWindow(Dialog::ID_RESET));
  }
  EXPECT_EQ(Window<wxListBox>(Dialog::ID_GRID_LINE_LIST)->GetSelection(), 0);
  dialog_->Hide();
}

TEST_F(GraphSettingsPagesTest, TheXAxisRangeIsShownDisabledAndEachEditLandsOnTheSelectedAxis) {
  dialog_->SetGraph(DrawnGraph());
  Show("Axis Info");
  // The four rows that hold the range. They are looked up by label on every pass, as their enabled
  // state follows the selected axis.
  const char* range[] = {"Axis Info Range Minimum:", "Axis Info Range Maximum:", "Axis Info Auto Adjust Range",
                         "Axis Info Auto Adjust Increment:"};
  for (const char* label : range) EXPECT_FALSE(dialog_->FindRowControl(label)->IsEnabled()) << label;
  // The disabled field still shows the x axis's own maximum, 100 from seed 0.
  EXPECT_EQ(Control<wxTextCtrl>("Axis Info Range Maximum:")->GetValue(), "100");
  EXPECT_TRUE(Control<wxSpinCtrl>("Axis Info Tick Count:")->IsEnabled());
  SelectAxis(1);
  for (const char* label : range) EXPECT_TRUE(dialog_->FindRowControl(label)->IsEnabled()) << label;
  // 101 is the maximum from seed 1, so the fields now show the first line's axis.
  EXPECT_EQ(Control<wxTextCtrl>("Axis Info Range Maximum:")->GetValue(), "101");
  // Tick Count on the third line's axis changes that axis only.
  SelectAxis(3);
  TypeKeys(Control<wxSpinCtrl>("Axis Info Tick Count:"), {'4', '2'});
  // The expected graph is built anew with one field changed from 6 to 42. Comparing the whole text
  // also shows that selecting the axes on the way wrote nothing else.
  DashboardGraph expected = DrawnGraph();
  expected.GetInfo().lines[2].yAxis.largeTickCount = 42;
  EXPECT_EQ(GraphText(dialog_->GetGraph()), GraphText(expected));
  // Going back to the x axis must show its own 3 ticks and not the 42 just typed.
  SelectAxis(0);
  EXPECT_EQ(Control<wxSpinCtrl>("Axis Info Tick Count:")->GetValue(), 3);
  dialog_->Hide();
}

TEST_F(GraphSettingsPagesTest, OnlyTheRangeControlsRestartTheShownRange) {
  // One edit of a control and whether it must clear currentRangeValid on the selected axis. The
  // edit takes the fixture as its argument, so the lambdas need no captures.
  struct Case {
    const char* name;
    std::function<void(GraphSettingsPagesTest&)> edit;
    bool restarts;
  };
  // Restarting depends on the stored number and not on the text: "-2.0" is the -2 that the second
  // line's axis already holds, so the range stays valid, while "12abc" is read as 12 and restarts
  // it.
  const Case cases[] = {
      {"range minimum \"12abc\"",
       [](GraphSettingsPagesTest& t) { t.Control<wxTextCtrl>("Axis Info Range Minimum:")->SetValue("12abc"); }, true},
      {"range maximum", [](GraphSettingsPagesTest& t) { t.Control<wxTextCtrl>("Axis Info Range Maximum:")->SetValue("7"); },
       true},
      {"increment", [](GraphSettingsPagesTest& t) {
         t.Control<wxTextCtrl>("Axis Info Auto Adjust Increment:")->SetValue("0.5"); }, true},
      {"auto adjust",
       [](GraphSettingsPagesTest& t) { ClickCheckBox(t.Control<wxCheckBox>("Axis Info Auto Adjust Range"), true); },
       true},
      {"the same minimum typed otherwise",
       [](GraphSettingsPagesTest& t) { t.Control<wxTextCtrl>("Axis Info Range Minimum:")->SetValue("-2.0"); }, false},
      {"position", [](GraphSettingsPagesTest& t) { TypeKeys(t.Control<wxSpinCtrl>("Axis Info Position:"), {WXK_UP}); },
       false},
      {"active", [](GraphSettingsPagesTest& t) { ClickCheckBox(t.Control<wxCheckBox>("Axis Info Active"), false); },
       false},
      {"baseline",
       [](GraphSettingsPagesTest& t) { ClickCheckBox(t.Control<wxCheckBox>("Axis Info Draw Axis Baseline"), true); },
       false},
      {"direction",
       [](GraphSettingsPagesTest& t) {
         SelectChoice(t.Control<wxChoice>("Axis Info Direction:"), "Right to Left (X-Axis) or Bottom to Top (Y-Axis)");
       },
       false},
  };
  Show("Axis Info");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from a new graph whose ranges are valid, since an earlier case may have
    // cleared the flag.
    dialog_->SetGraph(DrawnGraph());
    // Entry 2 is lines[1], whose range runs from -2 to 102.
    SelectAxis(2);
    c.edit(*this);
    EXPECT_EQ(Info().lines[1].yAxis.currentRangeValid, !c.restarts);
    // The neighbouring axis keeps its range in every case, so a restart touches the selected axis
    // only.
    EXPECT_TRUE(Info().lines[0].yAxis.currentRangeValid);
  }
  dialog_->SetGraph(DrawnGraph());
  SelectAxis(2);
  // The number at the start of the text is stored and the rest dropped, and the field is rewritten
  // to show what was stored.
  Control<wxTextCtrl>("Axis Info Range Minimum:")->SetValue("12abc");
  EXPECT_EQ(Info().lines[1].yAxis.rangeMinimum, 12);
  EXPECT_EQ(Control<wxTextCtrl>("Axis Info Range Minimum:")->GetValue(), "12");
  dialog_->Hide();
}

TEST_F(GraphSettingsPagesTest, ARangeWithMoreThanSixDigitsIsStoredAsShownWhenTheAxisIsShown) {
  DashboardGraph graph = DrawnGraph();
  // Seven significant digits, one more than the field shows, so 100.0001 appears as "100".
  graph.GetInfo().lines[0].yAxis.rangeMaximum = 100.0001;
  graph.GetInfo().lines[0].yAxis.direction = 5;
  dialog_->SetGraph(graph);
  Show("Axis Info");
  // The page opens on the x axis, so the first line's axis hasn't been shown yet and keeps its
  // exact value.
  EXPECT_EQ(Info().lines[0].yAxis.rangeMaximum, 100.0001);
  SelectAxis(1);
  EXPECT_EQ(Control<wxTextCtrl>("Axis Info Range Maximum:")->GetValue(), "100");
  // Filling the field stores the rounded text. That changes the maximum from 100.0001 to 100, and
  // like a typed change it makes the current range invalid.
  EXPECT_EQ(Info().lines[0].yAxis.rangeMaximum, 100);
  EXPECT_FALSE(Info().lines[0].yAxis.currentRangeValid);
  // A direction no entry has leaves the choice empty and stays stored.
  EXPECT_EQ(Control<wxChoice>("Axis Info Direction:")->GetSelection(), wxNOT_FOUND);
  // An edit of another control must leave the direction alone; storing the empty choice would
  // replace the 5.
  TypeKeys(Control<wxSpinCtrl>("Axis Info Size:"), {WXK_UP});
  EXPECT_EQ(Info().lines[0].yAxis.direction, 5);
  dialog_->Hide();
}

TEST_F(GraphSettingsPagesTest, AnIncrementBelowOneIsAcceptedAndTheGraphStillWidensToTheValue) {
  dialog_->SetGraph(DrawnGraph());
  Show("Axis Info");
  SelectAxis(1);
  ClickCheckBox(Control<wxCheckBox>("Axis Info Auto Adjust Range"), true);
  Control<wxTextCtrl>("Axis Info Auto Adjust Increment:")->SetValue("0.5");
  // A copy, so the range calls below don't change the dialog's graph.
  AxisInfo axis = Info().lines[0].yAxis;
  EXPECT_EQ(axis.autoAdjustIncrement, 0.5);
  // The two edits above have cleared currentRangeValid, so the current range is set up before it
  // is widened.
  EnsureCurrentRange(axis);
  EXPECT_TRUE(AutoAdjustRange(axis, 250.0));
  // 250 lies 298 steps of 0.5 above the maximum of 101, and the current maximum has to end exactly
  // there.
  EXPECT_EQ(axis.currentMaximum, 250.0);
  dialog_->Hide();
}

TEST_F(GraphSettingsPagesTest, EveryPageIsKeptAsAScreenshotAndTabFollowsTheReadingOrder) {
  dialog_->SetGraph(DrawnGraph());
  // The row labels of each page in the order Tab must visit them. A control added to or moved on a
  // page needs the same change here.
  const std::pair<const char*, std::vector<std::string>> pages[] = {
      {"Metrics",
       {"Metrics Background Color:", "Metrics Graph Area Color:", "Metrics Graph Outline Color:",
        "Metrics Outline Width:", "Metrics Left:", "Metrics Top:", "Metrics Width:", "Metrics Height:",
        "Metrics Zoom Factor:", "Metrics Show Highlighter", "Metrics Highlighter Width:"}},
      {"Grid Lines", {"Grid Lines Count:", "Grid Lines Color:", "Grid Lines Width:", "Grid Lines Style:"}},
      {"Axis Info",
       {"Axis Info Active", "Axis Info Range Minimum:", "Axis Info Range Maximum:", "Axis Info Auto Adjust Range",
        "Axis Info Auto Adjust Increment:", "Axis Info Position:", "Axis Info Size:", "Axis Info Draw Axis Baseline",
        "Axis Info Tick Count:", "Axis Info Tick Length:", "Axis Info Tick Width:", "Axis Info Tick Color:",
        "Axis Info Label Distance:", "Axis Info Keep Labels Inside Axis Area", "Axis Info Direction:",
        "Axis Info Order:"}}};
  std::vector<std::vector<wxWindow*>> stops;
  for (const auto& [page, labels] : pages) {
    stops.emplace_back();
    // The lists have no row label, so they are found by their ID and placed before the page's
    // rows.
    if (std::string(page) == "Grid Lines") stops.back().push_back(dialog_->FindWindow(Dialog::ID_GRID_LINE_LIST));
    if (std::string(page) == "Axis Info") stops.back().push_back(dialog_->FindWindow(Dialog::ID_AXIS_LIST));
    const std::vector<wxWindow*> rows = RowStops(labels);
    stops.back().insert(stops.back().end(), rows.begin(), rows.end());
  }
  // The stops of all three pages joined, passed along with each page's own stops.
  std::vector<wxWindow*> all;
  for (const auto& page : stops) all.insert(all.end(), page.begin(), page.end());
  // Matched to the pages by index, so both arrays must keep the same order.
  const char* shots[] = {"graph_settings_metrics", "graph_settings_grid_lines", "graph_settings_axis_info"};
  for (size_t i = 0; i < stops.size(); ++i) {
    SCOPED_TRACE(pages[i].first);
    Show(pages[i].first);
    // The y axis of the first line, so the range controls take the focus.
    if (i == 2) SelectAxis(1);
    // The picture is taken before the Tab walk moves the focus.
    EXPECT_TRUE(KeepScreenshot(GrabWindow(dialog_), shots[i]));
    ExpectTabOrder(stops[i], all);
  }
  dialog_->Hide();
}

}  // namespace
