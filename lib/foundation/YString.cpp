/*
 * Implements a byte string and a 16-bit string, each owning a growable, null-terminated heap
 * block. An empty string may instead point at a shared static terminator, with capacity 0; Release
 * and the growth code recognise it by address, so it is neither freed nor resized. Most changes
 * follow one path: make a private copy if the source may overlap, Reserve room including the
 * terminator, move the bytes, then update length_. Searches return an index or -1, and the
 * extraction methods turn that into a new string through Mid. Parsing and case-blind comparison
 * use a fixed C locale.
 */
#include "foundation/YString.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <strings.h>

#include <utility>

namespace {

// Stands in for the block of a string that owns none. Because capacity_ is 0 then, a Reserve of 1
// or more moves the string to its own block before anything is written.
char g_emptyText[1] = {0};
char16_t g_emptyWideText[1] = {0};

// Slack added to every growth: strings grow by a fixed amount, never double.
constexpr int32_t kSlack = 16;

[[noreturn]] void OutOfMemory() {
  std::fputs("Fatal error: out of memory in text string\n", stderr);
  std::abort();
}

// A null block makes this a plain allocation. Callers pass a positive size, so a null result means
// that memory ran out; the program ends there, and no caller has to test for null.
void* CheckedRealloc(void* block, size_t bytes) {
  void* p = std::realloc(block, bytes);
  if (!p) OutOfMemory();
  return p;
}

// Number parsing follows the C locale whatever locale the program runs in,
// so a decimal point stays a point under a user's German locale.
locale_t CLocale() {
  // Created once, on first use, and kept for the life of the process.
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

// Covers the space and the codes 9 to 13, from tab to carriage return, independent of the locale.
bool IsAsciiSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

const char* NonNull(const char* text) { return text ? text : ""; }

}  // namespace

// ---- construction --------------------------------------------------------

YString::YString() : data_(g_emptyText), capacity_(0), length_(0), extra_(0) {}

YString::YString(int reserve) { Init(reserve); }

// Init must come first: the assignment reads data_ and capacity_, which are not set yet. It also
// reserves the room, so the assignment does not allocate again.
YString::YString(const YString& other) {
  Init(other.length_ + 1);
  *this = other;
}

YString::YString(YString&& other) noexcept
    : data_(other.data_), capacity_(other.capacity_), length_(other.length_), extra_(other.extra_) {
  // The block now belongs to this string; the source goes back to the shared empty text, so its
  // destructor frees nothing.
  other.data_ = g_emptyText;
  other.capacity_ = other.length_ = other.extra_ = 0;
}

YString::YString(const char* text) {
  text = NonNull(text);
  // For "abc" this asks for 4 bytes and Init allocates 20, so the assignment that follows finds
  // enough room.
  Init(static_cast<int32_t>(std::strlen(text)) + 1);
  *this = text;
}

YString::~YString() {
  Release();
  capacity_ = length_ = extra_ = 0;
}

// Leaves length_ and capacity_ as they were; each caller has to set them afterwards.
void YString::Release() {
  if (data_ != g_emptyText) std::free(data_);
  data_ = g_emptyText;
}

YString& YString::operator=(const YString& other) {
  if (this == &other) return *this;
  // Empty to empty needs no block, so none is allocated.
  if (data_ == g_emptyText && other.length_ == 0) return *this;
  Reserve(other.length_ + 1);
  SetText(other.data_, other.length_);
  return *this;
}

// Takes over the block and also extra_, which the copying assignment leaves alone.
YString& YString::operator=(YString&& other) noexcept {
  if (this == &other) return *this;
  Release();
  data_ = other.data_;
  capacity_ = other.capacity_;
  length_ = other.length_;
  extra_ = other.extra_;
  other.data_ = g_emptyText;
  other.capacity_ = other.length_ = other.extra_ = 0;
  return *this;
}

YString& YString::operator=(const char* text) {
  text = NonNull(text);
  if (text == data_) return *this;
  int32_t n = static_cast<int32_t>(std::strlen(text));
  if (data_ == g_emptyText && n == 0) return *this;
  // The source may lie inside this string's own storage: keep it alive
  // across the reallocation by copying first when it does.
  if (text >= data_ && text < data_ + capacity_) {
    // The source is a tail of this very text, so it fits without growing. The ranges may overlap,
    // hence memmove; the extra byte is the terminator.
    std::memmove(data_, text, static_cast<size_t>(n) + 1);
    length_ = n;
    return *this;
  }
  Reserve(n + 1);
  SetText(text, n);
  return *this;
}

// ---- storage -------------------------------------------------------------

void YString::Allocate(int32_t n) {
  data_ = static_cast<char*>(CheckedRealloc(nullptr, static_cast<size_t>(n)));
  capacity_ = n;
}

// Sets all the fields without freeing anything, so it is for construction only. With n of 0 or
// less the string stays on the shared empty text.
void YString::Init(int32_t n) {
  data_ = g_emptyText;
  capacity_ = length_ = extra_ = 0;
  if (n > 0) {
    Allocate(n + kSlack);
    data_[0] = 0;
  }
}

// Ensures room for n bytes, terminator included, and keeps the text. With capacity_ 20 and extra_
// 0, a request for 25 gives a block of 41. Pointers into the old block may be invalid afterwards.
void YString::Reserve(int32_t n) {
  if (capacity_ >= n) return;
  int32_t size = n + extra_ + kSlack;
  // The static empty text must not reach realloc, so the first growth allocates a new block.
  if (data_ == g_emptyText) {
    Allocate(size);
    data_[0] = 0;
    return;
  }
  data_ = static_cast<char*>(CheckedRealloc(data_, static_cast<size_t>(size)));
  capacity_ = size;
}

// Discards the text, unlike Reserve, and allocates exactly n bytes without slack. With n of 0 or
// less it returns to the shared empty text.
void YString::Reallocate(int32_t n) {
  Release();
  capacity_ = length_ = 0;
  if (n > 0) {
    Allocate(n);
    data_[0] = 0;
  }
}

// The caller must have reserved n + 1 bytes in a block of the string's own; there is no check
// here.
void YString::SetText(const char* src, int32_t n) {
  std::memmove(data_, src, static_cast<size_t>(n));
  data_[n] = 0;
  length_ = n;
}

// ---- comparison ----------------------------------------------------------

int YString::Compare(const char* text) const {
  int r = std::strcmp(data_, NonNull(text));  // strcmp compares as unsigned char
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// Only the sign of the result has a meaning, whereas Compare reduces its result to -1, 0 or 1.
int YString::CompareNoCase(const char* text) const {
  return strcasecmp_l(data_, NonNull(text), CLocale());
}

// ---- search --------------------------------------------------------------

int32_t YString::Find(const char* text) const {
  const char* p = std::strstr(data_, NonNull(text));
  return p ? static_cast<int32_t>(p - data_) : -1;
}

int32_t YString::Find(char c) const {
  const char* p = std::strchr(data_, c);
  return p ? static_cast<int32_t>(p - data_) : -1;
}

int32_t YString::ReverseFind(char c) const {
  const char* p = std::strrchr(data_, c);
  return p ? static_cast<int32_t>(p - data_) : -1;
}

// Scans forward and steps past each match, so overlapping occurrences are
// not seen: in "aaa" the last match of "aa" is at 0.
int32_t YString::ReverseFind(const char* text) const {
  text = NonNull(text);
  size_t n = std::strlen(text);
  if (n == 0) return -1;
  int32_t last = -1;
  const char* p = data_;
  while ((p = std::strstr(p, text)) != nullptr) {
    last = static_cast<int32_t>(p - data_);
    p += n;
  }
  return last;
}

// Steps past each match, so "aa" occurs twice in "aaaa". ReplaceFrom sizes its result from this
// count and must step in the same way.
int32_t YString::Count(int32_t start, const char* text) const {
  text = NonNull(text);
  size_t n = std::strlen(text);
  if (n == 0 || start < 0 || start > length_) return 0;
  int32_t count = 0;
  for (const char* p = data_ + start; (p = std::strstr(p, text)) != nullptr; p += n) ++count;
  return count;
}

// The test for an empty text is needed because Find reports it at 0.
bool YString::StartsWith(const char* text) const {
  return text && *text && Find(text) == 0;
}

bool YString::StartsWith(char c) const { return Find(c) == 0; }

bool YString::EndsWith(const char* text) const {
  if (!text || !*text) return false;
  int32_t pos = ReverseFind(text);
  return pos != -1 && pos == length_ - static_cast<int32_t>(std::strlen(text));
}

bool YString::EndsWith(char c) const {
  int32_t pos = ReverseFind(c);
  return pos != -1 && pos + 1 == length_;
}

// ---- extraction ----------------------------------------------------------

YString YString::Left(int32_t n) const { return Mid(0, n); }

// A negative start becomes 0 without shortening count. Comparing count with length_ - start avoids
// a sum that could overflow, and lets callers pass length_ to mean "up to the end".
YString YString::Mid(int32_t start, int32_t count) const {
  YString result;
  if (start < 0) start = 0;
  if (start >= length_ || count <= 0) return result;
  if (count > length_ - start) count = length_ - start;
  result.Reserve(count + 1);
  result.SetText(data_ + start, count);
  return result;
}

// Without a match the whole text comes back, as in AfterLast; BeforeLast and AfterFirst give an
// empty string instead.
YString YString::BeforeFirst(char c) const {
  int32_t pos = Find(c);
  return pos < 0 ? YString(*this) : Mid(0, pos);
}

YString YString::BeforeFirst(const char* text) const {
  int32_t pos = Find(text);
  return pos < 0 ? YString(*this) : Mid(0, pos);
}

YString YString::BeforeLast(char c) const {
  int32_t pos = ReverseFind(c);
  // A match at 0 has nothing before it, so it shares the empty result with a missing one.
  return pos <= 0 ? YString() : Mid(0, pos);
}

YString YString::AfterFirst(char c) const {
  int32_t pos = Find(c);
  return pos < 0 ? YString() : Mid(pos + 1, length_);
}

YString YString::AfterFirst(const char* text) const {
  text = NonNull(text);
  int32_t pos = Find(text);
  return pos < 0 ? YString() : Mid(pos + static_cast<int32_t>(std::strlen(text)), length_);
}

YString YString::AfterLast(char c) const {
  int32_t pos = ReverseFind(c);
  return pos < 0 ? YString(*this) : Mid(pos + 1, length_);
}

YString YString::AfterLast(const char* text) const {
  int32_t pos = ReverseFind(text);
  return pos < 0 ? YString(*this) : Mid(pos + static_cast<int32_t>(std::strlen(text)), length_);
}

// ---- modification --------------------------------------------------------

YString& YString::Clear() {
  // Never write the shared empty text: other threads read it at the same time.
  if (data_ != g_emptyText) data_[0] = 0;
  length_ = 0;
  return *this;
}

YString& YString::Trim() { return TrimLeft().TrimRight(); }

// Counts the leading spaces first and removes them in one move, rather than shifting the text once
// per character.
YString& YString::TrimLeft() {
  int32_t skip = 0;
  while (skip < length_ && IsAsciiSpace(data_[skip])) ++skip;
  if (skip > 0) Remove(0, skip);
  return *this;
}

YString& YString::TrimRight() {
  int32_t end = length_;
  while (end > 0 && IsAsciiSpace(data_[end - 1])) --end;
  // True only when something was trimmed, so the shared empty text is not written.
  if (end < length_) {
    data_[end] = 0;
    length_ = end;
  }
  return *this;
}

// Changes only a to z; other bytes, such as accented letters, stay as they are.
YString& YString::MakeUpper() {
  for (int32_t i = 0; i < length_; ++i) {
    if (data_[i] >= 'a' && data_[i] <= 'z') data_[i] = static_cast<char>(data_[i] - 'a' + 'A');
  }
  return *this;
}

// A position outside 0 to length_ leaves the string unchanged; length_ itself appends.
YString& YString::Insert(int32_t pos, const char* text) {
  text = NonNull(text);
  if (pos < 0 || pos > length_) return *this;
  int32_t n = static_cast<int32_t>(std::strlen(text));
  if (n == 0) return *this;
  // Copy the inserted text first: it may point into this string's storage.
  YString copy(text);
  Reserve(length_ + n + 1);
  // Opens the gap from the tail, terminator included. Inserting "XY" at 1 in "abcd" moves the 4
  // bytes of "bcd" and its terminator to index 3, and the length becomes 6.
  std::memmove(data_ + pos + n, data_ + pos, static_cast<size_t>(length_ - pos) + 1);
  std::memcpy(data_ + pos, copy.data_, static_cast<size_t>(n));
  length_ += n;
  return *this;
}

YString& YString::Prepend(const char* text) { return Insert(0, text); }

YString& YString::Prepend(char c) {
  // A null character makes this an empty text, so nothing is inserted.
  char text[2] = {c, 0};
  return Insert(0, text);
}

YString& YString::Append(const char* text) {
  text = NonNull(text);
  return Append(text, static_cast<int32_t>(std::strlen(text)));
}

// Copies exactly n bytes without looking for a terminator, so text must have at least that many.
YString& YString::Append(const char* text, int32_t n) {
  if (n <= 0) return *this;
  // The appended text may lie inside this string's storage (s.Append(s)).
  if (text >= data_ && text < data_ + capacity_) {
    YString copy;
    copy.Reserve(n + 1);
    copy.SetText(text, n);
    // The copy lies in another block, so this second call takes the direct path below and cannot
    // recurse again.
    return Append(copy.data_, n);
  }
  Reserve(length_ + n + 1);
  std::memcpy(data_ + length_, text, static_cast<size_t>(n));
  length_ += n;
  data_[length_] = 0;
  return *this;
}

YString& YString::Append(const YString& other) { return Append(other.data_, other.length_); }

// Closes the gap in place, terminator included; the capacity stays. A count that reaches past the
// end is cut to what is there.
YString& YString::Remove(int32_t pos, int32_t count) {
  if (pos < 0 || pos > length_ || count <= 0) return *this;
  if (count > length_ - pos) count = length_ - pos;
  if (count == 0) return *this;
  std::memmove(data_ + pos, data_ + pos + count, static_cast<size_t>(length_ - pos - count) + 1);
  length_ -= count;
  return *this;
}

YString& YString::RemoveLeft(int32_t n) { return Remove(0, n); }

YString& YString::RemoveRight(int32_t n) {
  // Without this limit a large n would make the start negative, and Remove would do nothing.
  if (n > length_) n = length_;
  return Remove(length_ - n, n);
}

// Replaces each match at or after start in a single pass; inserted text is not searched again, so
// replacing "a" by "aa" ends.
YString& YString::ReplaceFrom(int32_t start, const char* oldText, const char* newText) {
  oldText = NonNull(oldText);
  newText = NonNull(newText);
  if (start < 0 || start >= length_) return *this;
  int32_t occurrences = Count(start, oldText);
  if (occurrences == 0) return *this;
  int32_t oldLen = static_cast<int32_t>(std::strlen(oldText));
  int32_t newLen = static_cast<int32_t>(std::strlen(newText));
  // In "a,b,c" the 2 commas replaced by "--" give 5 + 2 * (2 - 1) = 7. The difference is negative
  // when the new text is shorter.
  int32_t resultLen = length_ + occurrences * (newLen - oldLen);

  // Both texts may point into this string, whose bytes are rewritten below.
  YString original(*this);
  YString sought(oldText);
  YString replacement(newText);
  Reserve(resultLen + 1);
  // The bytes before start are already in place, since Reserve keeps the text. Reading from the
  // copy lets the output run ahead of the input without overwriting what is still to be read.
  char* out = data_ + start;
  const char* in = original.data_ + start;
  const char* hit;
  while ((hit = std::strstr(in, sought.data_)) != nullptr) {
    size_t stretch = static_cast<size_t>(hit - in);
    std::memcpy(out, in, stretch);
    out += stretch;
    std::memcpy(out, replacement.data_, static_cast<size_t>(newLen));
    out += newLen;
    in = hit + oldLen;
  }
  // What follows the last match is copied unchanged.
  size_t rest = std::strlen(in);
  std::memcpy(out, in, rest);
  out[rest] = 0;
  length_ = resultLen;
  return *this;
}

YString& YString::Replace(const char* oldText, const char* newText) {
  return ReplaceFrom(0, oldText, newText);
}

YString& YString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
  return *this;
}

YString& YString::FormatV(const char* format, va_list args) {
  format = NonNull(format);
  // The format and the arguments may point into this string's own text: the
  // output is built in storage of its own and replaces the text only once
  // every argument has been read.
  YString out;
  // The move at the end replaces extra_ too, so the current setting is carried over first.
  out.extra_ = extra_;
  // A first estimate: the format, 32 bytes for the arguments, the present length, as the text
  // itself may be an argument, and a terminator.
  int32_t guess = static_cast<int32_t>(std::strlen(format)) + 32 + length_ + 1;
  for (;;) {
    // One byte more than vsnprintf is told about, so that the terminator written at index guess
    // stays inside the block.
    out.Reserve(guess + 1);
    // Every attempt needs the argument list from its start.
    va_list attempt;
    va_copy(attempt, args);
    int r = std::vsnprintf(out.data_, static_cast<size_t>(guess), format, attempt);
    va_end(attempt);
    out.data_[guess] = 0;
    if (r < 0) {  // an encoding error: nothing sensible to keep
      Clear();
      return *this;
    }
    // A result equal to guess does not fit, because the terminator needs a byte. For "%s" on an
    // empty string guess is 35; with 100 characters r is 100, the next guess is 101, and the
    // second attempt succeeds.
    if (r < guess) {
      out.length_ = r;
      *this = std::move(out);
      return *this;
    }
    // vsnprintf tells how much it needs: jump there rather than doubling blindly.
    guess = guess * 2 > r + 1 ? guess * 2 : r + 1;
  }
}

YString& YString::SetNumber(uint32_t value) {
  // The largest 32-bit value has 10 digits, so 20 bytes hold the number and its terminator.
  Reserve(20);
  length_ = std::snprintf(data_, 20, "%u", value);
  return *this;
}

YString YString::FromFormat(const char* format, ...) {
  YString result;
  va_list args;
  va_start(args, format);
  result.FormatV(format, args);
  va_end(args);
  return result;
}

// ---- numbers -------------------------------------------------------------

int YString::ToInt() const { return static_cast<int>(strtol_l(data_, nullptr, 10, CLocale())); }

long YString::ToLong(int radix) const { return strtol_l(data_, nullptr, radix, CLocale()); }

unsigned long YString::ToULong(int radix) const {
  return strtoul_l(data_, nullptr, radix, CLocale());
}

double YString::ToDouble() const { return strtod_l(data_, nullptr, CLocale()); }

// ---- concatenation -------------------------------------------------------

YString operator+(const YString& a, const YString& b) {
  YString r(a);
  return r.Append(b);
}

YString operator+(const YString& a, const char* b) {
  YString r(a);
  return r.Append(b);
}

YString operator+(const char* a, const YString& b) {
  // A null a becomes an empty string, so the result is then just b.
  YString r(a);
  return r.Append(b);
}

YString& YStringAppend(YString& s, const YString& value) { return s.Append(value); }
YString& YStringAppend(YString& s, const char* value) { return s.Append(value); }
YString& YStringAppend(YString& s, char value) { return s.Append(value); }

// ---- YWString ------------------------------------------------------------

YWString::YWString() : data_(g_emptyWideText), capacity_(0), length_(0), extra_(0) {}

// Delegates to the default constructor first, because the assignment reads fields that must
// already be set.
YWString::YWString(const YWString& other) : YWString() { *this = other; }

YWString::YWString(YWString&& other) noexcept
    : data_(other.data_), capacity_(other.capacity_), length_(other.length_), extra_(other.extra_) {
  other.data_ = g_emptyWideText;
  other.capacity_ = other.length_ = other.extra_ = 0;
}

YWString::~YWString() {
  Release();
  capacity_ = length_ = extra_ = 0;
}

YWString& YWString::operator=(const YWString& other) {
  if (this == &other) return *this;
  // Keeps the block already owned, so a shorter text is copied without allocating. Append returns
  // at once when the other string is empty.
  Clear();
  return Append(other.data_, other.length_);
}

YWString& YWString::operator=(YWString&& other) noexcept {
  if (this == &other) return *this;
  Release();
  data_ = other.data_;
  capacity_ = other.capacity_;
  length_ = other.length_;
  extra_ = other.extra_;
  other.data_ = g_emptyWideText;
  other.capacity_ = other.length_ = other.extra_ = 0;
  return *this;
}

void YWString::Release() {
  if (data_ != g_emptyWideText) std::free(data_);
  data_ = g_emptyWideText;
}

// Compares the lengths first, then the raw units, so null units within the length count as well.
bool YWString::operator==(const YWString& other) const {
  return length_ == other.length_ &&
         std::memcmp(data_, other.data_, static_cast<size_t>(length_) * sizeof(char16_t)) == 0;
}

YWString& YWString::Clear() {
  // Never write the shared empty text: other threads read it at the same time.
  if (data_ != g_emptyWideText) data_[0] = 0;
  length_ = 0;
  return *this;
}

YWString& YWString::Append(const char16_t* text) {
  if (!text) return *this;
  int32_t n = 0;
  while (text[n]) ++n;
  return Append(text, n);
}

// Here n, length_ and capacity_ count 16-bit units; only the memory calls need bytes.
YWString& YWString::Append(const char16_t* text, int32_t n) {
  if (n <= 0) return *this;
  if (text >= data_ && text < data_ + capacity_) {
    YWString copy;
    copy.Append(text, n);  // copy.data_ is a different block
    return Append(copy.data_, n);
  }
  Reserve(length_ + n + 1);
  std::memcpy(data_ + length_, text, static_cast<size_t>(n) * sizeof(char16_t));
  length_ += n;
  data_[length_] = 0;
  return *this;
}

// Stores a null unit like any other, as the length is given as 1 and not measured.
YWString& YWString::Append(char16_t c) { return Append(&c, 1); }

// Drops the old text and allocates exactly n units, terminator included.
void YWString::Reallocate(int32_t n) {
  Release();
  capacity_ = length_ = 0;
  if (n > 0) {
    data_ = static_cast<char16_t*>(CheckedRealloc(nullptr, static_cast<size_t>(n) * sizeof(char16_t)));
    capacity_ = n;
    data_[0] = 0;
  }
}

// One realloc call serves both cases: a null block for the first allocation, the owned block
// afterwards. wasEmpty is noted beforehand because data_ is overwritten, and a new block still
// needs its terminator.
void YWString::Reserve(int32_t n) {
  if (capacity_ >= n) return;
  int32_t size = n + extra_ + kSlack;
  bool wasEmpty = data_ == g_emptyWideText;
  data_ = static_cast<char16_t*>(
      CheckedRealloc(wasEmpty ? nullptr : data_, static_cast<size_t>(size) * sizeof(char16_t)));
  if (wasEmpty) data_[0] = 0;
  capacity_ = size;
}
