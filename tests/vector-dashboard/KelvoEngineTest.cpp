// The plain functions through which the host uses the engine.
#include "vector-dashboard/KelvoEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KelvoStubHost.h"
#include "KelvoTestObjects.h"
#include "KelvoTestSupport.h"
#include "RecordingFilePrompt.h"
#include "foundation/YXmlFunctions.h"
#include "tests/foundation/StreamTestSupport.h"
#include "vector-dashboard/KelvoLayer.h"
#include "vector-dashboard/KelvoText.h"
#include "vector-dashboard/Kelvoboard.h"

namespace {

using kelvotest::RecordingFilePrompt;
using kelvotest::StubHost;

// A container that records the order of value updates and smoothing, and
// reports a change when told to.
class Recorder : public kelvotest::TestContainer {
 public:
  // The log is held by reference and shared by all recorders of a test, which is what gives one
  // common order. It must outlive them, so the tests declare it first.
  Recorder(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  bool UpdateValue() override {
    log_.push_back(name_);
    return changes;
  }
  // The second flag is unnamed and not logged, so the expected texts show only the on or off state
  // and the interval.
  void SetSmoothing(bool smoothing, bool, uint32_t maximumIntervalMs) override {
    log_.push_back(name_ + (smoothing ? " on " : " off ") + std::to_string(maximumIntervalMs));
  }
  bool changes = false;

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

TEST(KelvoEngineTest, UpdatesVisitParentsBeforeChildrenAndTellWhetherAnythingChanged) {
  std::vector<std::string> log;
  Recorder a("a", log);
  auto* b = new Recorder("b", log);
  auto* c = new Recorder("c", log);
  auto* d = new Recorder("d", log);
  auto* e = new Recorder("e", log);
  // The tree is a with b and c, and b with d and e. The expected order a, b, d, e, c therefore
  // finishes the subtree of b before it goes on to c.
  a.AddChild(b);
  a.AddChild(c);
  b->AddChild(d);
  b->AddChild(e);
  e->SetVisible(false);

  EXPECT_FALSE(Kelvo_UpdateValues(&a));
  EXPECT_EQ((std::vector<std::string>{"a", "b", "d", "e", "c"}), log) << "the hidden e too";
  log.clear();
  // The change is reported by the last object visited, which is also hidden, and it must still
  // reach the result of the call on b.
  e->changes = true;
  EXPECT_TRUE(Kelvo_UpdateValues(b));
  EXPECT_EQ((std::vector<std::string>{"b", "d", "e"}), log) << "only the subtree given";
  log.clear();
  Kelvo_SetSmoothing(&a, true, false, 250);
  EXPECT_EQ((std::vector<std::string>{"a on 250", "b on 250", "d on 250", "e on 250", "c on 250"}), log);
  // A null root counts as nothing changed.
  EXPECT_FALSE(Kelvo_UpdateValues(nullptr));
}

TEST(KelvoEngineTest, ATextFollowsTheHostThroughTheUpdates) {
  StubHost host;
  // The return value is the slot number itself, and a null callback is accepted here.
  EXPECT_EQ(3u, Kelvo_SetHostCallback(3, nullptr)) << "slot 3 is ignored and returned";
  Kelvoboard board;
  auto* text = new KelvoText;
  text->SetUseObdiiValue(true);
  text->GetObdiiValue().SetPidName("SAE.RPM");
  // The text hangs below a layer of the board, so the update has to pass through two levels to
  // reach it.
  board.GetFirstChild()->AddChild(text);
  host.numbers["SAE.RPM"] = 800.0;
  // The first update reports a change because the text takes up 800 for the first time. The same
  // number again is no change, and 900 is one.
  EXPECT_TRUE(Kelvo_UpdateValues(&board));
  EXPECT_FALSE(Kelvo_UpdateValues(&board)) << "nothing new";
  host.numbers["SAE.RPM"] = 900.0;
  EXPECT_TRUE(Kelvo_UpdateValues(&board));
}

TEST(KelvoEngineTest, DeletingNullDoesNothingAndAChildLeavesItsParent) {
  Kelvo_DeleteObject(nullptr);
  Kelvoboard board;
  // A new board starts with two layers. Deleting the first through the engine must also take it
  // out of the board's list, which leaves Foreground as the first and only child.
  Kelvo_DeleteObject(board.GetFirstChild());
  ASSERT_EQ(1u, board.GetChildCount());
  EXPECT_STREQ("Foreground", board.GetFirstChild()->GetDescription().c_str());
}

class KelvoEngineFileTest : public testing::Test {
 protected:
  streamtest::ScratchDir dir_;
  // It stands in for the person at the password prompt: it replies from answers and records the
  // questions and the errors shown.
  RecordingFilePrompt prompt_;
};

TEST_F(KelvoEngineFileTest, AFileLoadAsksForTheOpenPasswordOnly) {
  Kelvoboard source;
  source.SetMaintainAspectRatio(true);
  ASSERT_TRUE(source.SetOpenPassword("right"));
  ASSERT_TRUE(source.SetEditPassword("edit"));
  const std::string path = dir_.Path("board.vgz");
  ASSERT_TRUE(Kelvo_SaveDashboardFile(&source, path.c_str()));

  // A wrong answer ends the load with null and one error, without a second question.
  prompt_.answers = {"wrong"};
  EXPECT_EQ(nullptr, Kelvo_LoadDashboardFile(path.c_str()));
  EXPECT_EQ(1u, prompt_.errors.size());
  prompt_.answers = {"right"};
  // The caller owns the loaded board, hence the unique_ptr.
  std::unique_ptr<Kelvoboard> board(Kelvo_LoadDashboardFile(path.c_str()));
  ASSERT_NE(nullptr, board);
  // The count covers both loads, one question each. A prompt for the edit password would have made
  // it three.
  EXPECT_EQ(2u, prompt_.asked.size()) << "never the edit password";
  EXPECT_TRUE(Kelvo_GetMaintainAspectRatio(board.get()));
  EXPECT_FALSE(Kelvo_GetMaintainAspectRatio(nullptr));
  EXPECT_EQ(nullptr, Kelvo_LoadDashboardFile(dir_.Path("absent.vgz").c_str()));
}

TEST_F(KelvoEngineFileTest, TheConfigurationKeepsADashboardWithoutPrompts) {
  Kelvoboard source;
  ASSERT_TRUE(source.SetOpenPassword("right"));
  source.GetFirstChild()->SetDescription("Dials");
  // The document is freed by hand at the end of the test, after the last use of the tab node that
  // belongs to it.
  YTinyXmlDocument* document = YXmlNewDocument();
  YXmlNode tab = YXmlCreateRootElement(document, "tab");
  ASSERT_TRUE(Kelvo_SaveDashboardXml(&source, tab));
  EXPECT_FALSE(Kelvo_SaveDashboardXml(nullptr, tab));
  std::unique_ptr<Kelvoboard> board(Kelvo_LoadDashboardXml(*document, tab));
  ASSERT_NE(nullptr, board);
  EXPECT_STREQ("Dials", board->GetFirstChild()->GetDescription().c_str());
  // The board came back without a question, yet the password is kept with it in its stored form.
  EXPECT_EQ(source.GetOpenPassword(), board->GetOpenPassword());
  EXPECT_TRUE(prompt_.asked.empty());
  // The loader expects the element that holds the dashboard, as the saver does. Given the
  // dashboard's own element, it finds none below it and returns null.
  EXPECT_EQ(nullptr, Kelvo_LoadDashboardXml(*document, YXmlFindChild(tab, "qmk_kelvoboard")));
  YXmlFreeDocument(document);
}

TEST(KelvoEngineRenderTest, ADashboardIsDrawnOverTheWholeView) {
  Kelvoboard board;
  board.SetBackgroundColor(YGColor(10, 200, 30, 255));
  // The zoom is halved on purpose: the background must still fill the whole view and not just the
  // zoomed part.
  Kelvo_SetZoomFactor(&board, 0.5);
  EXPECT_DOUBLE_EQ(0.5, board.GetZoomFactor());
  kelvotest::View view(20, 10);
  Kelvo_RenderToDC(&board, view.cr(), 20, 10);
  // This is the last pixel of the 20 x 10 view. The colour (10, 200, 30) with full alpha reads as
  // ff, 0a, c8, 1e.
  EXPECT_EQ(0xff0ac81eu, view.Pixel(19, 9));
  // A null board must be accepted without a crash.
  Kelvo_RenderToDC(nullptr, view.cr(), 20, 10);
}

}  // namespace
