#pragma once
// Whether a settings dialog opened showing its whole preview item, as a
// person sees it without enlarging the dialog, and whether a map's or
// table's preview grid shows every label and cell text whole.
#include <gtest/gtest.h>

#include <wx/grid.h>

#include "ui/dashboard-settings/ItemPreview.h"
#include "ui/dashboards/Box.h"
#include "ui/dashboards/DashBoard.h"

inline testing::AssertionResult ShowsTheWholeItem(const DashBoard* preview) {
  const wxSize client = preview->GetClientSize();
  const wxSize box = preview->GetBox(0)->GetSize();
  if (client.x >= box.x && client.y >= box.y && box.x >= kItemPreviewWidth && box.y >= kItemPreviewHeight)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the preview shows " << client.x << " x " << client.y << " of a box of "
                                     << box.x << " x " << box.y;
}

// Every column of the grid within its window, and every label and cell
// text, measured in the font the grid draws it with, inside its column
// with a margin of two pixels each side.
inline testing::AssertionResult ShowsEveryTextWhole(wxGrid& grid) {
  constexpr int kMargins = 4;
  int right = grid.GetRowLabelSize();
  int bottom = grid.GetColLabelSize();
  for (int row = 0; row < grid.GetNumberRows(); ++row) bottom += grid.GetRowSize(row);
  const wxFont cellFont = grid.GetDefaultCellFont();
  for (int column = 0; column < grid.GetNumberCols(); ++column) {
    const int width = grid.GetColSize(column);
    right += width;
    const wxString label = grid.GetColLabelValue(column);
    const wxFont labelFont = grid.GetLabelFont();
    int extent = 0;
    grid.GetTextExtent(label, &extent, nullptr, nullptr, nullptr, &labelFont);
    if (extent + kMargins > width)
      return testing::AssertionFailure() << "the header \"" << label << "\" needs " << extent << " of " << width;
    for (int row = 0; row < grid.GetNumberRows(); ++row) {
      const wxString text = grid.GetCellValue(row, column);
      grid.GetTextExtent(text, &extent, nullptr, nullptr, nullptr, &cellFont);
      if (extent + kMargins > width)
        return testing::AssertionFailure() << "the cell \"" << text << "\" needs " << extent << " of " << width;
    }
  }
  const wxSize client = grid.GetClientSize();
  if (right > client.x || bottom > client.y)
    return testing::AssertionFailure() << "the grid needs " << right << " x " << bottom << " and shows " << client.x
                                       << " x " << client.y;
  return testing::AssertionSuccess();
}
