/*
 * Shows the real splash screen and checks its window flags, its texts and logo against the
 * identity functions, and its closing. The frame is held through a weak reference, because it is
 * destroyed by the event loop and not by the test. The checks therefore all come before the close.
 */
#include "app/base/SplashScreen.h"

#include <gtest/gtest.h>

#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include "tests/app/WindowShot.h"
#include "app/base/AppIdentity.h"
#include "tests/support/GuiTest.h"

namespace {

TEST(SplashScreenTest, ShowsOnTopWithTheIdentityAndClosesForGood) {
  SKIP_WITHOUT_DISPLAY();
  wxWeakRef<SplashScreenFrame> splash = ShowSplashScreenFrame();
  ASSERT_TRUE(splash);
  EXPECT_TRUE(splash->IsShown());
  EXPECT_EQ(splash->GetId(), 10029);
  EXPECT_EQ(splash->GetTitle(), "Splash Screen");
  EXPECT_TRUE(splash->HasFlag(wxSTAY_ON_TOP));
  EXPECT_TRUE(splash->HasFlag(wxFRAME_NO_TASKBAR));
  EXPECT_FALSE(splash->HasFlag(wxCAPTION));
  EXPECT_EQ(splash->GetParent(), nullptr);

  EXPECT_EQ(splash->GetTitleLineControl()->GetLabel(), GetProductTitle() + " " + GetVersionText());
  EXPECT_EQ(splash->GetRightsNoticeControl()->GetLabel(), GetRightsNotice());
  EXPECT_EQ(splash->GetWebAddressControl()->GetLabel(), "");
  EXPECT_FALSE(splash->GetWebAddressControl()->IsShown());
  const wxBitmap logo = splash->GetLogoControl()->GetBitmap();
  ASSERT_TRUE(logo.IsOk());
  EXPECT_EQ(logo.GetSize(), wxSize(412, 65));
  EXPECT_EQ(splash->GetLogoControl()->GetMinSize(), LoadLogoImage().GetSize());
  EXPECT_TRUE(splash->GetCursor().IsOk());
  splash->Move(OutOfTheWay(splash->GetSize()));
  KeepScreenshot(GrabWindow(splash), "splash_screen");

  // The forced close cannot be vetoed, but it only marks the frame for deletion. Pumping events
  // carries that out, and the weak reference then turns null.
  EXPECT_TRUE(splash->Close(true));
  PumpGui();
  EXPECT_FALSE(splash);
}

}  // namespace
