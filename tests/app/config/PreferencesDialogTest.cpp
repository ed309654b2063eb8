/*
 * Drives a real preferences dialog without a person. Controls are found by id and filled in, a
 * button event is sent to the dialog, and the tests then read the AppSettings object it was opened
 * on. HOME and XDG_DATA_HOME point into a scratch folder while a test runs. Dialogs that a button
 * opens are answered by a ModalDialogAnswers object, which has to exist before the button is
 * pressed.
 */
#include "app/config/PreferencesDialog.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "app/base/AppIdentity.h"
#include "app/config/AppSettings.h"
#include "tests/foundation/StreamTestSupport.h"
#include "tests/support/GuiTest.h"

namespace {

using streamtest::ScopedEnv;
using streamtest::ScratchDir;

// Every option of the dialog with a value that differs from its default.
struct Edits {
  int speed = -10;
  bool loop = true;
  int pauseDelay = 0;
  bool privatizeVin = false;
  bool saveVehicleInfo = false;
  bool saveOwnerInfo = true;
  bool autoSave = true;
  int priority2 = 100;
  int priority3 = 1;
};

class PreferencesDialogTest : public testing::Test {
 protected:
  PreferencesDialogTest() : home_("HOME", dir_.Path()), data_("XDG_DATA_HOME", dir_.Path("data")) {}
  void SetUp() override {
    // Without a display the test is skipped before a dialog is created, so dialog keeps its null
    // value.
    SKIP_WITHOUT_DISPLAY();
    ASSERT_TRUE(settings.Load(GetSettingsRootName()));
    dialog = new PreferencesDialog(nullptr, settings);
  }
  void TearDown() override {
    // This also runs after SetUp was skipped or failed, hence the null check. Destroy is the way
    // wxWidgets removes top-level windows, as events for them may still be pending.
    if (dialog) dialog->Destroy();
  }

  template <typename Control>
  Control* Find(int id) {
    // The cast gives null both for a missing id and for a control of another type; the id in the
    // message tells which one was asked for.
    auto* control = dynamic_cast<Control*>(dialog->FindWindow(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
  }

  // Changes the controls only. The settings stay as they are until OK is pressed.
  void Edit(const Edits& edits, const wxString& path) {
    Find<wxSlider>(PreferencesDialog::ID_PLAYBACK_SPEED)->SetValue(edits.speed);
    Find<wxCheckBox>(PreferencesDialog::ID_LOOP_PLAYBACK)->SetValue(edits.loop);
    Find<wxSpinCtrl>(PreferencesDialog::ID_PAUSE_DELAY)->SetValue(edits.pauseDelay);
    Find<wxCheckBox>(PreferencesDialog::ID_PRIVATIZE_VIN)->SetValue(edits.privatizeVin);
    Find<wxCheckBox>(PreferencesDialog::ID_SAVE_VEHICLE_INFO)->SetValue(edits.saveVehicleInfo);
    Find<wxCheckBox>(PreferencesDialog::ID_SAVE_OWNER_INFO)->SetValue(edits.saveOwnerInfo);
    Find<wxCheckBox>(PreferencesDialog::ID_AUTO_SAVE)->SetValue(edits.autoSave);
    Find<wxSpinCtrl>(PreferencesDialog::ID_PRIORITY2_WAIT)->SetValue(edits.priority2);
    Find<wxSpinCtrl>(PreferencesDialog::ID_PRIORITY3_WAIT)->SetValue(edits.priority3);
    Find<wxTextCtrl>(PreferencesDialog::ID_DATABASE_PATH)->SetValue(path);
  }

  void Press(int buttonId) {
    wxCommandEvent click(wxEVT_BUTTON, buttonId);
    click.SetEventObject(dialog->FindWindow(buttonId));
    // The event is handled before this call returns, including any modal dialog the handler opens,
    // so the settings can be checked right afterwards.
    dialog->GetEventHandler()->ProcessEvent(click);
  }

  // Covers the same ten options as Edit, each with a value other than the one in Edits, so a
  // single option written by mistake shows up.
  void ExpectDefaults() {
    EXPECT_EQ(settings.GetPlaybackSpeed(), 0);
    EXPECT_FALSE(settings.GetLoopPlayback());
    EXPECT_EQ(settings.GetPauseDelayTime(), 500u);
    EXPECT_TRUE(settings.GetPrivatizeVin());
    EXPECT_TRUE(settings.GetSaveVehicleInfo());
    EXPECT_FALSE(settings.GetSaveOwnerInfo());
    EXPECT_FALSE(settings.GetAutoSaveNewLogFiles());
    EXPECT_EQ(settings.GetPriority2PidFrameWaitCount(), 10u);
    EXPECT_EQ(settings.GetPriority3PidFrameWaitCount(), 5u);
    EXPECT_EQ(settings.GetVehicleDatabasePath(), GetDefaultDatabasePath());
  }

  // The order of these members matters: the folder must exist before the variables point into it,
  // and settings is destroyed before the old environment returns.
  ScratchDir dir_;
  ScopedEnv home_;
  ScopedEnv data_;
  AppSettings settings;
  PreferencesDialog* dialog = nullptr;
};

TEST_F(PreferencesDialogTest, OpensWithTheSettingsAndRange) {
  EXPECT_EQ(dialog->GetTitle(), "Preferences");
  EXPECT_EQ(Find<wxSlider>(PreferencesDialog::ID_PLAYBACK_SPEED)->GetMin(), -10);
  EXPECT_EQ(Find<wxSlider>(PreferencesDialog::ID_PLAYBACK_SPEED)->GetMax(), 10);
  EXPECT_EQ(Find<wxSpinCtrl>(PreferencesDialog::ID_PAUSE_DELAY)->GetMax(), 60000);
  EXPECT_EQ(Find<wxSpinCtrl>(PreferencesDialog::ID_PAUSE_DELAY)->GetValue(), 500);
  EXPECT_EQ(Find<wxSpinCtrl>(PreferencesDialog::ID_PRIORITY2_WAIT)->GetValue(), 10);
  EXPECT_EQ(Find<wxSpinCtrl>(PreferencesDialog::ID_PRIORITY3_WAIT)->GetMin(), 1);
  EXPECT_TRUE(Find<wxCheckBox>(PreferencesDialog::ID_PRIVATIZE_VIN)->GetValue());
  EXPECT_EQ(Find<wxTextCtrl>(PreferencesDialog::ID_DATABASE_PATH)->GetValue(), GetDefaultDatabasePath());
}

TEST_F(PreferencesDialogTest, OkWritesEveryOption) {
  const Edits edits;
  // Must be in place before the press, because OK opens the notice modally and would otherwise
  // wait for a person.
  ModalDialogAnswers answers({{"Notice", wxID_OK}});
  Edit(edits, "/srv/cars.vdb");
  Press(wxID_OK);
  EXPECT_EQ(settings.GetPlaybackSpeed(), edits.speed);
  // The stored speed is a slider step. The factor derived from step -10 is about 0.0173, or
  // roughly 1/58.
  EXPECT_NEAR(settings.GetPlaybackSpeedFactor(), 0.0173, 0.0001);
  EXPECT_EQ(settings.GetLoopPlayback(), edits.loop);
  EXPECT_EQ(settings.GetPauseDelayTime(), 0u);
  EXPECT_EQ(settings.GetPrivatizeVin(), edits.privatizeVin);
  EXPECT_EQ(settings.GetSaveVehicleInfo(), edits.saveVehicleInfo);
  EXPECT_EQ(settings.GetSaveOwnerInfo(), edits.saveOwnerInfo);
  EXPECT_EQ(settings.GetAutoSaveNewLogFiles(), edits.autoSave);
  EXPECT_EQ(settings.GetPriority2PidFrameWaitCount(), 100u);
  EXPECT_EQ(settings.GetPriority3PidFrameWaitCount(), 1u);
  EXPECT_EQ(settings.GetVehicleDatabasePath(), "/srv/cars.vdb");
  // The only change that brings up a notice is the path; the other nine edits add none.
  ASSERT_EQ(answers.Seen().size(), 1u);
  EXPECT_NE(answers.Seen()[0].find("You must restart the application"), std::string::npos);
}

TEST_F(PreferencesDialogTest, TheNoticeShowsOnlyForAChangedPath) {
  const wxString stored = settings.GetVehicleDatabasePath();
  const struct {
    const char* name;
    wxString path;
    size_t notices;
  } cases[] = {
      {"unchanged", stored, 0},
      {"letter case only", stored.Upper(), 1},
      {"emptied", wxString(), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The OK of the round before wrote its own path, so each round restores the stored one and
    // then opens a new dialog that shows it.
    settings.SetVehicleDatabasePath(stored);
    dialog->Destroy();
    dialog = new PreferencesDialog(nullptr, settings);
    // A new object for each round, so that Seen counts the notices of this round alone.
    ModalDialogAnswers answers({{"Notice", wxID_OK}});
    Find<wxTextCtrl>(PreferencesDialog::ID_DATABASE_PATH)->SetValue(c.path);
    Press(wxID_OK);
    EXPECT_EQ(answers.Seen().size(), c.notices);
  }
}

// OK with the default path shown keeps it derived from the data folder.
TEST_F(PreferencesDialogTest, OkKeepsTheDefaultDatabasePathUnstored) {
  // Both ways of asking for the default are tried: leaving its path in the field, and emptying the
  // field. Whether a notice appears is not checked here; the answer is only there in case one
  // does.
  for (const wxString& shown : {GetDefaultDatabasePath(), wxString()}) {
    SCOPED_TRACE(shown.utf8_string());
    ModalDialogAnswers answers({{"Notice", wxID_OK}});
    Find<wxTextCtrl>(PreferencesDialog::ID_DATABASE_PATH)->SetValue(shown);
    Press(wxID_OK);
    // GetString gives the raw entry, while GetVehicleDatabasePath works out the folder's default
    // from it. Storing the default path would tie the settings to the present data folder.
    EXPECT_EQ(std::string(settings.GetString("VehicleManager", "DatabasePath")), "");
    EXPECT_EQ(settings.GetVehicleDatabasePath(), GetDefaultDatabasePath());
  }
}

TEST_F(PreferencesDialogTest, CancelAndBrowseThenCancelWriteNothing) {
  {
    // GTK's file dialog shows its title natively, so the only dialog expected
    // here is answered whatever its title.
    ModalDialogAnswers answers({{"", wxID_CANCEL}});
    Press(PreferencesDialog::ID_BROWSE);
    EXPECT_EQ(answers.Seen().size(), 1u);
  }
  // A cancelled file dialog must leave the path field as it was.
  EXPECT_EQ(Find<wxTextCtrl>(PreferencesDialog::ID_DATABASE_PATH)->GetValue(), GetDefaultDatabasePath());
  // All ten options are edited, so the check after Cancel covers each of them.
  Edit(Edits(), "/srv/other.vdb");
  Press(wxID_CANCEL);
  ExpectDefaults();
}

}  // namespace
