// The designer as the main window's command opens it, under a window
// manager: it comes up with the keyboard, so that Ctrl+O typed at once,
// through the X server, asks for the file to open.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/uiaction.h>

#include <cstdlib>

#include "app/toolwindows/WindowOpeners.h"
#include "tests/app/WindowShot.h"
#include "tests/support/FakeShellContext.h"
#include "tests/support/GuiTest.h"
#include "tests/support/Keyboard.h"
#include "tests/ui/designer/DesignerSteps.h"
#include "ui/designer/DashEditFrame.h"

namespace {

wxWindow* OpenTheDesigner(ShellContext&, const WindowRequest&) {
  Kelvo_ShowEditor();
  return KelvoGetEditFrame();
}

TEST(DesignerOpenedFocusTest, CtrlOInADesignerJustOpenedAsksForTheFileOnDesktop) {
  SKIP_WITHOUT_DISPLAY();
  if (!std::getenv("VEXDRAL_TEST_DESKTOP")) GTEST_SKIP() << "needs a window manager";
  // The main window, active, whose command opens the designer.
  auto* main = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(100, 100), wxSize(400, 300));
  main->Show();
  ASSERT_TRUE(PumpUntil([&] { return main->IsActive(); }));
  SetWindowOpener(WindowKind::DashboardDesigner, OpenTheDesigner);
  WindowRequest request(WindowKind::DashboardDesigner);
  FakeShellContext shell;
  auto* designer = dynamic_cast<DashEditFrame*>(OpenWindow(shell, request));
  ASSERT_NE(designer, nullptr);
  EXPECT_TRUE(PumpUntil([&] { return designer->IsActive(); })) << "the designer has no keyboard";
  {
    ModalDialogAnswers person({{"Load Dashboard Layout", wxID_CANCEL}});
    KeyReleaseCounter released;
    wxUIActionSimulator().Char('O', wxMOD_CONTROL);
    EXPECT_TRUE(PumpUntil([&] { return released.released > 0 && !person.Seen().empty(); }));
    ASSERT_EQ(person.Seen().size(), 1u);
    EXPECT_NE(person.Seen()[0].find("Load Dashboard Layout"), std::string::npos);
  }
  SetWindowOpener(WindowKind::DashboardDesigner, nullptr);
  designertest::CloseDesigner();
  main->Destroy();
  PumpGui();
}

}  // namespace
