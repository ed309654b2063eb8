#pragma once
// Unix signals handed to the program as calls from its event loop, in
// nested loops (modal dialogs) too. The signal handler, which may run on any
// thread, only marks its signal in an atomic flag of its own and writes one
// byte to a pipe the loop watches; the loop empties the pipe and runs the
// handler of each marked signal once. Signals that arrive together are all
// handled: no mark is lost to another's update, and a full pipe loses no
// mark either (one byte in it is enough to wake the loop).
//
// An abort is the one signal handled in its handler: the process is ending
// and its event loop will not run again.
#include <wx/evtloopsrc.h>

#include <functional>
#include <map>

class ProgramSignals : public wxEventLoopSourceHandler {
 public:
  using Handler = std::function<void(int signal)>;

  ProgramSignals();
  // Gives the watched signals back their earlier dispositions.
  ~ProgramSignals() override;
  ProgramSignals(const ProgramSignals&) = delete;
  ProgramSignals& operator=(const ProgramSignals&) = delete;

  // Needs the toolkit's event loop sources (the application object exists).
  // False when the signal cannot be caught, another object watches it
  // already, or the pipe or its loop source cannot be made.
  bool Watch(int signal, Handler handler);
  // An abort (SIGABRT: a failed library check, std::abort, std::terminate)
  // on any thread runs `onAbort` in the signal handler on that thread, with
  // the fault signals held back meanwhile (a fault in it ends the process at
  // once): async-signal-safe calls only. The process then ends as the abort
  // would have, by SIGABRT. Until this object ends; false when the handler
  // cannot be set or another object has set one.
  bool CatchAbort(void (*onAbort)());

  void OnReadWaiting() override;
  void OnWriteWaiting() override {}
  void OnExceptionWaiting() override {}

 private:
  bool OpenPipe();

  int m_readFd = -1;
  int m_writeFd = -1;
  wxEventLoopSource* m_source = nullptr;
  std::map<int, Handler> m_handlers;
  std::map<int, struct sigaction> m_previous;
};
