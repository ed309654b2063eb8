// A session end answers no question: a box of Yes and No open when it comes,
// or one that would open after it, ends as its close box ends it (Cancel),
// never with No, whose answer may drop what the box asks about.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/msgdlg.h>

#include <chrono>

#include "ShellTestEnvironment.h"
#include "app/shell/SessionEnd.h"
#include "tests/support/Keyboard.h"

namespace {

TEST(SessionEndTest, AQuestionOfYesAndNoEndsUnanswered) {
  SKIP_WITHOUT_SHELL();
  SessionEnd end;
  bool noDialogLeft = false;
  // The session ends while the question shows.
  wxTheApp->CallAfter([&] { end.Begin([&] { noDialogLeft = true; }); });
  EXPECT_EQ(wxMessageBox("Drop the recording?", "Confirm", wxYES_NO | wxICON_QUESTION | wxCENTRE), wxCANCEL);
  EXPECT_TRUE(PumpUntil([&] { return noDialogLeft; }, std::chrono::seconds(10)));
  // A question that would open now is not shown, and not answered either.
  EXPECT_EQ(wxMessageBox("Drop it too?", "Confirm", wxYES_NO | wxNO_DEFAULT | wxCENTRE), wxCANCEL);
  wxMessageDialog box(nullptr, "Keep it?", "Confirm", wxYES_NO | wxCENTRE);
  EXPECT_EQ(box.ShowModal(), wxID_CANCEL);
}

}  // namespace
