/*
 * Checks the observable rules of YString and, more briefly, of the wide YWString: searching,
 * cutting, editing in place, formatting, storage growth, comparison and number conversion. Larger
 * sets of inputs sit in tables that a loop runs row by row, each on a fresh string, so no row
 * depends on the one before. EXPECT_STREQ takes the results directly, which relies on a YString
 * converting to const char*. Several tests pass pointers into a string's own buffer, because an
 * edit may move or overwrite that buffer while it still needs the text. The capacity tests pin
 * exact numbers, so they must follow a change to the growth rule.
 */
#include "foundation/YString.h"

#include <gtest/gtest.h>

#include "GermanLocale.h"

#include <clocale>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

// ---- search --------------------------------------------------------------

struct FindCase {
  const char* text;
  const char* sought;
  int32_t find;
  int32_t reverseFind;
  bool startsWith;
  bool endsWith;
};

TEST(YStringSearch, FindReverseFindStartsEndsWith) {
  // An empty sought text is treated unevenly: Find reports it at 0, ReverseFind gives -1, and
  // StartsWith and EndsWith are false. In "aaa" the match at 0 uses up two characters and leaves
  // one "a", so ReverseFind gives 0. EndsWith agrees with that match, which stops at 2, short of
  // the length 3.
  const FindCase cases[] = {
      {"aaa", "aa", 0, 0, true, false},  // the reverse scan steps past each match
      {"abcabc", "bc", 1, 4, false, true},
      {"abc", "x", -1, -1, false, false},
      {"abc", "", 0, -1, false, false},
      {"", "a", -1, -1, false, false},
      {"abc", "abc", 0, 0, true, true},
      {"ab", "abc", -1, -1, false, false},
  };
  for (const FindCase& c : cases) {
    YString s(c.text);
    SCOPED_TRACE(std::string(c.text) + " / " + c.sought);
    EXPECT_EQ(s.Find(c.sought), c.find);
    EXPECT_EQ(s.ReverseFind(c.sought), c.reverseFind);
    EXPECT_EQ(s.StartsWith(c.sought), c.startsWith);
    EXPECT_EQ(s.EndsWith(c.sought), c.endsWith);
  }
}

TEST(YStringSearch, CharacterSearch) {
  YString s("a/b/c");
  EXPECT_EQ(s.Find('/'), 1);
  EXPECT_EQ(s.ReverseFind('/'), 3);
  EXPECT_EQ(s.Find('\0'), 5);  // the terminator is found at the length
  EXPECT_TRUE(s.StartsWith('a'));
  EXPECT_TRUE(s.EndsWith('c'));
  EXPECT_FALSE(s.EndsWith('/'));
  EXPECT_FALSE(YString().EndsWith('x'));  // absent is not an occurrence
}

// From 0, "aaaa" holds matches at 0 and 2; from 1 there is only the match at 1, as the single
// character left after it is too short. A start beyond the length gives 0.
TEST(YStringSearch, CountIsNonOverlappingFromStart) {
  YString s("aaaa");
  EXPECT_EQ(s.Count(0, "aa"), 2);
  EXPECT_EQ(s.Count(1, "aa"), 1);
  EXPECT_EQ(s.Count(0, ""), 0);
  EXPECT_EQ(s.Count(10, "a"), 0);
}

// ---- extraction ----------------------------------------------------------

struct ExtractCase {
  const char* text;
  const char* beforeFirst;
  const char* beforeLast;
  const char* afterFirst;
  const char* afterLast;
};

TEST(YStringExtract, AroundSeparator) {
  // Without a separator the calls differ: BeforeFirst and AfterLast give the whole text,
  // BeforeLast and AfterFirst the empty text.
  const ExtractCase cases[] = {
      {"/x", "", "", "x", "x"},
      {"abc", "abc", "", "", "abc"},
      {"a/b/c", "a", "a/b", "b/c", "c"},
      {"abc/", "abc", "abc", "", ""},
      {"", "", "", "", ""},
  };
  for (const ExtractCase& c : cases) {
    YString s(c.text);
    SCOPED_TRACE(c.text);
    EXPECT_STREQ(s.BeforeFirst('/'), c.beforeFirst);
    EXPECT_STREQ(s.BeforeFirst("/"), c.beforeFirst);
    EXPECT_STREQ(s.BeforeLast('/'), c.beforeLast);
    EXPECT_STREQ(s.AfterFirst('/'), c.afterFirst);
    EXPECT_STREQ(s.AfterFirst("/"), c.afterFirst);
    EXPECT_STREQ(s.AfterLast('/'), c.afterLast);
    EXPECT_STREQ(s.AfterLast("/"), c.afterLast);
  }
}

// A count that runs past the end is cut down to what is there: Mid(4, 100) on six characters gives
// the last two. A start equal to the length and a negative count both give the empty text.
TEST(YStringExtract, LeftAndMidClip) {
  YString s("abcdef");
  EXPECT_STREQ(s.Left(3), "abc");
  EXPECT_STREQ(YString("ab").Left(100), "ab");
  EXPECT_STREQ(s.Mid(2, 2), "cd");
  EXPECT_STREQ(s.Mid(4, 100), "ef");
  EXPECT_STREQ(s.Mid(s.Length(), 5), "");
  EXPECT_STREQ(s.Mid(1, -1), "");
  EXPECT_EQ(s.Mid(s.Length(), 5).GetCapacity(), 0);  // empty results share the empty text
}

// The cut must skip the whole separator, not one byte: the matches are at 3 and 10, so the parts
// after them begin at 5 and 12.
TEST(YStringExtract, AfterWithMultiByteSeparator) {
  YString s("key::value::x");
  EXPECT_STREQ(s.AfterFirst("::"), "value::x");
  EXPECT_STREQ(s.AfterLast("::"), "x");
  EXPECT_STREQ(s.BeforeFirst("::"), "key");
}

// A null text argument reads as the empty text everywhere.
TEST(YStringExtract, NullTextIsTheEmptyText) {
  const YString s("a/b");
  const struct {
    const char* name;
    // Results become std::string so that numbers, flags and texts share one comparison, and so
    // that the text outlives the temporary YString inside a lambda. The lambdas capture nothing,
    // which lets them convert to plain function pointers.
    std::string (*run)(const YString&, const char*);
  } operations[] = {
      {"Find", [](const YString& t, const char* x) { return std::to_string(t.Find(x)); }},
      {"ReverseFind", [](const YString& t, const char* x) { return std::to_string(t.ReverseFind(x)); }},
      {"Count", [](const YString& t, const char* x) { return std::to_string(t.Count(0, x)); }},
      {"StartsWith", [](const YString& t, const char* x) { return std::to_string(t.StartsWith(x)); }},
      {"EndsWith", [](const YString& t, const char* x) { return std::to_string(t.EndsWith(x)); }},
      {"BeforeFirst", [](const YString& t, const char* x) { return std::string(t.BeforeFirst(x)); }},
      {"AfterFirst", [](const YString& t, const char* x) { return std::string(t.AfterFirst(x)); }},
      {"AfterLast", [](const YString& t, const char* x) { return std::string(t.AfterLast(x)); }},
      {"Compare", [](const YString& t, const char* x) { return std::to_string(t.Compare(x)); }},
      {"Append", [](const YString& t, const char* x) { return std::string(YString(t).Append(x)); }},
      {"Replace", [](const YString& t, const char* x) { return std::string(YString(t).Replace("/", x)); }},
  };
  // The null run need only match the run with "", so no expected values are listed. Append and
  // Replace work on a copy, so both runs start from the same "a/b".
  for (const auto& op : operations) EXPECT_EQ(op.run(s, nullptr), op.run(s, "")) << op.name;
}

// ---- modification --------------------------------------------------------

struct RemoveCase {
  const char* text;
  int32_t pos;
  int32_t count;
  const char* expected;
};

TEST(YStringModify, Remove) {
  // A position at or past the length, or a count of 0, leaves the text alone. A count that is too
  // large is clipped: removing 100 from position 4 of "abcdef" drops only "ef".
  const RemoveCase cases[] = {
      {"abc", 3, 3, "abc"},  // at the length: unchanged
      {"abc", 4, 1, "abc"},
      {"abc", 1, 0, "abc"},
      {"abcdef", 1, 2, "adef"},
      {"abcdef", 4, 100, "abcd"},
  };
  for (const RemoveCase& c : cases) {
    YString s(c.text);
    s.Remove(c.pos, c.count);
    EXPECT_STREQ(s, c.expected) << c.text << " " << c.pos << "," << c.count;
    // EXPECT_STREQ stops at the terminator and would miss a stale stored length, so that is
    // compared separately.
    EXPECT_EQ(s.Length(), static_cast<int32_t>(std::string(c.expected).size()));
  }
  YString s("abc");
  EXPECT_STREQ(s.RemoveRight(10), "");
  EXPECT_STREQ(YString("abcdef").RemoveLeft(2), "cdef");
  EXPECT_STREQ(YString("abcdef").RemoveRight(2), "abcd");
}

struct ReplaceCase {
  const char* text;
  int32_t start;
  const char* oldText;
  const char* newText;
  const char* expected;
};

TEST(YStringModify, Replace) {
  // Matches are taken from left to right without overlap: in "aaa" the first two characters become
  // "b" and the last stays. A start of 1 in "abab" passes over the match at 0 and finds the one at
  // 2, giving "abX". An empty old text matches nothing.
  const ReplaceCase cases[] = {
      {"abc", 0, "", "x", "abc"},
      {"abab", 0, "ab", "", ""},
      {"abab", 0, "ab", "xyz", "xyzxyz"},
      {"abab", 1, "ab", "X", "abX"},
      {"aaa", 0, "aa", "b", "ba"},
      {"abc", 3, "c", "x", "abc"},  // start at the length: nothing
      {"a.b.c", 0, ".", "::", "a::b::c"},
  };
  for (const ReplaceCase& c : cases) {
    YString s(c.text);
    s.ReplaceFrom(c.start, c.oldText, c.newText);
    EXPECT_STREQ(s, c.expected) << c.text;
    EXPECT_EQ(s.Length(), static_cast<int32_t>(std::string(c.expected).size()));
  }
}

// The sought and the new text may both lie in the string being rewritten,
// whose storage moves when it grows.
TEST(YStringModify, ReplaceWithTextsFromItsOwnStorage) {
  const struct {
    const char* text;
    // The sought text runs from this offset to the terminator: 4 in "xyxyxy" gives "xy".
    int32_t soughtAt;
    const char* newText;  // null: the text from soughtAt on
    const char* expected;
  } cases[] = {
      {"abcabc", 3, "a replacement long enough to move the storage",
       "a replacement long enough to move the storagea replacement long enough to move the storage"},
      {"xyxyxy", 4, "Q", "QQQ"},
      {"ab-ab", 3, nullptr, "ab-ab"},
  };
  for (const auto& c : cases) {
    YString s(c.text);
    const char* sought = s.c_str() + c.soughtAt;
    // The first replacement may change or free the bytes behind sought, so the later matches come
    // out right only if Replace secures both texts before it writes.
    s.Replace(sought, c.newText ? c.newText : sought);
    EXPECT_STREQ(s, c.expected) << c.text;
  }
}

TEST(YStringModify, InsertPrependAppend) {
  YString s("ace");
  // Each edit returns the string itself, so the second offset counts in the changed text: "ace"
  // becomes "abce", and 3 is then the place before "e".
  s.Insert(1, "b").Insert(3, "d");
  EXPECT_STREQ(s, "abcde");
  // A position beyond the length makes Insert do nothing; it does not append.
  s.Insert(99, "x");
  EXPECT_STREQ(s, "abcde");
  s.Prepend('>').Prepend("[").Append(']').Append("!").Append(YString("?"));
  EXPECT_STREQ(s, "[>abcde]!?");
  s += YString("1");
  s += "2";
  s += '3';
  EXPECT_STREQ(s, "[>abcde]!?123");
  YString self("ab");
  self.Append(self);  // appending itself must not read freed storage
  EXPECT_STREQ(self, "abab");
  // The source is the last "ab" of "abab", which the insertion itself shifts. Read beforehand, it
  // gives "a" + "ab" + "bab".
  self.Insert(1, self.c_str() + 2);
  EXPECT_STREQ(self, "aabbab");
}

TEST(YStringModify, TrimAndUpper) {
  YString s(" \t\r\n text \n");
  EXPECT_STREQ(s.Trim(), "text");
  EXPECT_EQ(s.Length(), 4);
  EXPECT_STREQ(YString("   ").Trim(), "");
  EXPECT_STREQ(YString("Mixed 1.x").MakeUpper(), "MIXED 1.X");
}

TEST(YStringModify, SetNumberIsUnsigned) {
  YString s;
  // The bits of -1 are read as 2^32 - 1, so no minus sign appears. The next call replaces these
  // ten digits, which the length of 1 confirms.
  EXPECT_STREQ(s.SetNumber(static_cast<uint32_t>(-1)), "4294967295");
  EXPECT_STREQ(s.SetNumber(0), "0");
  EXPECT_EQ(s.Length(), 1);
}

// ---- formatting ----------------------------------------------------------

TEST(YStringFormat, OutputLongerThanFirstGuess) {
  std::string longArg(5000, 'x');
  YString s;
  s.Format("<%s|%d>", longArg.c_str(), 42);
  EXPECT_EQ(std::string(s.c_str()), "<" + longArg + "|42>");
  EXPECT_EQ(s.Length(), 5000 + 5);
}

TEST(YStringFormat, ManyArgumentsSurviveRetries) {
  // Every retry must start from the first argument again.
  std::string pad(300, 'p');
  // Text and number arguments alternate, so an argument list that is out of step shows up as wrong
  // output. The result has 300 + 4 + 300 + 2 = 606 characters.
  YString s = YString::FromFormat("%s %d %s %u", pad.c_str(), -7, pad.c_str(), 9u);
  EXPECT_EQ(std::string(s.c_str()), pad + " -7 " + pad + " 9");
}

TEST(YStringFormat, FormatOwnText) {
  YString s("%d-%d");
  // The format lies in the buffer that receives the output, so it has to survive until the last
  // conversion is done.
  s.Format(s.c_str(), 1, 2);
  EXPECT_STREQ(s, "1-2");
}

// Arguments that point into the string itself are read before its storage is
// grown or written: short texts (the storage grows) and long ones (the first
// guess fits, so the output would overwrite the argument in place).
TEST(YStringFormat, ArgumentsFromTheStringItself) {
  for (const std::string& text : {std::string("ab"), std::string(300, 'L')}) {
    SCOPED_TRACE(text.size());
    YString whole(text.c_str());
    whole.Format("%s-%s", whole.c_str(), whole.c_str());
    EXPECT_EQ(text + "-" + text, whole.c_str());
    YString tail(text.c_str());
    // Reserve may move the text, so c_str() is called only afterwards. The outputs of 3 and 301
    // characters both fit in the 2000 reserved, which makes this the in-place case.
    tail.Reserve(2000);
    tail.Format("<%s>", tail.c_str() + 1);
    EXPECT_EQ("<" + text.substr(1) + ">", tail.c_str());
  }
}

// ---- storage -------------------------------------------------------------

TEST(YStringStorage, CapacityRules) {
  YString empty;
  EXPECT_EQ(empty.GetCapacity(), 0);
  empty = "";
  EXPECT_EQ(empty.GetCapacity(), 0);  // nothing allocated for an empty text

  YString owned("hello");
  // New storage holds the text, its terminator and 16 spare: 5 + 1 + 16 = 22 here, and 0 + 1 + 16
  // = 17 for the copy of an empty string below.
  EXPECT_EQ(owned.GetCapacity(), 5 + 17);
  owned = "";
  EXPECT_EQ(owned.GetCapacity(), 22);  // storage kept
  EXPECT_TRUE(owned.IsEmpty());

  YString copy(empty);
  EXPECT_EQ(copy.GetCapacity(), 17);  // a copy always owns storage

  // The number given here is a size to which only the spare 16 is added, with no extra place for a
  // terminator: 10 + 16 = 26.
  YString reserved(10);
  EXPECT_EQ(reserved.GetCapacity(), 26);
  EXPECT_TRUE(reserved.IsEmpty());
}

TEST(YStringStorage, GrowthAddsFixedSlack) {
  YString s;
  s.Append('a');
  EXPECT_EQ(s.GetCapacity(), 2 + 16);
  std::vector<int32_t> capacities;
  // Storage is renewed only when text and terminator no longer fit. Capacity 18 lasts up to length
  // 17; length 18 needs 19, giving 19 + 16 = 35; length 35 needs 36, giving 52, which lasts to the
  // final length of 40.
  for (int i = 1; i < 40; ++i) {
    s.Append('a');
    if (capacities.empty() || capacities.back() != s.GetCapacity()) capacities.push_back(s.GetCapacity());
  }
  EXPECT_EQ(capacities, (std::vector<int32_t>{18, 35, 52}));
}

// Empty strings that own nothing share one empty text. Emptying such a string
// must not write to it: threads emptying their own strings would race there.
TEST(YStringStorage, EmptyingWritesNothingShared) {
  const auto empty = [] {
    for (int i = 0; i < 1000; ++i) {
      YString s;
      s.Clear().Remove(0, 1).RemoveRight(1).Trim();
      YWString w;
      w.Clear();
      EXPECT_EQ(s.GetCapacity() + w.GetCapacity(), 0);
    }
  };
  // A plain run sees only the capacity check; a stray write to the shared text shows up under a
  // race detector such as ThreadSanitizer.
  std::thread first(empty), second(empty);
  first.join();
  second.join();
}

TEST(YStringStorage, CopyAndMove) {
  YString a("value");
  YString b(a);
  // Changing the copy must leave a as it was, so the two cannot share a buffer.
  b.Append("!");
  EXPECT_STREQ(a, "value");
  YString c(std::move(b));
  EXPECT_STREQ(c, "value!");
  EXPECT_STREQ(b, "");
  a = a;
  EXPECT_STREQ(a, "value");
  const char* null = nullptr;
  YString fromNull(null);
  EXPECT_STREQ(fromNull, "");
}

// ---- comparison and numbers ----------------------------------------------

TEST(YStringCompare, ByteWiseAndNoCase) {
  EXPECT_EQ(YString("a").Compare("b"), -1);
  EXPECT_EQ(YString("b").Compare("a"), 1);
  // Where char is signed, \xC3 is -61 and would sort before "a", which is 97; as an unsigned byte
  // it is 195.
  EXPECT_EQ(YString("\xC3").Compare("a"), 1);  // bytes compare unsigned
  EXPECT_TRUE(YString("Key") != "key");
  EXPECT_EQ(YString("Key").CompareNoCase("kEY"), 0);
  EXPECT_LT(YString("abc").CompareNoCase("ABD"), 0);
  EXPECT_TRUE(YString("x") == YString("x"));
}

TEST(YStringNumbers, CRunTimeRules) {
  // Parsing skips leading blanks and stops at the first character that does not fit; text without
  // digits gives 0. The argument of the later calls is the base: "-ff" in base 16 is -(15 * 16 +
  // 15) = -255.
  EXPECT_EQ(YString("  42abc").ToInt(), 42);
  EXPECT_EQ(YString("abc").ToInt(), 0);
  EXPECT_EQ(YString("-ff").ToLong(16), -255);
  EXPECT_EQ(YString("0x1F").ToULong(16), 31u);
  EXPECT_EQ(YString("101").ToULong(2), 5u);
  EXPECT_DOUBLE_EQ(YString("1.5e2").ToDouble(), 150.0);
}

TEST(YStringNumbers, DecimalPointIgnoresUserLocale) {
  testlocale::ScopedGermanLocale german;
  if (!german.Active()) GTEST_SKIP() << "cannot build a German locale here";
  // The German decimal separator is a comma, so strtod stops at the point and returns 2. Without
  // this check the next line could pass merely because the locale never took effect.
  EXPECT_EQ(std::strtod("2.25", nullptr), 2.0);  // the locale is really in force
  EXPECT_DOUBLE_EQ(YString("2.25").ToDouble(), 2.25);
  EXPECT_EQ(YString("CASE").CompareNoCase("case"), 0);
}

TEST(YStringConcat, Operators) {
  YString a("ab");
  EXPECT_STREQ(a + YString("cd"), "abcd");
  EXPECT_STREQ(a + "x", "abx");
  // A literal on the left cannot be the object of a member operator, so this form needs a free
  // operator+.
  EXPECT_STREQ("x" + a, "xab");
  YString s;
  // Each call returns the string it appended to, so the nested calls run from the inside out and
  // all write into s.
  YStringAppend(YStringAppend(YStringAppend(s, "a"), 'b'), YString("c"));
  EXPECT_STREQ(s, "abc");
}

// ---- wide ----------------------------------------------------------------

TEST(YWString, AppendClearReserve) {
  YWString w;
  EXPECT_EQ(w.GetCapacity(), 0);
  // Two units, the terminator and 16 spare make the 19 checked below; the "!" then fits without
  // growth.
  w.Append(u"h\u00e9");
  w.Append(u'!');
  EXPECT_EQ(w.Length(), 3);
  EXPECT_EQ(std::u16string(w.c_str()), u"h\u00e9!");
  EXPECT_EQ(w.GetCapacity(), 3 + 16);
  YWString copy(w);
  w.Clear();
  EXPECT_EQ(w.Length(), 0);
  EXPECT_EQ(copy.Length(), 3);
  // Unlike growth on append, Reallocate gives exactly the size asked for, and it drops the text.
  copy.Reallocate(4);
  EXPECT_EQ(copy.GetCapacity(), 4);
  EXPECT_EQ(copy.Length(), 0);
  copy.Append(copy.c_str());
  EXPECT_EQ(copy.Length(), 0);
}

}  // namespace
