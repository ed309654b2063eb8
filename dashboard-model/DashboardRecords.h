#pragma once
// The settings records that every classic dashboard item shares: its kind,
// colours, rectangles, a font, a parameter reference and a text area, and
// the box's place in a layout. Plain values without any toolkit type, so
// that the XML nodes and the geometry are read, written and computed
// without a display.
#include <cstdint>
#include <memory>
#include <string>

enum DashboardItemKind : int32_t {
  kDashboardItemNone = 0,
  kDashboardGauge = 1,
  kDashboardGraph = 2,
  kDashboardTable = 3,
  kDashboardMap = 4,
};

struct DashboardColour {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t alpha = 255;  // never stored: always opaque

  bool operator==(const DashboardColour& o) const {
    return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
  }
  bool operator!=(const DashboardColour& o) const { return !(*this == o); }
};

inline DashboardColour Rgb(uint8_t red, uint8_t green, uint8_t blue) { return {red, green, blue, 255}; }

template <typename T>
struct DashboardRectOf {
  T x{};
  T y{};
  T width{};
  T height{};

  bool operator==(const DashboardRectOf& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
};

// Pixels.
using DashboardRect = DashboardRectOf<int32_t>;
// Percent of the rectangle it is placed in.
using DashboardRectDouble = DashboardRectOf<double>;

// A box's place in percent of the view's client size.
struct BoxPercentRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

struct DashboardParameter {
  std::string uniqueId;     // "SAE.RPM"; empty for none
  uint32_t unitSystem = 0;  // 1 English, 0 metric; any non-zero value is English

  bool IsEnglish() const { return unitSystem != 0; }
};

// Font style and weight codes as stored.
enum : int32_t {
  kDashboardFontNormal = 90,
  kDashboardFontLight = 91,
  kDashboardFontBold = 92,
  kDashboardFontItalic = 93,
  kDashboardFontSlant = 94,
};

struct DashboardFont {
  std::string faceName;
  int32_t size = 0;  // points
  DashboardColour colour;
  int32_t style = kDashboardFontNormal;
  int32_t weight = kDashboardFontNormal;
  bool underline = false;
};

// Justification codes; any other value centres.
enum : int32_t {
  kJustifyLeft = 0,
  kJustifyRight = 1,
  kJustifyTop = 2,
  kJustifyBottom = 3,
  kJustifyCentre = 4,
};

// The pixels of a drawn text area, kept by the drawing code.
struct TextAreaImage;
// The text extents a text area has measured (TextAreaMeasures.h).
class TextAreaMeasures;
// The text area's laid-out text (KeptTextLayout.h).
class KeptTextLayout;

// What a text area last drew: restored instead of drawn again while the
// text stays the same. Never stored; a copy shares the pixels, the measures
// and the layout; the measures and the layout outlive the pixels.
struct TextAreaCache {
  bool valid = false;
  DashboardRect rect;
  std::shared_ptr<const TextAreaImage> image;
  std::string text;
  std::shared_ptr<TextAreaMeasures> measures;
  std::shared_ptr<KeptTextLayout> layout;
};

// A framed text field placed in percent of the item's rectangle.
struct DashboardTextArea {
  bool active = false;
  DashboardRectDouble area;
  int32_t horizontalJustification = kJustifyCentre;
  int32_t verticalJustification = kJustifyCentre;
  int32_t minimumDigits = 0;  // the auto-sized font fits a text this many characters long
  std::string format;         // printf-style, applied by the owning item
  bool transparentBackground = false;
  DashboardColour backgroundColour;
  bool autoSizeFont = false;
  bool outline = false;        // frame in the font colour; never stored
  double rotationAngle = 0.0;  // degrees, clockwise on screen
  DashboardFont font;
  TextAreaCache cache;
};
