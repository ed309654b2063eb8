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

}  // namespace

YInstanceLock::Result YInstanceLock::Acquire(const char* path, pid_t& holder) {
  Release();
  holder = 0;
  const int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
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
  char text[32];
  const int length = std::snprintf(text, sizeof text, "%ld\n", static_cast<long>(getpid()));
  if (ftruncate(fd, 0) == 0) {
    const ssize_t written = pwrite(fd, text, static_cast<size_t>(length), 0);
    (void)written;  // the lock holds even when the id cannot be written
  }
  m_fd = fd;
  return Result::Acquired;
}

void YInstanceLock::Release() {
  if (m_fd < 0) return;
  // Closing the descriptor ends the lock; the file stays, to be taken over.
  close(m_fd);
  m_fd = -1;
}
