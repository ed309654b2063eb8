#include "foundation/YInstanceLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

struct flock WholeFileLock(short type) {
  struct flock lock;
  std::memset(&lock, 0, sizeof lock);
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  return lock;
}

// Whether the descriptor's file is still the one the path names: a holder
// that ends cleanly removes the file, so a lock taken on the file it removed
// guards nothing.
bool StillNamedBy(int fd, const char* path) {
  struct stat opened;
  struct stat named;
  return fstat(fd, &opened) == 0 && stat(path, &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

}  // namespace

YInstanceLock::Result YInstanceLock::Acquire(const char* path, pid_t& holder) {
  Release();
  holder = 0;
  // A few tries: each lost one means another program removed the file
  // between our open and our lock, as its clean end does.
  int fd = -1;
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return Result::Unavailable;
    struct flock lock = WholeFileLock(F_WRLCK);
    if (fcntl(fd, F_SETLK, &lock) != 0) {
      const bool held = errno == EACCES || errno == EAGAIN;
      if (held) {
        struct flock probe = WholeFileLock(F_WRLCK);
        if (fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK) holder = probe.l_pid;
      }
      close(fd);
      return held ? Result::HeldByOther : Result::Unavailable;
    }
    if (!StillNamedBy(fd, path)) {
      close(fd);
      fd = -1;
    }
  }
  if (fd < 0) return Result::Unavailable;
  char text[32];
  const int length = std::snprintf(text, sizeof text, "%ld\n", static_cast<long>(getpid()));
  if (ftruncate(fd, 0) == 0) {
    const ssize_t written = pwrite(fd, text, static_cast<size_t>(length), 0);
    (void)written;  // the lock holds even when the id cannot be written
  }
  m_fd = fd;
  m_path = path;
  return Result::Acquired;
}

void YInstanceLock::Release() {
  if (m_fd < 0) return;
  // The file goes while still locked, so no other start can take the lock
  // on it and see it vanish; closing the descriptor then ends the lock.
  if (StillNamedBy(m_fd, m_path.c_str())) unlink(m_path.c_str());
  close(m_fd);
  m_fd = -1;
  m_path.clear();
}
