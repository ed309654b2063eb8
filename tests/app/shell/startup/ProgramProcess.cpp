/*
 * Starts a program as a child process with its standard error on a pipe, then follows it through
 * two descriptors: a pidfd that turns readable when the child ends, and the pipe's read end. Each
 * wait fixes its deadline once and polls with what is left of it. Text from the pipe gathers in
 * m_stderr. WaitForEnd reaps the child, or the destructor does while m_ended is still false. The
 * free functions at the end search the X display by window title, each call over a connection of
 * its own.
 */
#include "ProgramProcess.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Clamped at 0 because poll takes a negative timeout as no limit at all. Less than a whole
// millisecond also counts as 0.
int RemainingMs(Clock::time_point end) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

ProgramProcess::ProgramProcess(const std::map<std::string, std::string>& environment,
                               const std::vector<std::string>& command) {
  std::map<std::string, std::string> merged;
  for (char** entry = environ; *entry; ++entry) {
    const char* equals = std::strchr(*entry, '=');
    // Split at the first '=': "A=b=c" gives the name A and the value "b=c".
    if (equals) merged[std::string(*entry, static_cast<size_t>(equals - *entry))] = equals + 1;
  }
  for (const auto& [name, value] : environment) {
    if (value.empty())
      merged.erase(name);
    else
      merged[name] = value;
  }
  std::vector<std::string> texts;
  for (const auto& [name, value] : merged) texts.push_back(name + "=" + value);
  std::vector<char*> envp;
  // The pointers lead into texts, which must not grow or change from here until the spawn.
  for (std::string& text : texts) envp.push_back(text.data());
  envp.push_back(nullptr);

  int errPipe[2];
  // Close-on-exec keeps both pipe ends out of the new program; the copy that dup2 makes on its
  // standard error lacks the flag and survives. If the pipe fails, m_pid stays -1 and Started() is
  // false.
  if (pipe2(errPipe, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
  std::vector<std::string> words = command.empty() ? std::vector<std::string>{VEXDRAL_PROGRAM} : command;
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // The result is an error number, not -1 with errno, hence the comparison with 0.
  if (posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) m_pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  // While this process held the write end, reading the pipe could never reach its end.
  close(errPipe[1]);
  m_stderrFd = errPipe[0];
  if (m_pid > 0) m_pidFd = static_cast<int>(syscall(SYS_pidfd_open, m_pid, 0));
}

ProgramProcess::~ProgramProcess() {
  // Once reaped, the pid may belong to another process, so it must not be signalled again.
  if (m_pid > 0 && !m_ended) {
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
  }
  if (m_pidFd >= 0) close(m_pidFd);
  if (m_stderrFd >= 0) close(m_stderrFd);
}

// Whether the signal is in one of the process's signal sets ("SigCgt:" has
// a handler of its own, "SigIgn:" is ignored).
bool ProgramProcess::InSignalSet(const std::string& set, int signal) const {
  std::ifstream status("/proc/" + std::to_string(m_pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // The mask is hexadecimal with signal n at bit n - 1. SIGTERM is 15: a mask of 4000 shifted
    // right by 14 gives 1.
    if (line.rfind(set, 0) == 0) return (std::stoull(line.substr(set.size()), nullptr, 16) >> (signal - 1)) & 1;
  }
  return false;
}

bool ProgramProcess::CatchesSignal(int signal) const { return InSignalSet("SigCgt:", signal); }

bool ProgramProcess::IgnoresSignal(int signal) const { return InSignalSet("SigIgn:", signal); }

bool ProgramProcess::WaitUntilReady(std::chrono::milliseconds limit) {
  // The handler is installed without any sign to wait on: its state is
  // looked at every 20 ms while the process runs.
  const auto end = Clock::now() + limit;
  while (!CatchesSignal(SIGTERM)) {
    pollfd ended{m_pidFd, POLLIN, 0};
    // Polling the pidfd doubles as the 20 ms pause: 0 means still running, anything else stops the
    // wait. The last look catches a handler installed since the loop's check.
    if (RemainingMs(end) == 0 || poll(&ended, 1, std::min(20, RemainingMs(end))) != 0) return CatchesSignal(SIGTERM);
  }
  return true;
}

bool ProgramProcess::Signal(int signal) const { return m_pid > 0 && kill(m_pid, signal) == 0; }

// With untilEnd false it takes only what is already there; with true, read blocks until no process
// holds the write end any more.
void ProgramProcess::ReadErrorOutput(bool untilEnd) {
  char buffer[4096];
  for (;;) {
    pollfd readable{m_stderrFd, POLLIN, 0};
    if (!untilEnd && poll(&readable, 1, 0) <= 0) return;
    const ssize_t length = read(m_stderrFd, buffer, sizeof buffer);
    if (length <= 0) return;
    m_stderr.append(buffer, static_cast<size_t>(length));
  }
}

bool ProgramProcess::WaitForErrorOutput(const std::string& part, std::chrono::milliseconds limit) {
  const auto end = Clock::now() + limit;
  // The search covers all text gathered so far, so a part read earlier matches at once and one
  // split over two reads is still found.
  while (m_stderr.find(part) == std::string::npos) {
    pollfd readable{m_stderrFd, POLLIN, 0};
    if (RemainingMs(end) == 0 || poll(&readable, 1, RemainingMs(end)) <= 0) return false;
    const size_t before = m_stderr.size();
    ReadErrorOutput(false);
    if (m_stderr.size() == before) return false;  // the pipe closed
  }
  return true;
}

bool ProgramProcess::WaitForEnd(std::chrono::milliseconds limit) {
  if (m_ended) return true;
  const auto end = Clock::now() + limit;
  // The pipe is drained meanwhile, so that a talkative program never blocks
  // on a full pipe.
  for (;;) {
    pollfd fds[2] = {{m_pidFd, POLLIN, 0}, {m_stderrFd, POLLIN, 0}};
    const int ready = poll(fds, 2, RemainingMs(end));
    if (ready == 0) break;
    if (fds[1].revents) ReadErrorOutput(false);
    if (fds[0].revents & POLLIN) {
      // The status is collected first, then the rest of the pipe is read, so ErrorOutput() also
      // holds the program's last words.
      waitpid(m_pid, &m_status, 0);
      m_ended = true;
      ReadErrorOutput(true);
      return true;
    }
  }
  kill(m_pid, SIGKILL);
  waitpid(m_pid, &m_status, 0);
  // Keeps the destructor from signalling a pid that is already reaped.
  m_ended = true;
  return false;
}

bool ProgramProcess::Exited() const { return m_ended && WIFEXITED(m_status); }

// -1 stands for still running or ended by a signal; real exit codes are 0 to 255.
int ProgramProcess::ExitCode() const { return Exited() ? WEXITSTATUS(m_status) : -1; }

namespace {

bool IsShownAndTitled(Display* display, Window window, const std::string& part) {
  XWindowAttributes attributes;
  // IsViewable needs the window and all its ancestors mapped.
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return false;
  XTextProperty name;
  if (!XGetWMName(display, window, &name) || !name.value) return false;
  const std::string title(reinterpret_cast<const char*>(name.value), name.nitems);
  XFree(name.value);
  return title.find(part) != std::string::npos;
}

int CountTitled(Display* display, const std::string& part) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  // Lists only the root's direct children; windows nested deeper are not looked at.
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
  int found = 0;
  for (unsigned int i = 0; i < count; ++i) found += IsShownAndTitled(display, children[i], part);
  if (children) XFree(children);
  return found;
}

// Ignores errors of windows that vanish while they are looked at.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

int CountWindowsTitled(const std::string& part) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 0;
  // Xlib's default handler ends the whole process on an error. The replacement is process-wide and
  // stays set after the return.
  XSetErrorHandler(IgnoreError);
  const int found = CountTitled(display, part);
  XCloseDisplay(display);
  return found;
}

bool WaitForWindowTitled(const std::string& part, std::chrono::milliseconds limit) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  XSetErrorHandler(IgnoreError);
  // Every map and title change on the screen wakes the wait.
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask | PropertyChangeMask);
  const auto end = Clock::now() + limit;
  bool found = false;
  while (!(found = CountTitled(display, part) > 0)) {
    // Xlib may already have read events into its own queue, where they no longer make the socket
    // readable, so the queue is emptied before the poll.
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      // The root's mask reports new windows but not their title changes, so each new window is
      // subscribed to separately.
      if (event.type == CreateNotify) XSelectInput(display, event.xcreatewindow.window, PropertyChangeMask);
    }
    pollfd events{ConnectionNumber(display), POLLIN, 0};
    if (RemainingMs(end) == 0 || poll(&events, 1, RemainingMs(end)) <= 0) {
      found = CountTitled(display, part) > 0;
      break;
    }
  }
  XCloseDisplay(display);
  return found;
}
