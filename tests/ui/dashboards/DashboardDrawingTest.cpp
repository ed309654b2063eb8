// The dashboard drawing on memory device contexts under the display: what
// items rely on of the toolkit (1-pixel lines, odd-even fills, clipping),
// numbers that place nothing, the two layers of an item, text areas and
// their caches, and the gauge's caches, description and ids. Pictures are
// kept in the test output folder and judged by counting pixels.
#include <gtest/gtest.h>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/config/PidSelection.h"
#include "app/logging/LogFileController.h"
#include "app/logging/LogFileDocument.h"
#include "tests/ui/diagnostics/PidValues.h"
#include "tests/support/GuiTest.h"
#include "tests/ui/dashboards/DashboardCanvas.h"
#include "ui/dashboards/DashboardGauge.h"
#include "ui/dashboards/DashboardPens.h"
#include "ui/dashboards/KeptTextLayout.h"
#include "ui/dashboards/TextAreaPainter.h"

namespace {

// These tests draw through the toolkit or the dashboard code onto a white in-memory canvas, take a
// picture of it and assert on its pixels, or read counters and cached state directly. ProbeItem
// counts how often an item's two layers are drawn, and CountingDcFonts counts font builds and
// measurements, so a test can tell reuse from fresh work even when the pixels agree. The tests of
// kept measures and layouts paint the same text on two canvases, one reusing its cache and one in
// printing mode, and compare the image bytes. The gauge tests work mostly on the gauge's record
// and its text area caches. Painting changes the text area it is given, both font size and cache,
// so the order of the paint calls within a test matters.
class DashboardDrawingTest : public testing::Test {
 protected:
  // The check sits in SetUp so that it comes before the test body, which creates bitmaps and
  // device contexts; GaugeTest inherits it.
  void SetUp() override { SKIP_WITHOUT_DISPLAY(); }
};

// Ticks and grid lines are 1-pixel lines: they must stay one crisp row, not
// two half-grey ones. (The end point itself is drawn too.)
TEST_F(DashboardDrawingTest, AOnePixelLineCoversOneRowOfPixels) {
  Canvas canvas(100, 40);
  canvas.Dc().SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID));
  canvas.Dc().DrawLine(10, 20, 90, 20);
  const wxImage image = canvas.Picture("probe-line");
  int dark = 0;
  // The loop stops before x = 90, so it counts the 80 pixels from 10 to 89; whether the end point
  // is drawn does not affect this count.
  for (int x = 10; x < 90; ++x) dark += IsDark(image, x, 20);
  EXPECT_EQ(dark, 80);
  // Stray pixels are gathered as text rather than counted, so that a failure names each position
  // and its red value. The end point at x = 90 is tolerated here.
  std::string beside;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (!IsWhite(image, x, y) && !(y == 20 && x >= 10 && x <= 90))
        beside += " (" + std::to_string(x) + "," + std::to_string(y) + ")=" + std::to_string(image.GetRed(x, y));
  EXPECT_EQ(beside, "") << "nothing beside the line is touched";
}

// The star of five points drawn with the odd-even rule leaves its middle
// open; with the winding rule it is filled.
TEST_F(DashboardDrawingTest, AnOddEvenStarHasAHole) {
  wxPoint star[5];
  for (int i = 0; i < 5; ++i) {
    // The first point is straight up, at (50, 5), and each next one is 144 degrees further, at
    // (76, 86) for i = 1. Stepping over every second corner makes the outline cross itself, which
    // the two fill rules need in order to differ.
    const double angle = -M_PI / 2 + i * 4 * M_PI / 5;
    star[i] = wxPoint(50 + int(std::lround(45 * std::cos(angle))), 50 + int(std::lround(45 * std::sin(angle))));
  }
  Canvas oddEven(100, 100), winding(100, 100);
  for (Canvas* canvas : {&oddEven, &winding}) {
    canvas->Dc().SetPen(*wxTRANSPARENT_PEN);
    canvas->Dc().SetBrush(*wxBLACK_BRUSH);
  }
  oddEven.Dc().DrawPolygon(5, star, 0, 0, wxODDEVEN_RULE);
  winding.Dc().DrawPolygon(5, star, 0, 0, wxWINDING_RULE);
  const wxImage holed = oddEven.Picture("probe-star-odd-even");
  const wxImage filled = winding.Picture("probe-star-winding");
  // The outline winds twice round the middle: an even number, so the odd-even rule leaves it open,
  // and not zero, so the winding rule fills it. The tip at (50, 12) is wound once and is filled
  // under either rule.
  EXPECT_TRUE(IsWhite(holed, 50, 52));
  EXPECT_TRUE(IsDark(filled, 50, 52));
  EXPECT_TRUE(IsDark(holed, 50, 12)) << "the top point is filled";
}

// Checks that the clipper restricts drawing only while it lives. The first rectangle covers the
// whole canvas but may mark only 40 x 40 = 1600 pixels; the second lies wholly outside the clip
// and must show its 20 x 20 = 400.
TEST_F(DashboardDrawingTest, AClipEndsWhenItsScopeDoes) {
  Canvas canvas(100, 100);
  canvas.Dc().SetPen(*wxTRANSPARENT_PEN);
  canvas.Dc().SetBrush(*wxBLACK_BRUSH);
  {
    // The clipper removes the clipping region in its destructor, so the inner braces decide when
    // the clip ends. Without them it would last to the end of the test and hide the second
    // rectangle.
    wxDCClipper clip(canvas.Dc(), wxRect(0, 0, 40, 40));
    canvas.Dc().DrawRectangle(0, 0, 100, 100);
  }
  canvas.Dc().DrawRectangle(60, 60, 20, 20);
  const wxImage image = canvas.Picture("probe-clip");
  EXPECT_EQ(Marked(image, wxRect(0, 0, 40, 40)), 1600);
  EXPECT_EQ(Marked(image, wxRect(60, 60, 20, 20)), 400) << "drawing after the clip shows";
  // 1600 + 400 = 2000 leaves no room for pixels that escaped the clip.
  EXPECT_EQ(MarkedAll(image), 2000);
}

// A probe item: a red static layer and a blue dynamic square, counting how
// often each is drawn; it may mark itself dirty while drawing.
class ProbeItem : public DashboardItem {
 public:
  wxString GetDescription() const override { return "probe"; }
  wxArrayString GetParameterIds() const override { return wxArrayString(); }
  void DrawStatic(wxDC& dc) override {
    ++statics;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxRED_BRUSH);
    dc.DrawRectangle(GetArea());
    // The text is drawn after the red fill so that it lies on top, and it belongs to the static
    // layer, so it is rendered only when that layer is.
    if (drawText) DrawTextArea(dc, text, area, GetArea(), false, true);
  }
  void DrawDynamic(wxDC& dc) override {
    ++dynamics;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxBLUE_BRUSH);
    dc.DrawRectangle(GetArea().x, GetArea().y, 10, 10);
    // Marking the static part dirty from inside the dynamic drawing makes the item dirty again
    // just after its layers were drawn, which gives Draw a reason to repeat them.
    if (keepDirty) SetStaticPartDirty(true);
  }
  // The two counters are never reset, so tests compare running totals over the item's life.
  int statics = 0;
  int dynamics = 0;
  bool keepDirty = false;
  // Off by default, so that the tests counting red and blue pixels see only the two rectangles.
  bool drawText = false;
  std::string text;
  DashboardTextArea area;
};

// Follows one item through the events that may or may not invalidate its static layer: repeated
// drawing, a cleared canvas, an explicit dirty mark, a move and a resize. The static count goes 1,
// 1, 1, 2, 2, 3 over the six drawings.
TEST_F(DashboardDrawingTest, TheStaticLayerIsRenderedOnceUntilDirty) {
  Canvas canvas(120, 100);
  ProbeItem item;
  item.SetArea(wxRect(20, 10, 80, 60));
  item.Draw(canvas.Dc(), false, false, false);
  item.Draw(canvas.Dc(), false, false, false);
  EXPECT_EQ(item.statics, 1);
  EXPECT_EQ(item.dynamics, 2);
  // The kept layer shows where it was rendered, not at the bitmap's origin.
  canvas.Dc().Clear();
  // The canvas was cleared and DrawStatic is not called again, so the red pixels found below can
  // only come from the kept layer.
  item.Draw(canvas.Dc(), false, false, false);
  EXPECT_EQ(item.statics, 1);
  const wxImage image = canvas.Picture("two-layers");
  EXPECT_TRUE(IsColour(image, 50, 50, *wxRED));
  EXPECT_TRUE(IsColour(image, 25, 15, *wxBLUE));
  // The blue square lies inside the red rectangle and adds nothing to the count of 80 x 60 = 4800.
  EXPECT_EQ(MarkedAll(image), 80 * 60);

  item.SetStaticPartDirty(true);
  item.Draw(canvas.Dc(), false, false, false);
  EXPECT_EQ(item.statics, 2);
  // Only x changes, from 20 to 30, so the kept layer still has the right size. The next SetArea
  // narrows the width from 80 to 70, and the layer no longer fits.
  item.SetArea(wxRect(30, 10, 80, 60));
  item.Draw(canvas.Dc(), false, false, false);
  EXPECT_EQ(item.statics, 2) << "a move keeps the layer";
  item.SetArea(wxRect(30, 10, 70, 60));
  item.Draw(canvas.Dc(), false, false, false);
  EXPECT_EQ(item.statics, 3) << "a resize renders it again";
}

// The second argument of Draw turns on printing. The static count goes 1 for the screen, then 2
// and 3 for the two printed drawings; the last screen drawing leaves it at 3, so printing neither
// uses up nor dirties the layer kept for the screen.
TEST_F(DashboardDrawingTest, PrintingRendersTheStaticLayerAfresh) {
  Canvas canvas(120, 100);
  ProbeItem item;
  item.SetArea(wxRect(0, 0, 50, 50));
  item.Draw(canvas.Dc(), false, false, false);
  item.Draw(canvas.Dc(), true, false, false);
  item.Draw(canvas.Dc(), true, false, false);
  EXPECT_EQ(item.statics, 3);
  item.Draw(canvas.Dc(), false, false, false);
  EXPECT_EQ(item.statics, 3);
  EXPECT_FALSE(item.IsStaticPartDirty());
}

// One call to Draw repeats both layers while the item keeps marking itself dirty, and gives up
// after three passes. Without that bound, an item like this one would keep Draw looping for ever.
TEST_F(DashboardDrawingTest, AnItemThatStaysDirtyIsDrawnThreeTimesAtMost) {
  Canvas canvas(60, 60);
  ProbeItem item;
  item.SetArea(wxRect(0, 0, 50, 50));
  item.keepDirty = true;
  item.Draw(canvas.Dc(), false, false, false);
  EXPECT_EQ(item.dynamics, 3);
  EXPECT_EQ(item.statics, 3);
}

// A width of zero is enough to count as having no area, even with a height of 40. The dynamic part
// is still drawn once, so DrawDynamic must cope with an empty rectangle.
TEST_F(DashboardDrawingTest, AnItemWithoutAreaDrawsNoStaticLayer) {
  Canvas canvas(60, 60);
  ProbeItem item;
  item.SetArea(wxRect(5, 5, 0, 40));
  item.Draw(canvas.Dc(), false, false, false);
  EXPECT_EQ(item.statics, 0);
  EXPECT_EQ(item.dynamics, 1);
}

// Counts the fonts built on the real device context.
class CountingDcFonts : public TextAreaFonts {
 public:
  // The last argument given to the wrapped fonts is the black-text switch, off here; the layout
  // test passes its blackText value in the same place.
  CountingDcFonts(wxDC& dc, const DashboardFont& font) : m_fonts(dc, font, false) {}
  // Counts and then forwards, so the painter still works with real fonts and real extents while
  // the test sees how often it asked for them.
  void BuildFont(int32_t size) override {
    ++builds;
    m_fonts.BuildFont(size);
  }
  TextExtent Measure(const std::string& text) override {
    ++measures;
    return m_fonts.Measure(text);
  }
  int builds = 0;
  int measures = 0;

 private:
  DcTextAreaFonts m_fonts;
};

// The base for the text area tests, which change single fields of it. The frame is in percent of
// the item: in an item of 200 x 100, {10, 10, 80, 40} becomes x 20, y 10, width 160, height 40.
// Yellow on dark blue lets text and background be counted apart by exact colour.
DashboardTextArea OpaqueArea() {
  DashboardTextArea area;
  area.active = true;
  area.area = {10, 10, 80, 40};
  area.autoSizeFont = true;
  area.backgroundColour = Rgb(0, 0, 128);
  area.font = {"Liberation Sans", 24, Rgb(255, 255, 0), kDashboardFontNormal, kDashboardFontBold, false};
  area.minimumDigits = 3;
  return area;
}

// Paints one area three times: first to fill the cache, then with the same text on a cleared
// canvas, then with a new text. The font counters show which way each painting took.
TEST_F(DashboardDrawingTest, AnUnchangedOpaqueTextAreaIsRestoredWithoutFonts) {
  Canvas canvas(200, 100);
  const wxRect item(0, 0, 200, 100);
  DashboardTextArea area = OpaqueArea();
  TextAreaModes modes;
  CountingDcFonts first(canvas.Dc(), area.font);
  PaintTextArea(canvas.Dc(), "123", area, item, false, true, modes, first);
  EXPECT_GT(first.builds, 0);
  ASSERT_TRUE(area.cache.valid);
  EXPECT_TRUE(area.cache.rect == (DashboardRect{20, 10, 160, 40}));
  // Automatic sizing writes the size it found back into the area's font, so the next painting
  // starts from it. The third painting relies on this to stay within two builds.
  const int32_t chosen = area.font.size;
  EXPECT_GT(chosen, 24) << "the text grew to fill its frame";
  const wxImage drawn = canvas.Picture("text-area-drawn");
  const int yellow = CountColour(drawn, wxColour(255, 255, 0));
  EXPECT_GT(yellow, 100);
  // The frame holds 160 x 40 = 6400 pixels, and more than half must stay pure background. Smoothed
  // glyph edges are neither colour and are left out of both counts.
  EXPECT_GT(CountColour(drawn, wxColour(0, 0, 128)), 160 * 40 / 2);

  // Wiping the first drawing makes sure that the pixels compared below were put there by the
  // second painting.
  canvas.Dc().Clear();
  CountingDcFonts again(canvas.Dc(), area.font);
  PaintTextArea(canvas.Dc(), "123", area, item, false, true, modes, again);
  // No font was built, so the text cannot have been drawn anew, and the equal pixel counts show
  // that the cached picture was put back.
  EXPECT_EQ(again.builds, 0);
  const wxImage restored = canvas.Picture("text-area-restored");
  EXPECT_EQ(CountColour(restored, wxColour(255, 255, 0)), yellow);
  EXPECT_EQ(MarkedAll(restored), MarkedAll(drawn));

  // A new text is drawn again, at the steady size with two builds at most.
  CountingDcFonts changed(canvas.Dc(), area.font);
  PaintTextArea(canvas.Dc(), "456", area, item, false, true, modes, changed);
  EXPECT_LE(changed.builds, 2);
  EXPECT_EQ(area.font.size, chosen);
  EXPECT_EQ(area.cache.text, "456");
}

// A text area drawn again (its pixels not restorable) reuses its measures
// and its layout: no font build and no measuring.
TEST_F(DashboardDrawingTest, ATextAreaDrawnAgainKeepsItsMeasures) {
  Canvas canvas(200, 100);
  const wxRect item(0, 0, 200, 100);
  DashboardTextArea area = OpaqueArea();
  // A see-through area depends on what lies behind it, so its pixels cannot simply be put back;
  // the text has to be drawn, and only measures and layout can be reused.
  area.transparentBackground = true;
  CountingDcFonts first(canvas.Dc(), area.font);
  PaintTextArea(canvas.Dc(), "123", area, item, false, true, TextAreaModes(), first);
  EXPECT_GT(first.measures, 1);
  // The kept measures must serve whether or not the layer beneath was redrawn, so a dirty static
  // part alone is no reason to measure again.
  for (const bool staticDirty : {false, true}) {
    TextAreaModes modes;
    modes.staticDirty = staticDirty;
    CountingDcFonts again(canvas.Dc(), area.font);
    PaintTextArea(canvas.Dc(), "123", area, item, false, true, modes, again);
    EXPECT_EQ(again.builds, 0) << staticDirty;
    EXPECT_EQ(again.measures, 0) << staticDirty;
  }
  // Printing measures afresh in the printer's units.
  TextAreaModes printing;
  // Measures kept for the screen do not fit a printer's resolution, so printing must ignore them
  // although text and font are unchanged.
  printing.printing = true;
  CountingDcFonts printed(canvas.Dc(), area.font);
  PaintTextArea(canvas.Dc(), "123", area, item, false, true, printing, printed);
  EXPECT_GT(printed.measures, 1);
}

// Drawing from kept measures puts every pixel where measuring afresh and
// wxDC::DrawText put it (printing mode takes that way), on the first drawing
// and on a drawing again, for several faces and a moved device origin.
TEST_F(DashboardDrawingTest, KeptMeasuresDrawTheSamePixelsAsMeasuringAfresh) {
  struct Case {
    const char* name;
    bool transparent;
    bool autoSize;
    int32_t style, weight;
    bool underline;
    wxPoint origin;
  };
  const Case cases[] = {
      {"opaque-auto", false, true, kDashboardFontNormal, kDashboardFontBold, false, {0, 0}},
      {"transparent-fixed", true, false, kDashboardFontItalic, kDashboardFontNormal, false, {0, 0}},
      {"underlined-moved", false, true, kDashboardFontNormal, kDashboardFontLight, true, {-30, -15}},
  };
  // The item's corner is at (30, 15), so the case with a device origin of (-30, -15) brings it
  // back to the canvas corner. Code that mixes up logical and device coordinates would shift the
  // text there.
  const wxRect item(30, 15, 200, 100);
  for (const Case& c : cases) {
    DashboardTextArea area = OpaqueArea();
    area.transparentBackground = c.transparent;
    area.autoSizeFont = c.autoSize;
    area.font.style = c.style;
    area.font.weight = c.weight;
    area.font.underline = c.underline;
    // Copied before the first painting, so that each side grows its own cache and finds its own
    // font size from the same start.
    DashboardTextArea fresh = area;
    Canvas kept(200, 100), afresh(200, 100);
    kept.Dc().SetDeviceOrigin(c.origin.x, c.origin.y);
    afresh.Dc().SetDeviceOrigin(c.origin.x, c.origin.y);
    TextAreaModes printing;
    printing.printing = true;
    // The first "4.5" has nothing kept to draw from, the second can reuse the measures of the
    // first, and "-17" must replace them.
    for (const std::string text : {"4.5", "4.5", "-17"}) {
      kept.Dc().Clear();
      afresh.Dc().Clear();
      TextAreaModes redraw;
      // Treating the static layer as dirty asks for the text to be drawn again, since the
      // comparison is about drawing from measures and not about restoring an opaque area's cached
      // picture.
      redraw.staticDirty = true;
      // The fonts are made anew for each text because automatic sizing may have changed the area's
      // font in the painting before.
      DcTextAreaFonts keptFonts(kept.Dc(), area.font, false), freshFonts(afresh.Dc(), fresh.font, false);
      PaintTextArea(kept.Dc(), text, area, item, false, true, redraw, keptFonts);
      PaintTextArea(afresh.Dc(), text, fresh, item, false, true, printing, freshFonts);
      EXPECT_EQ(area.font.size, fresh.font.size) << c.name << " " << text;
      const wxImage a = kept.Picture(wxString("kept-") + c.name), b = afresh.Picture(wxString("afresh-") + c.name);
      // Two blank pictures would compare as equal, so there must be some drawing before the bytes
      // are compared.
      ASSERT_GT(MarkedAll(a), 100) << c.name;
      // An image holds three bytes per pixel, red, green and blue, so this compares 3 x 200 x 100
      // = 60000 bytes and allows no difference in smoothing.
      EXPECT_EQ(0, std::memcmp(a.GetData(), b.GetData(), size_t(3 * a.GetWidth() * a.GetHeight())))
          << c.name << " " << text;
    }
  }
}

// A text area drawn from its kept layout after its text, size, face,
// weight, style, underline or colour changed puts every pixel where drawing
// afresh puts it; a steady text and a new colour are not laid out again.
TEST_F(DashboardDrawingTest, AKeptLayoutRedrawsAfterItsTextOrFontChanges) {
  // One change to the text area, made before painting, with the layout work expected from it.
  struct Step {
    const char* name;
    const char* text;
    std::function<void(DashboardTextArea&)> change;
    bool blackText;
    // Whether the running layout count must rise by one at this step. Position and shape of the
    // glyphs do not depend on colour, so the colour and black-text steps expect no rise.
    bool laidOutAgain;
  };
  // The steps build on each other, since all of them change the same area: "weight" still has size
  // 13 and the face set before it. Inserting or reordering steps changes what the later ones test.
  // The layout count runs 1, 1, 2, 3, 4, 5, 6, 7, 7, 7, 8.
  const Step steps[] = {
      {"first", "4.5", nullptr, false, true},
      {"same", "4.5", nullptr, false, false},
      {"text", "-17", nullptr, false, true},
      {"size", "-17", [](DashboardTextArea& a) { a.font.size = 13; }, false, true},
      {"face", "-17", [](DashboardTextArea& a) { a.font.faceName = "DejaVu Serif"; }, false, true},
      {"weight", "-17", [](DashboardTextArea& a) { a.font.weight = kDashboardFontLight; }, false, true},
      {"italic", "-17", [](DashboardTextArea& a) { a.font.style = kDashboardFontItalic; }, false, true},
      {"underline", "-17", [](DashboardTextArea& a) { a.font.underline = true; }, false, true},
      {"colour", "-17", [](DashboardTextArea& a) { a.font.colour = Rgb(200, 0, 0); }, false, false},
      {"black-text", "-17", nullptr, true, false},
      {"plain-again", "88", [](DashboardTextArea& a) { a.font.underline = false; }, false, true},
  };
  const wxRect item(0, 0, 200, 100);
  DashboardTextArea area = OpaqueArea();
  area.transparentBackground = true;
  // With automatic sizing on, the painter would pick the size itself and undo the step that sets
  // it to 13.
  area.autoSizeFont = false;
  Canvas kept(200, 100), afresh(200, 100);
  int relayouts = 0;
  for (const Step& step : steps) {
    if (step.change) step.change(area);
    DashboardTextArea fresh = area;
    // The copy takes over the changed font but must not take over the kept layout, or both sides
    // could share the same stale result and still agree.
    fresh.cache = TextAreaCache();
    kept.Dc().Clear();
    afresh.Dc().Clear();
    TextAreaModes redraw, printing;
    redraw.staticDirty = true;
    // Both sides need the same text colour, or the pictures would differ for a reason that has
    // nothing to do with the layout.
    redraw.blackText = printing.blackText = step.blackText;
    printing.printing = true;
    DcTextAreaFonts keptFonts(kept.Dc(), area.font, step.blackText), freshFonts(afresh.Dc(), fresh.font, step.blackText);
    PaintTextArea(kept.Dc(), step.text, area, item, false, true, redraw, keptFonts);
    PaintTextArea(afresh.Dc(), step.text, fresh, item, false, true, printing, freshFonts);
    const wxImage a = kept.Picture(wxString("kept-layout-") + step.name);
    const wxImage b = afresh.Picture(wxString("afresh-layout-") + step.name);
    ASSERT_GT(MarkedAll(a), 30) << step.name;
    EXPECT_EQ(0, std::memcmp(a.GetData(), b.GetData(), size_t(3 * a.GetWidth() * a.GetHeight()))) << step.name;
    ASSERT_TRUE(area.cache.layout) << step.name;
    // Relayouts is a total since the layout was made, so it is compared with the value after the
    // previous step. An exact match catches both a missed layout and a needless one.
    EXPECT_EQ(area.cache.layout->Relayouts(), relayouts + (step.laidOutAgain ? 1 : 0)) << step.name;
    relayouts = area.cache.layout->Relayouts();
  }
}

// Numeric texts that follow a numeric text in one font are shaped without a
// layout; every pixel lands where wxDC::DrawText puts it, for several faces,
// sizes and styles and a moved origin, also after a text with letters came
// between. An underlined font is always laid out.
TEST_F(DashboardDrawingTest, NumericTextsShapedWithoutALayoutDrawTheSamePixels) {
  struct Face {
    const char* name;
    int32_t size, style, weight;
    bool underline;
    wxPoint origin;
    // Whether this face is expected to take the direct way; false for the underlined one, whose
    // pixels must match all the same.
    bool shaped;
  };
  const Face faces[] = {
      {"Liberation Sans", 24, kDashboardFontNormal, kDashboardFontBold, false, {0, 0}, true},
      {"DejaVu Serif", 13, kDashboardFontItalic, kDashboardFontNormal, false, {-30, -15}, true},
      {"Liberation Mono", 40, kDashboardFontNormal, kDashboardFontLight, false, {0, 0}, true},
      {"Liberation Sans", 24, kDashboardFontNormal, kDashboardFontNormal, true, {0, 0}, false},
  };
  // Thirteen texts, covering a leading space, signs, separators, a percent sign and a slash. "62"
  // and "63" come back later, and "Max: 80" is the one with letters, placed so that numeric texts
  // follow it.
  const char* const texts[] = {"62",   "63", " 7", "+3",      "-17.5", "1,234", "12:34",
                               "99%", "1/2", "62", "Max: 80", "0.07",  "63"};
  const wxRect item(30, 15, 200, 100);
  for (const Face& face : faces) {
    DashboardTextArea area = OpaqueArea();
    area.transparentBackground = true;
    area.autoSizeFont = false;
    area.font.faceName = face.name;
    area.font.size = face.size;
    area.font.style = face.style;
    area.font.weight = face.weight;
    area.font.underline = face.underline;
    DashboardTextArea fresh = area;
    Canvas kept(200, 100), afresh(200, 100);
    kept.Dc().SetDeviceOrigin(face.origin.x, face.origin.y);
    afresh.Dc().SetDeviceOrigin(face.origin.x, face.origin.y);
    for (const char* text : texts) {
      kept.Dc().Clear();
      afresh.Dc().Clear();
      TextAreaModes redraw, printing;
      redraw.staticDirty = true;
      printing.printing = true;
      DcTextAreaFonts keptFonts(kept.Dc(), area.font, false), freshFonts(afresh.Dc(), fresh.font, false);
      PaintTextArea(kept.Dc(), text, area, item, false, true, redraw, keptFonts);
      PaintTextArea(afresh.Dc(), text, fresh, item, false, true, printing, freshFonts);
      const wxImage a = kept.Picture("kept-numeric"), b = afresh.Picture("afresh-numeric");
      // The limit is low because a single thin digit, as in " 7" at size 13, marks few pixels.
      ASSERT_GT(MarkedAll(a), 10) << face.name << " " << text;
      EXPECT_EQ(0, std::memcmp(a.GetData(), b.GetData(), size_t(3 * a.GetWidth() * a.GetHeight())))
          << face.name << " " << face.size << " " << text;
    }
    // One kept layout serves all texts of a face, so its count covers the whole inner loop. "Max:
    // 80" does not cost the numbers after it the direct way: "0.07" and the last "63" are among
    // the eleven.
    ASSERT_TRUE(area.cache.layout);
    // Every numeric text but the first is shaped directly: 11 of the 12.
    EXPECT_EQ(area.cache.layout->DirectShapings(), face.shaped ? 11 : 0) << face.name;
  }
}

// Paints a see-through area and one turned by 90 degrees on the same canvas; neither may end up
// with a valid cache.
TEST_F(DashboardDrawingTest, ATransparentOrTurnedTextAreaIsNotCached) {
  Canvas canvas(200, 200);
  const wxRect item(0, 0, 200, 200);
  DashboardTextArea transparent = OpaqueArea();
  transparent.transparentBackground = true;
  // Set beforehand, so the test shows that painting clears the flag and not merely that it never
  // sets it.
  transparent.cache.valid = true;
  DashboardTextArea turned = OpaqueArea();
  turned.rotationAngle = 90;
  turned.area = {25, 25, 50, 20};
  for (DashboardTextArea* area : {&transparent, &turned}) {
    CountingDcFonts fonts(canvas.Dc(), area->font);
    PaintTextArea(canvas.Dc(), "88", *area, item, false, true, TextAreaModes(), fonts);
    EXPECT_FALSE(area->cache.valid);
  }
  const wxImage image = canvas.Picture("text-area-turned");
  // The turned frame stands upright: 20 % wide and 50 % high about its centre.
  EXPECT_TRUE(IsColour(image, 100, 60, wxColour(0, 0, 128)) || IsColour(image, 100, 60, wxColour(255, 255, 0)));
  // The upright frame is 40 wide and 100 high about (100, 70), so it spans x 80 to 120. The point
  // (60, 70) would lie inside the frame if it were not turned, from x 50 to 150, and must stay
  // white.
  EXPECT_TRUE(IsWhite(image, 60, 70));
}

// Non-finite and far-away numbers draw nothing and leave the device
// context working for what comes after.
TEST_F(DashboardDrawingTest, NumbersThatPlaceNothingDrawNothingAndLeaveTheContextWorking) {
  const double bad[] = {std::nan(""), 1e300, -std::numeric_limits<double>::infinity()};
  for (const double value : bad) {
    Canvas canvas(100, 100);
    ProbeItem item;
    // One area gets a bad angle and the other a bad position. For 1e300 the angle is replaced by
    // NaN, since a huge finite angle would still place the text; NaN and minus infinity are used
    // for both.
    DashboardTextArea turned = OpaqueArea(), placed = OpaqueArea();
    // A far-away angle is still an angle; only one that is no number places nothing.
    turned.rotationAngle = std::isfinite(value) ? std::nan("") : value;
    placed.area.x = value;
    item.DrawTextArea(canvas.Dc(), "1", turned, wxRect(0, 0, 100, 100), true, true);
    item.DrawTextArea(canvas.Dc(), "1", placed, wxRect(0, 0, 100, 100), true, true);
    EXPECT_EQ(MarkedAll(canvas.Picture("nothing-drawn")), 0) << value;
    // The same context is used on purpose: a call that drew nothing could still have left behind a
    // clip, a transformation or an error state that spoils later drawing.
    canvas.Dc().SetPen(*wxTRANSPARENT_PEN);
    canvas.Dc().SetBrush(*wxBLACK_BRUSH);
    canvas.Dc().DrawRectangle(10, 10, 20, 20);
    DashboardTextArea good = OpaqueArea();
    // The item is the lower half of the canvas, so the text's frame starts at y = 55 and stays
    // clear of the black square, whose 400 pixels are counted on their own.
    item.DrawTextArea(canvas.Dc(), "1", good, wxRect(0, 50, 100, 50), false, true);
    const wxImage image = canvas.Picture("drawn-after-nothing");
    EXPECT_EQ(Marked(image, wxRect(10, 10, 20, 20)), 400) << value;
    EXPECT_GT(CountColour(image, wxColour(255, 255, 0)), 10) << value;
  }
}

// Draws with printing and black text switched on, so the area's yellow font colour must not appear
// anywhere.
TEST_F(DashboardDrawingTest, BlackTextModeDrawsTheTextBlack) {
  Canvas canvas(200, 100);
  ProbeItem item;
  item.SetArea(wxRect(0, 0, 200, 100));
  item.drawText = true;
  item.text = "123";
  item.area = OpaqueArea();
  item.Draw(canvas.Dc(), true, false, true);
  const wxImage image = canvas.Picture("black-text");
  EXPECT_EQ(CountColour(image, wxColour(255, 255, 0)), 0);
  // The loops cover the text frame, x 20 to 179 and y 10 to 49. The background's blue of 128 is
  // above the limit of 100 in IsDark, so only the text counts.
  int dark = 0;
  for (int y = 10; y < 50; ++y)
    for (int x = 20; x < 180; ++x) dark += IsDark(image, x, y) && !IsColour(image, x, y, wxColour(0, 0, 128));
  EXPECT_GT(dark, 100);
  EXPECT_FALSE(item.area.cache.valid) << "printing keeps no cache";
}

// Hatched lines paint their hatch in the line's colour over part of the
// stroke and leave the rest; a solid line of the same width covers it all.
TEST_F(DashboardDrawingTest, HatchedLinesStrokeTheirPattern) {
  const int styles[] = {100, 111, 112, 113, 114, 115, 116};
  const wxPoint line[] = {wxPoint(10, 20), wxPoint(90, 20)};
  for (const int style : styles) {
    Canvas canvas(100, 40);
    // Checked before drawing, because without a graphics context the hatch could not be painted
    // and the counts below would fail with no clear reason.
    ASSERT_NE(canvas.Dc().GetGraphicsContext(), nullptr) << "the hatch is painted through cairo";
    DrawDashboardLines(canvas.Dc(), 2, line, Rgb(0, 0, 255), 12, style);
    const wxImage image = canvas.Picture(wxString::Format("line-style-%d", style));
    // A stroke 12 wide about y = 20 reaches from about y = 14 to 26. The rectangle keeps inside
    // it, rows 15 to 24, so soft borders do not disturb the count of 76 x 10 = 760.
    const wxRect stroke(12, 15, 76, 10);
    const int covered = Marked(image, stroke);
    if (style == 100) {
      EXPECT_EQ(covered, 760);
    } else {
      // More than 76 and fewer than 684 pixels: wide limits that rule out an empty or a solid
      // stroke without fixing the exact pattern.
      EXPECT_GT(covered, 760 / 10) << style;
      EXPECT_LT(covered, 760 * 9 / 10) << style;
    }
    // The plain diagonals are smoothed: blue, not always pure blue.
    int blue = 0;
    // Pure blue blended over white keeps blue at 255 and lowers red and green alike, as in (128,
    // 128, 255) at half cover. Any other tint breaks one of these conditions, so the blue count
    // falls below the covered one.
    for (int y = stroke.y; y <= stroke.GetBottom(); ++y)
      for (int x = stroke.x; x <= stroke.GetRight(); ++x)
        blue += !IsWhite(image, x, y) && image.GetBlue(x, y) == 255 && image.GetRed(x, y) == image.GetGreen(x, y);
    EXPECT_EQ(blue, covered) << style << ": the hatch is the line's colour";
    EXPECT_EQ(Marked(image, wxRect(0, 0, 100, 10)), 0) << style << ": nothing beyond the width";
  }
  // Style 105 has no pattern of its own here and is given a solid pen.
  EXPECT_EQ(MakeDashboardPen(Rgb(1, 2, 3), 2, 105).GetStyle(), wxPENSTYLE_SOLID);
  EXPECT_EQ(MakeDashboardPen(Rgb(1, 2, 3), 2, 101).GetStyle(), wxPENSTYLE_DOT);
  EXPECT_EQ(MakeDashboardPen(Rgb(1, 2, 3), 2, 114).GetStyle(), wxPENSTYLE_CROSS_HATCH);
}

class GaugeTest : public DashboardDrawingTest {};

// The cached pictures depend on the gauge's size and not on its position, so only a change of size
// may drop them. SetArea must also copy the new rectangle into the gauge's record each time.
TEST_F(GaugeTest, AResizeDropsEveryTextAreaCacheAndAMoveDoesNot) {
  DashboardGauge gauge;
  EXPECT_EQ(gauge.GetKind(), kDashboardGauge);
  EXPECT_EQ(gauge.GetReserved(), -1);
  gauge.SetArea(wxRect(0, 0, 200, 200));
  // Marks the caches valid without painting anything; the test is only about who clears the flags.
  const auto cacheAll = [&gauge] {
    for (DashboardTextArea& area : gauge.GetInfo().textAreas) area.cache.valid = true;
  };
  const auto validCaches = [&gauge] {
    int valid = 0;
    for (const DashboardTextArea& area : gauge.GetInfo().textAreas) valid += area.cache.valid;
    return valid;
  };
  // Cleared first, so that the later checks show what SetArea itself does to the mark.
  gauge.SetStaticPartDirty(false);
  cacheAll();
  gauge.SetArea(wxRect(30, 40, 200, 200));
  EXPECT_EQ(validCaches(), kGaugeTextAreaCount);
  EXPECT_FALSE(gauge.IsStaticPartDirty());
  EXPECT_TRUE(gauge.GetInfo().area == (DashboardRect{30, 40, 200, 200}));
  gauge.SetArea(wxRect(30, 40, 250, 200));
  EXPECT_EQ(validCaches(), 0);
  EXPECT_TRUE(gauge.IsStaticPartDirty());
  EXPECT_TRUE(gauge.GetInfo().area == (DashboardRect{30, 40, 250, 200}));
}

// The three cases are an id found in the list, which gives its name, an id not in the list, which
// is shown itself, and an empty id, which gives a fixed text.
TEST_F(GaugeTest, TheDescriptionIsThePidNameOrItsIdOrInvalid) {
  PidSelection selection;
  auto records = std::make_unique<PidInfoRecord[]>(1);
  records[0] = PidInfoRecord{};
  SetPidInfoText(records[0].uniqueId, "SAE.VSS");
  SetPidInfoText(records[0].name, "Vehicle Speed");
  // The selection takes ownership of the record array, so the records must be filled in before
  // this call; the local pointer is empty afterwards.
  selection.SetPidInfoList(1, std::move(records));
  struct Case {
    const char* id;
    const char* description;
  };
  const Case cases[] = {{"SAE.VSS", "Vehicle Speed"}, {"SAE.RPM", "SAE.RPM"}, {"", "(invalid parameter)"}};
  for (const Case& c : cases) {
    DashboardGauge gauge;
    // There is no log document here, so the description has to be found from the selection alone.
    gauge.SetParameterSource({nullptr, &selection});
    gauge.GetInfo().parameter.uniqueId = c.id;
    EXPECT_EQ(gauge.GetDescription(), c.description);
    // An empty id still counts as one entry, so callers cannot take a non-empty list to mean a
    // usable parameter.
    ASSERT_EQ(gauge.GetParameterIds().size(), 1u);
    EXPECT_EQ(gauge.GetParameterIds()[0], c.id);
  }
}

// Covers both the copy constructor and assignment, which have to carry over the reserved number,
// the record and the state of the text caches, so that a copy need not render its texts anew.
TEST_F(GaugeTest, ACopyKeepsTheRecordAndSharesTheCachedPixels) {
  DashboardGauge gauge;
  gauge.SetReserved(77);
  gauge.GetInfo().textAreas[kGaugeTextValue].cache.valid = true;
  gauge.GetInfo().textAreas[kGaugeTextValue].cache.text = "12";
  gauge.GetInfo().multiplier = 1000;
  DashboardGauge copy(gauge);
  EXPECT_EQ(copy.GetReserved(), 77);
  EXPECT_EQ(copy.GetInfo().multiplier, 1000u);
  EXPECT_TRUE(copy.GetInfo().textAreas[kGaugeTextValue].cache.valid);
  DashboardGauge assigned;
  assigned = gauge;
  EXPECT_EQ(assigned.GetInfo().textAreas[kGaugeTextValue].cache.text, "12");
}

// The gauge's texts in their formats, read through opaque text areas'
// caches: the parameter's title, the multiplier, units and values.
TEST_F(GaugeTest, TheTextAreasShowTheParameterInTheirFormats) {
  PidSelection selection;
  auto records = std::make_unique<PidInfoRecord[]>(1);
  records[0] = PidInfoRecord{};
  SetPidInfoText(records[0].uniqueId, "SAE.RPM");
  SetPidInfoText(records[0].englishUnits, "rpm");
  SetPidInfoText(records[0].metricUnits, "rpm");
  records[0].englishPrecision = 1;
  selection.SetPidInfoList(1, std::move(records));
  LogFileController log;
  // Three frames make the last value, 2500.2, differ from the maximum, 3000.4, and the minimum,
  // 2000, so a mix-up between the three texts would show.
  for (const double rpm : {2000.0, 3000.4, 2500.2}) {
    log.GetDocument().BeginFrame(1000);
    log.GetDocument().AddFrameValue(Number("SAE.RPM", rpm, rpm));
    ASSERT_TRUE(log.GetDocument().EndFrame());
  }
  DashboardGauge gauge;
  gauge.SetParameterSource({&log.GetDocument(), &selection});
  GaugeInfo& info = gauge.GetInfo();
  info.parameter = {"SAE.RPM", 1};
  info.area = {0, 0, 300, 300};
  for (DashboardTextArea& area : info.textAreas) {
    area.active = true;
    // The test reads the texts back from the caches, and a see-through area keeps none.
    area.transparentBackground = false;
  }
  // In printf, %n prints nothing and writes through a pointer instead, so it can never serve as a
  // format for a text.
  info.textAreas[kGaugeTextUnits].format = "%n";
  Canvas canvas(300, 300);
  gauge.DrawStaticTextAreas(canvas.Dc());
  gauge.DrawDynamicTextAreas(canvas.Dc());
  canvas.Picture("gauge-texts");
  // Holds the record by reference and reads the cache at the time of the call, so the same helper
  // sees the new text after the second drawing.
  const auto shown = [&info](GaugeTextIndex index) { return info.textAreas[index].cache.text; };
  // The record has no name, and the title is the part of the id after the dot.
  EXPECT_EQ(shown(kGaugeTextTitle), "RPM");
  EXPECT_EQ(shown(kGaugeTextMultiplier), "x10");
  EXPECT_EQ(shown(kGaugeTextUnits), "rpm") << "a refused format shows the text as it is";
  // The dial's value, maximum and minimum appear without decimals: 2500.2 becomes 2500 and 3000.4
  // becomes 3000.
  EXPECT_EQ(shown(kGaugeTextValue), "2500");
  EXPECT_EQ(shown(kGaugeTextMaximum), "Max: 3000");
  EXPECT_EQ(shown(kGaugeTextMinimum), "Min: 2000");
  info.gaugeType = kGaugeDigital;
  // The value is handed over as text for this gauge type, so the format is %s, and the decimal of
  // 2500.2 survives, in line with the record's precision of 1.
  info.textAreas[kGaugeTextValue].format = "%s";
  gauge.DrawDynamicTextAreas(canvas.Dc());
  EXPECT_EQ(shown(kGaugeTextValue), "2500.2") << "the digital gauge shows the value's text";
}

}  // namespace
