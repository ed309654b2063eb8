#pragma once
// The one-line texts of the designer's list-valued property rows (points,
// path items, colour stops, 32-bit integers, doubles) and the reading of a
// typed text back into a list. No window is involved: the rows call these
// and show a returned message through the grid's error display.
#include <wx/string.h>

#include <vector>

#include "foundation/YArrayNumeric.h"
#include "vector-dashboard/KelvoValueLists.h"

// Writes value into target: "%f" for a negative precision, otherwise the
// template "%.<precision>f", which is built into format when format is empty
// (so a loop builds it once). With removeZeros and a precision other than 0,
// trailing '0's are cut (never the first character), then a trailing '.'.
void DoubleToTrimmedString(wxString& target, double value, int precision, bool removeZeros, wxString& format);
wxString DoubleToTrimmedString(double value, int precision, bool removeZeros);

// Numbers in the texts, read as the C library reads them. A value that is
// not finite (inf, nan, out of range) counts as no number: coordinates and
// offsets reach the drawing, which cannot use them.
//
// The longest leading number of text (leading white space skipped,
// exponent forms included); 0 when there is none.
double LeadingDouble(const wxString& text);
// The leading decimal integer of text, as strtol reads it (0 when there is
// none, the largest or smallest long when out of range).
long LeadingLong(const wxString& text);
// True when the whole of token is one number.
bool WholeDouble(const wxString& token, double& value);
// True when the whole of token is one decimal integer within a long.
bool WholeLong(const wxString& token, long& value);

// The tokens of text between any of the delimiters, each trimmed of white
// space; empty ones are skipped.
std::vector<wxString> ListTextTokens(const wxString& text, const char* delimiters);

// A path item type with its keyword and the points it takes.
struct PathKeyword {
  int32_t type;
  const char* keyword;
  uint32_t points;
};
// Null for a type or keyword that is none of the four; keywords match in
// any case.
const PathKeyword* FindPathType(int32_t type);
const PathKeyword* FindPathKeyword(const wxString& token);

// Text forms. The point, path and colour-stop forms write their numbers with
// DoubleToTrimmedString (the display: the row's precision with removeZeros;
// the full value: -1 without) and separate entries by two blanks. An empty
// list gives an empty text.
wxString PointListText(const wxArrayYGPoint& points, int precision, bool removeZeros);  // [10, 20]  [30.5, 40]
wxString PathItemsText(const KelvoPathStructArray& items, int precision, bool removeZeros);  // move_to(50, 30);
wxString ColorStopsText(const KelvoColorStopArray& stops, int precision, bool removeZeros);  // [50, (255, 0, 0), 128]
wxString Uint32ListText(const YArrayUint32& values);   // 1,5,9 (each as a signed "%d")
wxString Float64ListText(const YArrayFloat64& values);  // 0.5,1,2.25 ("%g")

// Text entry: each reads a typed text into list (an empty text gives an
// empty list). On a rejected token it returns false with a translated
// message naming the token, and list is left as it was.
//
// Points: "[", "]", "," and blank separate the numbers, taken two by two; a
// coordinate missing at the end is 0.
bool ReadPointListText(const wxString& text, wxArrayYGPoint& list, wxString& error);
// Path items: "(", ")", ",", ";" and blank separate the tokens. Each item is
// a keyword (move_to, line_to, curve_to, close_path, in any case) with the
// points its type takes; a coordinate missing at the end repeats the item's
// previous point (0 for its first). A token where a keyword belongs that is
// none of the four is rejected, so every item holds its type's points.
bool ReadPathItemsText(const wxString& text, KelvoPathStructArray& list, wxString& error);
// Colour stops: "[", "]", "(", ")", "," and blank separate the numbers,
// five to a stop: the offset, then red, green, blue and alpha, whole integers
// of which the low 8 bits are kept. A number missing at the end leaves its
// channel at black, opaque.
bool ReadColorStopsText(const wxString& text, KelvoColorStopArray& list, wxString& error);
// Integers and doubles: "," and blank separate them; every token gives its
// leading number (0 when there is none) and nothing is rejected. A negative
// integer wraps into 32 bits (-1 is 4294967295).
void ReadUint32ListText(const wxString& text, YArrayUint32& list);
void ReadFloat64ListText(const wxString& text, YArrayFloat64& list);
