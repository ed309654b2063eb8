#pragma once
// Between an object's property sheet and the designer's property grid: one
// row type of the grid per kind of sheet row, each with the factory that
// makes its grid row from a sheet row and the reader that takes the edited
// value back. Kinds without a grid row type yet are left out of the grid, so
// their sheet rows keep their values.
#include <wx/propgrid/propgrid.h>

#include "vector-dashboard/KelvoPropertySheet.h"

// Whether the grid has a row type for the kind.
bool KelvoGridShowsKind(KelvoRowKind kind);
// Appends the sheet's categories and the rows of the kinds it shows.
void KelvoFillGrid(wxPropertyGrid& grid, const KelvoPropertySheet& sheet);
// Writes every grid row back into the sheet's row of the same name.
void KelvoReadGrid(const wxPropertyGrid& grid, KelvoPropertySheet& sheet);
