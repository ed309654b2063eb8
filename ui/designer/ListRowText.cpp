/*
 * Turns lists of points, path items, colour stops and numbers into one line of text and back. The
 * readers cut the text at punctuation and blanks and go by the order of the tokens, so brackets
 * help the eye but aren't checked. Those for points, path items and colour stops refuse a bad
 * token, name it in the error and leave the caller's list alone, since they fill a local list and
 * assign it last. The two plain number readers clear the list first and take what they can.
 */
#include "ui/designer/ListRowText.h"

#include "ui/designer/EditorEntryText.h"

#include <wx/intl.h>
#include <wx/tokenzr.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <vector>

// The format argument is a cache: empty on the first call, it becomes "%.3f" for precision 3 and
// is reused for the rest of a list, so one string must not serve two precisions. A negative
// precision uses %f and leaves it alone.
void DoubleToTrimmedString(wxString& target, double value, int precision, bool removeZeros, wxString& format) {
  if (precision < 0) {
    target = wxString::Format("%f", value);
  } else {
    if (format.empty()) format = wxString::Format("%%.%if", precision);
    target = wxString::Format(format, value);
  }
  // Without a decimal point the zeros belong to the number: 100 must not shrink to 1.
  if (!removeZeros || precision == 0 || target.find('.') == wxString::npos) return;
  // Drops trailing zeros, then a bare point: 12.500 gives 12.5 and 3.000 gives 3.
  size_t end = target.length();
  while (end > 1 && target[end - 1] == '0') --end;
  if (end > 1 && target[end - 1] == '.') --end;
  target.Truncate(end);
}

wxString DoubleToTrimmedString(double value, int precision, bool removeZeros) {
  wxString target, format;
  DoubleToTrimmedString(target, value, precision, removeZeros, format);
  return target;
}

// Reads as far as it can: "12.5px" gives 12.5 and "abc" gives 0. "inf", "nan" and the overflowing
// "1e999" aren't finite, so they give 0 too.
double LeadingDouble(const wxString& text) {
  const wxScopedCharBuffer bytes = text.utf8_str();
  const double value = std::strtod(bytes.data(), nullptr);
  return std::isfinite(value) ? value : 0.0;
}

// "42abc" gives 42 and "abc" gives 0; a number out of range is clamped to the limits of long.
long LeadingLong(const wxString& text) {
  const wxScopedCharBuffer bytes = text.utf8_str();
  return std::strtol(bytes.data(), nullptr, 10);
}

// Strict counterpart of LeadingDouble: the whole token must be a finite number, and value is
// written only on success.
bool WholeDouble(const wxString& token, double& value) {
  const wxScopedCharBuffer bytes = token.utf8_str();
  if (bytes.length() == 0) return false;
  char* end = nullptr;
  // strtod sets errno on a range error but doesn't clear it, so an old ERANGE would refuse a good
  // token.
  errno = 0;
  const double read = std::strtod(bytes.data(), &end);
  if (end != bytes.data() + bytes.length() || errno == ERANGE || !std::isfinite(read)) return false;
  value = read;
  return true;
}

bool WholeLong(const wxString& token, long& value) {
  const wxScopedCharBuffer bytes = token.utf8_str();
  if (bytes.length() == 0) return false;
  char* end = nullptr;
  errno = 0;
  // Stops at a decimal point, so "12.5" is refused as not read to its end.
  const long read = std::strtol(bytes.data(), &end, 10);
  if (end != bytes.data() + bytes.length() || errno == ERANGE) return false;
  value = read;
  return true;
}

namespace {

wxString NotAFloat(const wxString& token) {
  return wxString::Format(_("\"%s\" is not a floating-point number."), token);
}

// Writes the entries of a list: every entry after the first is preceded by
// a blank and every entry before the last followed by one.
template <typename List, typename Entry>
wxString JoinEntries(const List& list, Entry entry) {
  wxString text;
  const uint32_t count = list.GetCount();
  for (uint32_t i = 0; i < count; ++i) {
    if (i > 0) text += ' ';
    text += entry(*list.GetAt(i));
    if (i + 1 < count) text += ' ';
  }
  return text;
}

// The one table behind writing, reading and the path dialog; the last column is how many points
// follow the keyword.
constexpr PathKeyword kPathKeywords[] = {
    {kKelvoPathMoveTo, "move_to", 1},
    {kKelvoPathLineTo, "line_to", 1},
    {kKelvoPathCurveTo, "curve_to", 3},
    {kKelvoPathClose, "close_path", 0},
};

}  // namespace

// Runs of delimiters count as one: "[1, 2]  [3, 4]" cut at "[], " gives 1, 2, 3, 4. Trimming also
// takes tabs and line ends off a token, and one made of nothing else is dropped.
std::vector<wxString> ListTextTokens(const wxString& text, const char* delimiters) {
  std::vector<wxString> tokens;
  wxStringTokenizer tokenizer(text, delimiters, wxTOKEN_STRTOK);
  while (tokenizer.HasMoreTokens()) {
    wxString token = tokenizer.GetNextToken();
    token.Trim(true).Trim(false);
    if (!token.empty()) tokens.push_back(token);
  }
  return tokens;
}

const PathKeyword* FindPathType(int32_t type) {
  for (const PathKeyword& keyword : kPathKeywords)
    if (keyword.type == type) return &keyword;
  return nullptr;
}

const PathKeyword* FindPathKeyword(const wxString& token) {
  for (const PathKeyword& keyword : kPathKeywords)
    if (token.IsSameAs(keyword.keyword, false)) return &keyword;
  return nullptr;
}

wxString PointListText(const wxArrayYGPoint& points, int precision, bool removeZeros) {
  wxString format, x, y;
  return JoinEntries(points, [&](const YGPoint& point) {
    DoubleToTrimmedString(x, point.x, precision, removeZeros, format);
    DoubleToTrimmedString(y, point.y, precision, removeZeros, format);
    return "[" + x + ", " + y + "]";
  });
}

wxString PathItemsText(const KelvoPathStructArray& items, int precision, bool removeZeros) {
  wxString format, number;
  // With zeros removed, a line_to at (1.5, 2) becomes "line_to(1.5, 2);" and a close path
  // "close_path();".
  return JoinEntries(items, [&](const KelvoPathStruct& item) {
    wxString entry;
    if (const PathKeyword* keyword = FindPathType(item.type)) {
      entry << keyword->keyword << "(";
      // An item from a file may hold fewer points than its type takes: a
      // missing point repeats the previous one (0 for the first).
      YGPoint point;
      for (uint32_t i = 0; i < keyword->points; ++i) {
        if (const YGPoint* held = item.points.GetAt(i)) point = *held;
        if (i > 0) entry << ", ";
        DoubleToTrimmedString(number, point.x, precision, removeZeros, format);
        entry << number << ", ";
        DoubleToTrimmedString(number, point.y, precision, removeZeros, format);
        entry << number;
      }
    }
    return entry + ");";
  });
}

wxString ColorStopsText(const KelvoColorStopArray& stops, int precision, bool removeZeros) {
  wxString format, offset;
  return JoinEntries(stops, [&](const KelvoColorStop& stop) {
    DoubleToTrimmedString(offset, stop.offset, precision, removeZeros, format);
    return wxString::Format("[%s, (%d, %d, %d), %d]", offset, stop.color.GetRed(), stop.color.GetGreen(),
                            stop.color.GetBlue(), stop.color.GetAlpha());
  });
}

wxString Uint32ListText(const YArrayUint32& values) {
  wxString text;
  for (uint32_t i = 0; i < values.GetCount(); ++i) {
    if (i > 0) text += ',';
    // Printed as signed, so 4294967295 is written as -1, which ReadUint32ListText casts back to
    // the same value.
    text << wxString::Format("%d", int32_t(*values.GetAt(i)));
  }
  return text;
}

wxString Float64ListText(const YArrayFloat64& values) {
  wxString text;
  for (uint32_t i = 0; i < values.GetCount(); ++i) {
    if (i > 0) text += ',';
    // %g keeps six significant digits: 1234567 is written as 1.23457e+06.
    text << wxString::Format("%g", *values.GetAt(i));
  }
  return text;
}

bool ReadPointListText(const wxString& text, wxArrayYGPoint& list, wxString& error) {
  const std::vector<wxString> tokens = ListTextTokens(text, "[], ");
  wxArrayYGPoint read;
  // Two tokens make a point. With an odd count the last point gets its x alone and keeps its
  // initial y.
  for (size_t i = 0; i < tokens.size(); i += 2) {
    YGPoint point;
    if (!WholeDouble(tokens[i], point.x)) {
      error = NotAFloat(tokens[i]);
      return false;
    }
    if (i + 1 < tokens.size() && !WholeDouble(tokens[i + 1], point.y)) {
      error = NotAFloat(tokens[i + 1]);
      return false;
    }
    read.Add(point);
  }
  list = read;
  return true;
}

bool ReadPathItemsText(const wxString& text, KelvoPathStructArray& list, wxString& error) {
  const std::vector<wxString> tokens = ListTextTokens(text, "(),; ");
  KelvoPathStructArray read;
  size_t next = 0;
  while (next < tokens.size()) {
    const PathKeyword* keyword = FindPathKeyword(tokens[next]);
    if (!keyword) {
      error = wxString::Format(_("\"%s\" is not move_to, line_to, curve_to or close_path."), tokens[next]);
      return false;
    }
    ++next;
    KelvoPathStruct item;
    item.type = keyword->type;
    YGPoint point;
    for (uint32_t i = 0; i < keyword->points; ++i) {
      // ReadPathPoint moves next along; when it fails, next must still index the refused token,
      // which the message quotes.
      if (!ReadPathPoint(tokens, next, point)) {
        error = NotAFloat(tokens[next]);
        return false;
      }
      item.points.Add(point);
    }
    read.Add(item);
  }
  list = read;
  return true;
}

bool ReadColorStopsText(const wxString& text, KelvoColorStopArray& list, wxString& error) {
  const std::vector<wxString> tokens = ListTextTokens(text, "[](), ");
  KelvoColorStopArray read;
  for (size_t i = 0; i < tokens.size(); i += 5) {
    // Five tokens make a stop, and trailing ones that are missing keep these defaults: "50 255"
    // gives offset 50 in opaque red.
    KelvoColorStop stop(0.0, YGColor(0, 0, 0, 255));
    if (!WholeDouble(tokens[i], stop.offset)) {
      error = NotAFloat(tokens[i]);
      return false;
    }
    void (YGColor::*const channels[])(uint8_t) = {&YGColor::SetRed, &YGColor::SetGreen, &YGColor::SetBlue,
                                                   &YGColor::SetAlpha};
    for (size_t c = 0; c < 4 && i + 1 + c < tokens.size(); ++c) {
      const wxString& token = tokens[i + 1 + c];
      long value = 0;
      if (!WholeLong(token, value)) {
        error = wxString::Format(_("\"%s\" is not a number."), token);
        return false;
      }
      (stop.color.*channels[c])(uint8_t(value));
    }
    read.Add(stop);
  }
  list = read;
  return true;
}

// Has no failure result: "5, x, 7" gives 5, 0, 7, and empty text leaves the list empty.
void ReadUint32ListText(const wxString& text, YArrayUint32& list) {
  list.Clear();
  for (const wxString& token : ListTextTokens(text, ", ")) list.Add(uint32_t(int(LeadingLong(token))));
}

void ReadFloat64ListText(const wxString& text, YArrayFloat64& list) {
  list.Clear();
  for (const wxString& token : ListTextTokens(text, ", ")) {
    const wxScopedCharBuffer bytes = token.utf8_str();
    // Unlike LeadingDouble, this keeps an infinity or NaN that strtod reads.
    list.Add(std::strtod(bytes.data(), nullptr));
  }
}
