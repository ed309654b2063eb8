/*
 * Answers questions about object types from one constant table: a linear search by code finds the
 * row, and the name, the child rule and the factory function are read from it. A code without a
 * row gets a fixed answer: no row, the name "Unknown", no children accepted, no object made. The
 * names stay English in the table and are translated each time one is asked for, so a translation
 * function installed later still takes effect.
 */
#include "vector-dashboard/KelvoTypes.h"

#include <iterator>

#include "vector-dashboard/KelvoContainer.h"
#include "vector-dashboard/KelvoEllipse.h"
#include "vector-dashboard/KelvoLayer.h"
#include "vector-dashboard/KelvoArc.h"
#include "vector-dashboard/KelvoCondition.h"
#include "vector-dashboard/KelvoCurve.h"
#include "vector-dashboard/KelvoLine.h"
#include "vector-dashboard/KelvoNeedle.h"
#include "vector-dashboard/KelvoPath.h"
#include "vector-dashboard/KelvoPicture.h"
#include "vector-dashboard/KelvoPolygon.h"
#include "vector-dashboard/KelvoRectangle.h"
#include "vector-dashboard/KelvoRoundedRectangle.h"
#include "vector-dashboard/KelvoText.h"
#include "vector-dashboard/KelvoStateTracker.h"
#include "vector-dashboard/KelvoTickMarks.h"
#include "vector-dashboard/KelvoWedge.h"
#include "vector-dashboard/KelvoTranslateText.h"
#include "vector-dashboard/Kelvoboard.h"

namespace {

// Gives each class a plain function of one common signature, so that a table row can hold its
// address. The object is made with new and belongs to whoever calls through the row.
template <typename T>
KelvoObject* Create() {
  return new T();
}

// One row per built type, in code order.
const KelvoTypeInfo kTypes[] = {
    {kKelvoTypeDashboard, KELVO_TRANSLATABLE("Dashboard"), KelvoChildRule::kLayersOnly, Create<Kelvoboard>},
    {kKelvoTypeLayer, KELVO_TRANSLATABLE("Layer"), KelvoChildRule::kDrawables, Create<KelvoLayer>},
    {kKelvoTypeContainer, KELVO_TRANSLATABLE("Container"), KelvoChildRule::kDrawables, Create<KelvoContainer>},
    {kKelvoTypeLine, KELVO_TRANSLATABLE("Line"), KelvoChildRule::kNone, Create<KelvoLine>},
    {kKelvoTypeEllipse, KELVO_TRANSLATABLE("Ellipse"), KelvoChildRule::kNone, Create<KelvoEllipse>},
    {kKelvoTypeRectangle, KELVO_TRANSLATABLE("Rectangle"), KelvoChildRule::kNone, Create<KelvoRectangle>},
    {kKelvoTypeRoundedRectangle, KELVO_TRANSLATABLE("Rounded Rectangle"), KelvoChildRule::kNone,
     Create<KelvoRoundedRectangle>},
    {kKelvoTypeArc, KELVO_TRANSLATABLE("Arc"), KelvoChildRule::kNone, Create<KelvoArc>},
    {kKelvoTypePolygon, KELVO_TRANSLATABLE("Polygon"), KelvoChildRule::kNone, Create<KelvoPolygon>},
    {kKelvoTypeCurve, KELVO_TRANSLATABLE("Curve"), KelvoChildRule::kNone, Create<KelvoCurve>},
    {kKelvoTypeWedge, KELVO_TRANSLATABLE("Wedge"), KelvoChildRule::kNone, Create<KelvoWedge>},
    {kKelvoTypePath, KELVO_TRANSLATABLE("Path"), KelvoChildRule::kNone, Create<KelvoPath>},
    {kKelvoTypeText, KELVO_TRANSLATABLE("Text"), KelvoChildRule::kNone, Create<KelvoText>},
    {kKelvoTypeNeedle, KELVO_TRANSLATABLE("Needle"), KelvoChildRule::kDrawables, Create<KelvoNeedle>},
    {kKelvoTypePicture, KELVO_TRANSLATABLE("Picture"), KelvoChildRule::kNone, Create<KelvoPicture>},
    {kKelvoTypeTickMarks, KELVO_TRANSLATABLE("Tick Marks"), KelvoChildRule::kNone, Create<KelvoTickMarks>},
    {kKelvoTypeCondition, KELVO_TRANSLATABLE("Condition"), KelvoChildRule::kDrawables, Create<KelvoCondition>},
    {kKelvoTypeStateTracker, KELVO_TRANSLATABLE("State Tracker"), KelvoChildRule::kStateItemsOnly,
     Create<KelvoStateTracker>},
    {kKelvoTypeStateItem, KELVO_TRANSLATABLE("State Item"), KelvoChildRule::kDrawables, Create<KelvoStateItem>},
};

const char kUnknownName[] = KELVO_TRANSLATABLE("Unknown");

}  // namespace

// The codes have gaps (108 is followed by 300), so a code cannot serve as an index and is searched
// for. The row is static data, so the pointer stays valid for the whole run.
const KelvoTypeInfo* KelvoFindType(uint32_t code) {
  for (const KelvoTypeInfo& type : kTypes) {
    if (type.code == code) return &type;
  }
  return nullptr;
}

const KelvoTypeInfo* KelvoTypeTable(uint32_t& count) {
  count = uint32_t(std::size(kTypes));
  return kTypes;
}

YString KelvoTypeName(uint32_t code) {
  const KelvoTypeInfo* type = KelvoFindType(code);
  return Kelvo_TranslateText(type ? type->name : kUnknownName);
}

bool KelvoTypeAccepts(uint32_t parentCode, uint32_t childCode) {
  const KelvoTypeInfo* parent = KelvoFindType(parentCode);
  // An unknown parent takes nothing, the same answer as for a type whose rule is kNone, such as a
  // line (100).
  if (!parent) return false;
  switch (parent->children) {
    case KelvoChildRule::kLayersOnly:
      return childCode == kKelvoTypeLayer;
    case KelvoChildRule::kDrawables:
      // Only the child's code is compared and its own row is not consulted: a layer takes a needle
      // (303) and a state item (306) alike, but refuses another layer (2).
      return childCode != kKelvoTypeDashboard && childCode != kKelvoTypeLayer;
    case KelvoChildRule::kStateItemsOnly:
      return childCode == kKelvoTypeStateItem;
    case KelvoChildRule::kNone:
      break;
  }
  return false;
}

KelvoObject* KelvoCreateObject(uint32_t code) {
  const KelvoTypeInfo* type = KelvoFindType(code);
  return type ? type->create() : nullptr;
}
