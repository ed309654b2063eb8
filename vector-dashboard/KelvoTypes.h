#pragma once
// The object types of a vector dashboard: the numeric type code that a
// dashboard file stores for each object, and the one table that gives each
// built type its English name, the kinds of children it accepts and how a
// new object of it is made.
#include <cstdint>

#include "foundation/YString.h"

class KelvoObject;

// The codes are those of the dashboard file; they never change.
enum KelvoTypeCode : uint32_t {
  kKelvoTypeUnknown = 0,
  kKelvoTypeDashboard = 1,
  kKelvoTypeLayer = 2,
  kKelvoTypeContainer = 3,
  kKelvoTypeLine = 100,
  kKelvoTypeEllipse = 101,
  kKelvoTypeRectangle = 102,
  kKelvoTypeRoundedRectangle = 103,
  kKelvoTypeArc = 104,
  kKelvoTypePolygon = 105,
  kKelvoTypeCurve = 106,
  kKelvoTypeWedge = 107,
  kKelvoTypePath = 108,
  kKelvoTypePicture = 300,
  kKelvoTypeTickMarks = 301,
  kKelvoTypeText = 302,
  kKelvoTypeNeedle = 303,
  kKelvoTypeCondition = 304,
  kKelvoTypeStateTracker = 305,
  kKelvoTypeStateItem = 306,
};

// Which children a type takes when the designer asks.
enum class KelvoChildRule {
  kNone,
  kLayersOnly,
  // Anything but a dashboard or a layer.
  kDrawables,
  kStateItemsOnly,
};

struct KelvoTypeInfo {
  uint32_t code;
  // English, marked for the catalog; shown through Kelvo_TranslateText.
  const char* name;
  KelvoChildRule children;
  // A new object of the type with its defaults.
  KelvoObject* (*create)();
};

// The row of the code; null for a code that is not a built type.
const KelvoTypeInfo* KelvoFindType(uint32_t code);
// Every row, in code order; `count` receives their number.
const KelvoTypeInfo* KelvoTypeTable(uint32_t& count);

// The translated name of the code; "Unknown" for a code without a row.
YString KelvoTypeName(uint32_t code);
// Whether a parent of the first type takes a child of the second.
bool KelvoTypeAccepts(uint32_t parentCode, uint32_t childCode);
// A new object of the type with its defaults, or null for a code without a
// row. The caller owns it.
KelvoObject* KelvoCreateObject(uint32_t code);
