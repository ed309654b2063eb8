/*
 * Wraps a drawing pen, pen_, with the dashboard's defaults, scaling, XML form, comparison and
 * property rows. All state lives in pen_, and dashes and gaps are always set together. XML stores
 * the cap by name and the colour's alpha as a separate opacity, and ReadXml puts both back.
 * ExchangeRows works on local copies and stores them only when a sheet is being applied. Nothing
 * here marks an object dirty; that is left to the object that owns the pen.
 */
#include "vector-dashboard/KelvoPen.h"

#include <cstring>

#include "foundation/YNumberText.h"
#include "foundation/YXmlFunctions.h"
#include "vector-dashboard/KelvoSheetExchange.h"
#include "vector-dashboard/KelvoTranslateText.h"
#include "vector-dashboard/KelvoXml.h"

namespace {

// Each label carries its cap value, so the order shown, Round first, need not match kCapNames,
// which starts with butt.
const KelvoChoice kCaps[] = {
    {KELVO_TRANSLATABLE("Round"), KelvoPen::kCapRound},
    {KELVO_TRANSLATABLE("Square"), KelvoPen::kCapSquare},
    {KELVO_TRANSLATABLE("Butt"), KelvoPen::kCapButt},
};
const KelvoChoiceRule kCapRule{kCaps, 3, 2, KelvoPen::kCapButt};

const KelvoChoice kStyles[] = {
    {KELVO_TRANSLATABLE("Solid"), KelvoPen::kStyleSolid},
    {KELVO_TRANSLATABLE("Transparent"), KelvoPen::kStyleTransparent},
};
const KelvoChoiceRule kStyleRule{kStyles, 2, 0, KelvoPen::kStyleSolid};

}  // namespace

namespace {

// The file's names of the caps, indexed by the cap; anything else is butt.
const char* const kCapNames[] = {"butt", "round", "square"};

// Builds a new list of the same length and order, so the pen's current list is not changed while
// it is being read.
YArrayFloat64 Scaled(const YArrayFloat64& values, double factor) {
  YArrayFloat64 scaled;
  for (uint32_t i = 0; i < values.GetCount(); ++i) scaled.Add(*values.GetAt(i) * factor);
  return scaled;
}

}  // namespace

KelvoPen::KelvoPen() {
  pen_.SetWidth(0.5);
  pen_.SetDeviceSpaceWidth(true);
  pen_.SetDashes(YArrayFloat64(), YArrayFloat64());
  pen_.SetColor(YGColor(0, 0, 0, 255));
  pen_.SetLineCap(kCapButt);
  pen_.SetStyle(kStyleSolid);
}

void KelvoPen::Stroke(const KelvoRenderContext& context) const {
  if (context.cr) pen_.Stroke(context.cr, true);
}

// Only the factors count, not the matrix. A pen has one width for all directions, so their mean is
// used: factors 2 and 1 give 1.5, turning a width of 0.5 into 0.75 and a dash of 4 into 6.
void KelvoPen::Scale(const cairo_matrix_t&, double sx, double sy) {
  const double factor = (sx + sy) * 0.5;
  pen_.SetWidth(pen_.GetWidth() * factor);
  pen_.SetDashes(Scaled(pen_.GetDashes(), factor), Scaled(pen_.GetGaps(), factor));
}

void KelvoPen::WriteXml(YXmlNode parent, const char* name) const {
  YXmlNode element = YXmlAddChild(parent, name);
  // Without an element there is nowhere to put the values, so the pen is left out.
  if (!element) return;
  YXmlSetChildDouble(element, "width", GetWidth());
  YXmlSetChildBool(element, "uniform_width", GetUniformWidth());
  KelvoXmlWriteDoubleList(element, "dash_sizes", GetDashSizes());
  KelvoXmlWriteDoubleList(element, "gap_sizes", GetGapSizes());
  KelvoXmlWriteColor(element, "color", GetColor());
  YXmlSetChildUint32(element, "opacity", GetColor().GetAlpha());
  const int cap = GetCap();
  // The test keeps any other cap value from indexing past the three names; it is written as butt.
  YXmlSetChildText(element, "cap", cap == kCapRound || cap == kCapSquare ? kCapNames[cap] : kCapNames[kCapButt]);
  YXmlSetChildUint32(element, "style", uint32_t(GetStyle()));
}

bool KelvoPen::ReadXml(YXmlDocument& document, YXmlNode parent, const char* name) {
  YXmlNode element = document.FindChild(parent, name);
  pen_.SetWidth(KelvoXmlReadDouble(document, element, "width"));
  pen_.SetDeviceSpaceWidth(document.GetChildBool(element, "uniform_width"));
  YArrayFloat64 dashes;
  YArrayFloat64 gaps;
  // Both results are kept in variables so that the gaps are read even when the dash list was not
  // whole.
  const bool dashesWhole = KelvoXmlReadDoubleList(document, element, "dash_sizes", dashes);
  const bool gapsWhole = KelvoXmlReadDoubleList(document, element, "gap_sizes", gaps);
  pen_.SetDashes(dashes, gaps);
  YGColor color = KelvoXmlReadColor(document, element, "color");
  // Replaces the alpha that came with the colour, so it has to follow the colour's read and
  // precede SetColor.
  color.SetAlpha(uint8_t(document.GetChildUint32(element, "opacity")));
  pen_.SetColor(color);
  const char* cap = document.GetChildText(element, "cap");
  // A name that is neither round nor square, an empty one included, gives butt.
  pen_.SetLineCap(std::strcmp(cap, kCapNames[kCapRound]) == 0    ? kCapRound
                  : std::strcmp(cap, kCapNames[kCapSquare]) == 0 ? kCapSquare
                                                                 : kCapButt);
  pen_.SetStyle(int32_t(document.GetChildUint32(element, "style")));
  return dashesWhole && gapsWhole;
}

// Only the width is compared with a tolerance, so two pens can be equal although their widths
// differ slightly.
bool KelvoPen::operator==(const KelvoPen& other) const {
  return YDoubleNearlyEqual(GetWidth(), other.GetWidth(), 2) && GetUniformWidth() == other.GetUniformWidth() &&
         GetDashSizes() == other.GetDashSizes() && GetGapSizes() == other.GetGapSizes() &&
         GetColor() == other.GetColor() && GetCap() == other.GetCap() && GetStyle() == other.GetStyle();
}

void KelvoPen::FillPropertyGrid(KelvoPropertySheet& sheet) const { KelvoFillSheet(*this, sheet); }

void KelvoPen::ApplyPropertyGrid(const KelvoPropertySheet& sheet) { KelvoApplySheet(*this, sheet); }

// The values sit behind pen_'s accessors, so the exchange gets local copies that it can read or
// overwrite. A row missing from the sheet leaves its copy at the current value, which is then
// stored back unchanged.
void KelvoPen::ExchangeRows(KelvoSheetExchange& exchange) {
  double width = GetWidth();
  bool uniform = GetUniformWidth();
  YArrayFloat64 dashes = GetDashSizes();
  YArrayFloat64 gaps = GetGapSizes();
  YGColor color = GetColor();
  int32_t cap = GetCap();
  int32_t style = GetStyle();
  exchange.Category(KELVO_TRANSLATABLE("Pen"));
  exchange.Float("Pen_Width", KELVO_TRANSLATABLE("Width"), width);
  exchange.Bool("Pen_UniformWidth", KELVO_TRANSLATABLE("Uniform Width"), uniform);
  exchange.FloatList("Pen_DashSize", KELVO_TRANSLATABLE("Dash Sizes"), dashes);
  exchange.FloatList("Pen_GapSizes", KELVO_TRANSLATABLE("Gap Sizes"), gaps);
  exchange.Colour("Pen_Color", KELVO_TRANSLATABLE("Color"), color);
  // Works on the same variable as the colour row, so both edits end up in the one colour stored
  // below.
  exchange.Opacity("Pen_Opacity", KELVO_TRANSLATABLE("Opacity"), color);
  exchange.Choice("Pen_Cap", KELVO_TRANSLATABLE("Cap"), cap, kCapRule);
  exchange.Choice("Pen_Style", KELVO_TRANSLATABLE("Style"), style, kStyleRule);
  // While filling, the pen must stay untouched, because KelvoObject::FillPropertyGrid reaches this
  // from a const object.
  if (!exchange.Applying()) return;
  SetWidth(width);
  SetUniformWidth(uniform);
  SetDashes(dashes, gaps);
  SetColor(color);
  SetCap(cap);
  SetStyle(style);
}
