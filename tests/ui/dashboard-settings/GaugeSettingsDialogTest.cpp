// The gauge settings dialog on the display, with a gauge handed to it as a
// dashboard box hands one: its pages, what typing and choosing store and
// show, the template buttons, OK and Cancel, run modally and acted on from
// inside the modal loop as a person would.
#include "ui/dashboard-settings/GaugeSettingsDialog.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/eventfilter.h>
#include <wx/image.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/ui/dashboard-settings/WholePreview.h"
#include "tests/app/WindowShot.h"
#include "tests/support/GuiTest.h"
#include "tests/support/Keyboard.h"
#include "tests/ui/dashboard-settings/GaugeDialogFixture.h"
#include "tests/ui/dashboard-settings/TemplateFolder.h"
#include "tests/dashboard-model/XmlTree.h"
#include "ui/dashboard-settings/ItemPreview.h"
#include "ui/dashboards/DashBoard.h"
#include "ui/dashboard-settings/ItemTemplates.h"
#include "ui/dashboards/Box.h"

namespace {

using Strs = std::vector<std::string>;

// A gauge as a dashboard box could hold it.
DashboardGauge BoxGauge() {
  DashboardGauge gauge;
  GaugeInfo& info = gauge.GetInfo();
  // The 1 is the unit system that the dialog shows as English. A new gauge shows Metric and a
  // range maximum of 100, so these values prove that the controls were refilled.
  info.parameter = {"SAE.RPM", 1};
  info.rangeMaximum = 8000;
  info.gaugeType = kGaugeBar;
  // The dialog has no row for the area in these tests, but the copy must carry it: the OK test
  // reads this same rectangle back.
  gauge.SetArea(wxRect(10, 20, 200, 150));
  return gauge;
}

// Counts the text-changed events of one window while it lives.
class TextEvents : public wxEventFilter {
 public:
  // The filter list is global to the program and holds a bare pointer to this object, so the
  // destructor has to take it out again. Otherwise the next event would be sent to a dead filter.
  explicit TextEvents(wxWindow* window) : m_window(window) { wxEvtHandler::AddFilter(this); }
  ~TextEvents() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override {
    // A filter sees events before their handlers do. Returning Event_Skip lets each one go on as
    // usual, so the dialog still stores the text while the change is counted.
    if (event.GetEventType() == wxEVT_TEXT && event.GetEventObject() == m_window) ++count;
    return Event_Skip;
  }
  int count = 0;

 private:
  // Not owned, and only compared with the event's source, never dereferenced.
  wxWindow* m_window;
};

// Checks the titles and row labels first, then the values of a new gauge and of a filled one, and
// last the look of the pages through screenshots.
TEST_F(GaugeSettingsDialogTest, PagesShowTheirRowsInOrderWithTheGaugesValues) {
  wxNotebook* pages = dialog_->GetNotebook();
  // Fatal on a mismatch, because the loop below asks for the title of each of the six pages by
  // index.
  ASSERT_EQ(pages->GetPageCount(), 6u);
  const Strs pageTitles = {"General", "Metrics", "Color Bands", "Needles", "Text Areas", "Ticks"};
  for (size_t i = 0; i < pageTitles.size(); ++i) EXPECT_EQ(pages->GetPageText(i).utf8_string(), pageTitles[i]);
  Strs labels;
  // Only static texts and check boxes are collected, so the radio buttons and the push buttons of
  // the page do not appear in the expected list.
  CollectLabels(pages->GetPage(0), labels);
  EXPECT_EQ(labels, (Strs{"PID:", "Gauge Type:", "Range Minimum:", "Range Maximum:"}));
  // One list for each page of the inner notebook, in the order of the titles below. "Draw Outer
  // Border" has no colon because it is the check box's own label, not a text beside a control.
  const Strs expected[] = {
      {"Background Color:", "Face Color:", "Outline Color:", "Outline Width:", "Multiplier:", "Margin:",
       "Border Offset:"},
      {"Arc Start:", "Arc Sweep:"},
      {"Left:", "Top:", "Width:", "Height:", "Orientation:", "Direction:", "Label Position:", "Start Position:"},
      {"Radius:", "Center Point Angle:", "Sweep:", "Offset X:", "Offset Y:", "Draw Outer Border"}};
  const Strs titles = {"General", "Dial", "Bar", "Analog Meter"};
  // Also keeps the loop inside the four entries of expected and titles.
  ASSERT_EQ(Metrics()->GetPageCount(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(Metrics()->GetPageText(i).utf8_string(), titles[i]);
    labels.clear();
    CollectLabels(Metrics()->GetPage(i), labels);
    EXPECT_EQ(labels, expected[i]);
  }

  // A new gauge's values, as the box's gauge then fills them.
  EXPECT_EQ(Control<wxSpinCtrl>("Arc Start:")->GetValue(), 135);
  // Fields that BoxGauge leaves alone keep a new gauge's defaults, so the checks below cover both:
  // 8000 comes from the box's gauge, while the face colour and the arc sweep of 270 are defaults.
  dialog_->SetGauge(BoxGauge());
  EXPECT_EQ(Window<wxTextCtrl>(GaugeSettingsDialog::ID_PID)->GetValue(), "SAE.RPM");
  EXPECT_TRUE(Window<wxRadioButton>(GaugeSettingsDialog::ID_ENGLISH)->GetValue());
  EXPECT_EQ(Control<wxChoice>("Gauge Type:")->GetStringSelection(), "Bar Gauge");
  EXPECT_EQ(Control<wxTextCtrl>("Range Minimum:")->GetValue(), "0");
  EXPECT_EQ(Control<wxTextCtrl>("Range Maximum:")->GetValue(), "8000");
  EXPECT_EQ(Control<wxTextCtrl>("Face Color:")->GetBackgroundColour(), wxColour(64, 64, 64));
  EXPECT_EQ(Control<wxSpinCtrl>("Outline Width:")->GetValue(), 2);
  EXPECT_EQ(Control<wxChoice>("Multiplier:")->GetStringSelection(), "10");
  EXPECT_EQ(Control<wxSpinCtrl>("Margin:")->GetValue(), 10);
  EXPECT_EQ(Control<wxSpinCtrl>("Arc Sweep:")->GetValue(), 270);
  EXPECT_EQ(Control<wxSpinCtrl>("Left:")->GetValue(), 35);
  EXPECT_EQ(Control<wxSpinCtrl>("Height:")->GetValue(), 65);
  EXPECT_EQ(Control<wxChoice>("Orientation:")->GetStringSelection(), "Vertical");
  EXPECT_EQ(Control<wxChoice>("Label Position:")->GetStringSelection(), "First Side");
  EXPECT_EQ(Control<wxTextCtrl>("Start Position:")->GetValue(), "0");
  EXPECT_EQ(Control<wxTextCtrl>("Radius:")->GetValue(), "100");
  EXPECT_EQ(Control<wxTextCtrl>("Center Point Angle:")->GetValue(), "90");
  EXPECT_EQ(Control<wxSpinCtrl>("Offset Y:")->GetValue(), 0);
  EXPECT_FALSE(Control<wxCheckBox>("Draw Outer Border")->GetValue());

  // The dialog has to be shown and its pending events handled before its preview has a final size
  // and its pixels can be grabbed.
  dialog_->Show();
  PumpGui();
  EXPECT_TRUE(ShowsTheWholeItem(dialog_->GetPreview())) << "the dialog opens large enough for its preview";
  const char* shots[] = {"gauge_settings_metrics_general", "gauge_settings_dial", "gauge_settings_bar",
                         "gauge_settings_analog_meter"};
  EXPECT_TRUE(KeepScreenshot(GrabWindow(dialog_), "gauge_settings_general"));
  // The inner notebook sits on the outer "Metrics" page, so that page must be in front before the
  // inner pages can be seen in a screenshot.
  pages->SetSelection(1);
  for (size_t i = 0; i < 4; ++i) {
    Metrics()->SetSelection(i);
    EXPECT_TRUE(KeepScreenshot(GrabWindow(dialog_), shots[i]));
  }
  dialog_->Hide();
}

TEST_F(GaugeSettingsDialogTest, ExactlyOneOfEnglishAndMetricIsChecked) {
  auto* english = Window<wxRadioButton>(GaugeSettingsDialog::ID_ENGLISH);
  auto* metric = Window<wxRadioButton>(GaugeSettingsDialog::ID_METRIC);
  EXPECT_TRUE(metric->GetValue());
  EXPECT_FALSE(english->GetValue());
  // Only 1 means English. The 2 stands for a value that neither button stores, and it must show as
  // Metric instead of leaving both buttons unchecked.
  for (uint32_t system : {1u, 0u, 2u}) {
    DashboardGauge gauge;
    gauge.GetInfo().parameter.unitSystem = system;
    dialog_->SetGauge(gauge);
    EXPECT_EQ(english->GetValue(), system == 1) << system;
    EXPECT_EQ(metric->GetValue(), system != 1) << system;
  }
  // Clicking writes the copy as well as the buttons: English stores 1 and Metric stores 0.
  ClickRadio(english);
  EXPECT_EQ(Info().parameter.unitSystem, 1u);
  EXPECT_FALSE(metric->GetValue());
  ClickRadio(metric);
  EXPECT_EQ(Info().parameter.unitSystem, 0u);
}

TEST_F(GaugeSettingsDialogTest, ANumericFieldStoresWhatItReadsAndShowsWhatItStored) {
  // One edit: the text put in the field, the value held before it, the value held afterwards and
  // the text the field is left with.
  struct Case {
    std::string typed;
    double before;
    double stored;
    std::string shown;
  };
  // The field is rewritten only when the value it reads differs from the stored one. Emptying it
  // over 100 stores 0 and shows "0", but over 0 nothing changes and it stays empty. Values keep
  // six significant digits, so 1234567 is shown as 1.23457e+06 and stored as 1234570. Text that
  // reads as not-a-number or infinite, including the overflowing 1e999, stores 0; these cases
  // start from 5 so that the change to 0 can be seen.
  const Case cases[] = {
      {"12abc", 0, 12, "12"},
      {"", 100, 0, "0"},
      {"", 0, 0, ""},
      {"1234567", 0, 1234570, "1.23457e+06"},
      {"nan", 5, 0, "0"},
      {"inf", 5, 0, "0"},
      {"1e999", 5, 0, "0"},
      {"-1e999", 5, 0, "0"},
      {"200", 0, 200, "200"},  // above the maximum: stored as entered
  };
  auto* field = Control<wxTextCtrl>("Range Minimum:");
  for (const Case& c : cases) {
    DashboardGauge gauge;
    gauge.GetInfo().rangeMinimum = c.before;
    dialog_->SetGauge(gauge);
    // Created after SetGauge so that filling the controls is not counted, and destroyed at the end
    // of each round so that the next case starts from zero.
    TextEvents events(field);
    // SetValue reports the change as typing does.
    field->SetValue(wxString::FromUTF8(c.typed));
    // One event means that the dialog's own rewrite, such as "12abc" becoming "12", reports no
    // second change. A rewrite that did would run the handler again from inside itself.
    EXPECT_EQ(events.count, 1) << c.typed;
    EXPECT_EQ(Info().rangeMinimum, c.stored) << c.typed;
    EXPECT_EQ(field->GetValue().utf8_string(), c.shown) << c.typed;
    // The preview shows the copy.
    const auto* shown = dynamic_cast<const DashboardGauge*>(&dialog_->GetPreview()->GetDashboardBox(0)->GetItem());
    // The cast gives null if the preview holds another kind of item, so the test stops here before
    // the pointer is used.
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetInfo().rangeMinimum, c.stored) << c.typed;
  }
  // A template's value of more than six digits is what the field shows once filled.
  DashboardGauge gauge;
  // Filling the dialog rounds the copy too, not just the text: 0.1234567 becomes 0.123457 in both,
  // without any edit.
  gauge.GetInfo().analogMeterRadius = 0.1234567;
  dialog_->SetGauge(gauge);
  EXPECT_EQ(Info().analogMeterRadius, 0.123457);
  EXPECT_EQ(Control<wxTextCtrl>("Radius:")->GetValue(), "0.123457");
}

TEST_F(GaugeSettingsDialogTest, SpinsTypedIntoStoreWithinTheirRange) {
  // Keys only reach a control that can hold the keyboard focus, so the dialog is shown and the
  // page with the spins is brought forward.
  dialog_->Show();
  dialog_->GetNotebook()->SetSelection(1);
  struct Case {
    std::string page;
    std::string label;
    std::string typed;
    // A plain function pointer is enough because the lambdas in the table capture nothing. Each
    // returns double, so integer and floating-point fields can share one comparison.
    double (*stored)(const GaugeInfo&);
    double value;
    int shown;
    std::string text;
  };
  // The gauge is not reset between cases, so each starts from what the earlier ones stored: "ab"
  // has to turn the 100 left by "150" into 0. Values outside a spin's range end at its limit, as
  // 150 does at 100 and -80 at -50. The arc start is stored 90 less than it is shown: 0 gives -90
  // and 360 gives 270.
  const Case cases[] = {
      {"General", "Outline Width:", "150", [](const GaugeInfo& g) { return double(g.outlineWidth); }, 100, 100, "100"},
      // GTK's spin takes no letters: what was selected is gone, and 0 stored.
      {"General", "Outline Width:", "ab", [](const GaugeInfo& g) { return double(g.outlineWidth); }, 0, 0, ""},
      {"General", "Margin:", "7", [](const GaugeInfo& g) { return double(g.margin); }, 7, 7, "7"},
      {"Dial", "Arc Start:", "0", [](const GaugeInfo& g) { return g.arcStart; }, -90, 0, "0"},
      {"Dial", "Arc Start:", "360", [](const GaugeInfo& g) { return g.arcStart; }, 270, 360, "360"},
      {"Bar", "Left:", "150", [](const GaugeInfo& g) { return g.barArea.x; }, 100, 100, "100"},
      {"Analog Meter", "Offset X:", "-80", [](const GaugeInfo& g) { return double(g.analogMeterOffsetX); }, -50, -50,
       "-50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label + " " + c.typed);
    // A spin on a hidden page cannot take the focus, so the case's page is selected before any key
    // is sent.
    for (size_t i = 0; i < Metrics()->GetPageCount(); ++i)
      if (Metrics()->GetPageText(i) == c.page) Metrics()->SetSelection(i);
    auto* spin = Control<wxSpinCtrl>(c.label);
    // The characters serve directly as key codes, which works because the typed texts are plain
    // ASCII.
    std::vector<int> keys(c.typed.begin(), c.typed.end());
    TypeKeys(spin, keys);
    EXPECT_EQ(c.stored(Info()), c.value);
    EXPECT_EQ(spin->GetValue(), c.shown);
    EXPECT_EQ(spin->GetTextValue().utf8_string(), c.text);
  }
  // The arrow keys step and store.
  Metrics()->SetSelection(0);
  // The table above left the margin at 7, so one step up gives 8.
  TypeKeys(Control<wxSpinCtrl>("Margin:"), {WXK_UP});
  EXPECT_EQ(Info().margin, 8u);
  dialog_->Hide();
}

TEST_F(GaugeSettingsDialogTest, TheGaugeTypeKeepsTheValueFormatFitting) {
  auto* type = Control<wxChoice>("Gauge Type:");
  // Info() returns a fresh copy on each call, so the format is read through a lambda after every
  // choice instead of being held in a variable.
  const auto format = [this] { return Info().textAreas[kGaugeTextValue].format; };
  // Digital needs a text format and the other types a number format, so "%.0f" and "%s" replace
  // each other as the type changes.
  SelectChoice(type, "Digital Gauge");
  EXPECT_EQ(Info().gaugeType, kGaugeDigital);
  EXPECT_EQ(format(), "%s");
  SelectChoice(type, "Bar Gauge");
  EXPECT_EQ(format(), "%.0f");
  const auto* shown = dynamic_cast<const DashboardGauge*>(&dialog_->GetPreview()->GetDashboardBox(0)->GetItem());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetInfo().gaugeType, kGaugeBar);

  // A number format of the user's own fits both Dial and Bar and survives a change between them.
  // Digital replaces it with "%s", and going on to Dial then gives the default "%.0f", not the
  // earlier "%7.3f".
  DashboardGauge mine;
  mine.GetInfo().textAreas[kGaugeTextValue].format = "%7.3f";
  dialog_->SetGauge(mine);
  SelectChoice(type, "Bar Gauge");
  EXPECT_EQ(format(), "%7.3f");
  SelectChoice(type, "Digital Gauge");
  EXPECT_EQ(format(), "%s");
  SelectChoice(type, "Dial Gauge");
  EXPECT_EQ(format(), "%.0f");

  // A type past the list selects nothing and stays until one is picked.
  DashboardGauge odd;
  odd.GetInfo().gaugeType = 9;
  dialog_->SetGauge(odd);
  EXPECT_EQ(type->GetSelection(), wxNOT_FOUND);
  EXPECT_EQ(Info().gaugeType, 9u);
}

TEST_F(GaugeSettingsDialogTest, AMultiplierOfNoEntryKeepsItsSelectionAndValue) {
  DashboardGauge gauge;
  // The list has no entry for 5. Unlike the gauge type, which then selects nothing, this choice
  // keeps the "10" it showed before, while the copy holds 5 until an entry is picked.
  gauge.GetInfo().multiplier = 5;
  dialog_->SetGauge(gauge);
  auto* multiplier = Control<wxChoice>("Multiplier:");
  EXPECT_EQ(multiplier->GetStringSelection(), "10");
  EXPECT_EQ(Info().multiplier, 5u);
  SelectChoice(multiplier, "1000");
  EXPECT_EQ(Info().multiplier, 1000u);
}

TEST_F(GaugeSettingsDialogTest, ChoicesAndTheCheckBoxStoreTheirStates) {
  // The whole gauge as XML, so that checking and unchecking the box is shown to leave no trace in
  // any written setting.
  const std::string before = GaugeText(dialog_->GetGauge());
  auto* border = Control<wxCheckBox>("Draw Outer Border");
  ClickCheckBox(border, true);
  EXPECT_TRUE(Info().drawOuterBorder);
  ClickCheckBox(border, false);
  EXPECT_EQ(GaugeText(dialog_->GetGauge()), before);

  // A new gauge is Vertical, so choosing Horizontal is a real change. What gets stored is a number
  // for each choice, such as 4 for "Alternating Second".
  SelectChoice(Control<wxChoice>("Orientation:"), "Horizontal");
  SelectChoice(Control<wxChoice>("Direction:"), "Backward");
  SelectChoice(Control<wxChoice>("Label Position:"), "Alternating Second");
  EXPECT_EQ(Info().barOrientation, 0u);
  EXPECT_EQ(Info().direction, 1u);
  EXPECT_EQ(Info().barLabelPosition, 4u);
}

TEST_F(GaugeSettingsDialogTest, PickColorStoresTheChosenColourAndCancelKeepsIt) {
  auto* swatch = Control<wxTextCtrl>("Outline Color:");
  wxButton* pick = dialog_->FindPickButton("Outline Color:");
  ASSERT_NE(pick, nullptr);
  {
    // Each set of answers lives in its own block, so it is gone before the next one is set up.
    ModalDialogAnswers answers({{"", wxID_CANCEL}});
    Click(pick);
  }
  EXPECT_EQ(Info().outlineColour, Rgb(224, 224, 224));
  {
    // The function runs while the chooser is open. It first checks that the chooser starts from
    // the stored colour, which also shows that the earlier Cancel left it alone, and then picks
    // another.
    ModalDialogAnswers answers({{"", wxID_OK, [](wxDialog& dialog) {
                                   auto& colours = dynamic_cast<wxColourDialog&>(dialog);
                                   EXPECT_TRUE(colours.GetColourData().GetChooseFull());
                                   EXPECT_EQ(colours.GetColourData().GetColour(), wxColour(224, 224, 224));
                                   PickInChooser(colours, wxColour(10, 20, 30));
                                 }}});
    Click(pick);
  }
  EXPECT_EQ(Info().outlineColour, Rgb(10, 20, 30));
  EXPECT_EQ(swatch->GetBackgroundColour(), wxColour(10, 20, 30));
}

TEST_F(GaugeSettingsDialogTest, TheChooserConfirmedWithoutAChoiceEmptiesTheIdAndKeepsTheUnits) {
  dialog_->SetGauge(BoxGauge());
  {
    ModalDialogAnswers answers({{"Select Parameter", wxID_OK}});
    Click(dialog_->FindWindow(GaugeSettingsDialog::ID_SELECT_PID));
    // Shows that the chooser did open. Without this check, a button that merely cleared the field
    // would pass as well.
    EXPECT_EQ(answers.Seen().size(), 1u);
  }
  EXPECT_EQ(Info().parameter.uniqueId, "");
  EXPECT_EQ(Info().parameter.unitSystem, 1u);
  EXPECT_EQ(Window<wxTextCtrl>(GaugeSettingsDialog::ID_PID)->GetValue(), "");
  // Cancelled, nothing changes.
  dialog_->SetGauge(BoxGauge());
  {
    // The gauge was handed in again just before, because the first half of the test had emptied
    // its id.
    ModalDialogAnswers answers({{"Select Parameter", wxID_CANCEL}});
    Click(dialog_->FindWindow(GaugeSettingsDialog::ID_SELECT_PID));
  }
  EXPECT_EQ(Info().parameter.uniqueId, "SAE.RPM");
}

TEST_F(GaugeSettingsDialogTest, SaveAsLoadAndResetThroughTheButtons) {
  TemplateFolder folder;
  const std::string path = folder.Path("rpm.vgt");
  dialog_->SetGauge(BoxGauge());
  // The reference for the rest of the test: it is compared after the refused reset and again after
  // the file is loaded.
  const std::string saved = GaugeText(dialog_->GetGauge());
  {
    ModalDialogAnswers answers({FileAnswer("Save Gauge", path)});
    Click(dialog_->FindWindow(GaugeSettingsDialog::ID_SAVE_AS));
  }
  // Reset asks first: No keeps the copy, Yes gives a new gauge's settings.
  {
    ModalDialogAnswers answers({{"Are you sure you want to reset this gauge back to the defaults?", wxID_NO}});
    Click(dialog_->FindWindow(GaugeSettingsDialog::ID_RESET));
  }
  EXPECT_EQ(GaugeText(dialog_->GetGauge()), saved);
  {
    ModalDialogAnswers answers({{"Are you sure you want to reset this gauge back to the defaults?", wxID_YES}});
    Click(dialog_->FindWindow(GaugeSettingsDialog::ID_RESET));
  }
  // Comparing the full XML with that of a new gauge covers every written setting; the controls
  // checked next show that the dialog was refilled as well.
  EXPECT_EQ(GaugeText(dialog_->GetGauge()), GaugeText(DashboardGauge()));
  EXPECT_EQ(Window<wxTextCtrl>(GaugeSettingsDialog::ID_PID)->GetValue(), "");
  EXPECT_TRUE(Window<wxRadioButton>(GaugeSettingsDialog::ID_METRIC)->GetValue());
  EXPECT_EQ(Control<wxChoice>("Gauge Type:")->GetStringSelection(), "Dial Gauge");

  {
    ModalDialogAnswers answers({FileAnswer("Load Gauge", path)});
    Click(dialog_->FindWindow(GaugeSettingsDialog::ID_LOAD));
  }
  EXPECT_EQ(GaugeText(dialog_->GetGauge()), saved);
  EXPECT_EQ(Control<wxTextCtrl>("Range Maximum:")->GetValue(), "8000");

  // A graph template chosen through "All Files" is refused, the copy kept.
  const std::string graph = folder.Path("graph.vrt");
  TemplateFolder::Write(graph, "<virtual_graph_template><graph_info/></virtual_graph_template>");
  // The copy is set back to defaults first, so anything taken from the refused file would show up
  // as a difference.
  dialog_->SetGauge(DashboardGauge());
  {
    // Two dialogs are expected in turn: the file dialog, then the message that refuses the file.
    ModalDialogAnswers answers({FileAnswer("Load Gauge", graph), {"Invalid virtual gauge template file!", wxID_OK}});
    Click(dialog_->FindWindow(GaugeSettingsDialog::ID_LOAD));
    // Fatal, because the next line reads the second entry.
    ASSERT_EQ(answers.Seen().size(), 2u);
    EXPECT_NE(answers.Seen()[1].find("Error"), std::string::npos);
  }
  EXPECT_EQ(GaugeText(dialog_->GetGauge()), GaugeText(DashboardGauge()));

  // A folder the user may not write: the save error, the old file and the
  // copy as they were. Root writes anywhere: the click runs as nobody.
  const std::string locked = folder.Path("locked");
  ASSERT_EQ(mkdir(locked.c_str(), 0755), 0);
  // The old file has to be written before the folder loses its write permission below.
  TemplateFolder::Write(locked + "/old.vgt", "old");
  // The outer folder must be open to other users. Otherwise the unprivileged user could not reach
  // the locked folder at all, and the save would fail for a different reason.
  ASSERT_EQ(chmod(folder.Path().c_str(), 0755), 0);
  ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
  {
    ModalDialogAnswers answers(
        {FileAnswer("Save Gauge", locked + "/old.vgt"), {"Error saving virtual gauge template file!", wxID_OK}});
    const uid_t user = geteuid();
    // Only the effective user changes, so the process can return to root right after the click.
    // The switch is kept that short because the rest of the test and its cleanup need the original
    // rights.
    if (user == 0) ASSERT_EQ(seteuid(65534), 0);
    Click(dialog_->FindWindow(GaugeSettingsDialog::ID_SAVE_AS));
    if (user == 0) ASSERT_EQ(seteuid(0), 0);
    EXPECT_EQ(answers.Seen().size(), 2u);
  }
  EXPECT_EQ(TemplateFolder::Read(locked + "/old.vgt"), "old");
  EXPECT_EQ(GaugeText(dialog_->GetGauge()), GaugeText(DashboardGauge()));
}

TEST_F(GaugeSettingsDialogTest, CancelAfterEditsALoadAndAResetLeavesTheBoxsGaugeAsItWas) {
  TemplateFolder folder;
  const std::string path = folder.Path("other.vgt");
  DashboardGauge other;
  other.GetInfo().rangeMaximum = 420;
  // Saved directly instead of through the dialog, so the file's contents do not depend on the
  // buttons under test.
  ASSERT_TRUE(SaveItemTemplate(path.c_str(), TemplateKind::Gauge, other));
  const DashboardGauge boxGauge = BoxGauge();
  const std::string before = GaugeText(boxGauge);
  dialog_->SetGauge(boxGauge);
  std::string copyBeforeCancel;
  // The function runs inside the modal loop, and Run returns only after that loop has ended, so
  // capturing the locals by reference is sound.
  const int result = Run([&] {
    // Each step overwrites the one before: the typed 12 is lost in the reset, and the defaults are
    // replaced by the loaded file with its maximum of 420.
    Control<wxTextCtrl>("Range Minimum:")->SetValue("12");
    {
      ModalDialogAnswers answers({{"reset this gauge", wxID_YES}});
      Click(dialog_->FindWindow(GaugeSettingsDialog::ID_RESET));
    }
    {
      ModalDialogAnswers answers({FileAnswer("Load Gauge", path)});
      Click(dialog_->FindWindow(GaugeSettingsDialog::ID_LOAD));
    }
    // Taken before Cancel is clicked, to prove that the copy really had changed. If it had not,
    // the unchanged box gauge below would prove nothing.
    copyBeforeCancel = GaugeText(dialog_->GetGauge());
    // This click ends the modal loop; without it ShowModal would not return.
    Click(dialog_->FindWindow(wxID_CANCEL));
  });
  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_EQ(copyBeforeCancel, GaugeText(other));
  EXPECT_EQ(GaugeText(boxGauge), before);
}

TEST_F(GaugeSettingsDialogTest, OkEndsWithTheEditedGaugeAndNoTextAreaHighlighted) {
  DashboardGauge gauge = BoxGauge();
  // Both the highlight flag and one area's outline start switched on, so the checks after OK show
  // that they were cleared and not just off from the beginning.
  gauge.GetInfo().textAreas[kGaugeTextTitle].outline = true;
  gauge.GetInfo().highlightTextAreas = true;
  dialog_->SetGauge(gauge);
  const int result = Run([&] {
    SelectChoice(Control<wxChoice>("Gauge Type:"), "Dial Gauge");
    Click(dialog_->FindWindow(wxID_OK));
  });
  EXPECT_EQ(result, wxID_OK);
  const GaugeInfo info = Info();
  EXPECT_EQ(info.gaugeType, kGaugeDial);
  EXPECT_FALSE(info.highlightTextAreas);
  for (const DashboardTextArea& area : info.textAreas) EXPECT_FALSE(area.outline);
  // The copy carries its own area; the box puts back its own.
  EXPECT_EQ(dialog_->GetGauge().GetArea(), wxRect(10, 20, 200, 150));
}

// The same dialog is run modally twice, ended first by Enter and then by Escape, so closing it
// must leave it fit to be shown again.
TEST_F(GaugeSettingsDialogTest, EnterIsOkAndEscapeIsCancel) {
  // The key goes to the field as a person types it; the dialog closes
  // before the key is released, so only its press is sent.
  ExpectEnterAndEscape(Control<wxTextCtrl>("Range Maximum:"));
}

TEST_F(GaugeSettingsDialogTest, TabReachesEveryControlOfAPageInOrder) {
  dialog_->Show();
  // The General page: the parameter group (its radio pair is one stop,
  // entered at the checked button), then the gauge options.
  const std::vector<wxWindow*> general = {
      Window<wxTextCtrl>(GaugeSettingsDialog::ID_PID),      dialog_->FindWindow(GaugeSettingsDialog::ID_SELECT_PID),
      Window<wxRadioButton>(GaugeSettingsDialog::ID_METRIC), Control<wxChoice>("Gauge Type:"),
      Control<wxTextCtrl>("Range Minimum:"),                Control<wxTextCtrl>("Range Maximum:")};
  // RowStops adds the "Pick Color" button after each swatch, so the seven labels of the first list
  // give ten stops.
  const Strs pages[] = {{"Background Color:", "Face Color:", "Outline Color:", "Outline Width:", "Multiplier:",
                         "Margin:", "Border Offset:"},
                        {"Arc Start:", "Arc Sweep:"},
                        {"Left:", "Top:", "Width:", "Height:", "Orientation:", "Direction:", "Label Position:",
                         "Start Position:"},
                        {"Radius:", "Center Point Angle:", "Sweep:", "Offset X:", "Offset Y:", "Draw Outer Border"}};
  // Entry 0 is the outer General page and entries 1 to 4 are the inner Metrics pages, which is why
  // the loop below selects page - 1.
  std::vector<std::vector<wxWindow*>> stops = {general};
  for (const Strs& labels : pages) stops.push_back(RowStops(labels));
  std::vector<wxWindow*> all;
  // The stops of all pages together, passed along with those of the page in front.
  for (const auto& page : stops) all.insert(all.end(), page.begin(), page.end());

  for (size_t page = 0; page < stops.size(); ++page) {
    if (page > 0) {
      dialog_->GetNotebook()->SetSelection(1);
      Metrics()->SetSelection(page - 1);
    }
    SCOPED_TRACE(page);
    ExpectTabOrder(stops[page], all);
  }
  dialog_->Hide();
}

TEST_F(GaugeSettingsDialogTest, ResizingGrowsThePreviewNotItsBox) {
  dialog_->Show();
  PumpGui();
  const wxSize before = dialog_->GetPreview()->GetSize();
  dialog_->SetSize(dialog_->GetSize() + wxSize(200, 150));
  // The new size reaches the preview only once the pending layout events are handled, so reading
  // it earlier could give the old one.
  PumpGui();
  const wxSize after = dialog_->GetPreview()->GetSize();
  EXPECT_GT(after.x, before.x);
  EXPECT_GT(after.y, before.y);
  // The preview panel takes up the extra room, but the box inside it keeps its fixed size, so the
  // item is not drawn at another scale when the dialog grows.
  EXPECT_EQ(dialog_->GetPreview()->GetBox(0)->GetSize(), wxSize(kItemPreviewWidth, kItemPreviewHeight));
  EXPECT_TRUE(KeepScreenshot(GrabWindow(dialog_), "gauge_settings_resized"));
  dialog_->Hide();
}

}  // namespace
