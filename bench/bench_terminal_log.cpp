// The OBD-II terminal's log: one received line appended, with the window's
// own handler, to a log of 100 lines and to one of 100000 (goal: within 2x
// of each other, so that a long terminal session stays responsive). Each
// iteration lets the toolkit do the work the append leaves for later
// (layout, the scroll to the end); the line is then removed again, outside
// the measured time, so the log keeps its size. Needs a display (xvfb-run);
// without one it reports an error.
#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/aui/tabmdi.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/textctrl.h>

#include <cstdlib>

#include "app/events/VexdralEvents.h"
#include "tests/support/FakeShellContext.h"
#include "ui/diagnostics/ObdiiTerminalFrame.h"
#include "ui/diagnostics/ObdiiTerminalRules.h"

namespace {

bool StartToolkit() {
  static const bool started = [] {
    if (!std::getenv("DISPLAY")) return false;
    static int argc = 1;
    static char name[] = "bench_terminal_log";
    static char* argv[] = {name, nullptr};
    wxApp::SetInstance(new wxApp);
    return wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
  }();
  return started;
}

void RunPendingWork(wxGUIEventLoop& loop) {
  while (wxTheApp->HasPendingEvents()) wxTheApp->ProcessPendingEvents();
  loop.YieldFor(wxEVT_CATEGORY_ALL);
}

void AppendReceivedLine(benchmark::State& state) {
  if (!StartToolkit()) {
    state.SkipWithError("no display");
    return;
  }
  auto* parent = new wxAuiMDIParentFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(640, 480));
  FakeShellContext shell;
  auto* frame = new ObdiiTerminalFrame(shell, parent, 19014, "OBD-II Terminal", wxDefaultPosition, wxSize(400, 300),
                                       wxDEFAULT_FRAME_STYLE);
  parent->Show();
  wxGUIEventLoop loop;
  wxEventLoopActivator activate(&loop);
  const ObdTerminalDataEvent received(EventBytes{0x48, 0x6B, 0x10, 0x41, 0x0C, 0x1A, 0xF8, 0x10});
  // The log filled at once with the blue lines the handler writes.
  const TerminalLine line = BuildTerminalLine(TerminalLineKind::Received, received.GetBytes());
  wxString lines;
  for (int64_t i = 0; i < state.range(0); ++i) lines += line.text;
  wxTextCtrl* log = frame->GetLog();
  log->SetDefaultStyle(wxTextAttr(wxColour(line.red, line.green, line.blue)));
  log->AppendText(lines);
  RunPendingWork(loop);
  const long size = log->GetLastPosition();
  for (auto _ : state) {
    frame->OnTerminalData(received);
    RunPendingWork(loop);
    state.PauseTiming();
    log->Remove(size, log->GetLastPosition());
    state.ResumeTiming();
  }
  state.counters["lines"] = double(log->GetNumberOfLines() - 1);
  frame->Destroy();
  parent->Destroy();
  RunPendingWork(loop);
}
BENCHMARK(AppendReceivedLine)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
