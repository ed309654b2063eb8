#pragma once
// The benchmarks that run the program's main window: the application object
// started once under the display, with an empty home of its own and the
// start-up's connect prompt answered "not now".
#include <stdlib.h>

#include <wx/app.h>
#include <wx/init.h>

#include <cstdlib>
#include <string>

#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "app/toolwindows/DialogRunners.h"

// Null without a display. `registrations` installs the windows the benchmark
// needs before the program starts.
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
    SetDialogRunner("ConnectPromptDialog", [](const DialogRequest&) { return DialogResult{wxID_CANCEL}; });
    if (registrations) registrations();
    wxApp::SetInstance(new VexdralApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return nullptr;
    return GetMainFrame();
  }();
  return frame;
}
