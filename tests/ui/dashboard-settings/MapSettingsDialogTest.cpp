// The map settings dialog on the display, with a map handed to it as a
// dashboard box hands one: its pages and a new map's values, the parameter
// list's shared controls, the number, format, spin and multiplier fields,
// the preview's sample cells, the templates, and the keyboard.
#include "ui/dashboard-settings/MapSettingsDialog.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/ui/dashboard-settings/WholePreview.h"
#include "tests/ui/dashboard-settings/GaugeDialogFixture.h"
#include "tests/ui/dashboard-settings/TemplateFolder.h"
#include "ui/dashboards/DashBoard.h"
#include "ui/dashboards/DashboardBox.h"

namespace {

using Strs = std::vector<std::string>;
using Dialog = MapSettingsDialog;

// Writes the map into a fresh XmlTree and returns its text, so one string comparison covers
// whatever WriteXml writes. The tests use it to show that a step changed nothing or brought back a
// new map.
std::string MapText(const DashboardMap& map) {
  XmlTree tree;
  map.WriteXml(tree.Root());
  return tree.Text();
}

// A map as a dashboard box could hold it: the three parameters told apart.
DashboardMap BoxMap() {
  // Starts from a default map, so what is not set here, such as the axes, colours and formats,
  // keeps a new map's values. The later tests rely on those defaults.
  DashboardMap map;
  MapInfo& info = map.GetInfo();
  // The column parameter gets unit system 1 and the other two get 0, so a unit change that lands
  // on the wrong reference shows up.
  info.columnParameter = {"SAE.RPM", 1};
  info.rowParameter = {"SAE.MAP", 0};
  info.cellParameter = {"SAE.ECT", 0};
  // The tests edit no area, so reading this one back shows that the dialog carries along what its
  // rows do not touch.
  map.SetArea(wxRect(10, 20, 300, 200));
  return map;
}

// Reads one edit from three places: the dialog's own map through Info(), the control that shows
// it, and the item drawn in the preview. An edit that reaches only one or two of them fails the
// tests that compare all three.
class MapSettingsDialogTest : public ItemDialogTest<MapSettingsDialog> {
 protected:
  // Returns a copy, so a kept result is a snapshot; call it again after each edit.
  MapInfo Info() const { return dialog_->GetMap().GetInfo(); }
  // Entry 0 edits the column parameter, entry 1 the row parameter and entry 2 the cell parameter.
  wxListBox* Parameters() { return Window<wxListBox>(Dialog::ID_PARAMETER_LIST); }
  // The PID field and the checked radio button.
  std::string Shown() {
    // Both suffixes are tested on their own, so a pair with both or neither button checked gives a
    // string no test expects. An empty id leaves the leading space: " Metric".
    return Window<wxTextCtrl>(Dialog::ID_PID)->GetValue().utf8_string() +
           (Window<wxRadioButton>(Dialog::ID_ENGLISH)->GetValue() ? " English" : "") +
           (Window<wxRadioButton>(Dialog::ID_METRIC)->GetValue() ? " Metric" : "");
  }
  // The cast to a reference throws std::bad_cast if box 0 holds anything but a map, which fails
  // the test at once. Fetch the item and its grid anew after an edit, as the tests do, instead of
  // keeping a pointer over it.
  const DashboardMap& Previewed() const {
    return dynamic_cast<const DashboardMap&>(dialog_->GetPreview()->GetDashboardBox(0)->GetItem());
  }
};

TEST_F(MapSettingsDialogTest, ANewMapShowsItsDefaultsOnFourPages) {
  wxNotebook* pages = dialog_->GetNotebook();
  // ASSERT, not EXPECT: the lines below index the pages up to 3.
  ASSERT_EQ(pages->GetPageCount(), 4u);
  const Strs titles = {"General", "Metrics", "Columns", "Rows"};
  for (size_t i = 0; i < titles.size(); ++i) EXPECT_EQ(pages->GetPageText(i).utf8_string(), titles[i]);
  Strs labels;
  CollectLabels(pages->GetPage(1), labels);
  // The whole list is compared, so an added, missing or reordered row fails as well as a renamed
  // one.
  EXPECT_EQ(labels, (Strs{"Horizontal Alignment:", "Vertical Alignment:", "Cursor Size:", "Minimum Value:",
                          "Median Value:", "Maximum Value:", "Cell Value Format String:", "Background Color:",
                          "Grid Text Color:", "Empty Cell Color:", "Minimum Value Color:", "Median Value Color:",
                          "Maximum Value Color:", "Show Value Type:"}));
  EXPECT_EQ(Parameters()->GetSelection(), 0);
  // An empty id with unit system 0, hence the text that begins with a space.
  EXPECT_EQ(Shown(), " Metric");
  // The labels of the Columns and Rows pages carry the page's title in front, because both pages
  // have rows with the same label, such as "Multiplier:".
  const std::pair<const char*, const char*> texts[] = {{"Minimum Value:", "0"},
                                                       {"Median Value:", "15"},
                                                       {"Maximum Value:", "40"},
                                                       {"Cell Value Format String:", "%1.1f"},
                                                       {"Columns Label Format String:", "%1.1f"},
                                                       {"Columns Minimum Range:", "400"},
                                                       {"Columns Maximum Range:", "8000"},
                                                       {"Rows Label Format String:", "%g"},
                                                       {"Rows Minimum Range:", "0"},
                                                       {"Rows Maximum Range:", "100"}};
  for (const auto& [label, text] : texts) EXPECT_EQ(Control<wxTextCtrl>(label)->GetValue(), text) << label;
  const std::pair<const char*, const char*> choices[] = {{"Horizontal Alignment:", "Right"},
                                                         {"Vertical Alignment:", "Center"},
                                                         {"Show Value Type:", "Average Value"},
                                                         {"Columns Multiplier:", "1000"},
                                                         {"Rows Multiplier:", "1"}};
  for (const auto& [label, entry] : choices)
    EXPECT_EQ(Control<wxChoice>(label)->GetStringSelection(), entry) << label;
  const std::pair<const char*, int> spins[] = {
      {"Cursor Size:", 1}, {"Columns Column Count:", 19}, {"Columns Column Size:", 25}, {"Rows Row Count:", 20},
      {"Rows Row Size:", 15}};
  for (const auto& [label, value] : spins) EXPECT_EQ(Control<wxSpinCtrl>(label)->GetValue(), value) << label;
  // A colour row shows its value as the background of its text field, not as text.
  EXPECT_EQ(Control<wxTextCtrl>("Minimum Value Color:")->GetBackgroundColour(), wxColour(0, 255, 0));
  // The preview's sample cells: the outer ring empty, the inner cells filled.
  wxGrid* grid = Previewed().GetWindow()->GetGrid();
  // ASSERT, because cell (5, 5) is read below and must exist.
  ASSERT_EQ(grid->GetNumberCols(), 19);
  ASSERT_EQ(grid->GetNumberRows(), 20);
  EXPECT_EQ(grid->GetCellValue(0, 0), "");
  EXPECT_NE(grid->GetCellValue(5, 5), "");
  // The first column stands for the minimum of 400, divided by the multiplier of 1000 and written
  // with "%1.1f": 0.4.
  EXPECT_EQ(grid->GetColLabelValue(0), "0.4");
  // wxWidgets looks the class up by its name and returns null if it is not registered for dynamic
  // creation. The object made belongs to the caller, hence the delete.
  wxObject* made = wxCreateDynamicObject("MapSettingsDialog");
  EXPECT_NE(dynamic_cast<MapSettingsDialog*>(made), nullptr);
  delete made;

  // The screenshots are taken with named parameters in the map instead of the empty ids checked
  // above.
  dialog_->SetMap(BoxMap());
  dialog_->Show();
  // Pending events must run before anything is measured, since sizes and layout are settled while
  // they are handled.
  PumpGui();
  EXPECT_TRUE(ShowsTheWholeItem(dialog_->GetPreview())) << "the dialog opens large enough for its preview";
  // One name for each page, in page order; a fifth page would need a fifth name, or the loop below
  // reads past the end.
  const char* shots[] = {"map_settings_general", "map_settings_metrics", "map_settings_columns",
                         "map_settings_rows"};
  for (size_t i = 0; i < pages->GetPageCount(); ++i) {
    pages->SetSelection(i);
    EXPECT_TRUE(KeepScreenshot(GrabWindow(dialog_), shots[i])) << shots[i];
  }
  dialog_->Hide();
}

TEST_F(MapSettingsDialogTest, ThePreviewShowsEveryLabelAndCellWhole) {
  dialog_->SetMap(BoxMap());
  dialog_->Show();
  PumpGui();
  EXPECT_TRUE(ShowsTheWholeItem(dialog_->GetPreview()));
  // Goes one step further than the check above: the item may fit into the preview while a text is
  // still cut off inside its own cell.
  EXPECT_TRUE(ShowsEveryTextWhole(*Previewed().GetWindow()->GetGrid()));
  dialog_->Hide();
}

TEST_F(MapSettingsDialogTest, EachListEntryShowsAndEditsItsOwnParameter) {
  dialog_->SetMap(BoxMap());
  // No entry has been selected yet, so this also shows that SetMap leaves the list on the column
  // parameter.
  EXPECT_EQ(Shown(), "SAE.RPM English");
  SelectListEntry(Parameters(), 1);
  EXPECT_EQ(Shown(), "SAE.MAP Metric");
  SelectListEntry(Parameters(), 2);
  EXPECT_EQ(Shown(), "SAE.ECT Metric");
  // Turns the cell parameter from 0 to 1. The row parameter must stay 0, and the column parameter
  // was 1 from the start.
  ClickRadio(Window<wxRadioButton>(Dialog::ID_ENGLISH));
  EXPECT_EQ(Info().cellParameter.unitSystem, 1u);
  EXPECT_EQ(Info().rowParameter.unitSystem, 0u);
  EXPECT_EQ(Info().columnParameter.unitSystem, 1u);
  EXPECT_EQ(Previewed().GetInfo().cellParameter.unitSystem, 1u);
  // The picker: Cancel changes nothing; OK without a choice empties only the
  // row parameter's id and keeps its units.
  SelectListEntry(Parameters(), 1);
  // Taken after the list entry is selected, so the comparison below covers the picker alone.
  const std::string before = MapText(dialog_->GetMap());
  {
    // The answers must exist before the click, because the click does not return until the modal
    // picker has closed.
    ModalDialogAnswers answers({{"Select Parameter", wxID_CANCEL}});
    Click(dialog_->FindWindow(Dialog::ID_SELECT_PID));
    // Shows that the picker did open; without this, a button that does nothing would pass the
    // unchanged-map check.
    EXPECT_EQ(answers.Seen().size(), 1u);
  }
  EXPECT_EQ(MapText(dialog_->GetMap()), before);
  {
    ModalDialogAnswers answers({{"Select Parameter", wxID_OK}});
    Click(dialog_->FindWindow(Dialog::ID_SELECT_PID));
  }
  EXPECT_EQ(Info().rowParameter.uniqueId, "");
  EXPECT_EQ(Info().rowParameter.unitSystem, 0u);
  EXPECT_EQ(Info().columnParameter.uniqueId, "SAE.RPM");
  EXPECT_EQ(Shown(), " Metric");
}

TEST_F(MapSettingsDialogTest, NumberFieldsStoreTheLeadingNumberUnclampedAndShowItBack) {
  // The loop puts `stored` into the map for the three metric labels only. For the two range rows
  // it restates the default that BoxMap already holds, 400 and 100.
  struct Case {
    const char* label;
    double stored;  // before the text is put in at once
    const char* text;
    double expected;
    const char* shown;
  };
  // The field shows six significant digits and the map stores what is shown: 1234.567 becomes
  // 1234.57 in both. Empty text reads as 0, so over a stored 50 it stores 0 and the field is
  // rewritten to "0", but over a stored 0 nothing differs and the field stays empty.
  const Case cases[] = {
      {"Maximum Value:", 40, "1234.567", 1234.57, "1234.57"},
      // Another form of the stored value stores nothing; the text stays.
      {"Median Value:", 15, "15.0", 15, "15.0"},
      {"Minimum Value:", 0, "12abc", 12, "12"},
      {"Minimum Value:", 50, "", 0, "0"},
      {"Minimum Value:", 0, "", 0, ""},
      // No value is compared with another.
      {"Minimum Value:", 0, "50", 50, "50"},
      {"Columns Minimum Range:", 400, "9000", 9000, "9000"},
      {"Rows Maximum Range:", 100, "-3.5e2", -350, "-350"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " \"" + c.text + "\"");
    // Each case starts from a new map, so no edit carries over into the next one.
    DashboardMap map = BoxMap();
    MapInfo& info = map.GetInfo();
    // Must come before the line below, which overwrites it for the maximum's own case. In the
    // others, a maximum of 10 makes the typed minimum of 50 the larger of the two.
    info.maximumValue = 10;
    if (std::string(c.label) == "Maximum Value:") info.maximumValue = c.stored;
    if (std::string(c.label) == "Median Value:") info.medianValue = c.stored;
    if (std::string(c.label) == "Minimum Value:") info.minimumValue = c.stored;
    dialog_->SetMap(map);
    auto* field = Control<wxTextCtrl>(c.label);
    // SetValue sends one text event for the complete text, so the field is not read in between, as
    // it would be after single keystrokes.
    field->SetValue(c.text);
    const MapInfo edited = Info();
    // The last branch takes whatever label is left, here "Rows Maximum Range:". A case with a new
    // label needs a branch of its own, or it is compared with the rows' maximum.
    const double stored = std::string(c.label) == "Maximum Value:"        ? edited.maximumValue
                          : std::string(c.label) == "Median Value:"       ? edited.medianValue
                          : std::string(c.label) == "Minimum Value:"      ? edited.minimumValue
                          : std::string(c.label) == "Columns Minimum Range:" ? edited.columns.minimum
                                                                             : edited.rows.maximum;
    // Exact equality is meant: 1234.57 has to be the number read from the shown text, not 1234.567
    // or something near it.
    EXPECT_EQ(stored, c.expected);
    EXPECT_EQ(field->GetValue(), c.shown);
  }
  // A minimum of 50 over a maximum of 10 is kept as typed.
  EXPECT_EQ(Info().maximumValue, 10);
}

TEST_F(MapSettingsDialogTest, FormatsSpinsChoicesAndColoursReachTheMapAndThePreview) {
  dialog_->SetMap(BoxMap());
  dialog_->Show();
  // A format that is not one conversion draws through the checked
  // formatter, never reading a value it was not given.
  for (const char* format : {"%", "%s%", "%d %d", "%5.2f"}) {
    // The format is stored as typed even if it is unusable, and the preview must still build its
    // 19 columns with it.
    Control<wxTextCtrl>("Cell Value Format String:")->SetValue(format);
    EXPECT_EQ(Info().cellFormat, format);
    EXPECT_EQ(Previewed().GetInfo().cellFormat, format);
    wxGrid* grid = Previewed().GetWindow()->GetGrid();
    EXPECT_EQ(grid->GetNumberCols(), 19);
  }
  // The loop ended on "%5.2f", so the point and two decimals make up the end of the text: in "
  // 7.25" the length is 5, the point is at 2, and 5 - 2 = 3.
  const wxString sample = Previewed().GetWindow()->GetGrid()->GetCellValue(5, 5);
  EXPECT_EQ(sample.length() - sample.Find('.'), 3u) << sample;
  // The page has to be in front before keys are sent, because a control on a hidden page cannot
  // take the focus.
  ShowPage(dialog_->GetNotebook(), "Rows");
  // One step up from the default of 20; the preview gains the row as well.
  TypeKeys(Control<wxSpinCtrl>("Rows Row Count:"), {WXK_UP});
  EXPECT_EQ(Info().rows.count, 21);
  EXPECT_EQ(Previewed().GetWindow()->GetGrid()->GetNumberRows(), 21);
  // Columns and Rows have the same multiplier row, each over its own axis, so the columns' 1000
  // must not move.
  SelectChoice(Control<wxChoice>("Rows Multiplier:"), "100");
  EXPECT_EQ(Info().rows.multiplier, 100);
  EXPECT_EQ(Info().columns.multiplier, 1000);
  SelectChoice(Control<wxChoice>("Show Value Type:"), "Standard Deviation");
  EXPECT_EQ(Info().showValueType, kMapDeviation);
  SelectChoice(Control<wxChoice>("Vertical Alignment:"), "Bottom");
  // The alignment is stored as the position of the entry: Center is 1 and Bottom is 2.
  EXPECT_EQ(Info().verticalAlignment, 2u);
  // The colour is set in the open chooser for either answer, so the Cancel case has a picked
  // colour to throw away. The lambda copies the colour and checks that exactly one dialog opened.
  const auto pick = [&](int answer, const wxColour& colour) {
    ModalDialogAnswers answers({{"", answer, [colour](wxDialog& dialog) {
                                   PickInChooser(dynamic_cast<wxColourDialog&>(dialog), colour);
                                 }}});
    Click(dialog_->FindPickButton("Empty Cell Color:"));
    EXPECT_EQ(answers.Seen().size(), 1u);
  };
  // Cancel goes first, while the stored colour is still the default white.
  pick(wxID_CANCEL, wxColour(1, 2, 3));
  EXPECT_EQ(Info().emptyCellColour, Rgb(255, 255, 255));
  pick(wxID_OK, wxColour(1, 2, 3));
  EXPECT_EQ(Info().emptyCellColour, Rgb(1, 2, 3));
  EXPECT_EQ(Control<wxTextCtrl>("Empty Cell Color:")->GetBackgroundColour(), wxColour(1, 2, 3));
  // Cell (0, 0) lies in the sample's empty outer ring, so it is painted in the empty cell colour.
  EXPECT_EQ(Previewed().GetWindow()->GetGrid()->GetCellBackgroundColour(0, 0), wxColour(1, 2, 3));
  dialog_->Hide();
}

TEST_F(MapSettingsDialogTest, AMultiplierOfATemplateNoEntryNamesLeavesTheChoiceAsItWas) {
  TemplateFolder folder;
  const std::string path = folder.Path("five.vmt");
  DashboardMap five = BoxMap();
  // The choice offers 1, 10, 100 and 1000, so 5 can come only from a map or template, not from the
  // dialog itself.
  five.GetInfo().columns.multiplier = 5;
  dialog_->SetMap(five);
  {
    ModalDialogAnswers answers({FileAnswer("Save Map", path)});
    Click(dialog_->FindWindow(Dialog::ID_SAVE_AS));
    EXPECT_EQ(answers.Seen().size(), 1u);
  }
  dialog_->SetMap(BoxMap());
  // "10" is neither the default nor the template's value, so a choice left alone can be told from
  // one that was reset.
  SelectChoice(Control<wxChoice>("Columns Multiplier:"), "10");
  // Moves the list off its first entry, so the checks below can see whether Load and Reset put it
  // back to 0.
  SelectListEntry(Parameters(), 2);
  {
    ModalDialogAnswers answers({FileAnswer("Load Map", path)});
    Click(dialog_->FindWindow(Dialog::ID_LOAD));
    EXPECT_EQ(answers.Seen().size(), 1u);
  }
  // Stored value and shown entry differ from here on: the map holds 5 while the choice still reads
  // "10".
  EXPECT_EQ(Info().columns.multiplier, 5);
  EXPECT_EQ(Control<wxChoice>("Columns Multiplier:")->GetStringSelection(), "10");
  // Another edit of the page keeps it stored.
  dialog_->Show();
  ShowPage(dialog_->GetNotebook(), "Columns");
  // Only the edited row may be written. If the page stored all its controls, the shown "10" would
  // replace the 5.
  TypeKeys(Control<wxSpinCtrl>("Columns Column Size:"), {WXK_UP});
  EXPECT_EQ(Info().columns.multiplier, 5);
  // Load and Reset keep the list's entry.
  EXPECT_EQ(Parameters()->GetSelection(), 2);
  {
    ModalDialogAnswers answers({{"reset this map", wxID_YES}});
    Click(dialog_->FindWindow(Dialog::ID_RESET));
    EXPECT_EQ(answers.Seen().size(), 1u);
  }
  EXPECT_EQ(Parameters()->GetSelection(), 2);
  // Reset goes back to a new map, not to the one handed in by SetMap.
  EXPECT_EQ(MapText(dialog_->GetMap()), MapText(DashboardMap()));
  // The default of 1000 has an entry, so this time the choice does follow.
  EXPECT_EQ(Control<wxChoice>("Columns Multiplier:")->GetStringSelection(), "1000");
  dialog_->Hide();
}

TEST_F(MapSettingsDialogTest, OkHandsBackTheEditedCopyAndCancelTheCallersMapStays) {
  dialog_->SetMap(BoxMap());
  // The lambda works inside the running modal dialog, and the click on OK ends it; Run then
  // returns the button's id.
  const int result = Run([&] {
    Control<wxTextCtrl>("Median Value:")->SetValue("20");
    Click(dialog_->FindWindow(wxID_OK));
  });
  EXPECT_EQ(result, wxID_OK);
  // The edited map is read from the dialog after it has closed, as a caller would do.
  EXPECT_EQ(Info().medianValue, 20);
  EXPECT_EQ(dialog_->GetMap().GetArea(), wxRect(10, 20, 300, 200));
}

TEST_F(MapSettingsDialogTest, EnterIsOkAndEscapeIsCancel) {
  // The field sits on the second page, which must be shown before the field can take keys.
  ShowPage(dialog_->GetNotebook(), "Metrics");
  ExpectEnterAndEscape(Control<wxTextCtrl>("Median Value:"));
}

TEST_F(MapSettingsDialogTest, TabFollowsTheReadingOrderOfEachPage) {
  dialog_->Show();
  std::vector<wxWindow*> general;
  // The radio pair is a single tab stop, at its checked button. A new map shows Metric, so
  // ID_ENGLISH is not listed.
  for (int id : {Dialog::ID_PARAMETER_LIST, Dialog::ID_PID, Dialog::ID_SELECT_PID, Dialog::ID_METRIC})
    general.push_back(dialog_->FindWindow(id));
  const std::pair<const char*, Strs> pages[] = {
      {"Metrics",
       {"Horizontal Alignment:", "Vertical Alignment:", "Cursor Size:", "Minimum Value:", "Median Value:",
        "Maximum Value:", "Cell Value Format String:", "Background Color:", "Grid Text Color:", "Empty Cell Color:",
        "Minimum Value Color:", "Median Value Color:", "Maximum Value Color:", "Show Value Type:"}},
      {"Rows",
       {"Rows Row Count:", "Rows Row Size:", "Rows Label Format String:", "Rows Minimum Range:",
        "Rows Maximum Range:", "Rows Multiplier:"}}};
  std::vector<std::vector<wxWindow*>> stops = {general};
  for (const auto& [page, labels] : pages) stops.push_back(RowStops(labels));
  // The stops of the three pages together go into each check beside the page's own list, so it
  // also knows the controls of the pages that are not shown.
  std::vector<wxWindow*> all;
  for (const auto& page : stops) all.insert(all.end(), page.begin(), page.end());
  // Runs parallel to `stops`: General first, then `pages` in its order. Change them together.
  const char* titles[] = {"General", "Metrics", "Rows"};
  for (size_t i = 0; i < stops.size(); ++i) {
    SCOPED_TRACE(titles[i]);
    ShowPage(dialog_->GetNotebook(), titles[i]);
    ExpectTabOrder(stops[i], all);
  }
  dialog_->Hide();
}

}  // namespace
