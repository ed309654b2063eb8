#pragma once
// A disk that takes no more, without a full disk: while this lives, files
// may not grow past `bytes` (RLIMIT_FSIZE), and a write past that fails
// with EFBIG ("File too large") instead of ending the program with SIGXFSZ.
// RLIM_INFINITY leaves the limit as it is.
#include <signal.h>
#include <sys/resource.h>

class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t bytes) : m_handler(::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &m_before);
    rlimit limited = m_before;
    if (bytes != RLIM_INFINITY) limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~ScopedFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_before);
    ::signal(SIGXFSZ, m_handler);
  }
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  rlimit m_before{};
  sighandler_t m_handler;
};
