// Vector dashboard properties read from a file: the input is loaded by the
// read-only document, as dashboard files are, and a pen, a brush and the
// value lists are read from under its root. Every number read is finite and
// every list within its maximum; what was read draws without putting cairo
// into its error state; and written to a new document and read back twice,
// the second reading equals the first but for the six decimals of doubles.
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include <cairo.h>

#include "FuzzCommon.h"
#include "FuzzKelvo.h"
#include "foundation/YPugiXmlDocument.h"
#include "foundation/YTinyXmlDocument.h"
#include "vector-dashboard/KelvoBrush.h"
#include "vector-dashboard/KelvoPen.h"
#include "vector-dashboard/KelvoXml.h"

namespace {

// Input flows through one type: the entry point loads the bytes into a document, Read fills a
// Properties from it, and CheckFinite tests the result before it is used further. Written and
// Reread then carry the values through two round trips, each giving a fresh Properties, and
// CheckSame compares the two reread ones. Draw comes last, on the values read straight from the
// input. The element names used in Read and Written have to stay in step, as they are all that
// ties a written value to its reading.
struct Properties {
  KelvoPen pen;
  KelvoBrush brush;
  wxArrayYGPoint points;
  KelvoPathStructArray path;
  YArrayUint32 numbers;
  YArrayFloat64 doubles;
};

// Takes the base document class, so the same code reads the fuzzer's input and the text that
// Written produced. A property added here also needs a line in Written and one in CheckSame, or
// the round trip does not cover it.
void Read(YXmlDocument& document, Properties& p) {
  YXmlNode root = document.GetRoot();
  p.pen.ReadXml(document, root, "pen");
  p.brush.ReadXml(document, root, "brush");
  KelvoXmlReadPointList(document, root, "points", p.points);
  KelvoXmlReadPathItems(document, root, "path", p.path);
  KelvoXmlReadUint32List(document, root, "numbers", p.numbers);
  KelvoXmlReadDoubleList(document, root, "doubles", p.doubles);
}

std::string Written(const Properties& p) {
  YTinyXmlDocument document(YXML_TEXT_UTF8);
  document.CreateNew();
  YXmlNode root = document.CreateRoot("properties");
  p.pen.WriteXml(root, "pen");
  p.brush.WriteXml(root, "brush");
  KelvoXmlWritePointList(root, "points", p.points);
  KelvoXmlWritePathItems(root, "path", p.path);
  KelvoXmlWriteUint32List(root, "numbers", p.numbers);
  KelvoXmlWriteDoubleList(root, "doubles", p.doubles);
  YString text;
  FUZZ_CHECK(document.SaveString(text));
  // The conversion to std::string copies the characters, so the result outlives the local text.
  return text.c_str();
}

// Written builds its text with the TinyXml document and this loads it with the pugixml one, so
// each round trip crosses both implementations. Text that Written produced has to load; only the
// raw input may be refused.
void Reread(const std::string& text, Properties& p) {
  YPugiXmlDocument document(YXML_TEXT_UTF8);
  FuzzCheckLoaded(document.LoadString(text.c_str()), text);
  Read(document, p);
}

// Six decimals, and the 20 digits the number parser keeps of a larger value.
bool Same(double a, double b) { return std::fabs(a - b) <= 1e-6 + 1e-12 * std::fabs(a); }
// The allowance grows with the first argument: for a.x = 1000000 it is 0.000001 + 0.000001 =
// 0.000002. A NaN on either side makes the comparison false, even against another NaN.
bool Same(const YGPoint& a, const YGPoint& b) { return Same(a.x, b.x) && Same(a.y, b.y); }

bool Same(const YArrayFloat64& a, const YArrayFloat64& b) {
  // Equal counts come first, because the loop is bounded by a's count and also indexes b.
  if (a.GetCount() != b.GetCount()) return false;
  for (uint32_t i = 0; i < a.GetCount(); ++i) {
    if (!Same(*a.GetAt(i), *b.GetAt(i))) return false;
  }
  return true;
}

bool Same(const wxArrayYGPoint& a, const wxArrayYGPoint& b) {
  if (a.GetCount() != b.GetCount()) return false;
  for (uint32_t i = 0; i < a.GetCount(); ++i) {
    if (!Same(*a.GetAt(i), *b.GetAt(i))) return false;
  }
  return true;
}

bool Same(const KelvoColorStopArray& a, const KelvoColorStopArray& b) {
  if (a.GetCount() != b.GetCount()) return false;
  for (uint32_t i = 0; i < a.GetCount(); ++i) {
    // Offsets are doubles and get the rounding allowance; colors have to match exactly.
    if (!Same(a.GetAt(i)->offset, b.GetAt(i)->offset) || a.GetAt(i)->color != b.GetAt(i)->color) return false;
  }
  return true;
}

// The images are taken by value because ConvertTo is called on them, while the brushes they come
// from are const.
bool SamePicture(YGImage a, YGImage b) {
  if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return false;
  // Sizes are equal at this point, so a zero width means that neither side has pixels to convert
  // or compare.
  if (a.GetWidth() == 0) return true;
  a.ConvertTo(YG_PIXEL_FORMAT_ARGB);
  b.ConvertTo(YG_PIXEL_FORMAT_ARGB);
  // One byte count serves both buffers, which relies on the equal sizes and the common format set
  // up above.
  return std::memcmp(a.GetPixels(), b.GetPixels(), a.GetByteCount()) == 0;
}

void CheckSame(const Properties& a, const Properties& b) {
  FUZZ_CHECK(Same(a.pen.GetWidth(), b.pen.GetWidth()));
  FUZZ_CHECK(a.pen.GetUniformWidth() == b.pen.GetUniformWidth());
  FUZZ_CHECK(Same(a.pen.GetDashSizes(), b.pen.GetDashSizes()));
  FUZZ_CHECK(Same(a.pen.GetGapSizes(), b.pen.GetGapSizes()));
  FUZZ_CHECK(a.pen.GetColor() == b.pen.GetColor());
  FUZZ_CHECK(a.pen.GetCap() == b.pen.GetCap());
  FUZZ_CHECK(a.pen.GetStyle() == b.pen.GetStyle());
  const KelvoBrush& x = a.brush;
  const KelvoBrush& y = b.brush;
  FUZZ_CHECK(x.GetColor() == y.GetColor());
  FUZZ_CHECK(x.GetStyle() == y.GetStyle());
  FUZZ_CHECK(x.GetGradientStyle() == y.GetGradientStyle());
  FUZZ_CHECK(Same(x.GetGradientPoint1(), y.GetGradientPoint1()));
  FUZZ_CHECK(Same(x.GetGradientPoint2(), y.GetGradientPoint2()));
  FUZZ_CHECK(Same(x.GetGradientRadius1(), y.GetGradientRadius1()));
  FUZZ_CHECK(Same(x.GetGradientRadius2(), y.GetGradientRadius2()));
  FUZZ_CHECK(Same(x.GetColorStops(), y.GetColorStops()));
  FUZZ_CHECK(x.GetHatchColor() == y.GetHatchColor());
  FUZZ_CHECK(Same(x.GetHatchScale(), y.GetHatchScale()));
  FUZZ_CHECK(x.GetHatchStyle() == y.GetHatchStyle());
  FUZZ_CHECK(SamePicture(x.GetImagePattern(), y.GetImagePattern()));
  FUZZ_CHECK(x.GetImageOpacity() == y.GetImageOpacity());
  FUZZ_CHECK(Same(x.GetImageScale(), y.GetImageScale()));
  FUZZ_CHECK(Same(x.GetImageRotation(), y.GetImageRotation()));
  FUZZ_CHECK(Same(a.points, b.points));
  // Has to hold before the loop, which uses a's count to index both paths.
  FUZZ_CHECK(a.path.GetCount() == b.path.GetCount());
  for (uint32_t i = 0; i < a.path.GetCount(); ++i) {
    FUZZ_CHECK(a.path.GetAt(i)->type == b.path.GetAt(i)->type);
    FUZZ_CHECK(Same(a.path.GetAt(i)->points, b.path.GetAt(i)->points));
  }
  FUZZ_CHECK(a.numbers == b.numbers);
  FUZZ_CHECK(Same(a.doubles, b.doubles));
}

bool Finite(const YGPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

void CheckFinite(const Properties& p) {
  const KelvoBrush& b = p.brush;
  FUZZ_CHECK(std::isfinite(p.pen.GetWidth()));
  FUZZ_CHECK(Finite(b.GetGradientPoint1()) && Finite(b.GetGradientPoint2()));
  FUZZ_CHECK(std::isfinite(b.GetGradientRadius1()) && std::isfinite(b.GetGradientRadius2()));
  FUZZ_CHECK(std::isfinite(b.GetHatchScale()) && std::isfinite(b.GetImageScale()));
  FUZZ_CHECK(std::isfinite(b.GetImageRotation()));
  for (uint32_t i = 0; i < b.GetColorStops().GetCount(); ++i) FUZZ_CHECK(std::isfinite(b.GetColorStops().GetAt(i)->offset));
  for (uint32_t i = 0; i < p.points.GetCount(); ++i) FUZZ_CHECK(Finite(*p.points.GetAt(i)));
  // The limit is inclusive: a list of exactly kKelvoXmlMaxListEntries entries passes.
  FUZZ_CHECK(p.points.GetCount() <= kKelvoXmlMaxListEntries);
  FUZZ_CHECK(p.path.GetCount() <= kKelvoXmlMaxListEntries);
  FUZZ_CHECK(p.numbers.GetCount() <= kKelvoXmlMaxListEntries);
}

// Fills and strokes a shape with what was read, in the 0..100 space of a
// small view, then fills a second one: nothing may leave cairo in error.
void Draw(Properties& p) {
  FuzzDropLargePicture(p.brush);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 24);
  cairo_t* cr = cairo_create(surface);
  // Maps 100 user units to the 32 by 24 pixels of the surface. The rectangle below, 60 by 50 units
  // at (10, 10), covers 19.2 by 12 pixels at (3.2, 2.4).
  cairo_scale(cr, 0.32, 0.24);
  const KelvoRenderContext context{cr, 32, 24};
  cairo_rectangle(cr, 10, 10, 60, 50);
  p.brush.Fill(context);
  p.pen.Stroke(context);
  // A cairo context keeps its first error, so one check after both calls catches a failure in
  // either.
  FUZZ_CHECK(cairo_status(cr) == CAIRO_STATUS_SUCCESS);
  // Drops any path left from the rectangle, so that the arc is a shape of its own.
  cairo_new_path(cr);
  // Angles are in radians: 6 stops just short of the full circle at about 6.283, which leaves the
  // outline open for the stroke.
  cairo_arc(cr, 50, 50, 20, 0, 6);
  // A default brush and pen draw on the same context, so state left behind by the first pair that
  // breaks later drawing shows up here.
  KelvoBrush().Fill(context);
  KelvoPen().Stroke(context);
  FUZZ_CHECK(cairo_status(cr) == CAIRO_STATUS_SUCCESS);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  YPugiXmlDocument document(YXML_TEXT_UTF8);
  // Input that does not load as a document ends the run without a failure.
  if (!FuzzLoadDocument(document, data, size)) return 0;
  Properties first;
  Read(document, first);
  CheckFinite(first);

  Properties second;
  Reread(Written(first), second);
  Properties third;
  Reread(Written(second), third);
  // Compares the two reread results and leaves out first, whose values come from the input and
  // have not yet been through the writer's number format.
  CheckSame(second, third);

  // Runs after the comparison, so nothing that drawing changes in first can reach the written
  // text.
  Draw(first);
  return 0;
}
