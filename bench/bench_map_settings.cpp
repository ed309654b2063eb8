// Edits of a 100 × 100 map in the map settings dialog on the display: each
// edit stores its value and rebuilds the preview's grid of 10,000 sample
// cells. "Minimum Value:" alternates between two numbers (the colours of
// every cell change), "Column Count:" between 99 and 100 (the grid's shape
// changes). Beside them, in the same run, a bare wxGrid of the same size
// filled with the same texts and colours and shown: the least a rebuild of
// that grid costs. Needs a display (xvfb-run); without one it reports an
// error.
#include <benchmark/benchmark.h>

#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <vector>

#include "BenchGui.h"
#include "tests/support/FakeShellContext.h"
#include "ui/dashboard-settings/MapSettingsDialog.h"
#include "ui/dashboards/DashBoard.h"

namespace {

constexpr int kCells = 100;

DashboardMap BigMap() {
  DashboardMap map;
  MapInfo& info = map.GetInfo();
  info.columns.count = kCells;
  info.rows.count = kCells;
  info.columnParameter = {"SAE.RPM", 0};
  info.rowParameter = {"SAE.MAP", 0};
  info.cellParameter = {"SAE.ECT", 0};
  return map;
}

// The dialog as a dashboard box opens it on the map, shown.
MapSettingsDialog* OpenDialog() {
  static FakeShellContext shell;  // outlives every dialog
  auto* dialog =
      new MapSettingsDialog(shell, nullptr, wxID_ANY, "Map Settings", wxDefaultPosition, wxSize(900, 700));
  dialog->SetMap(BigMap());
  dialog->Show();
  wxYield();
  return dialog;
}

const DashboardMap& Previewed(MapSettingsDialog* dialog) {
  return dynamic_cast<const DashboardMap&>(dialog->GetPreview()->GetDashboardBox(0)->GetItem());
}

void BM_MapEditMinimumValue(benchmark::State& state) {
  if (!StartBenchGui("bench_map_settings")) {
    state.SkipWithError("no display");
    return;
  }
  MapSettingsDialog* dialog = OpenDialog();
  auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindRowControl("Minimum Value:"));
  int edit = 0;
  for (auto _ : state) {
    // Typing a new number stores it and refreshes the page and the preview.
    field->SetValue(++edit % 2 ? "5" : "0");
    benchmark::DoNotOptimize(Previewed(dialog).GetInfo().minimumValue);
  }
  if (Previewed(dialog).GetWindow()->GetGrid()->GetNumberCols() != kCells) state.SkipWithError("no 100 x 100 grid");
  dialog->Destroy();
  wxYield();
}

void BM_MapEditColumnCount(benchmark::State& state) {
  if (!StartBenchGui("bench_map_settings")) {
    state.SkipWithError("no display");
    return;
  }
  MapSettingsDialog* dialog = OpenDialog();
  auto* spin = dynamic_cast<wxSpinCtrl*>(dialog->FindRowControl("Columns Column Count:"));
  int edit = 0;
  for (auto _ : state) {
    const int count = ++edit % 2 ? kCells - 1 : kCells;
    // A typed count: the control's text, then its event.
    spin->SetValue(wxString::Format("%d", count));
    wxCommandEvent typed(wxEVT_TEXT, spin->GetId());
    typed.SetEventObject(spin);
    typed.SetString(spin->GetTextValue());
    spin->GetEventHandler()->ProcessEvent(typed);
    benchmark::DoNotOptimize(Previewed(dialog).GetInfo().columns.count);
  }
  if (Previewed(dialog).GetWindow()->GetGrid()->GetNumberCols() != (edit % 2 ? kCells - 1 : kCells))
    state.SkipWithError("the edits did not reach the preview's grid");
  dialog->Destroy();
  wxYield();
}

// The baseline: the same grid rebuilt bare, cell by cell, and shown.
void BM_BareGridRebuild(benchmark::State& state) {
  if (!StartBenchGui("bench_map_settings")) {
    state.SkipWithError("no display");
    return;
  }
  // The preview's own sample texts and colours.
  std::vector<wxString> texts;
  std::vector<wxColour> colours;
  {
    MapSettingsDialog* dialog = OpenDialog();
    for (int r = 0; r < kCells; ++r)
      for (int c = 0; c < kCells; ++c) {
        texts.push_back(Previewed(dialog).GetCellText(r, c));
        colours.push_back(Previewed(dialog).GetCellColour(r, c));
      }
    dialog->Destroy();
    wxYield();
  }
  auto* frame = new wxFrame(nullptr, wxID_ANY, "grid", wxDefaultPosition, wxSize(900, 700));
  auto* grid = new wxGrid(frame, wxID_ANY);
  grid->CreateGrid(0, 0);
  frame->Show();
  wxYield();
  int edit = 0;
  for (auto _ : state) {
    const int columns = ++edit % 2 ? kCells - 1 : kCells;
    grid->BeginBatch();
    grid->ClearGrid();
    if (grid->GetNumberCols() > 0) grid->DeleteCols(0, grid->GetNumberCols());
    if (grid->GetNumberRows() > 0) grid->DeleteRows(0, grid->GetNumberRows());
    grid->AppendCols(columns);
    grid->AppendRows(kCells);
    for (int c = 0; c < columns; ++c) grid->SetColLabelValue(c, wxString::Format("%.1f", 0.4 + c * 0.08));
    for (int r = 0; r < kCells; ++r) grid->SetRowLabelValue(r, wxString::Format("%d", r));
    for (int r = 0; r < kCells; ++r)
      for (int c = 0; c < columns; ++c) {
        grid->SetCellValue(r, c, texts[size_t(r * kCells + c)]);
        grid->SetCellBackgroundColour(r, c, colours[size_t(r * kCells + c)]);
      }
    grid->EndBatch();
    grid->Refresh(true);
    grid->Update();
  }
  frame->Destroy();
  wxYield();
}

}  // namespace

BENCHMARK(BM_MapEditMinimumValue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapEditColumnCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareGridRebuild)->Unit(benchmark::kMillisecond);
