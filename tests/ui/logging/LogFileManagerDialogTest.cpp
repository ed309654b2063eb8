// The "Log File Manager" dialog on the display (Xvfb) over a scratch vehicle
// database: its list, totals and filters, the buttons a selection enables,
// rename, delete and import, and its keyboard.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <memory>
#include <string>
#include <vector>

#include "ScratchLogManagerPort.h"
#include "engine/logfile/LogFileV4.h"
#include "tests/app/ColumnChecks.h"
#include "tests/app/WindowShot.h"
#include "tests/app/config/WhenModal.h"
#include "tests/support/ComboTabStops.h"
#include "tests/support/FakeShellContext.h"
#include "tests/support/GuiTest.h"
#include "tests/support/Keyboard.h"
#include "tests/tarnvik/TarnvikTestFiles.h"
#include "tests/ui/vehicle/VehicleDialogTest.h"
#include "ui/logging/DataImportWizard.h"
#include "ui/logging/LogFileManagerDialog.h"

namespace {

// Runs the log manager dialog over a database file made for each test and checks its list, labels,
// buttons and messages. A test first stores vehicles and logs and sets up port_, then calls
// Open(), which builds the dialog and hands the port over to it. After that it acts through
// Select, ChooseFilter or a button press and reads the result from the list, from port_->lines or
// from the database's rows as listed. Message boxes and modal dialogs block their caller, so their
// answers are set up before the press that brings them up.
class LogFileManagerDialogTest : public TarnvikFileTest {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    TarnvikFileTest::SetUp();
    ASSERT_EQ(database_.Open(Path().c_str(), TARNVIK_OPEN_CREATE), 0u);
    // The port works on the fixture's own database, which stays alive until the dialog and the
    // port with it are gone.
    port_ = new ScratchLogManagerPort(&database_);
  }
  // Before Open() the port still belongs to the fixture and is deleted here; afterwards the dialog
  // deletes it. After an early end of SetUp both pointers are null, and deleting null does
  // nothing.
  void TearDown() override {
    if (dialog_) dialog_->Destroy();
    else delete port_;
    // Lets the deletion scheduled by Destroy() happen before the base class clears up.
    PumpGui();
    TarnvikFileTest::TearDown();
  }
  // The body style is fixed, so a vehicle reads as "2007 Honda Civic Sedan" in the list and the
  // filter box. A failure is reported but does not stop the test.
  uint32_t AddVehicle(const char* year, const char* make, const char* model) {
    uint32_t key = 0;
    EXPECT_EQ(database_.AddVehicle(key, "", 0, year, make, model, "Sedan"), 0u);
    return key;
  }
  // A vehicle of -1 stores the log without one, and a time of 0 is listed as "Never". The content
  // is a run of 'x' of the given size, enough for the list and totals but not a log to be read.
  uint32_t AddLog(int32_t vehicle, const char* name, uint64_t size, uint64_t time = 0, const char* comment = "") {
    const std::string bytes(size, 'x');
    uint32_t key = 0;
    EXPECT_EQ(database_.AddLogFile(key, uint32_t(vehicle), name, time, comment, size, bytes.data()), 0u);
    return key;
  }
  // To be called once a test: a second call would give the same port to two owners.
  void Open() {
    dialog_ = new LogFileManagerDialog(shell_, std::unique_ptr<LogManagerPort>(port_), nullptr);
    dialog_->Move(OutOfTheWay(dialog_->GetSize()));
  }
  // Reads the rows afresh on each call, top to bottom, so it also shows the order of the list.
  std::vector<std::string> Column(int column) {
    std::vector<std::string> texts;
    for (int i = 0; i < dialog_->GetList()->GetItemCount(); ++i)
      texts.push_back(dialog_->GetList()->GetItemText(i, column).utf8_string());
    return texts;
  }
  // Makes exactly the given rows selected, and an empty list clears the selection. The mask limits
  // the change to the selected bit, leaving the focus alone. The update at the end brings the
  // buttons in line, without which Enabled() could read an old state.
  void Select(std::vector<int> items) {
    wxListCtrl* list = dialog_->GetList();
    for (int i = 0; i < list->GetItemCount(); ++i) list->SetItemState(i, 0, wxLIST_STATE_SELECTED);
    for (int item : items) list->SetItemState(item, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    PumpGui();
    dialog_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  }
  // Reads the state as of the last UI update, which Select and ChooseFilter both run.
  bool Enabled(int id) { return dialog_->FindWindow(id)->IsEnabled(); }
  // SetValue() sends no event, so the one a click would send is built here; without it the dialog
  // would not reload its list.
  void ChooseFilter(int id) {
    auto* button = dynamic_cast<wxRadioButton*>(dialog_->FindWindow(id));
    button->SetValue(true);
    wxCommandEvent chosen(wxEVT_RADIOBUTTON, id);
    chosen.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(chosen);
    dialog_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  }

  TarnvikDatabase database_;
  FakeShellContext shell_;
  ScratchLogManagerPort* port_ = nullptr;  // owned by the dialog once open
  LogFileManagerDialog* dialog_ = nullptr;
};

// The logging dialogs are known to wx under their own names, for creation by
// name: a blank window of the class.
TEST(LoggingDialogClasses, AreMadeByName) {
  SKIP_WITHOUT_DISPLAY();
  // The lambdas capture nothing and so convert to plain function pointers. Each is false for null,
  // which is what an unknown class name gives.
  const struct {
    const char* name;
    bool (*isOfClass)(wxObject*);
  } classes[] = {
      {"LogFileManagerDialog", [](wxObject* o) { return dynamic_cast<LogFileManagerDialog*>(o) != nullptr; }},
      {"DataImportWizard", [](wxObject* o) { return dynamic_cast<DataImportWizard*>(o) != nullptr; }},
  };
  for (const auto& c : classes) {
    std::unique_ptr<wxObject> blank(wxCreateDynamicObject(c.name));
    EXPECT_TRUE(c.isOfClass(blank.get())) << c.name;
  }
}

TEST_F(LogFileManagerDialogTest, AnEmptyDatabaseShowsNoLogsAndZeroMegabytes) {
  Open();
  EXPECT_EQ(dialog_->GetList()->GetItemCount(), 0);
  EXPECT_EQ(dialog_->GetCountText()->GetLabel(), "0 log files");
  EXPECT_EQ(dialog_->GetSizeText()->GetLabel(), "0.00 MB");
  // -1 stands for no single selected log: here none, and in a later test two.
  EXPECT_EQ(dialog_->GetSelectedLogFileKey(), -1);
}

TEST_F(LogFileManagerDialogTest, ListsTheCurrentVehiclesLogsWithSizesTimesAndTotals) {
  const uint32_t civic = AddVehicle("2007", "Honda", "Civic");
  AddVehicle("1999", "Ford", "Focus");
  // A megabyte is 1048576 bytes here, so the three logs read 1.00, 0.50 and 0.00 and their sum,
  // 1572864 bytes, reads 1.50. The language "DE" turns the points into commas.
  AddLog(int32_t(civic), "one", 1048576, 0, "first notes");
  AddLog(int32_t(civic), "half", 524288, 1765825200000ull);
  AddLog(int32_t(civic), "empty", 0);
  // Set before Open(), so the dialog's first list is already that of the Civic and the box shows
  // its name.
  port_->currentVehicle = int32_t(civic);
  port_->language = "DE";
  Open();
  EXPECT_EQ(Column(0), (std::vector<std::string>{"one", "half", "empty"}));
  EXPECT_EQ(Column(1), std::vector<std::string>(3, "2007 Honda Civic Sedan"));
  EXPECT_EQ(Column(2)[0], "Never");
  // The text of a stored time is not fixed here, only that it is not taken for an unset one.
  EXPECT_NE(Column(2)[1], "Never");
  EXPECT_EQ(Column(3), (std::vector<std::string>{"1,00 MB", "0,50 MB", "0,00 MB"}));
  EXPECT_EQ(dialog_->GetCountText()->GetLabel(), "3 log files");
  EXPECT_EQ(dialog_->GetSizeText()->GetLabel(), "1,50 MB");
  EXPECT_EQ(dialog_->GetVehicleBox()->GetStringSelection(), "2007 Honda Civic Sedan");

  Select({0});
  EXPECT_EQ(dialog_->GetNotes()->GetValue(), "first notes");
  EXPECT_TRUE(Enabled(LogFileManagerDialog::kLoadId));
  dialog_->Show();
  PumpGui();
  EXPECT_EQ(ClippedListTexts(dialog_->GetList()), "") << "times and sizes read whole";
  EXPECT_TRUE(KeepScreenshot(GrabWindow(dialog_), "log_file_manager"));
}

TEST_F(LogFileManagerDialogTest, TwoSelectedLogsLeaveOnlyDeleteOn) {
  // Logs without a vehicle show at once, because the port names no current vehicle in this test.
  AddLog(-1, "a", 10);
  AddLog(-1, "b", 10);
  Open();
  Select({});
  for (int id : {LogFileManagerDialog::kLoadId, LogFileManagerDialog::kRenameId, LogFileManagerDialog::kExportId,
                 LogFileManagerDialog::kDeleteId})
    EXPECT_FALSE(Enabled(id)) << id;
  Select({0, 1});
  // Two selected logs give the same -1 as none, so a caller cannot tell the two cases apart by the
  // key.
  EXPECT_EQ(dialog_->GetSelectedLogFileKey(), -1);
  for (int id : {LogFileManagerDialog::kLoadId, LogFileManagerDialog::kRenameId, LogFileManagerDialog::kExportId})
    EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_TRUE(Enabled(LogFileManagerDialog::kDeleteId));
  // Import and loading from a file need no stored log, so the selection does not matter to them.
  EXPECT_TRUE(Enabled(LogFileManagerDialog::kImportId));
  EXPECT_TRUE(Enabled(LogFileManagerDialog::kLoadFromFileId));
}

TEST_F(LogFileManagerDialogTest, FiltersByCurrentAllOrAChosenVehicle) {
  const uint32_t civic = AddVehicle("2007", "Honda", "Civic");
  const uint32_t focus = AddVehicle("1999", "Ford", "Focus");
  AddLog(int32_t(civic), "civic", 1);
  AddLog(int32_t(focus), "focus", 1);
  AddLog(-1, "loose", 1);
  Open();
  // Open() runs no UI update, and the check below that the vehicle box is off depends on one.
  dialog_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  // No vehicle selected: the logs stored without one.
  EXPECT_EQ(Column(0), std::vector<std::string>{"loose"});
  EXPECT_FALSE(dialog_->GetVehicleBox()->IsEnabled());
  ChooseFilter(LogFileManagerDialog::kAllVehiclesId);
  // This filter takes in the log without a vehicle too, in the order of storing.
  EXPECT_EQ(Column(0), (std::vector<std::string>{"civic", "focus", "loose"}));
  ChooseFilter(LogFileManagerDialog::kSpecificVehicleId);
  EXPECT_TRUE(dialog_->GetVehicleBox()->IsEnabled());
  wxComboBox* box = dialog_->GetVehicleBox();
  // Like the radio buttons, the box sends no event when set from code, so the next lines send it.
  box->SetStringSelection("2007 Honda Civic Sedan");
  wxCommandEvent chosen(wxEVT_COMBOBOX, box->GetId());
  chosen.SetEventObject(box);
  box->GetEventHandler()->ProcessEvent(chosen);
  EXPECT_EQ(Column(0), std::vector<std::string>{"civic"});
}

TEST_F(LogFileManagerDialogTest, AnEmptyRenameKeepsTheNameAndANewNameIsStored) {
  AddLog(-1, "Morning run", 1);
  Open();
  Select({0});
  // The empty name goes first: in the second round the question must still offer "Morning run",
  // which proves that the first changed nothing.
  for (const char* typed : {"", "Evening run"}) {
    WhenModal<wxTextEntryDialog> person([&](wxTextEntryDialog& question) {
      EXPECT_EQ(question.GetValue(), Column(0)[0]);
      question.SetValue(typed);
      question.EndModal(wxID_OK);
    });
    PressButton(dialog_, LogFileManagerDialog::kRenameId);
    // Selects the row again so that the next rename has its one log, whatever the list did after
    // the last one.
    Select({0});
  }
  EXPECT_EQ(Column(0), std::vector<std::string>{"Evening run"});
}

TEST_F(LogFileManagerDialogTest, AFailingDeleteIsCountedAndShownInABox) {
  AddLog(-1, "a", 1);
  const uint32_t stuck = AddLog(-1, "b", 1);
  AddLog(-1, "c", 1);
  // Makes the port refuse this one key, while the logs before and after it can still be deleted.
  port_->failingDeletes.insert(stuck);
  Open();
  Select({0, 1, 2});
  ModalDialogAnswers answers({{"Are you sure", wxID_YES}, {"could not be deleted", wxID_OK}});
  PressButton(dialog_, LogFileManagerDialog::kDeleteId);
  // One box for the question and one for the failure, however many logs are selected.
  EXPECT_EQ(answers.Seen().size(), 2u);
  // The first line counts the logs chosen, 3, and the second those really deleted, 2. The failure
  // does not stop the run, since "c" comes after the stuck "b" and is gone too.
  EXPECT_EQ(port_->lines,
            (std::vector<std::string>{"Deleting 3 log files from the database...", "2 log files deleted."}));
  EXPECT_EQ(Column(0), std::vector<std::string>{"b"});
  EXPECT_EQ(dialog_->GetCountText()->GetLabel(), "1 log files");
}

TEST_F(LogFileManagerDialogTest, DeclinedDeleteKeepsEverything) {
  AddLog(-1, "a", 1);
  Open();
  Select({0});
  ModalDialogAnswers answers({{"Are you sure", wxID_NO}});
  PressButton(dialog_, LogFileManagerDialog::kDeleteId);
  EXPECT_EQ(Column(0), std::vector<std::string>{"a"});
  // The console stays empty, so the question comes before the line that announces the deletion.
  EXPECT_TRUE(port_->lines.empty());
}

TEST_F(LogFileManagerDialogTest, AnImportWithoutAVehicleIsListedUnderAllAndUnderCurrentOnlyWithoutOne) {
  const uint32_t civic = AddVehicle("2007", "Honda", "Civic");
  {
    LogFileV4 log;
    // One frame without values is enough for a file that the import accepts.
    log.BeginFrame(5);
    ASSERT_TRUE(log.EndFrame());
    ASSERT_EQ(log.SaveToFile(Path("trip.lgf").c_str(), "", nullptr, nullptr), 0u);
  }
  port_->dialogPath = Path("trip.lgf");
  port_->dialogName = "trip";
  // The import asks for a vehicle, and this answers with none although the Civic is the current
  // one.
  port_->chosenVehicle = -1;
  port_->currentVehicle = int32_t(civic);
  Open();
  PressButton(dialog_, LogFileManagerDialog::kImportId);
  EXPECT_EQ(port_->lines.back(), "Log file imported successfully.");
  // The import succeeded, yet the list stays empty: it shows the Civic's logs and this one has no
  // vehicle.
  EXPECT_TRUE(Column(0).empty());
  ChooseFilter(LogFileManagerDialog::kAllVehiclesId);
  EXPECT_EQ(Column(0), std::vector<std::string>{"trip"});
  EXPECT_EQ(Column(1), std::vector<std::string>{"Invalid Vehicle"});
  // The dialog asks the port for the current vehicle when the filter is chosen, so the change
  // shows only after the next line.
  port_->currentVehicle = -1;
  ChooseFilter(LogFileManagerDialog::kCurrentVehicleId);
  EXPECT_EQ(Column(0), std::vector<std::string>{"trip"});
}

// The path in the box's text, where it shows whole, with why.
TEST_F(LogFileManagerDialogTest, AFailedImportShowsItsBoxWithThePathAndWhy) {
  // The file is never made, so opening it fails with error 2, "No such file or directory".
  port_->dialogPath = Path("missing.lgf");
  Open();
  ModalDialogAnswers answers({{"Error opening log file for import!", wxID_OK}});
  PressButton(dialog_, LogFileManagerDialog::kImportId);
  // An ASSERT, since the next check reads the first entry and would run off an empty list.
  ASSERT_EQ(answers.Seen().size(), 1u);
  EXPECT_EQ(answers.Seen()[0], "Error\nError opening log file for import!\n\nFile: " + Path("missing.lgf") +
                                   "\nReason: No such file or directory");
  // The console line carries the error number and no path; the box has the path and no number.
  EXPECT_EQ(port_->lines.back(), "ERROR: Error opening log file for import! Error 2.\nReason: No such file or directory");
}

// A stored log exported into a folder that is not there: the box names the
// file and the system's reason, the console line the reason too.
TEST_F(LogFileManagerDialogTest, AFailedExportSaysWhy) {
  AddLog(-1, "a", 10);
  // The folder "gone" is never made, so the target cannot be created although the log itself is in
  // the database.
  port_->dialogPath = Path("gone/a.lgf");
  Open();
  Select({0});
  ModalDialogAnswers answers({{"Log file export failed!", wxID_OK}});
  PressButton(dialog_, LogFileManagerDialog::kExportId);
  ASSERT_EQ(answers.Seen().size(), 1u);
  EXPECT_EQ(answers.Seen()[0],
            "Error\nLog file export failed!\n\nFile: " + Path("gone/a.lgf") + "\nReason: No such file or directory");
  EXPECT_EQ(port_->lines.back(), "ERROR: Log file export failed!\nReason: No such file or directory");
}

TEST_F(LogFileManagerDialogTest, EscapeClosesEnterLoadsTheSelectedLogAndTabMovesOn) {
  const uint32_t key = AddLog(-1, "a", 1);
  Open();
  EXPECT_EQ(CheckComboBoxTabStops(dialog_), 1) << "the vehicle filter is one stop";
  {
    // Set up before ShowModal(), which returns only once the dialog closes. The block ends this
    // helper before the next one is made for the second showing.
    WhenModal<LogFileManagerDialog> person([](LogFileManagerDialog& dialog) { PressEscape(dialog); });
    EXPECT_EQ(dialog_->ShowModal(), wxID_CANCEL);
  }
  EXPECT_TRUE(port_->loads.empty());
  {
    WhenModal<LogFileManagerDialog> person([&](LogFileManagerDialog& dialog) {
      // Enter in a list acts on the focused row, so the row gets the focus as well as the
      // selection.
      dialog.GetList()->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                     wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
      TypeKeys(dialog.GetList(), {WXK_TAB});
      EXPECT_FALSE(HasFocusIn(dialog.GetList()));
      // Enter on the list loads its log, and the dialog closes before the
      // key comes up again.
      dialog.GetList()->SetFocus();
      // The Enter key goes to whatever has the focus, so it may be sent only once the list has it
      // back from the Tab above.
      ASSERT_TRUE(PumpUntil([&] { return HasFocusIn(dialog.GetList()); }));
      wxUIActionSimulator().Char(WXK_RETURN);
      EXPECT_TRUE(PumpUntil([&] { return !dialog.IsModal(); }));
    });
    EXPECT_EQ(dialog_->ShowModal(), wxID_OK);
  }
  // Exactly one load, with the key of the stored log: one press of Enter must not load it twice.
  EXPECT_EQ(port_->loads, std::vector<int32_t>{int32_t(key)});
}

}  // namespace
