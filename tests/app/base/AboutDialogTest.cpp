/*
 * Checks the about dialog on a real display: its texts and pictures first, then how it closes,
 * both shown modelessly and run modally. The fixture opens a parent frame in the bottom right
 * corner, and each test builds its own dialog over it on the stack. A test's dialog is therefore
 * gone before TearDown destroys the frame.
 */
#include "app/base/AboutDialog.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "tests/app/WindowShot.h"
#include "app/base/AppIdentity.h"
#include "tests/support/GuiTest.h"

namespace {

class AboutDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    frame = new wxFrame(nullptr, wxID_ANY, "main", OutOfTheWay(wxSize(600, 400)), wxSize(600, 400));
    frame->Show();
  }
  // GoogleTest runs this even when SetUp skipped, and then the frame is still null. Destroy only
  // schedules a top-level window's deletion, so the pump lets the toolkit carry it out before the
  // next test.
  void TearDown() override {
    if (!frame) return;
    frame->Destroy();
    PumpGui();
  }
  wxFrame* frame = nullptr;
};

TEST_F(AboutDialogTest, TitleLineIsTheProductTitleABlankAndTheVersion) {
  AboutDialog dialog(frame);
  EXPECT_EQ(dialog.GetTitle(), "About...");
  EXPECT_EQ(dialog.GetTitleLineControl()->GetLabel(), GetProductTitle() + " v2.0.11 (Build 1194)");
  EXPECT_EQ(dialog.GetRightsNoticeControl()->GetLabel(), GetRightsNotice());
  // The product has no web site: no address line, and never a file path.
  EXPECT_EQ(dialog.GetWebAddressControl()->GetLabel(), "");
  EXPECT_FALSE(dialog.GetWebAddressControl()->IsShown());
  EXPECT_EQ(dialog.GetWebAddressControl()->GetForegroundColour(), wxColour(0, 0, 255));
  EXPECT_TRUE(dialog.GetTitleLineControl()->GetFont().GetWeight() == wxFONTWEIGHT_BOLD);
}

TEST_F(AboutDialogTest, ShowsTheAboutBannerAndTheProductIcon) {
  AboutDialog dialog(frame);
  const wxBitmap logo = dialog.GetLogoControl()->GetBitmap();
  ASSERT_TRUE(logo.IsOk());
  EXPECT_EQ(logo.GetSize(), wxSize(412, 65));
  // With the margin of 4, the control needs at least 416 by 69 pixels.
  EXPECT_EQ(dialog.GetLogoControl()->GetMinSize(), wxSize(412 + GetLogoMargin(), 65 + GetLogoMargin()));
  const wxBitmap icon = dialog.GetProductIconControl()->GetBitmap();
  ASSERT_TRUE(icon.IsOk());
  EXPECT_EQ(icon.GetSize(), wxSize(32, 32));
  // The dialog is fitted around its banner.
  EXPECT_GE(dialog.GetClientSize().x, 412);
  dialog.Show();
  KeepScreenshot(GrabWindow(&dialog), "about_dialog");
  dialog.Hide();
}

TEST_F(AboutDialogTest, OkIsTheDefaultButtonAndEndsTheDialog) {
  AboutDialog dialog(frame);
  // 5100 is the number behind wxID_OK, so this lookup and the id check below agree on one button.
  auto* ok = dynamic_cast<wxButton*>(dialog.FindWindow(5100));
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->GetId(), wxID_OK);
  EXPECT_EQ(dialog.GetDefaultItem(), ok);
  dialog.Show();
  PumpGui();
  wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
  click.SetEventObject(ok);
  // The handler runs inside this call, so the dialog can be checked without another pump.
  ok->GetEventHandler()->ProcessEvent(click);
  EXPECT_FALSE(dialog.IsShown());
}

TEST_F(AboutDialogTest, RunsModallyOnTheStackAsTheAboutCommandRunsIt) {
  ModalDialogAnswers answers({{"About...", wxID_OK}});
  {
    AboutDialog dialog(frame, -1, "About...", wxDefaultPosition, wxSize(400, 300),
                       wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
  }
  EXPECT_EQ(answers.Seen().size(), 1u);
}

}  // namespace
