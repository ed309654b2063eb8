// The main window's dock art skips the layout parts that a paint's clipping
// hides: a part that shows through the clipping, even in part, or a DC
// without clipping, still gets it drawn.
#include <gtest/gtest.h>

#include <wx/aui/framemanager.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <functional>
#include <optional>

#include "app/shell/ClippedDockArt.h"
#include "tests/support/GuiTest.h"

namespace {

using Drawing = std::function<void(ClippedDockArt&, wxDC&, wxWindow*, const wxRect&, wxAuiPaneInfo&)>;

struct PartCase {
  const char* name;
  Drawing draw;
};

const PartCase kParts[] = {
    {"sash", [](auto& art, wxDC& dc, wxWindow* w, const wxRect& r, auto&) { art.DrawSash(dc, w, wxVERTICAL, r); }},
    {"background",
     [](auto& art, wxDC& dc, wxWindow* w, const wxRect& r, auto&) { art.DrawBackground(dc, w, wxVERTICAL, r); }},
    {"caption",
     [](auto& art, wxDC& dc, wxWindow* w, const wxRect& r, auto& pane) { art.DrawCaption(dc, w, "Data", r, pane); }},
    {"gripper",
     [](auto& art, wxDC& dc, wxWindow* w, const wxRect& r, auto& pane) { art.DrawGripper(dc, w, r, pane); }},
    {"border", [](auto& art, wxDC& dc, wxWindow* w, const wxRect& r, auto& pane) { art.DrawBorder(dc, w, r, pane); }},
    {"pane button",
     [](auto& art, wxDC& dc, wxWindow* w, const wxRect& r, auto& pane) {
       art.DrawPaneButton(dc, w, wxAUI_BUTTON_CLOSE, wxAUI_BUTTON_STATE_NORMAL, r, pane);
     }},
};

// The pixels no longer white after the part was drawn at (40, 40, 60, 20)
// on a white bitmap through a DC clipped to the rectangle, if any.
int DrawnPixels(const PartCase& part, wxWindow* window, const std::optional<wxRect>& clip) {
  wxBitmap bitmap(160, 120);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (clip) dc.SetClippingRegion(*clip);
    ClippedDockArt art;
    wxAuiPaneInfo pane;
    pane.Caption("Data").CaptionVisible(true).PaneBorder(true).Gripper(true);
    part.draw(art, dc, window, wxRect(40, 40, 60, 20), pane);
  }
  const wxImage image = bitmap.ConvertToImage();
  int drawn = 0;
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      drawn += image.GetRed(x, y) != 255 || image.GetGreen(x, y) != 255 || image.GetBlue(x, y) != 255;
    }
  }
  return drawn;
}

TEST(ClippedDockArtTest, APartIsDrawnOnlyWhereTheClippingLetsItShow) {
  SKIP_WITHOUT_DISPLAY();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Dock art");
  for (const PartCase& part : kParts) {
    SCOPED_TRACE(part.name);
    const int whole = DrawnPixels(part, frame, std::nullopt);
    EXPECT_GT(whole, 0) << "no clipping draws the part";
    EXPECT_EQ(whole, DrawnPixels(part, frame, wxRect(0, 0, 160, 120))) << "a clipping that holds it";
    EXPECT_GT(DrawnPixels(part, frame, wxRect(30, 30, 40, 40)), 0) << "a clipping that meets its left end";
  }
  frame->Destroy();
}

}  // namespace
