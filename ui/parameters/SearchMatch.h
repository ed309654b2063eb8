#pragma once
// How the search control ranks one choice against the typed text, the markup
// of its row, and where its popup goes. No windows here.
//
// Case folding is ASCII only (as toupper in the C locale), so a position in
// the folded text is the same position in the text itself.
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

// The order in which rows are listed; NONE is not listed.
enum SearchMatchKind : int {
  SEARCH_MATCH_NONE = 0,
  SEARCH_MATCH_EXACT = 1,     // the choice equals the search
  SEARCH_MATCH_CONTAINS = 2,  // the search occurs in the choice
  SEARCH_MATCH_WORDS = 3,     // every word of the search, in order, without overlapping
};

struct SearchColour {
  unsigned char red, green, blue;
};

struct SearchColours {
  SearchColour background{0, 0, 0};
  SearchColour accent{141, 158, 76};
  SearchColour match{255, 255, 255};
  SearchColour placeholder{96, 96, 96};
};

// 'a' to 'z' upper-cased; every other character stays.
wxString FoldSearchCase(const wxString& text);
// The words of a search: cut at blanks, tabs, CR and LF, empty ones skipped.
std::vector<wxString> SplitSearchWords(const wxString& search);

int MatchItem(const wxString& item, const wxString& search, bool caseSensitive);
// The same over texts already folded (or not, when case counts), with the
// search's words split: for a list that matches many items against one search.
int MatchPreparedItem(const wxString& item, const wxString& search, const std::vector<wxString>& searchWords);

// The row markup of a choice listed with kind, in the list's own font: the
// matched characters bold in the match colour, the rest in the accent colour
// (the whole of an exact match marked). Positions are found in the (folded)
// texts; the pieces cut from the item are HTML-escaped.
wxString FormatItem(const wxString& item, int kind, const wxString& search, bool caseSensitive,
                    const SearchColours& colours);
// The one row shown when nothing matches: the text grey, bold, italic, centred.
wxString FormatNoMatchRow(const wxString& text, const SearchColours& colours);

// The list's height: the sum of the first rows' heights, at most kMaxPopupRows
// of them; 10 when there are none or they sum to 0.
constexpr size_t kMaxPopupRows = 20;
int PopupListHeight(const std::vector<int>& rowHeights);

// Where the popup goes, in screen coordinates: as wide as the control, above
// it when the list fits there, else below when it fits there, else on the
// larger side (above on a tie), clipped to the display.
wxRect PlacePopup(const wxRect& control, const wxRect& display, int listHeight);
