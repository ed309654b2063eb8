#pragma once
// The entry texts of the point, path and colour-stop editor dialogs, one
// line of their lists per element, and the reading of an entry back. No
// window is involved. Coordinates are written with three decimals and
// offsets with six, trailing zeros removed; an element read back from its
// entry is the element as far as its text carries it.
#include <wx/string.h>

#include <cstddef>
#include <vector>

#include "vector-dashboard/KelvoValueLists.h"

// "12.5, 40".
wxString PointToString(const YGPoint& point);
// x is the number at the start of the entry, y the number after its first
// blank; a missing number is 0.
YGPoint GetPoint(const wxString& entry);

// "move_to(50, 30);", "curve_to(35, 70, 35, 50, 50, 50);", "close_path();";
// an item of an unknown type is ");". A point the item lacks repeats the
// previous one (0 for the first).
wxString PathItemToString(const KelvoPathStruct& item);
// Reads an entry: each keyword (in any case) sets the type and reads the
// points it takes; other tokens are passed over. The item always holds its
// type's points: one that cannot be read repeats the previous point (0 for
// the first). An entry without a keyword gives type 0 and no points.
KelvoPathStruct GetPathItem(const wxString& entry);
// Reads the point at tokens[next] (x, then y), moving next past what it
// read. A coordinate whose token is missing keeps its value; false, with
// next on it, at a token that is not a number.
bool ReadPathPoint(const std::vector<wxString>& tokens, size_t& next, YGPoint& point);

// "[50, (255, 0, 0), 128]".
wxString ColorStopToString(const KelvoColorStop& stop);
// Reads an entry: the offset, then red, green, blue and opacity, whole
// integers of which the low 8 bits are kept. False when a number is not
// whole; what was read before stays in stop, the rest is black, opaque.
bool GetColorStop(const wxString& entry, KelvoColorStop& stop);

// A channel field: its leading integer (0 when none), low 8 bits.
uint8_t ChannelFromField(const wxString& field);
