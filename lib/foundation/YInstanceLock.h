#pragma once
// One running program per user data folder: a lock file that the running
// program holds locked (a POSIX record lock, which the system releases when
// the process ends however it ends, so a stale file is simply taken over)
// and that names its process id for people and tools. Release removes the
// file. The holding process
// must not open the file otherwise: closing any descriptor of it would end
// the lock.
#include <sys/types.h>

#include <string>

class YInstanceLock {
 public:
  enum class Result {
    Acquired,     // this process holds the lock
    HeldByOther,  // another live process holds it
    Unavailable,  // the file cannot be made or locked: no lock is held
  };

  YInstanceLock() = default;
  YInstanceLock(const YInstanceLock&) = delete;
  YInstanceLock& operator=(const YInstanceLock&) = delete;
  ~YInstanceLock() { Release(); }

  // Locks the file (created when missing) and writes this process's id into
  // it. With HeldByOther, holder is the other process's id (0 when the
  // system cannot say).
  Result Acquire(const char* path, pid_t& holder);
  void Release();
  bool IsHeld() const { return m_fd >= 0; }

 private:
  int m_fd = -1;
  std::string m_path;
};
