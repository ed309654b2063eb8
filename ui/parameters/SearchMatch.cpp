/*
 * Ranks an item against the search text, builds the HTML of its row and computes the popup's
 * height and place, all without kept state. MatchItem prepares the texts and leaves the ranking to
 * MatchPreparedItem; the kind that comes out tells FormatItem which pieces to look for and mark.
 */
#include "ui/parameters/SearchMatch.h"

#include "app/status/ReportHeader.h"

namespace {

bool IsSeparator(wxUniChar c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

wxString FontTag(const char* size, const SearchColour& colour) {
  // The size goes directly behind "<font", so a non-empty one needs its own leading space. The
  // default accent 141, 158, 76 becomes #8d9e4c.
  return wxString::Format("<font%s color=#%02x%02x%02x>", size, colour.red, colour.green, colour.blue);
}

}  // namespace

wxString FoldSearchCase(const wxString& text) {
  wxString folded(text);
  for (wxString::iterator it = folded.begin(); it != folded.end(); ++it) {
    const wxUniChar c = *it;
    if (c >= 'a' && c <= 'z') *it = wxUniChar(c.GetValue() - 'a' + 'A');
  }
  return folded;
}

std::vector<wxString> SplitSearchWords(const wxString& search) {
  std::vector<wxString> words;
  wxString word;
  for (const wxUniChar c : search) {
    if (!IsSeparator(c)) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  // A last word with no separator behind it is added here.
  if (!word.empty()) words.push_back(word);
  return words;
}

int MatchItem(const wxString& item, const wxString& search, bool caseSensitive) {
  const wxString s = caseSensitive ? search : FoldSearchCase(search);
  return MatchPreparedItem(caseSensitive ? item : FoldSearchCase(item), s, SplitSearchWords(s));
}

int MatchPreparedItem(const wxString& item, const wxString& search, const std::vector<wxString>& searchWords) {
  // Equality comes first because an equal item also contains the search. An empty search is found
  // at 0, so it gives CONTAINS for a non-empty item.
  if (item == search) return SEARCH_MATCH_EXACT;
  if (item.find(search) != wxString::npos) return SEARCH_MATCH_CONTAINS;
  size_t from = 0;
  for (const wxString& word : searchWords) {
    // Each word is sought behind the previous one. In "ENGINE COOLANT TEMP", the words ENG and
    // TEMP are found at 0 and 15, while TEMP and then ENG fail, since nothing follows TEMP at 19.
    const size_t at = item.find(word, from);
    if (at == wxString::npos) return SEARCH_MATCH_NONE;
    from = at + word.length();
  }
  return SEARCH_MATCH_WORDS;
}

wxString FormatItem(const wxString& item, int kind, const wxString& search, bool caseSensitive,
                    const SearchColours& colours) {
  const wxString u = caseSensitive ? item : FoldSearchCase(item);
  const wxString s = caseSensitive ? search : FoldSearchCase(search);
  const auto marked = [&colours](const wxString& piece) {
    return "<b>" + FontTag("", colours.match) + EscapeHtml(piece) + "</font></b>";
  };
  wxString markup = "<table border=0 cellspacing=0 cellpadding=0><td nowrap>" + FontTag("", colours.accent);
  // The marked pieces: the whole item for kind 1, the search for kind 2,
  // each word for kind 3.
  std::vector<wxString> pieces;
  if (kind == SEARCH_MATCH_EXACT) pieces.push_back(u);
  if (kind == SEARCH_MATCH_CONTAINS) pieces.push_back(s);
  if (kind == SEARCH_MATCH_WORDS) pieces = SplitSearchWords(s);
  size_t from = 0;
  for (const wxString& piece : pieces) {
    const size_t at = u.find(piece, from);
    if (at == wxString::npos) break;
    // Item "Engine RPM" with search "rpm", case ignored, gives at = 7: "Engine " goes out plain,
    // "RPM" is marked in the item's own letters, and from becomes 10.
    markup += EscapeHtml(item.substr(from, at - from)) + marked(item.substr(at, piece.length()));
    from = at + piece.length();
  }
  markup += EscapeHtml(item.substr(from)) + "</font></td></table>";
  return markup;
}

wxString FormatNoMatchRow(const wxString& text, const SearchColours& colours) {
  return "<b><i><center>" + FontTag("", colours.placeholder) + EscapeHtml(text) + "</font></center></i></b>";
}

int PopupListHeight(const std::vector<int>& rowHeights) {
  int height = 0;
  for (size_t i = 0; i < rowHeights.size() && i < kMaxPopupRows; ++i) height += rowHeights[i];
  return height > 0 ? height : 10;
}

wxRect PlacePopup(const wxRect& control, const wxRect& display, int listHeight) {
  const int above = control.y - display.y;
  // The rows from the control's bottom edge to the display's.
  const int below = display.GetBottom() + 1 - (control.y + control.height);
  // With a display from 0 to 1080 and a control at 500 with height 24, above is 500 and below is
  // 556. A list of 360 goes above at 140, one of 520 goes below at 524, and one of 600 goes below,
  // cut to 556.
  if (listHeight < above) return wxRect(control.x, control.y - listHeight, control.width, listHeight);
  if (listHeight < below) return wxRect(control.x, control.y + control.height, control.width, listHeight);
  if (below > above) return wxRect(control.x, control.y + control.height, control.width, below);
  return wxRect(control.x, display.y, control.width, above);
}
