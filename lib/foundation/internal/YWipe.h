#pragma once
// Zeroes key material and digest state in a way the compiler cannot drop as
// a dead store.
#include <cstddef>

inline void YWipeMemory(void* bytes, size_t count) {
  volatile unsigned char* p = static_cast<volatile unsigned char*>(bytes);
  for (size_t i = 0; i < count; ++i) p[i] = 0;
}
