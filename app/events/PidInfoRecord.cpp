#include "app/events/PidInfoRecord.h"

#include <cstring>

void SetPidInfoText(char* field, uint32_t size, const char* text) {
  if (size == 0) return;
  size_t length = text ? std::strlen(text) : 0;
  if (length > size - 1) {
    length = size - 1;
    // Step back over continuation bytes so the cut lands on a character start.
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  }
  if (length) std::memcpy(field, text, length);
  std::memset(field + length, 0, size - length);
}
