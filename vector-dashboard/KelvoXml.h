#pragma once
// How property values are written into a dashboard file and read back.
// Writers append one element to a parent of the read-write document through
// the flat XML functions; readers take any YXmlDocument, so that a file can
// be read by the read-only document as well.
//
// Compound values are elements holding child elements: a colour "red",
// "green", "blue" and "alpha"; a point "x" and "y"; a size "x" (the width)
// and "y" (the height); a list one child per entry ("item", "path_item" or
// "color_stop" when written). Readers take a list's child elements in order
// whatever their names, and never report an error: an absent value reads as
// 0, an empty list, the point or size (0, 0) or the colour (0, 0, 0, 0).
#include <cstdint>

#include "foundation/YArrayNumeric.h"
#include "foundation/YXmlDocument.h"
#include "nivragfex/YGColor.h"
#include "nivragfex/YGGeometry.h"
#include "vector-dashboard/KelvoValueLists.h"

// The most entries one list reader takes from a file, the points of path
// items counted with their items. A list reader that meets more keeps the
// first ones and returns false, so that a loader can refuse the file.
const uint32_t kKelvoXmlMaxListEntries = 65536;

// A double child element; 0 when it is absent or does not read as a finite
// number ("1e999" reads as 0 as the writer's "Inf" does), so no value read
// from a file is infinite or not a number.
double KelvoXmlReadDouble(YXmlDocument& document, YXmlNode parent, const char* name);

// Each writer returns the new element (null for a null parent or name).
YXmlNode KelvoXmlWriteColor(YXmlNode parent, const char* name, const YGColor& color);
// Keeps the low eight bits of each channel.
YGColor KelvoXmlReadColor(YXmlDocument& document, YXmlNode parent, const char* name);
YXmlNode KelvoXmlWritePoint(YXmlNode parent, const char* name, const YGPoint& point);
YGPoint KelvoXmlReadPoint(YXmlDocument& document, YXmlNode parent, const char* name);
YXmlNode KelvoXmlWriteSize(YXmlNode parent, const char* name, const YGSize& size);
YGSize KelvoXmlReadSize(YXmlDocument& document, YXmlNode parent, const char* name);

// List readers replace the caller's list with the one read; false when the
// file held more than kKelvoXmlMaxListEntries entries.
YXmlNode KelvoXmlWriteUint32List(YXmlNode parent, const char* name, const YArrayUint32& list);
bool KelvoXmlReadUint32List(YXmlDocument& document, YXmlNode parent, const char* name, YArrayUint32& list);
YXmlNode KelvoXmlWriteDoubleList(YXmlNode parent, const char* name, const YArrayFloat64& list);
bool KelvoXmlReadDoubleList(YXmlDocument& document, YXmlNode parent, const char* name, YArrayFloat64& list);
YXmlNode KelvoXmlWritePointList(YXmlNode parent, const char* name, const wxArrayYGPoint& list);
bool KelvoXmlReadPointList(YXmlDocument& document, YXmlNode parent, const char* name, wxArrayYGPoint& list);
// Each item: "path_type" (unsigned) and "path_points" (a point list).
YXmlNode KelvoXmlWritePathItems(YXmlNode parent, const char* name, const KelvoPathStructArray& list);
bool KelvoXmlReadPathItems(YXmlDocument& document, YXmlNode parent, const char* name, KelvoPathStructArray& list);
// Each stop: "offset" (double), "color" and "opacity" (the alpha again). On
// reading, "opacity" replaces the alpha of "color"; stored files rely on it.
YXmlNode KelvoXmlWriteColorStops(YXmlNode parent, const char* name, const KelvoColorStopArray& list);
bool KelvoXmlReadColorStops(YXmlDocument& document, YXmlNode parent, const char* name, KelvoColorStopArray& list);
