/*
 * Drives the vehicle manager dialog through its own buttons, list rows and events, and checks what
 * it shows, what it writes through the manager and when it lets the user leave. Where no modal
 * result matters, Open shows the dialog without a modal loop and the fixture destroys it
 * afterwards; the tests about leaving and double-clicking run it modally. Handlers for modal
 * dialogs are set up before the press or call that opens them, because that call returns only once
 * the inner dialog has closed. Rows added behind an open dialog appear only after
 * PopulateVehicleList.
 */
#include "ui/vehicle/VehicleManagerDialog.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/image.h>
#include <wx/listctrl.h>

#include "tests/app/config/WhenModal.h"
#include "tests/app/ColumnChecks.h"
#include "tests/app/WindowShot.h"
#include "tests/ui/vehicle/VehicleManagerTestSupport.h"
#include "ui/vehicle/VehicleSettingsDialog.h"

namespace {

// Types texts into the settings dialog's boxes (empty: left alone) and presses a button.
void AnswerSettings(VehicleSettingsDialog& dialog, const std::vector<wxString>& details, const wxString& owner,
                    int button) {
  // The order here fixes the meaning of details: index 0 is the year, then make, model and type.
  // Callers may pass fewer than four texts, but not more.
  const int ids[] = {VehicleSettingsDialog::ID_YEAR, VehicleSettingsDialog::ID_MAKE, VehicleSettingsDialog::ID_MODEL,
                     VehicleSettingsDialog::ID_TYPE};
  // An empty text keeps what the dialog filled in, so {"", "", "Accord", ""} changes the model
  // alone and {"1990"} the year alone. For the same reason this helper cannot clear a box.
  for (size_t i = 0; i < details.size(); ++i)
    if (!details[i].empty()) dynamic_cast<wxComboBox*>(dialog.FindWindow(ids[i]))->SetValue(details[i]);
  auto* ownerBox = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(VehicleSettingsDialog::ID_OWNER_NAME));
  if (!owner.empty()) ownerBox->SetValue(owner);
  // The press comes last because OK reads the boxes and either button ends the dialog.
  PressButton(&dialog, button);
}

// Adds one modeless dialog to the manager fixture. dialog_ remembers only the latest dialog Open
// created, so a test calls Open once.
class VehicleManagerDialogTest : public VehicleManagerTest {
 protected:
  void TearDown() override {
    // The dialog was built on *manager_, so it is given up before the base class tears down its
    // own state. The pointer is null when a test was skipped or ran its dialog modally.
    if (dialog_) dialog_->Destroy();
    dialog_ = nullptr;
    VehicleManagerTest::TearDown();
  }

  // The dialog shown without a modal loop, as ShowVehicleManagerDialog builds it.
  VehicleManagerDialog& Open() {
    // The 400 pixels asked for are fewer than the columns need. The dialog has to widen itself,
    // and the listing test expects at least 600.
    dialog_ = new VehicleManagerDialog(*manager_, nullptr, VehicleManagerDialog::kDialogId, "Vehicle Manager",
                                       wxDefaultPosition, wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    dialog_->Move(OutOfTheWay(dialog_->GetSize()));
    dialog_->Show();
    // Button states come from update-UI events, which normally arrive in idle time. No event loop
    // runs here, so they are sent by hand before a test looks at the buttons.
    dialog_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return *dialog_;
  }

  // Flattens each row to its vehicle key, a colon and the column texts parted by bars. A vehicle
  // without VIN and owner reads like "4:2007|Honda|Accord|Coupe|||Never", so a wrong key, order or
  // column shows up in a single comparison.
  static std::vector<std::string> Rows(const VehicleManagerDialog& dialog) {
    std::vector<std::string> rows;
    wxListCtrl* list = dialog.GetList();
    for (long row = 0; row < list->GetItemCount(); ++row) {
      std::string text = std::to_string(list->GetItemData(row)) + ":";
      for (int column = 0; column < list->GetColumnCount(); ++column)
        text += (column ? "|" : "") + list->GetItemText(row, column).utf8_string();
      rows.push_back(text);
    }
    return rows;
  }

  // Highlights a row as a click would, then refreshes the button states that depend on the
  // selection. Without the refresh a button could still be disabled when the test presses it.
  static void SelectRow(VehicleManagerDialog& dialog, long row) {
    dialog.GetList()->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                   wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
  }

  // The id must belong to a child of the dialog, since the window found is used without a check.
  static bool Enabled(VehicleManagerDialog& dialog, int id) { return dialog.FindWindow(id)->IsEnabled(); }

  VehicleManagerDialog* dialog_ = nullptr;
};

// Rows sort by year, then by make regardless of case, then by model. The three spellings of Honda
// prove it: a plain byte comparison would put HONDA Pilot ahead of Honda Accord, and honda Civic
// after Hyundai.
TEST_F(VehicleManagerDialogTest, ListsEveryVehicleInOrderWithTheCurrentOneHighlighted) {
  SKIP_WITHOUT_DISPLAY();
  const int32_t civic = Add("2007", "honda", "Civic", "Sedan", "Ann", "1hgcm");
  const int32_t elantra = Add("2007", "Hyundai", "Elantra", "Sedan");
  const int32_t pilot = Add("2007", "HONDA", "Pilot", "SUV", "O'Brien");
  const int32_t accord = Add("2007", "Honda", "Accord", "Coupe");
  const int32_t tsx = Add("2007", "Acura", "TSX", "Wagon");
  const int32_t ford = Add("1999", "Ford", "F150", "Truck");
  // The qualified name reaches the base class's setter, which takes the time to store. The
  // manager's own SetLastDiagnosticTime takes only a key and stamps the present moment.
  ASSERT_EQ(manager_->TarnvikDatabase::SetLastDiagnosticTime(uint32_t(ford), 1609593840000), TARNVIK_SUCCESS);
  // The current vehicle is the one the dialog highlights when it opens, so this has to come before
  // Open.
  manager_->SelectVehicle(pilot);

  VehicleManagerDialog& dialog = Open();
  EXPECT_EQ(dialog.GetTitle(), "Vehicle Manager");
  EXPECT_GE(dialog.GetSize().x, 600);
  // The text depends on the local time zone, so it is asked of the manager instead of being
  // written out. The check against "Never" makes sure that the stored time was really found.
  const wxString ford_time = manager_->GetLastDiagnosticTimeText(ford);
  EXPECT_NE(ford_time, "Never");
  const std::vector<std::string> expected = {
      std::to_string(ford) + ":1999|Ford|F150|Truck|||" + ford_time.utf8_string(),
      std::to_string(tsx) + ":2007|Acura|TSX|Wagon|||Never",
      std::to_string(accord) + ":2007|Honda|Accord|Coupe|||Never",
      std::to_string(civic) + ":2007|honda|Civic|Sedan|1HGCM|Ann|Never",
      std::to_string(pilot) + ":2007|HONDA|Pilot|SUV||O'Brien|Never",
      std::to_string(elantra) + ":2007|Hyundai|Elantra|Sedan|||Never",
  };
  EXPECT_EQ(Rows(dialog), expected);
  const char* headings[] = {"Year", "Make", "Model", "Type", "VIN", "Owner Name", "Last Diagnostic Time"};
  int columnsWidth = 0;
  for (int column = 0; column < 7; ++column) {
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT);
    dialog.GetList()->GetColumn(column, item);
    EXPECT_EQ(item.GetText(), headings[column]);
    // Every heading reads whole.
    EXPECT_GT(dialog.GetList()->GetColumnWidth(column), dialog.GetList()->GetTextExtent(headings[column]).x)
        << headings[column];
    columnsWidth += dialog.GetList()->GetColumnWidth(column);
  }
  // All columns show without scrolling sideways.
  EXPECT_LE(columnsWidth, dialog.GetList()->GetClientSize().x);
  // Enter therefore acts as Select Vehicle.
  EXPECT_EQ(dialog.GetDefaultItem(), dialog.FindWindow(wxID_OK));
  EXPECT_EQ(dialog.GetSelectedVehicleKey(), pilot);
  for (int id : {int(VehicleManagerDialog::kNewVehicleId), int(VehicleManagerDialog::kRemoveVehicleId),
                 int(VehicleManagerDialog::kVehicleSettingsId), int(wxID_OK), int(wxID_CANCEL)})
    EXPECT_TRUE(Enabled(dialog, id)) << id;
  // wxWidgets keeps its image handlers in one list for the whole process and takes ownership of
  // those added. Several tests need PNG, so it is added only when not yet there.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  PumpGui();
  EXPECT_TRUE(KeepScreenshot(GrabWindow(&dialog), "vehicle_manager_dialog"));
}

// A full VIN and a long model name read whole: the dialog opens wide enough,
// and its last column takes what a wider dialog adds.
TEST_F(VehicleManagerDialogTest, LongModelsAndFullVinsReadWhole) {
  SKIP_WITHOUT_DISPLAY();
  // The VIN goes in with lower-case letters and is expected in capitals below.
  Add("2020", "Vexdral", "Simulated Vehicle Long Wheelbase", "Sedan", "Ann Marie Winterbottom", "1vxdr3smn0r000042");
  Add("2007", "Honda", "Civic", "Sedan");
  VehicleManagerDialog& dialog = Open();
  PumpGui();
  wxListCtrl* list = dialog.GetList();
  // Row 1 is the 2020 vehicle, because the Civic of 2007 sorts ahead of it although it was added
  // later. Column 4 holds the VIN.
  EXPECT_EQ(list->GetItemText(1, 4), "1VXDR3SMN0R000042");
  EXPECT_EQ(ClippedListTexts(list), "");
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  EXPECT_TRUE(KeepScreenshot(GrabWindow(&dialog), "vehicle_manager_long_names"));
  // The width is taken before the resize so that the whole 150 pixels can be traced to the last
  // column. Had the other columns taken a share, the final comparison would fall short.
  const int last = list->GetColumnWidth(6);
  dialog.SetSize(dialog.GetSize() + wxSize(150, 0));
  PumpGui();
  EXPECT_EQ(list->GetColumnWidth(6), last + 150);
}

// On a person's desktop the window manager places and sizes the dialog: it
// still opens wide enough for every column, a vehicle added with a longer
// model widens it, and it stays within the screen.
// The columns as wide as the list shows without scrolling sideways.
int ColumnsOutsideTheList(wxListCtrl* list) {
  int total = 0;
  for (int column = 0; column < list->GetColumnCount(); ++column) total += list->GetColumnWidth(column);
  // Columns totalling 620 pixels in a client area of 600 give 20. Narrower columns give 0 and not
  // a negative number, so the tests can compare with 0.
  return std::max(0, total - list->GetClientSize().x);
}

TEST_F(VehicleManagerDialogTest, LongModelsAndTypesReadWholeOnDesktop) {
  SKIP_WITHOUT_DISPLAY();
  Add("2020", "Vexdral", "Simulated Vehicle Long Wheelbase", "Station Wagon", "Maximilian Alexander von Testhausen",
      "1VXDR3SMN0R000042");
  VehicleManagerDialog& dialog = Open();
  PumpGui();
  wxListCtrl* list = dialog.GetList();
  EXPECT_EQ(ClippedListTexts(list), "");
  EXPECT_EQ(ColumnsOutsideTheList(list), 0);
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  EXPECT_TRUE(KeepScreenshot(GrabWindow(&dialog), "vehicle_manager_desktop_long_names"));

  // Set up before the button is pressed: the press opens the settings dialog modally and comes
  // back only after this handler has answered it.
  WhenModal<VehicleSettingsDialog> add([&](VehicleSettingsDialog& settings) {
    AnswerSettings(settings, {"2021", "Vexdral", "Simulated Vehicle Extended Cab Long Bed Edition", "Pickup Truck"},
                   "Anna", wxID_OK);
  });
  PressButton(&dialog, VehicleManagerDialog::kNewVehicleId);
  PumpGui();
  // Checked first, because the width checks below prove nothing about the longer model unless its
  // row was really added.
  EXPECT_EQ(list->GetItemCount(), 2);
  EXPECT_EQ(ClippedListTexts(list), "");
  EXPECT_EQ(ColumnsOutsideTheList(list), 0);
  EXPECT_LE(dialog.GetSize().x, wxGetDisplaySize().x);
  EXPECT_TRUE(KeepScreenshot(GrabWindow(&dialog), "vehicle_manager_desktop_added"));
}

// Compares the buttons in three states: an empty list, a list with a row but no highlight, and a
// highlighted row. Having rows is not enough; Remove, Settings and Select need a highlighted one.
TEST_F(VehicleManagerDialogTest, ButtonsThatNeedARowWaitForASelection) {
  SKIP_WITHOUT_DISPLAY();
  VehicleManagerDialog& empty = Open();
  EXPECT_EQ(empty.GetList()->GetItemCount(), 0);
  EXPECT_EQ(empty.GetSelectedVehicleKey(), -1);
  // withoutRow is the state expected while nothing is highlighted. New Vehicle and Cancel do not
  // act on a row, so they stay enabled throughout.
  const struct {
    int id;
    const char* label;
    bool withoutRow;
  } buttons[] = {
      {VehicleManagerDialog::kNewVehicleId, "&New Vehicle", true},
      {VehicleManagerDialog::kRemoveVehicleId, "&Remove Vehicle", false},
      {VehicleManagerDialog::kVehicleSettingsId, "&Vehicle Settings", false},
      {wxID_OK, "&Select Vehicle", false},
      {wxID_CANCEL, "&Cancel", true},
  };
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.label);
    EXPECT_EQ(empty.FindWindow(b.id)->GetLabel(), b.label);
    EXPECT_EQ(Enabled(empty, b.id), b.withoutRow);
  }
  const int32_t key = Add("2007", "Honda", "Civic", "Sedan");
  // The key -1 fills the list without highlighting anything, which separates "has rows" from "has
  // a selection".
  empty.PopulateVehicleList(-1);
  empty.UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_EQ(empty.GetSelectedVehicleKey(), -1);
  EXPECT_FALSE(Enabled(empty, wxID_OK));
  SelectRow(empty, 0);
  EXPECT_EQ(empty.GetSelectedVehicleKey(), key);
  for (const auto& b : buttons) EXPECT_TRUE(Enabled(empty, b.id)) << b.label;
}

// Cancel, the close box and Escape all act as Cancel: refused while the
// current vehicle is not valid, so only selecting one leads out.
TEST_F(VehicleManagerDialogTest, LeavingWithoutAValidVehicleIsRefused) {
  SKIP_WITHOUT_DISPLAY();
  // The lambdas capture nothing, so they convert to plain function pointers and each gets its
  // dialog as an argument.
  const struct {
    const char* name;
    void (*leave)(VehicleManagerDialog&);
  } ways[] = {
      {"Cancel", [](VehicleManagerDialog& d) { PressButton(&d, wxID_CANCEL); }},
      {"close box", [](VehicleManagerDialog& d) { d.Close(); }},
      {"Escape",
       [](VehicleManagerDialog& d) {
         // Escape is delivered as the character hook event wxWidgets sends to a dialog before
         // normal key handling. Sending it directly spares the test from needing keyboard focus.
         wxKeyEvent key(wxEVT_CHAR_HOOK);
         key.m_keyCode = WXK_ESCAPE;
         key.SetEventObject(&d);
         d.GetEventHandler()->ProcessEvent(key);
       }},
  };
  // Not const, because each round deletes this vehicle and stores a new one under the key returned
  // at the end of the loop.
  int32_t civic = Add("2007", "Honda", "Civic", "Sedan");
  const int32_t ford = Add("1999", "Ford", "F150", "Truck");
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    // The current vehicle was removed: its key is stale.
    manager_->SelectVehicle(civic);
    // Deleting through the base class removes the row while the manager still holds its key as the
    // current vehicle. That stale key is what must block the way out.
    ASSERT_EQ(manager_->TarnvikDatabase::DeleteVehicle(uint32_t(civic), false), TARNVIK_SUCCESS);
    bool stayedOpen = false;
    WhenModal<VehicleManagerDialog> leave([&](VehicleManagerDialog& dialog) {
      // The answer has to be in place before the dialog is left, since the refusal is itself a
      // modal message that would otherwise wait for a user.
      ModalDialogAnswers answers({{"You must select a vehicle!", wxID_OK}});
      way.leave(dialog);
      stayedOpen = dialog.IsModal() && answers.Seen().size() == 1;
      // Row 0 is the Ford, the only vehicle left. Selecting it makes the current key valid again
      // and lets the modal call return.
      SelectRow(dialog, 0);
      PressButton(&dialog, wxID_OK);
    });
    manager_->ShowVehicleManagerDialog(false);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(manager_->GetCurrentVehicleKey(), ford);

    // With a valid vehicle the same way out ends the dialog with Cancel.
    shell_.calls.clear();
    WhenModal<VehicleManagerDialog> cancel([&](VehicleManagerDialog& dialog) { way.leave(dialog); });
    manager_->ShowVehicleManagerDialog(false);
    // Cancel must not select the current vehicle again, so the shell hears nothing at all.
    EXPECT_TRUE(shell_.calls.empty());
    civic = Add("2007", "Honda", "Civic", "Sedan");
  }
}

// A database that refuses writes must not trap the user in the dialog.
TEST_F(VehicleManagerDialogTest, CancelEndsTheDialogWhenTheDatabaseRefusesWrites) {
  SKIP_WITHOUT_DISPLAY();
  VehicleManagerDialog& dialog = Open();
  const int32_t key = Add("2007", "Honda", "Civic", "Sedan");
  // The vehicle was added after the dialog opened, so the list has to be filled again before row 0
  // exists.
  dialog.PopulateVehicleList(-1);
  SelectRow(dialog, 0);
  {
    // A trigger belongs to the database file, so one created over this second connection also
    // stops deletes made by the manager. The block ends the raw connection's life before the
    // dialog goes on.
    SqlDatabase raw;
    OpenRaw(raw, Path());
    raw.ExecuteUpdate("CREATE TRIGGER keep BEFORE DELETE ON VEHICLE_LIST BEGIN SELECT RAISE(ABORT, 'kept'); END;");
  }
  ModalDialogAnswers answers({{"You must select a vehicle!", wxID_OK},
                              {"Are you sure", wxID_YES},
                              {"Would you also like", wxID_NO},
                              {"Failed to delete vehicle! Error: 106", wxID_OK}});
  // Highlighting a row does not make it the current vehicle, so this first Cancel is still
  // refused.
  PressButton(&dialog, wxID_CANCEL);
  EXPECT_TRUE(dialog.IsShown());
  PressButton(&dialog, VehicleManagerDialog::kRemoveVehicleId);
  EXPECT_TRUE(manager_->IsValidVehicleKey(key));
  EXPECT_EQ(dialog.GetSelectedVehicleKey(), key);
  // There is still no valid current vehicle, but the failed delete has shown that the database
  // refuses writes, and Cancel now goes through without a message. That leaves four messages: one
  // refusal and three from the removal.
  PressButton(&dialog, wxID_CANCEL);
  EXPECT_FALSE(dialog.IsShown());
  EXPECT_EQ(answers.Seen().size(), 4u);
}

TEST_F(VehicleManagerDialogTest, RemovingAsksTwiceAndKeepsOrDeletesTheStoredLogs) {
  SKIP_WITHOUT_DISPLAY();
  // second matters only when first is Yes, since a No ends the removal before the question about
  // the logs is asked.
  const struct {
    const char* name;
    int first;
    int second;
    bool removed;
    bool logsKept;
  } cases[] = {
      {"No", wxID_NO, wxID_NO, false, true},
      {"Yes, No", wxID_YES, wxID_NO, true, true},
      {"Yes, Yes", wxID_YES, wxID_YES, true, false},
  };
  VehicleManagerDialog& dialog = Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t key = Add("2007", "Honda", "Civic", "Sedan");
    const int32_t other = Add("2008", "Honda", "Civic", "Sedan");
    uint32_t log = 0;
    ASSERT_EQ(manager_->AddLogFile(log, uint32_t(key), "drive", 1, "", 3, "abc"), TARNVIK_SUCCESS);
    // The highlight starts on the other vehicle and then moves to row 0, the 2007 one. The removal
    // thus has to follow the user's selection and not the key the list was filled with.
    dialog.PopulateVehicleList(other);
    SelectRow(dialog, 0);
    ASSERT_EQ(dialog.GetSelectedVehicleKey(), key);
    {
      ModalDialogAnswers answers({{"Are you sure you want to permanently remove this vehicle", c.first},
                                  {"Would you also like to delete all data associated", c.second}});
      PressButton(&dialog, VehicleManagerDialog::kRemoveVehicleId);
      EXPECT_EQ(answers.Seen().size(), c.first == wxID_YES ? 2u : 1u);
      // Enter alone deletes nothing: both questions default to No.
      EXPECT_EQ(answers.NoDefaults(), std::vector<bool>(answers.Seen().size(), true));
    }
    EXPECT_EQ(manager_->IsValidVehicleKey(key), !c.removed);
    uint32_t vehicle = 0;
    YString name, comment;
    uint64_t time = 0, size = 0;
    // The log is looked up by its own id, so it can still be found after its vehicle is gone. That
    // is the "Yes, No" case.
    EXPECT_EQ(manager_->GetLogFileInfo(log, vehicle, name, time, comment, size) == TARNVIK_SUCCESS, c.logsKept);
    // After a removal no row is highlighted.
    EXPECT_EQ(dialog.GetSelectedVehicleKey(), c.removed ? -1 : key);
    EXPECT_EQ(dialog.GetList()->GetItemCount(), c.removed ? 1 : 2);
    // Leaves no vehicles for the next round, which counts on exactly two rows with its own vehicle
    // in row 0. The base class deletes without asking questions.
    manager_->TarnvikDatabase::DeleteVehicle(uint32_t(other), true);
    if (!c.removed) manager_->TarnvikDatabase::DeleteVehicle(uint32_t(key), true);
  }
}

// New and edited vehicles come from the settings dialog; the written row is
// highlighted, and the current vehicle stays until the user selects.
TEST_F(VehicleManagerDialogTest, NewAndEditedVehiclesAreHighlightedButNotSelected) {
  SKIP_WITHOUT_DISPLAY();
  shell_.appSettings.SetLastUsedOwnerName("Last Owner");
  const int32_t ford = Add("1999", "Ford", "F150", "Truck", "Bo");
  manager_->SelectVehicle(ford);
  VehicleManagerDialog& dialog = Open();

  wxString ownerShown;
  WhenModal<VehicleSettingsDialog> add([&](VehicleSettingsDialog& settings) {
    // Read before AnswerSettings types over it, to see the owner the dialog offered from the
    // settings.
    ownerShown = dynamic_cast<wxTextCtrl*>(settings.FindWindow(VehicleSettingsDialog::ID_OWNER_NAME))->GetValue();
    AnswerSettings(settings, {"2007", "Honda", "Civic", "Sedan"}, "O'Brien", wxID_OK);
  });
  PressButton(&dialog, VehicleManagerDialog::kNewVehicleId);
  EXPECT_EQ(ownerShown, "Last Owner");
  const int32_t added = dialog.GetSelectedVehicleKey();
  EXPECT_EQ(manager_->GetVehicleDescription(added), "2007 Honda Civic Sedan (O'Brien)");
  EXPECT_EQ(dialog.GetList()->GetItemCount(), 2);
  EXPECT_EQ(manager_->GetCurrentVehicleKey(), ford);
  EXPECT_EQ(shell_.appSettings.GetLastUsedOwnerName(), "O'Brien");

  wxString yearShown;
  WhenModal<VehicleSettingsDialog> edit([&](VehicleSettingsDialog& settings) {
    yearShown = dynamic_cast<wxComboBox*>(settings.FindWindow(VehicleSettingsDialog::ID_YEAR))->GetValue();
    AnswerSettings(settings, {"", "", "Accord", ""}, "", wxID_OK);
  });
  // The settings button edits the highlighted vehicle, not the current one. The Ford is still
  // current here, yet it is the Civic that becomes an Accord.
  PressButton(&dialog, VehicleManagerDialog::kVehicleSettingsId);
  EXPECT_EQ(yearShown, "2007");
  EXPECT_EQ(dialog.GetSelectedVehicleKey(), added);
  EXPECT_EQ(manager_->GetVehicleDescription(added), "2007 Honda Accord Sedan (O'Brien)");

  WhenModal<VehicleSettingsDialog> cancel([&](VehicleSettingsDialog& settings) {
    // A year is typed before cancelling, so the unchanged description below proves that the edit
    // was thrown away.
    AnswerSettings(settings, {"1990"}, "", wxID_CANCEL);
  });
  PressButton(&dialog, VehicleManagerDialog::kVehicleSettingsId);
  EXPECT_EQ(manager_->GetVehicleDescription(added), "2007 Honda Accord Sedan (O'Brien)");
  EXPECT_EQ(manager_->GetCurrentVehicleKey(), ford);
}

TEST_F(VehicleManagerDialogTest, DoubleClickingARowSelectsItsVehicle) {
  SKIP_WITHOUT_DISPLAY();
  Add("2007", "Honda", "Civic", "Sedan");
  // The later year puts this vehicle in row 1, the row activated below. The default row 0 would
  // not show that the event's index counts.
  const int32_t second = Add("2009", "Honda", "Fit", "Hatch");
  int result = 0;
  int32_t chosen = -1;
  WhenModal<VehicleManagerDialog> activate([&](VehicleManagerDialog& dialog) {
    SelectRow(dialog, 1);
    // Activation is what the list reports for a double click. The event is built by hand, so it
    // must carry the row index and the list as its source.
    wxListEvent event(wxEVT_LIST_ITEM_ACTIVATED, VehicleManagerDialog::kListId);
    event.m_itemIndex = 1;
    event.SetEventObject(dialog.GetList());
    dialog.GetList()->GetEventHandler()->ProcessEvent(event);
  });
  // Built on the stack, unlike in Open, because ShowModal returns before the dialog goes out of
  // scope. dialog_ stays null and TearDown has nothing to destroy.
  VehicleManagerDialog dialog(*manager_, nullptr, VehicleManagerDialog::kDialogId, "Vehicle Manager",
                              wxDefaultPosition, wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  result = dialog.ShowModal();
  chosen = dialog.GetChosenVehicleKey();
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(chosen, second);
}

}  // namespace
