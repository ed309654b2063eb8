// The search control's ranking and row markup for any choice and search
// text (PID names come from plug-ins, script files and databases). The
// input: a flags byte (bit 0 case-sensitive, bit 1 the texts as UTF-8 rather
// than one character per byte), the item's length, the item, then the
// search. The kind obeys the ranking table, and the markup with its tags
// removed and its entities decoded is the item again.
#include <string>

#include "FuzzCommon.h"
#include "ui/parameters/SearchMatch.h"

namespace {

wxString Decode(const std::vector<uint8_t>& bytes, bool utf8) {
  const char* text = reinterpret_cast<const char*>(bytes.data());
  if (utf8) return wxString::FromUTF8(text, bytes.size());
  return wxString::From8BitData(text, bytes.size());
}

std::u32string Wide(const wxString& text) {
  std::u32string wide;
  for (const wxUniChar c : text) wide += char32_t(c.GetValue());
  return wide;
}

std::u32string Fold(std::u32string text) {
  for (char32_t& c : text)
    if (c >= 'a' && c <= 'z') c = c - 'a' + 'A';
  return text;
}

bool IsSeparator(char32_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The ranking table, written out over plain wide strings.
int ExpectedKind(std::u32string item, std::u32string search, bool caseSensitive) {
  if (!caseSensitive) {
    item = Fold(item);
    search = Fold(search);
  }
  if (item == search) return SEARCH_MATCH_EXACT;
  if (item.find(search) != std::u32string::npos) return SEARCH_MATCH_CONTAINS;
  size_t from = 0, i = 0;
  while (i < search.size()) {
    if (IsSeparator(search[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < search.size() && !IsSeparator(search[end])) ++end;
    const size_t at = item.find(search.substr(i, end - i), from);
    if (at == std::u32string::npos) return SEARCH_MATCH_NONE;
    from = at + (end - i);
    i = end;
  }
  return SEARCH_MATCH_WORDS;
}

// The text a reader sees: tags dropped, the five references decoded.
std::u32string VisibleText(const std::u32string& markup) {
  static const std::pair<std::u32string, char32_t> kReferences[] = {
      {U"&amp;", '&'}, {U"&lt;", '<'}, {U"&gt;", '>'}, {U"&quot;", '"'}, {U"&#39;", '\''}};
  std::u32string text;
  for (size_t i = 0; i < markup.size();) {
    if (markup[i] == '<') {
      const size_t close = markup.find('>', i);
      FUZZ_CHECK(close != std::u32string::npos);
      i = close + 1;
      continue;
    }
    if (markup[i] == '&') {
      bool known = false;
      for (const auto& [reference, character] : kReferences)
        if (markup.compare(i, reference.size(), reference) == 0) {
          text += character;
          i += reference.size();
          known = true;
          break;
        }
      FUZZ_CHECK(known);
      continue;
    }
    FUZZ_CHECK(markup[i] != '>');
    text += markup[i++];
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader input(data, size);
  const uint8_t flags = input.Byte();
  const bool caseSensitive = flags & 1;
  const bool utf8 = flags & 2;
  const wxString item = Decode(input.Bytes(input.Byte()), utf8);
  const wxString search = Decode(input.RestBytes(), utf8);

  const int kind = MatchItem(item, search, caseSensitive);
  FUZZ_CHECK(kind == ExpectedKind(Wide(item), Wide(search), caseSensitive));
  FUZZ_CHECK(FoldSearchCase(item).length() == item.length());

  const SearchColours colours;
  for (const int shown : {SEARCH_MATCH_EXACT, SEARCH_MATCH_CONTAINS, SEARCH_MATCH_WORDS})
    FUZZ_CHECK(VisibleText(Wide(FormatItem(item, shown, search, caseSensitive, colours))) == Wide(item));
  FUZZ_CHECK(VisibleText(Wide(FormatNoMatchRow(item, colours))) == Wide(item));
  return 0;
}
