// A person designs a gauge in the program's Vortyx Editor without a
// vehicle connected and saves it; the file, read back by the dashboard
// engine, holds the gauge's tree.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GaugeDesignSteps.h"
#include "ProgramWalk.h"
#include "app/shell/VexdralFrame.h"
#include "ui/designer/DashEditFrame.h"
#include "ui/designer/ObjectTreeRules.h"
#include "vector-dashboard/KelvoEngine.h"
#include "vector-dashboard/KelvoNeedle.h"
#include "vector-dashboard/KelvoStateTracker.h"
#include "vector-dashboard/KelvoText.h"
#include "vector-dashboard/Kelvoboard.h"

namespace {

// Every object's label, indented by its depth, from the root down.
void CollectLabels(const KelvoObject& object, int depth, std::vector<std::string>& labels) {
  // The object's own label goes in before its children's, so the list reads top to bottom like the
  // tree. Each level adds two spaces: a Needle at depth 2 (Dashboard 0, Layer 1) becomes "
  // Needle".
  labels.push_back(std::string(size_t(depth) * 2, ' ') + ObjectTreeLabel(object));
  for (const KelvoObject* child = object.GetFirstChild(); child; child = child->GetNextSibling())
    CollectLabels(*child, depth + 1, labels);
}

class GaugeDesignWalkTest : public ProgramWalkTest {};

TEST_F(GaugeDesignWalkTest, AGaugeDesignedInTheEditorIsSavedWithItsTree) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  // Made before the program starts, so that its steps are already in place for dialogs that come
  // up during the start.
  PersonAtScreen person(NoVehicleSteps());
  ASSERT_TRUE(StartProgram());
  // DesignTheGauge needs the main window up, and the frame can exist before it is on screen, so
  // both are waited for.
  RunProgramUntil([this] { return Frame() && Frame()->IsShownOnScreen(); });
  const std::string path = Home() + "/gauge.vgz";
  DesignTheGauge(path);
  EXPECT_EQ(nullptr, KelvoGetEditFrame());

  // The checks below read a fresh tree loaded from the saved file, not the designer's own objects,
  // so they cover what was really written.
  std::unique_ptr<Kelvoboard> board(Kelvo_LoadDashboardFile(path.c_str()));
  ASSERT_NE(nullptr, board);
  std::vector<std::string> labels;
  CollectLabels(*board, 0, labels);
  const std::vector<std::string> expected = {
      "Dashboard",
      "  Layer (Background)",
      "  Layer (Foreground)",
      "  Layer",
      "    Tick Marks",
      "      Line",
      "      Text",
      "    Needle",
      "      Polygon",  // the pointer a new needle comes with
      "      Line",
      "    Text",
      "    Text",
      "    State Tracker",
      "      State Item <Off>",
      "        Picture",
      "      State Item <On>",
      "        Picture",
  };
  // Comparing the whole list makes an extra, missing, reordered or wrongly nested object fail, not
  // just a wrong label.
  EXPECT_EQ(expected, labels);
  // The rows typed, as the file holds them.
  const KelvoObject* layer = board->GetFirstChild()->GetNextSibling()->GetNextSibling();
  ASSERT_NE(nullptr, layer);
  // The needle is the layer's second child, after the Tick Marks. The cast gives null for any
  // other type, and the assert then stops the test before the pointer is used.
  const auto* needle = dynamic_cast<const KelvoNeedle*>(layer->GetFirstChild()->GetNextSibling());
  ASSERT_NE(nullptr, needle);
  EXPECT_EQ("SAE.RPM", std::string(needle->GetObdiiValue().GetPidName().c_str()));
  const auto* speed = dynamic_cast<const KelvoText*>(needle->GetNextSibling());
  ASSERT_NE(nullptr, speed);
  EXPECT_EQ("SAE.VSS", std::string(speed->GetObdiiValue().GetPidName().c_str()));
  EXPECT_EQ("%.0f km/h", std::string(speed->GetFormatString().c_str()));
  // The copied text comes right after its source and must hold its own parameter and format, while
  // the source keeps "SAE.VSS".
  const auto* rpm = dynamic_cast<const KelvoText*>(speed->GetNextSibling());
  ASSERT_NE(nullptr, rpm);
  EXPECT_EQ("SAE.RPM", std::string(rpm->GetObdiiValue().GetPidName().c_str()));
  EXPECT_EQ("%.0f rpm", std::string(rpm->GetFormatString().c_str()));
  const auto* tracker = dynamic_cast<const KelvoStateTracker*>(rpm->GetNextSibling());
  ASSERT_NE(nullptr, tracker);
  EXPECT_EQ("On", std::string(tracker->GetDefaultState().c_str()));
  EXPECT_EQ("On", std::string(tracker->GetCurrentState().c_str())) << "read from the default";

  // Counted before the exit below, whose save question has a person of its own.
  EXPECT_EQ(3u, person.Seen().size()) << "no other dialog";
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
