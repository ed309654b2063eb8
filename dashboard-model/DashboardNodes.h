#pragma once
// The XML nodes every item format reuses. A reader is given the element
// that contains the node (the "area" element that contains "rect") and
// fills a record; a writer replaces the node of that name under the given
// element. Null elements are allowed: a missing node reads as its table
// says, a writer then does nothing.
//
//   node                   missing node
//   "color_rgb"            black (alpha is never stored, always 255)
//   "rect" (integers)      all 0
//   "rect" (doubles)       record unchanged when the containing element is
//                          missing, all 0.0 when only "rect" is
//   "dashboard_font"       record unchanged
//   "dashboard_parameter"  record unchanged
//   "dashboard_text_area"  record unchanged
#include "dashboard-model/DashboardRecords.h"
#include "foundation/YTinyXmlDocument.h"

void ReadColorRgb(YXmlNode parent, DashboardColour& colour);
void WriteColorRgb(YXmlNode parent, const DashboardColour& colour);

// Written as unsigned 32-bit numbers: -5 is written 4294967291 and reads back as -5.
void ReadRect(YXmlNode parent, DashboardRect& rect);
void WriteRect(YXmlNode parent, const DashboardRect& rect);

// Fractions are kept.
void ReadRectDouble(YXmlNode parent, DashboardRectDouble& rect);
void WriteRectDouble(YXmlNode parent, const DashboardRectDouble& rect);

void ReadDashboardFont(YXmlNode parent, DashboardFont& font);
void WriteDashboardFont(YXmlNode parent, const DashboardFont& font);

void ReadDashboardParameter(YXmlNode parent, DashboardParameter& parameter);
void WriteDashboardParameter(YXmlNode parent, const DashboardParameter& parameter);

// Reading clears the outline flag and leaves the cache alone.
void ReadDashboardTextArea(YXmlNode parent, DashboardTextArea& area);
void WriteDashboardTextArea(YXmlNode parent, const DashboardTextArea& area);

// A new element of that name under parent, replacing its namesakes; null
// for a null parent.
YXmlNode ReplaceChild(YXmlNode parent, const char* name);
