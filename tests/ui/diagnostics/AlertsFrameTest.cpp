// The alerts tab under the display, with a recording port and shell context
// in place of the log, the worker, the configuration and the sound card: the
// tree and its colours, adding and deleting items, the settings grid per
// kind, sound files, firing, and the alerts list the configuration keeps.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/propgrid/propgrid.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/YXmlFunctions.h"
#include "tests/app/WindowShot.h"
#include "tests/support/FakeShellContext.h"
#include "tests/support/GuiTest.h"
#include "tests/ui/diagnostics/PidValues.h"
#include "tests/ui/diagnostics/RecordingAlertsPort.h"
#include "tests/ui/diagnostics/TabInParent.h"
#include "ui/diagnostics/AlertsFrame.h"

namespace {

// Drives a real alerts tab through its buttons, tree and property grid, then checks what it shows
// and what it asks of its surroundings. The fixture opens the tab with a port that works on port_
// and a shell context that counts configuration marks. Tests set values and run flags in port_,
// notify the tab through OnFrameChanged or OnLoggingStateChanged, and read back colours, labels,
// sounds and bookmarks. The GUI has to start before a window can be opened, so SetUp tries that
// first and skips the test when it fails.
bool StartAlertsGui() {
  if (!StartGuiForTests()) return false;
  // Image handlers last for the whole process while this runs before each test, so the lookup
  // prevents registering PNG twice. wxImage takes ownership of the handler it is given.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  return true;
}

std::string S(const wxString& text) { return text.utf8_string(); }

class AlertsFrameTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!StartAlertsGui()) GTEST_SKIP() << "no display";
    // The tab owns its port object, but that object works on port_, which stays with the fixture.
    // This is how a test can feed values and inspect calls after handing the port away.
    tab_ = window_.Open<AlertsFrame>("Alerts test", wxSize(700, 480), 10189, "Alerts", wxSize(600, 400), shell_,
                                     std::make_unique<RecordingAlertsPort>(port_));
    window_.Show();
  }
  // GoogleTest calls this after a skipped SetUp as well, when tab_ is still null, so nothing here
  // may go through tab_.
  void TearDown() override {
    window_.Close();
    for (const wxString& file : files_) wxRemoveFile(file);
  }

  // The event is handled before this returns, including any dialog the handler opens, so
  // ModalDialogAnswers must exist before the click. The id has to belong to a window inside the
  // tab, because the result of FindWindow is used unchecked.
  void Click(wxWindowID id) {
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(tab_->FindWindow(id));
    tab_->FindWindow(id)->GetEventHandler()->ProcessEvent(click);
  }
  // Enabled states are refreshed by update events that normally arrive when the program is idle.
  // Tests do not wait for that, so they force a round before looking at IsEnabled.
  void UpdateUi() { tab_->UpdateWindowUI(wxUPDATE_UI_RECURSE); }
  // Changes a property of the grid as a person does, with its event.
  void Change(const char* name, const wxVariant& value) { tab_->GetSettingsGrid()->ChangePropertyValue(name, value); }
  std::vector<std::string> GridNames() {
    std::vector<std::string> names;
    // Iterating over everything includes category headings and hidden entries, so the expected
    // lists must name those too, in the grid's order.
    for (wxPropertyGridIterator it = tab_->GetSettingsGrid()->GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it)
      names.push_back(S((*it)->GetName()));
    return names;
  }
  wxTreeCtrl* Tree() { return tab_->GetTree(); }
  std::string Label(const wxTreeItemId& item) { return S(Tree()->GetItemText(item)); }
  wxColour Colour(const wxTreeItemId& item) { return Tree()->GetItemBackgroundColour(item); }
  wxString WriteFile(const char* name, const std::vector<uint8_t>& bytes) {
    const wxString path = wxFileName::GetTempDir() + "/" + name;
    // The file object closes at the end of this function, so the bytes are on disk before the
    // caller hands the path to the grid. The path is noted so that TearDown can remove the file.
    wxFFile file(path, "wb");
    file.Write(bytes.data(), bytes.size());
    files_.push_back(path);
    return path;
  }
  // An alert with one condition, both set through the grid.
  wxTreeItemId AddAlert(const char* name, const char* pid, bool metric, int op, const char* value) {
    Click(AlertsFrame::kAddAlertId);
    // The selection has to be read now: adding a condition moves it to the condition, and the
    // alert's item would no longer be at hand.
    const wxTreeItemId alert = tab_->GetSelectedItem();
    Change("AlertName", wxString(name));
    // A null pid leaves the alert without conditions, and the metric, op and value arguments are
    // then ignored. Otherwise the new condition is selected after the click, so the changes below
    // reach it and not the alert.
    if (pid) {
      Click(AlertsFrame::kAddConditionId);
      Change("ConditionPid", wxString(pid));
      Change("MetricValue", metric);
      Change("ConditionOperator", op);
      Change("ConditionValue", wxString(value));
    }
    return alert;
  }

  RecordingAlertsPort::State port_;
  FakeShellContext shell_;
  TabInParent window_;
  AlertsFrame* tab_ = nullptr;
  std::vector<wxString> files_;
};

TEST_F(AlertsFrameTest, AlertsShowTheirStateInFourColours) {
  // One value of 1800 serves two alerts: 1800 > 0 is green and 1800 < 0 is red. SAE.NOPE has no
  // value and gives yellow, and the alert without conditions stays white.
  port_.values["SAE.RPM"] = Number("SAE.RPM", 1800, 1800);
  const wxTreeItemId running = AddAlert("Running", "SAE.RPM", true, ALERT_OP_GREATER, "0");
  const wxTreeItemId never = AddAlert("Never", "SAE.RPM", false, ALERT_OP_LESS, "0");
  const wxTreeItemId unknown = AddAlert("Unknown", "SAE.NOPE", true, ALERT_OP_EQUAL, "0");
  const wxTreeItemId empty = AddAlert("Empty", nullptr, true, 0, "");
  tab_->OnFrameChanged();
  EXPECT_EQ(Label(running), "Alert: Running");
  EXPECT_EQ(Colour(running), wxColour(0, 255, 0));
  EXPECT_EQ(Colour(never), wxColour(255, 0, 0));
  EXPECT_EQ(Colour(unknown), wxColour(255, 255, 0));
  EXPECT_EQ(Colour(empty), wxColour(255, 255, 255));
  const std::vector<wxTreeItemId> conditions = tab_->GetConditionItems(never);
  ASSERT_EQ(conditions.size(), 1u);
  EXPECT_EQ(Label(conditions[0]), "Condition: SAE.RPM (English) < 0");
  EXPECT_EQ(Colour(conditions[0]), wxColour(255, 0, 0));

  // A selected row is drawn in the highlight colour, which would hide its state colour in the
  // picture. Pumping events lets the tree repaint before the grab.
  Tree()->Unselect();
  PumpGui();
  const wxImage shot = GrabWindow(tab_);
  EXPECT_TRUE(KeepScreenshot(shot, "alerts_four_colours"));
  // Each state colour fills a tree row of its own besides the legend swatches.
  for (const wxColour& colour : {wxColour(0, 255, 0), wxColour(255, 0, 0), wxColour(255, 255, 0)}) {
    int count = 0;
    // The image data is packed as three bytes per pixel, so the pointer moves by 3 for each step
    // of the counter. Only exact colours count; blended pixels at the edges of letters do not.
    const unsigned char* p = shot.GetData();
    for (int i = 0; i < shot.GetWidth() * shot.GetHeight(); ++i, p += 3)
      if (p[0] == colour.Red() && p[1] == colour.Green() && p[2] == colour.Blue()) ++count;
    EXPECT_GT(count, 500) << S(colour.GetAsString());
  }
}

TEST_F(AlertsFrameTest, AddingAlertsAndConditionsSelectsThemAndMarksTheConfiguration) {
  Click(AlertsFrame::kAddAlertId);
  const wxTreeItemId alert = tab_->GetSelectedItem();
  ASSERT_TRUE(alert.IsOk());
  EXPECT_TRUE(tab_->IsAlert(alert));
  EXPECT_EQ(Label(alert), "Alert: New Alert");
  EXPECT_EQ(Colour(alert), wxColour(255, 255, 255));
  EXPECT_EQ(shell_.configurationMarks, 1);

  Click(AlertsFrame::kAddConditionId);
  const wxTreeItemId first = tab_->GetSelectedItem();
  EXPECT_TRUE(tab_->IsCondition(first));
  EXPECT_EQ(Label(first), "Condition: SAE.RPM (Metric) == 0");
  // Nothing logged: the condition and its alert are yellow.
  EXPECT_EQ(Colour(first), wxColour(255, 255, 0));
  EXPECT_EQ(Colour(alert), wxColour(255, 255, 0));
  // From a condition, the new one goes to the same alert.
  Click(AlertsFrame::kAddConditionId);
  EXPECT_EQ(tab_->GetConditionItems(alert).size(), 2u);
  EXPECT_EQ(tab_->GetAlertItems().size(), 1u);
  // One mark for the alert and one for each of its two conditions.
  EXPECT_EQ(shell_.configurationMarks, 3);
}

TEST_F(AlertsFrameTest, DeleteAsksAndNoKeepsTheItem) {
  Click(AlertsFrame::kAddAlertId);
  Click(AlertsFrame::kAddConditionId);
  const int modified = shell_.configurationMarks;
  {
    // Each set of answers lives in its own block, so it is gone before the next dialog is
    // expected. After No, the condition is still selected, and the second click asks about the
    // same item.
    ModalDialogAnswers answers({{"delete this condition?", wxID_NO}});
    Click(AlertsFrame::kDeleteItemId);
    EXPECT_EQ(answers.Seen().size(), 1u);
  }
  EXPECT_EQ(tab_->GetConditionItems(tab_->GetAlertItems()[0]).size(), 1u);
  EXPECT_EQ(shell_.configurationMarks, modified);
  {
    ModalDialogAnswers answers({{"delete this condition?", wxID_YES}});
    Click(AlertsFrame::kDeleteItemId);
  }
  EXPECT_TRUE(tab_->GetConditionItems(tab_->GetAlertItems()[0]).empty());
  // Delete works on the selected item, so the alert is selected explicitly now that its condition
  // is gone.
  Tree()->SelectItem(tab_->GetAlertItems()[0]);
  {
    ModalDialogAnswers answers({{"Confirm Delete\nAre you sure you want to delete this alert and all its conditions?",
                                 wxID_YES}});
    Click(AlertsFrame::kDeleteItemId);
  }
  EXPECT_TRUE(tab_->GetAlertItems().empty());
  // Two confirmed deletions add one mark each; the refused one added none.
  EXPECT_EQ(shell_.configurationMarks, modified + 2);
}

TEST_F(AlertsFrameTest, TheGridShowsTheSelectedKindAndIsDisabledWithoutASelection) {
  UpdateUi();
  EXPECT_FALSE(tab_->GetSettingsGrid()->IsEnabled());
  EXPECT_FALSE(tab_->GetAddConditionButton()->IsEnabled());
  EXPECT_FALSE(tab_->GetDeleteItemButton()->IsEnabled());
  EXPECT_TRUE(tab_->GetAddAlertButton()->IsEnabled());

  Click(AlertsFrame::kAddAlertId);
  UpdateUi();
  EXPECT_TRUE(tab_->GetSettingsGrid()->IsEnabled());
  EXPECT_TRUE(tab_->GetAddConditionButton()->IsEnabled());
  EXPECT_EQ(GridNames(), (std::vector<std::string>{"AlertSettings", "AlertName", "PlaySound", "LoopSound",
                                                    "SoundFileName", "AddBookmark"}));
  Click(AlertsFrame::kAddConditionId);
  EXPECT_EQ(GridNames(), (std::vector<std::string>{"ConditionSettings", "ConditionPid", "MetricValue",
                                                    "ConditionOperator", "ConditionValue"}));
  Change("ConditionOperator", ALERT_OP_GREATER_OR_EQUAL);
  Change("MetricValue", false);
  Change("ConditionValue", wxString("12abc"));
  // The label follows each change of the grid at once and shows the value as typed, although a
  // comparison with a number would use just the 12.
  EXPECT_EQ(Label(tab_->GetSelectedItem()), "Condition: SAE.RPM (English) >= 12abc");

  Tree()->Unselect();
  UpdateUi();
  EXPECT_FALSE(tab_->GetSettingsGrid()->IsEnabled());
  EXPECT_TRUE(GridNames().empty());
  EXPECT_FALSE(tab_->GetDeleteItemButton()->IsEnabled());
}

TEST_F(AlertsFrameTest, ASoundFileThatIsNoWavSaysSoAndKeepsTheOldSound) {
  Click(AlertsFrame::kAddAlertId);
  // This refers to the tab's own record, so the checks below see what the grid changes made of it
  // without fetching it again.
  AlertRecord& alert = *tab_->GetRecord(tab_->GetSelectedItem());
  const std::vector<uint8_t> wav = MakeWav(400);
  Change("SoundFileName", WriteFile("vexdral-alert-good.wav", wav));
  EXPECT_EQ(alert.soundData, wav);
  EXPECT_TRUE(alert.soundMade);

  // Three ways to fail: a file that is no WAV, an empty name and a path that does not exist. Each
  // gives one message and leaves the old bytes in place, while the file name does take the new
  // text, so name and sound may disagree afterwards.
  for (const wxString& bad : {WriteFile("vexdral-alert-bad.wav", {'n', 'o', 'p', 'e'}), wxString(""),
                              wxString("/no/such/folder/x.wav")}) {
    ModalDialogAnswers answers({{"Error\nError loading sound file!", wxID_OK}});
    Change("SoundFileName", bad);
    EXPECT_EQ(answers.Seen().size(), 1u) << S(bad);
    EXPECT_EQ(alert.soundData, wav);
    EXPECT_EQ(alert.soundFileName, bad);
  }
}

TEST_F(AlertsFrameTest, AMatchingAlertSoundsWhileLoggingAndFallsSilentWhenLoggingStops) {
  const wxTreeItemId alert = AddAlert("Running", "SAE.RPM", true, ALERT_OP_GREATER, "0");
  AlertRecord& record = *tab_->GetRecord(alert);
  // The record is filled directly, which avoids a sound file on disk; the grid's way of loading is
  // tested separately.
  SetAlertSound(record, MakeWav(400));
  record.playSound = true;
  record.addBookmark = true;
  port_.values["SAE.RPM"] = Number("SAE.RPM", 900, 900);
  port_.run = {false, true, true};
  tab_->OnFrameChanged();
  // The second frame continues the match, so there must still be a single bookmark.
  tab_->OnFrameChanged();
  EXPECT_TRUE(port_.output.playing);
  EXPECT_EQ(port_.bookmarks, std::vector<std::string>{"Running"});

  // The run state is cleared before the notice, so that anything the tab asks the port while
  // handling it already says that nothing runs.
  port_.run = {};
  tab_->OnLoggingStateChanged(LOGGING_STATE_STOPPED);
  EXPECT_FALSE(port_.output.playing);
  EXPECT_FALSE(record.soundPlaying);

  // Deleting an alert whose sound plays silences it.
  port_.run.playbackRunning = true;
  tab_->OnFrameChanged();
  EXPECT_TRUE(port_.output.playing);
  Tree()->SelectItem(alert);
  ModalDialogAnswers answers({{"delete this alert", wxID_YES}});
  Click(AlertsFrame::kDeleteItemId);
  EXPECT_FALSE(port_.output.playing);
}

TEST_F(AlertsFrameTest, TheConfigurationsListRebuildsTheTreeAndWritesItBack) {
  AddAlert("Running", "SAE.RPM", true, ALERT_OP_GREATER, "0");
  AddAlert("Empty", nullptr, true, 0, "");
  YTinyXmlDocument* document = YXmlNewDocument();
  YXmlNode data = YXmlCreateRootElement(document, "alerts_data");
  // The list is written before the tab is cleared, and the saved text is kept as the reference for
  // the second writing.
  YXmlAppendChild(data, tab_->WriteAlertsList());
  YString written;
  YXmlSaveString(written, document);

  tab_->ClearAlerts();
  EXPECT_TRUE(tab_->GetAlertItems().empty());
  tab_->ReadAlertsList(data);
  ASSERT_EQ(tab_->GetAlertItems().size(), 2u);
  const wxTreeItemId running = tab_->GetAlertItems()[0];
  EXPECT_TRUE(Tree()->IsExpanded(running));
  EXPECT_EQ(Label(running), "Alert: Running");
  // No value was put into port_, so the rebuilt condition on RPM is yellow right after reading,
  // without waiting for a frame.
  EXPECT_EQ(Colour(running), wxColour(255, 255, 0));
  EXPECT_EQ(Label(tab_->GetConditionItems(running)[0]), "Condition: SAE.RPM (Metric) > 0");

  YXmlNode again = tab_->WriteAlertsList();
  // The old list must go first. With both in the document the saved text would hold two lists and
  // could not equal the first one.
  YXmlRemoveChildren(data, "alerts_list");
  YXmlAppendChild(data, again);
  YString rewritten;
  YXmlSaveString(rewritten, document);
  EXPECT_STREQ(rewritten.c_str(), written.c_str());
  YXmlFreeDocument(document);

  // Two alerts are in the tree at this point. Reading a missing list empties it, so a
  // configuration without alerts does not keep those of the previous one.
  tab_->ReadAlertsList(nullptr);
  EXPECT_TRUE(tab_->GetAlertItems().empty());
}

}  // namespace
