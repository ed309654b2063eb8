/*
 * Expands environment references by copying text to the output and looking up each name with
 * getenv on the way; text taken from a variable is appended without being scanned.
 */
#include "foundation/YEnvironment.h"

#include <cstdlib>
#include <cstring>

namespace {

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

YString YExpandEnvironment(const char* text) {
  YString out;
  if (!text) return out;
  out.Reserve(int32_t(std::strlen(text)) + 1);
  const char* p = text;
  while (*p) {
    char c = *p;
    if (c == '\\' && (p[1] == '%' || p[1] == '$')) {
      out.Append(p[1]);
      p += 2;
      continue;
    }
    if (c != '%' && c != '$') {
      out.Append(c);
      ++p;
      continue;
    }

    const char* asWritten = p++;
    char closing = 0;
    if (c == '%') {
      closing = '%';
    } else if (*p == '(') {
      closing = ')';
      ++p;
    } else if (*p == '{') {
      closing = '}';
      ++p;
    }
    const char* nameStart = p;
    while (IsNameChar(*p)) ++p;
    YString name;
    name.Append(nameStart, int32_t(p - nameStart));
    // A lone sign, as in 100%, has an empty name and is written back unchanged.
    const char* value = name.IsEmpty() ? nullptr : std::getenv(name.c_str());
    if (value) {
      out.Append(value);
    } else {
      out.Append(asWritten, int32_t(p - asWritten));
    }
    // The closing sign is consumed even when the variable is unset; in %A% the second % would
    // otherwise start a new reference.
    if (closing && *p == closing) {
      if (!value) out.Append(closing);
      ++p;
    }
  }
  return out;
}
