/*
 * Turns property values into child elements and back. Single values are read straight from their
 * element, while the list readers go through ReadList, which walks the element children under an
 * entry budget, collects them in a fresh list and then replaces the caller's. Doubles pass a
 * finiteness filter on the way in. The names by which values are looked up are part of the file
 * format: with one of them renamed, stored files would read as if the value were absent.
 */
#include "vector-dashboard/KelvoXml.h"

#include <cmath>

#include "foundation/YNumberText.h"
#include "foundation/YTinyXmlDocument.h"
#include "foundation/YXmlFunctions.h"

namespace {

const char kEntry[] = "item";
const char kPathItem[] = "path_item";
const char kPathType[] = "path_type";
const char kPathPoints[] = "path_points";
const char kColorStop[] = "color_stop";
const char kOffset[] = "offset";
const char kColor[] = "color";
const char kOpacity[] = "opacity";

// Negative and very large numbers pass unchanged; only infinities and NaN become 0.
double FiniteOrZero(double value) { return std::isfinite(value) ? value : 0.0; }

// The element children of a node in document order. Only elements are
// entries: the read-only document's walk visits text and CDATA nodes too
// (they have no name), and the read-write document's own walk ends at a
// text node that comes first.
YXmlNode SkipToElement(YXmlDocument& document, YXmlNode parent, YXmlNode node) {
  while (node && *document.GetName(node) == '\0') node = document.GetNextSibling(parent, node);
  return node;
}

// The cast picks out the read-write document, which has its own search for the first element; with
// other documents the nameless nodes are stepped over one at a time.
YXmlNode FirstElement(YXmlDocument& document, YXmlNode parent) {
  if (auto* tiny = dynamic_cast<YTinyXmlDocument*>(&document)) return tiny->GetFirstChildElement(parent);
  return SkipToElement(document, parent, document.GetFirstChild(parent));
}

// How many more entries one list reader may take.
class EntryBudget {
 public:
  // The cut is noted only when an entry beyond the limit is asked for: a list of exactly 65536
  // entries counts as whole, and the 65537th marks it as cut.
  bool Take() {
    if (left_ == 0) {
      cut_ = true;
      return false;
    }
    --left_;
    return true;
  }
  bool WasCut() const { return cut_; }

 private:
  uint32_t left_ = kKelvoXmlMaxListEntries;
  bool cut_ = false;
};

// Calls read(entry) for each element child of the list while the budget
// lasts.
template <typename ReadEntry>
void ReadEntries(YXmlDocument& document, YXmlNode list, EntryBudget& budget, ReadEntry read) {
  for (YXmlNode entry = FirstElement(document, list); entry;
       entry = SkipToElement(document, list, document.GetNextSibling(list, entry))) {
    // Taken before the entry is read, so a refused entry adds nothing to the list.
    if (!budget.Take()) return;
    read(entry);
  }
}

// Reads the list element of that name into a new list, read(entry, list,
// budget) adding each entry, and replaces the caller's list with it; false
// when entries were left unread.
template <typename List, typename ReadEntry>
bool ReadList(YXmlDocument& document, YXmlNode parent, const char* name, List& list, ReadEntry read) {
  // One budget serves the whole call and is handed to the entry reader, so entries nested in an
  // entry draw on the same allowance.
  EntryBudget budget;
  List values;
  ReadEntries(document, document.FindChild(parent, name), budget,
              [&](YXmlNode entry) { read(entry, values, budget); });
  // The caller's list is untouched until here. It is replaced even when the budget ran out, and
  // then holds the entries read up to that point.
  list = std::move(values);
  return !budget.WasCut();
}

YGColor ColorFrom(YXmlDocument& document, YXmlNode element) {
  if (!element) return YGColor(0, 0, 0, 0);
  // The mask wraps rather than clamps: 255 stays, 256 becomes 0 and 300 becomes 44.
  return YGColor(int(document.GetChildUint32(element, "red") & 0xFF), int(document.GetChildUint32(element, "green") & 0xFF),
                 int(document.GetChildUint32(element, "blue") & 0xFF), int(document.GetChildUint32(element, "alpha") & 0xFF));
}

YGPoint PointFrom(YXmlDocument& document, YXmlNode element) {
  return YGPoint(KelvoXmlReadDouble(document, element, "x"), KelvoXmlReadDouble(document, element, "y"));
}

void WritePointTo(YXmlNode element, const YGPoint& point) {
  YXmlSetChildDouble(element, "x", point.x);
  YXmlSetChildDouble(element, "y", point.y);
}

// Uses the caller's budget instead of one of its own; otherwise every path item could bring
// another 65536 points.
wxArrayYGPoint PointsFrom(YXmlDocument& document, YXmlNode list, EntryBudget& budget) {
  wxArrayYGPoint points;
  ReadEntries(document, list, budget, [&](YXmlNode entry) { points.Add(PointFrom(document, entry)); });
  return points;
}

}  // namespace

double KelvoXmlReadDouble(YXmlDocument& document, YXmlNode parent, const char* name) {
  return FiniteOrZero(document.GetChildDouble(parent, name));
}

YXmlNode KelvoXmlWriteColor(YXmlNode parent, const char* name, const YGColor& color) {
  YXmlNode element = YXmlAddChild(parent, name);
  YXmlSetChildUint32(element, "red", color.GetRed());
  YXmlSetChildUint32(element, "green", color.GetGreen());
  YXmlSetChildUint32(element, "blue", color.GetBlue());
  YXmlSetChildUint32(element, "alpha", color.GetAlpha());
  return element;
}

YGColor KelvoXmlReadColor(YXmlDocument& document, YXmlNode parent, const char* name) {
  return ColorFrom(document, document.FindChild(parent, name));
}

YXmlNode KelvoXmlWritePoint(YXmlNode parent, const char* name, const YGPoint& point) {
  YXmlNode element = YXmlAddChild(parent, name);
  WritePointTo(element, point);
  return element;
}

YGPoint KelvoXmlReadPoint(YXmlDocument& document, YXmlNode parent, const char* name) {
  return PointFrom(document, document.FindChild(parent, name));
}

YXmlNode KelvoXmlWriteSize(YXmlNode parent, const char* name, const YGSize& size) {
  return KelvoXmlWritePoint(parent, name, YGPoint(size.width, size.height));
}

YGSize KelvoXmlReadSize(YXmlDocument& document, YXmlNode parent, const char* name) {
  const YGPoint point = KelvoXmlReadPoint(document, parent, name);
  return YGSize(point.x, point.y);
}

YXmlNode KelvoXmlWriteUint32List(YXmlNode parent, const char* name, const YArrayUint32& list) {
  YXmlNode element = YXmlAddChild(parent, name);
  // A 32-bit number has at most ten decimal digits, so the text and its terminator fit; the buffer
  // is reused for each entry.
  char text[66];
  // The test of the element ends the loop at once when none was created, so entries are never
  // added to a null parent. The other list writers do the same.
  for (uint32_t i = 0; element && i < list.GetCount(); ++i) {
    YXmlSetText(YXmlAddChild(element, kEntry), YUint32ToText(*list.GetAt(i), text, 10));
  }
  return element;
}

bool KelvoXmlReadUint32List(YXmlDocument& document, YXmlNode parent, const char* name, YArrayUint32& list) {
  return ReadList(document, parent, name, list, [&](YXmlNode entry, YArrayUint32& values, EntryBudget&) {
    // Parsed as a signed 64-bit number and cut to the low 32 bits, so the upper half of the range
    // survives: 4294967295 reads back as itself, and -1 gives that same value.
    values.Add(uint32_t(uint64_t(YTextToInt64(document.GetText(entry)))));
  });
}

YXmlNode KelvoXmlWriteDoubleList(YXmlNode parent, const char* name, const YArrayFloat64& list) {
  YXmlNode element = YXmlAddChild(parent, name);
  for (uint32_t i = 0; element && i < list.GetCount(); ++i) {
    YXmlSetTextDouble(YXmlAddChild(element, kEntry), *list.GetAt(i));
  }
  return element;
}

bool KelvoXmlReadDoubleList(YXmlDocument& document, YXmlNode parent, const char* name, YArrayFloat64& list) {
  return ReadList(document, parent, name, list, [&](YXmlNode entry, YArrayFloat64& values, EntryBudget&) {
    values.Add(FiniteOrZero(document.GetTextDouble(entry)));
  });
}

YXmlNode KelvoXmlWritePointList(YXmlNode parent, const char* name, const wxArrayYGPoint& list) {
  YXmlNode element = YXmlAddChild(parent, name);
  // Each entry holds "x" and "y" directly, the form of a single point element, so PointFrom reads
  // both.
  for (uint32_t i = 0; element && i < list.GetCount(); ++i) WritePointTo(YXmlAddChild(element, kEntry), *list.GetAt(i));
  return element;
}

bool KelvoXmlReadPointList(YXmlDocument& document, YXmlNode parent, const char* name, wxArrayYGPoint& list) {
  return ReadList(document, parent, name, list, [&](YXmlNode entry, wxArrayYGPoint& points, EntryBudget&) {
    points.Add(PointFrom(document, entry));
  });
}

YXmlNode KelvoXmlWritePathItems(YXmlNode parent, const char* name, const KelvoPathStructArray& list) {
  YXmlNode element = YXmlAddChild(parent, name);
  for (uint32_t i = 0; element && i < list.GetCount(); ++i) {
    const KelvoPathStruct& item = *list.GetAt(i);
    YXmlNode entry = YXmlAddChild(element, kPathItem);
    // The cast to unsigned here and the cast back in the reader cancel out, so a negative type
    // keeps its value: -1 is written as 4294967295.
    YXmlSetChildUint32(entry, kPathType, uint32_t(item.type));
    KelvoXmlWritePointList(entry, kPathPoints, item.points);
  }
  return element;
}

bool KelvoXmlReadPathItems(YXmlDocument& document, YXmlNode parent, const char* name, KelvoPathStructArray& list) {
  return ReadList(document, parent, name, list, [&](YXmlNode entry, KelvoPathStructArray& items, EntryBudget& budget) {
    KelvoPathStruct item;
    item.type = int32_t(document.GetChildUint32(entry, kPathType));
    // Three items of four points each take 15 entries. If the budget runs out among the points,
    // the item is still added with those it got, and the reader returns false.
    item.points = PointsFrom(document, document.FindChild(entry, kPathPoints), budget);
    items.Add(item);
  });
}

YXmlNode KelvoXmlWriteColorStops(YXmlNode parent, const char* name, const KelvoColorStopArray& list) {
  YXmlNode element = YXmlAddChild(parent, name);
  for (uint32_t i = 0; element && i < list.GetCount(); ++i) {
    const KelvoColorStop& stop = *list.GetAt(i);
    YXmlNode entry = YXmlAddChild(element, kColorStop);
    YXmlSetChildDouble(entry, kOffset, stop.offset);
    KelvoXmlWriteColor(entry, kColor, stop.color);
    // Must be the same alpha as in the colour element, because the reader takes the opacity from
    // here.
    YXmlSetChildUint32(entry, kOpacity, stop.color.GetAlpha());
  }
  return element;
}

bool KelvoXmlReadColorStops(YXmlDocument& document, YXmlNode parent, const char* name, KelvoColorStopArray& list) {
  return ReadList(document, parent, name, list, [&](YXmlNode entry, KelvoColorStopArray& stops, EntryBudget&) {
    KelvoColorStop stop(KelvoXmlReadDouble(document, entry, kOffset), KelvoXmlReadColor(document, entry, kColor));
    // Has to follow the reading of the colour, whose alpha it overwrites. A stop without this
    // element becomes fully transparent, whatever alpha its colour holds.
    stop.color.SetAlpha(uint8_t(document.GetChildUint32(entry, kOpacity)));
    stops.Add(stop);
  });
}
