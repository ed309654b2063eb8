#pragma once
// Checks that a report list's or a grid's columns show their texts whole:
// each column at least as wide as its header's and every cell's text, and
// the columns together as wide as the control's visible width (no strip of
// empty background after the last column).
#include <string>

#include <wx/grid.h>
#include <wx/listctrl.h>

// Empty when every text fits; else what was cut off, one line each.
inline std::string ClippedListTexts(wxListCtrl* list) {
  std::string clipped;
  int total = 0;
  for (int column = 0; column < list->GetColumnCount(); ++column) {
    const int width = list->GetColumnWidth(column);
    total += width;
    wxListItem header;
    header.SetMask(wxLIST_MASK_TEXT);
    list->GetColumn(column, header);
    for (long row = -1; row < list->GetItemCount(); ++row) {
      const wxString text = row < 0 ? header.GetText() : list->GetItemText(row, column);
      if (list->GetTextExtent(text).GetWidth() >= width)
        clipped += wxString::Format("column %d (%d px): \"%s\"\n", column, width, text).utf8_string();
    }
  }
  if (total < list->GetClientSize().GetWidth())
    clipped += wxString::Format("columns %d px of %d\n", total, list->GetClientSize().GetWidth()).utf8_string();
  return clipped;
}

inline std::string ClippedGridTexts(wxGrid* grid) {
  std::string clipped;
  int total = grid->GetRowLabelSize();
  for (int column = 0; column < grid->GetNumberCols(); ++column) {
    const int width = grid->GetColSize(column);
    total += width;
    const wxFont labelFont = grid->GetLabelFont();
    const wxFont cellFont = grid->GetDefaultCellFont();
    for (int row = -1; row < grid->GetNumberRows(); ++row) {
      const wxString text = row < 0 ? grid->GetColLabelValue(column) : grid->GetCellValue(row, column);
      int textWidth = 0;
      int textHeight = 0;
      grid->GetTextExtent(text, &textWidth, &textHeight, nullptr, nullptr, row < 0 ? &labelFont : &cellFont);
      if (textWidth >= width)
        clipped += wxString::Format("column %d (%d px): \"%s\"\n", column, width, text).utf8_string();
    }
  }
  if (total < grid->GetClientSize().GetWidth())
    clipped += wxString::Format("columns %d px of %d\n", total, grid->GetClientSize().GetWidth()).utf8_string();
  return clipped;
}
