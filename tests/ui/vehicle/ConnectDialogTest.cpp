/*
 * Drives the connect dialog against a vehicle database created in a temporary folder, with a fake
 * vehicle manager and shell around it. The fixture stores one Civic with a default diagnostic
 * system; a test changes the manager, shell or database first and then opens the dialog, which
 * takes its vehicle line and list from them. A pick in the list goes straight to the database and
 * is counted as a notification by the manager. The second fixture marks the worker as running, and
 * then the list is disabled and picks are not stored until the worker has answered the dialog's
 * question.
 */
#include "ui/vehicle/ConnectDialog.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/stattext.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/events/EventTargets.h"
#include "app/toolwindows/VehicleManagerInterface.h"
#include "app/events/VexdralEvents.h"
#include "tarnvik/TarnvikDatabase.h"
#include "tests/app/WindowShot.h"
#include "tests/support/GuiTest.h"
#include "tests/ui/vehicle/FakeVehicleManager.h"
#include "tests/ui/vehicle/VehicleWindowTestSupport.h"
#include "ui/vehicle/DiagnosticSystemChoice.h"

namespace {

// Joins each entry's visible label and the id attached to it, as in "Honda ABS=HONDA_ABS", so one
// comparison covers the texts, the ids and their order.
std::vector<std::string> Entries(const wxChoice* choice) {
  std::vector<std::string> entries;
  for (unsigned i = 0; i < choice->GetCount(); ++i)
    entries.push_back(choice->GetString(i).utf8_string() + "=" + GetDiagnosticSystemId(choice, i).utf8_string());
  return entries;
}

// Hands the key event straight to the dialog's handler, so the result does not depend on which
// window has the keyboard focus.
void PressEscape(wxDialog& dialog) {
  wxKeyEvent event(wxEVT_CHAR_HOOK);
  event.m_keyCode = WXK_ESCAPE;
  event.SetEventObject(&dialog);
  dialog.GetEventHandler()->ProcessEvent(event);
}

// Runs the dialog modally; act runs inside its loop, as a user would.
int RunModal(ConnectDialog& dialog, std::function<void()> act) {
  // Queued before ShowModal blocks and run once the modal loop handles pending events. The act has
  // to end the dialog, or ShowModal does not return.
  dialog.CallAfter([act] { act(); });
  return dialog.ShowModal();
}

class ConnectDialogTest : public testing::Test {
 protected:
  // The frame is created last, so a null frame_ tells TearDown and the derived fixture that the
  // set-up was skipped or stopped early.
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    char pattern[] = "/tmp/vexdral-connect-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    ASSERT_EQ(database_.Open((dir_ + "/vehicles.vdb").c_str(), TARNVIK_OPEN_CREATE), TARNVIK_SUCCESS);
    // AddVehicle writes the new vehicle's key to civic_, which the next two steps use.
    ASSERT_EQ(database_.AddVehicle(civic_, "", 1, "2007", "Honda", "Civic", "Sedan"), TARNVIK_SUCCESS);
    ASSERT_EQ(database_.SetDefaultDiagnosticSystem(civic_, "OBDII_GENERIC"), TARNVIK_SUCCESS);
    // The manager's key is signed, unlike the database's, because -1 stands for no vehicle.
    manager_.key = static_cast<int32_t>(civic_);
    shell_.vehicleManager = &manager_;
    // Two parallel lists: the ids that are stored, then the labels shown for them. The Civic's
    // OBDII_GENERIC is the second entry, which is why tests expect index 1.
    SetWorkerSystems(shell_, {"HONDA_ENHANCED", "OBDII_GENERIC"}, {"Honda Enhanced", "Generic OBD-II"});
    frame_ = new wxFrame(nullptr, wxID_ANY, "main", OutOfTheWay(wxSize(600, 400)), wxSize(600, 400));
    frame_->Show();
  }
  void TearDown() override {
    // GoogleTest calls TearDown even after a skipped SetUp, when there is no frame to destroy.
    if (!frame_) return;
    frame_->Destroy();
    // Destroy only schedules a top-level window for deletion; handling the pending events deletes
    // the frame before the database is closed.
    PumpGui();
    database_.Close();
    std::system(("rm -rf '" + dir_ + "'").c_str());
  }

  // As the Connect command builds it.
  void Open(std::unique_ptr<ConnectDialog>& dialog) {
    // The dialog is a child of frame_, yet owned by the caller's pointer. That pointer has to be
    // local to the test, so the dialog is gone before TearDown destroys the frame and its
    // children.
    dialog = std::make_unique<ConnectDialog>(shell_, frame_, wxID_ANY, "Connect...", wxDefaultPosition,
                                             wxDefaultSize, wxCAPTION | wxSYSTEM_MENU);
  }

  // Reads the database directly, so a test sees what was stored and not what the dialog shows.
  std::string StoredDefault(uint32_t key) {
    YString id;
    database_.GetDefaultDiagnosticSystem(key, id);
    return id.c_str();
  }

  std::string dir_;
  TarnvikDatabase database_;
  // Constructed from database_, so it has to be declared after it.
  FakeVehicleManager manager_{database_};
  FakeShellContext shell_;
  uint32_t civic_ = 0;
  wxFrame* frame_ = nullptr;
};

TEST_F(ConnectDialogTest, NamesTheVehicleAndPreselectsItsStoredSystem) {
  std::unique_ptr<ConnectDialog> dialog;
  Open(dialog);
  EXPECT_EQ(dialog->GetTitle(), "Connect...");
  EXPECT_EQ(dialog->GetName(), "dialog");
  EXPECT_EQ(dialog->GetVehicleLine()->GetLabel(), "2007 Honda Civic Sedan");
  EXPECT_EQ(Entries(dialog->GetDiagnosticSystemChoice()),
            (std::vector<std::string>{"Honda Enhanced=HONDA_ENHANCED", "Generic OBD-II=OBDII_GENERIC"}));
  // Index 1 is OBDII_GENERIC, the system stored for the Civic, although the worker lists Honda
  // Enhanced first.
  EXPECT_EQ(dialog->GetDiagnosticSystemChoice()->GetSelection(), 1);
  EXPECT_EQ(dialog->GetDiagnosticSystemChoice()->GetId(), 10385);
  EXPECT_EQ(dialog->GetAuxInputOnlyBox()->GetId(), 10400);
  EXPECT_EQ(dialog->GetAuxInputOnlyBox()->GetLabel(), "Connect only to auxiliary input devices");
  EXPECT_FALSE(dialog->GetAuxInputOnlyBox()->GetValue());
  EXPECT_EQ(dialog->GetDefaultItem(), dialog->GetConnectButton());
  EXPECT_EQ(dialog->GetConnectButton()->GetId(), wxID_OK);
  EXPECT_EQ(dialog->GetVehicleLine()->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(dialog->GetDiagnosticSystemChoice()->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
  dialog->Show();
  KeepScreenshot(GrabWindow(dialog.get()), "connect_dialog");
  dialog->Hide();
}

// A model name of 300 letters: the line ends in "..." within the width the
// dialog has for a short name, and the whole name is its tool tip.
TEST_F(ConnectDialogTest, ALongVehicleLineDoesNotWidenTheDialog) {
  std::unique_ptr<ConnectDialog> shortLine;
  Open(shortLine);
  // The width with the Civic's name is the measure for the long one, so no pixel count is fixed in
  // the test.
  const int shortWidth = shortLine->GetSize().GetWidth();

  uint32_t longKey = 0;
  const std::string model(300, 'W');
  ASSERT_EQ(database_.AddVehicle(longKey, "", 1, "2007", "Honda", model.c_str(), "Sedan"), TARNVIK_SUCCESS);
  // Has to change before the second dialog is built, since that one is to open with the long name.
  // The first dialog keeps the Civic's line.
  manager_.key = static_cast<int32_t>(longKey);
  std::unique_ptr<ConnectDialog> longLine;
  Open(longLine);
  const std::string full = "2007 Honda " + model + " Sedan";
  // The label still returns the full text; the dots belong only to what is drawn.
  EXPECT_EQ(longLine->GetVehicleLine()->GetLabel(), full);
  EXPECT_EQ(longLine->GetVehicleLine()->GetToolTipText(), full);
  EXPECT_EQ(longLine->GetSize().GetWidth(), shortWidth);
  longLine->Show();
  KeepScreenshot(GrabWindow(longLine.get()), "connect_dialog_long_model");
  longLine->Hide();
}

TEST_F(ConnectDialogTest, WithoutAVehicleTheLineIsThreeBlanksAndNothingIsSelected) {
  manager_.key = -1;
  std::unique_ptr<ConnectDialog> dialog;
  Open(dialog);
  EXPECT_EQ(dialog->GetVehicleLine()->GetLabel(), "   ");
  EXPECT_EQ(dialog->GetDiagnosticSystemChoice()->GetCount(), 2u);
  // The worker's two systems are still listed, but without a vehicle there is no stored system to
  // select.
  EXPECT_EQ(dialog->GetDiagnosticSystemChoice()->GetSelection(), wxNOT_FOUND);
}

TEST_F(ConnectDialogTest, WithoutAManagerTheDatabaseCountsAsClosed) {
  shell_.vehicleManager = nullptr;
  ConnectDialog dialog(shell_, frame_, wxID_ANY, "Connect...", wxDefaultPosition, wxDefaultSize,
                       wxCAPTION | wxSYSTEM_MENU);
  EXPECT_EQ(dialog.GetVehicleLine()->GetLabel(), "   ");
  // The generic system is selected here, whereas a manager that has no vehicle leaves the list
  // without a selection.
  EXPECT_EQ(dialog.GetDiagnosticSystemChoice()->GetSelection(), 1);
}

TEST_F(ConnectDialogTest, AChosenSystemIsStoredAtOnceAndKeptAfterCancel) {
  std::unique_ptr<ConnectDialog> dialog;
  Open(dialog);
  const int result = RunModal(*dialog, [&] {
    Choose(dialog->GetDiagnosticSystemChoice(), 0);
    // Checked while the dialog is still open, which shows that the pick is stored by itself and
    // does not wait for Connect.
    EXPECT_EQ(StoredDefault(civic_), "HONDA_ENHANCED");
    Click(*dialog, wxID_CANCEL);
  });
  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_EQ(StoredDefault(civic_), "HONDA_ENHANCED");
  EXPECT_EQ(manager_.notifications, 1);
}

TEST_F(ConnectDialogTest, TheUnknownEntryCarriesTheStoredIdBackWhenChosen) {
  // This id is not among the worker's two systems, so the dialog adds a third entry that carries
  // it and selects that one.
  ASSERT_EQ(database_.SetDefaultDiagnosticSystem(civic_, "FORD_ENHANCED"), TARNVIK_SUCCESS);
  std::unique_ptr<ConnectDialog> dialog;
  Open(dialog);
  wxChoice* choice = dialog->GetDiagnosticSystemChoice();
  ASSERT_EQ(choice->GetCount(), 3u);
  EXPECT_EQ(choice->GetSelection(), 2);
  EXPECT_EQ(Entries(choice)[2], "Unknown Diagnostic System=FORD_ENHANCED");
  // Picking another entry first stores OBDII_GENERIC, so FORD_ENHANCED can only be back in the
  // database if choosing the unknown entry writes it.
  Choose(choice, 1);
  Choose(choice, 2);
  EXPECT_EQ(StoredDefault(civic_), "FORD_ENHANCED");
}

TEST_F(ConnectDialogTest, TheAuxiliaryBoxDisablesTheChoiceAndConnectReportsIt) {
  std::unique_ptr<ConnectDialog> dialog;
  Open(dialog);
  wxChoice* choice = dialog->GetDiagnosticSystemChoice();
  const int result = RunModal(*dialog, [&] {
    // The list's enabled state is set by update-UI events, which normally come in idle time. The
    // test sends them itself before it looks at the state.
    dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(choice->IsEnabled());
    ClickCheckBox(dialog->GetAuxInputOnlyBox(), true);
    dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(choice->IsEnabled());
    ClickCheckBox(dialog->GetAuxInputOnlyBox(), false);
    dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(choice->IsEnabled());
    // Ticked again so that the dialog closes with the box on; IsAuxInputOnly is read after the
    // modal loop has ended.
    ClickCheckBox(dialog->GetAuxInputOnlyBox(), true);
    Click(*dialog, wxID_OK);
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_TRUE(dialog->IsAuxInputOnly());
}

TEST_F(ConnectDialogTest, EveryWayOutEndsWithItsResult) {
  struct WayOut {
    const char* name;
    std::function<void(ConnectDialog&)> act;
    int result;
  };
  // Two of the buttons end the dialog with their own id, which tells the caller what to do next.
  // Escape gives the same result as Cancel.
  const WayOut ways[] = {
      {"Connect", [](ConnectDialog& d) { Click(d, wxID_OK); }, wxID_OK},
      {"Change Vehicle", [](ConnectDialog& d) { Click(d, ID_CHANGE_VEHICLE); }, ID_CHANGE_VEHICLE},
      {"Adjust Settings", [](ConnectDialog& d) { Click(d, ID_ADJUST_SETTINGS); }, ID_ADJUST_SETTINGS},
      {"Cancel", [](ConnectDialog& d) { Click(d, wxID_CANCEL); }, wxID_CANCEL},
      {"Escape", [](ConnectDialog& d) { PressEscape(d); }, wxID_CANCEL},
  };
  for (const WayOut& way : ways) {
    SCOPED_TRACE(way.name);
    // A new dialog for each way out, so the result of one cannot carry over to the next.
    std::unique_ptr<ConnectDialog> dialog;
    Open(dialog);
    ConnectDialog& d = *dialog;
    EXPECT_EQ(RunModal(d, [&] { way.act(d); }), way.result);
    EXPECT_FALSE(dialog->IsAuxInputOnly());
  }
  // No pick was made, so leaving the dialog, even by Connect, must not store or announce a system.
  EXPECT_EQ(manager_.notifications, 0);
}

TEST_F(ConnectDialogTest, TheButtonsReadAsTabledInTheirOrder) {
  std::unique_ptr<ConnectDialog> dialog;
  Open(dialog);
  const std::pair<wxWindowID, const char*> buttons[] = {
      {wxID_OK, "C&onnect"},
      {ID_CHANGE_VEHICLE, "Change &Vehicle"},
      {ID_ADJUST_SETTINGS, "&Adjust Settings"},
      {wxID_CANCEL, "&Cancel"}};
  // Starts below zero so that a button at the left edge still passes. After that each button has
  // to lie strictly to the right of the one before.
  int lastX = -1;
  for (const auto& [id, label] : buttons) {
    auto* button = dynamic_cast<wxButton*>(dialog->FindWindow(id));
    ASSERT_NE(button, nullptr) << label;
    EXPECT_EQ(button->GetLabel(), label);
    EXPECT_GT(button->GetPosition().x, lastX) << label;
    lastX = button->GetPosition().x;
  }
}

// A worker that runs: its lists are taken as the current vehicle's only
// after it answered the dialog's question, which it does after every
// command posted before it (the parameter set of the vehicle selected).
class ConnectDialogWorkerTest : public ConnectDialogTest {
 protected:
  void SetUp() override {
    ConnectDialogTest::SetUp();
    // A skip in the base SetUp returns only from that function, so this one has to notice it and
    // stop as well.
    if (!frame_) return;
    SetMainEventTarget(frame_);
    shell_.workerRunning = true;
  }
  void TearDown() override {
    // The target is cleared before the base class destroys the frame, so that events are not sent
    // to a deleted window.
    if (frame_) SetMainEventTarget(nullptr);
    ConnectDialogTest::TearDown();
  }
};

TEST_F(ConnectDialogWorkerTest, ThePreviousVehiclesListIsNeverStoredAndIsReplacedWhenTheWorkerCatchesUp) {
  std::unique_ptr<ConnectDialog> dialog;
  Open(dialog);
  wxChoice* choice = dialog->GetDiagnosticSystemChoice();
  // Opening the dialog posts a single question to the worker. The test takes it out and holds it,
  // and so decides when the answer comes.
  const std::vector<ReplyTarget> questions = TakeWorkerQuestions(shell_);
  ASSERT_EQ(questions.size(), 1u);
  dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_FALSE(choice->IsEnabled());
  // The pick is made although the list is disabled, to show that the dialog itself also refuses to
  // store it: the Civic keeps OBDII_GENERIC and the manager is not notified.
  Choose(choice, 0);
  EXPECT_EQ(StoredDefault(civic_), "OBDII_GENERIC");
  EXPECT_EQ(manager_.notifications, 0);

  // The Civic's parameter set arrives before the answer.
  SetWorkerSystems(shell_, {"OBDII_GENERIC", "HONDA_ABS"}, {"Generic OBD-II", "Honda ABS"});
  // The answer makes the dialog read the worker's lists again. The stored OBDII_GENERIC is now the
  // first entry, so the selection becomes 0.
  Answer(questions[0]);
  EXPECT_EQ(Entries(choice), (std::vector<std::string>{"Generic OBD-II=OBDII_GENERIC", "Honda ABS=HONDA_ABS"}));
  EXPECT_EQ(choice->GetSelection(), 0);
  dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_TRUE(choice->IsEnabled());
  Choose(choice, 1);
  EXPECT_EQ(StoredDefault(civic_), "HONDA_ABS");
  EXPECT_EQ(manager_.notifications, 1);
}

TEST_F(ConnectDialogWorkerTest, AVehicleSelectedWhileOpenIsFollowed) {
  uint32_t fiesta = 0;
  ASSERT_EQ(database_.AddVehicle(fiesta, "", 1, "2011", "Ford", "Fiesta", "Hatchback"), TARNVIK_SUCCESS);
  ASSERT_EQ(database_.SetDefaultDiagnosticSystem(fiesta, "FORD_ENHANCED"), TARNVIK_SUCCESS);
  std::unique_ptr<ConnectDialog> dialog;
  Open(dialog);
  wxChoice* choice = dialog->GetDiagnosticSystemChoice();
  // Answered at once, so the Civic's list counts as current before the vehicle changes.
  Answer(TakeWorkerQuestions(shell_).at(0));

  manager_.SelectVehicle(static_cast<int32_t>(fiesta));
  // Still the Civic's systems: a pick from them is not the Fiesta's.
  Choose(choice, 0);
  EXPECT_EQ(StoredDefault(fiesta), "FORD_ENHANCED");
  EXPECT_EQ(StoredDefault(civic_), "OBDII_GENERIC");
  // After this pass the dialog names the Fiesta, has disabled the list and has put a new question
  // to the worker, since the old answer was for the Civic.
  dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_EQ(dialog->GetVehicleLine()->GetLabel(), "2011 Ford Fiesta Hatchback");
  EXPECT_FALSE(choice->IsEnabled());
  const std::vector<ReplyTarget> questions = TakeWorkerQuestions(shell_);
  ASSERT_EQ(questions.size(), 1u);

  SetWorkerSystems(shell_, {"OBDII_GENERIC", "FORD_ENHANCED"}, {"Generic OBD-II", "Ford Enhanced"});
  Answer(questions[0]);
  // FORD_ENHANCED, stored for the Fiesta before the dialog opened, is the second entry of the new
  // list.
  EXPECT_EQ(choice->GetSelection(), 1);
  dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_TRUE(choice->IsEnabled());
  // Following the vehicle only changes the selection shown. It is not a pick, so nothing is
  // announced.
  EXPECT_EQ(manager_.notifications, 0);
}

}  // namespace
