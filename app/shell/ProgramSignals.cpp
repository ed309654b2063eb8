#include "app/shell/ProgramSignals.h"

#include <wx/evtloop.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {

// Per signal: whether it arrived since the loop last looked, and the pipe
// that wakes the loop of the object watching it (-1: nobody watches).
std::atomic<bool> g_marked[NSIG];
std::atomic<int> g_wakeFd[NSIG];

struct WakeFdsCleared {
  WakeFdsCleared() {
    for (std::atomic<int>& fd : g_wakeFd) fd.store(-1);
  }
} g_wakeFdsCleared;

// What an abort runs before the process ends.
using AbortHandler = void (*)();
std::atomic<AbortHandler> g_onAbort{nullptr};

static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free &&
                  std::atomic<AbortHandler>::is_always_lock_free,
              "a signal handler may only touch lock-free atomics");

void MarkSignal(int signal) {
  if (signal <= 0 || signal >= NSIG) return;
  const int savedErrno = errno;
  g_marked[signal].store(true);
  const int fd = g_wakeFd[signal].load();
  if (fd >= 0) {
    // A full pipe already wakes the loop: the byte is not needed then.
    const char byte = 0;
    const ssize_t ignored = write(fd, &byte, 1);
    (void)ignored;
  }
  errno = savedErrno;
}

void EndAbort(int signal) {
  if (const AbortHandler onAbort = g_onAbort.load()) onAbort();
  // The default action, raised again: the signal stays blocked until this
  // handler returns, and then ends the process with the abort's status
  // whoever sent it (std::abort would raise it again itself, a kill would
  // not).
  struct sigaction end = {};
  end.sa_handler = SIG_DFL;
  sigemptyset(&end.sa_mask);
  sigaction(signal, &end, nullptr);
  raise(signal);
}

}  // namespace

ProgramSignals::ProgramSignals() = default;

ProgramSignals::~ProgramSignals() {
  for (const auto& [signal, previous] : m_previous) {
    sigaction(signal, &previous, nullptr);
    g_wakeFd[signal].store(-1);
    g_marked[signal].store(false);
  }
  if (m_previous.count(SIGABRT)) g_onAbort.store(nullptr);
  delete m_source;
  if (m_readFd >= 0) close(m_readFd);
  if (m_writeFd >= 0) close(m_writeFd);
}

bool ProgramSignals::OpenPipe() {
  if (m_source) return true;
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return false;
  m_readFd = fds[0];
  m_writeFd = fds[1];
  m_source = wxEventLoopBase::AddSourceForFD(m_readFd, this, wxEVENT_SOURCE_INPUT);
  return m_source != nullptr;
}

bool ProgramSignals::Watch(int signal, Handler handler) {
  if (signal <= 0 || signal >= NSIG || signal == SIGKILL || signal == SIGSTOP || !handler) return false;
  if (m_handlers.count(signal) || m_previous.count(signal) || g_wakeFd[signal].load() >= 0) return false;
  if (!OpenPipe()) return false;
  m_handlers[signal] = std::move(handler);
  g_marked[signal].store(false);
  g_wakeFd[signal].store(m_writeFd);
  struct sigaction action = {};
  action.sa_handler = MarkSignal;
  sigemptyset(&action.sa_mask);
  // Interrupted system calls of other threads go on.
  action.sa_flags = SA_RESTART;
  struct sigaction previous = {};
  if (sigaction(signal, &action, &previous) != 0) {
    g_wakeFd[signal].store(-1);
    m_handlers.erase(signal);
    return false;
  }
  m_previous[signal] = previous;
  return true;
}

bool ProgramSignals::CatchAbort(void (*onAbort)()) {
  if (!onAbort || m_previous.count(SIGABRT)) return false;
  AbortHandler none = nullptr;
  if (!g_onAbort.compare_exchange_strong(none, onAbort)) return false;
  struct sigaction action = {};
  action.sa_handler = EndAbort;
  sigemptyset(&action.sa_mask);
  for (const int fault : {SIGSEGV, SIGBUS, SIGILL, SIGFPE}) sigaddset(&action.sa_mask, fault);
  struct sigaction previous = {};
  if (sigaction(SIGABRT, &action, &previous) != 0) {
    g_onAbort.store(nullptr);
    return false;
  }
  m_previous[SIGABRT] = previous;
  return true;
}

void ProgramSignals::OnReadWaiting() {
  // The pipe is emptied before the marks are read: a signal after this
  // point writes a byte again, so the loop comes back for it.
  char buffer[64];
  while (read(m_readFd, buffer, sizeof buffer) > 0) {
  }
  // A handler may end the program's loop or destroy windows; the map stays
  // as it is while it runs.
  for (const auto& [signal, handler] : m_handlers)
    if (g_marked[signal].exchange(false)) handler(signal);
}
