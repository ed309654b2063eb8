#include "engine/internal/ObdiiPluginText.h"

#include <cstring>

#include "foundation/YEncoding.h"

size_t ObdiiPluginCutLength(const char* text, size_t length, size_t max) {
  if (length <= max) return length;
  size_t cut = max;
  // A continuation byte at the cut belongs to a character that starts before it.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

YString ObdiiPluginReadText(const char* field, size_t size) {
  YString text;
  if (!field || size == 0) return text;
  const size_t length = ObdiiPluginCutLength(field, strnlen(field, size), size - 1);
  YUtf8TextToAnsi(field, text, static_cast<int32_t>(length));
  return text;
}
