// The "Text Areas" page on the display: in the gauge settings dialog, and
// over a graph's 33 text areas in a dialog of its own, since the page is
// written once for both. What each control stores, which controls an entry
// fixes, the font and colour dialogs, and the outline that the page drives
// in the preview.
#include "ui/dashboard-settings/TextAreaPage.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/eventfilter.h>
#include <wx/fontdlg.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "dashboard-model/TextAreaLayout.h"
#include "tests/support/Keyboard.h"
#include "tests/ui/dashboard-settings/GaugeDialogFixture.h"
#include "tests/ui/dashboard-settings/TemplateFolder.h"
#include "tests/ui/dashboards/DashboardCanvas.h"
#include "ui/dashboard-settings/ItemTemplates.h"
#include "ui/dashboards/Box.h"
#include "ui/dashboards/DashBoard.h"

namespace {

// The page over the graph's areas in a dialog's notebook beside another page.
class GraphHost {
 public:
  // The members below are all initialised before this body runs, so the page can take areas and
  // the counting callback here. The notebook is the page's parent, and its panel becomes the
  // second tab, index 1. Refresh comes last and loads the controls from info.
  GraphHost() : dialog(nullptr, wxID_ANY, "Graph Settings") {
    auto* notebook = new wxNotebook(&dialog, wxID_ANY);
    notebook->AddPage(new wxPanel(notebook), "Grid Lines");
    page = std::make_unique<TextAreaPage>(notebook, areas, [this] { ++previews; });
    notebook->AddPage(page->GetPanel(), "Text Areas");
    notebook->SetSelection(1);
    dialog.SetClientSize(notebook->GetBestSize());
    page->Refresh();
  }
  // The page goes first, while the dialog with its controls and the areas it refers to still
  // exist.
  ~GraphHost() { page.reset(); }

  wxDialog dialog;
  GraphInfo info;
  // The function looks info up at each call through this, so a test can change info directly and
  // the page sees it. It also ties the object to its address: a GraphHost must not be copied or
  // moved.
  GraphTextAreas areas{[this]() -> GraphInfo& { return info; }};
  std::unique_ptr<TextAreaPage> page;
  // How often the page has asked for its preview to be brought up to date. There is no real
  // preview here, only this count.
  int previews = 0;
};

// Works on either host's page, since it finds the list by its label. The ASSERT leaves this
// function only: after a failure the calling test goes on with the old selection.
void SelectEntry(TextAreaPage& page, int index) {
  auto* list = dynamic_cast<wxListBox*>(page.FindControl("Text Area List"));
  ASSERT_NE(list, nullptr);
  SelectListEntry(list, index);
}

class TextAreaPageTest : public GaugeSettingsDialogTest {
 protected:
  TextAreaPage& Page() { return *dialog_->GetTextAreaPage(); }
  template <typename T>
  T* Field(const std::string& label) {
    // A label that is not found and a control of another type both end as a null pointer, and the
    // failure names the label. The check does not stop the test, so the caller still receives the
    // null.
    auto* control = dynamic_cast<T*>(Page().FindControl(label));
    EXPECT_NE(control, nullptr) << label;
    return control;
  }
  // Showing the page through the notebook is what makes it outline the selected entry. Tests that
  // look at outlines call this first, while tests of stored values can work on the hidden page.
  void Enter() { ShowPage(dialog_->GetNotebook(), "Text Areas"); }
  // The gauge the preview draws, as opposed to the one Info() reports, so tests can check that an
  // edit reached both. The cast to a reference throws std::bad_cast if the first box holds another
  // kind of item.
  const DashboardGauge& Previewed() const {
    return dynamic_cast<const DashboardGauge&>(dialog_->GetPreview()->GetDashboardBox(0)->GetItem());
  }
  std::vector<bool> Outlined() const {
    std::vector<bool> outlined;
    // Info() returns a value, and naming its member here keeps the whole temporary alive for the
    // loop. Going through a function that returns a reference into it would not.
    for (const DashboardTextArea& area : Info().textAreas) outlined.push_back(area.outline);
    return outlined;
  }
};

TEST_F(TextAreaPageTest, TheFirstEntryFixesVisibleLeftAndTopInTheGaugeOnly) {
  struct Case {
    bool graph;
    int entry;
    bool fixed;
  };
  // The first and last entries of both hosts, 0 and 7 for the gauge and 0 and 32 for the graph,
  // and one next to the first. The same index 0 is fixed in one host and free in the other, so the
  // rule has to come from the host's areas, not from the page.
  const Case cases[] = {{false, 0, true}, {false, 1, false}, {false, 7, false},
                        {true, 0, false}, {true, 1, false},  {true, 32, false}};
  GraphHost host;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.graph ? "graph " : "gauge ") + std::to_string(c.entry));
    TextAreaPage& page = c.graph ? *host.page : Page();
    // A stored place with fractions; the entry not visible.
    const auto place = [&](DashboardTextArea& a) {
      // The fractions show that the spin controls cut off and do not round: 12.7 shows 12, 40.9
      // shows 40.
      a.area = {12.7, 33.2, 40.9, 20.5};
      a.active = false;
    };
    if (c.graph) {
      place(host.info.textAreas[size_t(c.entry)]);
    } else {
      // The dialog hands its info out by value, so the place cannot be written into it as for the
      // graph. A whole gauge is prepared and set instead.
      DashboardGauge gauge;
      place(gauge.GetInfo().textAreas[size_t(c.entry)]);
      dialog_->SetGauge(gauge);
    }
    // Selecting comes after the place is written, because the graph's info was changed without the
    // page being told and its controls have to be loaded from it.
    SelectEntry(page, c.entry);
    auto* visible = dynamic_cast<wxCheckBox*>(page.FindControl("Visible"));
    auto* left = dynamic_cast<wxSpinCtrl*>(page.FindControl("Left:"));
    auto* top = dynamic_cast<wxSpinCtrl*>(page.FindControl("Top:"));
    auto* width = dynamic_cast<wxSpinCtrl*>(page.FindControl("Width:"));
    auto* height = dynamic_cast<wxSpinCtrl*>(page.FindControl("Height:"));
    ASSERT_TRUE(visible && left && top && width && height);
    EXPECT_EQ(visible->IsEnabled(), !c.fixed);
    EXPECT_FALSE(visible->GetValue());
    EXPECT_EQ(left->IsEnabled(), !c.fixed);
    EXPECT_EQ(top->IsEnabled(), !c.fixed);
    // A fixed entry shows 0 for left and top whatever is stored, while width and height remain
    // those of the area. The checks further down make sure that neither this 0 nor the cut-off 12
    // is written back over 12.7.
    EXPECT_EQ(left->GetValue(), c.fixed ? 0 : 12);
    EXPECT_EQ(top->GetValue(), c.fixed ? 0 : 33);
    EXPECT_EQ(width->GetValue(), 40);
    EXPECT_EQ(height->GetValue(), 20);
    // A copy: the gauge's info comes back by value.
    const DashboardTextArea stored =
        c.graph ? host.info.textAreas[size_t(c.entry)] : Info().textAreas[size_t(c.entry)];
    // Shown only: the stored place stays.
    EXPECT_EQ(stored.area.x, 12.7);
    EXPECT_EQ(stored.area.y, 33.2);
    // A fixed entry's check box is disabled, so only the others can be clicked. The click starts
    // from the false stored above.
    if (!c.fixed) {
      ClickCheckBox(visible, true);
      const DashboardTextArea now =
          c.graph ? host.info.textAreas[size_t(c.entry)] : Info().textAreas[size_t(c.entry)];
      EXPECT_TRUE(now.active);
    }
  }
  // The graph's three clicks must have reached the callback, since the graph page has no other way
  // to announce an edit.
  EXPECT_GT(host.previews, 0);
}

// Each control is driven as a user would, and the result is read from the dialog's info
// afterwards. The units are selected first, and every edit must land in that area alone.
TEST_F(TextAreaPageTest, SpinsChoicesAndChecksStoreIntoTheSelectedArea) {
  dialog_->Show();
  Enter();
  SelectEntry(Page(), kGaugeTextUnits);
  // Each character is passed on as one key code, which works because digits and other plain
  // characters are their own codes in wxWidgets.
  const auto type = [](wxWindow* control, const std::string& text) {
    TypeKeys(control, std::vector<int>(text.begin(), text.end()));
  };
  // "Left:" 90 with "Width:" 50 is kept as entered.
  type(Field<wxSpinCtrl>("Left:"), "90");
  type(Field<wxSpinCtrl>("Width:"), "50");
  type(Field<wxSpinCtrl>("Rotation Angle:"), "400");
  type(Field<wxSpinCtrl>("Min Digits:"), "7");
  const DashboardTextArea units = Info().textAreas[kGaugeTextUnits];
  // The left edge and the width add up to 140, past the right side of a percent area, yet neither
  // is cut back. The rotation is limited by its control: 400 typed is stored as 360.
  EXPECT_EQ(units.area.x, 90);
  EXPECT_EQ(units.area.width, 50);
  EXPECT_EQ(units.rotationAngle, 360);
  EXPECT_EQ(units.minimumDigits, 7);
  SelectChoice(Field<wxChoice>("H Justify:"), "Right");
  SelectChoice(Field<wxChoice>("V Justify:"), "Top");
  ClickCheckBox(Field<wxCheckBox>("Auto Size Font"), false);
  ClickCheckBox(Field<wxCheckBox>("Transparent Background"), false);
  // A new copy is needed here: units was taken before these clicks and does not follow later
  // edits.
  const DashboardTextArea edited = Info().textAreas[kGaugeTextUnits];
  EXPECT_EQ(edited.horizontalJustification, kJustifyRight);
  EXPECT_EQ(edited.verticalJustification, kJustifyTop);
  EXPECT_FALSE(edited.autoSizeFont);
  EXPECT_FALSE(edited.transparentBackground);
  // Only the units changed.
  EXPECT_EQ(Info().textAreas[kGaugeTextTitle].area.x, DashboardGauge().GetInfo().textAreas[kGaugeTextTitle].area.x);
  EXPECT_EQ(Previewed().GetInfo().textAreas[kGaugeTextUnits].area.x, 90);
  dialog_->Hide();

  // A stored code no entry has shows "Center" and stays until chosen.
  DashboardGauge odd;
  odd.GetInfo().textAreas[kGaugeTextUnits].horizontalJustification = 9;
  // The units entry is not selected again after this, so the checks below also rely on the new
  // gauge keeping the page's selection and reloading its controls.
  dialog_->SetGauge(odd);
  EXPECT_EQ(Field<wxChoice>("H Justify:")->GetStringSelection(), "Center");
  EXPECT_EQ(Info().textAreas[kGaugeTextUnits].horizontalJustification, 9);
}

TEST_F(TextAreaPageTest, EveryKeystrokeOfTheFormatReachesThePreview) {
  dialog_->Show();
  Enter();
  SelectEntry(Page(), kGaugeTextValue);
  auto* format = Field<wxTextCtrl>("Format String:");
  // The preview's format as each key is released, its change made. Texts
  // on the way that are no format for a number draw all the same.
  class AfterEachKey : public wxEventFilter {
   public:
    // The filter is registered by address for the whole program, so the destructor must take it
    // out before the object dies. Otherwise the next event would call into freed memory.
    explicit AfterEachKey(std::function<void()> seen) : m_seen(std::move(seen)) { wxEvtHandler::AddFilter(this); }
    ~AfterEachKey() override { wxEvtHandler::RemoveFilter(this); }
    // Filters see an event before its handlers do. The text changes when the key goes down, so by
    // the key's release the edit has been made. Event_Skip lets the event go on to the control as
    // usual.
    int FilterEvent(wxEvent& event) override {
      if (event.GetEventType() == wxEVT_KEY_UP) m_seen();
      return Event_Skip;
    }

   private:
    std::function<void()> m_seen;
  };
  std::vector<std::string> seen;
  {
    // The inner block ends the filter's life right after the typing, so later key events add no
    // samples. The list is declared outside because the filter's function writes to it by
    // reference.
    AfterEachKey after([&] { seen.push_back(Previewed().GetInfo().textAreas[kGaugeTextValue].format); });
    TypeKeys(format, {'%', 's', '%', 'n', '%'});
  }
  // A key with shift is released twice.
  seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
  // Only neighbouring repeats were dropped, and each key lengthens the text, so five keys must
  // leave five different texts. A preview that updated late or skipped a key would repeat or miss
  // one.
  EXPECT_EQ(seen, (std::vector<std::string>{"%", "%s", "%s%", "%s%n", "%s%n%"}));
  EXPECT_EQ(Info().textAreas[kGaugeTextValue].format, "%s%n%");
  // Lets the waiting paint events run, so that the picture shows the last text typed.
  PumpGui();
  EXPECT_TRUE(KeepScreenshot(GrabWindow(dialog_), "gauge_settings_text_areas_format"));
  dialog_->Hide();
}

TEST_F(TextAreaPageTest, BackgroundColorOkClearsTransparentAndCancelKeepsIt) {
  SelectEntry(Page(), kGaugeTextTitle);
  // The default title has to start out transparent, or the Cancel step would prove nothing.
  ASSERT_TRUE(Info().textAreas[kGaugeTextTitle].transparentBackground);
  {
    // The answer must be in place before the click, since the click opens a modal dialog and does
    // not return until that is closed.
    ModalDialogAnswers answers({{"", wxID_CANCEL}});
    Click(Field<wxButton>("Background Color"));
  }
  EXPECT_TRUE(Info().textAreas[kGaugeTextTitle].transparentBackground);
  {
    // The function runs on the open dialog before it is closed with OK, which is where the colour
    // is picked.
    ModalDialogAnswers answers({{"", wxID_OK, [](wxDialog& dialog) {
                                   PickInChooser(dynamic_cast<wxColourDialog&>(dialog), wxColour(0, 90, 0));
                                 }}});
    Click(Field<wxButton>("Background Color"));
  }
  const DashboardTextArea title = Info().textAreas[kGaugeTextTitle];
  // Picking a background also turns transparency off, as a transparent area would not show the new
  // colour. The check box has to follow, or it would contradict what is stored.
  EXPECT_FALSE(title.transparentBackground);
  EXPECT_EQ(title.backgroundColour, Rgb(0, 90, 0));
  EXPECT_FALSE(Field<wxCheckBox>("Transparent Background")->GetValue());
  EXPECT_EQ(Field<wxTextCtrl>("Sample Text")->GetBackgroundColour(), wxColour(0, 90, 0));
  {
    ModalDialogAnswers answers({{"", wxID_OK, [](wxDialog& dialog) {
                                   PickInChooser(dynamic_cast<wxColourDialog&>(dialog), wxColour(200, 0, 0));
                                 }}});
    Click(Field<wxButton>("Text Color"));
  }
  EXPECT_EQ(Info().textAreas[kGaugeTextTitle].font.colour, Rgb(200, 0, 0));
  EXPECT_EQ(Field<wxTextCtrl>("Sample Text")->GetForegroundColour(), wxColour(200, 0, 0));
}

TEST_F(TextAreaPageTest, TheFontDialogGivesFaceSizeStyleWeightAndUnderlineButNotItsColour) {
  SelectEntry(Page(), kGaugeTextTitle);
  // Kept for comparison, because the font dialog carries a colour of its own. The colour 1, 2, 3
  // set in it below must be ignored; "Text Color" is the control that changes it.
  const DashboardColour before = Info().textAreas[kGaugeTextTitle].font.colour;
  {
    ModalDialogAnswers answers({{"", wxID_OK, [](wxDialog& dialog) {
                                   // This has to be a reference: the page reads the chosen font
                                   // from the dialog's own data after OK, and changes to a copy
                                   // would be lost.
                                   wxFontData& data = dynamic_cast<wxFontDialog&>(dialog).GetFontData();
                                   // The dialog opens with the font that is stored, here the
                                   // default title's 24 points.
                                   EXPECT_EQ(data.GetInitialFont().GetPointSize(), 24);
                                   data.SetChosenFont(wxFont(wxFontInfo(13)
                                                                 .FaceName("Serif")
                                                                 .Style(wxFONTSTYLE_ITALIC)
                                                                 .Weight(wxFONTWEIGHT_BOLD)
                                                                 .Underlined()));
                                   data.SetColour(wxColour(1, 2, 3));
                                 }}});
    Click(Field<wxButton>("Font"));
  }
  const DashboardFont font = Info().textAreas[kGaugeTextTitle].font;
  EXPECT_EQ(font.faceName, "Serif");
  EXPECT_EQ(font.size, 13);
  EXPECT_EQ(font.style, kDashboardFontItalic);
  EXPECT_EQ(font.weight, kDashboardFontBold);
  EXPECT_TRUE(font.underline);
  EXPECT_EQ(font.colour, before);
  EXPECT_EQ(Field<wxTextCtrl>("Sample Text")->GetFont().GetPointSize(), 13);
  // Light comes back as the stored light code; Cancel changes nothing.
  {
    ModalDialogAnswers answers({{"", wxID_OK, [](wxDialog& dialog) {
                                   dynamic_cast<wxFontDialog&>(dialog).GetFontData().SetChosenFont(
                                       wxFont(wxFontInfo(9).FaceName("Sans").Weight(wxFONTWEIGHT_LIGHT)));
                                 }}});
    Click(Field<wxButton>("Font"));
  }
  EXPECT_EQ(Info().textAreas[kGaugeTextTitle].font.weight, kDashboardFontLight);
  // The second font names no style, so the italic of the first must not be left behind. The whole
  // font is replaced on OK.
  EXPECT_EQ(Info().textAreas[kGaugeTextTitle].font.style, kDashboardFontNormal);
  // The whole gauge as text, so that a change Cancel made to any field that the text carries is
  // noticed, not just one in the font.
  const std::string kept = GaugeText(dialog_->GetGauge());
  {
    ModalDialogAnswers answers({{"", wxID_CANCEL}});
    Click(Field<wxButton>("Font"));
  }
  EXPECT_EQ(GaugeText(dialog_->GetGauge()), kept);
}

TEST_F(TextAreaPageTest, TheOutlineFollowsTheSelectionAndThePageAndOkClearsIt) {
  const std::vector<bool> none(kGaugeTextAreaCount, false);
  // The flags expected when exactly one area is outlined. Comparing the full list also catches an
  // outline left on the area selected before.
  const auto only = [](int index) {
    std::vector<bool> flags(kGaugeTextAreaCount, false);
    flags[size_t(index)] = true;
    return flags;
  };
  // Entering the page outlines the selected entry, the first.
  Enter();
  EXPECT_EQ(Outlined(), only(kGaugeTextTickLabels));
  SelectEntry(Page(), kGaugeTextTitle);
  EXPECT_EQ(Outlined(), only(kGaugeTextTitle));
  // "Highlight All" is a flag of its own: with it on, a selection still moves the single outline,
  // and the flag stays set in both the info and the preview.
  ClickCheckBox(Field<wxCheckBox>("Highlight All"), true);
  SelectEntry(Page(), kGaugeTextUnits);
  EXPECT_EQ(Outlined(), only(kGaugeTextUnits));
  EXPECT_TRUE(Info().highlightTextAreas);
  EXPECT_TRUE(Previewed().GetInfo().highlightTextAreas);
  // Leaving clears every outline and "Highlight All"; coming back outlines
  // the selected entry again.
  ShowPage(dialog_->GetNotebook(), "Ticks");
  EXPECT_EQ(Outlined(), none);
  EXPECT_FALSE(Info().highlightTextAreas);
  EXPECT_FALSE(Field<wxCheckBox>("Highlight All")->GetValue());
  EXPECT_EQ(Previewed().GetInfo().textAreas[kGaugeTextUnits].outline, false);
  // The Metrics page's own notebook is no page change of the dialog.
  ShowPage(dialog_->GetNotebook(), "Text Areas");
  // Page change events of a notebook travel up to its parent windows, so the dialog also receives
  // those of the inner notebook. If it took them for its own, the outline would be cleared here.
  ShowPage(Metrics(), "Dial");
  EXPECT_EQ(Outlined(), only(kGaugeTextUnits));
  // Reset while the page is shown: nothing outlined, the selection kept.
  {
    ModalDialogAnswers answers({{"reset this gauge", wxID_YES}});
    // The reset gauge comes without outlines, and the page does not set one again by itself even
    // though it is still showing. Its selection stays on the units.
    Click(dialog_->FindWindow(GaugeSettingsDialog::ID_RESET));
  }
  EXPECT_EQ(Outlined(), none);
  EXPECT_EQ(Page().Selected(), size_t(kGaugeTextUnits));
  // Turns the flag and an outline on again after the reset, so that OK has something to clear.
  ClickCheckBox(Field<wxCheckBox>("Highlight All"), true);
  SelectEntry(Page(), kGaugeTextValue);
  const int result = Run([&] { Click(dialog_->FindWindow(wxID_OK)); });
  EXPECT_EQ(result, wxID_OK);
  // The outlines serve the preview only, so the gauge that OK leaves behind must carry neither
  // them nor the "Highlight All" flag.
  EXPECT_EQ(Outlined(), none);
  EXPECT_FALSE(Info().highlightTextAreas);
}

TEST_F(TextAreaPageTest, ThePreviewOutlinesTheSelectedAreaInItsFontColour) {
  // The title drawn on a green ground in magenta, so the outline is seen on
  // the area's edge.
  DashboardGauge gauge;
  // A reference into the gauge, so the colours must all be set before the gauge is given to the
  // dialog.
  DashboardTextArea& title = gauge.GetInfo().textAreas[kGaugeTextTitle];
  title.transparentBackground = false;
  title.backgroundColour = Rgb(0, 160, 0);
  title.font.colour = Rgb(255, 0, 255);
  dialog_->SetGauge(gauge);
  dialog_->Show();
  const wxColour magenta(255, 0, 255);
  // The share of the title rectangle's edge in its font colour.
  const auto edge = [&] {
    // Only the box is grabbed, not the dialog, so that the rectangle worked out below can be
    // looked up in the image. It is the title's percent place turned into a rectangle inside the
    // gauge's drawn area.
    Box* box = dialog_->GetPreview()->GetBox(0);
    const wxImage image = GrabWindow(box);
    const GaugeInfo& shown = Previewed().GetInfo();
    DashboardRect r;
    EXPECT_TRUE(GetPercentRectDouble(shown.area, shown.textAreas[kGaugeTextTitle].area, r));
    return EdgeShare(image, r, magenta);
  };
  // The title's letters are magenta too and may touch the edge, so without an outline the share is
  // only required to be small, not zero. With the outline most of the edge must be magenta.
  EXPECT_LT(edge(), 0.2);
  Enter();
  SelectEntry(Page(), kGaugeTextTitle);
  EXPECT_GT(edge(), 0.8);
  EXPECT_TRUE(KeepScreenshot(GrabWindow(dialog_), "gauge_settings_text_areas_outline"));
  // Leaving the page must reach the drawn picture as well as the flags, so the edge is measured
  // again.
  ShowPage(dialog_->GetNotebook(), "Needles");
  EXPECT_LT(edge(), 0.2);
  dialog_->Hide();
}

TEST_F(TextAreaPageTest, TabReachesEveryControlInReadingOrder) {
  dialog_->Show();
  Enter();
  // The title: no control of the entry is fixed.
  SelectEntry(Page(), kGaugeTextTitle);
  std::vector<wxWindow*> stops;
  // Tab passes over disabled controls. On the first entry "Visible", "Left:" and "Top:" would be
  // missing, so only another entry can show all 18 stops.
  for (const char* label :
       {"Text Area List", "Visible", "Highlight All", "Sample Text", "Font", "Background Color", "Text Color",
        "Auto Size Font", "Transparent Background", "H Justify:", "V Justify:", "Min Digits:", "Format String:",
        "Rotation Angle:", "Left:", "Top:", "Width:", "Height:"})
    stops.push_back(Page().FindControl(label));
  // The same list gives both the controls to check and the order in which Tab must reach them.
  ExpectTabOrder(stops, stops);
  dialog_->Hide();
}

TEST_F(TextAreaPageTest, EveryPageOfTheGaugeDialogIsKeptAsAScreenshot) {
  dialog_->Show();
  // Each pair is the notebook tab's title and the name its screenshot is kept under. The titles
  // must match the dialog's tabs exactly, as ShowPage looks them up by text.
  const std::pair<const char*, const char*> pages[] = {{"Color Bands", "gauge_settings_color_bands"},
                                                       {"Needles", "gauge_settings_needles"},
                                                       {"Text Areas", "gauge_settings_text_areas"},
                                                       {"Ticks", "gauge_settings_ticks"}};
  for (const auto& [page, shot] : pages) {
    ShowPage(dialog_->GetNotebook(), page);
    EXPECT_TRUE(KeepScreenshot(GrabWindow(dialog_), shot)) << page;
  }
  dialog_->Hide();
  // The graph's page lives in a dialog of its own, so it is built and shown only after the gauge
  // dialog has been hidden.
  GraphHost host;
  host.dialog.SetPosition(OutOfTheWay(host.dialog.GetSize()));
  host.dialog.Show();
  // Entry 9 is "Title PID1", the first after the eight Y-axis labels, so the picture shows a graph
  // entry that the gauge's list does not have.
  SelectEntry(*host.page, 9);
  EXPECT_TRUE(KeepScreenshot(GrabWindow(&host.dialog), "graph_text_areas_page"));
  host.dialog.Hide();
}

}  // namespace
