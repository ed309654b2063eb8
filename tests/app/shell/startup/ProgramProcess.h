#pragma once
// The built program (or another one a test needs beside it, such as a
// window manager) as a process of its own: started with an environment
// of the test's, its standard error captured, watched on the X display it
// draws on, signalled and waited for. Every wait blocks (poll) for at most
// its limit.
#include <sys/types.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

class ProgramProcess {
 public:
  // Environment entries to set (an empty value unsets the variable) on top
  // of this process's environment. The built program runs, or command (its
  // first word looked up on PATH) when one is given.
  explicit ProgramProcess(const std::map<std::string, std::string>& environment,
                          const std::vector<std::string>& command = {});
  ~ProgramProcess();
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  pid_t Pid() const { return m_pid; }
  bool Started() const { return m_pid > 0; }
  // Whether the process has its own handler for the signal yet.
  bool CatchesSignal(int signal) const;
  bool IgnoresSignal(int signal) const;
  // Waits until it handles SIGTERM itself (the application object is up).
  bool WaitUntilReady(std::chrono::milliseconds limit);
  bool Signal(int signal) const;
  // Becomes readable when the process ends: a wait on something else polls
  // it too, so that it ends at once with the process.
  int EndDescriptor() const { return m_pidFd; }
  // Waits for the end; false when the limit passed first (the process is
  // then killed). The exit status is kept.
  bool WaitForEnd(std::chrono::milliseconds limit);
  bool Exited() const;
  int ExitCode() const;
  // Waits until its standard error holds part.
  bool WaitForErrorOutput(const std::string& part, std::chrono::milliseconds limit);
  // Everything it wrote to its standard error, read until the end.
  const std::string& ErrorOutput() const { return m_stderr; }

 private:
  void ReadErrorOutput(bool untilEnd);
  bool InSignalSet(const std::string& set, int signal) const;

  pid_t m_pid = -1;
  int m_pidFd = -1;
  int m_stderrFd = -1;
  int m_status = -1;
  bool m_ended = false;
  std::string m_stderr;
};

// Waits until a window whose title contains part is shown on the display
// ($DISPLAY); false when the limit passed first or there is no display.
bool WaitForWindowTitled(const std::string& part, std::chrono::milliseconds limit);
// How many shown top-level windows' titles contain part.
int CountWindowsTitled(const std::string& part);
