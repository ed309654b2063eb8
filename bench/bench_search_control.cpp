// One keystroke in the search control: the popup's refill and its paint, for
// 400, 2000 and 10000 choices and a search that matches all of them ("E"),
// a few, or none. Beside it, in the same run: the bare match loop plus one
// paint of a 20-row list (the floor), and a refill that formats every listed
// row and fills a plain HTML list box with them all (the list formatting
// every row up front). Needs a display (xvfb-run); without one it reports an
// error.
#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/htmllbox.h>
#include <wx/panel.h>

#include <vector>

#include "BenchGui.h"
#include "ui/parameters/SearchMatch.h"
#include "ui/parameters/YWSearchControl.h"
#include "ui/parameters/YWSearchControlPopup.h"

namespace {

const char* const kSearches[] = {"E", "P0001", "zzz"};  // all, a few, none

wxArrayString Choices(int count) {
  wxArrayString texts;
  for (int i = 0; i < count; ++i) texts.Add(wxString::Format("GEN.P%05d: Engine parameter %d (rpm)", i, i));
  return texts;
}

// A shown frame near the bottom of the screen, its list room above.
struct Window {
  Window() {
    frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 700), wxSize(400, 60));
    panel = new wxPanel(frame);
    frame->Show();
  }
  ~Window() { frame->Destroy(); }
  wxFrame* frame;
  wxPanel* panel;
};

// Paints the window now, and lets the toolkit handle what the change queued
// (a popup window draws on the toolkit's frame clock).
void Paint(wxWindow* window) {
  window->Refresh();
  window->Update();
  wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_UI);
}

void SetLabels(benchmark::State& state) {
  state.SetLabel(wxString::Format("%s, %d choices", kSearches[state.range(1)], int(state.range(0))).utf8_string());
}

void BM_SearchRefill(benchmark::State& state) {
  if (!StartBenchGui("bench_search_control")) return state.SkipWithError("no display");
  Window window;
  auto* control = new YWSearchControl(window.panel, 10395, "", wxPoint(0, 0), wxSize(400, -1));
  control->SetChoices(Choices(int(state.range(0))), wxArrayString());
  const wxString search = kSearches[state.range(1)];
  for (auto _ : state) {
    control->SetValue(search);
    Paint(control->GetPopup()->GetList());
  }
  SetLabels(state);
}

void BM_MatchLoopAndTwentyRowPaint(benchmark::State& state) {
  if (!StartBenchGui("bench_search_control")) return state.SkipWithError("no display");
  Window window;
  const wxArrayString choices = Choices(int(state.range(0)));
  const wxString search = kSearches[state.range(1)];
  auto* list = new wxSimpleHtmlListBox(window.panel, wxID_ANY, wxPoint(0, 0), wxSize(400, 400));
  for (int i = 0; i < 20; ++i) list->Append(FormatItem(choices[i], SEARCH_MATCH_CONTAINS, "E", false, SearchColours()));
  for (auto _ : state) {
    int listed = 0;
    for (const wxString& choice : choices) listed += MatchItem(choice, search, false) != SEARCH_MATCH_NONE;
    benchmark::DoNotOptimize(listed);
    list->RefreshAll();
    Paint(list);
  }
  SetLabels(state);
}

void BM_FormatEveryRowRefill(benchmark::State& state) {
  if (!StartBenchGui("bench_search_control")) return state.SkipWithError("no display");
  Window window;
  const wxArrayString choices = Choices(int(state.range(0)));
  const wxString search = kSearches[state.range(1)];
  auto* list = new wxSimpleHtmlListBox(window.panel, wxID_ANY, wxPoint(0, 0), wxSize(400, 400));
  for (auto _ : state) {
    list->SetSelection(wxNOT_FOUND);
    list->Clear();
    wxArrayString markup;
    for (const wxString& choice : choices) {
      const int kind = MatchItem(choice, search, false);
      if (kind != SEARCH_MATCH_NONE) markup.Add(FormatItem(choice, kind, search, false, SearchColours()));
    }
    list->Append(markup);
    Paint(list);
  }
  SetLabels(state);
}

void Sizes(benchmark::internal::Benchmark* bench) {
  for (int count : {400, 2000, 10000})
    for (int search = 0; search < 3; ++search) bench->Args({count, search});
  bench->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_SearchRefill)->Apply(Sizes);
BENCHMARK(BM_MatchLoopAndTwentyRowPaint)->Apply(Sizes);
BENCHMARK(BM_FormatEveryRowRefill)->Apply(Sizes);

}  // namespace
