#pragma once
// The benchmarks that draw into windows without the program: the toolkit
// started once under the display with a plain application object, and an
// event loop lent to them, since benchmarks run outside a main loop.
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <cstdlib>
#include <string>

// False without a display.
inline bool StartBenchGui(const char* name) {
  static const bool started = [name] {
    if (!std::getenv("DISPLAY")) return false;
    static int argc = 1;
    static std::string program = name;
    static char* argv[] = {&program[0], nullptr};
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return false;
    static wxGUIEventLoop loop;
    wxEventLoopBase::SetActive(&loop);
    return true;
  }();
  return started;
}
