/*
 * Converts text between UTF-8, UTF-16 and Latin-1. Conversions into a YString go through
 * ConvertToString, which handles null and overlapping input, measures the text and reserves space,
 * then lets a small writer append the result. YUtf8Reader does the decoding of UTF-8 and
 * AppendUtf8 the encoding. The functions that take whole strings forward to the pointer ones, so
 * they too stop at the first zero.
 */
#include "foundation/YEncoding.h"

#include <utility>

#include "foundation/internal/YUtf8Reader.h"

namespace {

constexpr uint32_t kReplacement = YUtf8Reader::kReplacement;

// A negative count means no limit. The limit is tested before text[n] is read, so a counted input
// needs no terminator.
template <typename Unit>
int64_t BoundedLength(const Unit* text, int32_t count) {
  int64_t n = 0;
  while ((count < 0 || n < count) && text[n]) ++n;
  return n;
}

void ReserveFor(YString& out, int64_t bytes) {
  if (bytes < INT32_MAX) out.Reserve(int32_t(bytes));
}

// Picks the shortest form: U+20AC, for example, becomes E2 82 AC. Surrogates are not checked here,
// so callers must replace them first.
void AppendUtf8(YString& out, uint32_t cp) {
  if (cp <= 0x7F) {
    out.Append(char(cp));
  } else if (cp <= 0x7FF) {
    out.Append(char(0xC0 | (cp >> 6)));
    out.Append(char(0x80 | (cp & 0x3F)));
  } else if (cp <= 0xFFFF) {
    out.Append(char(0xE0 | (cp >> 12)));
    out.Append(char(0x80 | ((cp >> 6) & 0x3F)));
    out.Append(char(0x80 | (cp & 0x3F)));
  } else {
    out.Append(char(0xF0 | (cp >> 18)));
    out.Append(char(0x80 | ((cp >> 12) & 0x3F)));
    out.Append(char(0x80 | ((cp >> 6) & 0x3F)));
    out.Append(char(0x80 | (cp & 0x3F)));
  }
}

bool IsHighSurrogate(uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Addresses are compared as integers because the language gives no dependable order to pointers
// into unrelated objects. The whole capacity counts, not just the current text.
bool PointsInto(const YString& out, const void* text) {
  auto begin = reinterpret_cast<uintptr_t>(out.c_str());
  auto at = reinterpret_cast<uintptr_t>(text);
  return at >= begin && at < begin + uintptr_t(out.GetCapacity());
}

// Replaces out's text with what write appends for the n input units, after
// reserving percent of n bytes. When the input lies inside out, the result is
// built aside so that clearing out cannot destroy the input.
template <typename Unit, typename Write>
void ConvertToString(const Unit* text, YString& out, int32_t count, int percent, Write write) {
  if (!text) {
    out.Clear();
    return;
  }
  int64_t n = BoundedLength(text, count);
  auto run = [&](YString& o) {
    // Only an estimate: 100 units at 125 percent reserve 126 bytes, yet 100 euro signs need 300,
    // so the appends must be able to grow the string.
    ReserveFor(o, n * percent / 100 + 1);
    write(o, n);
  };
  if (PointsInto(out, text)) {
    YString result;
    run(result);
    out = std::move(result);
  } else {
    out.Clear();
    run(out);
  }
}

void CopyBytes(const char* text, YString& out, int32_t count) {
  ConvertToString(text, out, count, 100, [&](YString& o, int64_t n) { o.Append(text, int32_t(n)); });
}

}  // namespace

void YAnsiTextToUtf8(const char* text, YString& out, int32_t count) { CopyBytes(text, out, count); }

void YUtf8TextToAnsi(const char* text, YString& out, int32_t count) { CopyBytes(text, out, count); }

void YWideTextToUtf8(const char16_t* text, YString& out, int32_t count) {
  ConvertToString(text, out, count, 125, [&](YString& o, int64_t n) {
    for (int64_t i = 0; i < n; ++i) {
      uint32_t u = text[i];
      if (IsHighSurrogate(u) && i + 1 < n && IsLowSurrogate(text[i + 1])) {
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. A pair cut apart by count fails the
        // test above, and its first half becomes U+FFFD.
        AppendUtf8(o, 0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00));
        ++i;
      } else {
        AppendUtf8(o, IsHighSurrogate(u) || IsLowSurrogate(u) ? kReplacement : u);
      }
    }
  });
}

void YWideTextToAnsi(const char16_t* text, YString& out, int32_t count) {
  YWideTextToUtf8(text, out, count);
}

void YLatin1TextToUtf8(const char* text, YString& out, int32_t count) {
  ConvertToString(text, out, count, 125, [&](YString& o, int64_t n) {
    // Through a signed char, byte E9 would widen to FFFFFFE9 and come out as four bytes instead of
    // C3 A9.
    for (int64_t i = 0; i < n; ++i) AppendUtf8(o, static_cast<unsigned char>(text[i]));
  });
}

void YUtf8TextToLatin1(const char* text, YString& out, int32_t count) {
  ConvertToString(text, out, count, 100, [&](YString& o, int64_t) {
    YUtf8Reader reader(text, count);
    for (uint32_t cp; reader.Next(cp);) o.Append(cp <= 0xFF ? char(cp) : '?');
  });
}

void YUtf8TextToWide(const char* text, YWString& out, int32_t count) {
  out.Clear();
  if (!text) return;
  int64_t n = BoundedLength(text, count);
  if (2 * n < INT32_MAX) out.Reserve(int32_t(2 * n + 1));
  YUtf8Reader reader(text, count);
  for (uint32_t cp; reader.Next(cp);) {
    if (cp <= 0xFFFF) {
      out.Append(char16_t(cp));
    } else {
      // U+1F600 leaves 0xF600 here: the upper ten bits, 0x3D, give D83D and the lower ten, 0x200,
      // give DE00.
      cp -= 0x10000;
      out.Append(char16_t(0xD800 + (cp >> 10)));
      out.Append(char16_t(0xDC00 + (cp & 0x3FF)));
    }
  }
}

void YStringAnsiToUtf8(const YString& in, YString& out) { YAnsiTextToUtf8(in.c_str(), out); }

YString YAnsiToUtf8(const YString& in) {
  YString out;
  YAnsiTextToUtf8(in.c_str(), out);
  return out;
}

void YStringUtf8ToAnsi(const YString& in, YString& out) { YUtf8TextToAnsi(in.c_str(), out); }

YString YUtf8ToAnsi(const YString& in) {
  YString out;
  YUtf8TextToAnsi(in.c_str(), out);
  return out;
}

YString YWideToAnsi(const YWString& in) {
  YString out;
  YWideTextToAnsi(in.c_str(), out);
  return out;
}

YString YWideCharToAnsi(char16_t unit) {
  YString out;
  // The count of 1 keeps the conversion from reading past the single unit, which has no
  // terminator.
  YWideTextToAnsi(&unit, out, 1);
  return out;
}
