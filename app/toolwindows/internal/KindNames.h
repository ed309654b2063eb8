#pragma once
// The class names of a family of kinds (dialogs, windows), indexed by kind,
// for the shell's requests that name a window by its class.
#include <cstddef>
#include <cstring>

// The kind named className; false when no kind of the family has that name.
template <typename Kind, size_t Count>
bool FindKindByClassName(const char* const (&names)[Count], const char* className, Kind& kind) {
  for (size_t i = 0; i < Count; ++i) {
    if (className && std::strcmp(names[i], className) == 0) {
      kind = Kind(i);
      return true;
    }
  }
  return false;
}
