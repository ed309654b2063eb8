// The bookmark prompt and the Save As prompt of the log under the display,
// with a log of their own.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <set>
#include <string>
#include <vector>

#include "app/logging/AddBookmarkDialog.h"
#include "app/logging/LogFileController.h"
#include "app/logging/SaveLogFileDialog.h"
#include "tests/app/WindowShot.h"
#include "tests/support/GuiTest.h"

namespace {

// Drives the two dialogs with hand-made events against the document of a LogFileController. The
// fixture starts the GUI before each test and skips the test when that fails. Tests that need a
// modal dialog queue their steps with CallAfter and then call ShowModal, so the steps run inside
// its event loop. The last step has to close the dialog, because ShowModal blocks until then. What
// the dialog returned and what reached the document are checked afterwards.
bool StartLoggingGui() {
  if (!StartGuiForTests()) return false;
  // SetUp comes here for each test, so the lookup keeps the handler from being added twice.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  return true;
}

class LogDialogsTest : public testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so no dialog is built without a
    // display.
    if (!StartLoggingGui()) GTEST_SKIP() << "no display";
  }

  // Frames are numbered from 0: Record(30) gives frames 0 to 29, stamped 1000 to 2450.
  void Record(uint32_t frames) {
    LogFileDocument& doc = log_.GetDocument();
    for (uint32_t i = 0; i < frames; ++i) {
      doc.BeginFrame(1000 + 50 * i);
      doc.EndFrame();
    }
  }

  // The windows that Tab visits, in order.
  static std::vector<wxWindowID> TabStops(wxWindow* dialog) {
    std::vector<wxWindowID> stops;
    // Looks at direct children only, in child order, which is the order Tab follows; controls
    // nested in a panel would not be found.
    for (wxWindow* child : dialog->GetChildren())
      if (child->CanAcceptFocusFromKeyboard()) stops.push_back(child->GetId());
    return stops;
  }

  static void Press(wxWindow* dialog, int key) {
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = key;
    event.SetEventObject(dialog);
    dialog->GetEventHandler()->ProcessEvent(event);
  }

  // Has to return void for ASSERT_NE, which on a missing button leaves Click but not the caller.
  static void Click(wxWindow* dialog, wxWindowID id) {
    wxWindow* button = dialog->FindWindow(id);
    ASSERT_NE(button, nullptr);
    // A command event climbs from the button to its parents, so the dialog's own handlers see it
    // too.
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
  }

  // Built anew for each test, and before SetUp has started the GUI.
  LogFileController log_;
};

class SavePrompt {
 public:
  SavePrompt(LogFileDocument& log, const wxString& name) {
    // The values go in before Create; SavePromptKeys then expects the name to stand selected in
    // its control.
    dialog.SetLog(&log);
    dialog.SetLogName(name);
    dialog.SetComment(log.GetComment());
    dialog.Create(nullptr, SaveLogFileDialog::kDialogId, "Save Log File");
    dialog.SetPosition(OutOfTheWay(dialog.GetSize()));
  }
  bool SaveEnabled() {
    // Update events normally come from idle time in an event loop, which a dialog shown without
    // ShowModal lacks here, so the pass is forced, children included.
    dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return dialog.FindWindow(wxID_OK)->IsEnabled();
  }
  SaveLogFileDialog dialog;
};

TEST_F(LogDialogsTest, SaveIsOnlyEnabledWithAName) {
  SavePrompt prompt(log_.GetDocument(), wxString());
  prompt.dialog.Show();
  EXPECT_FALSE(prompt.SaveEnabled());
  EXPECT_TRUE(KeepScreenshot(GrabWindow(&prompt.dialog), "save_log_file_without_name"));
  // ChangeValue sends no text event, so the button's new state has to come from the update pass in
  // SaveEnabled.
  prompt.dialog.GetNameControl()->ChangeValue("Morning run");
  EXPECT_TRUE(prompt.SaveEnabled());
  EXPECT_TRUE(KeepScreenshot(GrabWindow(&prompt.dialog), "save_log_file_named"));
  prompt.dialog.Hide();
}

// Tab runs name, notes and the three buttons in that order; Enter is "&Save"
// (nothing without a name); Escape cancels and leaves the comment alone.
TEST_F(LogDialogsTest, SavePromptKeys) {
  log_.GetDocument().SetComment("old");
  {
    SavePrompt prompt(log_.GetDocument(), "Trip");
    EXPECT_EQ(TabStops(&prompt.dialog), (std::vector<wxWindowID>{SaveLogFileDialog::kNameId,
                                                                  SaveLogFileDialog::kNotesId, wxID_OK, wxID_NO,
                                                                  wxID_CANCEL}));
    auto* save = dynamic_cast<wxButton*>(prompt.dialog.GetDefaultItem());
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->GetId(), wxID_OK);
    EXPECT_EQ(prompt.dialog.GetNameControl()->GetStringSelection(), "Trip");
  }
  {
    SavePrompt prompt(log_.GetDocument(), "Trip");
    // Queued before ShowModal and run by its loop; capturing by reference works because the prompt
    // outlives that call.
    prompt.dialog.CallAfter([&] {
      prompt.dialog.GetNotesControl()->ChangeValue("typed");
      Press(&prompt.dialog, WXK_ESCAPE);
    });
    EXPECT_EQ(prompt.dialog.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(log_.GetDocument().GetComment(), "old");
  }
  {
    SavePrompt prompt(log_.GetDocument(), "Trip");
    prompt.dialog.CallAfter([&] {
      prompt.dialog.GetNameControl()->ChangeValue(wxString());
      // The event goes straight to the handlers, even if the button is disabled, so this tests
      // that the dialog itself refuses an empty name.
      Click(&prompt.dialog, wxID_OK);
      EXPECT_TRUE(prompt.dialog.IsModal());
      prompt.dialog.GetNameControl()->ChangeValue("Evening run");
      prompt.dialog.GetNotesControl()->ChangeValue("new notes");
      Click(&prompt.dialog, wxID_OK);
    });
    EXPECT_EQ(prompt.dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(prompt.dialog.GetLogName(), "Evening run");
    EXPECT_EQ(log_.GetDocument().GetComment(), "new notes");
  }
}

// "Save To &File" stores changed notes at once and keeps the name.
TEST_F(LogDialogsTest, SaveToFileStoresTheNotes) {
  // Starts from a clear flag, so the IsModified check at the end shows that storing the notes set
  // it.
  log_.SetModified(false);
  SavePrompt prompt(log_.GetDocument(), "Trip");
  prompt.dialog.CallAfter([&] {
    prompt.dialog.GetNameControl()->ChangeValue("Other");
    prompt.dialog.GetNotesControl()->ChangeValue("for the file");
    Click(&prompt.dialog, wxID_NO);
  });
  EXPECT_EQ(prompt.dialog.ShowModal(), wxID_NO);
  // "Other" was typed but is dropped, while the notes typed beside it reach the document.
  EXPECT_EQ(prompt.dialog.GetLogName(), "Trip");
  EXPECT_EQ(log_.GetDocument().GetComment(), "for the file");
  EXPECT_TRUE(log_.IsModified());
}

TEST_F(LogDialogsTest, EditBookmarkFixesTheFrame) {
  Record(30);
  // Created with the title "Add Bookmark", so the "Edit Bookmark" expected below has to come from
  // edit mode.
  AddBookmarkDialog dialog(nullptr, AddBookmarkDialog::kDialogId, "Add Bookmark");
  dialog.SetLog(&log_.GetDocument());
  dialog.SetEditMode(true);
  dialog.SetFrameNumber(12);
  dialog.SetNote("first stop");
  dialog.SetPosition(OutOfTheWay(dialog.GetSize()));
  dialog.CallAfter([&] {
    EXPECT_EQ(dialog.GetTitle(), "Edit Bookmark");
    EXPECT_FALSE(dialog.GetFrameNumberControl()->IsEnabled());
    EXPECT_EQ(dialog.GetFrameNumberControl()->GetValue(), 12);
    EXPECT_EQ(dialog.GetNotesControl()->GetValue(), "first stop");
    EXPECT_TRUE(KeepScreenshot(GrabWindow(&dialog), "edit_bookmark"));
    dialog.GetNotesControl()->ChangeValue("second stop");
    Click(&dialog, wxID_OK);
  });
  EXPECT_EQ(dialog.ShowModal(), wxID_OK);
  EXPECT_EQ(dialog.GetFrameNumber(), 12);
  EXPECT_EQ(dialog.GetNote(), "second stop");
}

// A frame number above the last frame is set back to it as it is typed; 0
// stays 0; Escape cancels.
TEST_F(LogDialogsTest, AFrameNumberPastTheLogBecomesTheLastFrame) {
  Record(30);
  struct Case {
    int typed;
    int shown;
  };
  // With 30 frames the last is 29: 999 drops to 29, while 29 itself, 0 and 5 stay.
  const Case cases[] = {{999, 29}, {29, 29}, {0, 0}, {5, 5}};
  AddBookmarkDialog dialog(nullptr, AddBookmarkDialog::kDialogId, "Add Bookmark");
  dialog.SetLog(&log_.GetDocument());
  dialog.SetPosition(OutOfTheWay(dialog.GetSize()));
  dialog.CallAfter([&] {
    EXPECT_EQ(dialog.GetTitle(), "Add Bookmark");
    EXPECT_TRUE(dialog.GetFrameNumberControl()->IsEnabled());
    for (const Case& c : cases) {
      wxSpinCtrl* spin = dialog.GetFrameNumberControl();
      spin->SetValue(c.typed);
      // Setting the value from code is not typing, so the text event is sent by hand; it is
      // handled before ProcessEvent returns, and the value can be read at once.
      wxCommandEvent typed(wxEVT_TEXT, AddBookmarkDialog::kFrameNumberId);
      typed.SetEventObject(spin);
      spin->GetEventHandler()->ProcessEvent(typed);
      EXPECT_EQ(spin->GetValue(), c.shown) << c.typed;
    }
    EXPECT_TRUE(KeepScreenshot(GrabWindow(&dialog), "add_bookmark"));
    Press(&dialog, WXK_ESCAPE);
  });
  EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
  // The button row is in the toolkit's order (GTK puts Cancel first).
  const std::vector<wxWindowID> stops = TabStops(&dialog);
  // Has to be fatal: with fewer stops, the indexes and begin() + 2 below would run past the end.
  ASSERT_EQ(stops.size(), 4u);
  EXPECT_EQ(stops[0], AddBookmarkDialog::kFrameNumberId);
  EXPECT_EQ(stops[1], AddBookmarkDialog::kNotesId);
  EXPECT_EQ(std::set<wxWindowID>(stops.begin() + 2, stops.end()), (std::set<wxWindowID>{wxID_OK, wxID_CANCEL}));
}

}  // namespace
