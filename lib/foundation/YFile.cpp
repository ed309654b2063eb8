#include "foundation/YFile.h"

#include <fcntl.h>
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

// The errno of the last failed write on this thread; 0 when none.
thread_local int t_writeFailure = 0;

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

YString YFileProblem(const char* name, bool write) {
  if (name == nullptr || *name == '\0') return YErrorText(ENOENT);
  // Each check is the operation itself, so that the answer is the system's
  // own (permission bits alone say nothing for the superuser or on a
  // read-only or special file system).
  struct stat info;
  if (stat(name, &info) == 0) {
    if (S_ISDIR(info.st_mode)) return YErrorText(EISDIR);
    if (S_ISREG(info.st_mode)) {
      const int fd = open(name, (write ? O_RDWR : O_RDONLY) | O_CLOEXEC);
      if (fd < 0) return YErrorText(errno);
      close(fd);
    }
    if (!write) return YString();
  } else if (errno != ENOENT || !write) {
    return YErrorText(errno);
  }
  // Writing creates files in the folder too (a missing file itself, a
  // temporary file to rename, a journal): it must exist and take one.
  std::string probe = FolderOf(name) + "/.yfile-probe-XXXXXX";
  const int fd = mkostemp(probe.data(), O_CLOEXEC);
  if (fd < 0) return YErrorText(errno);
  close(fd);
  unlink(probe.c_str());
  return YString();
}

YString YErrorText(int error) {
  char buffer[256];
  // The GNU form: the text may be a static string rather than the buffer.
  return YString(strerror_r(error, buffer, sizeof buffer));
}

void YNoteWriteFailure(int error) { t_writeFailure = error; }

void YForgetWriteFailure() { t_writeFailure = 0; }

YString YTakeWriteFailure() {
  const int error = t_writeFailure;
  t_writeFailure = 0;
  return error != 0 ? YErrorText(error) : YString();
}
