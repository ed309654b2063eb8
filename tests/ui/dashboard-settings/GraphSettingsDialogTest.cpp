// The graph settings dialog on the display, with a graph handed to it as a
// dashboard box hands one: its pages, the "General" page's shared controls
// editing the parameter selected in its list, the values no control can
// show, the template buttons, the text areas' outline, OK and Cancel, and
// the keyboard.
#include "ui/dashboard-settings/GraphSettingsDialog.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <string>
#include <vector>

#include "dashboard-model/TextAreaLayout.h"
#include "tests/ui/dashboard-settings/WholePreview.h"
#include "tests/ui/dashboard-settings/GaugeDialogFixture.h"
#include "tests/ui/dashboard-settings/TemplateFolder.h"
#include "tests/ui/dashboards/DashboardCanvas.h"
#include "ui/dashboard-settings/GraphSettingsRules.h"
#include "ui/dashboard-settings/ItemPreview.h"
#include "ui/dashboard-settings/TextAreaPage.h"
#include "ui/dashboards/Box.h"
#include "ui/dashboards/DashBoard.h"

namespace {

using Strs = std::vector<std::string>;
using Dialog = GraphSettingsDialog;

// Turns a graph into its XML text, so that one string comparison covers everything WriteXml
// writes. The tests use it to show that nothing else in a graph has changed.
std::string GraphText(const DashboardGraph& graph) {
  XmlTree tree;
  graph.WriteXml(tree.Root());
  return tree.Text();
}

// A graph as a dashboard box could hold it: every parameter told apart.
DashboardGraph BoxGraph() {
  // The tests below count on these numbers. For k = 2 they give SAE.PID3, metric units, line
  // colour (20, 100, 200), width 3, a shown marker coloured (0, 40, 50) and size 12.
  DashboardGraph graph;
  GraphInfo& info = graph.GetInfo();
  for (int k = 0; k < kGraphLineCount; ++k) {
    // Even k gets unit system 0, shown as Metric, and odd k gets 1, shown as English.
    info.parameters[k] = {"SAE.PID" + std::to_string(k + 1), uint32_t(k % 2)};
    GraphParameterInfo& line = info.lines[k];
    line.active = true;
    // The casts lose nothing: with eight lines, 10 * k reaches 70 and 20 * k reaches 140.
    line.lineColour = Rgb(uint8_t(10 * k), 100, 200);
    line.lineWidth = k + 1;
    line.lineStyle = kGraphPenDot;
    line.showMarker = k % 2 == 0;
    line.markerType = kMarkerCircle;
    line.markerColour = Rgb(0, uint8_t(20 * k), 50);
    line.markerSize = 10 + k;
  }
  // An area unlike the preview's own size, so a test can tell whether the dialog hands the box's
  // area back.
  graph.SetArea(wxRect(10, 20, 300, 200));
  return graph;
}

class GraphSettingsDialogTest : public ItemDialogTest<GraphSettingsDialog> {
 protected:
  // Returns a copy of the dialog's present settings. One taken before an edit does not follow it,
  // so the tests call this again after each step.
  GraphInfo Info() const { return dialog_->GetGraph().GetInfo(); }
  wxListBox* Parameters() { return Window<wxListBox>(Dialog::ID_PARAMETER_LIST); }
  void SelectParameter(int k) { SelectListEntry(Parameters(), k); }
  // What the page's controls show, in one line for comparing.
  std::string Shown() {
    // The colour fields show their colour as background, not as text, so the background is what
    // gets compared.
    const auto colour = [](wxWindow* w) { return w->GetBackgroundColour().GetAsString(wxC2S_CSS_SYNTAX).utf8_string(); };
    // The two radio buttons are written separately, so a state with both or neither checked would
    // show in the string. With an empty PID the string starts with a space.
    return Window<wxTextCtrl>(Dialog::ID_PID)->GetValue().utf8_string() +
           (Window<wxRadioButton>(Dialog::ID_ENGLISH)->GetValue() ? " English" : "") +
           (Window<wxRadioButton>(Dialog::ID_METRIC)->GetValue() ? " Metric" : "") +
           (Window<wxCheckBox>(Dialog::ID_ACTIVE)->GetValue() ? " active" : " inactive") + " " +
           colour(dialog_->FindWindow(Dialog::ID_LINE_COLOR)) + " " +
           std::to_string(Window<wxSpinCtrl>(Dialog::ID_LINE_WIDTH)->GetValue()) + " " +
           Window<wxChoice>(Dialog::ID_LINE_STYLE)->GetStringSelection().utf8_string() +
           (Window<wxCheckBox>(Dialog::ID_SHOW_MARKER)->GetValue() ? " marker " : " no marker ") +
           Window<wxChoice>(Dialog::ID_MARKER_TYPE)->GetStringSelection().utf8_string() + " " +
           colour(dialog_->FindWindow(Dialog::ID_MARKER_COLOR)) + " " +
           std::to_string(Window<wxSpinCtrl>(Dialog::ID_MARKER_SIZE)->GetValue());
  }
};

TEST_F(GraphSettingsDialogTest, BuiltItShowsTheFirstParameterOfANewGraphOnFivePages) {
  wxNotebook* pages = dialog_->GetNotebook();
  // Stops here on a wrong page count, since the page titles and the screenshot names below are
  // matched to the pages by index.
  ASSERT_EQ(pages->GetPageCount(), 5u);
  const Strs titles = {"General", "Metrics", "Grid Lines", "Text Areas", "Axis Info"};
  for (size_t i = 0; i < titles.size(); ++i) EXPECT_EQ(pages->GetPageText(i).utf8_string(), titles[i]);
  Strs labels;
  CollectLabels(pages->GetPage(0), labels);
  EXPECT_EQ(labels, (Strs{"Active", "PID:", "Line Color:", "Line Width:", "Line Style:", "Show Marker",
                          "Marker Type:", "Marker Color:", "Marker Size:"}));
  Strs entries;
  for (const wxString& entry : Parameters()->GetStrings()) entries.push_back(entry.utf8_string());
  EXPECT_EQ(entries, (Strs{"Parameter 1", "Parameter 2", "Parameter 3", "Parameter 4", "Parameter 5", "Parameter 6",
                           "Parameter 7", "Parameter 8"}));
  EXPECT_EQ(Parameters()->GetSelection(), 0);
  // The empty PID leaves the leading space. The new graph's first parameter is inactive and
  // metric, with line and marker in the same red.
  EXPECT_EQ(Shown(), " Metric inactive rgb(255, 0, 0) 1 Solid no marker Square rgb(255, 0, 0) 8");
  Strs styles;
  for (const wxString& entry : Window<wxChoice>(Dialog::ID_LINE_STYLE)->GetStrings())
    styles.push_back(entry.utf8_string());
  EXPECT_EQ(styles, (Strs{"Solid", "Dotted", "Long Dash", "Short Dash", "Dot Dash", "Backward Diagonal Hatch",
                          "Cross Diagonal Hatch", "Forward Diagonal Hatch", "Cross Hatch", "Horizontal Hatch",
                          "Vertical Hatch"}));
  // The line colour field is read-only but the marker colour field takes typing, which
  // TypingInTheMarkerColourFieldChangesNothing shows to have no effect on the graph.
  EXPECT_FALSE(Window<wxTextCtrl>(Dialog::ID_PID)->IsEditable());
  EXPECT_FALSE(Window<wxTextCtrl>(Dialog::ID_LINE_COLOR)->IsEditable());
  EXPECT_TRUE(Window<wxTextCtrl>(Dialog::ID_MARKER_COLOR)->IsEditable());
  // The preview holds a graph in a box of the preview's own size.
  ASSERT_NE(dialog_->GetPreview()->GetBox(0), nullptr);
  EXPECT_EQ(dialog_->GetPreview()->GetBox(0)->GetSize(), wxSize(kItemPreviewWidth, kItemPreviewHeight));
  EXPECT_NE(dynamic_cast<const DashboardGraph*>(&dialog_->GetPreview()->GetDashboardBox(0)->GetItem()), nullptr);
  // The dialog is made by its class name as well.
  wxObject* made = wxCreateDynamicObject("GraphSettingsDialog");
  // The cast gives null both for an unknown class name and for an object of another class, and
  // deleting a null pointer does nothing, so a failure here does not bring down the rest of the
  // test.
  EXPECT_NE(dynamic_cast<GraphSettingsDialog*>(made), nullptr);
  delete made;

  // The screenshots are taken with the filled graph, so the pages show set values instead of
  // defaults.
  dialog_->SetGraph(BoxGraph());
  dialog_->Show();
  // Lets pending window events run before the preview is measured and the pages are captured.
  PumpGui();
  EXPECT_TRUE(ShowsTheWholeItem(dialog_->GetPreview())) << "the dialog opens large enough for its preview";
  const char* shots[] = {"graph_settings_general", "graph_settings_metrics", "graph_settings_grid_lines",
                         "graph_settings_text_areas", "graph_settings_axis_info"};
  for (size_t i = 0; i < pages->GetPageCount(); ++i) {
    pages->SetSelection(i);
    EXPECT_TRUE(KeepScreenshot(GrabWindow(dialog_), shots[i])) << shots[i];
  }
  dialog_->Hide();
}

TEST_F(GraphSettingsDialogTest, EachEditLandsOnTheSelectedParameterOnly) {
  dialog_->Show();
  // Each case pairs an edit made through a control with the check of its effect. The check takes
  // the settings as an argument because it runs twice, once on the dialog's graph and once on the
  // copy in the preview.
  struct Case {
    const char* name;
    std::function<void(GraphSettingsDialogTest&)> edit;
    std::function<void(const GraphInfo&, int k)> expect;
  };
  // The expected values come from BoxGraph: a marker size of 10 + k goes up by one, so parameter 5
  // goes from 14 to 15. Typing 150 as a width ends at 100, the top of the range.
  const Case cases[] = {
      {"width typed",
       [](GraphSettingsDialogTest& t) { TypeKeys(t.Window<wxSpinCtrl>(Dialog::ID_LINE_WIDTH), {'4', '2'}); },
       [](const GraphInfo& g, int k) { EXPECT_EQ(g.lines[k].lineWidth, 42); }},
      {"width beyond its range",
       [](GraphSettingsDialogTest& t) { TypeKeys(t.Window<wxSpinCtrl>(Dialog::ID_LINE_WIDTH), {'1', '5', '0'}); },
       [](const GraphInfo& g, int k) { EXPECT_EQ(g.lines[k].lineWidth, 100); }},
      {"marker size stepped",
       [](GraphSettingsDialogTest& t) { TypeKeys(t.Window<wxSpinCtrl>(Dialog::ID_MARKER_SIZE), {WXK_UP}); },
       [](const GraphInfo& g, int k) { EXPECT_EQ(g.lines[k].markerSize, 10 + k + 1); }},
      {"style", [](GraphSettingsDialogTest& t) { SelectChoice(t.Window<wxChoice>(Dialog::ID_LINE_STYLE), "Cross Hatch"); },
       [](const GraphInfo& g, int k) { EXPECT_EQ(g.lines[k].lineStyle, 114); }},
      {"marker type",
       [](GraphSettingsDialogTest& t) { SelectChoice(t.Window<wxChoice>(Dialog::ID_MARKER_TYPE), "Vertical Line"); },
       [](const GraphInfo& g, int k) { EXPECT_EQ(g.lines[k].markerType, kMarkerVerticalDash); }},
      {"show marker",
       [](GraphSettingsDialogTest& t) {
         // Clicks to the opposite of the present state. Markers start shown for even k, so
         // afterwards they are shown for odd k, which is what the check below expects.
         auto* box = t.Window<wxCheckBox>(Dialog::ID_SHOW_MARKER);
         ClickCheckBox(box, !box->GetValue());
       },
       [](const GraphInfo& g, int k) { EXPECT_EQ(g.lines[k].showMarker, k % 2 != 0); }},
      {"english", [](GraphSettingsDialogTest& t) { ClickRadio(t.Window<wxRadioButton>(Dialog::ID_ENGLISH)); },
       [](const GraphInfo& g, int k) { EXPECT_EQ(g.parameters[k].unitSystem, 1u); }},
  };
  for (const Case& c : cases) {
    // One even and one odd index, so the marker box is tried in both directions. The units start
    // as metric for index 4 and are already English for index 1. Going from 4 to 1 also makes sure
    // the selection can move upwards in the list.
    for (int k : {4, 1}) {
      SCOPED_TRACE(std::string(c.name) + " on parameter " + std::to_string(k + 1));
      // Each round starts from a fresh graph, so no edit carries over into the next.
      dialog_->SetGraph(BoxGraph());
      SelectParameter(0);
      // Noted before the edit. The controls are shared by all parameters, so coming back to the
      // first one at the end has to show these same values again.
      const std::string firstShown = Shown();
      SelectParameter(k);
      c.edit(*this);
      const GraphInfo edited = Info();
      c.expect(edited, k);
      // Everything but parameter k is as it was.
      DashboardGraph others = dialog_->GetGraph();
      // Puts the edited parameter's line and id back to their original values. If the text then
      // equals a fresh graph's, the edit reached nothing else in it.
      others.GetInfo().lines[k] = BoxGraph().GetInfo().lines[k];
      others.GetInfo().parameters[k] = BoxGraph().GetInfo().parameters[k];
      EXPECT_TRUE(GraphText(others) == GraphText(BoxGraph()));
      // The preview shows the edit (its drawing places the axes' labels
      // in its own copy, so only the parameter is compared).
      const GraphInfo& previewed =
          dynamic_cast<const DashboardGraph&>(dialog_->GetPreview()->GetDashboardBox(0)->GetItem()).GetInfo();
      c.expect(previewed, k);
      // Selecting another parameter must refill the controls from that parameter's own settings,
      // without carrying over what was just typed.
      SelectParameter(0);
      EXPECT_EQ(Shown(), firstShown);
    }
  }
  dialog_->Hide();
}

TEST_F(GraphSettingsDialogTest, ClearingActiveKeepsTheParametersSettingsAndEveryControlEnabled) {
  dialog_->SetGraph(BoxGraph());
  SelectParameter(2);
  // Taken while the parameter is active. Clearing and setting the box again must lead back to
  // exactly this text, which shows that clearing drops none of the other settings.
  const std::string before = GraphText(dialog_->GetGraph());
  auto* active = Window<wxCheckBox>(Dialog::ID_ACTIVE);
  ClickCheckBox(active, false);
  EXPECT_FALSE(Info().lines[2].active);
  EXPECT_TRUE(Info().lines[3].active);
  // Counts on the ids from the list to the marker size being consecutive, with a control behind
  // each one.
  for (int id = Dialog::ID_PARAMETER_LIST; id <= Dialog::ID_MARKER_SIZE; ++id)
    EXPECT_TRUE(dialog_->FindWindow(id)->IsEnabled()) << id;
  ClickCheckBox(active, true);
  EXPECT_EQ(GraphText(dialog_->GetGraph()), before);
}

TEST_F(GraphSettingsDialogTest, SelectPidConfirmedSetsActiveAndKeepsTheUnitsCancelledChangesNothing) {
  DashboardGraph graph = BoxGraph();
  // Made inactive first, so that the confirmed dialog is seen to set it active.
  graph.GetInfo().lines[3].active = false;
  // English, unlike a new parameter's metric, so units put back to their default would show.
  graph.GetInfo().parameters[3].unitSystem = 1;
  dialog_->SetGraph(graph);
  SelectParameter(3);
  {
    // The answers last for this block, and the second block sets its own. Seen() counts the
    // dialogs that were answered, so 1 means the button opened exactly one.
    ModalDialogAnswers answers({{"Select Parameter", wxID_CANCEL}});
    Click(dialog_->FindWindow(Dialog::ID_SELECT_PID));
    EXPECT_EQ(answers.Seen().size(), 1u);
  }
  EXPECT_EQ(GraphText(dialog_->GetGraph()), GraphText(graph));
  {
    // Confirmed without a chosen parameter: the id is emptied, the line
    // still made active.
    ModalDialogAnswers answers({{"Select Parameter", wxID_OK}});
    Click(dialog_->FindWindow(Dialog::ID_SELECT_PID));
    EXPECT_EQ(answers.Seen().size(), 1u);
  }
  EXPECT_EQ(Info().parameters[3].uniqueId, "");
  EXPECT_EQ(Info().parameters[3].unitSystem, 1u);
  EXPECT_TRUE(Info().lines[3].active);
  EXPECT_TRUE(Window<wxCheckBox>(Dialog::ID_ACTIVE)->GetValue());
  EXPECT_EQ(Window<wxTextCtrl>(Dialog::ID_PID)->GetValue(), "");
  // The neighbouring parameter keeps its id.
  EXPECT_EQ(Info().parameters[2].uniqueId, "SAE.PID3");
}

TEST_F(GraphSettingsDialogTest, ValuesNoControlShowsStayStoredUntilChosen) {
  DashboardGraph graph = BoxGraph();
  GraphParameterInfo& line = graph.GetInfo().lines[1];
  // Three stored values without a control state of their own: a pen style and a marker type
  // missing from their lists, and a unit system that is neither 0 nor 1.
  line.lineStyle = 106;
  line.markerType = 9;
  graph.GetInfo().parameters[1].unitSystem = 7;
  dialog_->SetGraph(graph);
  dialog_->Show();
  SelectParameter(1);
  // Each control falls back in its own way: the style shows "Solid", the marker type selects
  // nothing, and units other than 1 show as Metric. What is shown therefore differs from what is
  // stored.
  EXPECT_EQ(Window<wxChoice>(Dialog::ID_LINE_STYLE)->GetStringSelection(), "Solid");
  EXPECT_EQ(Window<wxChoice>(Dialog::ID_MARKER_TYPE)->GetSelection(), wxNOT_FOUND);
  EXPECT_FALSE(Window<wxRadioButton>(Dialog::ID_ENGLISH)->GetValue());
  EXPECT_TRUE(Window<wxRadioButton>(Dialog::ID_METRIC)->GetValue());
  // Another edit of the parameter refreshes the page and keeps them.
  TypeKeys(Window<wxSpinCtrl>(Dialog::ID_LINE_WIDTH), {'9'});
  EXPECT_EQ(Info().lines[1].lineStyle, 106);
  EXPECT_EQ(Info().lines[1].markerType, 9);
  EXPECT_EQ(Info().parameters[1].unitSystem, 7u);
  // "Solid" is already showing, yet choosing it has to store 100. The same goes for Metric below,
  // which is already checked: the click itself replaces 7 with 0.
  SelectChoice(Window<wxChoice>(Dialog::ID_LINE_STYLE), "Solid");
  EXPECT_EQ(Info().lines[1].lineStyle, 100);
  SelectChoice(Window<wxChoice>(Dialog::ID_MARKER_TYPE), "Square");
  EXPECT_EQ(Info().lines[1].markerType, kMarkerSquare);
  ClickRadio(Window<wxRadioButton>(Dialog::ID_METRIC));
  EXPECT_EQ(Info().parameters[1].unitSystem, 0u);  dialog_->Hide();
}

TEST_F(GraphSettingsDialogTest, TheStyleChoiceShowsAndGivesEveryStoredPenStyle) {
  auto* choice = Window<wxChoice>(Dialog::ID_LINE_STYLE);
  // Goes both ways through each row of the table: the value selects its text, and the text gives
  // back the same value.
  for (const PenStyleRow& row : PenStyleRows()) {
    SCOPED_TRACE(row.text);
    GraphSettingsDialog::SetStyleChoice(row.value, choice);
    EXPECT_EQ(choice->GetStringSelection(), row.text);
    EXPECT_EQ(GraphSettingsDialog::GetStyleChoice(choice), row.value);
  }
  // Values without a row, including some that lie between listed ones, select "Solid". Reading the
  // choice afterwards would give 100 rather than the value put in, so a stored style must not be
  // taken from the choice unless the user picked one.
  for (int32_t unknown : {0, 105, 106, 110, 117, -1}) {
    GraphSettingsDialog::SetStyleChoice(unknown, choice);
    EXPECT_EQ(choice->GetStringSelection(), "Solid") << unknown;
  }
  // No selection also reads as 100, the value of "Solid".
  choice->SetSelection(wxNOT_FOUND);
  EXPECT_EQ(GraphSettingsDialog::GetStyleChoice(choice), 100);
}

TEST_F(GraphSettingsDialogTest, TypingInTheMarkerColourFieldChangesNothing) {
  dialog_->SetGraph(BoxGraph());
  dialog_->Show();
  const std::string before = GraphText(dialog_->GetGraph());
  auto* field = Window<wxTextCtrl>(Dialog::ID_MARKER_COLOR);
  // The typed text stays in the field, but it is not read as a colour.
  TypeKeys(field, {'r', 'e', 'd'});
  EXPECT_EQ(field->GetValue(), "red");
  EXPECT_EQ(GraphText(dialog_->GetGraph()), before);
  dialog_->Hide();
}

TEST_F(GraphSettingsDialogTest, PickColorStoresTheChosenColourAndCancelKeepsIt) {
  dialog_->SetGraph(BoxGraph());
  SelectParameter(6);
  // Opens the colour chooser with one of the two pick buttons, sets a colour in it and closes it
  // with the given answer. The colour is set before a cancel as well, so the cancelled case shows
  // that a changed chooser is ignored, not merely an untouched one.
  const auto pick = [&](int button, int answer, const wxColour& colour) {
    ModalDialogAnswers answers({{"", answer, [colour](wxDialog& dialog) {
                                   auto& colours = dynamic_cast<wxColourDialog&>(dialog);
                                   EXPECT_TRUE(colours.GetColourData().GetChooseFull());
                                   PickInChooser(colours, colour);
                                 }}});
    Click(dialog_->FindWindow(button));
    EXPECT_EQ(answers.Seen().size(), 1u);
  };
  pick(Dialog::ID_PICK_LINE_COLOR, wxID_CANCEL, wxColour(1, 2, 3));
  // Parameter 7 has k = 6, so its line colour starts as (10 * 6, 100, 200).
  EXPECT_EQ(Info().lines[6].lineColour, Rgb(60, 100, 200));
  pick(Dialog::ID_PICK_LINE_COLOR, wxID_OK, wxColour(1, 2, 3));
  EXPECT_EQ(Info().lines[6].lineColour, Rgb(1, 2, 3));
  EXPECT_EQ(Window<wxTextCtrl>(Dialog::ID_LINE_COLOR)->GetBackgroundColour(), wxColour(1, 2, 3));
  pick(Dialog::ID_PICK_MARKER_COLOR, wxID_OK, wxColour(7, 8, 9));
  EXPECT_EQ(Info().lines[6].markerColour, Rgb(7, 8, 9));
  EXPECT_EQ(Window<wxTextCtrl>(Dialog::ID_MARKER_COLOR)->GetBackgroundColour(), wxColour(7, 8, 9));
  // Parameter 6 still has its own colour, 10 * 5 = 50.
  EXPECT_EQ(Info().lines[5].lineColour, Rgb(50, 100, 200));
}

TEST_F(GraphSettingsDialogTest, LoadAndResetKeepTheSelectedParameter) {
  TemplateFolder folder;
  const std::string path = folder.Path("lines.vrt");
  dialog_->SetGraph(BoxGraph());
  {
    // Saved before the reset, so the file still holds the filled graph for the load further down.
    ModalDialogAnswers answers({FileAnswer("Save Graph", path)});
    Click(dialog_->FindWindow(Dialog::ID_SAVE_AS));
  }
  // Neither the first entry nor the one selected at the start, so a reset or load that moved the
  // selection would be noticed.
  SelectParameter(2);
  {
    ModalDialogAnswers answers({{"reset this graph", wxID_YES}});
    Click(dialog_->FindWindow(Dialog::ID_RESET));
    EXPECT_EQ(answers.Seen().size(), 1u);
  }
  EXPECT_EQ(Parameters()->GetSelection(), 2);
  // The whole graph is reset, not just the selected parameter.
  EXPECT_EQ(GraphText(dialog_->GetGraph()), GraphText(DashboardGraph()));
  // These are the third parameter's own defaults: blue, where the first one is red. The controls
  // were therefore refilled for the entry still selected.
  EXPECT_EQ(Shown(), " Metric inactive rgb(0, 0, 255) 1 Solid no marker Square rgb(0, 0, 255) 8");
  {
    ModalDialogAnswers answers({FileAnswer("Load Graph", path)});
    Click(dialog_->FindWindow(Dialog::ID_LOAD));
    EXPECT_EQ(answers.Seen().size(), 1u);
  }
  EXPECT_EQ(Parameters()->GetSelection(), 2);
  EXPECT_EQ(Info().parameters[2].uniqueId, "SAE.PID3");
  // The loaded values for k = 2: width 2 + 1 = 3, marker size 10 + 2 = 12, and a marker shown
  // because k is even.
  EXPECT_EQ(Shown(), "SAE.PID3 Metric active rgb(20, 100, 200) 3 Dotted marker Circle rgb(0, 40, 50) 12");
}

TEST_F(GraphSettingsDialogTest, TheTextAreasPageOutlinesWhileShownAndOkHandsBackNoOutline) {
  dialog_->SetGraph(BoxGraph());
  wxNotebook* pages = dialog_->GetNotebook();
  // Lists the text areas whose outline flag is set in the dialog's own graph, read afresh at each
  // call. These flags are part of the settings, so they would go out with the graph if they were
  // not cleared.
  const auto outlined = [&] {
    std::vector<size_t> which;
    const GraphInfo info = Info();
    for (size_t i = 0; i < info.textAreas.size(); ++i)
      if (info.textAreas[i].outline) which.push_back(i);
    return which;
  };
  ShowPage(pages, "Text Areas");
  // Opening the page outlines the first area, and leaving it clears the outline again.
  EXPECT_EQ(outlined(), std::vector<size_t>{0});
  ShowPage(pages, "Axis Info");
  EXPECT_TRUE(outlined().empty());
  ShowPage(pages, "Text Areas");
  auto* highlightAll = dynamic_cast<wxCheckBox*>(dialog_->GetTextAreaPage()->FindControl("Highlight All"));
  ASSERT_NE(highlightAll, nullptr);
  // Highlighting is switched on before the dialog is run, so there is something for the checks
  // after OK to find cleared.
  ClickCheckBox(highlightAll, true);
  EXPECT_TRUE(Info().highlightTextAreas);
  // The steps run while the dialog is open, and the click on OK ends it. The page is changed
  // first, so OK is pressed from a page other than the one that sets the outlines.
  const int result = Run([&] {
    ShowPage(pages, "General");
    SelectParameter(4);
    TypeKeys(Window<wxSpinCtrl>(Dialog::ID_MARKER_SIZE), {'3'});
    Click(dialog_->FindWindow(wxID_OK));
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_TRUE(outlined().empty());
  EXPECT_FALSE(Info().highlightTextAreas);
  // An edit made just before OK is kept: the typed 3 replaces the size 14 that BoxGraph gives k =
  // 4.
  EXPECT_EQ(Info().lines[4].markerSize, 3);
  // The box's own area comes back, although the preview shows the graph at another size.
  EXPECT_EQ(dialog_->GetGraph().GetArea(), wxRect(10, 20, 300, 200));
}

TEST_F(GraphSettingsDialogTest, ThePreviewOutlinesTheSelectedTextAreaInItsFontColour) {
  // The third line's title drawn on a green ground in magenta, so the
  // outline is seen on the area's edge.
  const int index = kGraphTextTitle + 2;
  DashboardGraph graph = BoxGraph();
  DashboardTextArea& title = graph.GetInfo().textAreas[index];
  title.active = true;
  title.area = {40, 5, 40, 15};
  // An opaque green ground keeps what lies behind the area from showing through, so magenta along
  // the edge stands out.
  title.transparentBackground = false;
  title.backgroundColour = Rgb(0, 160, 0);
  title.font.colour = Rgb(255, 0, 255);
  dialog_->SetGraph(graph);
  dialog_->Show();
  const wxColour magenta(255, 0, 255);
  // The share of the title rectangle's top and left edges in its font
  // colour.
  const auto edge = [&] {
    const wxImage image = GrabWindow(dialog_->GetPreview()->GetBox(0));
    // The rectangle is worked out from the preview's copy, whose area has the preview's size. The
    // dialog's graph holds the box's 300 by 200, which would place the edge elsewhere in the
    // image.
    const GraphInfo& shown =
        dynamic_cast<const DashboardGraph&>(dialog_->GetPreview()->GetDashboardBox(0)->GetItem()).GetInfo();
    DashboardRect r;
    EXPECT_TRUE(GetPercentRectDouble(shown.area, shown.textAreas[index].area, r));
    return EdgeShare(image, r, magenta);
  };
  // The shares are compared with wide limits: below 0.2 counts as no outline and above 0.8 as an
  // outline, so single pixels do not decide the result.
  EXPECT_LT(edge(), 0.2);
  ShowPage(dialog_->GetNotebook(), "Text Areas");
  auto* list = dynamic_cast<wxListBox*>(dialog_->GetTextAreaPage()->FindControl("Text Area List"));
  ASSERT_NE(list, nullptr);
  // Opening the page outlines the first area, so the title has to be selected before its own edge
  // is drawn.
  SelectListEntry(list, index);
  EXPECT_GT(edge(), 0.8);
  EXPECT_TRUE(KeepScreenshot(GrabWindow(dialog_), "graph_settings_text_areas_outline"));
  // Leaving the page must take the outline out of the preview as well, not just out of the stored
  // flags.
  ShowPage(dialog_->GetNotebook(), "General");
  EXPECT_LT(edge(), 0.2);
  dialog_->Hide();
}

TEST_F(GraphSettingsDialogTest, EnterIsOkAndEscapeIsCancel) {
  ExpectEnterAndEscape(Window<wxSpinCtrl>(Dialog::ID_LINE_WIDTH));
}

TEST_F(GraphSettingsDialogTest, TabReachesEveryControlOfTheGeneralPageInOrder) {
  dialog_->Show();
  // The radio pair is one stop, entered at the checked button.
  std::vector<wxWindow*> stops;
  // The new graph's first parameter is metric, so ID_METRIC is the stop for the pair and
  // ID_ENGLISH is left out. With an English parameter selected the stop would be the other button.
  for (int id : {Dialog::ID_PARAMETER_LIST, Dialog::ID_ACTIVE, Dialog::ID_PID, Dialog::ID_SELECT_PID,
                 Dialog::ID_METRIC, Dialog::ID_LINE_COLOR, Dialog::ID_PICK_LINE_COLOR, Dialog::ID_LINE_WIDTH,
                 Dialog::ID_LINE_STYLE, Dialog::ID_SHOW_MARKER, Dialog::ID_MARKER_TYPE, Dialog::ID_MARKER_COLOR,
                 Dialog::ID_PICK_MARKER_COLOR, Dialog::ID_MARKER_SIZE})
    stops.push_back(dialog_->FindWindow(id));
  ExpectDialogTabOrder(dialog_, stops, stops);
  dialog_->Hide();
}

}  // namespace
