/*
 * Measures header labels and cell texts in the fonts in use, adds a margin, and sets column widths
 * from the result. Both fitting functions gather one content width per column and hand them to
 * FillColumn, which gives the spare visible width to one column and returns the sum from before
 * that stretch. The Keep functions do the work once and then again after each size event, deferred
 * with CallAfter. Nothing is cached between calls, so each fit reads the control afresh.
 */
#include "app/toolwindows/ColumnFit.h"

#include <algorithm>
#include <vector>

#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/settings.h>

namespace {

// Room around a cell's text: the list draws a few pixels on each side, and a
// header's label sits between the header button's borders.
int TextMargin(const wxWindow* window) { return 2 * window->GetCharWidth(); }

// Returns 0 for a list with no small image list or an empty one. An image list holds images of one
// size, so the first stands for the rest.
int ListImageWidth(const wxListCtrl* list) {
  const wxImageList* images = list->GetImageList(wxIMAGE_LIST_SMALL);
  if (images == nullptr || images->GetImageCount() == 0) return 0;
  int width = 0;
  int height = 0;
  images->GetSize(0, width, height);
  return width + 6;
}

// Widens the stretching column to the visible width left by the others; it
// never becomes narrower than its content.
template <typename SetWidth>
int FillColumn(std::vector<int>& widths, int visibleWidth, int stretchColumn, SetWidth setWidth) {
  if (widths.empty()) return 0;
  // A negative or too large index, kLastColumn included, falls back to the last column. The empty
  // check above must come first, or size() - 1 would wrap around.
  const size_t stretch = stretchColumn >= 0 && size_t(stretchColumn) < widths.size() ? size_t(stretchColumn)
                                                                                    : widths.size() - 1;
  int needed = 0;
  for (int width : widths) needed += width;
  widths[stretch] = std::max(widths[stretch], visibleWidth - (needed - widths[stretch]));
  for (size_t i = 0; i < widths.size(); ++i) setWidth(int(i), widths[i]);
  return needed;
}

// The margin is already included here, so callers must not add it again.
int ListHeaderWidth(wxListCtrl* list, int column) {
  wxListItem header;
  header.SetMask(wxLIST_MASK_TEXT);
  list->GetColumn(column, header);
  return list->GetTextExtent(header.GetText()).GetWidth() + TextMargin(list);
}

// The widths of a long table's columns from their labels and first rows'
// texts.
std::vector<int> MeasureFirstRows(wxGrid* grid, int measuredRows) {
  // Asking for more rows than the grid has measures them all; 0 leaves just the labels.
  const int rows = std::min(measuredRows, grid->GetNumberRows());
  const int margin = TextMargin(grid);
  wxClientDC dc(grid->GetGridWindow());
  // The font is set before each measurement because labels and cells use different ones. The
  // multi-line extent yields the widest line of a text with line breaks.
  const auto measure = [&dc](const wxString& text, const wxFont& font) {
    dc.SetFont(font);
    return dc.GetMultiLineTextExtent(text).GetWidth();
  };
  std::vector<int> widths(size_t(grid->GetNumberCols()), 0);
  for (int column = 0; column < grid->GetNumberCols(); ++column) {
    int width = measure(grid->GetColLabelValue(column), grid->GetLabelFont());
    for (int row = 0; row < rows; ++row)
      width = std::max(width, measure(grid->GetCellValue(row, column), grid->GetDefaultCellFont()));
    widths[size_t(column)] = width + margin;
  }
  return widths;
}

}  // namespace

int FitListColumns(wxListCtrl* list, int stretchColumn) {
  const int columns = list->GetColumnCount();
  if (columns == 0) return 0;
  const int margin = TextMargin(list);
  std::vector<int> widths(size_t(columns), 0);
  for (int column = 0; column < columns; ++column) {
    int width = ListHeaderWidth(list, column);
    // Reads the text of each row in each column, so the cost grows with rows times columns;
    // FitListHeaders avoids this for long lists.
    for (long row = 0; row < list->GetItemCount(); ++row)
      width = std::max(width, list->GetTextExtent(list->GetItemText(row, column)).GetWidth() + margin);
    // The small image is drawn in the first column, beside the text.
    if (column == 0) width += ListImageWidth(list);
    widths[size_t(column)] = width;
  }
  return FillColumn(widths, list->GetClientSize().GetWidth(), stretchColumn,
                    [list](int column, int width) { list->SetColumnWidth(column, width); });
}

int FitGridColumns(wxGrid* grid, int measuredRows, int stretchColumn) {
  const int columns = grid->GetNumberCols();
  if (columns == 0) return 0;
  // Batching holds back repainting until the widths are set. The return for a grid without columns
  // comes before it, so BeginBatch and EndBatch stay paired.
  grid->BeginBatch();
  std::vector<int> widths;
  if (measuredRows < 0) {
    // The grid measures every cell with its own renderers and fonts, and
    // keeps each column's least width.
    grid->AutoSizeColumns(false);
    for (int column = 0; column < columns; ++column) widths.push_back(grid->GetColSize(column));
  } else {
    widths = MeasureFirstRows(grid, measuredRows);
  }
  // The row labels lie inside the grid's client area, so their width is not available to the
  // columns.
  const int needed = FillColumn(widths, grid->GetClientSize().GetWidth() - grid->GetRowLabelSize(), stretchColumn,
                                [grid](int column, int width) { grid->SetColSize(column, width); });
  grid->EndBatch();
  return needed;
}

void FitListHeaders(wxListCtrl* list) {
  for (int column = 0; column < list->GetColumnCount(); ++column) {
    // The first column's header is given room for the image too, matching FitListColumns.
    const int header = ListHeaderWidth(list, column) + (column == 0 ? ListImageWidth(list) : 0);
    if (list->GetColumnWidth(column) < header) list->SetColumnWidth(column, header);
  }
}

void KeepListColumnsFitted(wxListCtrl* list, int stretchColumn) {
  FitListColumns(list, stretchColumn);
  // The lambda outlives this call, so it captures by value. Each call binds another handler; call
  // this once per list.
  list->Bind(wxEVT_SIZE, [list, stretchColumn](wxSizeEvent& event) {
    event.Skip();
    // The visible width is the list's own after it has laid out its parts.
    list->CallAfter([list, stretchColumn] { FitListColumns(list, stretchColumn); });
  });
}

void KeepGridColumnsFitted(wxGrid* grid, int measuredRows, int stretchColumn) {
  FitGridColumns(grid, measuredRows, stretchColumn);
  grid->Bind(wxEVT_SIZE, [grid, measuredRows, stretchColumn](wxSizeEvent& event) {
    event.Skip();
    // Deferred so that the grid handles the skipped event first and the client size read by the
    // fit is the new one.
    grid->CallAfter([grid, measuredRows, stretchColumn] { FitGridColumns(grid, measuredRows, stretchColumn); });
  });
}

void KeepListColumnStretched(wxListCtrl* list, int column, int leastWidth) {
  const auto stretch = [list, column, leastWidth] {
    // Checked on each run, since columns may be added or removed between size events.
    if (column < 0 || column >= list->GetColumnCount()) return;
    // The others as they are, this one from its least width.
    std::vector<int> widths;
    for (int each = 0; each < list->GetColumnCount(); ++each) widths.push_back(list->GetColumnWidth(each));
    // Starting from the current width would let the column grow but never shrink. With leastWidth
    // 100 and 200 taken by the others, 500 visible gives 300, and a later 350 gives 150 instead of
    // staying at 300.
    widths[size_t(column)] = leastWidth;
    FillColumn(widths, list->GetClientSize().GetWidth(), column,
               [list](int each, int width) { list->SetColumnWidth(each, width); });
  };
  stretch();
  list->Bind(wxEVT_SIZE, [list, stretch](wxSizeEvent& event) {
    event.Skip();
    list->CallAfter(stretch);
  });
}

void WidenListToColumns(wxListCtrl* list) {
  const int frame = list->GetSize().GetWidth() - list->GetClientSize().GetWidth();
  // FitListColumns returns the content width without the stretch, so the minimum does not depend
  // on how wide the list is now. A content width of 300, a 16 pixel scroll bar and a 4 pixel frame
  // make 320.
  const int width = FitListColumns(list) + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list) + std::max(frame, 0);
  // The minimum width can only grow here, and the minimum height is passed on as it was, including
  // -1 for unset.
  list->SetMinSize(wxSize(std::max(width, list->GetMinSize().GetWidth()), list->GetMinSize().GetHeight()));
}
