// A person sets up a gauge in the running program, from an empty home folder
// with a vehicle in the list, connected to the simulated vehicle: a classic
// dashboard tab, Add Gauge, the box's Settings button, the parameter picked
// in the parameter chooser among the vehicle's PIDs, a bar from 0 to 8000,
// OK; then the gauge saved as a template, reset, and loaded back. And a dial
// dressed on every page: a band, a needle, a title and the ticks.
#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <string>

#include "DashboardSteps.h"
#include "ProgramWalk.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "app/worker/Obd2Thread.h"
#include "dashboard-model/GaugeScale.h"
#include "foundation/YString.h"
#include "foundation/YXmlFunctions.h"
#include "tests/app/WindowShot.h"
#include "tests/support/GtkDialogParts.h"
#include "tests/support/GuiTest.h"
#include "tests/support/Keyboard.h"
#include "ui/dashboard-settings/GaugeSettingsDialog.h"
#include "ui/dashboard-settings/TextAreaPage.h"
#include "ui/dashboards/TextAreaPainter.h"
#include "ui/parameters/SelectParameterDialog.h"
#include "tests/support/ProgramObjects.h"

namespace {

std::string GaugeText(const DashboardGauge& gauge) {
  YTinyXmlDocument* document = YXmlNewDocument();
  gauge.WriteXml(YXmlCreateRootElement(document, "box"));
  YString text;
  YXmlSaveString(text, document);
  YXmlFreeDocument(document);
  return text.c_str();
}

// What the gauge's scale and multiplier print: the first and last large
// tick's labels and the multiplier text.
struct ScaleTexts {
  wxString first, last, multiplier;
};
ScaleTexts ScaleOf(const DashboardGauge& gauge) {
  const GaugeInfo& info = gauge.GetInfo();
  const GaugeScale scale = GetGaugeScale(info);
  const DashboardTextArea& labels = info.textAreas[kGaugeTextTickLabels];
  return {FormatTextArea(labels, GaugeScaleLabel(info, scale, 0)),
          FormatTextArea(labels, GaugeScaleLabel(info, scale, GaugeScaleLabelCount(scale) - 1)),
          FormatTextArea(info.textAreas[kGaugeTextMultiplier], int64_t(info.multiplier))};
}

// The template file dialogs, answered with the path; GTK's chooser shows the
// hook no title, so this step goes last.
PersonStep TemplateFiles(const std::string& path) {
  return {"", wxID_OK, [path](wxDialog& dialog) {
            auto& files = dynamic_cast<wxFileDialog&>(dialog);
            EXPECT_EQ(files.GetWildcard(), "Virtual Gauge Templates (*.vgt)|*.vgt|All Files (*.*)|*.*||");
            EXPECT_TRUE(ChooseInFileDialog(files, wxString::FromUTF8(path)));
          }};
}

class GaugeSettingsWalkTest : public ConnectedDashboardWalkTest {
 protected:
  // Presses the box's Settings button and lets the person act while the
  // gauge's dialog shows; answers how it ended.
  static int Settings(DashboardBox* box, const std::function<void(GaugeSettingsDialog&)>& act) {
    int result = wxID_NONE;
    PersonAtScreen person({{"Gauge Settings", wxID_NONE, [&act, &result](wxDialog& shown) {
                              act(dynamic_cast<GaugeSettingsDialog&>(shown));
                              result = shown.GetReturnCode();
                            }}});
    ClickBoxButton(box, &BoxFrameLayout::settings);
    EXPECT_EQ(person.Seen().size(), 1u);
    return result;
  }
};

TEST_F(GaugeSettingsWalkTest, ABarForTheEngineSpeedSavedResetAndLoadedBack) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  DashboardFrame* tab = StartWithNewTab("", "Engine", {"SAE.RPM"});
  ASSERT_NE(tab, nullptr);
  DashBoard* dashboard = tab->GetDashboard();
  ClickTool(tab, ID_DASHBOARD_ADD_GAUGE);
  ASSERT_EQ(dashboard->GetBoxCount(), 1);
  RunProgramFor(std::chrono::milliseconds(200));
  DashboardBox* box = dashboard->GetDashboardBox(0);
  const BoxPercentRect place = box->GetPercentRect();
  const wxRect area = box->GetItem().GetArea();
  const int32_t reserved = box->GetItem().GetReserved();

  const int first = Settings(box, [](GaugeSettingsDialog& dialog) {
    {
      PersonAtScreen chooser({ChooseParameter("SAE.RPM")});
      PressButton(&dialog, GaugeSettingsDialog::ID_SELECT_PID);
    }
    SelectChoice(dynamic_cast<wxChoice*>(dialog.FindRowControl("Gauge Type:")), "Bar Gauge");
    TypeKeys(dialog.FindRowControl("Range Minimum:"), {'0'});
    TypeKeys(dialog.FindRowControl("Range Maximum:"), {'8', '0', '0', '0'});
    RunProgramFor(std::chrono::milliseconds(100));
    EXPECT_TRUE(KeepScreenshot(GrabWindow(&dialog), "gauge_settings_walk"));
    PressButton(&dialog, wxID_OK);
  });
  ASSERT_EQ(first, wxID_OK);
  ASSERT_EQ(dashboard->GetDashboardBox(0), box);
  // The box keeps its kind, reserved number and place.
  EXPECT_EQ(box->GetItem().GetKind(), kDashboardGauge);
  EXPECT_EQ(box->GetItem().GetReserved(), reserved);
  EXPECT_EQ(box->GetItem().GetArea(), area);
  EXPECT_EQ(box->GetPercentRect().x, place.x);
  EXPECT_EQ(box->GetPercentRect().y, place.y);
  EXPECT_EQ(box->GetPercentRect().width, place.width);
  EXPECT_EQ(box->GetPercentRect().height, place.height);
  const auto& gauge = dynamic_cast<const DashboardGauge&>(box->GetItem());
  const GaugeInfo& info = gauge.GetInfo();
  EXPECT_EQ(info.parameter.uniqueId, "SAE.RPM");
  EXPECT_EQ(info.gaugeType, kGaugeBar);
  EXPECT_EQ(info.rangeMinimum, 0);
  EXPECT_EQ(info.rangeMaximum, 8000);
  // The scale's labels are its values divided by 10: 0 to 800 under "x10".
  EXPECT_EQ(info.multiplier, 10u);
  const ScaleTexts scale = ScaleOf(gauge);
  EXPECT_EQ(scale.first, "0");
  EXPECT_EQ(scale.last, "800");
  EXPECT_EQ(scale.multiplier, "x10");
  RunProgramFor(std::chrono::milliseconds(300));
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "gauge_settings_walk_bar"));
  const std::string chosen = GaugeText(gauge);

  const std::string path = Home() + "/rpm.vgt";
  const int second = Settings(box, [&](GaugeSettingsDialog& dialog) {
    PersonAtScreen person({{"reset this gauge", wxID_YES}, TemplateFiles(path)});
    PressButton(&dialog, GaugeSettingsDialog::ID_SAVE_AS);
    PressButton(&dialog, GaugeSettingsDialog::ID_RESET);
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(GaugeSettingsDialog::ID_PID))->GetValue(), "");
    EXPECT_TRUE(dynamic_cast<wxRadioButton*>(dialog.FindWindow(GaugeSettingsDialog::ID_METRIC))->GetValue());
    PressButton(&dialog, GaugeSettingsDialog::ID_LOAD);
    EXPECT_EQ(dynamic_cast<wxChoice*>(dialog.FindRowControl("Gauge Type:"))->GetStringSelection(), "Bar Gauge");
    PressButton(&dialog, wxID_OK);
  });
  ASSERT_EQ(second, wxID_OK);
  const auto& again = dynamic_cast<const DashboardGauge&>(box->GetItem());
  EXPECT_EQ(GaugeText(again), chosen);
  EXPECT_EQ(again.GetInfo().gaugeType, kGaugeBar);
  const ScaleTexts loaded = ScaleOf(again);
  EXPECT_EQ(loaded.first, "0");
  EXPECT_EQ(loaded.last, "800");
  EXPECT_EQ(loaded.multiplier, "x10");
  {
    PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
    ExitProgram();
  }
}

TEST_F(GaugeSettingsWalkTest, ADialDressedOnTheBandNeedleTextAndTickPages) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  ASSERT_NO_FATAL_FAILURE(StartConnected());
  DashboardFrame* tab = NewClassicDashboard(Frame(), "Dial");
  ASSERT_NE(tab, nullptr);
  ClickTool(tab, ID_DASHBOARD_ADD_GAUGE);
  ASSERT_EQ(tab->GetDashboard()->GetBoxCount(), 1);
  RunProgramFor(std::chrono::milliseconds(200));
  DashboardBox* box = tab->GetDashboard()->GetDashboardBox(0);

  const int result = Settings(box, [](GaugeSettingsDialog& dialog) {
    wxNotebook* pages = dialog.GetNotebook();
    const auto show = [pages](const wxString& label) {
      for (size_t i = 0; i < pages->GetPageCount(); ++i)
        if (pages->GetPageText(i) == label) pages->SetSelection(i);
    };
    // The green band off, the red one from 95.
    show("Color Bands");
    ClickCheckBox(dynamic_cast<wxCheckBox*>(dialog.FindRowControl("1. Color Band From")), false);
    TypeKeys(dialog.FindRowControl("3. From"), {'9', '5'});
    // The average needle shown, shorter.
    show("Needles");
    SelectListEntry(dynamic_cast<wxListBox*>(dialog.FindRowControl("Needle List")), kNeedleAverage);
    ClickCheckBox(dynamic_cast<wxCheckBox*>(dialog.FindRowControl("Show Needle")), true);
    TypeKeys(dialog.FindRowControl("Needle Length:"), {'6', '0'});
    // The title's format, the page outlining the title meanwhile.
    show("Text Areas");
    TextAreaPage& texts = *dialog.GetTextAreaPage();
    SelectListEntry(dynamic_cast<wxListBox*>(texts.FindControl("Text Area List")), kGaugeTextTitle);
    TypeKeys(texts.FindControl("Format String:"), {'<', '%', 's', '>'});
    EXPECT_TRUE(dialog.GetGauge().GetInfo().textAreas[kGaugeTextTitle].outline);
    RunProgramFor(std::chrono::milliseconds(100));
    EXPECT_TRUE(KeepScreenshot(GrabWindow(&dialog), "gauge_settings_walk_text_areas"));
    // Eight steps on the scale.
    show("Ticks");
    TypeKeys(dialog.FindRowControl("Large Ticks Tick Count:"), {'8'});
    show("Text Areas");
    PressButton(&dialog, wxID_OK);
  });
  ASSERT_EQ(result, wxID_OK);
  const GaugeInfo& info = dynamic_cast<const DashboardGauge&>(box->GetItem()).GetInfo();
  EXPECT_FALSE(info.colourBands[0].active);
  EXPECT_EQ(info.colourBands[2].rangeMinimum, 95);
  EXPECT_TRUE(info.needles[kNeedleAverage].active);
  EXPECT_EQ(info.needles[kNeedleAverage].length, 60);
  EXPECT_EQ(info.needles[kNeedleCurrent].length, 80);
  EXPECT_EQ(info.textAreas[kGaugeTextTitle].format, "<%s>");
  EXPECT_EQ(info.ticks[kTicksLarge].count, 8);
  // OK on the text area page leaves nothing outlined on the dashboard.
  for (const DashboardTextArea& area : info.textAreas) EXPECT_FALSE(area.outline);
  EXPECT_FALSE(info.highlightTextAreas);
  RunProgramFor(std::chrono::milliseconds(300));
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "gauge_settings_walk_dial"));
  {
    PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
    ExitProgram();
  }
}

}  // namespace
