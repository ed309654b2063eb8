// A person makes a Vortyx tab from the Dashboards page, opens a dashboard
// whose text shows the engine speed, records from the Simulated Vehicle,
// saves the configuration and opens it again; then opens the designer,
// changes its dashboard and closes the program, cancelling once at the
// designer's question.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DashboardSteps.h"
#include "ProgramWalk.h"
#include "app/config/ConfigurationDocument.h"
#include "app/logging/LogFileController.h"
#include "app/logging/LogFileDocument.h"
#include "app/base/CommandIds.h"
#include "app/shell/VexdralFrame.h"
#include "app/worker/Obd2Thread.h"
#include "tests/app/WindowShot.h"
#include "tests/support/GuiTest.h"
#include "tests/ui/designer/SmallDashboard.h"
#include "ui/designer/DashEditFrame.h"
#include "ui/designer/VortyxFrame.h"
#include "vector-dashboard/KelvoEngine.h"
#include "vector-dashboard/KelvoText.h"

namespace {

// The dashboard's text, which shows the engine speed.
KelvoText* SpeedText(Kelvoboard* board) {
  KelvoObject* foreground = board ? board->GetFirstChild()->GetNextSibling() : nullptr;
  for (KelvoObject* child = foreground ? foreground->GetFirstChild() : nullptr; child; child = child->GetNextSibling())
    if (auto* text = dynamic_cast<KelvoText*>(child)) return text;
  return nullptr;
}

class VortyxWalkTest : public ProgramWalkTest {};

TEST_F(VortyxWalkTest, AVortyxTabShowsLiveValuesAndComesBackWithTheConfiguration) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  AddVehicleBeforeStart();
  SetSimulatedVehicle("bus=can11; delay=0");
  ASSERT_TRUE(StartConnected());

  // A dashboard with a text that writes the engine speed.
  auto board = designertest::SmallDashboard(3);
  auto* speed = new KelvoText;
  speed->SetUseObdiiValue(true);
  speed->GetObdiiValue().SetPidName("SAE.RPM");
  speed->SetPosition(YGPoint(50, 60));
  speed->SetFormatString("%.0f rpm");
  KelvoObject* foreground = board->GetFirstChild()->GetNextSibling();
  foreground->AddChild(speed);
  const std::string path = Home() + "/speed.vgz";
  ASSERT_TRUE(Kelvo_SaveDashboardFile(board.get(), path.c_str()));

  VortyxFrame* tab = NewVortyxDashboard(Frame(), "Engine");
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ("Engine", tab->GetTitle());
  EXPECT_NE(nullptr, tab->GetDashboard()) << "with no recent dashboard, the shipped one";
  ASSERT_TRUE(tab->LoadDashboard(wxString::FromUTF8(path), true));
  EXPECT_TRUE(Frame()->GetConfigurationDocument()->IsModified());
  SelectChoice(tab->GetZoomChoice(), "80%");

  Command(ID_RECORD);
  ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsRecording(); }));
  RunProgramFor(std::chrono::seconds(3));
  ASSERT_TRUE(RecordUntilTheLogHoldsMoreThan(10));
  Command(ID_STOP);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
  RunProgramFor(std::chrono::milliseconds(300));
  ASSERT_GT(Frame()->GetLogFileController()->GetDocument().GetFrameCount(), 10u);
  ASSERT_NE(SpeedText(tab->GetDashboard()), nullptr);
  EXPECT_GT(SpeedText(tab->GetDashboard())->GetObdiiValue().GetNumber(), 0.0) << "the engine speed reached the text";
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "walk_vortyx_recording"));

  // Saved with the configuration, the tab comes back with its dashboard
  // and its zoom.
  const std::string configuration = Home() + "/vortyx.cfg";
  ASSERT_TRUE(Frame()->GetConfigurationDocument()->Save(configuration));
  {
    PersonAtScreen person({{"Do you want to save", wxID_NO}});
    ASSERT_TRUE(Frame()->GetConfigurationDocument()->Open(configuration));
  }
  RunProgramFor(std::chrono::milliseconds(300));
  VortyxFrame* reopened = LastVortyxTab(Frame());
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ("Engine", reopened->GetTitle());
  ASSERT_NE(reopened->GetDashboard(), nullptr);
  EXPECT_EQ(4, int(reopened->GetDashboard()->GetFirstChild()->GetNextSibling()->GetChildCount()));
  EXPECT_EQ("80%", reopened->GetZoomChoice()->GetStringSelection());
  EXPECT_TRUE(KeepScreenshot(GrabWindow(reopened), "walk_vortyx_reopened"));

  // The designer from the Tools menu; the program's close asks about its
  // changes after the log and the configuration, and Cancel there keeps
  // both open with the log as it was.
  Command(ID_VORTYX_EDITOR);
  RunProgramFor(std::chrono::milliseconds(300));
  DashEditFrame* designer = KelvoGetEditFrame();
  ASSERT_NE(designer, nullptr);
  Command(ID_VORTYX_EDITOR);
  EXPECT_EQ(designer, KelvoGetEditFrame());
  designer->SetModified(true);
  const uint32_t frames = Frame()->GetLogFileController()->GetDocument().GetFrameCount();
  {
    PersonAtScreen person({{"Save Changes?", wxID_CANCEL}, {"Do you want to save", wxID_NO}});
    Frame()->Close(false);
    RunProgramFor(std::chrono::milliseconds(200));
    ASSERT_FALSE(person.Seen().empty());
    EXPECT_NE(std::string::npos, person.Seen().back().find("Save Changes?")) << "the designer's question comes last";
  }
  EXPECT_NE(Frame(), nullptr);
  EXPECT_EQ(designer, KelvoGetEditFrame());
  EXPECT_EQ(frames, Frame()->GetLogFileController()->GetDocument().GetFrameCount());
  PersonAtScreen leaving({{"Save Changes?", wxID_NO}, {"Do you want to save", wxID_NO}});
  ExitProgram();
  EXPECT_EQ(nullptr, KelvoGetEditFrame());
}

}  // namespace
