// A dashboard painted through YGPaintWithCairo into a window and into a
// memory bitmap looks as its render on an image surface does.
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <cairo.h>

#include <functional>

#include "nivragfex/wx/YGPaintWithCairo.h"
#include "tests/app/WindowShot.h"
#include "tests/nivragfex/wx/ImageSurfaceMatch.h"
#include "tests/support/GuiTest.h"
#include "vector-dashboard/KelvoContainer.h"
#include "vector-dashboard/KelvoEllipse.h"
#include "vector-dashboard/KelvoRectangle.h"
#include "vector-dashboard/Kelvoboard.h"

namespace {

const int kWidth = 320;
const int kHeight = 240;

KelvoRectangle* NewRectangle(YGPoint centre, YGSize size, YGColor fill) {
  auto* rectangle = new KelvoRectangle;
  rectangle->SetCenterPoint(centre);
  rectangle->SetSize(size);
  rectangle->GetBrush().SetColor(fill);
  return rectangle;
}

// Artwork in the lower layer, a turned needle in the upper one, the aspect
// kept.
void Build(Kelvoboard& root) {
  root.SetBackgroundColor(YGColor(20, 40, 90, 255));
  root.SetMaintainAspectRatio(true);
  KelvoObject* lower = root.GetChildAt(0);
  auto* dial = new KelvoEllipse;
  dial->SetCenterPoint(YGPoint(50, 50));
  dial->SetHorizontalRadius(40);
  dial->SetVerticalRadius(40);
  dial->GetBrush().SetColor(YGColor(240, 240, 220, 255));
  lower->AddChild(dial);
  lower->AddChild(NewRectangle(YGPoint(50, 85), YGSize(30, 8), YGColor(200, 30, 30, 255)));
  auto* needle = new KelvoContainer;
  needle->SetRotationAngle(35);
  needle->AddChild(NewRectangle(YGPoint(50, 30), YGSize(3, 40), YGColor(230, 120, 0, 255)));
  root.GetChildAt(1)->AddChild(needle);
}

// Expects the picture to show the dashboard as its render on an image
// surface of the same size does.
void ExpectMatchesTheImageSurface(const wxImage& picture) {
  EXPECT_EQ(kWidth, picture.GetWidth());
  EXPECT_EQ(kHeight, picture.GetHeight());
  ExpectMatchesImageSurface(picture, [](cairo_t* cr, int width, int height) {
    Kelvoboard reference;
    Build(reference);
    reference.Render(cr, width, height);
  });
}

// Runs the drawing through YGPaintWithCairo on a memory DC over a new
// bitmap and gives the bitmap's picture.
wxImage PaintIntoBitmap(const YGCairoDrawing& draw) {
  wxBitmap bitmap(kWidth, kHeight, 24);
  {
    wxMemoryDC dc(bitmap);
    YGPaintWithCairo(dc, draw);
  }
  return bitmap.ConvertToImage();
}

class KelvoboardPaint : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  }
};

TEST_F(KelvoboardPaint, AWindowShowsTheImageSurfaceRendering) {
  Kelvoboard root;
  Build(root);
  const wxSize size(kWidth, kHeight);
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "dashboard", OutOfTheWay(size), wxDefaultSize,
                               wxFRAME_NO_TASKBAR | wxBORDER_NONE);
  wxWindow* canvas = new wxWindow(frame, wxID_ANY, wxPoint(0, 0), size);
  int paints = 0;
  canvas->Bind(wxEVT_PAINT, [&](wxPaintEvent&) {
    wxPaintDC dc(canvas);
    YGPaintWithCairo(dc, [&](cairo_t* cr, int width, int height) { root.Render(cr, width, height); });
    ++paints;
  });
  frame->SetClientSize(size);
  frame->Show();
  const wxImage shot = GrabWindow(canvas);
  EXPECT_GT(paints, 0);
  EXPECT_TRUE(KeepScreenshot(shot, "dashboard_window"));
  frame->Destroy();
  PumpGui();
  ExpectMatchesTheImageSurface(shot);
}

TEST_F(KelvoboardPaint, AMemoryBitmapShowsTheImageSurfaceRendering) {
  Kelvoboard root;
  Build(root);
  int width = 0;
  int height = 0;
  const wxImage picture = PaintIntoBitmap([&](cairo_t* cr, int w, int h) {
    width = w;
    height = h;
    root.Render(cr, w, h);
  });
  EXPECT_EQ(kWidth, width) << "the size of the selected bitmap";
  EXPECT_EQ(kHeight, height);
  EXPECT_TRUE(KeepScreenshot(picture, "dashboard_bitmap"));
  ExpectMatchesTheImageSurface(picture);
}

// A container that cairo cannot transform draws nothing and leaves the DC's
// context usable: a good shape after it is drawn.
TEST_F(KelvoboardPaint, AScaleOfZeroLeavesTheContextUsable) {
  KelvoContainer flat;
  flat.SetScale(0, 0);
  flat.AddChild(NewRectangle(YGPoint(50, 50), YGSize(100, 100), YGColor(255, 0, 0, 255)));
  KelvoRectangle good;
  good.SetCenterPoint(YGPoint(50, 50));
  good.SetSize(YGSize(40, 40));
  good.GetBrush().SetColor(YGColor(0, 255, 0, 255));
  cairo_status_t status = CAIRO_STATUS_NULL_POINTER;
  const wxImage picture = PaintIntoBitmap([&](cairo_t* cr, int w, int h) {
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_paint(cr);
    cairo_scale(cr, w / 100.0, h / 100.0);
    const KelvoRenderContext context{cr, w, h};
    flat.Draw(context);
    good.Draw(context);
    status = cairo_status(cr);
  });
  EXPECT_EQ(CAIRO_STATUS_SUCCESS, status);
  EXPECT_EQ(wxColour(0, 255, 0), wxColour(picture.GetRed(kWidth / 2, kHeight / 2), picture.GetGreen(kWidth / 2, kHeight / 2),
                                          picture.GetBlue(kWidth / 2, kHeight / 2)));
  EXPECT_EQ(0, picture.GetRed(5, 5)) << "the flat container drew nothing";
}

}  // namespace
