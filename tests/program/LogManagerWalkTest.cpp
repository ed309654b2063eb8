// A person's stored logs from an empty home folder: a vehicle made through
// the vehicle dialogs, a recording from the Simulated Vehicle stored as
// "Morning run", then the log file manager: the log listed with its
// vehicle, time and size, renamed "Evening run", exported to
// ~/evening.lgf, deleted, imported again with the vehicle and loaded; the
// properties show the privatized VIN and edited notes mark the log modified.
#include <gtest/gtest.h>

#include <wx/choicdlg.h>
#include <wx/listctrl.h>
#include <wx/textdlg.h>

#include <string>
#include <vector>

#include "ProgramWalk.h"
#include "app/logging/LogFileController.h"
#include "app/logging/SaveLogFileDialog.h"
#include "app/base/CommandIds.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "app/toolwindows/VehicleManagerInterface.h"
#include "app/worker/Obd2Thread.h"
#include "foundation/YMemoryStream.h"
#include "tarnvik/TarnvikDatabase.h"
#include "tests/app/WindowShot.h"
#include "tests/foundation/StreamTestSupport.h"
#include "ui/logging/LogFileManagerDialog.h"
#include "ui/logging/LogFilePropertiesDialog.h"
#include "tests/support/ProgramObjects.h"

namespace {

// The VIN the Simulated Vehicle is told to report. The properties dialog at the end of the walk
// must show its first eleven characters followed by six x, and nowhere the whole number.
constexpr char kVin[] = "1HGCM82633A004352";

// The texts of one list row in column order, as UTF-8: 0 is the log's name, 1 its vehicle, 2 a
// time and 3 the size. An expected wxString goes through utf8_string() before it is compared with
// them.
std::vector<std::string> Row(wxListCtrl* list, int item) {
  std::vector<std::string> texts;
  for (int column = 0; column < list->GetColumnCount(); ++column)
    texts.push_back(list->GetItemText(item, column).utf8_string());
  return texts;
}

// Clears the state of every row first, so that a selection left from an earlier step cannot make a
// button act on two logs. The update-UI pass runs at once rather than at the next idle time, so
// button states that hang on the selection are current before the next press.
void SelectOnly(LogFileManagerDialog& dialog, int item) {
  wxListCtrl* list = dialog.GetList();
  for (int i = 0; i < list->GetItemCount(); ++i) list->SetItemState(i, 0, wxLIST_STATE_SELECTED);
  list->SetItemState(item, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
}

class LogManagerWalkTest : public ProgramWalkTest {
 protected:
  // The answer set in the test holds a reference to a local path, so it must not stay installed
  // once the test body has returned. Clearing it here also covers a test that an ASSERT ended
  // early.
  void TearDown() override {
    SetLogFileDialogAnswerForTesting({});
    ProgramWalkTest::TearDown();
  }
};

TEST_F(LogManagerWalkTest, StoredLogRenamedExportedDeletedImportedAndLoaded) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  SetSimulatedVehicle(std::string("bus=can11; delay=0; vin=") + kVin);
  {
    // The vehicle dialogs come before the connection prompts, so their steps are joined in that
    // order into one list for a single start.
    std::vector<PersonStep> steps = NewVehicleSteps({"2007", "Honda", "Civic", "Sedan", "O'Brien", ""});
    for (PersonStep& step : ConnectPromptSteps()) steps.push_back(step);
    ASSERT_TRUE(StartConnected(steps));
  }
  EXPECT_TRUE(MenuItemEnabled(ID_IMPORT_DATA));
  Command(ID_RECORD);
  ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsRecording(); }));
  EXPECT_FALSE(MenuItemEnabled(ID_IMPORT_DATA));
  RunProgramFor(std::chrono::seconds(3));
  // Three seconds may give few frames on a busy machine; this goes on until the log has more than
  // five.
  ASSERT_TRUE(RecordUntilTheLogHoldsMoreThan(5));
  Command(ID_STOP);
  // Stopping takes effect on the worker later than the command, so the frame count is read only
  // after logging has ended; the reloaded log is compared with it.
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
  LogFileController& log = *Frame()->GetLogFileController();
  const uint32_t frames = log.GetDocument().GetFrameCount();
  ASSERT_GT(frames, 5u);
  {
    PersonAtScreen person({{"Save Log File", wxID_NONE, [](wxDialog& dialog) {
                              TypeInto(dialog, SaveLogFileDialog::kNameId, "Morning run");
                              PressButton(&dialog, wxID_OK);
                            }}});
    Command(ID_SAVE_LOG_FILE_AS);
  }
  ASSERT_TRUE(log.IsStoredInDatabase());

  const std::string exported = Home() + "/evening.lgf";
  // Export and import both get this same path, whatever the dialog was asked for, so the import
  // reads back the very file the export wrote.
  SetLogFileDialogAnswerForTesting([&](bool, const wxString&, const wxString&, wxString& path) {
    path = wxString::FromUTF8(exported);
    return int(wxID_OK);
  });
  const wxString vehicle = "2007 Honda Civic Sedan (O'Brien)";
  std::string exportedBytes;
  {
    // The first step's action runs while the manager is open. Its Rename, Delete and Import
    // presses each bring up a further dialog, answered by the steps after it, which stand in the
    // order of those presses.
    PersonAtScreen person({
        {"Log File Manager", wxID_NONE,
         [&](wxDialog& shown) {
           auto& dialog = dynamic_cast<LogFileManagerDialog&>(shown);
           wxListCtrl* list = dialog.GetList();
           ASSERT_EQ(list->GetItemCount(), 1);
           const std::vector<std::string> row = Row(list, 0);
           EXPECT_EQ(row[0], "Morning run");
           EXPECT_EQ(row[1], vehicle.utf8_string());
           EXPECT_NE(row[2], "Never");
           // Only the unit is checked, as the size varies with the recording: for "0.1 MB", six
           // characters long, substr(3) gives " MB".
           EXPECT_EQ(row[3].substr(row[3].size() - 3), " MB");
           SelectOnly(dialog, 0);
           KeepScreenshot(GrabWindow(&dialog), "log_manager_walk_list");

           PressButton(&dialog, LogFileManagerDialog::kRenameId);
           EXPECT_EQ(Row(list, 0)[0], "Evening run");
           // Selected anew before each press, so the walk does not depend on what the rename or
           // the export does to the selection.
           SelectOnly(dialog, 0);
           PressButton(&dialog, LogFileManagerDialog::kExportId);
           // Read before the delete and kept for the comparison with the database row that the
           // import makes.
           exportedBytes = streamtest::ReadFile(exported);
           EXPECT_FALSE(exportedBytes.empty());

           SelectOnly(dialog, 0);
           PressButton(&dialog, LogFileManagerDialog::kDeleteId);
           EXPECT_EQ(list->GetItemCount(), 0);

           PressButton(&dialog, LogFileManagerDialog::kImportId);
           ASSERT_EQ(list->GetItemCount(), 1);
           // An imported log is named after its file, evening.lgf, and not "Evening run", the name
           // it had when it was exported.
           EXPECT_EQ(Row(list, 0)[0], "evening");
           EXPECT_EQ(Row(list, 0)[1], vehicle.utf8_string());
           SelectOnly(dialog, 0);
           PressButton(&dialog, LogFileManagerDialog::kLoadId);
         }},
        {"Rename Log File", wxID_OK,
         [](wxDialog& dialog) { dynamic_cast<wxTextEntryDialog&>(dialog).SetValue("Evening run"); }},
        {"Confirm", wxID_YES},
        {"Select a Vehicle", wxID_OK,
         [](wxDialog& dialog) { dynamic_cast<wxSingleChoiceDialog&>(dialog).SetSelection(0); }},
    });
    Command(ID_LOG_FILE_MANAGER);
    EXPECT_EQ(CountContaining(person.Seen(), "Log File Manager"), 1u);
  }
  EXPECT_EQ(log.GetFileName(), "evening");
  EXPECT_EQ(log.GetDocument().GetFrameCount(), frames);
  EXPECT_FALSE(log.IsModified());

  // The stored bytes are the exported file's.
  {
    TarnvikDatabase& database = GetVehicleManager()->GetDatabase();
    std::unique_ptr<YMemoryStream> data;
    // The key is that of the log just loaded, so this reads the imported row, the first one having
    // been deleted.
    ASSERT_EQ(database.GetLogFileData(uint32_t(log.GetDatabaseLogKey()), data), 0u);
    int64_t size = 0;
    data->GetSize(size);
    // Built with an explicit length, because a zero byte in the log data would otherwise end the
    // string early.
    EXPECT_EQ(std::string(static_cast<const char*>(data->GetBuffer()), size_t(size)), exportedBytes);
  }

  {
    PersonAtScreen person({{"Log File Properties", wxID_NONE, [](wxDialog& shown) {
                              auto& dialog = dynamic_cast<LogFilePropertiesDialog&>(shown);
                              EXPECT_NE(dialog.GetVehicleHtml().Find("1HGCM82633Axxxxxx"), wxNOT_FOUND);
                              EXPECT_EQ(dialog.GetVehicleHtml().Find(kVin), wxNOT_FOUND);
                              EXPECT_NE(dialog.GetVehicleHtml().Find("Honda"), wxNOT_FOUND);
                              TypeInto(dialog, LogFilePropertiesDialog::kNotesId, "Cold start, light traffic");
                              KeepScreenshot(GrabWindow(&dialog), "log_manager_walk_properties");
                              PressButton(&dialog, wxID_OK);
                            }}});
    Command(ID_LOG_PROPERTIES);
  }
  EXPECT_EQ(log.GetDocument().GetComment(), "Cold start, light traffic");
  EXPECT_TRUE(log.IsModified());
  // The star after the name marks the unsaved notes. The title may follow the change a little
  // later, so the walk waits for it.
  EXPECT_TRUE(RunProgramUntil([&] { return Frame()->GetTitle().Contains("[evening*]"); })) << Frame()->GetTitle();

  {
    PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
    ExitProgram();
  }
}

}  // namespace
