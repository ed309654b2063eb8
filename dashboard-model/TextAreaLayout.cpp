/*
 * Computes where a text area draws and in which font size. LayOutTextArea turns the percentages
 * into pixels, chooses the size by search or from the stored value, measures the text, justifies
 * it and finally turns frame and origin about the frame's centre. ToPixel guards the conversions
 * from floating point, so numbers that place nothing end the layout early. Measuring goes through
 * the caller's TextAreaFonts, whose current font changes along the way.
 */
#include "dashboard-model/TextAreaLayout.h"

#include <cmath>

namespace {

// Beyond this no device draws; cairo's own coordinates end near 2^23.
const double kMaxPixel = 1 << 22;
// A longer measuring text would only be a damaged file's way to allocate.
const int32_t kMaxMinimumDigits = 100;
const int32_t kLargestSearchStart = 100;
const int32_t kLargestAutoSize = 100;
const int32_t kLargestFixedSize = 1000;
// 70 points is replaced by 68.
const int32_t kSkippedSize = 70;
const int32_t kSkippedTo = 68;
// Degrees to radians with pi taken as 3.1415, as the dashboards have always turned.
const double kRadiansPerDegree = 0.01745277777777778;

// Builds a font only when the size changes.
class SizeTracker {
 public:
  explicit SizeTracker(TextAreaFonts& fonts) : m_fonts(fonts) {}
  void Use(int32_t size) {
    // Sizes measured here are at least 1, so the initial -1 makes the first use build a font.
    if (size == m_current) return;
    m_fonts.BuildFont(size);
    m_current = size;
  }
  TextExtent Measure(int32_t size, const std::string& text) {
    Use(size);
    return m_fonts.Measure(text);
  }

 private:
  TextAreaFonts& m_fonts;
  int32_t m_current = -1;
};

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx. A degree
// sign followed by C is three bytes but two characters.
size_t CharacterCount(const std::string& text) {
  size_t count = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

int32_t AutoSize(const std::string& measuring, int W, int H, int32_t stored, SizeTracker& fonts) {
  // Nothing fits an area without room: the search would end at 0 anyway.
  if (W <= 0 || H <= 0) return 0;
  // One test for growing and shrinking: a text exactly as wide or high as
  // its frame does not fit, so the next drawing keeps the size chosen now.
  const auto fits = [W, H](const TextExtent& e) { return e.width < W && e.height < H; };
  // Starting one above the stored size shows at once whether the text can grow. With 12 stored and
  // 14 the largest fit, 13 fits, the search climbs to 15, fails and returns 14; the next drawing
  // starts at 15 and comes back to 14.
  int32_t n = stored >= 1 && stored <= kLargestSearchStart ? stored + 1 : kLargestSearchStart + 1;
  if (fits(fonts.Measure(n, measuring))) {
    while (n < kLargestAutoSize) {
      if (!fits(fonts.Measure(n, measuring))) {
        --n;
        break;
      }
      ++n;
    }
    return n;
  }
  // Shrinks until a size fits, or ends at 0 when none does.
  while (n > 0) {
    // The replacement is made before measuring, so 68 itself must fit; 69 is passed over on the
    // way down.
    if (n == kSkippedSize) n = kSkippedTo;
    if (fits(fonts.Measure(n, measuring))) break;
    --n;
  }
  return n;
}

}  // namespace

bool ToPixel(double value, int& pixel) {
  // The test must come before the cast, because converting a double that int cannot hold is
  // undefined behaviour. On failure pixel keeps its old value.
  if (!std::isfinite(value) || std::fabs(value) > kMaxPixel) return false;
  pixel = int(value);
  return true;
}

DashboardRect GetPercentRect(const DashboardRect& r, const DashboardRect& p) {
  // The 64-bit product cannot overflow for 32-bit inputs. 33 percent of 150 is 4950 / 100, which
  // gives 49.
  const auto part = [](int64_t length, int64_t percent) { return int32_t(length * percent / 100); };
  return {int32_t(r.x + part(r.width, p.x)), int32_t(r.y + part(r.height, p.y)), part(r.width, p.width),
          part(r.height, p.height)};
}

bool GetPercentRectDouble(const DashboardRect& r, const DashboardRectDouble& p, DashboardRect& out) {
  int x, y, width, height;
  // Offset and origin are added before truncating, unlike in GetPercentRect: x -10 plus 25 percent
  // of 10 is -7.5 and gives -7, where the integer version gives -8. out is written only when all
  // four values convert.
  if (!ToPixel(r.x + r.width * p.x * 0.01, x) || !ToPixel(r.y + r.height * p.y * 0.01, y) ||
      !ToPixel(r.width * p.width * 0.01, width) || !ToPixel(r.height * p.height * 0.01, height))
    return false;
  out = {x, y, width, height};
  return true;
}

PixelPoint RotatePoint(double angle, PixelPoint p, PixelPoint c) {
  const double radians = angle * kRadiansPerDegree;
  const double cosine = std::cos(radians), sine = std::sin(radians);
  const double dx = p.x - c.x, dy = p.y - c.y;
  int x = c.x, y = c.y;
  int turnedX = 0, turnedY = 0;
  // Only the turned offset is truncated, which pulls the point toward the centre: (110, 100)
  // turned by 90 degrees about (100, 100) gives (100, 109). An offset that does not convert leaves
  // the centre itself as the result.
  if (ToPixel(cosine * dx - sine * dy, turnedX) && ToPixel(cosine * dy + sine * dx, turnedY)) {
    x += turnedX;
    y += turnedY;
  }
  return {x, y};
}

std::string MeasuringText(const std::string& text, int32_t minimumDigits) {
  std::string measuring = text;
  // A negative minimum counts as 0. The text "12" with a minimum of 4 is measured as "1200", so
  // the chosen size stays steady while the number of digits varies below the minimum.
  const size_t wanted = size_t(minimumDigits < 0 ? 0 : std::min(minimumDigits, kMaxMinimumDigits));
  const size_t have = CharacterCount(text);
  if (have < wanted) measuring.append(wanted - have, '0');
  return measuring;
}

bool CanRestoreTextArea(const DashboardTextArea& area, const std::string& text, bool printing, bool staticDirty) {
  // A turned area is never restored: its unturned cache cuts off the corners.
  return !printing && !staticDirty && !area.transparentBackground && area.cache.valid &&
         area.cache.text == text && area.rotationAngle == 0.0;
}

TextAreaPlacement LayOutTextArea(const DashboardTextArea& area, const std::string& text, const DashboardRect& r,
                                 bool autoSize, TextAreaFonts& fonts) {
  TextAreaPlacement place;
  const DashboardRectDouble& a = area.area;
  int W, H;
  // Each edge is truncated on its own, so right - left can differ from W: an item 101 wide at x 0
  // with an area at 50 percent, 50 percent wide, gives left 50, W 50 and right 101. After a
  // failure some edges may already be set, so callers must check drawable first.
  if (!std::isfinite(area.rotationAngle) || !ToPixel(r.width * a.width * 0.01, W) ||
      !ToPixel(r.height * a.height * 0.01, H) || !ToPixel(r.x + r.width * a.x * 0.01, place.left) ||
      !ToPixel(r.y + r.height * a.y * 0.01, place.top) || !ToPixel(r.x + r.width * (a.x + a.width) * 0.01, place.right) ||
      !ToPixel(r.y + r.height * (a.y + a.height) * 0.01, place.bottom))
    return place;
  place.drawable = true;

  SizeTracker tracker(fonts);
  int32_t n = autoSize ? AutoSize(MeasuringText(text, area.minimumDigits), W, H, area.font.size, tracker)
                       : std::max(1, std::min(area.font.size, kLargestFixedSize));
  if (n == kSkippedSize) n = kSkippedTo;
  place.fontSize = n;

  TextExtent extent;
  // Measures the text itself, not its padded form, since the origin depends on what is drawn. This
  // also makes the chosen font current again when the search ended on a larger one. Size 0 builds
  // no font and leaves an empty extent.
  if (n > 0) extent = tracker.Measure(n, text);
  const int left = place.left, top = place.top;
  PixelPoint origin;
  switch (area.horizontalJustification) {
    case kJustifyLeft: origin.x = left; break;
    case kJustifyRight: origin.x = left + W - extent.width; break;
    // Also takes any unknown justification as centred. A text wider than the area hangs over both
    // sides: 120 in 100 starts 10 pixels left of it.
    default: origin.x = left + (W - extent.width) / 2; break;
  }
  switch (area.verticalJustification) {
    case kJustifyTop: origin.y = top; break;
    case kJustifyBottom: origin.y = top + H - extent.height; break;
    default: origin.y = top + (H - extent.height) / 2; break;
  }
  place.corners = {PixelPoint{left, top}, PixelPoint{place.right, top}, PixelPoint{place.right, place.bottom},
                   PixelPoint{left, place.bottom}};
  place.textOrigin = origin;
  if (area.rotationAngle != 0.0) {
    place.rotated = true;
    const PixelPoint centre{left + (place.right - left) / 2, top + (place.bottom - top) / 2};
    for (PixelPoint& corner : place.corners) corner = RotatePoint(area.rotationAngle, corner, centre);
    // The origin turns about the same centre as the corners, so the text keeps its place in the
    // frame.
    place.textOrigin = RotatePoint(area.rotationAngle, origin, centre);
  }
  return place;
}
