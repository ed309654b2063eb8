#pragma once
// A full disk under one open file, without a full disk: the descriptor this
// process holds open on the file is made to point at /dev/full, so that
// every later write through it fails with ENOSPC ("No space left on
// device"), as the system reports a full disk.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

// True when a descriptor open on path was found and swapped.
inline bool FillDiskUnder(const std::string& path) {
  DIR* fds = ::opendir("/proc/self/fd");
  if (!fds) return false;
  int found = -1;
  while (const dirent* entry = ::readdir(fds)) {
    char target[PATH_MAX];
    const std::string link = std::string("/proc/self/fd/") + entry->d_name;
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
    if (n > 0 && std::string(target, size_t(n)) == path) found = std::atoi(entry->d_name);
  }
  ::closedir(fds);
  if (found < 0) return false;
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (full < 0) return false;
  const bool swapped = ::dup3(full, found, O_CLOEXEC) == found;
  ::close(full);
  return swapped;
}
