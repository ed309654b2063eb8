/*
 * Drives the vehicle settings dialog without a worker: the shell records the list and key requests
 * the dialog posts, and the tests answer them by hand, as late, as often or as incompletely as a
 * case needs. Answers are posted through the registered main event target and delivered by
 * processing pending events, which the answer helpers do before they return. Requests come in
 * pairs, lists first and key second, and the helpers and index sums rely on that order. A modal
 * dialog hook plays the user for entry and message boxes.
 */
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/hyperlink.h>
#include <wx/imagpng.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/timer.h>

#include <memory>
#include <string>
#include <vector>

#include "app/base/AppIdentity.h"
#include "app/config/AppSettings.h"
#include "app/events/EventTargets.h"
#include "app/events/VexdralEvents.h"
#include "tests/app/WindowShot.h"
#include "tests/support/ComboTabStops.h"
#include "tests/support/FakeShellContext.h"
#include "tests/support/GuiTest.h"
#include "tests/support/Keyboard.h"
#include "ui/vehicle/VehicleSettingsDialog.h"

namespace {

// One request the dialog sent to the worker.
struct Request {
  wxEventType type;
  // Kept so that a test can answer later, even after the dialog has closed or been destroyed.
  ReplyTarget target;
  // Taken out of the command while it is being posted, since the reference to it is good for that
  // call only.
  wxString year, make, model, vehicleType;
};

// Records the dialog's requests in posting order and keeps the settings
// with the owner name.
class RecordingShell : public FakeShellContext {
 public:
  RecordingShell() {
    // The settings are reset before the base's pointer is set to them, so the dialog finds
    // defaults and no last owner left by an earlier test.
    appSettings.ResetToDefaults(GetSettingsRootName());
    settings = &appSettings;
  }
  void PostCommand(const wxEvent& command) override {
    FakeShellContext::PostCommand(command);
    // The casts pick out the two request types; other commands go to the base class without being
    // recorded.
    if (auto* lists = dynamic_cast<const ObdCmdGetVehicleListsEvent*>(&command)) Record(*lists);
    if (auto* key = dynamic_cast<const ObdCmdGetObdiiKeyEvent*>(&command)) Record(*key);
  }

  std::vector<Request> requests;
  AppSettings appSettings;

 private:
  // A template because the two commands are read through getters of the same names, with no shared
  // base class needed.
  template <typename Command>
  void Record(const Command& command) {
    requests.push_back({command.GetEventType(), command.GetReplyTarget(), command.GetYear(), command.GetMake(),
                        command.GetModel(), command.GetType()});
  }
};

// Answers the "Other..." text-entry boxes with a text (an empty one
// cancels) and every message box with OK, keeping what each one said.
class EntryAnswers : public wxModalDialogHook {
 public:
  // The hook works from construction to destruction. It answers any modal dialog that is not a
  // text entry with OK, so it must not be alive while a test runs the settings dialog itself with
  // ShowModal().
  explicit EntryAnswers(wxString text) : m_text(std::move(text)) { Register(); }
  ~EntryAnswers() override { Unregister(); }

  std::vector<std::string> seen;

 protected:
  // Returning something other than wxID_NONE makes ShowModal() give back that value without
  // showing the dialog, so nothing blocks.
  int Enter(wxDialog* dialog) override {
    std::string said = dialog->GetTitle().utf8_string();
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) said += "\n" + box->GetMessage().utf8_string();
    auto* entry = dynamic_cast<wxTextEntryDialog*>(dialog);
    // A text-entry box has no getter for its prompt; the prompt is found in the static texts among
    // its children.
    if (entry)
      for (wxWindow* child : entry->GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child)) said += "\n" + text->GetLabel().utf8_string();
    seen.push_back(said);
    if (!entry) return wxID_OK;
    if (m_text.empty()) return wxID_CANCEL;
    // Set before OK is returned, because the caller reads the value from the box as if it had been
    // typed.
    entry->SetValue(m_text);
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}

 private:
  wxString m_text;
};

YArrayString Texts(std::initializer_list<const char*> texts) {
  YArrayString list;
  for (const char* text : texts) list.Add(text);
  return list;
}

std::vector<wxString> Entries(wxComboBox* box) {
  std::vector<wxString> entries;
  for (unsigned i = 0; i < box->GetCount(); ++i) entries.push_back(box->GetString(i));
  return entries;
}

// The dialog is declared last, so it is destroyed before the shell and the event target it uses.
// Tests that need a dialog with other starting conditions replace it, which destroys the old one.
class VehicleSettingsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    // A plain event handler is enough as main window, as it just has to be a registered target
    // that replies can pass through. It must be set before an answer is posted.
    SetMainEventTarget(&mainWindow);
    dialog = std::make_unique<VehicleSettingsDialog>(shell, nullptr);
  }
  void TearDown() override {
    // The dialog goes while the event target is still registered.
    dialog.reset();
    SetMainEventTarget(nullptr);
  }

  wxComboBox* Box(wxWindowID id) { return dynamic_cast<wxComboBox*>(dialog->FindWindow(id)); }
  wxTextCtrl* Text(wxWindowID id) { return dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id)); }

  // The fields of a stored Honda, as the vehicle manager sets them.
  void FillStoredVehicle() {
    dialog->SetYear("2007");
    dialog->SetMake("Honda");
    dialog->SetModel("Civic");
    dialog->SetType("Sedan");
    dialog->SetObdiiKey("STORED_KEY");
    // Differs from the 1 that OK stores, so a test can tell an untouched field (5) from an
    // accepted dialog (1).
    dialog->SetDiagnosticType(5);
    dialog->SetOwnerName("O'Brien");
    dialog->SetVin("1HGFA16597L000001");
  }

  // Answers go the worker's way: through the main window, which forwards
  // them on the GUI thread to the target still registered.
  void AnswerLists(const Request& request, const YArrayString& makes) {
    PostReply(request.target,
              ObdVehicleListsEvent(Texts({"2006", "2007", "2008"}), makes, Texts({"Accord", "Civic"}),
                                   Texts({"Coupe", "Sedan"})));
    wxTheApp->ProcessPendingEvents();
  }
  void AnswerKey(const Request& request, const char* key) {
    PostReply(request.target, ObdObdiiKeyEvent(wxString(key)));
    wxTheApp->ProcessPendingEvents();
  }
  // Answers the last pair of requests.
  void AnswerLastPair(const char* key) {
    // Protects the subtraction below, which would wrap around with fewer than two requests. The
    // assertion leaves this helper, not the calling test.
    ASSERT_GE(shell.requests.size(), 2u);
    AnswerLists(shell.requests[shell.requests.size() - 2], Texts({"Honda", "Toyota"}));
    AnswerKey(shell.requests.back(), key);
  }

  // Sends the click as an event to the button's own handler, from where it travels up to the
  // dialog. No pointer or focus is involved, so this also works from a timer during a modal run.
  void ClickOk() {
    wxWindow* ok = dialog->FindWindow(wxID_OK);
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    click.SetEventObject(ok);
    ok->GetEventHandler()->ProcessEvent(click);
  }

  RecordingShell shell;
  wxEvtHandler mainWindow;
  std::unique_ptr<VehicleSettingsDialog> dialog;
};

TEST_F(VehicleSettingsDialogTest, BuildsItsControlsUnderItsOwnNameAndStartsWithTheLastOwner) {
  shell.appSettings.SetLastUsedOwnerName("Last Owner");
  // The fixture's dialog was built before the owner name was set, so a new one is needed to see
  // that the name is read at construction.
  VehicleSettingsDialog fresh(shell, nullptr);
  EXPECT_EQ(fresh.GetClassInfo()->GetClassName(), wxString("VehicleSettingsDialog"));
  EXPECT_EQ(fresh.GetId(), 10294);
  EXPECT_EQ(fresh.GetTitle(), "Vehicle Settings");
  EXPECT_EQ(fresh.GetOwnerName(), "Last Owner");
  EXPECT_FALSE(fresh.HasFlag(wxRESIZE_BORDER));
  EXPECT_EQ(fresh.GetMinSize(), fresh.GetSize());
  // Creating the class by name works only if it is registered with wxWidgets' runtime type
  // information and can be built without arguments.
  std::unique_ptr<wxObject> created(wxCreateDynamicObject("VehicleSettingsDialog"));
  EXPECT_NE(dynamic_cast<VehicleSettingsDialog*>(created.get()), nullptr);

  for (wxWindowID id : {10000, 10001, 10002, 10003}) EXPECT_NE(Box(id), nullptr) << id;
  for (wxWindowID id : {10378, 10380}) EXPECT_NE(Text(id), nullptr) << id;
  auto* link = dynamic_cast<wxHyperlinkCtrl*>(dialog->FindWindow(10381));
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->GetLabel(), "Can't find your vehicle?");
  EXPECT_EQ(dialog->FindWindow(wxID_OK)->GetLabel(), "&OK");
  EXPECT_EQ(dialog->FindWindow(wxID_CANCEL)->GetLabel(), "&Cancel");
  // Enter answers OK; Escape answers Cancel.
  EXPECT_EQ(dialog->GetDefaultItem(), dialog->FindWindow(wxID_OK));

  FillStoredVehicle();
  dialog->Show();
  // With the lists answered, the screenshot shows the dialog as it looks once the worker has
  // replied.
  AnswerLastPair("KEY");
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  EXPECT_TRUE(KeepScreenshot(GrabWindow(dialog.get()), "vehicle_settings_dialog"));
  // The owner name is required: the empty field says so.
  EXPECT_EQ(Text(10378)->GetHint(), "Required");
  // ChangeValue() sends no text event. The field becomes empty and shows its hint, and the dialog
  // does not react to an edit.
  Text(10378)->ChangeValue("");
  EXPECT_TRUE(KeepScreenshot(GrabWindow(dialog.get()), "vehicle_settings_dialog_without_owner"));
}

TEST_F(VehicleSettingsDialogTest, ShowingPutsTheFieldsIntoTheBoxesAndAsksForListsThenKey) {
  FillStoredVehicle();
  dialog->Show();
  EXPECT_EQ(Box(10000)->GetValue(), "2007");
  EXPECT_EQ(Box(10001)->GetValue(), "Honda");
  EXPECT_EQ(Box(10002)->GetValue(), "Civic");
  EXPECT_EQ(Box(10003)->GetValue(), "Sedan");
  EXPECT_EQ(Text(10378)->GetValue(), "O'Brien");
  EXPECT_EQ(Text(10380)->GetValue(), "1HGFA16597L000001");

  // Exactly one pair, although four boxes were filled: putting the fields into the boxes must not
  // count as typing.
  ASSERT_EQ(shell.requests.size(), 2u);
  EXPECT_EQ(shell.requests[0].type, EVT_OBD_CMD_GET_VEHICLE_LISTS);
  EXPECT_EQ(shell.requests[1].type, EVT_OBD_CMD_GET_OBDII_KEY);
  for (const Request& request : shell.requests) {
    EXPECT_TRUE(request.target);
    EXPECT_EQ(request.year, "2007");
    EXPECT_EQ(request.make, "Honda");
    EXPECT_EQ(request.model, "Civic");
    EXPECT_EQ(request.vehicleType, "Sedan");
  }
}

TEST_F(VehicleSettingsDialogTest, ListsFillEveryBoxEndingWithOtherAndKeepTheTexts) {
  FillStoredVehicle();
  dialog->Show();
  // Only the list request is answered; the lists do not wait for the key.
  AnswerLists(shell.requests[0], Texts({"Honda", "Toyota"}));
  EXPECT_EQ(Entries(Box(10000)), (std::vector<wxString>{"2006", "2007", "2008", "Other..."}));
  EXPECT_EQ(Entries(Box(10001)), (std::vector<wxString>{"Honda", "Toyota", "Other..."}));
  EXPECT_EQ(Entries(Box(10002)), (std::vector<wxString>{"Accord", "Civic", "Other..."}));
  EXPECT_EQ(Entries(Box(10003)), (std::vector<wxString>{"Coupe", "Sedan", "Other..."}));
  EXPECT_EQ(Box(10001)->GetValue(), "Honda");

  // Nothing known for the texts: only "Other..." is offered, the text stays.
  AnswerLists(shell.requests[0], Texts({}));
  EXPECT_EQ(Entries(Box(10001)), (std::vector<wxString>{"Other..."}));
  EXPECT_EQ(Box(10001)->GetValue(), "Honda");
  // The second answer went to the same request as the first. If filling a list counted as an edit,
  // each answer would cause a new pair of requests and the exchange would not end.
  EXPECT_EQ(shell.requests.size(), 2u) << "a refill asks for nothing";
}

// One outcome of picking "Other...": the text then shown, the list afterwards, and whether the
// change makes the dialog ask the worker again.
struct OtherCase {
  const char* typed;  // empty: the entry box is cancelled
  const char* shown;
  std::vector<wxString> entries;
  bool requests;
};

TEST_F(VehicleSettingsDialogTest, OtherAsksForAMakeAndAppendsWhatTheListLacks) {
  // A new make is added after "Other...". A known one is matched without regard to case and takes
  // the list's spelling: "toyota" becomes "Toyota" and asks again, while "honda" becomes the
  // "Honda" already shown, so nothing changed and nothing is asked. Cancelling brings back the
  // previous text.
  const OtherCase cases[] = {
      {"Saab", "Saab", {"Honda", "Toyota", "Other...", "Saab"}, true},
      {"", "Honda", {"Honda", "Toyota", "Other..."}, false},
      {"honda", "Honda", {"Honda", "Toyota", "Other..."}, false},
      {"toyota", "Toyota", {"Honda", "Toyota", "Other..."}, true},
  };
  for (const OtherCase& c : cases) {
    SCOPED_TRACE(c.typed);
    shell.requests.clear();
    dialog = std::make_unique<VehicleSettingsDialog>(shell, nullptr);
    FillStoredVehicle();
    dialog->Show();
    AnswerLastPair("KEY");
    // Cleared again after the opening pair, so that what is counted below was caused by the choice
    // alone.
    shell.requests.clear();

    EntryAnswers answers(c.typed);
    // SetValue() sends a text event, so the dialog reacts as it does when the entry is picked from
    // the list. The hook must be registered by then.
    Box(10001)->SetValue("Other...");
    ASSERT_EQ(answers.seen.size(), 1u);
    EXPECT_EQ(answers.seen[0], "Input Make\nPlease type in the make:");
    EXPECT_EQ(Box(10001)->GetValue(), c.shown);
    EXPECT_EQ(Entries(Box(10001)), c.entries);
    if (c.requests) {
      ASSERT_EQ(shell.requests.size(), 2u);
      EXPECT_EQ(shell.requests[0].type, EVT_OBD_CMD_GET_VEHICLE_LISTS);
      EXPECT_EQ(shell.requests[1].type, EVT_OBD_CMD_GET_OBDII_KEY);
      EXPECT_EQ(shell.requests[1].make, c.shown);
    } else {
      EXPECT_TRUE(shell.requests.empty());
    }
  }
}

TEST_F(VehicleSettingsDialogTest, AnAppendedValueLeavesTheListWithTheNextAnswerButStaysShown) {
  FillStoredVehicle();
  dialog->Show();
  EntryAnswers answers("Saab");
  Box(10001)->SetValue("Other...");
  // The last pair is now the one asked for "Saab". Its answer rebuilds the list from the worker's
  // makes, so the appended entry goes, but the box's text is left alone.
  AnswerLastPair("");
  EXPECT_EQ(Entries(Box(10001)), (std::vector<wxString>{"Honda", "Toyota", "Other..."}));
  EXPECT_EQ(Box(10001)->GetValue(), "Saab");
}

TEST_F(VehicleSettingsDialogTest, TypingAYearAsksOncePerKeyAndAnswersKeepTextCaretAndSelection) {
  FillStoredVehicle();
  // Starts from an empty year so that the digits build up as "2", "20", "200", "2007", each one a
  // different text to ask about.
  dialog->SetYear("");
  dialog->Show();
  AnswerLastPair("");
  shell.requests.clear();
  wxComboBox* year = Box(10000);
  const wxString typed = "2007";
  for (size_t i = 0; i < typed.size(); ++i) {
    const wxString prefix = typed.Left(i + 1);
    SCOPED_TRACE(prefix.utf8_string());
    // The states tried in the round before moved the caret or left a selection; without this the
    // next digit would land in the middle or replace text.
    year->SetInsertionPointEnd();
    year->WriteText(typed.Mid(i, 1));
    // One pair for each digit typed so far: two requests after the first, eight after the fourth.
    // The pair of digit i therefore sits at 2 * i and 2 * i + 1.
    ASSERT_EQ(shell.requests.size(), 2 * (i + 1));
    EXPECT_EQ(shell.requests[2 * i].year, prefix);
    EXPECT_EQ(shell.requests[2 * i + 1].year, prefix);
    EXPECT_EQ(shell.requests[2 * i + 1].make, "Honda");

    // The answers of this key arrive while the user has moved the caret, or
    // selected part of the text with the caret at either end.
    const long last = static_cast<long>(i) + 1;
    const long first = i > 0 ? 1 : 0;
    // Each entry is the caret and the other end of the selection. After the fourth digit these are
    // {1, 1}, {1, 4} and {4, 1}: no selection, then the same three characters with the caret at
    // either end.
    const std::pair<long, long> states[] = {{first, first}, {first, last}, {last, first}};
    for (const auto& [caret, other] : states) {
      if (caret == other)
        year->SetInsertionPoint(caret);
      else
        year->SetSelection(caret, other);
      long fromBefore = -1;
      long toBefore = -1;
      year->GetSelection(&fromBefore, &toBefore);
      const long caretBefore = year->GetInsertionPoint();
      // Makes sure the caret really went where the state asks; otherwise the comparison after the
      // answers would prove nothing.
      EXPECT_EQ(caretBefore, caret);
      AnswerLists(shell.requests[2 * i], Texts({"Honda"}));
      AnswerKey(shell.requests[2 * i + 1], "");
      EXPECT_EQ(year->GetValue(), prefix);
      long from = -1;
      long to = -1;
      year->GetSelection(&from, &to);
      EXPECT_EQ(from, fromBefore);
      EXPECT_EQ(to, toBefore);
      EXPECT_EQ(year->GetInsertionPoint(), caretBefore);
    }
    // The other boxes keep their texts; only their lists change.
    EXPECT_EQ(Box(10001)->GetValue(), "Honda");
    EXPECT_EQ(Box(10002)->GetValue(), "Civic");
    EXPECT_EQ(Box(10003)->GetValue(), "Sedan");
  }
  // Four digits at two requests each. Each pair was answered three times, once for each state,
  // without adding to the count.
  EXPECT_EQ(shell.requests.size(), 8u) << "answers ask for nothing";
}

// One set of field texts and what OK makes of it. A stored text left null means that the input is
// kept as it is.
struct OkCase {
  const char* year;
  const char* make;
  const char* model;
  const char* vehicleType;
  const char* owner;
  const char* refusal;  // null: the dialog ends with OK
  // What is stored when it ends with OK: the texts without surrounding blanks.
  const char* storedYear = nullptr;
  const char* storedModel = nullptr;
  const char* storedOwner = nullptr;
};

TEST_F(VehicleSettingsDialogTest, OkNeedsAllFourDetailsAFourDigitYearThenAnOwner) {
  const char* noVehicle =
      "You have not selected a vehicle!\nPlease fill in all the vehicle details. If your vehicle year, make, "
      "model, or type is not listed, please enter it manually.";
  const char* noOwner = "Error\nPlease fill in the owner name.";
  const char* badYear = "Error\nPlease type the year as four digits, for example 2007.";
  // The row without type and owner gets the vehicle message, so the details are checked before the
  // owner. Blanks alone count as empty. The year needs four digits and not a listed value: 1931
  // passes, while "2OO7" with two letters is refused.
  const OkCase cases[] = {
      {"2007", "Honda", "Civic", "Sedan", "O'Brien", nullptr},
      {"", "Honda", "Civic", "Sedan", "O'Brien", noVehicle},
      {"2007", "", "Civic", "Sedan", "O'Brien", noVehicle},
      {"2007", "Honda", "", "Sedan", "O'Brien", noVehicle},
      {"2007", "Honda", "Civic", "", "", noVehicle},
      {"2007", "Honda", "   ", "Sedan", "O'Brien", noVehicle},
      {"2007", "Honda", "Civic", "Sedan", "", noOwner},
      {"2007", "Honda", "Civic", "Sedan", "    ", noOwner},
      {"1931", "Bugatti", "Royale", "Coupe", "Ettore", nullptr},
      {"07", "Honda", "Civic", "Sedan", "O'Brien", badYear},
      {"20077", "Honda", "Civic", "Sedan", "O'Brien", badYear},
      {"2OO7", "Honda", "Civic", "Sedan", "O'Brien", badYear},
      {"  2007 ", "Honda", " Civic Si  ", "Sedan", "  O'Brien ", nullptr, "2007", "Civic Si", "O'Brien"},
  };
  for (const OkCase& c : cases) {
    SCOPED_TRACE(std::string(c.year) + "/" + c.make + "/" + c.model + "/" + c.vehicleType + "/" + c.owner);
    // A known name to start from, so that a refusal can be seen to leave the last used owner
    // alone.
    shell.appSettings.SetLastUsedOwnerName("Previous");
    dialog = std::make_unique<VehicleSettingsDialog>(shell, nullptr);
    FillStoredVehicle();
    dialog->SetYear(c.year);
    dialog->SetMake(c.make);
    dialog->SetModel(c.model);
    dialog->SetType(c.vehicleType);
    dialog->SetOwnerName(c.owner);
    dialog->Show();
    AnswerKey(shell.requests[1], "");
    EntryAnswers answers("");
    ClickOk();
    if (c.refusal) {
      ASSERT_EQ(answers.seen.size(), 1u);
      EXPECT_EQ(answers.seen[0], c.refusal);
      EXPECT_TRUE(dialog->IsShown());
      // A refusal leaves the texts as they were typed, so the user can correct them.
      EXPECT_EQ(Box(10000)->GetValue(), c.year);
      EXPECT_EQ(Text(10378)->GetValue(), c.owner);
      EXPECT_EQ(shell.appSettings.GetLastUsedOwnerName(), "Previous");
    } else {
      const char* year = c.storedYear ? c.storedYear : c.year;
      const char* owner = c.storedOwner ? c.storedOwner : c.owner;
      EXPECT_TRUE(answers.seen.empty());
      EXPECT_FALSE(dialog->IsShown());
      EXPECT_EQ(dialog->GetYear(), year);
      EXPECT_EQ(dialog->GetModel(), c.storedModel ? c.storedModel : c.model);
      EXPECT_EQ(dialog->GetType(), c.vehicleType);
      EXPECT_EQ(dialog->GetOwnerName(), owner);
      EXPECT_EQ(dialog->GetVin(), "1HGFA16597L000001");
      // FillStoredVehicle() had set 5, so the 1 was put there by OK.
      EXPECT_EQ(dialog->GetDiagnosticType(), 1u) << "always OBD-II compliant";
      EXPECT_EQ(shell.appSettings.GetLastUsedOwnerName(), owner) << "the next new vehicle starts with it";
    }
  }
}

// How far the key requests were answered when OK is clicked.
struct KeyCase {
  const char* name;
  std::vector<const char*> answers;  // one per key request answered, in order
  int extraKeys;                     // years typed after showing
  const char* stored;
};

// The dialog may store a key only if it belongs to the texts being accepted. With one request
// open, the key already received may be that of an earlier text, so "" is stored, also in place of
// the key the vehicle had before.
TEST_F(VehicleSettingsDialogTest, OkStoresTheKeyOnlyWhenEveryKeyRequestWasAnswered) {
  const KeyCase cases[] = {
      {"answered", {"HONDA_KEY"}, 0, "HONDA_KEY"},
      {"unknown vehicle", {""}, 0, ""},
      {"not answered yet", {}, 0, ""},
      {"last of two answered", {"OLD_KEY", "NEW_KEY"}, 1, "NEW_KEY"},
      {"second still open", {"OLD_KEY"}, 1, ""},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    shell.requests.clear();
    dialog = std::make_unique<VehicleSettingsDialog>(shell, nullptr);
    FillStoredVehicle();
    dialog->Show();
    // Changing the year once asks for a second pair, so two key requests are open at the same
    // time.
    for (int i = 0; i < c.extraKeys; ++i) Box(10000)->SetValue("2008");
    std::vector<Request> keyRequests;
    for (const Request& request : shell.requests)
      if (request.type == EVT_OBD_CMD_GET_OBDII_KEY) keyRequests.push_back(request);
    ASSERT_EQ(keyRequests.size(), 1u + c.extraKeys);
    // Answered from the oldest on; requests beyond the case's answers stay open when OK is
    // clicked.
    for (size_t i = 0; i < c.answers.size(); ++i) AnswerKey(keyRequests[i], c.answers[i]);
    ClickOk();
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->GetObdiiKey(), c.stored);
  }
}

TEST_F(VehicleSettingsDialogTest, AnswersAfterTheDialogClosedAreDropped) {
  FillStoredVehicle();
  dialog->Show();
  // A copy, as showing the dialog again below appends to the recorded requests.
  const std::vector<Request> open = shell.requests;
  ClickOk();
  ASSERT_FALSE(dialog->IsShown());
  AnswerLists(open[0], Texts({"Late"}));
  AnswerKey(open[1], "LATE_KEY");
  // The lists were not answered before closing, so an entry here could only have come from the
  // late answer.
  EXPECT_TRUE(Entries(Box(10001)).empty());
  EXPECT_EQ(dialog->GetObdiiKey(), "") << "the key asked at showing stayed unanswered";

  // A destroyed dialog is never reached.
  dialog->Show();
  // Showing again asks a new pair; the last two requests belong to this second run.
  const std::vector<Request> reopened(shell.requests.end() - 2, shell.requests.end());
  dialog.reset();
  // The reply targets outlive the dialog they name. Posting to them must end without touching the
  // destroyed object, so getting past these two calls is the check.
  AnswerLists(reopened[0], Texts({"Late"}));
  AnswerKey(reopened[1], "LATE_KEY");
}

TEST_F(VehicleSettingsDialogTest, AModalRunAsksAndEndsWithOkAndLaterAnswersAreDropped) {
  FillStoredVehicle();
  size_t askedAtStart = 0;
  // The user's part, once the modal run has started.
  wxTimer user;
  // ShowModal() does not return until the dialog ends, so the user's part has to run from a timer
  // inside its event loop.
  user.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    askedAtStart = shell.requests.size();
    AnswerLastPair("HONDA_KEY");
    // A new type asks for a second pair, which makes four requests. OK follows before the new key
    // is known, so HONDA_KEY, which was given for the Sedan, must not be stored.
    Box(10003)->SetValue("Coupe");
    ClickOk();
  });
  user.StartOnce(10);
  EXPECT_EQ(dialog->ShowModal(), wxID_OK);
  EXPECT_EQ(askedAtStart, 2u);
  ASSERT_EQ(shell.requests.size(), 4u);
  EXPECT_EQ(dialog->GetType(), "Coupe");
  EXPECT_EQ(dialog->GetObdiiKey(), "") << "the key of the new type was not known yet";
  AnswerKey(shell.requests.back(), "COUPE_KEY");
  EXPECT_EQ(dialog->GetObdiiKey(), "");
}

TEST_F(VehicleSettingsDialogTest, CancelAndTheCloseBoxEndWithCancelAndStoreNothing) {
  // The lambdas capture nothing, so they convert to plain function pointers. Both ways must have
  // the same effect.
  const std::pair<const char*, void (*)(VehicleSettingsDialog&)> ways[] = {
      {"Cancel",
       [](VehicleSettingsDialog& shown) {
         wxWindow* cancel = shown.FindWindow(wxID_CANCEL);
         wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
         click.SetEventObject(cancel);
         cancel->GetEventHandler()->ProcessEvent(click);
       }},
      {"close box", [](VehicleSettingsDialog& shown) { shown.Close(); }},
  };
  for (const auto& [name, end] : ways) {
    SCOPED_TRACE(name);
    shell.appSettings.SetLastUsedOwnerName("Previous");
    dialog = std::make_unique<VehicleSettingsDialog>(shell, nullptr);
    FillStoredVehicle();
    wxTimer user;
    // end is a structured binding, which a lambda can't portably capture by reference, so it is
    // copied into a variable of the same name.
    user.Bind(wxEVT_TIMER, [&, end = end](wxTimerEvent&) {
      // Changes the box but not the dialog's field. The getter still returns "O'Brien" below
      // because the boxes are copied into the fields on OK and not on cancel.
      Text(10378)->ChangeValue("Someone Else");
      end(*dialog);
    });
    user.StartOnce(10);
    EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
    EXPECT_EQ(dialog->GetOwnerName(), "O'Brien");
    EXPECT_EQ(dialog->GetDiagnosticType(), 5u);
    EXPECT_EQ(shell.appSettings.GetLastUsedOwnerName(), "Previous");
  }
}

// A person types each field and presses Tab to go on to the next: once the
// lists hold entries, no Tab stops on a drop-down button, where the next
// text would be lost. Between the details and the owner Tab passes the
// "Can't find your vehicle?" link.
TEST_F(VehicleSettingsDialogTest, TabGoesFromFieldToFieldAsAPersonTypesOnDesktop) {
  dialog->Show();
  // The lists must hold entries before Tab is tried, since this is the state in which a drop-down
  // button could take the focus.
  AnswerLastPair("");
  EXPECT_EQ(CheckComboBoxTabStops(dialog.get()), 4);
  // Puts a Tab after each text. An empty text gives a Tab alone, which is how the second call gets
  // from the link to the owner name.
  const auto typed = [](std::initializer_list<const char*> fields) {
    std::vector<int> keys;
    for (const char* field : fields) {
      for (const char* key = field; *key; ++key) keys.push_back(*key);
      keys.push_back(WXK_TAB);
    }
    return keys;
  };
  TypeKeys(Box(VehicleSettingsDialog::ID_YEAR), typed({"2008", "Toyota", "Corolla", "Sedan"}));
  EXPECT_TRUE(HasFocusIn(dialog->FindWindow(VehicleSettingsDialog::ID_CANT_FIND_VEHICLE)));
  // Typing goes on from whatever has the focus, without choosing a control, so a wrong Tab order
  // would put the texts into the wrong fields.
  TypeKeys(wxWindow::FindFocus(), typed({"", "Ada", "JT2AE92E9J0000001"}));
  EXPECT_EQ(Box(VehicleSettingsDialog::ID_YEAR)->GetValue(), "2008");
  EXPECT_EQ(Box(VehicleSettingsDialog::ID_MAKE)->GetValue(), "Toyota");
  EXPECT_EQ(Box(VehicleSettingsDialog::ID_MODEL)->GetValue(), "Corolla");
  EXPECT_EQ(Box(VehicleSettingsDialog::ID_TYPE)->GetValue(), "Sedan");
  EXPECT_EQ(Text(VehicleSettingsDialog::ID_OWNER_NAME)->GetValue(), "Ada");
  EXPECT_EQ(Text(VehicleSettingsDialog::ID_VIN)->GetValue(), "JT2AE92E9J0000001");
}

TEST_F(VehicleSettingsDialogTest, CantFindYourVehicleExplainsInOneInformationBox) {
  dialog->Show();
  EntryAnswers answers("");
  wxWindow* link = dialog->FindWindow(10381);
  // The event is built by hand and sent to the link's handler, so the test gets the dialog's
  // reaction without a mouse click.
  wxHyperlinkEvent click(link, 10381, wxEmptyString);
  link->GetEventHandler()->ProcessEvent(click);
  ASSERT_EQ(answers.seen.size(), 1u);
  EXPECT_EQ(answers.seen[0],
            "Can't find your vehicle?\n"
            "If you don't see your vehicle listed, then please contact us!\n\n"
            "Please note that we don't support all vehicle manufacturers at this time.\n"
            "Only contact us if we support your vehicle manufacturer, but you can't find the vehicle.\n\n"
            "If we don't support your vehicle manufacturer at this time, you can still\n"
            "use the generic diagnostics on the vehicle. Just manually fill in the vehicle details.\n");
}

}  // namespace
