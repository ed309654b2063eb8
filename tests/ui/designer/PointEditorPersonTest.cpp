// A person edits a polygon's points in the designer: the Point Editor from
// the polygon's row in the property frame, a point picked on the canvas,
// added and moved up, OK; then the editor opened again and left with OK or
// Cancel, and every point removed. Mouse through the X server, the list's
// entries chosen as a click does; screenshots kept.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/eventfilter.h>
#include <wx/listbox.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/app/WindowShot.h"
#include "tests/support/GuiTest.h"
#include "tests/support/Keyboard.h"
#include "tests/ui/designer/DesignerSteps.h"
#include "ui/designer/CanvasGeometry.h"
#include "ui/designer/DashEditFrame.h"
#include "ui/designer/DashObjectProperties.h"
#include "ui/designer/DashObjectView.h"
#include "ui/designer/DesignerToolFrames.h"
#include "ui/designer/KelvoListRows.h"
#include "ui/designer/KelvoboardView.h"
#include "vector-dashboard/KelvoPolygon.h"
#include "vector-dashboard/Kelvoboard.h"

namespace {

std::string S(const wxString& text) { return text.utf8_string(); }

class PointEditorPersonTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    frame_ = designertest::OpenDesigner();
    ASSERT_NE(nullptr, frame_);
    canvas_ = frame_->GetCanvas();
    status_ = frame_->GetFloatingStatusFrame();
    grid_ = frame_->GetPropertyFrame()->GetPropertyGrid();
    SizeCanvas(wxSize(600, 450));
    polygon_ = new KelvoPolygon;
    wxArrayYGPoint points;
    for (const YGPoint& point : {YGPoint(10, 10), YGPoint(90, 10), YGPoint(1.0 / 3, 90)}) points.Add(point);
    polygon_->SetPoints(points);
    polygon_->GetBrush().SetColor(YGColor(30, 90, 200, 255));
    frame_->GetDashboard()->GetFirstChild()->GetNextSibling()->AddChild(polygon_);
    frame_->GetObjectView()->RebuildTree();
    DashObjectView* tree = frame_->GetObjectView();
    tree->GetTreeCtrl()->SelectItem(tree->FindItem(polygon_));
    PumpGui();
    ASSERT_EQ(polygon_, tree->GetSelectedObject());
    frame_->GetPropertyFrame()->Show();
    frame_->SetModified(false);
    grid_->Bind(wxEVT_PG_CHANGED, [this](wxPropertyGridEvent& event) {
      ++changes_;
      event.Skip();  // on to the property frame
    });
  }
  void TearDown() override { designertest::CloseDesigner(); }

  void SizeCanvas(const wxSize& size) { ASSERT_TRUE(designertest::SizeCanvas(*frame_, size)); }

  // Opens the Point Editor with a click on the button of the polygon's
  // points row; person runs in the editor's modal loop and ends it.
  void EditPoints(std::function<void(wxDialog&)> person) {
    wxPGProperty* row = grid_->GetPropertyByName("Polygon_Points");
    ASSERT_NE(nullptr, row);
    grid_->SelectProperty(row, true);
    PumpGui();
    ModalDialogAnswers answers({{"Point Editor", wxID_NONE, [person](wxDialog& dialog) {
                                   PumpUntil([&] { return dialog.IsShownOnScreen(); });
                                   person(dialog);
                                 }}});
    // The editor's whole life passes inside the click's work.
    designertest::ClickOn(
        grid_->GetEditorControlSecondary(), [&] { return !answers.Seen().empty(); }, "open the Point Editor");
    PumpUntil([] { return !wxTheApp->HasPendingEvents(); });
    EXPECT_EQ(1u, answers.Seen().size());
  }
  // A click on the canvas pixel once the pick that the next click on Pick
  // starts is running; with holdRefused, after the pick has lost its hold
  // on the mouse, as a window manager that maps the status window late
  // leaves it, so that the click reaches the canvas itself. A pick the click
  // did not end is ended, so that the test goes on. Answers whether that
  // pick has run and ended: what the click on Pick does.
  std::function<bool()> ClickCanvasDuringNextPick(const wxPoint& pixel, bool holdRefused = false) {
    auto armed = std::make_shared<bool>(true);
    auto ended = std::make_shared<bool>(false);
    status_->Bind(wxEVT_SHOW, [this, armed, ended, pixel, holdRefused](wxShowEvent& event) {
      event.Skip();
      if (!event.IsShown() || !*armed) return;
      *armed = false;
      wxTheApp->CallAfter([this, ended, pixel, holdRefused] {
        EXPECT_TRUE(PumpUntil([&] { return status_->IsShown() && status_->HasCapture(); }));
        if (holdRefused) status_->ReleaseMouse();
        designertest::PointerWatch watch(holdRefused ? static_cast<wxWindow*>(canvas_) : status_);
        const wxPoint screen = canvas_->ClientToScreen(pixel);
        EXPECT_TRUE(designertest::MovePointerOnto(watch, screen)) << "no motion at " << screen.x << "," << screen.y;
        PumpUntil([] { return !wxTheApp->HasPendingEvents(); });
        mouse_.MouseDown();
        mouse_.MouseUp();
        EXPECT_TRUE(PumpUntil([&] { return !status_->IsPicking(); })) << "the click did not end the pick";
        if (status_->IsPicking()) status_->AbandonPick();
        *ended = true;
      });
    });
    return [ended] { return *ended; };
  }

  // The editor's buttons, each done once its work shows.
  static void AddPoint(wxDialog& dialog) {
    const unsigned listed = designertest::ListEntries(dialog);
    designertest::ClickOn(
        dialog.FindWindow(wxArrayPointDoubleEditorDialog::kAddId),
        [&] { return designertest::ListEntries(dialog) == listed + 1; }, "add the point");
  }
  static void RemovePoint(wxDialog& dialog) {
    const unsigned listed = designertest::ListEntries(dialog);
    designertest::ClickOn(
        dialog.FindWindow(kListEditorRemoveId), [&] { return designertest::ListEntries(dialog) + 1 == listed; },
        "remove the point");
  }
  static void Close(wxDialog& dialog, int button) {
    designertest::ClickOn(dialog.FindWindow(button), [&] { return !dialog.IsModal(); }, "close the editor");
  }

  std::vector<std::string> PointTexts() const {
    std::vector<std::string> texts;
    const wxArrayYGPoint& points = polygon_->GetPoints();
    for (uint32_t i = 0; i < points.GetCount(); ++i)
      texts.push_back(S(wxString::Format("%.17g,%.17g", points.GetAt(i)->x, points.GetAt(i)->y)));
    return texts;
  }

  DashEditFrame* frame_ = nullptr;
  KelvoboardView* canvas_ = nullptr;
  FloatingStatusFrame* status_ = nullptr;
  wxPropertyGrid* grid_ = nullptr;
  KelvoPolygon* polygon_ = nullptr;
  int changes_ = 0;
  wxUIActionSimulator mouse_;
};

TEST_F(PointEditorPersonTest, APickedPointMovedUpReachesThePolygon) {
  using Dialog = wxArrayPointDoubleEditorDialog;
  PumpGui();
  const wxImage before = GrabWindow(canvas_);
  KeepScreenshot(before, "designer-point-editor-before");
  std::string x, y;
  std::vector<std::string> entries;
  EditPoints([&](wxDialog& dialog) {
    EXPECT_EQ("Point Editor", S(dialog.GetTitle()));
    KeepScreenshot(GrabWindow(&dialog), "designer-point-editor-opened");
    // A third of the way across, half way down: (33.333, 50).
    designertest::ClickOn(dialog.FindWindow(Dialog::kPickId), ClickCanvasDuringNextPick(wxPoint(200, 225)),
                          "run a pick");
    x = S(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(Dialog::kXId))->GetValue());
    y = S(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(Dialog::kYId))->GetValue());
    AddPoint(dialog);
    dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    auto* list = dynamic_cast<wxListBox*>(dialog.FindWindow(kListEditorListId));
    const int last = list->GetSelection();
    designertest::ClickOn(
        dialog.FindWindow(kListEditorUpId), [&] { return list->GetSelection() == last - 1; }, "move the point up");
    for (unsigned i = 0; i < list->GetCount(); ++i) entries.push_back(S(list->GetString(i)));
    KeepScreenshot(GrabWindow(&dialog), "designer-point-editor-picked");
    Close(dialog, wxID_OK);
  });
  EXPECT_EQ("33.333", x);
  EXPECT_EQ("50", y.substr(0, 2));
  EXPECT_EQ(4u, entries.size());
  EXPECT_EQ(1, changes_);
  ASSERT_EQ(4u, polygon_->GetPoints().GetCount());
  EXPECT_EQ(YGPoint(33.333, 50), *polygon_->GetPoints().GetAt(2)) << "moved up above the last";
  EXPECT_EQ(YGPoint(1.0 / 3, 90), *polygon_->GetPoints().GetAt(3));
  EXPECT_TRUE(frame_->IsModified());
  EXPECT_NE(std::string::npos, S(frame_->GetTitle()).find(" *"));
  canvas_->Refresh();
  PumpGui();
  const wxImage after = GrabWindow(canvas_);
  KeepScreenshot(after, "designer-point-editor-after");
  EXPECT_NE(0, memcmp(before.GetData(), after.GetData(), size_t(before.GetWidth()) * before.GetHeight() * 3))
      << "the canvas shows the new polygon";
}

// The click of a pick that does not hold the mouse reaches the canvas:
// on the selected polygon's move handle it is the pick's point all the
// same. It starts no drag there, which would change the polygon and fill
// the property grid afresh, freeing the row whose Point Editor is open.
TEST_F(PointEditorPersonTest, AClickOnAControlBoxDuringAPickIsThePicksPoint) {
  using Dialog = wxArrayPointDoubleEditorDialog;
  PumpGui();
  wxPoint handle;
  ASSERT_TRUE(canvas_->GetBoxCentre(kCanvasMoveBox, handle));
  const std::vector<std::string> exact = PointTexts();
  std::string x;
  bool dragged = false;
  EditPoints([&](wxDialog& dialog) {
    designertest::ClickOn(dialog.FindWindow(Dialog::kPickId), ClickCanvasDuringNextPick(handle, true), "run a pick");
    dragged = canvas_->IsDragging();
    x = S(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(Dialog::kXId))->GetValue());
    AddPoint(dialog);
    Close(dialog, wxID_OK);
  });
  EXPECT_FALSE(dragged);
  EXPECT_FALSE(x.empty()) << "the pick took no point";
  ASSERT_EQ(4u, polygon_->GetPoints().GetCount());
  const std::vector<std::string> now = PointTexts();
  EXPECT_EQ(exact, std::vector<std::string>(now.begin(), now.begin() + 3)) << "the polygon itself stays";
}

TEST_F(PointEditorPersonTest, OkWithoutAnEditAndCancelChangeNothing) {
  const std::vector<std::string> exact = PointTexts();
  EditPoints([&](wxDialog& dialog) { Close(dialog, wxID_OK); });
  EXPECT_EQ(0, changes_);
  EXPECT_FALSE(frame_->IsModified());
  EXPECT_EQ(exact, PointTexts()) << "every point exact";

  EditPoints([&](wxDialog& dialog) {
    SelectListEntry(dynamic_cast<wxListBox*>(dialog.FindWindow(kListEditorListId)), 0);
    RemovePoint(dialog);
    Close(dialog, wxID_CANCEL);
  });
  EXPECT_EQ(0, changes_) << "Cancel sends no change";
  EXPECT_FALSE(frame_->IsModified());
  EXPECT_EQ(exact, PointTexts());
}

TEST_F(PointEditorPersonTest, RemovingEveryPointEmptiesThePolygon) {
  EditPoints([&](wxDialog& dialog) {
    auto* list = dynamic_cast<wxListBox*>(dialog.FindWindow(kListEditorListId));
    while (list->GetCount() > 0) {
      SelectListEntry(list, 0);
      RemovePoint(dialog);
    }
    KeepScreenshot(GrabWindow(&dialog), "designer-point-editor-emptied");
    Close(dialog, wxID_OK);
  });
  EXPECT_EQ(1, changes_);
  EXPECT_EQ(0u, polygon_->GetPoints().GetCount());
  EXPECT_EQ("", S(grid_->GetPropertyByName("Polygon_Points")->GetValueAsString()));
  EXPECT_TRUE(frame_->IsModified());
}

}  // namespace
