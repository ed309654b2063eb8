#pragma once
// KelvoPen: the stroke style every dashboard object carries by value. It
// strokes the current path and leaves it in place for what follows. The
// stroke itself is the graphics library's (YGPen): a dash pattern is made
// only of pairs of two positive lengths, and dashing is off afterwards.
#include <cairo.h>

#include "foundation/YArrayNumeric.h"
#include "foundation/YXmlDocument.h"
#include "nivragfex/YGPen.h"
#include "vector-dashboard/KelvoRenderContext.h"

class KelvoPropertySheet;
class KelvoSheetExchange;

class KelvoPen {
 public:
  enum Style { kStyleSolid = 1, kStyleTransparent = 2 };
  enum Cap { kCapButt = 0, kCapRound = 1, kCapSquare = 2 };

  // Width 0.5, uniform, solid black, butt caps, no dashes.
  KelvoPen();
  virtual ~KelvoPen() = default;
  KelvoPen(const KelvoPen&) = default;
  KelvoPen& operator=(const KelvoPen&) = default;

  // Strokes the context's current path and keeps it; Transparent leaves the
  // context untouched. The cap stays set in the context afterwards.
  virtual void Stroke(const KelvoRenderContext& context) const;
  // Follows a change of its object's geometry: the width and every dash and
  // gap length times (sx + sy) / 2. The matrix is not used.
  virtual void Scale(const cairo_matrix_t& matrix, double sx, double sy);

  // In dashboard units.
  double GetWidth() const { return pen_.GetWidth(); }
  void SetWidth(double width) { pen_.SetWidth(width); }
  // When set, the width and the dash lengths are converted to device pixels
  // with the mean scale of the current matrix and stroked under the identity,
  // so the line is equally thick in every direction of a stretched view.
  bool GetUniformWidth() const { return pen_.GetDeviceSpaceWidth(); }
  void SetUniformWidth(bool uniform) { pen_.SetDeviceSpaceWidth(uniform); }
  // The i-th dash and the i-th gap make one (on, off) pair; a missing entry
  // counts as 0, and a pair with a member that is not above 0 is left out.
  const YArrayFloat64& GetDashSizes() const { return pen_.GetDashes(); }
  const YArrayFloat64& GetGapSizes() const { return pen_.GetGaps(); }
  void SetDashes(const YArrayFloat64& dashSizes, const YArrayFloat64& gapSizes) {
    pen_.SetDashes(dashSizes, gapSizes);
  }
  // Its alpha is the pen's opacity.
  const YGColor& GetColor() const { return pen_.GetColor(); }
  void SetColor(const YGColor& color) { pen_.SetColor(color); }
  int GetCap() const { return pen_.GetLineCap(); }
  void SetCap(int cap) { pen_.SetLineCap(cap); }
  // Only Transparent suppresses the stroke.
  int GetStyle() const { return pen_.GetStyle(); }
  void SetStyle(int style) { pen_.SetStyle(style); }

  // Appends the element "width", "uniform_width", "dash_sizes", "gap_sizes",
  // "color", "opacity", "cap" ("butt", "round" or "square"), "style".
  void WriteXml(YXmlNode parent, const char* name) const;
  // Reads the child of that name; absent keys read as 0, off or empty.
  // "opacity" replaces the alpha of "color"; "cap" is matched exactly, case
  // included. False when a dash list held more entries than a reader takes.
  bool ReadXml(YXmlDocument& document, YXmlNode parent, const char* name);

  // The "Pen" category and its eight rows; reading back keeps the colour's
  // alpha for the opacity row to set.
  void FillPropertyGrid(KelvoPropertySheet& sheet) const;
  void ApplyPropertyGrid(const KelvoPropertySheet& sheet);
  void ExchangeRows(KelvoSheetExchange& exchange);

  bool operator==(const KelvoPen& other) const;
  bool operator!=(const KelvoPen& other) const { return !(*this == other); }

 private:
  YGPen pen_;
};
