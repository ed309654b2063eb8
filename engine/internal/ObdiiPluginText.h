#pragma once
// Texts crossing the plug-in boundary: read only within the bytes a plug-in
// owns, and cut without splitting a UTF-8 character.
#include <cstddef>

#include "foundation/YString.h"

// The length of the longest start of text (length bytes) that fits in max
// bytes without splitting a character.
size_t ObdiiPluginCutLength(const char* text, size_t length, size_t max);
// The text of a field of `size` bytes that a plug-in filled: up to its NUL,
// and when the field holds none, its first size - 1 bytes cut to whole
// characters (as if the last byte were the NUL). Null reads as empty.
YString ObdiiPluginReadText(const char* field, size_t size);
template <size_t N>
YString ObdiiPluginReadText(const char (&field)[N]) {
  return ObdiiPluginReadText(field, N);
}
