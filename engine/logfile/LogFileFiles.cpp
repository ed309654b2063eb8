// LogFile's file operations: a load reads the file in place; a save writes
// a new file beside the target and renames it over the target only once
// every byte is on disk, so a failed save leaves the old file as it was.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/logfile/LogFile.h"
#include "foundation/YFileStream.h"

namespace {

// A link is followed, so that saving through it replaces the file it names
// and the link stays.
std::string ResolveTarget(const char* path) {
  char* real = ::realpath(path, nullptr);
  if (!real) return path;
  const std::string resolved = real;
  std::free(real);
  return resolved;
}

// Permissions for the new file: the old file's, else what a newly created
// file would get.
mode_t NewFileMode(const char* path) {
  struct stat st;
  if (::stat(path, &st) == 0) return st.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

uint32_t LogFile::LoadFromFile(const char* path, const char* password, LogFileProgressCallback progress,
                               void* user) {
  YFileStream file;
  if (!path || file.Open(path, YSTREAM_ACCESS_READ, YSTREAM_OPEN_EXISTING) != YSTATUS_SUCCESS) {
    return LOGFILE_ERROR_OPEN;
  }
  return Read(&file, password, progress, user);
}

uint32_t LogFile::SaveToFile(const char* path, const char* password, LogFileProgressCallback progress,
                             void* user) {
  if (!path || *path == 0) return LOGFILE_ERROR_OPEN;
  const std::string target = ResolveTarget(path);
  // A file that may not be written is not replaced either.
  if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0) return LOGFILE_ERROR_OPEN;
  std::string temp = target + ".XXXXXX";
  const int fd = ::mkostemp(&temp[0], O_CLOEXEC);
  if (fd < 0) return LOGFILE_ERROR_OPEN;
  FILE* handle = ::fchmod(fd, NewFileMode(target.c_str())) == 0 ? ::fdopen(fd, "w+b") : nullptr;
  if (!handle) {
    ::close(fd);
    ::unlink(temp.c_str());
    return LOGFILE_ERROR_OPEN;
  }
  YFileStream file;
  file.Attach(handle);
  uint32_t result = Write(&file, password, progress, user);
  if (result == LOGFILE_SUCCESS &&
      (file.Flush() != YSTATUS_SUCCESS || ::fsync(::fileno(handle)) != 0)) {
    result = LOGFILE_ERROR_WRITE;
  }
  if (file.Close() != YSTATUS_SUCCESS && result == LOGFILE_SUCCESS) result = LOGFILE_ERROR_WRITE;
  if (result == LOGFILE_SUCCESS && ::rename(temp.c_str(), target.c_str()) != 0) result = LOGFILE_ERROR_WRITE;
  if (result != LOGFILE_SUCCESS) ::unlink(temp.c_str());
  return result;
}
