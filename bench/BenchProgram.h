#pragma once
// The benchmarks that run the program's main window: the application object
// started once under the display, with an empty home of its own and the
// start-up's connect prompt answered "not now"; ended in order before the
// process ends (VEXDRAL_BENCH_PROGRAM_MAIN).
#include <stdlib.h>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "app/toolwindows/DialogRunners.h"
#include "tests/support/ProgramObjects.h"
#include "tests/app/shell/PlainWindows.h"

// Null without a display. The windows are plain ones (PlainWindows.h) but for
// those `registrations` installs before the program starts.
inline VexdralFrame* StartBenchProgram(const char* name, void (*registrations)() = nullptr) {
  static VexdralFrame* frame = [&]() -> VexdralFrame* {
    if (!std::getenv("DISPLAY")) return nullptr;
    static std::string home = [] {
      char pattern[] = "/tmp/vexdral-bench-XXXXXX";
      return std::string(mkdtemp(pattern));
    }();
    setenv("HOME", home.c_str(), 1);
    static int argc = 1;
    static std::string program = name;
    static char* argv[] = {&program[0], nullptr};
    SetDialogRunner(DialogKind::ConnectPrompt, [](ShellContext&, const DialogRequest&) { return DialogResult{wxID_CANCEL}; });
    RegisterPlainWindows();
    if (registrations) registrations();
    wxApp::SetInstance(new VexdralApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return nullptr;
    return GetMainFrame();
  }();
  return frame;
}

// The program's own end: the main window closed without questions, which
// ends the worker thread, then the toolkit's cleanup. The process's end
// must not find the worker still running scripts and using what the end
// destroys.
inline void EndBenchProgram() {
  if (!wxTheApp) return;
  if (VexdralFrame* frame = GetMainFrame()) {
    frame->Close(true);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (GetMainFrame() && std::chrono::steady_clock::now() < limit) {
      wxTheApp->ProcessPendingEvents();
      wxTheApp->Yield(true);
      wxTheApp->ProcessIdle();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  wxTheApp->OnExit();
  wxEntryCleanup();
}

// The main of a benchmark program that starts the program.
#define VEXDRAL_BENCH_PROGRAM_MAIN()                                       \
  int main(int argc, char** argv) {                                        \
    benchmark::Initialize(&argc, argv);                                    \
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;      \
    benchmark::RunSpecifiedBenchmarks();                                   \
    EndBenchProgram();                                                     \
    benchmark::Shutdown();                                                 \
    return 0;                                                              \
  }
