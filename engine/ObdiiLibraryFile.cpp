#include "engine/ObdiiLibraryFile.h"

#include <dlfcn.h>
#include <link.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool OwnedByRootOrUser(const struct stat& info) { return info.st_uid == 0 || info.st_uid == ::geteuid(); }

// A folder whose entries nobody else can replace.
bool CheckFolder(int fd, const std::string& shown, YString& reason) {
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    reason.Format("the folder %s cannot be read (%s)", shown.c_str(), std::strerror(errno));
    return false;
  }
  if (!OwnedByRootOrUser(info)) {
    reason.Format("the folder %s is owned by another user", shown.c_str());
    return false;
  }
  // With the sticky bit only an entry's owner may rename or remove it.
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (info.st_mode & S_ISVTX) == 0) {
    reason.Format("the folder %s is writable by group or others", shown.c_str());
    return false;
  }
  return true;
}

// Opens the folder `real` (a resolved absolute path) one component after the
// other without following links, checking each; -1 with the reason.
int OpenCheckedFolder(const std::string& real, YString& reason) {
  int dir = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) {
    reason.Format("the folder / cannot be opened (%s)", std::strerror(errno));
    return -1;
  }
  if (!CheckFolder(dir, "/", reason)) {
    ::close(dir);
    return -1;
  }
  std::string shown;
  size_t at = 1;
  while (at < real.size()) {
    size_t end = real.find('/', at);
    if (end == std::string::npos) end = real.size();
    const std::string part = real.substr(at, end - at);
    at = end + 1;
    if (part.empty()) continue;
    shown += "/" + part;
    const int next = ::openat(dir, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    ::close(dir);
    if (next < 0) {
      // A link here appeared after the path was resolved.
      reason.Format("the folder %s cannot be opened (%s)", shown.c_str(), std::strerror(errno));
      return -1;
    }
    dir = next;
    if (!CheckFolder(dir, shown, reason)) {
      ::close(dir);
      return -1;
    }
  }
  return dir;
}

// The name the checked file is loaded under: its descriptor. The loader
// looks for an earlier library by the name it was loaded under before it
// compares files, and a library that cannot be unloaded (C++ unique symbols)
// keeps its name, so descriptor numbers used again must not be spelled
// again: the load count goes into the path in binary, one "./" or "../fd/"
// per bit, each leading back to the descriptor folder.
std::string DescriptorPath(int fd) {
  static std::atomic<uint64_t> loads{0};
  std::string path = "/proc/self/fd/";
  for (uint64_t n = ++loads; n != 0; n >>= 1) path += (n & 1) ? "../fd/" : "./";
  return path + std::to_string(fd);
}

// The loader's error without the "NAME: " it puts before errors of the
// library it loaded under that name.
YString LoaderReason(const char* error, const char* loadedName) {
  const size_t length = loadedName ? std::strlen(loadedName) : 0;
  if (length > 0 && std::strncmp(error, loadedName, length) == 0 && std::strncmp(error + length, ": ", 2) == 0)
    error += length + 2;
  return error;
}

}  // namespace

ObdiiLibraryFile::~ObdiiLibraryFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool ObdiiLibraryFile::Open(const char* path, YString& reason) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!path || path[0] != '/') {
    reason = "the path is not absolute";
    return false;
  }
  const std::string text = path;
  const size_t slash = text.rfind('/');
  const std::string name = text.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") {
    reason = "it is not a regular file";
    return false;
  }
  char* real = ::realpath(slash == 0 ? "/" : text.substr(0, slash).c_str(), nullptr);
  if (!real) {
    reason.Format("the file cannot be found (%s)", std::strerror(errno));
    return false;
  }
  const std::string folder = real;
  std::free(real);
  const int dir = OpenCheckedFolder(folder, reason);
  if (dir < 0) return false;
  // Non-blocking, so that a FIFO put there cannot stall the open.
  const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  const int openError = errno;
  ::close(dir);
  if (fd < 0) {
    if (openError == ELOOP)
      reason = "it is a symbolic link";
    else
      reason.Format("the file cannot be found (%s)", std::strerror(openError));
    return false;
  }
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    reason = "it is not a regular file";
  } else if (!OwnedByRootOrUser(info)) {
    reason = "the file is owned by another user";
  } else if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    reason = "the file is writable by group or others";
  } else {
    fd_ = fd;
    return true;
  }
  ::close(fd);
  return false;
}

void* ObdiiLibraryFile::Load(YString& reason) {
  if (fd_ < 0) {
    reason = "no library file is open";
    return nullptr;
  }
  // The very file checked, whatever its name leads to by now.
  dlerror();
  const std::string name = DescriptorPath(fd_);
  void* handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* error = dlerror();
    reason = error ? LoaderReason(error, name.c_str()) : YString("unknown");
  }
  ::close(fd_);
  fd_ = -1;
  return handle;
}

void* ObdiiLibraryFile::FindSymbol(void* handle, const char* name, YString& reason) {
  dlerror();
  void* address = ::dlsym(handle, name);
  if (address) return address;
  const char* error = dlerror();
  if (!error) {
    reason = "the export is null";
    return nullptr;
  }
  // Kept before dlinfo, which may replace it.
  const std::string text = error;
  struct link_map* library = nullptr;
  const bool named = ::dlinfo(handle, RTLD_DI_LINKMAP, &library) == 0 && library;
  reason = LoaderReason(text.c_str(), named ? library->l_name : nullptr);
  return nullptr;
}
