/*
 * Tests the wrong-VIN dialog at two levels. Some tests construct the dialog directly and look at
 * its controls, size and pixels; the others run it modally through its runner and check the
 * DialogResult that comes back. In the modal tests the object that acts as the user is set up
 * first, because the run does not return until the dialog has been ended. Tests that go through
 * RunDialog register the runner for DialogKind::WrongVin beforehand and take it out again at the
 * end.
 */
#include "ui/vehicle/WrongVinDialog.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <iterator>
#include <string>
#include <vector>

#include "VehicleDialogTest.h"
#include "tests/app/WindowShot.h"
#include "tests/app/config/WhenModal.h"
#include "tests/support/GuiTest.h"
#include "ui/vehicle/ConnectionDialogRunners.h"
#include "app/toolwindows/ShellContext.h"

namespace {

constexpr const char* kStoredVin = "1VXDR00A0LS000001";
constexpr const char* kReadVin = "1VXDR00B7LS000002";
constexpr const char* kRedNote = "The VIN does match a different vehicle in the Vehicle Manager!";
// In the order of the shown lists in the layout table below: entry 1 is the matching-vehicle
// choice, the only one that is hidden when no other vehicle has the VIN.
constexpr int kRadioIds[] = {WrongVinDialog::kSelectDifferentVehicleId, WrongVinDialog::kSelectMatchingVehicleId,
                             WrongVinDialog::kUpdateVinId, WrongVinDialog::kIgnoreId};

// The flag and the two VINs carry the case under test to the runner; a test may overwrite the VINs
// before it runs the request. The title has to stay in step with the one given to
// ModalDialogAnswers below.
DialogRequest WrongVinRequest(bool vinMatchesOtherVehicle) {
  DialogRequest request(DialogKind::WrongVin);
  request.id = 10295;
  request.title = "Wrong VIN";
  request.size = wxSize(400, 300);
  request.style = wxCAPTION | wxSYSTEM_MENU;
  request.flag = vinMatchesOtherVehicle;
  request.storedVin = kStoredVin;
  request.connectedVin = kReadVin;
  return request;
}

// Searches direct children only and compares the whole label. Hidden texts are found too, so a
// caller can tell a hidden note from a missing one.
wxStaticText* FindText(wxWindow* dialog, const std::string& label) {
  for (wxWindow* child : dialog->GetChildren())
    if (auto* text = dynamic_cast<wxStaticText*>(child); text && text->GetLabel().utf8_string() == label) return text;
  return nullptr;
}

// Whether any pixel is plainly red, as the note's letters are.
bool HasRedPixel(const wxImage& image) {
  const unsigned char* rgb = image.GetData();
  // wxImage packs three bytes per pixel without padding, so rgb steps along with i. The limits
  // accept full red (255, 0, 0) but not a letter's edge half blended with white, about (255, 128,
  // 128).
  for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i, rgb += 3)
    if (rgb[0] > 200 && rgb[1] < 80 && rgb[2] < 80) return true;
  return false;
}

class WrongVinDialogTest : public VehicleDialogTest {};

TEST_F(WrongVinDialogTest, OffersThreeChoicesOrFourWithTheRedNote) {
  const struct {
    bool vinMatchesOtherVehicle;
    std::vector<bool> shown;  // the radio buttons top to bottom
    int selectedId;
    const char* screenshot;
  } layouts[] = {
      {false, {true, false, true, true}, WrongVinDialog::kSelectDifferentVehicleId, "wrong_vin_three_choices"},
      {true, {true, true, true, true}, WrongVinDialog::kSelectMatchingVehicleId, "wrong_vin_four_choices"},
  };
  for (const auto& layout : layouts) {
    SCOPED_TRACE(layout.screenshot);
    auto* dialog = new WrongVinDialog(layout.vinMatchesOtherVehicle, kStoredVin, kReadVin, nullptr, 10295, "Wrong VIN");
    EXPECT_EQ(dialog->GetName(), "dialog");
    EXPECT_FALSE(dialog->HasFlag(wxCLOSE_BOX));
    EXPECT_TRUE(dialog->HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
    EXPECT_EQ(dialog->GetMinSize(), dialog->GetSize());
    // Nothing counts as chosen before OK: the four-choice layout proposes the matching vehicle,
    // which is action 1, yet the value still reads 0 here.
    EXPECT_EQ(dialog->GetWrongVinAction(), 0);
    std::vector<bool> shown;
    for (int id : kRadioIds) {
      auto* radio = dynamic_cast<wxRadioButton*>(dialog->FindWindow(id));
      ASSERT_NE(radio, nullptr);
      shown.push_back(radio->IsShown());
      EXPECT_EQ(radio->GetValue(), id == layout.selectedId) << id;
    }
    EXPECT_EQ(shown, layout.shown);
    wxStaticText* note = FindText(dialog, kRedNote);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->IsShown(), layout.vinMatchesOtherVehicle);
    EXPECT_EQ(note->GetForegroundColour(), wxColour(255, 0, 0));
    EXPECT_NE(FindText(dialog,
                       "The VIN from the vehicle just connected does not match the VIN for the vehicle "
                       "selected in the Vehicle Manager."),
              nullptr);
    EXPECT_NE(FindText(dialog, "What would you like to do:"), nullptr);
    EXPECT_EQ(dynamic_cast<wxButton*>(dialog->FindWindow(wxID_OK))->GetLabel(), "&OK");
    EXPECT_EQ(dialog->GetDefaultItem(), dialog->FindWindow(wxID_OK));
    EXPECT_EQ(dialog->FindWindow(wxID_CANCEL), nullptr);

    dialog->Move(OutOfTheWay(dialog->GetSize()));
    dialog->Show();
    const wxImage shot = GrabWindow(dialog);
    ASSERT_TRUE(shot.IsOk());
    // Checks what is really painted: a hidden note must leave no red behind, and a shown one must
    // be drawn in its colour.
    EXPECT_EQ(HasRedPixel(shot), layout.vinMatchesOtherVehicle);
    EXPECT_TRUE(KeepScreenshot(shot, layout.screenshot));
    // Destroy only queues a top-level window for deletion, so the dialog has to live on the heap;
    // the events pumped after the loop let wx work off the queue.
    dialog->Destroy();
  }
  PumpGui();
}

// The texts right of their labels, in order; "" for a label not found.
std::vector<std::string> VinsShown(wxWindow* dialog) {
  std::vector<std::string> shown;
  for (const char* label : {"VIN in the Vehicle Manager:", "VIN of the connected vehicle:"}) {
    wxWindow* caption = FindText(dialog, label);
    wxStaticText* value = nullptr;
    const wxWindowList& children = dialog->GetChildren();
    // The value is taken to be the child right after its caption, so the dialog's creation order
    // matters here. A missing caption skips the loop and leaves "" as the result.
    for (auto it = children.begin(); caption && it != children.end(); ++it)
      if (*it == caption && std::next(it) != children.end()) value = dynamic_cast<wxStaticText*>(*std::next(it));
    // GetLabelText drops mnemonic marks: a label set as "1VXDR&&0B7LS000002" reads back with one
    // ampersand, while an unescaped one would lose it and fail the comparison.
    shown.push_back(value && value->IsShown() ? value->GetLabelText().utf8_string() : "");
  }
  return shown;
}

TEST_F(WrongVinDialogTest, ShowsTheStoredAndTheReadVin) {
  const struct {
    const char* stored;
    const char* read;
    std::vector<std::string> shown;
  } cases[] = {
      {kStoredVin, kReadVin, {kStoredVin, kReadVin}},
      {"", kReadVin, {"(none)", kReadVin}},
      // The vehicle's text as it came, never taken for a mnemonic.
      {kStoredVin, "1VXDR&0B7LS000002", {kStoredVin, "1VXDR&0B7LS000002"}},
  };
  SetDialogRunner(DialogKind::WrongVin, RunWrongVinDialog);
  for (const auto& c : cases) {
    for (bool vinMatchesOtherVehicle : {false, true}) {
      SCOPED_TRACE(c.read);
      SCOPED_TRACE(vinMatchesOtherVehicle);
      DialogRequest request = WrongVinRequest(vinMatchesOtherVehicle);
      request.storedVin = c.stored;
      request.connectedVin = c.read;
      std::vector<std::string> shown;
      // Must exist before RunDialog, which blocks until OK is pressed in here. The texts are
      // copied out while the dialog is still open.
      WhenModal<WrongVinDialog> user([&](WrongVinDialog& dialog) {
        shown = VinsShown(&dialog);
        if (c.stored[0] && !vinMatchesOtherVehicle)
          EXPECT_TRUE(KeepScreenshot(GrabWindow(&dialog), "wrong_vin_both_vins"));
        PressButton(&dialog, wxID_OK);
      });
      RunDialog(shell_, request);
      EXPECT_EQ(shown, c.shown);
    }
  }
  // The checks above are all EXPECTs, which do not return from the test, so a failed one still
  // reaches this line.
  SetDialogRunner(DialogKind::WrongVin, nullptr);
}

// wxCreateDynamicObject looks the class up by name in wx's run-time class table and calls its
// default constructor, so the dialog needs both the dynamic class macros and such a constructor.
// The caller owns the object.
TEST_F(WrongVinDialogTest, IsKnownToWxUnderItsOwnName) {
  wxObject* blank = wxCreateDynamicObject("WrongVinDialog");
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(wxString(blank->GetClassInfo()->GetBaseClassName1()), "wxDialog");
  EXPECT_EQ(static_cast<WrongVinDialog*>(blank)->GetWrongVinAction(), 0);
  delete blank;
}

TEST_F(WrongVinDialogTest, HidingTheMatchingChoiceShrinksTheDialog) {
  // Only the flag differs, so the difference in height comes from what is hidden with it: the
  // matching-vehicle button and the red note.
  WrongVinDialog three(false, kStoredVin, kReadVin, nullptr, 10295, "Wrong VIN");
  WrongVinDialog four(true, kStoredVin, kReadVin, nullptr, 10295, "Wrong VIN");
  EXPECT_LT(three.GetSize().y, four.GetSize().y);
}

TEST_F(WrongVinDialogTest, OkGivesTheChosenAction) {
  // The action belongs to the choice, not to its place among the visible buttons: updating the VIN
  // is 2 and ignoring is 3 in both layouts. With the buttons left alone, OK gives 0 for three
  // choices and 1 for four, because the proposal differs.
  const struct {
    bool vinMatchesOtherVehicle;
    int radioId;  // 0: the proposed one
    int action;
  } cases[] = {
      {false, 0, 0},
      {false, WrongVinDialog::kUpdateVinId, 2},
      {false, WrongVinDialog::kIgnoreId, 3},
      {false, WrongVinDialog::kSelectDifferentVehicleId, 0},
      {true, 0, 1},
      {true, WrongVinDialog::kSelectDifferentVehicleId, 0},
      {true, WrongVinDialog::kSelectMatchingVehicleId, 1},
      {true, WrongVinDialog::kUpdateVinId, 2},
      {true, WrongVinDialog::kIgnoreId, 3},
  };
  SetDialogRunner(DialogKind::WrongVin, RunWrongVinDialog);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vinMatchesOtherVehicle);
    SCOPED_TRACE(c.radioId);
    WhenModal<WrongVinDialog> user([&](WrongVinDialog& dialog) {
      // SetValue sends no wxEVT_RADIOBUTTON, so the right action can only come from the state of
      // the buttons.
      if (c.radioId) dynamic_cast<wxRadioButton*>(dialog.FindWindow(c.radioId))->SetValue(true);
      PressButton(&dialog, wxID_OK);
    });
    const DialogResult result = RunDialog(shell_, WrongVinRequest(c.vinMatchesOtherVehicle));
    EXPECT_EQ(result.code, wxID_OK);
    EXPECT_EQ(result.choice, c.action);
  }
  SetDialogRunner(DialogKind::WrongVin, nullptr);
}

TEST_F(WrongVinDialogTest, AnyOtherEndCountsAsIgnore) {
  for (bool vinMatchesOtherVehicle : {false, true}) {
    SCOPED_TRACE(vinMatchesOtherVehicle);
    for (int end : {wxID_CANCEL, wxID_CLOSE, wxID_NO}) {
      ModalDialogAnswers hook({{"Wrong VIN", end}});
      const DialogResult result = RunWrongVinDialog(shell_, WrongVinRequest(vinMatchesOtherVehicle));
      // The end code is handed on as it came, even wxID_NO; only the choice falls back to
      // ignoring.
      EXPECT_EQ(result.code, end);
      EXPECT_EQ(result.choice, WrongVinDialog::kIgnore);
    }
    // A choice made but not confirmed counts for nothing: Escape and the
    // close box end the dialog unanswered, never as a click on OK.
    for (bool escape : {false, true}) {
      WhenModal<WrongVinDialog> user([escape](WrongVinDialog& dialog) {
        // Updating is neither a proposed choice nor the expected result, so an answer taken from
        // the buttons would show. Without a Cancel button wx by default turns Escape into the
        // affirmative button, which the dialog has to prevent.
        dynamic_cast<wxRadioButton*>(dialog.FindWindow(WrongVinDialog::kUpdateVinId))->SetValue(true);
        if (escape)
          PressEscape(dialog);
        else
          dialog.Close();
      });
      const DialogResult result = RunWrongVinDialog(shell_, WrongVinRequest(vinMatchesOtherVehicle));
      EXPECT_EQ(result.code, wxID_CANCEL) << escape;
      EXPECT_EQ(result.choice, WrongVinDialog::kIgnore) << escape;
    }
  }
}

}  // namespace
