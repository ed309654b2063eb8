#pragma once
// The benchmarks that run the engine facade or the worker: an empty home
// and user data folder of their own, the build's data folder, and the
// facade with the generic vehicle's parameters.
#include <stdlib.h>

#include <string>

#include "engine/api/ObdiiInternalAPI.h"
#include "foundation/YFolders.h"
#include "support/LazyScriptSets.h"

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

// The facade ready to connect: its databases open, the generic vehicle and
// its parameters loaded, values reported to `logging`.
inline void PrepareGenericVehicle(ObdiiInternalAPI& api, LazyScriptSets& scripts, ObdiiHostFunction logging) {
  api.GetContext().SetScriptSetFactory(&scripts);
  api.Initialize("EN");
  api.SetHostCallback(OBDII_HOST_LOGGING, logging);
  api.OpenProgramDatabases(OBDII_DATABASE_DEFAULT_PASS_PHRASE);
  api.SelectVehicle("", "", "", "", "OBDII_GENERIC", 0);
  api.LoadParameterSet();
}
