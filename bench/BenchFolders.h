#pragma once
// The benchmarks that run the engine facade or the worker: an empty home
// and user data folder of their own, and the build's data folder.
#include <stdlib.h>

#include <string>

#include "foundation/YFolders.h"

inline void UseTemporaryFolders() {
  static bool done = false;
  if (done) return;
  done = true;
  char pattern[] = "/tmp/benchhomeXXXXXX";
  if (mkdtemp(pattern)) {
    setenv("HOME", pattern, 1);
    setenv("XDG_DATA_HOME", (std::string(pattern) + "/data").c_str(), 1);
  }
  YSetProgramDataFolderForTesting(VEXDRAL_BUILD_DATA_DIR);
}
