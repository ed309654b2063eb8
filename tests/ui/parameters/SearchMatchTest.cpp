/*
 * Checks the functions behind the search popup without a window: how a text is ranked against a
 * search, how a row is turned into markup, how tall the list becomes and where it goes on the
 * display. Three of the four tests walk a table of cases, calling one function for each entry and
 * naming the entry in the failure message. The kinds form the link between the first two tables,
 * as the ranks MatchItem returns are what FormatItem takes as input. No state passes between the
 * tests, so a case can be added or moved on its own.
 */
#include "ui/parameters/SearchMatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct MatchCase {
  const char* item;
  const char* search;
  bool caseSensitive;
  int kind;
};

// Each word is looked for after the end of the one before. With "ab bc", "ABC" has only "C" left
// once "ab" is taken, so it does not match, while "ABC ABC" finds "bc" in its second half.
TEST(SearchMatchTest, MatchItemRanksByTheTable) {
  const MatchCase cases[] = {
      // exact, case ignored unless asked
      {"SAE.RPM", "sae.rpm", false, SEARCH_MATCH_EXACT},
      {"SAE.RPM", "SAE.RPM", true, SEARCH_MATCH_EXACT},
      {"SAE.RPM", "sae.rpm", true, SEARCH_MATCH_NONE},
      // contains
      {"SAE.RPM: Engine RPM (rpm)", "engine", false, SEARCH_MATCH_CONTAINS},
      {"SAE.RPM: Engine RPM (rpm)", "engine rpm", false, SEARCH_MATCH_CONTAINS},
      {"SAE.RPM: Engine RPM (rpm)", "Engine", true, SEARCH_MATCH_CONTAINS},
      // words in order, not overlapping
      {"Engine Speed", "eng spe", false, SEARCH_MATCH_WORDS},
      {"Engine Speed", "  eng\tspe\r\n", false, SEARCH_MATCH_WORDS},
      {"Engine Speed", "spe eng", false, SEARCH_MATCH_NONE},
      {"Engine Speed", "speed engine", false, SEARCH_MATCH_NONE},
      {"ABC", "ab bc", false, SEARCH_MATCH_NONE},
      {"ABC ABC", "ab bc", false, SEARCH_MATCH_WORDS},
      {"Engine Speed", "eng xyz", false, SEARCH_MATCH_NONE},
      // separators alone make no words: every choice not contained
      {"Engine", " \t", false, SEARCH_MATCH_WORDS},
      {"Engine Speed", " ", false, SEARCH_MATCH_CONTAINS},
      // the empty search is in every text
      {"Engine", "", false, SEARCH_MATCH_CONTAINS},
      {"", "", false, SEARCH_MATCH_EXACT},
      {"", "a", false, SEARCH_MATCH_NONE},
      // folding is ASCII only
      {"Gr\u00f6\u00dfe", "GR\u00d6SSE", false, SEARCH_MATCH_NONE},
      {"\u00e4rger", "\u00c4RGER", false, SEARCH_MATCH_NONE},
      {"\u00e4rger", "\u00e4RGER", false, SEARCH_MATCH_EXACT},
  };
  // The table holds narrow literals with non-ASCII letters, so both texts are converted as UTF-8
  // explicitly instead of by the current locale.
  for (const MatchCase& c : cases)
    EXPECT_EQ(MatchItem(wxString::FromUTF8(c.item), wxString::FromUTF8(c.search), c.caseSensitive), c.kind)
        << "'" << c.item << "' / '" << c.search << "' case " << c.caseSensitive;
}

struct FormatCase {
  const char* item;
  const char* search;
  int kind;
  const char* markup;  // between the table cell's tags
};

// The kind is handed in, not worked out again, so each entry must pair it with a search that fits.
// Marked letters keep the item's own case, and for words only the place found in order is marked:
// in "a<b a>b" the first a and the first b, not the later pair.
TEST(SearchMatchTest, FormatItemMarksTheMatchAndEscapesTheItem) {
  const FormatCase cases[] = {
      {"SAE.RPM", "sae.rpm", SEARCH_MATCH_EXACT, "<font color=#8d9e4c><b><font color=#ffffff>SAE.RPM</font></b></font>"},
      {"A<b>&", "a<b>&", SEARCH_MATCH_EXACT,
       "<font color=#8d9e4c><b><font color=#ffffff>A&lt;b&gt;&amp;</font></b></font>"},
      {"SAE.RPM: Engine RPM (rpm)", "engine", SEARCH_MATCH_CONTAINS,
       "<font color=#8d9e4c>SAE.RPM: <b><font color=#ffffff>Engine</font></b> RPM (rpm)</font>"},
      {"<img src=x>\"'", "IMG", SEARCH_MATCH_CONTAINS,
       "<font color=#8d9e4c>&lt;<b><font color=#ffffff>img</font></b> src=x&gt;&quot;&#39;</font>"},
      {"Engine Speed", "eng spe", SEARCH_MATCH_WORDS,
       "<font color=#8d9e4c><b><font color=#ffffff>Eng</font></b>ine "
       "<b><font color=#ffffff>Spe</font></b>ed</font>"},
      {"a<b a>b", "a b", SEARCH_MATCH_WORDS,
       "<font color=#8d9e4c><b><font color=#ffffff>a</font></b>&lt;<b><font color=#ffffff>b</font></b> a&gt;b</font>"},
      {"Engine", " ", SEARCH_MATCH_WORDS, "<font color=#8d9e4c>Engine</font>"},
  };
  for (const FormatCase& c : cases) {
    const wxString expected = wxString("<table border=0 cellspacing=0 cellpadding=0><td nowrap>") + c.markup +
                              "</td></table>";
    EXPECT_EQ(FormatItem(c.item, c.kind, c.search, false, SearchColours()), expected) << c.item;
  }
  EXPECT_EQ(FormatNoMatchRow("(none)", SearchColours()),
            "<b><i><center><font color=#606060>(none)</font></center></i></b>");
  EXPECT_EQ(FormatNoMatchRow("<x>", SearchColours()),
            "<b><i><center><font color=#606060>&lt;x&gt;</font></center></i></b>");
}

// Row heights are added up: 18 and 20 give 38, while 25 rows of 18 stop at 20 rows, 360. No rows,
// or rows without height, give 10, so the popup never comes out with a height of zero.
TEST(SearchMatchTest, PopupListHeightCountsTwentyRowsAtMost) {
  EXPECT_EQ(PopupListHeight({}), 10);
  EXPECT_EQ(PopupListHeight({0, 0}), 10);
  EXPECT_EQ(PopupListHeight({18, 20}), 38);
  EXPECT_EQ(PopupListHeight(std::vector<int>(25, 18)), 20 * 18);
  EXPECT_EQ(PopupListHeight(std::vector<int>(20, 18)), 20 * 18);
}

struct PlaceCase {
  const char* what;
  wxRect display;
  int controlY;
  int listHeight;
  int top;
  int height;
};

// The control is 20 high, so the space below starts at controlY + 20. With controlY 100 on a 768
// high screen, 100 is free above and 648 below; a list of 1000 fits neither, so it goes below at
// 120, cut to 648.
TEST(SearchMatchTest, PlacePopupPrefersAboveThenBelowThenTheLargerSide) {
  const wxRect screen(0, 0, 1024, 768);
  const PlaceCase cases[] = {
      {"fits above", screen, 500, 100, 400, 100},
      {"just too tall for above", screen, 100, 100, 120, 100},
      {"fits below", screen, 50, 100, 70, 100},
      {"neither: below is larger", screen, 100, 1000, 120, 648},
      {"neither: above is larger", screen, 600, 1000, 0, 600},
      {"neither: a tie goes above", wxRect(0, 0, 1024, 220), 100, 500, 0, 100},
      {"a display below the first", wxRect(0, 768, 1024, 768), 800, 100, 820, 100},
      {"a display below the first, above it", wxRect(0, 768, 1024, 768), 1200, 100, 1100, 100},
  };
  for (const PlaceCase& c : cases) {
    const wxRect control(100, c.controlY, 200, 20);
    const wxRect place = PlacePopup(control, c.display, c.listHeight);
    EXPECT_EQ(place, wxRect(100, c.top, 200, c.height)) << c.what;
    // The place must also stay inside the display it was given, which matters for displays whose
    // top is not 0.
    EXPECT_GE(place.y, c.display.y) << c.what;
    EXPECT_LE(place.GetBottom(), c.display.GetBottom()) << c.what;
  }
}

}  // namespace
