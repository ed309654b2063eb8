#include "engine/ObdiiLibraryFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

bool ObdiiCheckLibraryFile(const char* path, YString& reason) {
  if (!path || path[0] != '/') {
    reason = "the path is not absolute";
    return false;
  }
  struct stat info;
  if (stat(path, &info) != 0) {
    reason.Format("the file cannot be found (%s)", strerror(errno));
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    reason = "it is not a regular file";
    return false;
  }
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    reason = "the file is writable by group or others";
    return false;
  }
  return true;
}
