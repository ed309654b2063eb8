#pragma once
// Growable array of texts. Each element is the array's own heap copy of the
// string it was given, deleted when it leaves the array.
#include "foundation/YArrayBase.h"
#include "foundation/YString.h"

class YArrayString : protected YArrayOf<YString*> {
public:
  YArrayString() = default;
  // Adds a copy of every source string (so capacity follows the growth rule).
  YArrayString(const YArrayString& source);
  ~YArrayString();
  YArrayString& operator=(const YArrayString& source);

  using YArrayOf::GetCount;
  using YArrayOf::IsEmpty;
  // No bounds check: the caller keeps i < count.
  YString& GetAt(uint32_t i) { return *Data()[i]; }
  const YString& GetAt(uint32_t i) const { return *Data()[i]; }

  // Stores a copy of text at min(index, count).
  void Insert(const YString& text, uint32_t index);
  void Add(const YString& text) { Insert(text, m_count); }
  // Deletes string i; nothing when i >= count.
  void RemoveAt(uint32_t i);
  void RemoveAll();
  // Adds a copy of every string of other; nothing when other is this array.
  void Append(const YArrayString& other);

  // Look for the first (Find) or last (ReverseFind) string equal to text
  // ignoring ASCII case; index receives its position. caseFlag is accepted
  // from callers that pass one but never narrows the match: the lookups that
  // use these rely on finding a string that differs only in case.
  bool Find(const char* text, uint32_t* index = nullptr, bool caseFlag = false) const;
  bool ReverseFind(const char* text, uint32_t* index = nullptr, bool caseFlag = false) const;

  // qsort by byte order (caseSensitive) or ignoring ASCII case; not stable.
  void Sort(bool ascending, bool caseSensitive);
  // qsort with the caller's comparison; it receives the addresses of two
  // elements, each a YString*.
  void SortBy(int (*compare)(const void*, const void*)) { YArrayOf::Sort(compare); }
  // Keeps the first of every group of equal strings, in order.
  void RemoveDuplicates(bool caseSensitive);

private:
  bool FindIgnoringCase(const char* text, uint32_t* index, bool fromEnd) const;
};
