/*
 * Checks XML names and repairs XML text, both on UTF-8 strings that end in a zero byte. Each
 * function decodes one code point at a time through YUtf8Reader and looks it up in tables of
 * allowed ranges. A bad name is refused, while a bad character in a text is replaced.
 */
#include "foundation/internal/YXmlText.h"

#include <cstdint>

#include "foundation/internal/YUtf8Reader.h"

namespace {

// Both ends belong to the range.
struct Range {
  uint32_t first, last;
};

// XML 1.0 (fifth edition) NameStartChar, without ':'.
const Range kNameStart[] = {
    {'A', 'Z'},         {'_', '_'},         {'a', 'z'},         {0xC0, 0xD6},       {0xD8, 0xF6},
    {0xF8, 0x2FF},      {0x370, 0x37D},     {0x37F, 0x1FFF},    {0x200C, 0x200D},   {0x2070, 0x218F},
    {0x2C00, 0x2FEF},   {0x3001, 0xD7FF},   {0xF900, 0xFDCF},   {0xFDF0, 0xFFFD},   {0x10000, 0xEFFFF},
};

// What NameChar adds to NameStartChar, ':' included.
const Range kNameMore[] = {
    {'-', '.'}, {'0', ':'}, {0xB7, 0xB7}, {0x300, 0x36F}, {0x203F, 0x2040},
};

// XML 1.0 Char.
const Range kChar[] = {
    {0x9, 0xA}, {0xD, 0xD}, {0x20, 0xD7FF}, {0xE000, 0xFFFD}, {0x10000, 0x10FFFF},
};

template <size_t N>
bool In(const Range (&ranges)[N], uint32_t cp) {
  for (const Range& range : ranges) {
    if (cp >= range.first && cp <= range.last) return true;
  }
  return false;
}

const char kReplacementUtf8[] = "\xEF\xBF\xBD";

}  // namespace

bool YXmlIsName(const char* utf8) {
  if (!utf8 || !*utf8) return false;
  YUtf8Reader reader(utf8, -1);
  uint32_t cp;
  for (bool first = true; reader.Next(cp); first = false) {
    if (reader.Malformed()) return false;
    // Later characters may come from either table: "a-1" passes, "-a" does not.
    if (!In(kNameStart, cp) && (first || !In(kNameMore, cp))) return false;
  }
  return true;
}

const char* YXmlCleanText(const char* utf8, std::string& scratch) {
  if (!utf8) return utf8;
  YUtf8Reader reader(utf8, -1);
  bool copying = false;
  const char* at = utf8;
  uint32_t cp;
  while (reader.Next(cp)) {
    const char* next = reader.Position();
    const bool bad = reader.Malformed() || !In(kChar, cp);
    if (bad && !copying) {
      // The first bad character starts the copy with everything before it; clean text is never
      // copied.
      scratch.assign(utf8, size_t(at - utf8));
      copying = true;
    }
    if (copying) {
      if (bad) {
        scratch.append(kReplacementUtf8, 3);
      } else {
        scratch.append(at, size_t(next - at));
      }
    }
    at = next;
  }
  // The result may point into scratch, which must then outlive it.
  return copying ? scratch.c_str() : utf8;
}
