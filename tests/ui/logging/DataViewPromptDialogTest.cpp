// The data view prompt as the main window runs it, over a shell context with
// settings of its own.
#include <gtest/gtest.h>

#include <memory>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

#include "app/config/AppSettings.h"
#include "tests/app/WindowShot.h"
#include "tests/app/config/WhenModal.h"
#include "tests/support/GuiTest.h"
#include "tests/ui/vehicle/VehicleDialogTest.h"
#include "ui/logging/DataViewPromptDialog.h"
#include "app/toolwindows/ShellContext.h"

namespace {

// The same request serves the dialog built directly and the one run through
// RunDataViewPromptDialog, so both tests look at the same id, title, size and style.
DialogRequest PromptRequest() {
  DialogRequest request(DialogKind::DataViewPrompt);
  request.id = 10387;
  request.title = "Data View";
  request.size = wxSize(400, 300);
  request.style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;
  return request;
}

// Adds nothing of its own; the shell context and the settings the tests use come from the base
// fixture.
class DataViewPromptDialogTest : public VehicleDialogTest {};

TEST_F(DataViewPromptDialogTest, ShowsItsQuestionPicturesAndButtons) {
  // Known to wx under its own name, for creation by name.
  std::unique_ptr<wxObject> blank(wxCreateDynamicObject("DataViewPromptDialog"));
  EXPECT_NE(dynamic_cast<DataViewPromptDialog*>(blank.get()), nullptr);

  const DialogRequest request = PromptRequest();
  // Built directly instead of being run, so that its controls can be examined without a modal loop
  // and without anyone to end it.
  auto* dialog = new DataViewPromptDialog(shell_, nullptr, request.id, request.title, request.position, request.size,
                                          request.style);
  EXPECT_EQ(wxString(dialog->GetClassInfo()->GetBaseClassName1()), "wxDialog");
  EXPECT_EQ(dialog->GetName(), "dialog");
  // This style keeps command events of the dialog's controls from travelling on to the parent
  // window.
  EXPECT_TRUE(dialog->HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
  std::vector<std::string> texts;
  int pictures = 0;
  for (wxWindow* child : dialog->GetChildren()) {
    if (auto* text = dynamic_cast<wxStaticText*>(child)) texts.push_back(text->GetLabel().utf8_string());
    // Adds one only for a picture whose bitmap is valid, so an image that failed to load makes the
    // count fall short of three.
    if (auto* picture = dynamic_cast<wxStaticBitmap*>(child)) pictures += picture->GetBitmap().IsOk();
  }
  // The children are listed in the order in which they were added, so this fixes the order of the
  // texts as well as their wording.
  EXPECT_EQ(texts,
            (std::vector<std::string>{
                "You are not currently monitoring or recording any sensor data.\nWould you like to select some PIDs "
                "or start data logging?",
                "If you want to view or change your parameter selection,\nplease go to the PID Config tab.",
                "If you want to monitor or record sensor data, find the toolbar at\nthe bottom of the screen and "
                "click the green button to monitor\nsensor data or click the red button to record sensor data."}));
  EXPECT_EQ(pictures, 3);
  auto* box = dynamic_cast<wxCheckBox*>(dialog->FindWindow(DataViewPromptDialog::kNeverAskId));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetLabel(), "Never ask me this question again");
  EXPECT_FALSE(box->GetValue());
  const std::pair<int, const char*> buttons[] = {
      {ID_SELECT_PIDS, "&Select PIDs"}, {ID_MONITOR_DATA, "&Monitor Data"}, {ID_RECORD_DATA, "&Record Data"}, {wxID_CANCEL, "&Close"}};
  for (const auto& [id, label] : buttons) {
    auto* button = dynamic_cast<wxButton*>(dialog->FindWindow(id));
    ASSERT_NE(button, nullptr) << label;
    EXPECT_EQ(button->GetLabel(), label);
  }
  dialog->Move(OutOfTheWay(dialog->GetSize()));
  dialog->Show();
  EXPECT_TRUE(KeepScreenshot(GrabWindow(dialog), "DataViewPromptDialog"));
  // The deletion is only queued here; pumping the events carries it out before the test ends.
  dialog->Destroy();
  PumpGui();
}

// With the setting off the function returns wxID_CANCEL at once, the same code as for a closed
// prompt, so a caller needs no case of its own for it.
TEST_F(DataViewPromptDialogTest, OffShowsNothing) {
  Settings().SetShowDataViewPromptDialog(false);
  ModalDialogAnswers none({});
  EXPECT_EQ(RunDataViewPromptDialog(shell_, PromptRequest()).code, wxID_CANCEL);
  EXPECT_TRUE(none.Seen().empty());
}

// The ways a user can leave the prompt. Only Button uses the button id of its table row; the other
// rows carry 0 there.
enum class End { Button, Escape, CloseBox };

// Only a ticked box confirmed by an action turns the prompt off.
TEST_F(DataViewPromptDialogTest, ActionsEndWithTheirIdsAndATickedActionSwitchesItOff) {
  const struct {
    bool tick;
    End end;
    int button;
    // The expected result, and whether the prompt is still switched on afterwards. Leaving by
    // Close, Escape or the close box keeps it on even with the box ticked, and Monitor without a
    // tick keeps it on too.
    int code;
    bool onAfter;
  } cases[] = {
      {true, End::Button, wxID_CANCEL, wxID_CANCEL, true},
      {true, End::Escape, 0, wxID_CANCEL, true},
      {true, End::CloseBox, 0, wxID_CANCEL, true},
      {false, End::Button, ID_MONITOR_DATA, ID_MONITOR_DATA, true},
      {true, End::Button, ID_MONITOR_DATA, ID_MONITOR_DATA, false},
      {true, End::Button, ID_RECORD_DATA, ID_RECORD_DATA, false},
      {true, End::Button, ID_SELECT_PIDS, ID_SELECT_PIDS, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "tick " << c.tick << " end " << int(c.end) << " button " << c.button);
    // A round can switch the prompt off, as the ticked Monitor row does. The next round would then
    // get wxID_CANCEL without a dialog, so the setting is put back each time.
    Settings().SetShowDataViewPromptDialog(true);
    // Set up before the prompt runs, since the call below blocks until this callback has closed
    // the dialog.
    WhenModal<DataViewPromptDialog> person([&](DataViewPromptDialog& dialog) {
      if (c.tick) ClickCheckBox(dynamic_cast<wxCheckBox*>(dialog.FindWindow(DataViewPromptDialog::kNeverAskId)), true);
      switch (c.end) {
        case End::Button:
          PressButton(&dialog, c.button);
          break;
        case End::Escape:
          PressEscape(dialog);
          break;
        case End::CloseBox:
          // Sends the same close event as the box in the title bar.
          dialog.Close();
          break;
      }
    });
    EXPECT_EQ(RunDataViewPromptDialog(shell_, PromptRequest()).code, c.code);
    EXPECT_EQ(Settings().GetShowDataViewPromptDialog(), c.onAfter);
  }
}

}  // namespace
