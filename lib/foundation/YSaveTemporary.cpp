/*
 * Creates, locks and renames the temporary file of a save, and sweeps away those that killed saves
 * left. Construction sweeps the target's folder, then creates a randomly named file there and
 * holds a flock on it; the caller writes through OpenStream, flushes, and calls Sync and then
 * ReplaceTarget. The lock joins both halves: the sweep deletes a file only after taking its lock,
 * so one whose save holds the lock stays.
 */
#include "foundation/YSaveTemporary.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "foundation/YFile.h"

namespace {

constexpr char kPrefix[] = ".save-";
constexpr char kSuffix[] = ".tmp";
constexpr size_t kHexDigits = 8;

bool IsOurName(const char* name) {
  const size_t prefix = sizeof kPrefix - 1;
  const size_t suffix = sizeof kSuffix - 1;
  // The length must be 6 + 8 + 4 = 18, as in ".save-0012abcd.tmp"; checking it first keeps the
  // offsets below inside the name.
  if (std::strlen(name) != prefix + kHexDigits + suffix) return false;
  if (std::strncmp(name, kPrefix, prefix) != 0 || std::strcmp(name + prefix + kHexDigits, kSuffix) != 0) return false;
  for (size_t i = prefix; i < prefix + kHexDigits; ++i) {
    const char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

void YRemoveSaveLeftovers(const std::string& folder) {
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  DIR* listing = ::fdopendir(dir);
  // fdopendir takes over the descriptor only when it succeeds; after that closedir closes it.
  if (!listing) {
    ::close(dir);
    return;
  }
  while (const dirent* entry = ::readdir(listing)) {
    if (!IsOurName(entry->d_name)) continue;
    // O_NOFOLLOW refuses a symbolic link under such a name, and O_NONBLOCK keeps a named pipe from
    // blocking the open.
    const int fd = ::openat(dir, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      ::unlinkat(dir, entry->d_name, 0);
    }
    ::close(fd);
  }
  ::closedir(listing);
}

namespace {

mode_t SavedMode(const std::string& target, YSaveAccess access) {
  mode_t mode = 0;
  struct stat old;
  if (::stat(target.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    // umask can only be read by setting it, so the old mask is put back at once. With mask 022 a
    // new file gets 0666 & ~022 = 0644, and 0600 when private.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  return access == YSaveAccess::Private ? mode & 0700 : mode;
}

// Creates and locks the temporary file; its descriptor, or -1.
int CreateLocked(const std::string& target, YSaveAccess access, std::string& name) {
  // A file that may not be written is not replaced either.
  if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0) {
    YNoteWriteFailure(errno);
    return -1;
  }
  // Keeps the trailing slash: "/a/b.txt" gives "/a/". Without a slash, npos + 1 is 0 and the
  // folder is empty, the current one.
  const std::string folder = target.substr(0, target.rfind('/') + 1);
  YRemoveSaveLeftovers(folder);
  // Private files never exist with wider permissions, not even briefly.
  const mode_t createMode = access == YSaveAccess::Private ? 0600 : 0666;
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char file[24];
    std::snprintf(file, sizeof file, "%s%08x%s", kPrefix, unsigned(random()), kSuffix);
    name = folder + file;
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      YNoteWriteFailure(errno);
      return -1;
    }
    // Another save's clean-up may take the file before it is locked; it
    // then removes it. A file system without locks leaves it unlocked.
    const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    struct stat st;
    // A link count of 0 means a clean-up deleted the name between open and flock, leaving nothing
    // to rename; another name is tried.
    if (taken || ::fstat(fd, &st) != 0 || st.st_nlink == 0) {
      ::close(fd);
      continue;
    }
    // Unlike the mode given to open, fchmod is not cut by the umask, so the target's permissions
    // are reproduced exactly.
    if (::fchmod(fd, SavedMode(target, access)) != 0) {
      YNoteWriteFailure(errno);
      ::close(fd);
      ::unlink(name.c_str());
      return -1;
    }
    return fd;
  }
  return -1;
}

}  // namespace

std::string YResolveSaveTarget(const char* path) {
  char* real = ::realpath(path, nullptr);
  if (!real) return path;
  const std::string resolved = real;
  std::free(real);
  return resolved;
}

YSaveTemporary::YSaveTemporary(const std::string& target, YSaveAccess access) : target_(target) {
  YForgetWriteFailure();
  fd_ = CreateLocked(target, access, name_);
}

YSaveTemporary::~YSaveTemporary() {
  if (fd_ < 0) return;
  // After the rename the old name is no longer this save's to delete. Otherwise it goes before the
  // close, while the lock is still held.
  if (!replaced_) ::unlink(name_.c_str());
  ::close(fd_);
}

FILE* YSaveTemporary::OpenStream(const char* mode) {
  if (fd_ < 0) return nullptr;
  // The duplicate shares the open file with fd_, so the flock lasts until both are closed and
  // fsync on fd_ covers what the stream wrote.
  const int fd = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
  FILE* stream = fd >= 0 ? ::fdopen(fd, mode) : nullptr;
  if (stream) return stream;
  YNoteWriteFailure(errno);
  if (fd >= 0) ::close(fd);
  return nullptr;
}

bool YSaveTemporary::Sync() {
  if (fd_ >= 0 && ::fsync(fd_) == 0) return true;
  YNoteWriteFailure(fd_ >= 0 ? errno : EBADF);
  return false;
}

bool YSaveTemporary::ReplaceTarget() {
  // The rename swaps the file in atomically. Sync has to come first, or a crash could leave the
  // target's name on incomplete data.
  replaced_ = fd_ >= 0 && ::rename(name_.c_str(), target_.c_str()) == 0;
  if (!replaced_ && fd_ >= 0) YNoteWriteFailure(errno);
  return replaced_;
}

void YIgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }
