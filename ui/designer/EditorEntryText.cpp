/*
 * Turns single points, path items and colour stops into a line of text and back. Writing wraps the
 * element in a list of one for the shared list writers; reading takes leading numbers or splits
 * the entry into tokens, and fills what is missing with defaults.
 */
#include "ui/designer/EditorEntryText.h"

#include "ui/designer/ListRowText.h"

namespace {

constexpr int kCoordinateDecimals = 3;

template <typename T>
KelvoOwnedArray<T> One(const T& element) {
  KelvoOwnedArray<T> list;
  list.Add(element);
  return list;
}

}  // namespace

wxString PointToString(const YGPoint& point) {
  return DoubleToTrimmedString(point.x, kCoordinateDecimals, true) + ", " +
         DoubleToTrimmedString(point.y, kCoordinateDecimals, true);
}

YGPoint GetPoint(const wxString& entry) {
  // The blank, not the comma, separates the numbers: "12.5, 40" gives y 40, while "12.5,40" has no
  // blank and gives y 0.
  const size_t blank = entry.find(' ');
  return YGPoint(LeadingDouble(entry), blank == wxString::npos ? 0.0 : LeadingDouble(entry.substr(blank + 1)));
}

wxString PathItemToString(const KelvoPathStruct& item) {
  return PathItemsText(One(item), kCoordinateDecimals, true);
}

bool ReadPathPoint(const std::vector<wxString>& tokens, size_t& next, YGPoint& point) {
  for (double* coordinate : {&point.x, &point.y}) {
    // Running out of tokens is no failure: the caller passes the previous point in, so
    // "curve_to(35, 70, 35)" gives (35, 70) three times.
    if (next >= tokens.size()) return true;
    if (!WholeDouble(tokens[next], *coordinate)) return false;
    ++next;
  }
  return true;
}

KelvoPathStruct GetPathItem(const wxString& entry) {
  const std::vector<wxString> tokens = ListTextTokens(entry, "(),; ");
  KelvoPathStruct item;
  size_t next = 0;
  while (next < tokens.size()) {
    const PathKeyword* keyword = FindPathKeyword(tokens[next++]);
    if (!keyword) continue;
    item.type = keyword->type;
    item.points.RemoveAll();
    YGPoint point;
    bool whole = true;
    for (uint32_t i = 0; i < keyword->points; ++i) {
      // After a bad token no more numbers are read for this keyword; next still stands on that
      // token, so the outer loop can take it as a keyword.
      if (whole) whole = ReadPathPoint(tokens, next, point);
      item.points.Add(point);
    }
  }
  return item;
}

wxString ColorStopToString(const KelvoColorStop& stop) { return ColorStopsText(One(stop), -1, true); }

bool GetColorStop(const wxString& entry, KelvoColorStop& stop) {
  stop = KelvoColorStop(0.0, YGColor(0, 0, 0, 255));
  const std::vector<wxString> tokens = ListTextTokens(entry, "[](), ");
  if (tokens.empty() || !WholeDouble(tokens[0], stop.offset)) return false;
  // Opacity starts at 255: "[50, (255, 0" gives 255, 0, 0, 255 and false.
  long channels[4] = {0, 0, 0, 255};
  size_t read = 0;
  while (read < 4 && read + 1 < tokens.size() && WholeLong(tokens[read + 1], channels[read])) ++read;
  stop.color = YGColor(int(channels[0]), int(channels[1]), int(channels[2]), int(channels[3]));
  return read == 4;
}

// Values out of range wrap: "300" gives 44 and "-1" gives 255.
uint8_t ChannelFromField(const wxString& field) { return uint8_t(LeadingLong(field)); }
