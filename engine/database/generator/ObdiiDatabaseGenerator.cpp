// Writes the program's own OBD-II database file from its CSV sources,
// encrypted with the default pass phrase of the database setting.
//   obdii_database_generator <output file> <table.csv>...
#include <cstdio>
#include <string>
#include <vector>

#include "engine/ObdiiContext.h"
#include "engine/database/generator/ObdiiDatabaseWriter.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <output file> <table.csv>...\n", argv[0]);
    return 2;
  }
  std::vector<std::string> sources(argv + 2, argv + argc);
  std::string error;
  if (!ObdiiWriteDatabase(argv[1], OBDII_DATABASE_DEFAULT_PASS_PHRASE, sources, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}
