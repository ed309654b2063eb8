#pragma once
// Columns of report lists and grids sized from what they show: each column
// as wide as its header or its widest cell, whichever is wider, and one
// column taking what is left of the visible width: the name or description
// column, so that the figures of a row stay together beside it, or the last
// one where no column holds names. Sizes from another
// toolkit's metrics clip on GTK; these follow the fonts in use. GUI thread.
class wxGrid;
class wxListCtrl;

// The column that takes the spare width when none is named.
constexpr int kLastColumn = -1;

// Fits the columns once; call again after the rows change. Answers the
// width the columns need, without what the stretching one takes to fill. A grid
// measured whole keeps each column's least width (SetColMinimalWidth); a
// grid over a long table may measure only its labels and first rows.
int FitListColumns(wxListCtrl* list, int stretchColumn = kLastColumn);
int FitGridColumns(wxGrid* grid, int measuredRows = -1, int stretchColumn = kLastColumn);

// Fits the columns now and again whenever the control changes size, so the
// stretching column grows and shrinks with its window.
void KeepListColumnsFitted(wxListCtrl* list, int stretchColumn = kLastColumn);
void KeepGridColumnsFitted(wxGrid* grid, int measuredRows = -1, int stretchColumn = kLastColumn);

// Widens each column narrower than its header to the header and leaves the
// others: for lists of thousands of rows, whose columns the user sizes.
void FitListHeaders(wxListCtrl* list);

// For lists of thousands of rows, whose other columns keep the widths the
// user or the window gave them: the column takes the visible width the
// others leave whenever the list changes size, never narrower than
// leastWidth, so that long names show in a wide window.
void KeepListColumnStretched(wxListCtrl* list, int column, int leastWidth);

// Makes the list's least width that of its fitted columns (with room for a
// scroll bar), so that a window fitted to its sizer shows them whole.
void WidenListToColumns(wxListCtrl* list);
