#pragma once
// The data view's cells in the program's walks: what its grid shows, and
// what it should show of the log's current frame; and the frame slider
// dragged as a person drags it.
#include <wx/grid.h>
#include <wx/slider.h>

#include <chrono>
#include <string>
#include <vector>

#include "ProgramWalk.h"
#include "app/base/CommandIds.h"
#include "app/config/AppSettings.h"
#include "app/config/PidSelection.h"
#include "app/logging/LogFileDocument.h"
#include "app/shell/VexdralApp.h"
#include "ui/logging/DataViewRules.h"
#include "ui/logging/LogFileControlPanel.h"
#include "tests/support/ProgramObjects.h"

using CellTexts = std::vector<std::vector<std::string>>;

inline CellTexts GridCells(wxGrid* grid) {
  CellTexts rows;
  for (int row = 0; row < grid->GetNumberRows(); ++row) {
    rows.emplace_back();
    for (int column = 0; column < grid->GetNumberCols(); ++column)
      rows.back().push_back(grid->GetCellValue(row, column).utf8_string());
  }
  return rows;
}

// The rows of the log's current frame as the data view builds them, in the
// program's language.
inline CellTexts ExpectedDataViewCells(LogFileDocument& log) {
  CellTexts cells;
  for (const DataViewRow& row : BuildDataViewRows(log, GetPidSelection(), GetAppSettings()->GetLocale())) {
    cells.emplace_back();
    for (const wxString& cell : row) cells.back().push_back(cell.utf8_string());
  }
  return cells;
}

inline std::vector<std::string> GridColumn(wxGrid* grid, int column) {
  std::vector<std::string> texts;
  for (int row = 0; row < grid->GetNumberRows(); ++row) texts.push_back(grid->GetCellValue(row, column).utf8_string());
  return texts;
}

inline void DragSlider(LogFileControlPanel* panel, int value) {
  panel->GetSlider()->SetValue(value);
  wxCommandEvent moved(wxEVT_SLIDER, ID_FRAME_SLIDER);
  moved.SetEventObject(panel->GetSlider());
  moved.SetInt(value);
  panel->GetSlider()->GetEventHandler()->ProcessEvent(moved);
  RunProgramFor(std::chrono::milliseconds(200));
}
