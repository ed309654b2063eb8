// The script editor's colouring: a script of 200, 2000 and 10000 lines (the
// template's lines repeated) set into the styled text control with the
// JavaScript entry applied, then coloured whole by the lexer. Needs a
// display (xvfb-run); without one it reports an error.
#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/stc/stc.h>

#include <cstdlib>

#include "ui/parameters/ScriptEditorStyles.h"
#include "ui/parameters/ScriptListRules.h"

namespace {

bool StartGui() {
  static const bool started = [] {
    if (!std::getenv("DISPLAY")) return false;
    static int argc = 1;
    static char name[] = "bench_script_editor";
    static char* argv[] = {name, nullptr};
    wxApp::SetInstance(new wxApp);
    return wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
  }();
  return started;
}

wxString Script(int64_t lines) {
  const wxString templateText = wxString::FromUTF8(CreateTemplateDefinition("SCRIPT.000", "Vexdral").script.c_str());
  wxArrayString templateLines = wxSplit(templateText, '\n');
  wxString script;
  for (int64_t line = 0; line < lines; ++line) script << templateLines[line % 27] << '\n';
  return script;
}

void BM_ColourScript(benchmark::State& state) {
  if (!StartGui()) {
    state.SkipWithError("no display");
    return;
  }
  auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(600, 400));
  auto* editor = new wxStyledTextCtrl(frame, wxID_ANY);
  InitializeScriptEditorStyles(editor, kScriptEditorLanguage);
  const wxString script = Script(state.range(0));
  for (auto _ : state) {
    editor->SetText(script);
    editor->Colourise(0, -1);
    benchmark::DoNotOptimize(editor->GetStyleAt(editor->GetLength() - 2));
  }
  frame->Destroy();
}
BENCHMARK(BM_ColourScript)->Arg(200)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
