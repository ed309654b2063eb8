// The gauge settings dialog's "Color Bands", "Needles" and "Ticks" pages on
// the display: what pasting, typing, choosing and clicking store in the
// gauge copy and show, and what the preview then holds.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "dashboard-model/GaugeGeometry.h"
#include "dashboard-model/GaugeScale.h"
#include "tests/support/Keyboard.h"
#include "tests/ui/dashboard-settings/GaugeDialogFixture.h"
#include "tests/ui/dashboard-settings/TemplateFolder.h"
#include "ui/dashboard-settings/ItemTemplates.h"
#include "ui/dashboards/Box.h"
#include "ui/dashboards/DashBoard.h"

namespace {

class GaugeSettingsPagesTest : public GaugeSettingsDialogTest {
 protected:
  // The gauge the preview shows.
  GaugeInfo Shown() const {
    const auto* gauge = dynamic_cast<const DashboardGauge*>(&dialog_->GetPreview()->GetDashboardBox(0)->GetItem());
    EXPECT_NE(gauge, nullptr);
    return gauge ? gauge->GetInfo() : GaugeInfo();
  }
  wxTextCtrl* From(int row) { return Control<wxTextCtrl>(std::to_string(row) + ". From"); }
  wxTextCtrl* To(int row) { return Control<wxTextCtrl>(std::to_string(row) + ". To"); }
  // Types the text into the spin as a person does, over its selected text.
  void TypeInto(wxSpinCtrl* spin, const std::string& text) {
    if (!dialog_->IsShown()) dialog_->Show();
    TypeKeys(spin, std::vector<int>(text.begin(), text.end()));
  }
  void SelectNeedle(int index) { SelectListEntry(Control<wxListBox>("Needle List"), index); }
};

TEST_F(GaugeSettingsPagesTest, ABandsFromAndToKeepToTheRangeAndStoreWhatTheyShow) {
  // Texts pasted whole into the fields of row 2 (From 80, To 90 on a new
  // gauge) over the range 0 to 100.
  struct Case {
    bool from;        // the From field, else the To field
    double before;    // stored before the paste
    std::string pasted;
    double stored;
    std::string shown;
  };
  const Case cases[] = {
      {true, 30, "-5", 0, "0"},
      {true, 0, "-5", 0, "-5"},  // reads as the stored value: kept as typed
      {false, 90, "150", 100, "100"},
      {false, 100, "150", 100, "150"},
      {true, 30, "120", 120, "120"},
      {false, 90, "-20", -20, "-20"},
      {true, 30, "", 0, "0"},
      {false, 90, "", 0, "0"},
      {true, 30, "12abc", 12, "12"},
      {true, 5, "5.", 5, "5."},
      {true, 5, "5abc", 5, "5abc"},
      {true, 0, "1234567", 1234570, "1.23457e+06"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.from ? "From " : "To ") + c.pasted);
    DashboardGauge gauge;
    GaugeColorBand& band = gauge.GetInfo().colourBands[1];
    (c.from ? band.rangeMinimum : band.rangeMaximum) = c.before;
    dialog_->SetGauge(gauge);
    wxTextCtrl* field = c.from ? From(2) : To(2);
    field->SetValue(wxString::FromUTF8(c.pasted));
    const GaugeColorBand stored = Info().colourBands[1];
    EXPECT_EQ(c.from ? stored.rangeMinimum : stored.rangeMaximum, c.stored);
    EXPECT_EQ(field->GetValue().utf8_string(), c.shown);
    const GaugeColorBand previewed = Shown().colourBands[1];
    EXPECT_EQ(c.from ? previewed.rangeMinimum : previewed.rangeMaximum, c.stored);
  }
  // A From of 60 with a To of 40 is stored as entered.
  dialog_->SetGauge(DashboardGauge());
  From(2)->SetValue("60");
  To(2)->SetValue("40");
  EXPECT_EQ(Info().colourBands[1].rangeMinimum, 60);
  EXPECT_EQ(Info().colourBands[1].rangeMaximum, 40);

  // Typed key by key, "12abc" stores 1, then 12, and the letters stay.
  dialog_->Show();
  DashboardGauge gauge;
  gauge.GetInfo().colourBands[0].rangeMinimum = 30;
  dialog_->SetGauge(gauge);
  ShowPage(dialog_->GetNotebook(), "Color Bands");
  From(1)->SetSelection(-1, -1);
  TypeKeys(From(1), {'1', '2', 'a', 'b', 'c'});
  EXPECT_EQ(Info().colourBands[0].rangeMinimum, 12);
  EXPECT_EQ(From(1)->GetValue(), "12abc");
  dialog_->Hide();
}

TEST_F(GaugeSettingsPagesTest, EveryFillBringsAllTenBandLimitsIntoTheRange) {
  // Raising the range minimum does not touch the bands until this page
  // changes: then the inactive row 4 (From 0, To 0) gets From 10.
  Control<wxTextCtrl>("Range Minimum:")->SetValue("10");
  EXPECT_EQ(Info().colourBands[3].rangeMinimum, 0);
  To(1)->SetValue("35");
  EXPECT_EQ(Info().colourBands[3].rangeMinimum, 10);
  EXPECT_EQ(Info().colourBands[3].rangeMaximum, 0);
  EXPECT_EQ(Info().colourBands[0].rangeMinimum, 10);
  EXPECT_EQ(From(4)->GetValue(), "10");

  // A gauge handed in with limits outside its range shows and keeps the
  // corrected ones.
  DashboardGauge gauge;
  gauge.GetInfo().colourBands[2].rangeMaximum = 250;
  gauge.GetInfo().colourBands[4].rangeMinimum = -3;
  dialog_->SetGauge(gauge);
  EXPECT_EQ(Info().colourBands[2].rangeMaximum, 100);
  EXPECT_EQ(Info().colourBands[4].rangeMinimum, 0);
  EXPECT_EQ(To(3)->GetValue(), "100");
}

TEST_F(GaugeSettingsPagesTest, UncheckingABandGreysItsRowAndKeepsItsValues) {
  auto* active = Control<wxCheckBox>("2. Color Band From");
  const std::vector<wxWindow*> row = {From(2), To(2), Control<wxTextCtrl>("2. Color"), dialog_->FindPickButton("2.")};
  for (wxWindow* control : row) EXPECT_TRUE(control->IsEnabled());
  ClickCheckBox(active, false);
  EXPECT_FALSE(Info().colourBands[1].active);
  for (wxWindow* control : row) EXPECT_FALSE(control->IsEnabled());
  EXPECT_TRUE(active->IsEnabled());
  EXPECT_EQ(From(2)->GetValue(), "80");
  EXPECT_EQ(To(2)->GetValue(), "90");
  EXPECT_EQ(Info().colourBands[1].colour, Rgb(255, 160, 0));
  EXPECT_FALSE(Shown().colourBands[1].active);
  ClickCheckBox(active, true);
  for (wxWindow* control : row) EXPECT_TRUE(control->IsEnabled());
  EXPECT_EQ(Info().colourBands[1].rangeMinimum, 80);
  // Rows 4 and 5 of a new gauge are off.
  EXPECT_FALSE(Control<wxCheckBox>("4. Color Band From")->GetValue());
  EXPECT_FALSE(From(5)->IsEnabled());

  // A band's colour: Cancel keeps it, OK stores the chosen one.
  {
    ModalDialogAnswers answers({{"", wxID_CANCEL}});
    Click(dialog_->FindPickButton("3."));
  }
  EXPECT_EQ(Info().colourBands[2].colour, Rgb(255, 0, 0));
  {
    ModalDialogAnswers answers({{"", wxID_OK, [](wxDialog& dialog) {
                                   auto& colours = dynamic_cast<wxColourDialog&>(dialog);
                                   EXPECT_EQ(colours.GetColourData().GetColour(), wxColour(255, 0, 0));
                                   PickInChooser(colours, wxColour(0, 0, 200));
                                 }}});
    Click(dialog_->FindPickButton("3."));
  }
  EXPECT_EQ(Info().colourBands[2].colour, Rgb(0, 0, 200));
  EXPECT_EQ(Control<wxTextCtrl>("3. Color")->GetBackgroundColour(), wxColour(0, 0, 200));
}

TEST_F(GaugeSettingsPagesTest, TheNeedleControlsEditTheSelectedNeedleOnly) {
  auto* show = Control<wxCheckBox>("Show Needle");
  auto* length = Control<wxSpinCtrl>("Needle Length:");
  auto* width = Control<wxSpinCtrl>("Needle Width:");
  auto* type = Control<wxChoice>("Needle Type:");
  auto* pivot = Control<wxCheckBox>("Show Pivot");
  // The main needle is selected and cannot be switched off here.
  EXPECT_EQ(Control<wxListBox>("Needle List")->GetSelection(), 0);
  EXPECT_FALSE(show->IsEnabled());
  EXPECT_TRUE(show->GetValue());
  EXPECT_EQ(length->GetValue(), 80);

  SelectNeedle(kNeedleAverage);
  EXPECT_TRUE(show->IsEnabled());
  EXPECT_FALSE(show->GetValue());
  EXPECT_EQ(length->GetValue(), 75);
  EXPECT_EQ(width->GetValue(), 20);
  EXPECT_EQ(Control<wxTextCtrl>("Fill Color")->GetBackgroundColour(), wxColour(0, 0, 128));
  EXPECT_EQ(Control<wxTextCtrl>("Border Color")->GetBackgroundColour(), wxColour(0, 0, 255));
  EXPECT_EQ(type->GetStringSelection(), "Triangle");

  SelectNeedle(kNeedleMinimum);
  ClickCheckBox(show, true);
  EXPECT_TRUE(Info().needles[kNeedleMinimum].active);
  EXPECT_FALSE(Info().needles[kNeedleMaximum].active);
  EXPECT_TRUE(Shown().needles[kNeedleMinimum].active);

  SelectNeedle(kNeedleMaximum);
  ShowPage(dialog_->GetNotebook(), "Needles");
  TypeInto(length, "90");
  EXPECT_EQ(Info().needles[kNeedleMaximum].length, 90);
  for (int other : {kNeedleCurrent, kNeedleMinimum, kNeedleAverage})
    EXPECT_EQ(Info().needles[size_t(other)].length, other == kNeedleCurrent ? 80 : 75) << other;
  SelectNeedle(kNeedleCurrent);
  EXPECT_EQ(length->GetValue(), 80);

  // "Show Pivot" is the gauge's: the same whichever needle is selected.
  ClickCheckBox(pivot, false);
  EXPECT_FALSE(Info().showPivot);
  SelectNeedle(kNeedleAverage);
  EXPECT_FALSE(pivot->GetValue());
}

TEST_F(GaugeSettingsPagesTest, ANeedleShowsStoredSizesAsWholeNumbersAndStoresThemWithin0To100) {
  DashboardGauge gauge;
  GaugeNeedle& main = gauge.GetInfo().needles[kNeedleCurrent];
  main.length = 62.7;
  main.width = std::numeric_limits<double>::quiet_NaN();
  gauge.GetInfo().needles[kNeedleMinimum].length = 1e300 * 1e300;
  gauge.GetInfo().needles[kNeedleMaximum].needleType = 7;
  dialog_->SetGauge(gauge);
  auto* length = Control<wxSpinCtrl>("Needle Length:");
  auto* width = Control<wxSpinCtrl>("Needle Width:");
  EXPECT_EQ(length->GetValue(), 62);
  EXPECT_EQ(width->GetValue(), 0);
  // Shown only: the stored values stay until edited.
  EXPECT_EQ(Info().needles[kNeedleCurrent].length, 62.7);
  EXPECT_TRUE(std::isnan(Info().needles[kNeedleCurrent].width));
  SelectNeedle(kNeedleMinimum);
  EXPECT_EQ(length->GetValue(), 0);
  // A type no entry names selects none and stays stored.
  SelectNeedle(kNeedleMaximum);
  EXPECT_EQ(Control<wxChoice>("Needle Type:")->GetSelection(), wxNOT_FOUND);
  EXPECT_EQ(Info().needles[kNeedleMaximum].needleType, 7);

  SelectNeedle(kNeedleCurrent);
  dialog_->Show();
  ShowPage(dialog_->GetNotebook(), "Needles");
  length->SetFocus();
  TypeKeys(length, {WXK_UP});
  EXPECT_EQ(Info().needles[kNeedleCurrent].length, 63);
  TypeInto(width, "250");
  EXPECT_EQ(Info().needles[kNeedleCurrent].width, 100);
  dialog_->Hide();
}

TEST_F(GaugeSettingsPagesTest, ALineNeedleSurvivesATemplateRoundTrip) {
  SelectChoice(Control<wxChoice>("Needle Type:"), "Line");
  EXPECT_EQ(Info().needles[kNeedleCurrent].needleType, 1);
  TemplateFolder folder;
  const std::string path = folder.Path("line.vgt");
  ASSERT_TRUE(SaveItemTemplate(path.c_str(), TemplateKind::Gauge, dialog_->GetGauge()));
  dialog_->SetGauge(DashboardGauge());
  SelectNeedle(kNeedleMaximum);
  DashboardGauge loaded;
  ASSERT_TRUE(LoadItemTemplate(path.c_str(), TemplateKind::Gauge, loaded));
  dialog_->SetGauge(loaded);
  // The selection survives the load.
  EXPECT_EQ(Control<wxListBox>("Needle List")->GetSelection(), kNeedleMaximum);
  SelectNeedle(kNeedleCurrent);
  EXPECT_EQ(Control<wxChoice>("Needle Type:")->GetStringSelection(), "Line");
}

TEST_F(GaugeSettingsPagesTest, TickSpinsStoreTheirValuesAndThePreviewDrawsThem) {
  EXPECT_EQ(Control<wxSpinCtrl>("Large Ticks Label Offset:")->GetValue(), 75);
  EXPECT_EQ(Control<wxSpinCtrl>("Large Ticks Tick Count:")->GetValue(), 10);
  EXPECT_EQ(dialog_->FindRowControl("Medium Ticks Label Offset:"), nullptr);
  EXPECT_EQ(Control<wxTextCtrl>("Small Ticks Color")->GetBackgroundColour(), wxColour(255, 255, 255));

  const auto counted = [this](GaugeTicksIndex kind) {
    int count = 0;
    for (const GaugeTick& tick : DialTicks(Shown(), GetGaugeScale(Shown())))
      if (tick.kind == kind) ++count;
    return count;
  };
  ShowPage(dialog_->GetNotebook(), "Ticks");
  TypeInto(Control<wxSpinCtrl>("Large Ticks Tick Count:"), "5");
  EXPECT_EQ(Info().ticks[kTicksLarge].count, 5);
  // Six large ticks, labelled 0 to 5 from the start of the scale to its end.
  std::vector<int> labels;
  for (const GaugeTick& tick : DialTicks(Shown(), GetGaugeScale(Shown())))
    if (tick.kind == kTicksLarge) labels.push_back(tick.label);
  EXPECT_EQ(labels, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // One medium tick in each gap, four small ones in each half.
  TypeInto(Control<wxSpinCtrl>("Small Ticks Tick Count:"), "4");
  EXPECT_EQ(counted(kTicksMedium), 5);
  EXPECT_EQ(counted(kTicksSmall), 40);
  TypeInto(Control<wxSpinCtrl>("Medium Ticks Tick Count:"), "0");
  EXPECT_EQ(counted(kTicksMedium), 0);
  EXPECT_EQ(counted(kTicksSmall), 0);

  TypeInto(Control<wxSpinCtrl>("Large Ticks Length:"), "250");
  EXPECT_EQ(Info().ticks[kTicksLarge].length, 100);
  TypeKeys(Control<wxSpinCtrl>("Small Ticks Width:"), {WXK_DELETE});
  EXPECT_EQ(Info().ticks[kTicksSmall].width, 0);
  dialog_->Hide();

  {
    ModalDialogAnswers answers({{"", wxID_OK, [](wxDialog& dialog) {
                                   PickInChooser(dynamic_cast<wxColourDialog&>(dialog), wxColour(9, 8, 7));
                                 }}});
    Click(dialog_->FindPickButton("Medium Ticks"));
  }
  EXPECT_EQ(Info().ticks[kTicksMedium].colour, Rgb(9, 8, 7));
  EXPECT_EQ(Info().ticks[kTicksLarge].colour, Rgb(255, 255, 255));
}

TEST_F(GaugeSettingsPagesTest, TabReachesTheControlsOfTheBandNeedleAndTickPagesInOrder) {
  dialog_->Show();
  const auto rows = [this](const std::vector<std::string>& labels) {
    std::vector<wxWindow*> stops;
    for (const std::string& label : labels) {
      if (wxWindow* control = dialog_->FindRowControl(label)) stops.push_back(control);
      if (wxButton* pick = dialog_->FindPickButton(label)) stops.push_back(pick);
    }
    return stops;
  };
  // Rows 4 and 5 of a new gauge are off: only their check boxes take the focus.
  std::vector<std::string> bands;
  for (int row = 1; row <= 5; ++row) {
    const std::string n = std::to_string(row) + ".";
    for (const char* part : {" Color Band From", " From", " To", " Color", ""}) bands.push_back(n + part);
  }
  // The main needle's "Show Needle" is disabled.
  const std::vector<std::string> needles = {"Needle List",   "Show Pivot",    "Border Color", "Fill Color",
                                            "Needle Length:", "Needle Width:", "Needle Type:"};
  std::vector<std::string> ticks;
  for (const char* group : {"Large Ticks", "Medium Ticks", "Small Ticks"}) {
    for (const char* label : {"Tick Count:", "Length:", "Width:", "Label Offset:"})
      ticks.push_back(std::string(group) + " " + label);
    // The button before its swatch.
    ticks.push_back(group);
    ticks.push_back(std::string(group) + " Color");
  }
  const std::pair<const char*, std::vector<wxWindow*>> pages[] = {
      {"Color Bands", rows(bands)}, {"Needles", rows(needles)}, {"Ticks", rows(ticks)}};
  std::vector<wxWindow*> all;
  for (const auto& [page, stops] : pages) all.insert(all.end(), stops.begin(), stops.end());
  for (const auto& [page, stops] : pages) {
    SCOPED_TRACE(page);
    ShowPage(dialog_->GetNotebook(), page);
    std::vector<wxWindow*> enabled;
    for (wxWindow* stop : stops)
      if (stop->IsEnabled()) enabled.push_back(stop);
    ExpectTabOrder(enabled, all);
  }
  dialog_->Hide();
}

}  // namespace
