// A person's session seen from the terminal that started the program: the
// start-up, every tab shown, the program left. The
// standard error stream carries no toolkit warnings or criticals and no
// complaint about a shortcut, so that a real problem is not lost in noise.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramWalk.h"
#include "app/base/CommandIds.h"
#include "app/config/AppSettings.h"
#include "app/shell/VexdralFrame.h"
#include "tests/app/WindowShot.h"
#include "ui/designer/DashEditFrame.h"
#include "ui/designer/DashObjectProperties.h"
#include "ui/designer/DashObjectView.h"
#include "ui/designer/DesignerToolFrames.h"

namespace {

// Sends the process's standard error stream into a file while it lives.
class CapturedStandardError {
 public:
  explicit CapturedStandardError(const std::string& path) : m_path(path) {
    std::fflush(stderr);
    m_saved = dup(STDERR_FILENO);
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    dup2(file, STDERR_FILENO);
    close(file);
  }
  ~CapturedStandardError() { Restore(); }
  // Ends the capture; what was written meanwhile.
  std::string Restore() {
    if (m_saved >= 0) {
      std::fflush(stderr);
      dup2(m_saved, STDERR_FILENO);
      close(m_saved);
      m_saved = -1;
    }
    std::ifstream in(m_path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::string m_path;
  int m_saved = -1;
};

size_t CountOf(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class QuietWalkTest : public ProgramWalkTest {};

TEST_F(QuietWalkTest, EveryTabWithoutWarnings) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  CapturedStandardError captured(Home() + "/stderr.txt");
  {
    PersonAtScreen person({
        {"Select Vehicle", wxID_OK},
        {"Vehicle Manager", wxID_CANCEL},
        {"Vehicle Connection", wxID_CANCEL},
        {"Data View", wxID_CANCEL},
    });
    ASSERT_TRUE(StartProgram());
    RunProgramFor(std::chrono::milliseconds(300));
    for (int kind = 0; kind <= int(ToolWindowKind::TireManagement); ++kind) {
      Frame()->ShowChildFrame(Frame()->GetToolWindow(ToolWindowKind(kind)));
      RunProgramFor(std::chrono::milliseconds(50));
    }
  }
  {
    PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
    ExitProgram();
  }
  const std::string err = captured.Restore();
  for (const char* noise : {"-WARNING **", "-CRITICAL **", "invalid cast", "not supported as a keyboard accelerator"})
    EXPECT_EQ(0u, CountOf(err, noise)) << noise << " in:\n" << err;
}

// The Vortyx Editor opened from the Tools menu on a desktop, where the
// window manager frames each window a moment after the toolkit has asked:
// the editor and its tool windows come on screen without a toolkit warning
// (criticals end the walk).
TEST_F(QuietWalkTest, TheDesignerOpensWithoutWarningsOnDesktop) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  CapturedStandardError captured(Home() + "/stderr.txt");
  {
    PersonAtScreen person(NoVehicleSteps());
    ASSERT_TRUE(StartProgram());
    RunProgramFor(std::chrono::milliseconds(300));
  }
  Command(ID_VORTYX_EDITOR);
  DashEditFrame* designer = nullptr;
  EXPECT_TRUE(RunProgramUntil([&] {
    designer = KelvoGetEditFrame();
    if (!designer || !designer->IsShownOnScreen()) return false;
    const std::vector<wxFrame*> tools{designer->GetPropertyFrame(), designer->GetObjectView(),
                                      designer->GetXYPosFrame(), designer->GetNeedleTesterFrame()};
    for (wxFrame* tool : tools)
      if (!tool->IsShownOnScreen()) return false;
    return true;
  })) << "the designer and its tool windows on screen";
  RunProgramFor(std::chrono::milliseconds(300));
  EXPECT_TRUE(KeepScreenshot(GrabScreen(), "walk_designer_opened"));
  {
    PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
    ExitProgram();
  }
  const std::string err = captured.Restore();
  for (const char* noise : {"-WARNING **", "-CRITICAL **"}) EXPECT_EQ(0u, CountOf(err, noise)) << noise << " in:\n" << err;
}

}  // namespace
