#pragma once
// Where a text area draws and at which font size: the percent rectangles,
// the auto-size search, the frame, the justified text origin and the
// rotation, as pure functions over an injected font measurer.
#include <array>
#include <cstdint>
#include <string>

#include "dashboard-model/DashboardRecords.h"

struct TextExtent {
  int width = 0;
  int height = 0;
};

struct PixelPoint {
  int x = 0;
  int y = 0;
  bool operator==(const PixelPoint& o) const { return x == o.x && y == o.y; }
};

// Makes fonts of the text area's face at a size and measures texts in the
// current one. The layout builds a font only when the size changes.
class TextAreaFonts {
 public:
  virtual ~TextAreaFonts() = default;
  virtual void BuildFont(int32_t size) = 0;
  virtual TextExtent Measure(const std::string& text) = 0;
};

// A double turned into a pixel coordinate: truncated toward zero; false for
// a value that is not finite or lies beyond any drawable place, which then
// draws nothing.
bool ToPixel(double value, int& pixel);

// (r.x + r.width·p.x/100, ...) in integer arithmetic truncating toward zero.
DashboardRect GetPercentRect(const DashboardRect& r, const DashboardRect& p);
// (r.x + r.width·p.x·0.01, ...) each truncated; false when a place is not drawable.
bool GetPercentRectDouble(const DashboardRect& r, const DashboardRectDouble& p, DashboardRect& out);

// p turned by angle degrees clockwise on screen about c, truncated.
PixelPoint RotatePoint(double angle, PixelPoint p, PixelPoint c);

// The text padded with "0" to at least the minimum number of characters.
std::string MeasuringText(const std::string& text, int32_t minimumDigits);

// True when the text area's last drawing may be copied back instead of
// drawing it again.
bool CanRestoreTextArea(const DashboardTextArea& area, const std::string& text, bool printing, bool staticDirty);

struct TextAreaPlacement {
  bool drawable = false;  // false: the area's numbers place nothing
  int32_t fontSize = 0;   // 0: the frame is drawn, the text is not
  int left = 0, top = 0, right = 0, bottom = 0;
  bool rotated = false;
  std::array<PixelPoint, 4> corners;  // the frame, turned when rotated
  PixelPoint textOrigin;              // turned when rotated
};

// Lays out one text area in the item rectangle r. With autoSize (the area's
// flag and the caller's permission) searches the largest fitting size from
// the stored size plus one; a stored size outside 1-100 starts at 101, so a
// damaged file cannot make the search run for billions of sizes. Without it
// the stored size is drawn, kept within 1-1000. 70 points is never used: 68
// is drawn instead. The font of the chosen size is current when it returns.
TextAreaPlacement LayOutTextArea(const DashboardTextArea& area, const std::string& text, const DashboardRect& r,
                                 bool autoSize, TextAreaFonts& fonts);
