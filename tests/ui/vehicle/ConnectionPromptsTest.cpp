/*
 * Puts three connection prompts through common checks, driven by constant records of what each
 * must show and return. They are built directly where their child windows are inspected, and run
 * through their runners, with a hook answering in the user's place, where the result code and the
 * "do not show again" settings matter. Those settings belong to the fixture and outlive a single
 * run, so they are reset before each case that relies on them.
 */
#include "ui/vehicle/ConnectionPrompts.h"

#include <gtest/gtest.h>

#include <memory>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

#include "VehicleDialogTest.h"
#include "app/base/AppIdentity.h"
#include "app/config/AppSettings.h"
#include "tests/app/WindowShot.h"
#include "tests/app/config/WhenModal.h"
#include "tests/support/GuiTest.h"
#include "ui/vehicle/ConnectionDialogRunners.h"
#include "app/toolwindows/ShellContext.h"

namespace {

// Gives the dialogs' different constructors one plain function type, so that a record can hold a
// pointer to any of them. The dialog is created on the heap and ends with Destroy, not delete.
template <typename Dialog>
wxDialog* Make(ShellContext& shell, const DialogRequest& request) {
  return new Dialog(shell, request.parent, request.id, request.title, request.position, request.size, request.style);
}

// The three prompts as the main window asks for them.
struct Prompt {
  const char* className;
  DialogKind kind;
  DialogRunner runner;
  wxDialog* (*make)(ShellContext& shell, const DialogRequest& request);
  int id;
  const char* caption;
  long style;
  int switchId;                 // the check box; 0 without one
  // Null where switchId is 0; the tests check it before calling through it.
  bool (AppSettings::*isOn)();  // its setting
  const char* picture;
  int pictureSide;
  // In the order in which the dialog creates its controls, with the label of the check box among
  // them.
  std::vector<std::string> texts;
};

const Prompt kConnectPrompt{"ConnectPromptDialog",
                            DialogKind::ConnectPrompt,
                            RunConnectPromptDialog,
                            Make<ConnectPromptDialog>,
                            10386,
                            "Vehicle Connection",
                            wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL,
                            ConnectPromptDialog::kNeverAskId,
                            &AppSettings::GetShowConnectPromptDialog,
                            "images/connect_32.png",
                            32,
                            {"You are not currently connected to the vehicle.\nBefore you can perform any diagnostics, "
                             "you must connect to the vehicle first.\n\nWould you like to connect now?",
                             "Never ask me this question again"}};
// Without a check box there is no setting to consult, so this prompt cannot be silenced.
const Prompt kConnectionRequired{"ConnectionRequiredDialog",
                                 DialogKind::ConnectionRequired,
                                 RunConnectionRequiredDialog,
                                 Make<ConnectionRequiredDialog>,
                                 10391,
                                 "Connection Required",
                                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL,
                                 0,
                                 nullptr,
                                 "images/connect_32.png",
                                 32,
                                 {"You cannot perform this operation until you are connected to the vehicle!\n\n"
                                  "Would you like to connect now?"}};
// The running text is split over several controls, and each string here is the label of one of
// them. Moving a word from one line to the next in the dialog therefore changes this list.
const Prompt kConnectionMessage{
    "ConnectionMessageDialog",
    DialogKind::ConnectionMessage,
    RunConnectionMessageDialog,
    Make<ConnectionMessageDialog>,
    10056,
    "Connected",
    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER,
    ConnectionMessageDialog::kDontShowId,
    &AppSettings::GetShowConnectionMessageDialog,
    "images/information2_48x48.png",
    48,
    {"You have just connected to the vehicle!",
     "Now that you're connected, you may read trouble codes, begin a dyno pull or drag run, "
     "or",
     "click the record button to start data logging live vehicle sensors which can be "
     "viewed on",
     "the graphs, tables, maps, dashboards, and data view.", "Don't show this message again"}};
// Holds pointers and not copies, because the tests tell the prompts apart by address, as in the
// comparison with &kConnectionMessage.
const Prompt* const kPrompts[] = {&kConnectPrompt, &kConnectionRequired, &kConnectionMessage};

// The size is deliberately not one that a prompt fits, so a dialog that merely took it over would
// be noticed.
DialogRequest RequestFor(const Prompt& prompt) {
  DialogRequest request(prompt.kind);
  request.id = prompt.id;
  request.title = prompt.caption;
  request.size = wxSize(400, 300);
  request.style = prompt.style;
  return request;
}

// No check box is a static text, so a child adds at most one entry, and pictures and buttons add
// none.
std::vector<std::string> StaticTexts(wxWindow* dialog) {
  std::vector<std::string> texts;
  for (wxWindow* child : dialog->GetChildren()) {
    if (auto* text = dynamic_cast<wxStaticText*>(child)) texts.push_back(text->GetLabel().utf8_string());
    if (auto* box = dynamic_cast<wxCheckBox*>(child)) texts.push_back(box->GetLabel().utf8_string());
  }
  return texts;
}

class ConnectionPromptsTest : public VehicleDialogTest {};

TEST_F(ConnectionPromptsTest, EachPromptShowsItsPictureTextsAndButtons) {
  for (const Prompt* prompt : kPrompts) {
    SCOPED_TRACE(prompt->className);
    // Known to wx under its own name, for creation by name.
    std::unique_ptr<wxObject> blank(wxCreateDynamicObject(prompt->className));
    EXPECT_NE(dynamic_cast<wxDialog*>(blank.get()), nullptr);

    wxDialog* dialog = prompt->make(shell_, RequestFor(*prompt));
    EXPECT_EQ(dialog->GetClassInfo()->GetClassName(), wxString(prompt->className));
    // The direct base must be wxDialog, which also shows that the class carries its own wx class
    // information.
    EXPECT_EQ(wxString(dialog->GetClassInfo()->GetBaseClassName1()), "wxDialog");
    EXPECT_EQ(dialog->GetName(), "dialog");
    EXPECT_EQ(dialog->GetId(), prompt->id);
    // With this style, command events from the prompt's controls do not travel on to the parent
    // window.
    EXPECT_TRUE(dialog->HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
    // The fitted size, not the 400 by 300 asked for, and never smaller.
    EXPECT_NE(dialog->GetSize(), wxSize(400, 300));
    EXPECT_EQ(dialog->GetMinSize(), dialog->GetSize());
    EXPECT_EQ(StaticTexts(dialog), prompt->texts);

    wxStaticBitmap* picture = nullptr;
    for (wxWindow* child : dialog->GetChildren())
      if (auto* bitmap = dynamic_cast<wxStaticBitmap*>(child)) picture = bitmap;
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetId(), wxID_STATIC);
    EXPECT_TRUE(picture->GetBitmap().IsOk()) << prompt->picture;
    EXPECT_EQ(picture->GetBitmap().GetWidth(), prompt->pictureSide);

    auto* ok = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_OK));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->GetLabel(), "&OK");
    auto* cancel = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_CANCEL));
    // The note only informs, so it offers nothing to cancel. Escape and the close box still end it
    // with wxID_CANCEL, as the table of endings further down expects.
    if (prompt == &kConnectionMessage) {
      EXPECT_EQ(cancel, nullptr);
    } else {
      ASSERT_NE(cancel, nullptr);
      EXPECT_EQ(cancel->GetLabel(), "&Cancel");
    }
    // Enter answers OK in every prompt.
    EXPECT_EQ(dialog->GetDefaultItem(), ok);
    if (prompt->switchId) {
      auto* box = dynamic_cast<wxCheckBox*>(dialog->FindWindow(prompt->switchId));
      ASSERT_NE(box, nullptr);
      // The box starts empty, so a plain OK never switches a prompt off.
      EXPECT_FALSE(box->GetValue());
    }

    dialog->Move(OutOfTheWay(dialog->GetSize()));
    dialog->Show();
    const wxImage shot = GrabWindow(dialog);
    EXPECT_TRUE(shot.IsOk());
    EXPECT_TRUE(KeepScreenshot(shot, prompt->className));
    dialog->Destroy();
  }
  // The dialogs were only queued for deletion by Destroy; processing events removes them before
  // the fixture goes.
  PumpGui();
}

enum class End { Ok, Cancel, Escape, CloseBox };

// The four ways take different routes: two press a button, one sends a key, and Close goes through
// the dialog's close handling as the title bar's box does.
void EndAs(wxDialog& dialog, End end) {
  switch (end) {
    case End::Ok:
      PressButton(&dialog, wxID_OK);
      break;
    case End::Cancel:
      PressButton(&dialog, wxID_CANCEL);
      break;
    case End::Escape:
      PressEscape(dialog);
      break;
    case End::CloseBox:
      dialog.Close();
      break;
  }
}

TEST_F(ConnectionPromptsTest, ButtonsEscapeAndCloseBoxEndAsTabledAndSwitchesActOnlyOnOk) {
  // The last column is the setting after the run. A ticked box with OK turns it off; the same tick
  // with Cancel, Escape or the close box leaves it on. For the prompt without a switch the column
  // is not looked at.
  const struct {
    const Prompt* prompt;
    bool tick;
    End end;
    int code;
    bool switchOnAfter;
  } cases[] = {
      {&kConnectPrompt, false, End::Ok, wxID_OK, true},
      {&kConnectPrompt, true, End::Ok, wxID_OK, false},
      {&kConnectPrompt, true, End::Cancel, wxID_CANCEL, true},
      {&kConnectPrompt, true, End::Escape, wxID_CANCEL, true},
      {&kConnectPrompt, true, End::CloseBox, wxID_CANCEL, true},
      {&kConnectionRequired, false, End::Ok, wxID_OK, true},
      {&kConnectionRequired, false, End::Cancel, wxID_CANCEL, true},
      {&kConnectionRequired, false, End::Escape, wxID_CANCEL, true},
      {&kConnectionRequired, false, End::CloseBox, wxID_CANCEL, true},
      {&kConnectionMessage, false, End::Ok, wxID_OK, true},
      {&kConnectionMessage, true, End::Ok, wxID_OK, false},
      {&kConnectionMessage, true, End::Escape, wxID_CANCEL, true},
      {&kConnectionMessage, true, End::CloseBox, wxID_CANCEL, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prompt->className);
    SCOPED_TRACE(static_cast<int>(c.end));
    SCOPED_TRACE(c.tick);
    // A setting turned off in one case would silence the next: after the second row the connect
    // prompt is off, and the third row would end without a dialog.
    Settings().ResetToDefaults(GetSettingsRootName());
    // A silenced connect prompt also answers wxID_CANCEL, so the code alone does not prove that a
    // dialog appeared.
    bool shown = false;
    // Set up before RunDialog, which does not return until the dialog has ended; the lambda acts
    // as the user in the meantime.
    WhenModal<wxDialog> user([&](wxDialog& dialog) {
      shown = true;
      EXPECT_EQ(dialog.GetTitle(), c.prompt->caption);
      if (c.tick) dynamic_cast<wxCheckBox*>(dialog.FindWindow(c.prompt->switchId))->SetValue(true);
      EndAs(dialog, c.end);
    });
    // The runner is registered for its kind only during this call and taken out again, so that no
    // other test finds it in place.
    SetDialogRunner(c.prompt->kind, c.prompt->runner);
    EXPECT_EQ(RunDialog(shell_, RequestFor(*c.prompt)).code, c.code);
    SetDialogRunner(c.prompt->kind, nullptr);
    EXPECT_TRUE(shown);
    if (c.prompt->isOn) {
      EXPECT_EQ((Settings().*c.prompt->isOn)(), c.switchOnAfter);
    }
    // The other switch never moves.
    EXPECT_TRUE(c.prompt == &kConnectPrompt || Settings().GetShowConnectPromptDialog());
    EXPECT_TRUE(c.prompt == &kConnectionMessage || Settings().GetShowConnectionMessageDialog());
  }
}

TEST_F(ConnectionPromptsTest, SwitchedOffThePromptAndTheNoteShowNothing) {
  Settings().SetShowConnectPromptDialog(false);
  Settings().SetShowConnectionMessageDialog(false);
  // An empty list again means that no dialog may appear.
  ModalDialogAnswers hook({});
  // Silenced, the question counts as declined and nothing connects, while the note counts as read
  // and gives wxID_OK.
  EXPECT_EQ(RunConnectPromptDialog(shell_, RequestFor(kConnectPrompt)).code, wxID_CANCEL);
  EXPECT_EQ(RunConnectionMessageDialog(shell_, RequestFor(kConnectionMessage)).code, wxID_OK);
  EXPECT_TRUE(hook.Seen().empty());
  // Switched on, they show again (as after a settings reset).
  Settings().ResetToDefaults(GetSettingsRootName());
  // Answers are matched in this order, so the two runs below must keep it.
  ModalDialogAnswers answers({{"Vehicle Connection", wxID_OK}, {"Connected", wxID_OK}});
  EXPECT_EQ(RunConnectPromptDialog(shell_, RequestFor(kConnectPrompt)).code, wxID_OK);
  EXPECT_EQ(RunConnectionMessageDialog(shell_, RequestFor(kConnectionMessage)).code, wxID_OK);
  EXPECT_EQ(answers.Seen(), (std::vector<std::string>{"Vehicle Connection", "Connected"}));
}

TEST_F(ConnectionPromptsTest, ConnectionRequiredHasNoSwitchAndAlwaysAsks) {
  Settings().SetShowConnectPromptDialog(false);
  Settings().SetShowConnectionMessageDialog(false);
  // Both switches are off, yet the prompt must appear each time and return the user's answer as it
  // is. Every round has a new hook, so its count of one belongs to that round alone.
  for (int answer : {wxID_OK, wxID_CANCEL}) {
    ModalDialogAnswers hook({{"Connection Required", answer}});
    EXPECT_EQ(RunConnectionRequiredDialog(shell_, RequestFor(kConnectionRequired)).code, answer);
    EXPECT_EQ(hook.Seen().size(), 1u);
  }
}

}  // namespace
