#pragma once
// GTK's documented C functions, found in the process by name: the toolkit is
// loaded with wx, and its development headers are no build dependency.
#include <dlfcn.h>

// The function of that name, or null when the process has none (another
// toolkit, or an older GTK).
template <typename Function>
Function FindToolkitFunction(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}
