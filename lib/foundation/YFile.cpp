#include "foundation/YFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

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

namespace {

YString ErrorText(int error) {
  char buffer[256];
  // The GNU form: the text may be a static string rather than the buffer.
  return YString(strerror_r(error, buffer, sizeof buffer));
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

YString YFileProblem(const char* name, bool write) {
  if (name == nullptr || *name == '\0') return ErrorText(ENOENT);
  struct stat info;
  if (stat(name, &info) == 0) {
    if (S_ISDIR(info.st_mode)) return ErrorText(EISDIR);
    if (access(name, write ? R_OK | W_OK : R_OK) != 0) return ErrorText(errno);
    if (!write) return YString();
  } else if (errno != ENOENT || !write) {
    return ErrorText(errno);
  }
  // Writing creates files in the folder too (a missing file itself, a
  // temporary file to rename, a journal): it must exist and take them.
  const std::string folder = FolderOf(name);
  if (access(folder.c_str(), W_OK | X_OK) != 0) return ErrorText(errno);
  return YString();
}
