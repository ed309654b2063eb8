#include "foundation/YFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

bool YFileCreate(const char* name) {
  if (name == nullptr) return false;
  FILE* file = std::fopen(name, "w");
  if (file == nullptr) return false;
  return std::fclose(file) == 0;
}

bool YFileExists(const char* name) {
  if (name == nullptr) return false;
  struct stat info;
  return stat(name, &info) == 0 || errno != ENOENT;
}
