#pragma once
// The table settings dialog's list operations apart from its controls: the
// parameter list's add, remove and moves, the column list's moves, the
// selection a rebuilt list shows, and the column list's labels. Each
// returns the position to select afterwards.
#include <string>
#include <vector>

#include "ui/dashboards/TableRules.h"

// The selection a rebuilt list of count entries shows: none (-1) becomes
// the first, one at or past the end the last; -1 for an empty list.
int ClampedSelection(int remembered, size_t count);

// Appends the parameter in English units, whatever the others use; its
// position.
int AddTableParameter(TableInfo& info, const std::string& uniqueId);
// Removes the parameter at position i (nothing outside the list); the
// entry before it is selected, the first when i was the first.
int RemoveTableParameter(TableInfo& info, int i);
// Exchange the record at i with the one before (step -1) or after (+1) and
// follow it; at either end, or without a selection, nothing moves.
int MoveTableParameter(TableInfo& info, int i, int step);
int MoveTableColumn(TableInfo& info, int i, int step);

// A column's label by its type; "Unknown" for a type outside 0 to 6.
// Untranslated.
const char* TableColumnLabel(int32_t type);
// The width-type and alignment entries.
const std::vector<const char*>& TableWidthTypeEntries();
const std::vector<const char*>& TableAlignmentEntries();
