#pragma once
// YString: the program's narrow text string (UTF-8, NUL-terminated, owned
// exclusively). YWString: its twin of 16-bit units.
//
// Storage grows to exactly what is needed plus 16 (plus `extra`), never by
// doubling; growth uses realloc so that the block can grow in place. Empty
// strings that own nothing share one static empty text and cost no allocation.
#include <cstdarg>
#include <cstdint>

class YString {
 public:
  YString();
  explicit YString(int reserve);
  YString(const YString& other);
  YString(YString&& other) noexcept;
  YString(const char* text);  // NOLINT: implicit by design, like the C text it wraps
  ~YString();

  YString& operator=(const YString& other);
  YString& operator=(YString&& other) noexcept;
  YString& operator=(const char* text);

  // Storage primitives.
  void Allocate(int32_t n);
  void Init(int32_t n);
  void Reserve(int32_t n);
  void Reallocate(int32_t n);
  void SetText(const char* src, int32_t n);

  // Access.
  char* GetBuffer() { return data_; }
  const char* c_str() const { return data_; }
  operator const char*() const { return data_; }
  int32_t Length() const { return length_; }
  int32_t GetCapacity() const { return capacity_; }
  bool IsEmpty() const { return length_ == 0; }
  char& operator[](int32_t i) { return data_[i]; }
  const char& operator[](int32_t i) const { return data_[i]; }
  char* GetLast() { return length_ > 0 ? data_ + length_ - 1 : data_; }

  // Comparison.
  int Compare(const char* text) const;
  int CompareNoCase(const char* text) const;
  bool operator==(const char* text) const { return Compare(text) == 0; }
  bool operator!=(const char* text) const { return Compare(text) != 0; }
  bool operator==(const YString& other) const { return Compare(other.data_) == 0; }
  bool operator!=(const YString& other) const { return Compare(other.data_) != 0; }

  // Search: positions are byte offsets, -1 when absent.
  int32_t Find(const char* text) const;
  int32_t Find(char c) const;
  int32_t ReverseFind(char c) const;
  int32_t ReverseFind(const char* text) const;
  int32_t Count(int32_t start, const char* text) const;
  bool StartsWith(const char* text) const;
  bool StartsWith(char c) const;
  bool EndsWith(const char* text) const;
  bool EndsWith(char c) const;

  // Extraction.
  YString Left(int32_t n) const;
  YString Mid(int32_t start, int32_t count) const;
  YString BeforeFirst(char c) const;
  YString BeforeFirst(const char* text) const;
  YString BeforeLast(char c) const;
  YString AfterFirst(char c) const;
  YString AfterFirst(const char* text) const;
  YString AfterLast(char c) const;
  YString AfterLast(const char* text) const;

  // Modification in place.
  YString& Clear();
  YString& Trim();
  YString& TrimLeft();
  YString& TrimRight();
  YString& MakeUpper();
  YString& Insert(int32_t pos, const char* text);
  YString& Prepend(const char* text);
  YString& Prepend(char c);
  YString& Append(const char* text);
  YString& Append(const char* text, int32_t n);
  YString& Append(char c) {
    // Inline: appending one character into spare room is the hot path of text building.
    // Locals first and the length stored last, so the compiler need not
    // reload the fields after each byte store.
    int32_t n = length_;
    if (n + 2 > capacity_) Reserve(n + 2);
    char* d = data_;
    d[n] = c;
    d[n + 1] = 0;
    length_ = n + 1;
    return *this;
  }
  YString& Append(const YString& other);
  YString& Remove(int32_t pos, int32_t count);
  YString& RemoveLeft(int32_t n);
  YString& RemoveRight(int32_t n);
  YString& ReplaceFrom(int32_t start, const char* oldText, const char* newText);
  YString& Replace(const char* oldText, const char* newText);
  YString& Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
  YString& FormatV(const char* format, va_list args) __attribute__((format(printf, 2, 0)));
  YString& SetNumber(uint32_t value);

  YString& operator+=(const YString& other) { return Append(other); }
  YString& operator+=(const char* text) { return Append(text); }
  YString& operator+=(char c) { return Append(c); }

  static YString FromFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

  // Number parsing with the C run time's rules (C locale), no error report.
  int ToInt() const;
  long ToLong(int radix = 10) const;
  unsigned long ToULong(int radix = 10) const;
  double ToDouble() const;

 private:
  void Release();

  char* data_;
  int32_t capacity_;
  int32_t length_;
  int32_t extra_;
};

YString operator+(const YString& a, const YString& b);
YString operator+(const YString& a, const char* b);
YString operator+(const char* a, const YString& b);

YString& YStringAppend(YString& s, const YString& value);
YString& YStringAppend(YString& s, const char* value);
YString& YStringAppend(YString& s, char value);

// 16-bit twin of YString (UTF-16 code units).
class YWString {
 public:
  YWString();
  YWString(const YWString& other);
  YWString(YWString&& other) noexcept;
  ~YWString();
  YWString& operator=(const YWString& other);
  YWString& operator=(YWString&& other) noexcept;

  const char16_t* c_str() const { return data_; }
  char16_t* GetBuffer() { return data_; }
  int32_t Length() const { return length_; }
  int32_t GetCapacity() const { return capacity_; }
  bool IsEmpty() const { return length_ == 0; }
  bool operator==(const YWString& other) const;
  bool operator!=(const YWString& other) const { return !(*this == other); }

  YWString& Clear();
  YWString& Append(const char16_t* text);
  YWString& Append(const char16_t* text, int32_t n);
  YWString& Append(char16_t c);
  void Reallocate(int32_t n);
  void Reserve(int32_t n);

 private:
  void Release();

  char16_t* data_;
  int32_t capacity_;
  int32_t length_;
  int32_t extra_;
};
