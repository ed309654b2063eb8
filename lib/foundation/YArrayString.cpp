/*
 * Keeps an array of pointers to heap strings that it owns, on top of the raw slot storage of its
 * base. Strings enter through Insert, which copies them, and leave through RemoveAt, RemoveAll or
 * RemoveDuplicates, which delete them. The base only moves pointers, so closing a slot without
 * deleting its string first would leak the string.
 */
#include "foundation/YArrayString.h"

#include <memory>

namespace {

template <bool ascending, bool caseSensitive>
int CompareElements(const void* a, const void* b) {
  // a and b are the addresses of slots that each hold a YString*, hence the double dereference.
  // Swapping them gives descending order.
  const YString& l = **static_cast<YString* const*>(ascending ? a : b);
  const YString& r = **static_cast<YString* const*>(ascending ? b : a);
  return caseSensitive ? l.Compare(r) : l.CompareNoCase(r);
}

}  // namespace

YArrayString::YArrayString(const YArrayString& source) : YArrayOf() { Append(source); }

YArrayString::~YArrayString() { RemoveAll(); }

YArrayString& YArrayString::operator=(const YArrayString& source) {
  if (this != &source) {
    RemoveAll();
    Append(source);
  }
  return *this;
}

void YArrayString::Insert(const YString& text, uint32_t index) {
  // The copy is made first: text may be one of this array's own strings.
  std::unique_ptr<YString> copy(new YString(text));
  YArrayOf::Insert(copy.get(), index);
  // The array takes ownership only after the slot is filled; if Insert throws, the unique_ptr
  // still deletes the copy.
  copy.release();
}

void YArrayString::RemoveAt(uint32_t i) {
  if (i >= m_count) return;
  delete Data()[i];
  YArrayOf::RemoveAt(i);
}

void YArrayString::RemoveAll() {
  for (uint32_t i = 0; i < m_count; ++i) delete Data()[i];
  FreeStorage();
}

void YArrayString::Append(const YArrayString& other) {
  // If other were this array, each pass would raise other.m_count and the loop would not reach its
  // end.
  if (&other == this) return;
  for (uint32_t i = 0; i < other.m_count; ++i) Add(other.GetAt(i));
}

bool YArrayString::Find(const char* text, uint32_t* index, bool) const {
  return FindIgnoringCase(text, index, false);
}

bool YArrayString::ReverseFind(const char* text, uint32_t* index, bool) const {
  return FindIgnoringCase(text, index, true);
}

bool YArrayString::FindIgnoringCase(const char* text, uint32_t* index, bool fromEnd) const {
  for (uint32_t n = 0; n < m_count; ++n) {
    const uint32_t i = fromEnd ? m_count - 1 - n : n;
    if (Data()[i]->CompareNoCase(text) == 0) {
      if (index) *index = i;
      return true;
    }
  }
  return false;
}

void YArrayString::Sort(bool ascending, bool caseSensitive) {
  static int (*const comparisons[2][2])(const void*, const void*) = {
      {CompareElements<false, false>, CompareElements<false, true>},
      {CompareElements<true, false>, CompareElements<true, true>}};
  YArrayOf::Sort(comparisons[ascending][caseSensitive]);
}

void YArrayString::RemoveDuplicates(bool caseSensitive) {
  RemoveDuplicatesBy(
      [caseSensitive](const YString* a, const YString* b) {
        return (caseSensitive ? a->Compare(*b) : a->CompareNoCase(*b)) == 0;
      },
      [](YString* s) { delete s; });
}
