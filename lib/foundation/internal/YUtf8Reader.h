#pragma once
// YUtf8Reader: reads UTF-8 one character at a time, within the terminator
// and an optional count of bytes. Each bad piece of a malformed sequence
// (stray continuation bytes, overlong forms, bytes that never occur,
// sequences cut short) reads as one U+FFFD and never swallows the characters
// after it. Three-byte encodings of single surrogate halves read as those
// code points; callers that need scalar values refuse them.
#include <cstdint>

class YUtf8Reader {
 public:
  static constexpr uint32_t kReplacement = 0xFFFD;

  // count: the bytes to read, -1 for up to the terminator.
  YUtf8Reader(const char* text, int32_t count) : p_(reinterpret_cast<const unsigned char*>(text)), left_(count) {}

  // The next character; false at the end.
  bool Next(uint32_t& cp) {
    malformed_ = false;
    if (AtEnd(0)) return false;
    const unsigned char lead = p_[0];
    int more;
    unsigned char low = 0x80, high = 0xBF;  // range of the first continuation byte
    if (lead < 0x80) {
      cp = lead;
      Advance(1);
      return true;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      more = 1;
      cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      more = 2;
      cp = lead & 0x0F;
      if (lead == 0xE0) low = 0xA0;  // shorter forms are overlong
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      more = 3;
      cp = lead & 0x07;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
      return Bad(1, cp);
    }
    for (int i = 1; i <= more; ++i) {
      if (AtEnd(i) || p_[i] < low || p_[i] > high) return Bad(i, cp);
      cp = (cp << 6) | (p_[i] & 0x3F);
      low = 0x80;
      high = 0xBF;
    }
    Advance(more + 1);
    return true;
  }

  // Whether the character that Next gave last stands for a bad piece.
  bool Malformed() const { return malformed_; }
  // Where the next character starts.
  const char* Position() const { return reinterpret_cast<const char*>(p_); }

 private:
  bool Bad(int length, uint32_t& cp) {
    cp = kReplacement;
    malformed_ = true;
    Advance(length);
    return true;
  }
  bool AtEnd(int offset) const { return (left_ >= 0 && offset >= left_) || p_[offset] == 0; }
  void Advance(int n) {
    p_ += n;
    if (left_ >= 0) left_ -= n;
  }

  const unsigned char* p_;
  int32_t left_;
  bool malformed_ = false;
};
