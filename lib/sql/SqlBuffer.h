#pragma once
// SQL text formatted with SQLite's printf, whose "%q" doubles the single
// quotes of a value placed inside an SQL literal. For callers that build SQL
// text; values a caller can bind belong in SqlStatement's bind operations.

class SqlBuffer {
 public:
  SqlBuffer() = default;
  SqlBuffer(const SqlBuffer&) = delete;
  SqlBuffer& operator=(const SqlBuffer&) = delete;
  ~SqlBuffer();

  // Replaces the text; returns it (null when SQLite is out of memory).
  const char* Format(const char* format, ...);
  void Clear();

  const char* GetText() const { return text_; }
  operator const char*() const { return text_; }

 private:
  char* text_ = nullptr;
};
