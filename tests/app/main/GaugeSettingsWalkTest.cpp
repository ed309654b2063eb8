// A person sets up a gauge in the running program, from an empty home folder
// with a vehicle in the list, connected to the simulated vehicle: the gauge
// settings dialog as a dashboard box opens it, the parameter picked in the
// parameter chooser among the vehicle's PIDs, a bar from 0 to 8000, OK; then
// the gauge saved as a template, reset, and loaded back.
#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <string>

#include "ProgramWalk.h"
#include "app/config/PidSelection.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "app/worker/Obd2Thread.h"
#include "foundation/YString.h"
#include "foundation/YXmlFunctions.h"
#include "tests/app/WindowShot.h"
#include "tests/support/GuiTest.h"
#include "tests/support/Keyboard.h"
#include "ui/dashboard-settings/GaugeSettingsDialog.h"
#include "ui/dashboard-settings/ItemPreview.h"
#include "ui/parameters/SelectParameterDialog.h"

namespace {

std::string GaugeText(const DashboardGauge& gauge) {
  YTinyXmlDocument* document = YXmlNewDocument();
  gauge.WriteXml(YXmlCreateRootElement(document, "box"));
  YString text;
  YXmlSaveString(text, document);
  YXmlFreeDocument(document);
  return text.c_str();
}

// Picks the parameter in the chooser's list as a person does, then OK.
PersonStep ChooseParameter(const std::string& id) {
  return {"Select Parameter", wxID_NONE, [id](wxDialog& dialog) {
            auto& chooser = dynamic_cast<SelectParameterDialog&>(dialog);
            wxComboBox* list = chooser.GetParameterList();
            int found = wxNOT_FOUND;
            for (unsigned i = 0; i < list->GetCount(); ++i)
              if (list->GetString(i).StartsWith(wxString::FromUTF8(id + ":"))) found = int(i);
            EXPECT_NE(found, wxNOT_FOUND) << id;
            list->SetSelection(found);
            PressButton(&dialog, wxID_OK);
          }};
}

// The template file dialogs, answered with the path; GTK's chooser shows the
// hook no title, so this step goes last.
PersonStep TemplateFiles(const std::string& path) {
  return {"", wxID_OK, [path](wxDialog& dialog) {
            auto& files = dynamic_cast<wxFileDialog&>(dialog);
            EXPECT_EQ(files.GetWildcard(), "Virtual Gauge Templates (*.vgt)|*.vgt|All Files (*.*)|*.*||");
            const wxString wanted = wxString::FromUTF8(path);
            files.SetPath(wanted);
            PumpUntil([&] { return files.GetPath() == wanted; });
          }};
}

class GaugeSettingsWalkTest : public ProgramWalkTest {
 protected:
  // Opens the dialog on the gauge as the box's settings button does, lets
  // the person act while it shows, and answers what the box takes back.
  int Settings(DashboardGauge& gauge, const std::function<void(GaugeSettingsDialog&)>& act) {
    GaugeSettingsDialog dialog(Frame(), 10176, "Gauge Settings");
    dialog.SetGauge(gauge);
    int result = wxID_CANCEL;
    {
      PersonAtScreen person({{"Gauge Settings", wxID_NONE,
                              [&act](wxDialog& shown) { act(dynamic_cast<GaugeSettingsDialog&>(shown)); }}});
      result = dialog.ShowModal();
    }
    if (result == wxID_OK) gauge = dialog.GetGauge();
    return result;
  }
};

TEST_F(GaugeSettingsWalkTest, ABarForTheEngineSpeedSavedResetAndLoadedBack) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  AddVehicleBeforeStart();
  {
    PersonAtScreen person(ConnectPromptSteps());
    ASSERT_TRUE(StartProgram());
    ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsConnected(); }));
    ASSERT_TRUE(RunProgramUntil([&] { return Frame()->IsEnabled(); }));
  }
  ASSERT_TRUE(RunProgramUntil([] {
    const PidSelection* pids = GetPidSelection();
    return pids && pids->HasPidInfo("SAE.RPM");
  }));

  DashboardGauge gauge;
  const int first = Settings(gauge, [](GaugeSettingsDialog& dialog) {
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
  const GaugeInfo& info = gauge.GetInfo();
  EXPECT_EQ(info.parameter.uniqueId, "SAE.RPM");
  EXPECT_EQ(info.gaugeType, kGaugeBar);
  EXPECT_EQ(info.rangeMinimum, 0);
  EXPECT_EQ(info.rangeMaximum, 8000);
  // Labels of the scale are its values divided by 10: 0 to 800 under "x10".
  EXPECT_EQ(info.multiplier, 10u);
  const std::string chosen = GaugeText(gauge);

  const std::string path = Home() + "/rpm.vgt";
  DashboardGauge again = gauge;
  const int second = Settings(again, [&](GaugeSettingsDialog& dialog) {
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
  EXPECT_EQ(GaugeText(again), chosen);
  {
    PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
    ExitProgram();
  }
}

}  // namespace
