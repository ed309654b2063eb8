// The default dashboard as the build ships it: found where the program
// looks for it from the build tree, loaded and saved by the file's own
// reader and writer, and built the way its checks below rely on.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/config/PidSelection.h"
#include "foundation/YFolders.h"
#include "tests/foundation/StreamTestSupport.h"
#include "vector-dashboard/KelvoEngine.h"
#include "vector-dashboard/KelvoText.h"
#include "vector-dashboard/KelvoTickLayout.h"
#include "vector-dashboard/KelvoTickMarks.h"
#include "vector-dashboard/KelvoboardFile.h"
#include "vector-dashboard/Kelvoboard.h"
#include "vector-dashboard/generator/DefaultDashboard.h"

namespace {

using streamtest::ReadFile;
using streamtest::ScratchDir;

// Where the Dashboards page's "Gauges" row opens it: the program's data
// folder, located from the executable as the program does.
std::string ShippedPath() { return std::string(YGetProgramDataFolder(true).c_str()) + "vortyx/default.vgz"; }

std::set<std::string> Names(const YArrayString& names) {
  std::set<std::string> out;
  for (uint32_t i = 0; i < names.GetCount(); ++i) out.insert(names.GetAt(i).c_str());
  return out;
}

void Walk(const KelvoObject& object, std::vector<const KelvoObject*>& out) {
  out.push_back(&object);
  for (const KelvoObject* child = object.GetFirstChild(); child; child = child->GetNextSibling()) Walk(*child, out);
}

std::vector<const KelvoObject*> Everything(const KelvoObject& root) {
  std::vector<const KelvoObject*> out;
  Walk(root, out);
  return out;
}

struct Loaded {
  Loaded() : board(new Kelvoboard()) { result = KelvoboardFile().Load(ShippedPath().c_str(), board, false, false); }
  ~Loaded() { Kelvo_DeleteObject(board); }
  Kelvoboard* board;
  int result;
};

TEST(DefaultDashboardFile, TheProgramFindsItInTheBuildTreeAndItLoadsAndSavesBackByteEqual) {
  ASSERT_STREQ(VEXDRAL_BUILD_DATA_DIR "/vortyx/default.vgz", ShippedPath().c_str());
  Loaded shipped;
  ASSERT_EQ(kKelvoFileOk, shipped.result);
  // The tab's own load, which asks for an open password, has none to ask.
  Kelvoboard* tab = Kelvo_LoadDashboardFile(ShippedPath().c_str());
  ASSERT_NE(nullptr, tab);
  EXPECT_TRUE(Kelvo_GetMaintainAspectRatio(tab));
  Kelvo_DeleteObject(tab);

  ScratchDir dir;
  const std::string again = dir.Path("again.vgz");
  ASSERT_EQ(kKelvoFileOk, KelvoboardFile().Save(again.c_str(), shipped.board));
  const std::string bytes = ReadFile(ShippedPath());
  EXPECT_FALSE(bytes.empty());
  EXPECT_TRUE(bytes == ReadFile(again)) << "a load and save changed the file";

  // The shipped file is the builder's dashboard, not an old one.
  Kelvoboard* built = BuildDefaultDashboard();
  const std::string fresh = dir.Path("fresh.vgz");
  ASSERT_EQ(kKelvoFileOk, KelvoboardFile().Save(fresh.c_str(), built));
  Kelvo_DeleteObject(built);
  EXPECT_TRUE(bytes == ReadFile(fresh)) << "the build's file differs from BuildDefaultDashboard";
}

TEST(DefaultDashboardFile, ItShowsTheFivePidsOfANewConfiguration) {
  Loaded shipped;
  ASSERT_EQ(kKelvoFileOk, shipped.result);
  std::set<std::string> shown;
  for (const KelvoObject* object : Everything(*shipped.board)) {
    const std::set<std::string> names = Names(object->GetPidNames());
    shown.insert(names.begin(), names.end());
  }
  PidSelection selection;
  selection.SetDefaults(true);
  const std::set<std::string> selected = Names(selection.GetSelectedPidList());
  EXPECT_EQ(5u, selected.size());
  EXPECT_EQ(selected, shown);
}

// Moving objects lie in the foreground, each with its own id; the
// background holds nothing that reads a value; texts use the two built-in
// faces only.
TEST(DefaultDashboardFile, MovingObjectsHaveIdsAndTheFacesAreBuiltIn) {
  Loaded shipped;
  ASSERT_EQ(kKelvoFileOk, shipped.result);
  const KelvoObject* background = shipped.board->GetChildAt(0);
  const KelvoObject* foreground = shipped.board->GetChildAt(1);
  ASSERT_NE(nullptr, foreground);
  EXPECT_EQ(nullptr, foreground->GetNextSibling());

  for (const KelvoObject* object : Everything(*background)) {
    EXPECT_EQ(0u, object->GetPidNames().GetCount()) << object->GetTypeCode();
  }
  std::set<std::string> ids;
  for (const KelvoObject* object : Everything(*foreground)) {
    if (object->GetPidNames().GetCount() == 0) continue;
    const std::string id = object->GetObjectId().c_str();
    EXPECT_FALSE(id.empty()) << object->GetTypeCode();
    EXPECT_TRUE(ids.insert(id).second) << id;
  }
  const std::set<std::string> expected = {kDefaultRpmGauge.needleId,   kDefaultRpmGauge.textId,
                                          kDefaultSpeedGauge.needleId, kDefaultSpeedGauge.textId,
                                          kDefaultCoolantBar.needleId, kDefaultLampId,
                                          "map_text",                  "map_unit",
                                          "iat_text",                  "iat_unit"};
  EXPECT_EQ(expected, ids);

  int texts = 0;
  for (const KelvoObject* object : Everything(*shipped.board)) {
    if (object->GetTypeCode() != kKelvoTypeText) continue;
    ++texts;
    const std::string face = const_cast<KelvoText*>(static_cast<const KelvoText*>(object))->GetFont().GetFaceName().c_str();
    EXPECT_TRUE(face == "Default Internal" || face == "LCD (Alternate)") << face;
  }
  EXPECT_GT(texts, 10);
}

// The labels of each dial stand apart: neighbours are further from each
// other than the wider of them is long (digits of the built-in face are
// about 0.64 of their height wide), with a gap of a quarter height.
TEST(DefaultDashboardFile, NeighbouringDialLabelsDoNotTouch) {
  Loaded shipped;
  ASSERT_EQ(kKelvoFileOk, shipped.result);
  int scales = 0;
  for (const KelvoObject* object : Everything(*shipped.board)) {
    const auto* marks = dynamic_cast<const KelvoTickMarks*>(object);
    if (!marks || !marks->GetScale().showLabels) continue;
    const auto* label = dynamic_cast<const KelvoText*>(marks->FindTickLabel());
    ASSERT_NE(nullptr, label);
    const double height = const_cast<KelvoText*>(label)->GetFont().GetHeight();
    const std::vector<KelvoTick> ticks = KelvoLayOutTicks(marks->GetScale());
    ++scales;
    for (size_t i = 1; i < ticks.size(); ++i) {
      const int digits = int(std::to_string(int(std::max(std::abs(ticks[i - 1].value), std::abs(ticks[i].value)))).size());
      const double apart = std::hypot(ticks[i].label.x - ticks[i - 1].label.x, ticks[i].label.y - ticks[i - 1].label.y);
      EXPECT_GT(apart, digits * 0.64 * height + 0.25 * height) << ticks[i - 1].value << " and " << ticks[i].value;
    }
  }
  EXPECT_GE(scales, 2) << "the engine speed and road speed dials at least";
}

// Zooming to fit, as the tab does for a dashboard that keeps its aspect,
// shows it as zoom 1 does: the panel fills the dashboard's square.
TEST(DefaultDashboardFile, ZoomToFitIsZoomOne) {
  Loaded shipped;
  ASSERT_EQ(kKelvoFileOk, shipped.result);
  for (const auto& size : std::vector<std::pair<int, int>>{{800, 600}, {1920, 1080}, {500, 700}}) {
    SCOPED_TRACE(size.first);
    Kelvo_SetZoomFactor(shipped.board, 0);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.first, size.second);
    cairo_t* cr = cairo_create(surface);
    shipped.board->Render(cr, size.first, size.second);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    EXPECT_NEAR(1.0, shipped.board->GetZoomScaleX(), 1e-9);
    EXPECT_NEAR(1.0, shipped.board->GetZoomScaleY(), 1e-9);
    EXPECT_NEAR(0.0, shipped.board->GetZoomTranslationX(), 1e-9);
    EXPECT_NEAR(0.0, shipped.board->GetZoomTranslationY(), 1e-9);
    Kelvo_SetZoomFactor(shipped.board, 1);
  }
}

}  // namespace
