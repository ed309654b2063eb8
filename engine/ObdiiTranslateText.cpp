/*
 * Passes English texts through an optional translation hook and prints translated debug lines. A
 * translated format is used only if its conversions match those of the English one, because both
 * are filled from the same argument list. The finished text then goes out through the ordinary
 * debug print.
 */
#include "engine/ObdiiTranslateText.h"

#include <atomic>

#include "engine/ObdiiTrace.h"

namespace {

std::atomic<ObdiiTranslateFunction> g_translate{nullptr};

// The conversion characters of a format in order ("%%" is none).
YString Conversions(const char* format) {
  YString result;
  for (const char* p = format; *p; ++p) {
    if (*p != '%') continue;
    ++p;
    if (*p == '%') continue;
    while (*p && !((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z'))) {
      // A width or position taken from the arguments counts as a conversion.
      if (*p == '*' || *p == '$') result.Append(*p);
      ++p;
    }
    // A format that ends inside a conversion must stop here, as the loop's own increment would
    // step past the terminator.
    if (!*p) break;
    result.Append(*p);
  }
  return result;
}

}  // namespace

YString Obdii_TranslateText(const char* text) {
  ObdiiTranslateFunction function = g_translate.load();
  return function ? function(text) : YString(text);
}

void Obdii_SetTranslateFunction(ObdiiTranslateFunction function) { g_translate.store(function); }

void ObdiiDebugPrintTranslated(uint32_t level, const char* format, ...) {
  va_list args;
  va_start(args, format);
  ObdiiDebugPrintTranslatedV(level, format, args);
  va_end(args);
}

void ObdiiDebugPrintTranslatedV(uint32_t level, const char* format, va_list args) {
  // The same test as in ObdiiDebugPrint, made early so that a filtered line costs no translation
  // or formatting.
  if ((level & 0xFFu) > ObdiiGetDebugLevel()) return;
  YString translated = Obdii_TranslateText(format);
  // The pointer may refer to the buffer of the local translation, which therefore has to live
  // until FormatV is done.
  const char* used = Conversions(translated) == Conversions(format) ? translated.c_str() : format;
  YString text;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  text.FormatV(used, args);
#pragma GCC diagnostic pop
  ObdiiDebugPrint(level, "%s", text.c_str());
}
