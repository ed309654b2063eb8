// A person's long session in the Vortyx Editor while the Simulated Vehicle
// is recorded: the shipped default dashboard in a Vortyx tab, the same
// file in the designer showing the same unit texts as the tab, objects
// added, the colour-stop and point editors used, a pick cancelled and one
// taken, a cut, a damaged file refused, the result saved and shown in the
// tab; then Exit, saving neither the log nor the configuration. The
// settings are on disk before the designer and the tab are destroyed, and
// the program ends cleanly (the sanitizer build runs this walk as well).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DashboardSteps.h"
#include "GaugeDesignSteps.h"
#include "ProgramWalk.h"
#include "app/base/CommandIds.h"
#include "app/shell/MainCommandTable.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "app/worker/Obd2Thread.h"
#include "foundation/YFolders.h"
#include "tests/app/WindowShot.h"
#include "tests/foundation/StreamTestSupport.h"
#include "ui/designer/DashEditFrame.h"
#include "ui/designer/VortyxFrame.h"
#include "vector-dashboard/KelvoEngine.h"
#include "vector-dashboard/KelvoHostCallbacks.h"
#include "vector-dashboard/KelvoText.h"
#include "vector-dashboard/Kelvoboard.h"
#include "tests/support/ProgramObjects.h"

namespace {

// The default dashboard's texts of the units of manifold pressure and
// intake air temperature, with their PIDs.
const struct {
  const char* id;
  const char* pid;
} kUnitTexts[] = {{"map_unit", "SAE.MAP"}, {"iat_unit", "SAE.IAT"}};

KelvoText* TextById(KelvoObject* object, const std::string& id) {
  for (KelvoObject* child = object ? object->GetFirstChild() : nullptr; child; child = child->GetNextSibling()) {
    if (id == child->GetObjectId().c_str()) return dynamic_cast<KelvoText*>(child);
    if (KelvoText* found = TextById(child, id)) return found;
  }
  return nullptr;
}

class DesignerSessionWalkTest : public ProgramWalkTest {};

TEST_F(DesignerSessionWalkTest, ALongDesignerSessionEndsCleanlyWithTheSettingsWritten) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  AddVehicleBeforeStart();
  // At the vehicle's own pace: answers without delay flood the toolkit
  // with thousands of value updates a second, and every paint of the tab
  // and the designer's canvas waits behind them.
  SetSimulatedVehicle("bus=can11");
  ASSERT_TRUE(StartConnected());
  // Recorded, so that the log has changes to ask about at the exit.
  Command(ID_RECORD);
  ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsRecording(); }));

  // The shipped default dashboard in a new Vortyx tab, its units from the
  // vehicle's PIDs.
  const std::string defaultVgz = std::string(VEXDRAL_BUILD_DATA_DIR) + "/vortyx/default.vgz";
  VortyxFrame* tab = NewVortyxDashboard(Frame(), "Default");
  ASSERT_NE(tab, nullptr);
  {
    PersonAtScreen person({{"maintain aspect ratio", wxID_OK}});
    ASSERT_TRUE(tab->LoadDashboard(wxString::FromUTF8(defaultVgz), true));
  }
  std::map<std::string, std::string> unitTexts;
  ASSERT_TRUE(RunProgramUntil([&] {
    for (const auto& unit : kUnitTexts) {
      KelvoText* text = TextById(tab->GetDashboard(), unit.id);
      if (!text || text->GetObdiiValue().GetText().IsEmpty()) return false;
      unitTexts[unit.id] = text->GetObdiiValue().GetText().c_str();
    }
    return true;
  })) << "the tab shows no unit texts";
  // Each the unit the vehicle's PID names, not a PID's name nor another
  // PID's value.
  for (const auto& unit : kUnitTexts) {
    KelvoText* text = TextById(tab->GetDashboard(), unit.id);
    const KelvoObdiiValue& value = text->GetObdiiValue();
    EXPECT_EQ(unit.pid, std::string(value.GetPidName().c_str()));
    const std::string own = KelvoHost_GetTextValue(unit.pid, kKelvoValueUnits, value.GetUnitSystem()).c_str();
    EXPECT_FALSE(own.empty()) << unit.pid;
    EXPECT_EQ(own, unitTexts[unit.id]) << unit.id;
    EXPECT_EQ(std::string::npos, unitTexts[unit.id].find("SAE.")) << unit.id << ": " << unitTexts[unit.id];
  }
  EXPECT_NE(unitTexts["map_unit"], unitTexts["iat_unit"]);
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "walk_designer_session_tab"));

  const std::string saved = Home() + "/session.vgz";
  WorkTheDesignerOver(defaultVgz, unitTexts, saved, Home() + "/flipped.vgz");
  ASSERT_FALSE(HasFatalFailure());
  DashEditFrame* designer = KelvoGetEditFrame();
  ASSERT_NE(designer, nullptr);

  // The saved design in the tab, live.
  ASSERT_TRUE(tab->LoadDashboard(wxString::FromUTF8(saved), true));
  ASSERT_NE(tab->GetDashboard(), nullptr);
  RunProgramFor(std::chrono::seconds(1));
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "walk_designer_session_saved_in_tab"));

  // Exit, saving neither the log nor the configuration, the designer still
  // open. Whatever the close does after the questions, the settings are on
  // disk before the designer and the tab go.
  const std::string settingsPath = SettingsFilePath();
  std::filesystem::remove(settingsPath);
  std::map<std::string, bool> settingsWrittenAtEnd;
  const auto watchEnd = [&](wxWindow* window, const std::string& name) {
    window->Bind(wxEVT_DESTROY, [&settingsWrittenAtEnd, &settingsPath, window, name](wxWindowDestroyEvent& event) {
      event.Skip();
      if (event.GetEventObject() == window) settingsWrittenAtEnd[name] = std::filesystem::exists(settingsPath);
    });
  };
  watchEnd(designer, "designer");
  watchEnd(tab, "tab");
  {
    PersonAtScreen person({{"Do you want to save the current log file?", wxID_NO},
                           {"Do you want to save the current configuration file?", wxID_NO}});
    Frame()->ProcessCommand(ID_EXIT);
    EXPECT_TRUE(RunProgramUntil([] { return GetMainFrame() == nullptr && KelvoGetEditFrame() == nullptr; }));
    RunProgramUntil([&] { return settingsWrittenAtEnd.size() == 2u; }, std::chrono::seconds(5));
    EXPECT_EQ(2u, person.Seen().size()) << testing::PrintToString(person.Seen());
  }
  EXPECT_EQ((std::map<std::string, bool>{{"designer", true}, {"tab", true}}), settingsWrittenAtEnd)
      << "a window went before the settings were written";
  EXPECT_FALSE(Obd2Thread::IsRunning()) << "the worker thread outlived the main window";
  ExitProgram();
  EXPECT_TRUE(std::filesystem::is_regular_file(settingsPath));
}

class DesignerDesktopWalkTest : public DesktopWalkTest {};

// A person opens the shipped default dashboard in the designer, adds an
// object and presses Ctrl+S: the program asks for a file of the person's,
// its dialog in the user's data folder, and the shipped file keeps its
// bytes. The program's data folder is a copy of the build's, so that not
// even a wrong save writes into the build's.
TEST_F(DesignerDesktopWalkTest, CtrlSOnTheShippedDashboardAsksForAFileOfThePersonsOnDesktop) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  const std::string shippedFolder = Home() + "/program";
  std::filesystem::copy(VEXDRAL_BUILD_DATA_DIR, shippedFolder, std::filesystem::copy_options::recursive);
  YSetProgramDataFolderForTesting(YString(shippedFolder.c_str()));
  const std::string shipped = shippedFolder + "/vortyx/default.vgz";
  const std::string before = streamtest::ReadFile(shipped);
  ASSERT_FALSE(before.empty());
  ASSERT_TRUE(StartWithoutVehicle());

  EXPECT_EQ(Home() + "/.local/share/vexdral", SaveTheShippedDashboardWithCtrlS(shipped));
  EXPECT_TRUE(before == streamtest::ReadFile(shipped)) << "the shipped dashboard was written";
  {
    PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
    ExitProgram();
  }
  EXPECT_TRUE(before == streamtest::ReadFile(shipped)) << "the shipped dashboard was written at the exit";
}

// A person works in the designer with its keys and the mouse on a desktop:
// Ctrl+S saves wherever the keyboard is (a property's field with a value
// not yet taken, the object tree, the XY window, the needle tester), and a
// point picked on the canvas is the point the XY window showed, the
// crosshair gone whenever the pointer left the canvas.
TEST_F(DesignerDesktopWalkTest, TheDesignersKeysWorkInItsToolWindowsAndAPickTakesThePointShownOnDesktop) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  ASSERT_TRUE(StartWithoutVehicle());
  const std::string path = Home() + "/keys.vgz";
  const YGPoint picked = UseTheDesignersKeysAndPickAPoint(path);
  EXPECT_DOUBLE_EQ(16.667, picked.x);
  EXPECT_DOUBLE_EQ(66.889, picked.y);
  std::unique_ptr<Kelvoboard> saved(Kelvo_LoadDashboardFile(path.c_str()));
  ASSERT_NE(saved, nullptr);
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
