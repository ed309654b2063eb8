// The texts typed into the designer's list rows and the entries of its list
// editors. The first byte picks the reader (modulo 8: points, path items,
// colour stops, integers, doubles, then the point, path and colour-stop
// entry readers); the rest is the text, as UTF-8. No text crashes or reads
// out of bounds; a list read from a text writes a text that reads back to a
// list with the same text, equal to the first list when its numbers survive
// their text (six decimals, or "%g" for the doubles); an entry read back
// writes an entry that reads back to the same element, and a path item
// holds the points of its type.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzCommon.h"
#include "ui/designer/EditorEntryText.h"
#include "ui/designer/ListRowText.h"

namespace {

// Whether value is what its "%f" (or "%g") text reads back as.
bool Survives(double value, const char* format) {
  return std::strtod(wxString::Format(format, value).utf8_str().data(), nullptr) == value;
}

bool PointsSurvive(const wxArrayYGPoint& points) {
  for (uint32_t i = 0; i < points.GetCount(); ++i)
    if (!Survives(points.GetAt(i)->x, "%f") || !Survives(points.GetAt(i)->y, "%f")) return false;
  return true;
}

// Reads the text, writes the list, reads that again: same text, and the
// same list where nothing was rounded.
template <typename List, typename WriteText, typename ReadText, typename Exact>
void RoundTrip(const wxString& text, WriteText write, ReadText read, Exact exact) {
  List list;
  wxString error;
  if (!read(text, list, error)) {
    FUZZ_CHECK(!error.empty());
    return;
  }
  const wxString written = write(list);
  List again;
  FUZZ_CHECK(read(written, again, error));
  FUZZ_CHECK(write(again) == written);
  if (exact(list)) FUZZ_CHECK(again == list);
}

void CheckPathItem(const KelvoPathStruct& item) {
  const PathKeyword* keyword = FindPathType(item.type);
  FUZZ_CHECK(keyword ? item.points.GetCount() == keyword->points : item.type == 0 && item.points.GetCount() == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const wxString text = wxString::FromUTF8(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 8) {
    case 0:
      RoundTrip<wxArrayYGPoint>(
          text, [](const wxArrayYGPoint& list) { return PointListText(list, -1, true); }, ReadPointListText,
          PointsSurvive);
      break;
    case 1:
      RoundTrip<KelvoPathStructArray>(
          text, [](const KelvoPathStructArray& list) { return PathItemsText(list, -1, true); }, ReadPathItemsText,
          [](const KelvoPathStructArray& list) {
            for (uint32_t i = 0; i < list.GetCount(); ++i) {
              CheckPathItem(*list.GetAt(i));
              if (!PointsSurvive(list.GetAt(i)->points)) return false;
            }
            return true;
          });
      break;
    case 2:
      RoundTrip<KelvoColorStopArray>(
          text, [](const KelvoColorStopArray& list) { return ColorStopsText(list, -1, true); }, ReadColorStopsText,
          [](const KelvoColorStopArray& list) {
            for (uint32_t i = 0; i < list.GetCount(); ++i)
              if (!Survives(list.GetAt(i)->offset, "%f")) return false;
            return true;
          });
      break;
    case 3: {
      YArrayUint32 list, again;
      ReadUint32ListText(text, list);
      ReadUint32ListText(Uint32ListText(list), again);
      FUZZ_CHECK(again == list);
      break;
    }
    case 4: {
      YArrayFloat64 list, again;
      ReadFloat64ListText(text, list);
      const wxString written = Float64ListText(list);
      ReadFloat64ListText(written, again);
      FUZZ_CHECK(Float64ListText(again) == written);
      bool exact = true;
      for (uint32_t i = 0; i < list.GetCount(); ++i) exact = exact && Survives(*list.GetAt(i), "%g");
      if (exact) FUZZ_CHECK(again == list);
      break;
    }
    case 5: {
      const YGPoint point = GetPoint(text);
      const wxString entry = PointToString(point);
      FUZZ_CHECK(PointToString(GetPoint(entry)) == entry);
      break;
    }
    case 6: {
      const KelvoPathStruct item = GetPathItem(text);
      CheckPathItem(item);
      const wxString entry = PathItemToString(item);
      const KelvoPathStruct again = GetPathItem(entry);
      CheckPathItem(again);
      FUZZ_CHECK(PathItemToString(again) == entry);
      break;
    }
    case 7: {
      KelvoColorStop stop;
      GetColorStop(text, stop);
      const wxString entry = ColorStopToString(stop);
      KelvoColorStop again;
      FUZZ_CHECK(GetColorStop(entry, again));
      FUZZ_CHECK(ColorStopToString(again) == entry);
      break;
    }
  }
  return 0;
}
