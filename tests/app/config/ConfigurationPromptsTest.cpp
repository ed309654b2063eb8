/*
 * Opens the real password dialog and message boxes and answers them from code, to check what a
 * ConfigurationHost makes of each button. The helper with the answer is set up before the call
 * that shows the dialog, because that call returns only once the dialog is closed. Every test here
 * is skipped where there is no display.
 */
#include "app/config/EnterPasswordDialog.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/textctrl.h>

#include "RecordingConfigurationHost.h"
#include "WhenModal.h"
#include "tests/support/GuiTest.h"

namespace {

// The program's own questions with their wx defaults, as the main window
// would keep them.
class DialogHost : public RecordingConfigurationHost {
 public:
  // The qualified name bypasses the recording override and also this one, which a plain call would
  // enter again without end.
  int AskSaveChanges() override { return ConfigurationHost::AskSaveChanges(); }
  void ShowMessage(const wxString& text, const wxString& caption, long style) override {
    ConfigurationHost::ShowMessage(text, caption, style);
  }
  bool AskPassword(wxString& password) override { return ConfigurationHost::AskPassword(password); }
};

TEST(EnterPasswordDialogTest, MasksTheTextAndFitsItsContent) {
  SKIP_WITHOUT_DISPLAY();
  auto* dialog = new EnterPasswordDialog(nullptr, EnterPasswordDialog::kDialogId, "Enter Password");
  auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(EnterPasswordDialog::kTextId));
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->HasFlag(wxTE_PASSWORD));
  EXPECT_TRUE(dialog->HasFlag(wxRESIZE_BORDER));
  // The default item is what Enter presses, so a typed password can be confirmed without the
  // mouse.
  EXPECT_EQ(dialog->GetDefaultItem(), dialog->FindWindow(wxID_OK));
  EXPECT_NE(dialog->GetSize(), wxSize(400, 300));
  EXPECT_TRUE(dialog->GetPassword().empty());
  dialog->Destroy();
}

// OK with an empty field is accepted, while Cancel drops what was typed. Both give an empty text,
// so a caller has to look at the result.
TEST(EnterPasswordDialogTest, OkGivesTheTypedTextAndCancelNothing) {
  SKIP_WITHOUT_DISPLAY();
  const struct {
    int button;
    const char* typed;
    bool accepted;
    const char* password;
  } cases[] = {
      {wxID_OK, "Secret 9", true, "Secret 9"},
      {wxID_OK, "", true, ""},
      {wxID_CANCEL, "Secret 9", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    SCOPED_TRACE(c.button);
    DialogHost host;
    WhenModal<EnterPasswordDialog> answer([&](EnterPasswordDialog& dialog) {
      dynamic_cast<wxTextCtrl*>(dialog.FindWindow(EnterPasswordDialog::kTextId))->SetValue(c.typed);
      PressButton(&dialog, c.button);
    });
    // A value from before shows that Cancel clears the text too.
    wxString password = "before";
    EXPECT_EQ(host.AskPassword(password), c.accepted);
    EXPECT_EQ(password, c.password);
  }
}

TEST(ConfigurationPromptsTest, QuestionsAndMessagesAreMessageBoxes) {
  SKIP_WITHOUT_DISPLAY();
  DialogHost host;
  // Buttons are named by window ids and answers by wx's style flags, which are different numbers.
  const struct {
    int button;
    int answer;
  } answers[] = {{wxID_YES, wxYES}, {wxID_NO, wxNO}, {wxID_CANCEL, wxCANCEL}};
  for (const auto& a : answers) {
    ModalDialogAnswers box({{"Do you want to save the current configuration file?", a.button}});
    EXPECT_EQ(host.AskSaveChanges(), a.answer);
    ASSERT_EQ(box.Seen().size(), 1u);
    EXPECT_EQ(box.Seen()[0].rfind("Confirm\n", 0), 0u);
  }
  ModalDialogAnswers box({{"Invalid configuration file!", wxID_OK}});
  host.ShowMessage("Invalid configuration file!", "/tmp/x.cfg", wxICON_ERROR);
  ASSERT_EQ(box.Seen().size(), 1u);
  // Seen puts the caption before the text, the reverse of the order in which ShowMessage takes
  // them.
  EXPECT_EQ(box.Seen()[0], "/tmp/x.cfg\nInvalid configuration file!");
}

}  // namespace
