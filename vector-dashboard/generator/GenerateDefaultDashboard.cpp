// Writes the default vector dashboard to the path given, through the
// dashboard file's own writer: the build runs it to put
// "vortyx/default.vgz" into the data folder. Exits with the writer's result.
#include <cstdio>

#include "vector-dashboard/KelvoEngine.h"
#include "vector-dashboard/KelvoboardFile.h"
#include "vector-dashboard/Kelvoboard.h"
#include "vector-dashboard/generator/DefaultDashboard.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.vgz\n", argv[0]);
    return 64;
  }
  Kelvoboard* board = BuildDefaultDashboard();
  const int result = KelvoboardFile().Save(argv[1], board);
  Kelvo_DeleteObject(board);
  if (result != kKelvoFileOk) std::fprintf(stderr, "%s: cannot write %s (result %d)\n", argv[0], argv[1], result);
  return result;
}
