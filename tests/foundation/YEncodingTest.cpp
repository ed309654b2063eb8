/*
 * Checks conversions between UTF-8, UTF-16, Latin-1 and ANSI text, where ANSI is the same bytes as
 * UTF-8. Most tests walk a table, convert each row into an output string and compare it through
 * Bytes or Units. Output strings often start with old text, so a conversion that appends, or
 * returns early without clearing, fails. A count of -1 reads up to the terminator; any other count
 * is a limit in units of the input.
 */
#include "foundation/YEncoding.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ByteText.h"

namespace {

// Copies by Length() rather than up to the terminator, so a wrong stored length fails the
// comparison too.
std::string Bytes(const YString& s) { return std::string(s.c_str(), size_t(s.Length())); }
std::u16string Units(const YWString& s) { return std::u16string(s.c_str(), size_t(s.Length())); }

std::string Hex(const std::string& s) { return BytesToHex(s.data(), s.size()); }

// Text that means the same in both forms: each converts to the other.
struct SameText {
  std::u16string wide;
  std::string utf8;
};

// The rows sit on both sides of each change in encoded length: U+007F takes one byte, U+0080 two,
// U+07FF two, U+0800 three. The literal is split before "C" because C is a hex digit and would
// join the \xB0 escape.
const SameText kSameText[] = {
    {u"A", "A"},
    {u"\u007F", "\x7F"},
    {u"\u0080", "\xC2\x80"},
    {u"\u07FF", "\xDF\xBF"},
    {u"\u0800", "\xE0\xA0\x80"},
    {u"\uFFFF", "\xEF\xBF\xBF"},
    {u"\u00B0C", "\xC2\xB0" "C"},
    {u"\U0001F600", "\xF0\x9F\x98\x80"},
    {u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
    {u"x\u20ACy", "x\xE2\x82\xACy"},
    {u"", ""},
};

TEST(YEncodingTest, WideAndUtf8ConvertBothWays) {
  for (const auto& c : kSameText) {
    YString utf8("stale");
    YWideTextToUtf8(c.wide.c_str(), utf8);
    EXPECT_EQ(Bytes(utf8), c.utf8) << Hex(c.utf8);
    YWString wide;
    wide.Append(u"stale");
    YUtf8TextToWide(c.utf8.c_str(), wide);
    EXPECT_EQ(Units(wide), c.wide) << Hex(c.utf8);
  }
}

struct MalformedUtf8 {
  const char* utf8;
  int32_t count;
  std::u16string wide;
};

TEST(YEncodingTest, MalformedUtf8BecomesReplacementCharacters) {
  // A sequence cut short after a valid start gives one U+FFFD: E2 82 before "A". Where the second
  // byte is already out of range, each byte gives its own: E0 80 80 gives three. A NUL ends the
  // text even inside the count, so "ab\0cd" with 5 gives "ab".
  const MalformedUtf8 cases[] = {
      {"\x80" "A", -1, u"\uFFFDA"},  // a stray continuation byte keeps what follows
      {"\xC1\xBF", -1, u"\uFFFD\uFFFD"},  // overlong U+007F
      {"\xC0\x80", -1, u"\uFFFD\uFFFD"},  // overlong NUL
      {"\xE0\x80\x80", -1, u"\uFFFD\uFFFD\uFFFD"},
      {"\xF0\x80\x80\x80", -1, u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"\xF4\x90\x80\x80", -1, u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\xFF" "b", -1, u"\uFFFDb"},
      {"\xE2\x82" "A", -1, u"\uFFFDA"},  // cut short by another character
      {"a\xE2\x82", -1, u"a\uFFFD"},  // cut short by the end of the text
      {"\xC3\xA9", 1, u"\uFFFD"},  // cut short by the count
      {"\xC3\xA9z", 2, u"\u00E9"},
      {"abc", 0, u""},
      {"ab\0cd", 5, u"ab"},
      {"\xED\xA0\x80", -1, u"\xD800"},  // a surrogate half on its own, as older files hold it
      {"\xED\xA0\xBD\xED\xB8\x80", -1, u"\U0001F600"},  // a pair written half by half
  };
  for (const auto& c : cases) {
    YWString wide;
    YUtf8TextToWide(c.utf8, wide, c.count);
    EXPECT_EQ(Units(wide), c.wide) << Hex(c.utf8);
  }
}

// Encoding is stricter than decoding: ED A0 80 decodes to the lone unit D800, but that unit
// encodes as EF BF BD, so such text does not round-trip.
TEST(YEncodingTest, LoneSurrogatesEncodeAsReplacement) {
  const struct {
    std::u16string wide;
    int32_t count;
    std::string utf8;
  } cases[] = {
      {u"\xD800", -1, "\xEF\xBF\xBD"},
      {u"\xDC00" "a", -1, "\xEF\xBF\xBD" "a"},
      {u"\xD800" "A", -1, "\xEF\xBF\xBD" "A"},
      {u"\U0001F600", 1, "\xEF\xBF\xBD"},  // the count splits the pair
      {u"\U0001F600!", 2, "\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) {
    YString utf8;
    YWideTextToUtf8(c.wide.c_str(), utf8, c.count);
    EXPECT_EQ(Bytes(utf8), c.utf8);
  }
}

TEST(YEncodingTest, Latin1RoundTripsEveryByte) {
  // Starts at 1 because a zero byte would be the terminator.
  for (int b = 1; b < 256; ++b) {
    const char in[2] = {char(b), 0};
    YString utf8;
    YLatin1TextToUtf8(in, utf8);
    // For b = 0xE9 the two bytes are 0xC0 | 3 = C3 and 0x80 | 0x29 = A9.
    std::string expected = b < 0x80 ? std::string(1, char(b))
                                    : std::string{char(0xC0 | (b >> 6)), char(0x80 | (b & 0x3F))};
    EXPECT_EQ(Bytes(utf8), expected) << b;
    YString back;
    YUtf8TextToLatin1(utf8.c_str(), back);
    EXPECT_EQ(Bytes(back), std::string(in)) << b;
  }
}

// One "?" stands for a whole character, not for each of its bytes.
TEST(YEncodingTest, Latin1CannotHoldWiderCharacters) {
  const struct {
    const char* utf8;
    std::string latin1;
  } cases[] = {
      {"\xC3\xA9t\xC3\xA9", "\xE9t\xE9"},
      {"\xE2\x82\xAC", "?"},
      {"\xF0\x9F\x98\x80", "?"},
      {"\x80", "?"},
  };
  for (const auto& c : cases) {
    YString out;
    YUtf8TextToLatin1(c.utf8, out);
    EXPECT_EQ(Bytes(out), c.latin1) << Hex(c.utf8);
  }
}

TEST(YEncodingTest, AnsiIsUtf8AndCopiesUnchanged) {
  // The lone 0x80 is not valid UTF-8; it must survive, since these calls copy without checking.
  const std::string text = "gr\xC3\xBC\xC3\x9F \x80 bytes";
  YString out("old");
  YAnsiTextToUtf8(text.c_str(), out);
  EXPECT_EQ(Bytes(out), text);
  // The count cuts the two-byte character after its first byte, which stays as it is.
  YUtf8TextToAnsi(text.c_str(), out, 3);
  EXPECT_EQ(Bytes(out), "gr\xC3");
  YString in(text.c_str());
  EXPECT_EQ(Bytes(YAnsiToUtf8(in)), text);
  EXPECT_EQ(Bytes(YUtf8ToAnsi(in)), text);
  YStringAnsiToUtf8(in, out);
  EXPECT_EQ(Bytes(out), text);
  YStringUtf8ToAnsi(in, out);
  EXPECT_EQ(Bytes(out), text);
}

TEST(YEncodingTest, WideToAnsiGivesUtf8) {
  YWString wide;
  wide.Append(u"25\u00B0C \U0001F697");
  EXPECT_EQ(Bytes(YWideToAnsi(wide)), "25\xC2\xB0" "C \xF0\x9F\x9A\x97");
  EXPECT_EQ(Bytes(YWideCharToAnsi(0xB0)), "\xC2\xB0");
  EXPECT_EQ(Bytes(YWideCharToAnsi(0xD800)), "\xEF\xBF\xBD");
  // A zero unit gives an empty string, not one holding a NUL.
  EXPECT_EQ(Bytes(YWideCharToAnsi(0)), "");
}

TEST(YEncodingTest, NullInputEmptiesTheOutput) {
  YString out("old");
  YAnsiTextToUtf8(nullptr, out);
  EXPECT_TRUE(out.IsEmpty());
  // Filled again before each call, as the call before has just emptied it.
  out = "old";
  YWideTextToUtf8(nullptr, out);
  EXPECT_TRUE(out.IsEmpty());
  out = "old";
  YLatin1TextToUtf8(nullptr, out);
  EXPECT_TRUE(out.IsEmpty());
  out = "old";
  YUtf8TextToLatin1(nullptr, out);
  EXPECT_TRUE(out.IsEmpty());
  YWString wide;
  wide.Append(u"old");
  YUtf8TextToWide(nullptr, wide);
  EXPECT_TRUE(wide.IsEmpty());
}

// Latin-1 to UTF-8 grows this text from 3 bytes to 5, so writing over the input while reading it
// would destroy bytes not yet converted.
TEST(YEncodingTest, InputMayLieInsideTheOutput) {
  YString s("\xE9t\xE9");
  YLatin1TextToUtf8(s.c_str(), s);
  EXPECT_EQ(Bytes(s), "\xC3\xA9t\xC3\xA9");
  YUtf8TextToLatin1(s.c_str(), s);
  EXPECT_EQ(Bytes(s), "\xE9t\xE9");
  YString t("same text");
  YAnsiTextToUtf8(t.c_str() + 5, t);
  EXPECT_EQ(Bytes(t), "text");
}

}  // namespace
