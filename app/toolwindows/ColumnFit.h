#pragma once
// Columns of report lists and grids sized from what they show: each column
// as wide as its header or its widest cell, whichever is wider, and the last
// column taking what is left of the visible width. Sizes from another
// toolkit's metrics clip on GTK; these follow the fonts in use. GUI thread.
class wxGrid;
class wxListCtrl;

// Fits the columns once; call again after the rows change. Answers the
// width the columns need, without what the last one takes to fill. A grid
// measured whole keeps each column's least width (SetColMinimalWidth); a
// grid over a long table may measure only its labels and first rows.
int FitListColumns(wxListCtrl* list);
int FitGridColumns(wxGrid* grid, int measuredRows = -1);

// Fits the columns now and again whenever the control changes size, so the
// last column grows and shrinks with its window.
void KeepListColumnsFitted(wxListCtrl* list);
void KeepGridColumnsFitted(wxGrid* grid, int measuredRows = -1);

// Widens each column narrower than its header to the header and leaves the
// others: for lists of thousands of rows, whose columns the user sizes.
void FitListHeaders(wxListCtrl* list);

// Makes the list's least width that of its fitted columns (with room for a
// scroll bar), so that a window fitted to its sizer shows them whole.
void WidenListToColumns(wxListCtrl* list);
